// One destination: a candidate airport of the mission search, a sight or a
// waypoint of a custom mission.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

struct DestinationData {
    uint32_t id = 0;
    uint32_t icao_id = 0;
    XString icao;
    XString name;
    double lat = 0.0;
    double lon = 0.0;
    double bearing = 0.0;
    double spare = 0.0;
    double distance = 0.0;
    bool near = false;
    bool standard = false;
    int32_t rwy_type = 0;
    int32_t apsz_size = 0;
    // The runways of the destination airport.
    std::vector<RunwayData> runways;
};
