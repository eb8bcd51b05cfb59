// The working records of the airport import: one airport as read from an
// apt.dat file, with its runways, ramp starts and taxi network.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One ramp start (rows 1300 and 1301).
struct RampStartData {
    uint32_t rst_id = 0;
    double lat = 0.0;
    double lon = 0.0;
    double heading = 0.0;
    XString type;
    XString aircraft_types;
    XString size_code;
    XString name;
};

// One airport of an apt.dat file. Taxi nodes keep their id in node_index,
// links their ends in first_index and second_index; a link's kind is its
// tr_bez and its name its tr_size.
struct AptAirport {
    XString icao;
    XString ident;
    XString name;
    uint32_t icao_id = 0;
    uint32_t country_id = 0;
    int32_t size = 0;
    // Set by the airport's metadata rows when its file lies in the global
    // airports folder.
    bool global = false;
    double lat = 0.0;
    double lon = 0.0;
    float elevation = 0.0f;
    bool has_linear_features = false;
    // The file line of its header row.
    uint32_t line = 0;
    XString country;
    XString city;
    XString state;
    std::vector<RampStartData> ramp_starts;
    std::vector<TaxiNode> taxi_nodes;
    std::vector<TaxiNode> taxi_links;
    std::vector<RunwayData> runways;

    // Empty texts and lists, every number and flag 0.
    void Clear() { *this = AptAirport(); }
};
