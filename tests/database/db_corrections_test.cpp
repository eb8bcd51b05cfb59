#include <gtest/gtest.h>

#include <string>

#include "game/startup/db_corrections.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_flight_data.h"
#include "game/economy/economy_services.h"
#include "game/invoice_entry_points.h"
#include "game/mission_maintenance.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "startup_env.h"
#include "support/seams.h"

namespace {

using starttest::StartupEnv;

class DbCorrectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        G_WRAPPER::SetActiveAccountId(1);
        env.Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "100.0"}});
    }
    void TearDown() override { G_WRAPPER::SetActiveAccountId(0); }

    void Mission(int id, int status, const std::string& dateTo = "'2999-01-01 00:00:00'")
    {
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(id)}, {"status", std::to_string(status)}, {"account_id", "1"},
                    {"route_idx", std::to_string(100 + id)}, {"date_to", dateTo}});
        env.Insert(GAME_DATA, "tb_missions_req", {{"mission_id", std::to_string(id)}, {"req_type_id", "5"}});
    }

    StartupEnv env;
    DatabaseHandler handler;
};

TEST_F(DbCorrectionsTest, OpenMissionsMoveBelowTheSmallestIdWithEveryReference)
{
    Mission(5, 0);
    Mission(9, 1);
    Mission(7, 2);
    env.Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "3"}, {"mission_id", "9"}});
    env.Insert(GAME_DATA, "tt_ferry", {{"mission_id", "9"}, {"plane_id", "4"}, {"account_id", "1"}});
    handler.ReorgMissionData();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(mission_id || ':' || status) FROM (SELECT * FROM tb_missions "
                                 "ORDER BY mission_id)"),
              "1:1,2:0,7:2");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(mission_id) FROM (SELECT mission_id FROM tb_missions_req "
                                 "ORDER BY mission_id)"),
              "1,2,7");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT mission_id FROM tb_employee_miss_zuord"), "1");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT mission_id FROM tt_ferry"), "1");

    // With 1 the smallest id, nothing moves.
    handler.ReorgMissionData();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(mission_id) FROM (SELECT mission_id FROM tb_missions ORDER BY "
                                 "mission_id)"),
              "1,2,7");
}

TEST_F(DbCorrectionsTest, ExpiredOffersGoUnlessAPlaneStandsAtTheirAirport)
{
    Mission(20, 0, "'2000-01-01 00:00:00'");
    Mission(21, 0, "'2000-01-01 00:00:00'");
    Mission(22, 0);
    Mission(23, 20);
    env.Exec(GAME_DATA, "UPDATE tb_missions SET icao_from = 'EDDF' WHERE mission_id = 21");
    env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "4"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "40"}, {"plane_id", "4"}, {"account_id", "1"}, {"act_icao", "'EDDF'"}});
    G_WRAPPER::ClearExpiredMissions(false);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(mission_id) FROM (SELECT mission_id FROM tb_missions ORDER BY "
                                 "mission_id)"),
              "21,22");
    EXPECT_EQ(env.Count(GAME_DATA, "tb_missions_req"), 2);
}

TEST_F(DbCorrectionsTest, ReorganisationMergesOldInvoicesCompactsAndRecordsTheDate)
{
    EconomyServices economy;
    ScopedSeam<EconomyPort> economySeam(economy);
    env.Exec(GAME_DATA, "UPDATE tx_version SET last_cleaning = '2001-01-01 00:00:00'");
    for (int id : {1, 2}) {
        env.Insert(GAME_DATA, "tb_ek_head",
                   {{"ek_id", std::to_string(id)}, {"account_id", "1"}, {"ek_date", "'2015-06-1" + std::to_string(id) +
                                                                                       " 10:00:00'"},
                    {"waeh_id", "1"}, {"ek_brut", "10.0"}, {"ek_net", "10.0"}, {"ek_status", "20"}, {"vk_type", "10"}});
        env.Insert(GAME_DATA, "tb_ek_pos",
                   {{"ek_id", std::to_string(id)}, {"ek_pos_id", "1"}, {"ek_pos_txt", "'Fuel'"}, {"ek_sum", "10.0"},
                    {"status", "20"}});
    }
    {
        LocalDBData loc(LOC_DATA, true);
        LocalDBData game(GAME_DATA, true);
        LocalDBData usr(USR_DATA, true);
        handler.ReorgDatabase(loc, game, usr);
    }
    EXPECT_EQ(env.One(GAME_DATA, "SELECT ek_id || '/' || vk_type || '/' || ek_status || '/' || ek_brut || '/' || "
                                 "date(ek_date) FROM tb_ek_head"),
              "3/100/30/20.0/2015-06-30");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT ek_pos_txt || '/' || ek_sum || '/' || status FROM tb_ek_pos"),
              "Fuel/20.0/30");
    const std::string log = env.EventLog();
    EXPECT_LT(log.find("Reorg world-db."), log.find("Reorg game-db."));
    EXPECT_LT(log.find("Reorg game-db."), log.find("Reorg user-db."));
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Reorg database. This can take a bit.");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT julianday('now', 'localtime') - julianday(last_cleaning) < 1 FROM "
                                 "tx_version"),
              "1");
}

TEST_F(DbCorrectionsTest, EmployeeAssignmentsOfSoldAndDeletedPlanesAreRepaired)
{
    // Employee 1 flies plane 10 of owner 100, which the owner has sold.
    env.Insert(GAME_DATA, "ts_employee", {{"empl_id", "1"}, {"status", "2"}});
    env.Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", "100"}});
    Mission(30, 5);
    env.Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "1"}, {"mission_id", "30"}});
    // Employees 2 and 3 no longer exist; their planes stand at FBO 8.
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "8"}, {"icao", "'LOWW'"}, {"lat", "48.1"}, {"lon", "16.5"}});
    for (int e : {2, 3}) {
        const std::string plane = std::to_string(20 + e);
        const std::string owner = std::to_string(200 + e);
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", plane}});
        env.Insert(GAME_DATA, "ts_planes_ownership",
                   {{"owner_id", owner}, {"plane_id", plane}, {"gesperrt", "1"}, {"owner_status", "7"}});
        env.Insert(GAME_DATA, "ts_planes_parking",
                   {{"owner_id", owner}, {"plane_id", plane}, {"fbo_id", "8"}, {"parking_type", "0"}});
        env.Insert(GAME_DATA, "ts_employee_plane_zuord",
                   {{"empl_id", std::to_string(e)}, {"plane_id", plane}, {"owner_id", owner}});
    }
    handler.ResetOwnerAircraft();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT status FROM ts_employee WHERE empl_id = 1"), "10");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT status FROM tb_missions WHERE mission_id = 30"), "1");
    EXPECT_EQ(env.Count(GAME_DATA, "tb_employee_miss_zuord"), 0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_planes_parking WHERE parking_type = 1"), "2");
    // One orphan per start.
    EXPECT_EQ(env.Count(GAME_DATA, "ts_employee_plane_zuord"), 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_planes_ownership WHERE owner_status = 2 AND gesperrt = 0 "
                                 "AND act_icao = 'LOWW' AND act_lat = 48.1 AND act_lon = 16.5"),
              "1");
    handler.ResetOwnerAircraft();
    EXPECT_EQ(env.Count(GAME_DATA, "ts_employee_plane_zuord"), 0);
}

TEST_F(DbCorrectionsTest, RampStartOfTheBestScoreForTheAircraft)
{
    env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "4"}, {"icao_nr", "'LOWW'"}, {"icao_lat", "48.0"},
                                         {"icao_lon", "16.0"}});
    struct Start {
        const char* id;
        const char* lat;
        const char* apType;
        const char* type;
        const char* sizes;
    };
    const Start starts[] = {{"1", "48.1", "'props'", "'tie_down'", "'A'"},
                            {"2", "48.2", "'heavy|jets'", "'gate'", "'DEF'"},
                            {"3", "0.0", "'heavy|jets'", "'gate'", "'DEF'"}};
    for (const Start& s : starts) {
        env.Insert(LOC_DATA, "ts_icao_rampstarts",
                   {{"rst_id", s.id}, {"icao_id", "4"}, {"rst_lat", s.lat}, {"rst_lon", "16.5"},
                    {"rst_heading", "90.0"}, {"rst_ap_type", s.apType}, {"rst_type", s.type},
                    {"rst_size_type", s.sizes}});
    }
    struct Case {
        const char* icao;
        uint32_t engine;
        uint32_t cls;
        double lat;
        double heading;
    };
    const Case cases[] = {{"LOWW", 10, 1, 48.1, 90.0}, {"LOWW", 12, 8, 48.2, 90.0}, {"XXXX", 12, 8, -1.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        double lat = -1.0;
        double lon = -1.0;
        double heading = -1.0;
        G_WRAPPER::GetMatchingRampstart(c.icao, c.engine, &lat, &lon, &heading, c.cls);
        EXPECT_DOUBLE_EQ(lat, c.lat);
        EXPECT_DOUBLE_EQ(heading, c.heading);
    }
    // Without a usable ramp start the airport's own point and heading 0.
    env.Exec(LOC_DATA, "UPDATE ts_icao_rampstarts SET rst_lat = 0");
    double lat = -1.0;
    double lon = -1.0;
    double heading = -1.0;
    G_WRAPPER::GetMatchingRampstart("LOWW", 10, &lat, &lon, &heading, 1);
    EXPECT_DOUBLE_EQ(lat, 48.0);
    EXPECT_DOUBLE_EQ(lon, 16.0);
    EXPECT_DOUBLE_EQ(heading, 0.0);
}

TEST(AirportSizeTest, SizeFromRunwaysAndRampStarts)
{
    struct Case {
        double length;
        double width;
        int rows;
        bool heavy;
        bool turbo;
        int size;
    };
    const Case cases[] = {
        {2.5, 30, 2, true, true, 5},   // class 4
        {5.0, 30, 2, true, true, 4},   // exactly 30: its width class 3
        {5.0, 46, 2, true, true, 7},   // class 6
        {5.0, 45, 2, true, true, 6},   // exactly 45: width class 5
        {5.0, 60, 2, false, true, 4},  // no heavy: 3
        {5.0, 60, 2, false, false, 3}, // no heavy, no turboprops: 2
        {4.5, 50, 1, true, true, 5},   // single runway: 6 becomes 4
        {1.5, 15, 1, true, true, 2},   // class 1
        {1.5, 16, 1, true, true, 3},   // class 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AirportSizeFromRunways({{c.length, c.width}}, c.rows, c.heavy, c.turbo), c.size)
            << c.length << " km, " << c.width;
    }
    EXPECT_EQ(AirportSizeFromRunways({}, 2, true, true), 2);  // helipads only
}

TEST_F(DbCorrectionsTest, AirportSizesAreCorrectedExceptClassesOneEightAndNine)
{
    for (int id : {1, 2, 3}) {
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", std::to_string(id)}, {"apsz_size", id == 1 ? "8" : "3"}});
        // 0.05 degrees of latitude are about 5.6 km.
        env.Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", std::to_string(id)}, {"icao_id", std::to_string(id)}, {"rwy_lat_a", "10.0"}, {"rwy_lon_a", "10.0"},
                    {"rwy_lat_b", "10.05"}, {"rwy_lon_b", "10.0"}, {"rwy_width", "60"},
                    {"rwy_type", id == 3 ? "3" : "1"}});
    }
    env.Insert(LOC_DATA, "ts_icao_rampstarts", {{"icao_id", "2"}, {"rst_ap_type", "'heavy|jets|turboprops'"}});
    handler.OneTimeCorrectAirportsizes();
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(apsz_size) FROM (SELECT apsz_size FROM ts_icao_loc ORDER BY "
                                "icao_id)"),
              "8,5,2");
}

TEST_F(DbCorrectionsTest, ParkingFeesAreRefundedOnce)
{
    EconomyServices economy;
    ScopedSeam<EconomyPort> economySeam(economy);
    env.Insert(GAME_DATA, "ts_airport_cost", {{"icao_id", "1"}});
    int id = 1;
    for (const char* fee : {"600.0", "700.5", "100.0"}) {
        env.Insert(GAME_DATA, "tb_ek_pos",
                   {{"ek_id", std::to_string(id++)}, {"ek_pos_id", "1"}, {"ek_pos_txt", "'Parking'"}, {"ek_sum", fee}});
    }
    handler.CorrectParkingFees();
    handler.CorrectParkingFees();
    EXPECT_EQ(env.Count(GAME_DATA, "ts_airport_cost"), 0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) || '/' || SUM(re_sum) FROM tb_re_pos WHERE re_pos_txt = "
                                 "'Correction of the fees' AND status = 20"),
              "1/1300.5");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"), "1400.5");
}

}  // namespace

namespace {

TEST(ActiveAccountTest, LoadedWhenNoneIsCached)
{
    StartupEnv env;
    env.FreshInstall();
    env.Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "0"}});
    env.Insert(GAME_DATA, "ts_account",
               {{"account_id", "2"}, {"active", "1"}, {"manager_name", "'1'"}, {"difficulty", "3"}});
    G_WRAPPER::SetActiveAccountId(0);
    EXPECT_EQ(G_WRAPPER::GetActAccount(), 2);
    EXPECT_EQ(G_WRAPPER::GetDifficulty(), 3u);
    EXPECT_EQ(G_WRAPPER::GetManagerName(), "Brask");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT manager_name FROM ts_account WHERE account_id = 2"), "Brask");
    G_WRAPPER::SetActiveAccountId(0);
}

}  // namespace
