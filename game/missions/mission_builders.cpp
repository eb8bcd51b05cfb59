#include "game/missions/mission_builders.h"

// Neutral bodies: nothing is built, found or charged.

void MissionBuilders::GetIcaosToIgnore(MissionGenerator&) {}

std::vector<DestinationData> MissionBuilders::GetDestinations(MissionGenerator&, const FBOData&, const AircraftData&,
                                                              double, std::vector<DestinationData>& nearList, bool)
{
    nearList.clear();
    return {};
}

double MissionBuilders::GetAirportFees(MissionGenerator&, const MissionData&, const AircraftData&) { return 0.0; }

JobList MissionBuilders::CreateFerryJobs(MissionGenerator&, const FBOData&) { return {}; }

void MissionBuilders::GenerateAirlineJobs(MissionGenerator&) {}

void MissionBuilders::CreateSARMissions(MissionGenerator&) {}

void MissionBuilders::GenerateCustomMission(MissionGenerator&, const AircraftData&) {}

void MissionBuilders::CreateFBORouteMissions(MissionGenerator&, const AircraftData&) {}

JobList MissionBuilders::CreateFBOConnectionMissions(MissionGenerator&, const AircraftData&,
                                                     const std::vector<FBOData>&)
{
    return {};
}

JobList MissionBuilders::CreateKaskadedCharterMissions(MissionGenerator&, const AircraftData&, const FBOData&,
                                                       int32_t, int32_t)
{
    return {};
}

JobList MissionBuilders::CreateCharterMissions(MissionGenerator&, const AircraftData&, const FBOData&) { return {}; }

JobList MissionBuilders::CreateParachuteMissions(MissionGenerator&, const AircraftData&, const FBOData&) { return {}; }

JobList MissionBuilders::CreateRoundtripMissions(MissionGenerator&, const AircraftData&, const FBOData&) { return {}; }
