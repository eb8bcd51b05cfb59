// Custom missions: the job of a definition, the removal of its open offers,
// the pass's offers and the view entries.
#include <gtest/gtest.h>

#include "charter_env.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "game/account_balance.h"
#include "game/aircraft_position.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/builders/custom_builders.h"

namespace {

using chartertest::CharterEnv;
using chartertest::kOriginLat;
using chartertest::kOriginLon;

class CustomMissions : public testing::Test, public CharterEnv {
protected:
    CustomMissions() {
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_custom_missions);
        }
        G_WRAPPER::ResetAccountBalanceState();
        Insert(LOC_DATA, "ts_country", {{"country_id", "1"}});
        Airport(1, "ORIG", 0, 0, 5);
        Airport(2, "DEST", 80, 90, 6);
        Airport(3, "OVER", 40, 45, 4);
        Insert(USR_DATA, "ts_scene_locations",
               {{"loc_id", "4"}, {"loc_lat", "47.2"}, {"loc_lon", "8.3"}, {"loc_name", "'Hut'"}});
        Insert(USR_DATA, "ts_pois",
               {{"poi_id", "7"}, {"poi_bez", "'Tower'"}, {"latitude", "47.1"}, {"longitude", "8.1"}});
        gen.max_flighttime = 60.0;
    }

    void Definition(int id, std::map<std::string, std::string> values) const {
        values["custom_id"] = std::to_string(id);
        values["account_id"] = "1";
        values["custom_bez"] = "'Custom " + std::to_string(id) + "'";
        if (values.find("icao_from") == values.end()) values["icao_from"] = "'ORIG'";
        if (values.find("icao_to") == values.end()) values["icao_to"] = "'DEST'";
        if (values.find("miss_type_id") == values.end()) values["miss_type_id"] = "101";
        Insert(USR_DATA, "ts_custom_missions", values);
    }

    JobList Build(uint32_t id) { return missionbuild::CreateCustomMissions(gen, cls, id); }

    AircraftData cls = Class(2000, 100);
    MissionGenerator gen;
};

TEST_F(CustomMissions, RequirementsInOrderAndTheLastOverflightIsTheWaypoint) {
    Definition(1, {{"req_max_timelimit", "1"},
                   {"max_timelimit", "90"},
                   {"req_min_timelimit", "1"},
                   {"min_timelimit", "20"},
                   {"req_altitude", "1"},
                   {"altitude", "3000"},
                   {"req_overflight", "1"},
                   {"overflight_dest", "'OVER'"},
                   {"overflight_loc_id", "4"},
                   {"overflight_poi_id", "7"},
                   {"pax_cnt", "3"},
                   {"payload_weight", "12.9"}});
    const JobList jobs = Build(1);
    ASSERT_EQ(jobs.size(), 1u);
    const MissionData& j = jobs[0];
    std::vector<std::pair<int, double>> reqs;
    std::vector<std::string> names;
    for (const MissionRequirement& r : j.requirements) {
        reqs.push_back({r.req_type_id, r.value});
        if (r.req_type_id == 6) names.push_back(r.wayp_name);
    }
    EXPECT_EQ(reqs,
              (std::vector<std::pair<int, double>>{{2, 90}, {3, 20}, {5, 3000}, {6, 0}, {6, 0}, {6, 0}}));
    EXPECT_EQ(names, (std::vector<std::string>{"OVER", "Hut", "Tower"}));
    EXPECT_EQ(j.wayp_name, "Tower");
    EXPECT_FLOAT_EQ(j.wayp_lat, 47.1f);
    EXPECT_EQ(j.cargo_weight, 12);
    EXPECT_EQ(j.passangers, 3);
    EXPECT_GE(j.passangers_weight, 3 * 45);
    EXPECT_LE(j.passangers_weight, 3 * 85);
    EXPECT_GE(j.extra_weight, 3 * 2);
    EXPECT_LE(j.extra_weight, 3 * 20);
    EXPECT_EQ(j.icao_id_from, 1u);
    EXPECT_EQ(j.icao_id_to, 2u);
    EXPECT_EQ(j.dest_size, 6u);
    EXPECT_EQ(j.custom_id, 1u);
    EXPECT_EQ(j.miss_gen_type, 3);
    EXPECT_EQ(j.route_idx, 1u);
    EXPECT_EQ(j.fbo_id, 0u);
    EXPECT_EQ(j.kind, 1u);
}

TEST_F(CustomMissions, FlagsDecideAndAnEmptyDestinationTakesTheSceneLocation) {
    Definition(2, {{"icao_to", "''"}, {"loc_id", "4"}, {"max_timelimit", "30"}, {"req_overflight", "1"}});
    const JobList jobs = Build(2);
    ASSERT_EQ(jobs.size(), 1u);
    const MissionData& j = jobs[0];
    EXPECT_TRUE(j.requirements.empty());  // no flag, and nothing to overfly
    EXPECT_EQ(j.icao_to, "");
    EXPECT_EQ(j.icao_id_to, 0u);
    EXPECT_EQ(j.dest_size, 0u);
    EXPECT_FLOAT_EQ(j.lat_to, 47.2f);
    EXPECT_FLOAT_EQ(j.lon_to, 8.3f);
    EXPECT_NEAR(j.distance, global_get_distance(kOriginLat, kOriginLon, 47.2f, 8.3f), 1e-6);
    EXPECT_EQ(j.passangers_weight, 0);
    EXPECT_EQ(j.extra_weight, 0);
    EXPECT_TRUE(Build(99).empty());  // no such definition
}

TEST_F(CustomMissions, SkydiveWithoutOverflightGetsOnePlace) {
    Definition(3, {{"miss_type_id", "103"}});
    const JobList jobs = Build(3);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].requirements.size(), 1u);
    const MissionRequirement& w = jobs[0].requirements[0];
    EXPECT_EQ(w.req_type_id, 6);
    EXPECT_EQ(w.wayp_name, global_get_text(892) + "DEST");  // no city: the fallback point
    EXPECT_EQ(jobs[0].wayp_name, w.wayp_name);
}

TEST_F(CustomMissions, OnlyOpenOffersAndTheirRequirementsAreRemoved) {
    Definition(5, {});
    Mission("tb_missions", 1, {{"custom_id", "5"}, {"status", "1"}});
    Mission("tb_missions", 2, {{"custom_id", "5"}, {"status", "2"}});
    Mission("tb_missions", 3, {{"custom_id", "6"}, {"status", "1"}});
    ASSERT_EQ(Build(5).size(), 1u);
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tb_missions ORDER BY 1"), "2,3");
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tb_missions_req ORDER BY 1"), "2,3");
}

TEST_F(CustomMissions, PassOffersOnlyMissionsWithoutAnOpenOffer) {
    Definition(5, {});
    Definition(6, {});
    Mission("tb_missions", 1, {{"custom_id", "5"}, {"status", "1"}});
    missionbuild::GenerateCustomMission(gen, cls);
    EXPECT_EQ(List(GAME_DATA, "SELECT custom_id FROM tb_missions ORDER BY 1"), "5,6");
    // The next pass finds both open.
    MissionGenerator next;
    missionbuild::GenerateCustomMission(next, cls);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "2");
    EXPECT_GT(missionbuild::AddCustomMissions(next, cls, 6), 0);
    EXPECT_EQ(List(GAME_DATA, "SELECT custom_id FROM tb_missions ORDER BY 1"), "5,6");
}

TEST_F(CustomMissions, AnAcceptedContractSurvivesTheNextPass) {
    // Status 2 is the player's accepted contract: the pass offers the
    // template anew, it does not take the accepted one away.
    Definition(5, {});
    Mission("tb_missions", 7, {{"custom_id", "5"}, {"status", "2"}});
    missionbuild::GenerateCustomMission(gen, cls);
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id || '/' || status FROM tb_missions WHERE custom_id = 5 ORDER BY mission_id"),
              "7/2," + One(GAME_DATA, "SELECT MAX(mission_id) FROM tb_missions") + "/1");
}

TEST_F(CustomMissions, CustomSetNeedsSixDigitsAndCarriesTheValue) {
    try {
        missionbuild::CreateCustomMissionSet(gen, cls, 12345.0);
        FAIL() << "a short value was taken";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), error_code::kCustomSetValueShort);
    }
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "0");

    G_WRAPPER::SetAircraftPosition({kOriginLat, kOriginLon, 0.0});
    EXPECT_GT(missionbuild::CreateCustomMissionSet(gen, cls, 2020102000.0), 0);
    const auto rows = Rows(GAME_DATA, "SELECT value, wayp_name FROM tb_missions_req");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::stod(rows[0][0]), 2020102000.0);
    EXPECT_EQ(rows[0][1], "Custom - " + global_get_text(1579));
}

}  // namespace
