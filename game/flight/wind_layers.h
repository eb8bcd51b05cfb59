// The simulator's wind at an altitude, from the weather record's layers.
#pragma once

#include "game/shell_link.h"

struct LayerWind {
    bool found = false;      // a layer holds the altitude
    double speed = 0.0;      // knots
    double direction = 0.0;  // degrees
};

// From X-Plane 12 on, the first of the 13 layers whose upper altitude is at or
// above the altitude while the layer below ends below it (0 under the first);
// before, the first of the three layers whose upper altitude is at or above it.
LayerWind WindAtAltitude(const WeatherData& weather, double feet);
