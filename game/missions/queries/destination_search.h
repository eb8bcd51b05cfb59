// The generator's airport search: the airports of the location database that
// a class can reach from an origin in the configured flight time and that
// pass the player's airfield filters, the heavy-aircraft rules, the runway
// length and the ignore list. Results, runway lengths and ramp answers are
// cached in the generator for its pass.
//
// Every function runs on the generator's thread. The ones with a database
// part throw ErrorList (a foreign failure becomes one with the function's
// code); a search that finds nothing returns empty lists.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionquery {

// Runway types of ts_icao_runways.
inline constexpr int32_t kLandRunway = 1;
inline constexpr int32_t kWaterRunway = 2;
inline constexpr int32_t kHelipad = 3;

// The far destinations of the class from the origin; nearList is replaced
// by the near ones. Helicopters take helipads alone when more than 12 are
// found (or the only-helipads setting is on), else runways and helipads.
std::vector<DestinationData> GetDestinations(MissionGenerator& gen, const FBOData& origin,
                                             const AircraftData& cls, double addMinutes,
                                             std::vector<DestinationData>& nearList, bool widen);

// One runway type: the flight-time window turned into distances. With widen
// up to five attempts, each 45 minutes longer and 10 minutes shorter at the
// low end, until 5 airports are found.
std::vector<DestinationData> SearchDestinations(MissionGenerator& gen, const FBOData& origin,
                                                const AircraftData& cls, int32_t rwyType, double addMinutes,
                                                std::vector<DestinationData>& nearList, bool widen);

// The airports of the distance window (km). A database answer appends its
// near airports to nearList; a cached answer replaces nearList.
std::vector<DestinationData> GetRunways(MissionGenerator& gen, const FBOData& origin, const AircraftData& cls,
                                        int32_t rwyType, double maxDistance, double minDistance,
                                        bool ignoreSmallAirfields, bool ignoreGrassRunways,
                                        bool ignoreNoFeaturesAirfields,
                                        std::vector<DestinationData>& nearList);

// The airport's longest runway in whole metres (0 without runways); stores
// the value + 5 as the airport's max_rwy_lenght.
int32_t GetRunwayLenght(MissionGenerator& gen, uint32_t icaoId);

// True when a ramp start of the airport lists one of the types. Cached by
// airport alone: the first answer holds for the rest of the pass.
bool GetRampSizes(MissionGenerator& gen, uint32_t icaoId, const std::vector<XString>& types);

// Reloads the ignore list (upper case) from the user database.
void GetIcaosToIgnore(MissionGenerator& gen);

// One candidate: a non-standard airport with one chance in three when more
// than 2 exist, else a standard one, else the first; empty for no candidate.
void PickDestination(DestinationData& out, const std::vector<DestinationData>& candidates);

// The airport's position (cached for the pass); always true.
bool GetIcaoPosition(MissionGenerator& gen, const XString& icao, float& lat, float& lon);

}  // namespace missionquery
