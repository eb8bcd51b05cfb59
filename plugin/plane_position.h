// The user aircraft's position as the game's current location.
#pragma once

#include "game/worker_types.h"

// Reads latitude, longitude and magnetic heading and stores them as the
// game's current location.
void UpdatePlanePosition();
// The user aircraft's position record for the position reports.
void GetPositionUpdateData(PositionRecord& record);

// Stores a position as the game's current location (latitude and longitude
// in single precision, as the game keeps them).
void SetActLocationPos(double lat, double lon, double heading);
