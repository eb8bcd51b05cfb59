// The water test of the generator. The simulator's terrain probe may only
// run on the simulator thread: a worker queues its points here and waits;
// a flight loop, registered on the simulator thread while a pass runs,
// probes the queued points and answers them.
#pragma once

#include <functional>

#include "game/missions/queries/places.h"

namespace waterqueue {

// Simulator thread: registers the probe loop and marks this thread as the
// simulator thread. A second call only keeps it running.
void Start();
// Simulator thread: unregisters the loop; the points still waiting are
// answered "land".
void Stop();
// Back to the state at load (no loop, nothing waiting).
void Reset();

// The water test. On the simulator thread the probe is made at once;
// elsewhere the point waits for the probe loop. The wait ends with the
// answer, or as "land" when stopRequested turns true or no loop runs.
bool IsWater(double lat, double lon, const std::function<bool()>& stopRequested);

// A water test bound to the stop function.
missionquery::WaterTest Test(std::function<bool()> stopRequested);

// Points probed by the loop so far, and points waiting (tests).
int ProbeCount();
int PendingCount();

}  // namespace waterqueue
