// The corrupt-database mark: set by the database layer when SQLite reports a
// corrupt file, read by the start-up to stop the game and show the failure.
#pragma once

#include <string>

namespace G_WRAPPER {

// Sets both corrupt-database flags and records the mark in the configuration
// ([MISC] SQLITE_CORRUPT and CORRUPT_DB).
void SetDBCorrupt(bool on, std::string text);
// The first corrupt-database flag.
bool IsDBCorrupt();

}  // namespace G_WRAPPER
