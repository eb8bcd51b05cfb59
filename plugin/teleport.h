// Moving and holding the user aircraft: the teleport to a stored position,
// the hold at its height above the terrain that follows it, the aircraft's
// light equipment for the bridge, and a few direct writes. Main thread only.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

// Moves the aircraft to the position and heading keeping its height above
// the terrain, then holds it there for a moment.
void TeleportPlane(double lat, double lon, double heading);
// The hold's flight loop: 0.2 s between passes, 0 when it ends.
float PositionHold(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);
// Ends a running hold (plug-in stop).
void StopPositionHold();
// Set when a hold has ended; cleared by each teleport.
bool IsTeleportDone();
// True from a teleport until its hold ends (or is stopped): the simulator's
// crash message means nothing meanwhile.
bool IsTeleportRunning();
// Plug-in start: no hold, flags clear.
void ResetTeleportState();

void GetPlanePosition(double& lat, double& lon);
// Copies the light equipment into the bridge's aircraft record (and the
// linked strobe and beacon into the flight record), then stores the position.
void SetAirplaneFlags(const AircraftData& rec);
// Local y of 30000 m.
void LiftPlaneTo30000();
// No writer for the ground traffic's tire rotation: nothing would call it,
// and X-Plane 12 publishes that reference read-only.

