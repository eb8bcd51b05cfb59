// Round trips and parachute drops: sights, drop zones and their jobs.
#include "game/missions/builders/place_builders.h"

#include <gtest/gtest.h>

#include <map>

#include "charter_env.h"
#include "core/language.h"
#include "game/account_balance.h"
#include "game/missions/aircraft_class.h"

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
               {{"citie_id", std::to_string(id)},
                {"country_id", "1"},
                {"cities_bez", "'" + name + "'"},
                {"latitude", Num(lat)},
                {"longitude", Num(lon)}});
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

    static void ExpectAtFboRescue(const MissionData& j) {
        EXPECT_EQ(j.icao_from, "ORIG");
        EXPECT_EQ(j.icao_to, "ORIG");
        EXPECT_EQ(j.kind, mission_type::MISS_SEARCH_RESCUE_MAX);
        EXPECT_EQ(j.miss_type_id, 114);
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
        EXPECT_EQ(j.kind, mission_type::ROUNDTRIP);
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
                {{"fbo_id", "1"},
                 {"miss_type_id", "5"},
                 {"status", "1"},
                 {"miss_gen_type", "1"},
                 {"dist_bracket", "1"},
                 {"weight_bracket", "1"},
                 {"icao_from", "'ORIG'"},
                 {"icao_to", "'ORIG'"}});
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
            EXPECT_TRUE(j.kind == mission_type::SKYDIVE || j.kind == mission_type::PARACHUTE_HIGHJUMP);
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

namespace {

// ---- search and rescue ----

class Rescue : public PlaceBuilders {
protected:
    Rescue() {
        missiontables::Recompute(1);  // kind 14: 4 jobs
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", "1"},
                {"account_id", "1"},
                {"icao", "'ORIG'"},
                {"lat", Num(kOriginLat)},
                {"lon", Num(kOriginLon)}});
        Airport(2, "SECO", 100, 90, 5);
        const auto pos =
            Rows(LOC_DATA, "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = 'SECO'")[0];
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", "2"}, {"account_id", "1"}, {"icao", "'SECO'"}, {"lat", pos[0]}, {"lon", pos[1]}});
    }
    static AircraftData RescueClass(bool heli) {
        AircraftData cls = aircraftclass::EmptyClass();
        cls.is_heli = heli;
        cls.cruise_speed = heli ? 80.0f : 120.0f;
        return cls;
    }
    // Water west of the FBO's meridian.
    missionquery::WaterTest westIsWater = [](double, double lon) { return lon < kOriginLon; };
};

TEST_F(Rescue, TwoFbosGetFourJobsPerClassOnLand) {
    missionbuild::CreateSARMissions(gen, westIsWater);
    const auto rows = Rows(GAME_DATA,
                           "SELECT fbo_id, is_heli, COUNT(*) FROM tb_missions GROUP BY fbo_id, is_heli "
                           "ORDER BY fbo_id, is_heli");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"1", "0", "4"}, {"1", "1", "4"}, {"2", "0", "4"}, {"2", "1", "4"}}));
    // Every site of FBO 1 lies on land.
    for (const auto& r : Rows(GAME_DATA,
                              "SELECT r.wayp_lon FROM tb_missions_req r JOIN tb_missions m ON "
                              "m.mission_id = r.mission_id WHERE m.fbo_id = 1"))
        EXPECT_GE(std::stod(r[0]), kOriginLon - 1e-4);
}

TEST_F(Rescue, HelicopterAndAirplaneJobs) {
    for (const bool heli : {true, false}) {
        const JobList jobs = missionbuild::CreateSARMissionsAtFBO(gen, RescueClass(heli), fbo, westIsWater);
        ASSERT_EQ(jobs.size(), 4u);
        for (const MissionData& j : jobs) {
            ExpectAtFboRescue(j);
            EXPECT_EQ(j.passangers, heli ? 3 : 0);
            if (heli) {
                EXPECT_GE(j.passangers_weight, 195);
                EXPECT_LE(j.passangers_weight, 255);
            } else {
                EXPECT_EQ(j.passangers_weight, 0);
            }
            EXPECT_EQ(j.cargo_weight, 85);
            EXPECT_EQ(j.wayp_name, "Auto - " + global_get_text(heli ? 1579 : 1580));
            ASSERT_EQ(j.requirements.size(), 1u);
            const MissionRequirement& r = j.requirements[0];
            EXPECT_EQ(r.req_type_id, 6);
            EXPECT_EQ(r.value, heli ? 2020102000.0 : 2020103000.0);
            EXPECT_EQ(r.wayp_lat, j.wayp_lat);
            EXPECT_EQ(r.wayp_lon, j.wayp_lon);
            EXPECT_NEAR(j.distance, global_get_distance(kOriginLat, kOriginLon, j.wayp_lat, j.wayp_lon),
                        0.01);
            EXPECT_GE(j.distance, 20.0);
        }
    }
}

TEST_F(Rescue, FewerSitesThanNeededAndAPositionWithoutFbo) {
    int land = 0;
    const missionquery::WaterTest twoOnLand = [&](double, double) { return ++land > 2; };
    EXPECT_EQ(missionbuild::CreateSARMissionsAtFBO(gen, RescueClass(true), fbo, twoOnLand).size(), 2u);
    FBOData position = fbo;
    position.fbo_id = 0;
    EXPECT_EQ(missionbuild::CreateSARMissionsAtFBO(gen, RescueClass(true), position, westIsWater).size(), 1u);
    const missionquery::WaterTest allWater = [](double, double) { return true; };
    EXPECT_TRUE(missionbuild::CreateSARMissionsAtFBO(gen, RescueClass(true), position, allWater).empty());
}

}  // namespace
