// The size class of an airport from its runways and ramp starts.
#pragma once

#include <utility>
#include <vector>

// runways: length (km) and width of each runway that is not a helipad;
// runwayRows counts helipads too. Returns the size 2 to 7.
int AirportSizeFromRunways(const std::vector<std::pair<double, double>>& runways, int runwayRows, bool heavy,
                           bool turbo);
