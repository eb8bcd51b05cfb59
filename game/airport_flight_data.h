// Airport data for the flight: one airport with its taxi network, ramp
// starts and runways from the location database, a parking position that
// suits an aircraft, and the check of the scenery packs.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Fills loc (its icao_nr set by the caller) with the airport and, as asked,
// its taxi network (the nodes that take part in a link, the links by their
// first node) and its ramp starts and runways (named with their surface).
// Positions are single precision. Served from the caches (41 airports each)
// when a cached record holds at least the asked-for data. False, loc
// unchanged, for an airport the database does not know. Any thread; throws
// ErrorList.
bool SetIcaoData(airport_location& loc, bool withTaxiNetwork, bool withRampsAndRunways);

// For an airport of ts_icao_loc: lat/lon become its reference point and
// heading 0, then the position and heading of one of its best-scoring ramp
// starts for the engine type (10 props, 11 turboprops, 12 jets) and the
// aircraft class (1 to 9). An unknown airport leaves the outs untouched.
// Never throws.
void GetMatchingRampstart(XString icao, uint32_t engineType, double* lat, double* lon, double* heading,
                          uint32_t aircraftClass);

// True when no scenery pack is left whose airports are not fully loaded. A
// pack whose folder is gone hands its airports to "Global Airports" and its
// row is deleted; a listing that fails or finds no airport file changes
// nothing. Throws ErrorList when the packs cannot be counted.
bool CheckIfAllIcaoLoaded();

// Empties the airport caches (the driver's reset).
void ResetAirportFlightDataState();

}  // namespace G_WRAPPER
