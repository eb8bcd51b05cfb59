// Airports near a point, from the simulator's navigation database.
#pragma once

#include <vector>

#include "core/records.h"

// Empties out, then appends, in the simulator's order, every airport closer
// than maxKm to the point. True when out is not empty.
bool GetNearbyAirportNavaids(const double* latitude, const double* longitude,
                             std::vector<airport_location>& out, double maxKm);
