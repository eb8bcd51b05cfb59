// The lists the employee thread publishes for the views and the map.
#pragma once

#include <vector>

#include "core/xstring.h"

// One employed pilot's flight as the map draws it.
struct MapEmployeePosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;
    float mapX = 0.0f;  // projected by the map layer
    float mapY = 0.0f;
    XString label;
    XString departure;
    XString destination;
};

namespace G_WRAPPER {

// Replaces the list with the published employee flights; leaves it as it
// is while the published list is being written.
void GetEmployeePositions(std::vector<MapEmployeePosition>& out);

}  // namespace G_WRAPPER
