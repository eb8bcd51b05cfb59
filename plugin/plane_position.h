// The user aircraft's position as the game's current location.
#pragma once

// Reads latitude, longitude and magnetic heading and stores them as the
// game's current location.
void UpdatePlanePosition();

// Stores a position as the game's current location (latitude and longitude
// in single precision, as the game keeps them).
void SetActLocationPos(double lat, double lon, double heading);
