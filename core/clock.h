// The one clock of the program: wall-clock seconds since 1970 and a
// monotonic nanosecond count. Tests can pin either reading.
#pragma once

#include <cstdint>

namespace zclock {

// Seconds since 1970-01-01 00:00 UTC (the C runtime's 64-bit time).
int64_t WallSeconds();
// A steady count of nanoseconds; only differences mean anything.
int64_t SteadyNs();
// SteadyNs() in seconds, as a double.
double SteadySeconds();

// Test hooks: pin a reading, move a pinned reading, or go back to the system clocks.
void SetWallSecondsForTest(int64_t seconds);
void AdvanceWallSecondsForTest(int64_t seconds);
void SetSteadyNsForTest(int64_t ns);
void AdvanceSteadyNsForTest(int64_t ns);
void UseSystemClocks();

}  // namespace zclock
