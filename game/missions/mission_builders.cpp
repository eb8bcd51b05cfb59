#include "game/missions/mission_builders.h"

#include "game/missions/builders/airline_builders.h"
#include "game/missions/builders/charter_builders.h"
#include "game/missions/builders/custom_builders.h"
#include "game/missions/builders/fbo_builders.h"
#include "game/missions/builders/ferry_builders.h"
#include "game/missions/builders/place_builders.h"
#include "game/missions/queries/destination_search.h"
#include "game/missions/queries/job_attributes.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/water_queue.h"

void MissionBuilders::GetIcaosToIgnore(MissionGenerator& gen) { missionquery::GetIcaosToIgnore(gen); }

std::vector<DestinationData> MissionBuilders::GetDestinations(MissionGenerator& gen, const FBOData& origin,
                                                              const AircraftData& cls, double addMinutes,
                                                              std::vector<DestinationData>& nearList, bool widen)
{
    return missionquery::GetDestinations(gen, origin, cls, addMinutes, nearList, widen);
}

double MissionBuilders::GetAirportFees(MissionGenerator& gen, const MissionData& job, const AircraftData& cls)
{
    return missionquery::GetAirportFees(gen, job, cls);
}

JobList MissionBuilders::CreateFerryJobs(MissionGenerator& gen, const FBOData& fbo)
{
    return missionbuild::CreateFerryJobs(gen, fbo);
}

void MissionBuilders::GenerateAirlineJobs(MissionGenerator& gen) { missionbuild::GenerateAirlineJobs(gen); }

void MissionBuilders::CreateSARMissions(MissionGenerator& gen)
{
    missionbuild::CreateSARMissions(gen, waterqueue::Test([&gen] { return gen.StopRequested(); }));
}

void MissionBuilders::GenerateCustomMission(MissionGenerator& gen, const AircraftData& cls)
{
    missionbuild::GenerateCustomMission(gen, cls);
}

void MissionBuilders::CreateFBORouteMissions(MissionGenerator& gen, const AircraftData& cls)
{
    missionbuild::CreateFBORouteMissions(gen, cls);
}

JobList MissionBuilders::CreateFBOConnectionMissions(MissionGenerator& gen, const AircraftData& cls,
                                                     const std::vector<FBOData>& fbos)
{
    return missionbuild::CreateFBOConnectionMissions(gen, cls, fbos);
}

JobList MissionBuilders::CreateKaskadedCharterMissions(MissionGenerator& gen, const AircraftData& cls,
                                                       const FBOData& fbo, int32_t legCounter, int32_t maxLegs)
{
    const JobList pending;
    return missionbuild::CreateKaskadedCharterMissions(gen, cls, fbo, legCounter, maxLegs, fbo, 0.0, pending);
}

JobList MissionBuilders::CreateCharterMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo)
{
    return missionbuild::CreateSingleLegMissions(gen, cls, fbo);
}

JobList MissionBuilders::CreateParachuteMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo)
{
    return missionbuild::CreateParachuteMissions(gen, cls, fbo);
}

JobList MissionBuilders::CreateRoundtripMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo)
{
    return missionbuild::CreateRoundtripMissions(gen, cls, fbo);
}
