// Airline offers: named airlines with fixed routes per weight class.
#pragma once

#include <cstdint>

#include "core/xstring.h"

class MissionGenerator;

namespace missionbuild {

// Removes expired offers and airlines without routes (one transaction),
// then offers at most one new airline per weight class. Throws ErrorList.
void GenerateAirlineJobs(MissionGenerator& gen);

// Writes the routes of the airline for the weight class up to the target
// of the pilot rating; true when a route was written. Throws ErrorList.
bool GenerateAirlineRoutes(MissionGenerator& gen, uint32_t airlineId, int32_t weightClass);

// A name from the built-in word pairs.
XString MakeAirlineName();

}  // namespace missionbuild
