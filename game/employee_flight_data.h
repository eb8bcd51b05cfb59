// One employed pilot's flight as the employee worker keeps it and publishes
// it for the maps (G_WRAPPER::SetEmployeePositions).
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One mission of the leg being flown.
struct EmployeeFlightLeg {
    uint32_t mission_id = 0;
    XString icao_from;
    XString icao_to;
};

struct EmployeeFlightData {
    uint32_t empl_id = 0;
    uint32_t account_id = 0;
    uint32_t leg_id = 0;
    // Current position and the bearing to the destination, degrees.
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    // The map point of the position, written by the map that draws it.
    float mapX = 0.0f;
    float mapY = 0.0f;
    // Display name, and the leg's departure and destination ICAO.
    XString label;
    XString departure;
    XString destination;
    AircraftData aircraft;
    std::vector<EmployeeFlightLeg> legs;
};
