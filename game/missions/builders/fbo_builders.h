// The builders of the player's FBO routes and of the connections between
// the player's FBOs.
#pragma once

#include <vector>

#include "core/records.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionbuild {

// Keeps a stock of open jobs on every active route of an unlocked FBO:
// routes with fewer than 4 open jobs get a new set. Stores its jobs
// (InsertJobs). Throws ErrorList.
void CreateFBORouteMissions(MissionGenerator& gen, const AircraftData& cls);

// One route of legs for every connection not yet served for the class;
// advances the pass progress once per FBO with connections.
JobList CreateFBOConnectionMissions(MissionGenerator& gen, const AircraftData& cls,
                                    const std::vector<FBOData>& fbos);

}  // namespace missionbuild
