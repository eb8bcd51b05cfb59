// The simulator's clock and the game's date-time: reading the simulator's
// local time as a game date-time (with the day and night colour schemes),
// and moving the simulator's clock to a game date-time in steps of ten
// simulated minutes. Main thread only.
#pragma once

#include <cstdint>

#include "core/xdatetime.h"

// Today's local date at the simulator's local time of day; switches to the
// night colour scheme while it is dark there and back at daybreak.
XDateTime GetSimDateTime();
// The same; sets *extra to 0 first.
XDateTime GetSimDateTimeEx(int* extra);
// "sim/time/local_time_sec" as whole seconds after local midnight.
int32_t GetSimLocalTimeSec();
// "sim/time/use_system_time" reads 1.
bool IsSystemTimeUsed();

// Moves the simulator's clock toward the date-time; a request while a move
// runs takes the new target over.
void StartSimTimeSync(XDateTime when);
// The flight loop of the move: 0.03 s between steps, 0 when done.
float SimTimeSyncLoop(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);
// Whether a move is under way.
bool IsSimTimeSyncRunning();
// Stops a move (plug-in stop) and forgets the night mark (plug-in start).
void StopSimTimeSync();
void ResetSimTimeState();
