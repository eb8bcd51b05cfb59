// The ferry job builder.
#pragma once

#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionbuild {

// The flight-time window of ferry jobs (minutes): low is at least 60; a
// high below low becomes low + 60.
struct FerryWindow {
    double low = 0.0;
    double high = 0.0;
};
FerryWindow GetFerryWindow();

// Ferry jobs of the FBO up to the job-count target (kind 15), at most one
// per turn and 100 attempts. Throws ErrorList.
JobList CreateFerryJobs(MissionGenerator& gen, const FBOData& fbo);

}  // namespace missionbuild
