// The ferry queries: the aircraft the player allows for ferry flights, and
// the airports an aircraft can be ferried to.
#pragma once

#include <vector>

#include "core/records.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"
#include "game/missions/queries/destination_lists.h"

class MissionGenerator;

namespace missionquery {

// Hands out one ferry aircraft of the pass at random, each at most once;
// false (out unchanged) when none is left. The list is read on the first
// call of the pass from the ferry settings (weight range, helicopters,
// airplanes, standard planes) and leaves out planes with 2 or more open
// ferry jobs past their date. Throws ErrorList.
bool GetRandomFerryAircraft(MissionGenerator& gen, AircraftData& out);

// Airports with a land runway and a ramp start around the origin (the main
// FBO when the origin is 0/0) that suit the aircraft: D, E or F ramps above
// 50000 kg, a "heavy" ramp from 130000 kg, the runway-length rule. At most
// 501, in query order. Throws ErrorList.
std::vector<DestinationData> GetFerryIcaos(MissionGenerator& gen, const AircraftData& aircraft,
                                           FBOData origin, bool standard, double minDistance,
                                           double maxDistance);

// GetFerryIcaos of the generator as the search of the airline choices.
FerryAirportSearch FerrySearch(MissionGenerator& gen);

}  // namespace missionquery
