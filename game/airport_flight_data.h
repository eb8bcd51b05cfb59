// Airport data for the flight: a parking position that suits an aircraft.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace G_WRAPPER {

// For an airport of ts_icao_loc: lat/lon become its reference point and
// heading 0, then the position and heading of one of its best-scoring ramp
// starts for the engine type (10 props, 11 turboprops, 12 jets) and the
// aircraft class (1 to 9). An unknown airport leaves the outs untouched.
// Never throws.
void GetMatchingRampstart(XString icao, uint32_t engineType, double* lat, double* lon, double* heading,
                          uint32_t aircraftClass);

// True when the airports of every loaded scenery pack are in the location
// database.
bool CheckIfAllIcaoLoaded();

}  // namespace G_WRAPPER
