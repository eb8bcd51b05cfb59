// Builders of jobs that fly from an FBO to a place and back: sightseeing
// round trips, parachute drops and search-and-rescue flights.
#pragma once

#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"
#include "game/missions/queries/places.h"

class MissionGenerator;

namespace missionbuild {

// need places drawn without repetition from the candidates; the missing
// ones are made-up points named UI text 892 + icao at the distance (km).
std::vector<DestinationData> ChoosePlaces(std::vector<DestinationData> candidates, int32_t need,
                                          const FBOData& fbo, double distance);

// Round trips over sights (cities) of the FBO for the class.
JobList CreateRoundtripMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);

// Skydive and high-jump drops over drop zones of the FBO for the class.
JobList CreateParachuteMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);

// The search-and-rescue jobs of one FBO for the class; the sites come from
// random land points (isWater decides the water test).
JobList CreateSARMissionsAtFBO(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo,
                               const missionquery::WaterTest& isWater);

// The rescue jobs of every FBO of the account, helicopters first; each
// non-empty list is stored at once. Throws ErrorList.
void CreateSARMissions(MissionGenerator& gen, const missionquery::WaterTest& isWater);

}  // namespace missionbuild
