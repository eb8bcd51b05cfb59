// The navigation database the host reads from the simulator root: airports
// from every apt.dat, navaids from earth_nav.dat and fixes from earth_fix.dat.
#pragma once

#include <string>
#include <vector>

#include "XPLMNavigation.h"

namespace simhost::nav {

struct RunwayEnd {
    std::string name;
    double lat = 0, lon = 0;
};
struct Runway {
    RunwayEnd ends[2];
    double width_m = 0;
    bool water = false;
};
struct Spot {  // ramp start or helipad
    std::string name;
    double lat = 0, lon = 0, heading = 0;
};
struct Airport {
    std::string icao, name;
    int kind = 1;  // 1 land airport, 16 seaplane base, 17 heliport
    double lat = 0, lon = 0;
    double elevation_m = 0;
    std::vector<Runway> runways;
    std::vector<Spot> helipads;
    std::vector<Spot> ramps;
    std::string source;  // the apt.dat it came from
};
struct Navaid {
    XPLMNavType type = xplm_Nav_Unknown;
    std::string id, name, region;
    double lat = 0, lon = 0;
    float height_m = 0;
    int frequency = 0;
    float heading = 0;
};

// Reads the files again (the database is otherwise read at the first use
// after init()). Sources, in order: "Custom Scenery/*/Earth nav data/apt.dat"
// (packs in name order), "Global Scenery/Global Airports/Earth nav
// data/apt.dat", "Resources/default scenery/default apt dat/Earth nav
// data/apt.dat"; the first airport of an ICAO code wins. Navaids from
// "Custom Data/earth_nav.dat" or else "Resources/default data/earth_nav.dat";
// fixes likewise from earth_fix.dat.
void reload();
// Null when unknown.
const Airport* airport(const std::string& icao);
std::vector<Airport> airports();
// Every navaid in reference order (airports first).
const std::vector<Navaid>& all();
// Lines that could not be read in the last load, "file:line: reason".
const std::vector<std::string>& load_errors();

}  // namespace simhost::nav
