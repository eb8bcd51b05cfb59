// Round trips and parachute drops: sights, drop zones and their jobs.
#include "game/missions/builders/place_builders.h"

#include <gtest/gtest.h>

#include <map>

#include "charter_env.h"
#include "core/language.h"
#include "game/account_balance.h"

namespace {

using chartertest::CharterEnv;
using chartertest::kOriginLat;
using chartertest::kOriginLon;

class PlaceBuilders : public testing::Test, public CharterEnv {
protected:
    PlaceBuilders() {
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(2);  // kinds 3, 4 and 5: 4 jobs
        Insert(LOC_DATA, "ts_country", {{"country_id", "1"}});
        Airport(1, "ORIG", 0, 0, 5);
        fbo.kinds = {1, 3, 5};
        gen.max_flighttime = 90.0;
    }

    void City(int id, const std::string& name, double distance, double bearing) const {
        double lat = 0.0;
        double lon = 0.0;
        global_get_destination(kOriginLat, kOriginLon, distance, bearing, lat, lon);
        Insert(LOC_DATA, "ts_citie_cities",
               {{"citie_id", std::to_string(id)}, {"country_id", "1"}, {"cities_bez", "'" + name + "'"},
                {"latitude", Num(lat)}, {"longitude", Num(lon)}});
    }

    // The jobs by the name of their last requirement (the place).
    static std::map<std::string, JobList> ByPlace(const JobList& jobs) {
        std::map<std::string, JobList> out;
        for (const MissionData& j : jobs) {
            EXPECT_FALSE(j.requirements.empty());
            if (j.requirements.empty()) continue;
            const MissionRequirement& w = j.requirements.back();
            EXPECT_EQ(w.req_type_id, 6);
            out[w.wayp_name].push_back(j);
        }
        return out;
    }

    static void ExpectAtFbo(const MissionData& j) {
        EXPECT_EQ(j.icao_from, "ORIG");
        EXPECT_EQ(j.icao_to, "ORIG");
        EXPECT_EQ(j.icao_id_from, 1u);
        EXPECT_EQ(j.icao_id_to, 1u);
        EXPECT_EQ(j.distance, 0.0);
        EXPECT_EQ(j.route_idx, 0u);
        EXPECT_EQ(j.miss_gen_type, 1);
        EXPECT_EQ(j.fbo_id, 1u);
    }

    AircraftData cls = Class(2000, 100);
    FBOData fbo = Origin();
    MissionGenerator gen;
};

TEST_F(PlaceBuilders, RoundtripNeedOfFourWithTwoCities) {
    const double reach = G_WRAPPER::CalcFlightDistance(cls, 45.0);
    City(1, "Alpha", 0.4 * reach, 10);
    City(2, "Beta", 0.45 * reach, 200);
    City(3, "TooFar", 0.7 * reach, 100);
    const JobList jobs = missionbuild::CreateRoundtripMissions(gen, cls, fbo);
    const auto places = ByPlace(jobs);
    const std::string madeUp = global_get_text(892) + "ORIG";
    ASSERT_EQ(places.size(), 3u);  // two cities, and the two made-up points share their name
    EXPECT_EQ(places.count("Alpha"), 1u);
    EXPECT_EQ(places.count("Beta"), 1u);
    ASSERT_EQ(places.count(madeUp), 1u);
    std::set<std::pair<float, float>> points;
    for (const MissionData& j : places.at(madeUp)) {
        const MissionRequirement& w = j.requirements.back();
        points.insert({w.wayp_lat, w.wayp_lon});
        EXPECT_NEAR(global_get_distance(kOriginLat, kOriginLon, w.wayp_lat, w.wayp_lon), reach, 0.5);
    }
    EXPECT_LE(points.size(), 2u);
    for (const MissionData& j : jobs) {
        ExpectAtFbo(j);
        EXPECT_EQ(j.kind, jobkind::kRoundtrip);
        EXPECT_EQ(j.miss_type_id, 105);
    }
}

TEST_F(PlaceBuilders, RoundtripReachFollowsTheShorterFlightTime) {
    gen.max_flighttime = 30.0;
    const JobList jobs = missionbuild::CreateRoundtripMissions(gen, cls, fbo);
    ASSERT_FALSE(jobs.empty());
    const double reach = G_WRAPPER::CalcFlightDistance(cls, 30.0);
    for (const MissionData& j : jobs)
        EXPECT_NEAR(global_get_distance(kOriginLat, kOriginLon, j.requirements.back().wayp_lat,
                                        j.requirements.back().wayp_lon),
                    reach, 0.5);
}

TEST_F(PlaceBuilders, RoundtripStockReached) {
    // Four open offers over distinct waypoints fill the target.
    for (int i = 1; i <= 4; ++i) {
        Mission("tb_missions", i,
                {{"fbo_id", "1"}, {"miss_type_id", "5"}, {"status", "1"}, {"miss_gen_type", "1"},
                 {"dist_bracket", "1"}, {"weight_bracket", "1"}, {"icao_from", "'ORIG'"}, {"icao_to", "'ORIG'"}});
        Exec(GAME_DATA, "UPDATE tb_missions_req SET req_type_id = 6, wayp_lat = " + std::to_string(i) +
                            " WHERE mission_id = " + std::to_string(i));
    }
    EXPECT_TRUE(missionbuild::CreateRoundtripMissions(gen, cls, fbo).empty());
}

TEST_F(PlaceBuilders, ParachuteZonesGetOneJobMoreThanThePick) {
    const double far = G_WRAPPER::CalcFlightDistance(cls, 6.0);
    const JobList jobs = missionbuild::CreateParachuteMissions(gen, cls, fbo);
    // No place within twice the 6-minute distance: every zone is made up at it.
    std::map<std::pair<float, float>, JobList> zones;
    for (const MissionData& j : jobs) {
        ExpectAtFbo(j);
        const MissionRequirement& w = j.requirements.back();
        EXPECT_EQ(w.wayp_name, global_get_text(892) + "ORIG");
        EXPECT_NEAR(global_get_distance(kOriginLat, kOriginLon, w.wayp_lat, w.wayp_lon), far, 0.1);
        zones[{w.wayp_lat, w.wayp_lon}].push_back(j);
    }
    ASSERT_GE(zones.size(), 1u);
    // The pick for 4 to 8 seats lies between 3 and 6: a zone gets 4 to 7 jobs of one kind.
    for (const auto& [point, list] : zones) {
        EXPECT_GE(list.size(), 4u);
        EXPECT_LE(list.size(), 7u);
        for (const MissionData& j : list) {
            EXPECT_EQ(j.kind, list.front().kind);
            EXPECT_TRUE(j.kind == jobkind::kSkydive || j.kind == jobkind::kHighJump);
            EXPECT_EQ(j.miss_type_id, 100 + static_cast<int32_t>(j.kind));
        }
    }
}

TEST_F(PlaceBuilders, ParachuteTakesPointsOfInterest) {
    const double far = G_WRAPPER::CalcFlightDistance(cls, 6.0);
    double lat = 0.0;
    double lon = 0.0;
    global_get_destination(kOriginLat, kOriginLon, 0.9 * far, 30, lat, lon);
    Insert(USR_DATA, "ts_pois",
           {{"poi_id", "1"}, {"poi_bez", "'Meadow'"}, {"latitude", Num(lat)}, {"longitude", Num(lon)}});
    const auto places = ByPlace(missionbuild::CreateParachuteMissions(gen, cls, fbo));
    EXPECT_EQ(places.count("Meadow (POI)"), 1u);
}

}  // namespace
