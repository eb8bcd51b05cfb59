// Which versions run: the program's version to the configuration file and
// the event log, and the start of the online version check.
#pragma once

#include <cstdint>

// The program's version text.
inline constexpr const char* kProgramVersion = "V1.413";

// Stores the program version ([MISC] zolt_version), writes the simulator's
// and the program's version to the event log, schedules the version-check
// worker callback for the next flight-loop cycle and records the time.
void ReportVersions();
// Steady-clock nanoseconds of the last report; 0 before the first (the
// start-up chain reports again an hour after it).
int64_t GetVersionReportTime();
