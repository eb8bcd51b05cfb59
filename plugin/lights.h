// The aircraft's exterior light switches, the simulator's failure rate and
// its log. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// Replaces the list by the five lights in the order "beacon_light",
// "strobe_light", "landing_light", "nav_light", "taxi_light".
void GetAircraftLights(LightList& lights);
void GetLightSwitches(bool* beacon, bool* strobe, bool* landing, bool* nav, bool* taxi);
// Switches every exterior light off.
void SetAircraftLights();

// Writes the text into the simulator's log as it stands.
void DebugString(XString text);

// The simulator's mean time between failures (hours) when the game's
// maintenance applies to the aircraft; 0 otherwise.
double GetFailureMtbf(const AircraftData& aircraft);
// Reads it without the checks; returns false.
bool PeekFailureMtbf();
