// The simulator's weather around the aircraft, for both simulator
// generations: X-Plane 12 publishes 13 wind layers as arrays, X-Plane 11
// three separate layers.
#pragma once

#include "game/shell_link.h"  // WeatherData

// Fills out from the simulator. Under X-Plane 11 the 13-layer arrays keep
// what the caller put there.
void GetWeatherData(WeatherData& out);

// Orders the three wind layers by altitude; each sorted altitude takes the
// speed and direction of the first layer within 0.01 ft of it.
void SortWindLayers(WeatherData& record);
