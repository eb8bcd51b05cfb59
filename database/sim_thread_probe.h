// Statements run on the simulator's thread, reported to a host that counts
// them (the stand-in simulator exports `zoltair_sim_thread_statement` for its
// frame report); under a host without it nothing is reported and a statement
// pays one test of a pointer looked up once.
#pragma once

#include <string>

namespace dbprobe {

// True when the host counts statements.
bool Listening();
// Reports the text about to run (called on the simulator's thread only).
void SimThreadStatement(const std::string& sql);

}  // namespace dbprobe
