// The charter builders: single-leg jobs between an FBO and a handful of
// destinations, cascaded multi-leg chains, and the return legs that close a
// chain, with the leg builder they share. They return the jobs they make;
// the pipeline prices and stores them. They throw ErrorList.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionbuild {

// The differences of the return legs from the charter legs.
struct LegOptions {
    // The FBO whose requirements the leg carries; null: the kind's FBO.
    const FBOData* requirement_fbo = nullptr;
    // Regular jobs also at a distance of 0 or less.
    bool zero_distance_jobs = false;
    // Set when a try passed the requirement check.
    bool* requirement_passed = nullptr;
};

// Fills one leg (job holds its origin, destination, distance and route
// index) with up to `tries` sets of jobs, appended to out. paxTotal runs over
// the legs of one destination. True when a regular job was appended.
bool BuildLegJobs(MissionGenerator& gen, const FBOData& fbo, MissionData& job, int32_t tries,
                  int32_t& paxTotal, JobList& out, const AircraftData& cls,
                  const LegOptions& options = LegOptions());

// Passenger and cargo offers to and from 3 to 5 destinations of the FBO,
// less the open single-leg offers; one route index per destination.
JobList CreateSingleLegMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);

// Appends the legs from the last job's destination back to home; false when
// no return was possible (jobs then unchanged). bearing < 0: towards home.
bool CreateRetourMissions(MissionGenerator& gen, const FBOData& origin, JobList& jobs,
                          const AircraftData& cls, const FBOData& home, uint32_t routeIdx, bool directTest,
                          bool searchFlag, double bearing);

// Chains from origin: level counts the leg being built (0 at the first
// call, back at its value on return); pending holds the jobs of the leg above.
JobList CreateKaskadedCharterMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& origin,
                                      int32_t& level, int32_t maxLegs, const FBOData& home,
                                      double coneBearing, const JobList& pending);

}  // namespace missionbuild
