// Loading the player's aircraft: where the player is, or after placing the
// player at a position, and always parked cold and dark. Main thread only.
#pragma once

#include <cstdint>

#include "core/xstring.h"

// Loads the aircraft file (when the path is not empty) and switches the
// aircraft to cold and dark.
void LoadUserAircraft(XString path);
// Loads the aircraft (when the path is not empty; the simulator puts it on
// a runway), places the player at the position and heading (degrees true),
// goes cold and dark after a load and applies the game's stored state with
// stateMode.
void LoadUserAircraftAt(XString path, double latitude, double longitude, double heading,
                        int32_t stateMode);
// Boarding done, batteries and mixture off, parking brake set, ignition and
// APU generator off; each step only where the simulator knows it.
void ColdAndDark();

// An aircraft path the simulator may load: a path of one NUL counts as
// empty; otherwise it is a name relative to the simulator's folder that lies
// inside its "Aircraft" folder by its text (no ".." segment, not absolute).
// Returns the full path to hand to the simulator, or empty when it is
// refused or empty.
XString ResolveAircraftPath(const XString& path);

// True while LoadUserAircraftAt runs and afterwards while the aircraft stays
// where it put it: the simulator's messages about the load and placement
// come after the calls return, and belong to it.
bool IsAircraftPlacementActive();
// Livery index kept across a placement (-1 when none).
int32_t GetStoredLiveryIndex();
void SetStoredLiveryIndex(int32_t index);

// Back to the state at plug-in start.
void ResetAircraftLoading();
