// The one clock of the program: wall-clock seconds since 1970 and a
// monotonic nanosecond count. Tests can pin either reading.
#pragma once

#include <cstdint>
#include <functional>

namespace zclock {

// Seconds since 1970-01-01 00:00 UTC (the C runtime's 64-bit time).
int64_t WallSeconds();
// Milliseconds since 1970; a pinned wall clock reads its seconds * 1000.
int64_t WallMilliseconds();
// A steady count of nanoseconds; only differences mean anything.
int64_t SteadyNs();
// SteadyNs() in seconds, as a double.
double SteadySeconds();

// Waits the nanoseconds: sleeps, or while the steady clock is pinned moves
// the pinned reading on by them at once. The pause hook, when set, is told
// every pause first (tests act "during" it).
void PauseNs(int64_t ns);
void SetPauseHookForTest(std::function<void(int64_t ns)> hook);

// Test hooks: pin a reading, move a pinned reading, or go back to the system
// clocks (which also removes the pause hook).
void SetWallSecondsForTest(int64_t seconds);
void AdvanceWallSecondsForTest(int64_t seconds);
void SetSteadyNsForTest(int64_t ns);
void AdvanceSteadyNsForTest(int64_t ns);
void UseSystemClocks();

}  // namespace zclock
