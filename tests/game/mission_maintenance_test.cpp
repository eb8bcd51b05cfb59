#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/records.h"
#include "core/xdatetime.h"
#include "core/zone.h"
#include "game/mission_maintenance.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "mission_tables_env.h"

namespace {

using missiontest::MissionTablesEnv;

class MissionMaintenance : public ::testing::Test {
protected:
    std::string Missions(const std::string& table = "tb_missions") const
    {
        return env.List(GAME_DATA, "SELECT mission_id || ':' || account_id || ':' || status FROM " + table +
                                       " ORDER BY mission_id");
    }
    std::string Requirements(const std::string& table = "tb_missions_req") const
    {
        return env.List(GAME_DATA, "SELECT req_id || '>' || mission_id FROM " + table + " ORDER BY req_id, mission_id");
    }

    coretest::CentralEuropeanZone zone{coretest::kSummerNoon};
    MissionTablesEnv env;
};

// ---- the swap ----

// Live: accepted 5 and 7 (kept), an offer 9 and a flown 11 of account 1 and
// an offer 15 of account 2 (deleted), airline 1. Staged: 5 and 7 (taken ids),
// 12, and 20 of account 2; requirement 105 collides with the live one of 5;
// airlines 3 (account 1) and 4 (account 2).
void SeedSwap(const MissionTablesEnv& env)
{
    env.Mission("tb_missions", 5, {{"status", "2"}});
    env.Mission("tb_missions", 7, {{"status", "2"}});
    env.Mission("tb_missions", 9, {{"status", "0"}});
    env.Mission("tb_missions", 11, {{"status", "20"}});
    env.Mission("tb_missions", 15, {{"status", "0"}, {"account_id", "2"}});
    env.Insert(GAME_DATA, "ts_airline", {{"airline_id", "1"}, {"account_id", "1"}});
    env.Insert(GAME_DATA, "ts_airline_route", {{"airline_id", "1"}, {"airline_pos_id", "1"}});

    env.Mission("tt_missions", 5, {{"status", "0"}});
    env.Mission("tt_missions", 7, {{"status", "0"}}, 300);
    env.Mission("tt_missions", 12, {{"status", "1"}});
    env.Mission("tt_missions", 20, {{"status", "0"}, {"account_id", "2"}});
    env.Insert(GAME_DATA, "tt_airline", {{"airline_id", "3"}, {"account_id", "1"}});
    env.Insert(GAME_DATA, "tt_airline_route", {{"airline_id", "3"}, {"airline_pos_id", "1"}});
    env.Insert(GAME_DATA, "tt_airline", {{"airline_id", "4"}, {"account_id", "2"}});
    env.Insert(GAME_DATA, "tt_airline_route", {{"airline_id", "4"}, {"airline_pos_id", "1"}});
}

void ExpectSwapFlags()
{
    EXPECT_FALSE(G_WRAPPER::IsStagedDataReady());
    EXPECT_FALSE(G_WRAPPER::IsMissionGeneratorRunning());
    EXPECT_TRUE(G_WRAPPER::IsMissionSwapDone());
}

TEST_F(MissionMaintenance, SwapRenumbersTakenIdsAndCopiesOnlyTheActiveAccount)
{
    SeedSwap(env);
    G_WRAPPER::SetStagedDataReady(true);
    G_WRAPPER::SwapMissionData();

    // Highest mission id of both tables is 20: 5 and 7 become 21 and 22;
    // the highest requirement id is 300: the staged 105 becomes 301.
    EXPECT_EQ(Missions(), "5:1:2,7:1:2,12:1:1,21:1:0,22:1:0");
    EXPECT_EQ(Requirements(), "105>5,107>7,112>12,300>22,301>21");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT airline_id FROM ts_airline"), "3");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT airline_id FROM ts_airline_route"), "3");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions"), "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_req"), "0");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT airline_id FROM tt_airline ORDER BY 1"), "3,4");

    XDateTime due;
    due.SetSeconds(coretest::kSummerNoon + 4 * 3600);
    EXPECT_EQ(env.Ini("MISC", "next_load_data"), DataCont(due).ConvertTo(DC_TEXT).GetString());
    ExpectSwapFlags();
}

TEST_F(MissionMaintenance, SwapOfEmptyTablesStillSchedulesTheNextLoadAndSetsTheFlags)
{
    G_WRAPPER::SetStagedDataReady(true);
    G_WRAPPER::SwapMissionData();
    EXPECT_EQ(Missions(), "");
    EXPECT_NE(env.Ini("MISC", "next_load_data"), "<missing>");
    EXPECT_EQ(env.ErrorLines("2011052355"), 0);
    ExpectSwapFlags();
}

TEST_F(MissionMaintenance, SwapThatFailsInTheCopyLeavesLiveAndStagedRowsAsTheyWere)
{
    SeedSwap(env);
    // The last insert of the copy breaks a constraint.
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON ts_airline BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = env.Dump(GAME_DATA);
    G_WRAPPER::SetStagedDataReady(true);

    G_WRAPPER::SwapMissionData();

    EXPECT_EQ(env.Dump(GAME_DATA), before);
    EXPECT_EQ(env.Ini("MISC", "next_load_data"), "<missing>");
    EXPECT_NE(env.Read(env.plugin() + "error.log").find("refused"), std::string::npos);
    ExpectSwapFlags();

    // The next try, without the fault, moves them.
    env.Exec(GAME_DATA, "DROP TRIGGER refuse");
    G_WRAPPER::SwapMissionData();
    EXPECT_EQ(Missions(), "5:1:2,7:1:2,12:1:1,21:1:0,22:1:0");
}

// ---- expiry ----

// Routes 10 (one offer out of date), 11 (one out of date, one accepted), 12
// (out of date, from EDDK where a plane stands), 14 (from LOWI where a
// chartered plane stands), 15 (from LSZH where only a locked plane stands),
// 17 (from EDDM where a plane stands at the account's FBO);
// single offers at route_idx 0 and 1, out of date or not; a flown mission;
// another account's outdated offer; airlines of both accounts.
void SeedExpiry(const MissionTablesEnv& env)
{
    const std::string past = "'2000-01-01 00:00:00'";
    auto mission = [&](int id, int route, int status, bool old, const std::string& from = "EDDF",
                       const std::string& account = "1") {
        env.Mission("tb_missions", id,
                    {{"route_idx", std::to_string(route)}, {"status", std::to_string(status)},
                     {"icao_from", "'" + from + "'"}, {"icao_to", "'EDDH'"}, {"account_id", account}});
        if (old) env.Exec(GAME_DATA, "UPDATE tb_missions SET date_to = " + past + " WHERE mission_id = " +
                                         std::to_string(id));
    };
    mission(1, 10, 0, true);
    mission(2, 10, 1, false);
    mission(3, 11, 0, true);
    mission(4, 11, 2, false);
    mission(5, 12, 0, true, "EDDK");
    mission(7, 0, 0, true);
    mission(8, 0, 0, false);
    mission(9, 1, 1, true);
    mission(10, 1, 0, false);
    mission(11, 16, 20, false);
    mission(12, 0, 0, true, "EDDF", "2");
    mission(13, 14, 0, true, "LOWI");
    mission(14, 15, 0, true, "LSZH");
    mission(15, 17, 0, true, "EDDM");

    env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "4"}});
    env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "6"}, {"gesperrt", "1"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "40"}, {"plane_id", "4"}, {"account_id", "1"}, {"act_icao", "'EDDK'"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "60"}, {"plane_id", "6"}, {"account_id", "1"}, {"act_icao", "'LSZH'"}});
    env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "8"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "80"}, {"plane_id", "8"}, {"account_id", "1"}, {"act_icao", "'EDDM'"}});
    env.Fbo(1, "EDDM");
    env.Insert(GAME_DATA, "tt_charter",
               {{"charter_id", "1"}, {"plane_id", "5"}, {"account_id", "1"}, {"act_icao", "'LOWI'"}});
    for (const char* table : {"ts_airline", "tt_airline"}) {
        env.Insert(GAME_DATA, table, {{"airline_id", "1"}, {"account_id", "1"}});
        env.Insert(GAME_DATA, table, {{"airline_id", "2"}, {"account_id", "2"}});
    }
    for (const char* table : {"ts_airline_route", "tt_airline_route"}) {
        env.Insert(GAME_DATA, table, {{"airline_id", "1"}, {"airline_pos_id", "1"}});
        env.Insert(GAME_DATA, table, {{"airline_id", "2"}, {"airline_pos_id", "1"}});
    }
}

TEST(MissionExpiry, RemovesWholeRoutesAndOutdatedSingleOffersButKeepsProtectedOnes)
{
    struct Case {
        bool clear_all;
        std::string missions;
        std::string airlines;
    };
    for (const Case& c : {Case{false, "3,4,5,8,10,12,13", "1,2"}, Case{true, "3,4,5,12,13", "2"}}) {
        SCOPED_TRACE(c.clear_all ? "clear all" : "out of date");
        coretest::CentralEuropeanZone zone;
        MissionTablesEnv env;
        SeedExpiry(env);
        G_WRAPPER::ClearExpiredMissions(c.clear_all);
        EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tb_missions ORDER BY 1"), c.missions);
        EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tb_missions_req ORDER BY 1"), c.missions);
        for (const char* table : {"ts_airline", "tt_airline", "ts_airline_route", "tt_airline_route"})
            EXPECT_EQ(env.List(GAME_DATA, std::string("SELECT airline_id FROM ") + table + " ORDER BY 1"),
                      c.airlines)
                << table;
    }
}

TEST_F(MissionMaintenance, ExpiryFailureRollsBackItsStepAndIsThrown)
{
    SeedExpiry(env);
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE DELETE ON tb_missions WHEN OLD.mission_id = 1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(G_WRAPPER::ClearExpiredMissions(false), ErrorList);
    // The flown mission's step committed; route 10's requirements came back.
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions WHERE mission_id = 11"), "0");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tb_missions_req WHERE mission_id IN (1, 2) ORDER BY 1"),
              "1,2");
}

// ---- unfinished work ----

// Account 1: a loaded mission 1 (status 5), 2 being flown (7), 3 accepted,
// 4 flown, an accepted rescue 6 (type 14), a ferry flight 8 (type 13), a
// ferry job 30 (type 15); flights, legs, three staged ferry jobs (of 30 and
// of the missing 31 and 32); ownership rows of plane 7 for the current
// aircraft (owner 70), another owner of account 1 and one of account 2.
void SeedPending(const MissionTablesEnv& env)
{
    env.Mission("tb_missions", 1, {{"status", "5"}, {"flight_id", "9"}, {"leg_id", "3"}});
    env.Mission("tb_missions", 2, {{"status", "7"}, {"flight_id", "9"}, {"leg_id", "4"}});
    env.Mission("tb_missions", 3, {{"status", "2"}});
    env.Mission("tb_missions", 4, {{"status", "20"}});
    env.Mission("tb_missions", 6, {{"status", "3"}, {"miss_type_id", "14"}});
    env.Mission("tb_missions", 8, {{"status", "0"}, {"miss_type_id", "13"}});
    env.Mission("tb_missions", 30, {{"status", "0"}, {"miss_type_id", "15"}, {"plane_id", "7"}});
    env.Mission("tb_missions", 40, {{"status", "5"}, {"account_id", "2"}});
    env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "9"}, {"account_id", "1"}, {"flight_status", "10"}});
    env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "10"}, {"account_id", "1"}, {"flight_status", "20"}});
    env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "11"}, {"account_id", "2"}, {"flight_status", "10"}});
    env.Insert(GAME_DATA, "tt_missions_legs", {{"leg_id", "3"}});
    for (const char* mission : {"30", "31", "32"})
        env.Insert(GAME_DATA, "tt_ferry", {{"mission_id", mission}, {"plane_id", "7"}, {"account_id", "1"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "70"}, {"plane_id", "7"}, {"account_id", "1"}, {"owner_status", "5"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "71"}, {"plane_id", "7"}, {"account_id", "1"}, {"owner_status", "5"}});
    env.Insert(GAME_DATA, "ts_planes_ownership",
               {{"owner_id", "72"}, {"plane_id", "7"}, {"account_id", "2"}, {"owner_status", "5"}});
    AircraftData current;
    current.plane_id = 7;
    current.owner_id = 70;
    global_game_aircraft() = current;
}

class PendingMissions : public MissionMaintenance {
protected:
    void SetUp() override { SeedPending(env); }
    void TearDown() override { global_game_aircraft() = AircraftData(); }
};

TEST_F(PendingMissions, PutFlownWorkBackToAcceptedAndClearTheFlight)
{
    G_WRAPPER::ErasePendingMissions();

    EXPECT_EQ(Missions(), "1:1:2,2:1:2,3:1:2,4:1:20,30:1:0,40:2:5");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id || ':' || flight_id || ':' || leg_id FROM tb_missions "
                                  "WHERE mission_id IN (1, 2) ORDER BY 1"),
              "1:0:0,2:0:0");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id || ':' || done FROM tb_missions_req ORDER BY mission_id"),
              "1:0,2:0,3:1,4:1,8:1,30:1,40:1");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT flight_id FROM tb_flight ORDER BY 1"), "10,11");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_legs"), "0");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tt_ferry ORDER BY 1"), "30");
    // Only the current aircraft's own row changes.
    EXPECT_EQ(env.List(GAME_DATA, "SELECT owner_id || ':' || owner_status FROM ts_planes_ownership ORDER BY 1"),
              "70:2,71:5,72:5");
}

TEST_F(PendingMissions, FailureInTheMiddleChangesNothingAndIsThrown)
{
    // Step 8, moving the loaded missions back, breaks a constraint.
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON tb_missions WHEN OLD.status = 5 AND NEW.status = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = env.Dump(GAME_DATA);
    EXPECT_THROW(G_WRAPPER::ErasePendingMissions(), ErrorList);
    EXPECT_EQ(env.Dump(GAME_DATA), before);
}

TEST_F(PendingMissions, TheGameStartRunsTheRealReset)
{
    // The database check is skipped: the account set-up runs at once.
    EXPECT_EQ(G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
    EXPECT_EQ(Missions(), "1:1:2,2:1:2,3:1:2,4:1:20,30:1:0,40:2:5");
}

// ---- difficulty, checks, search result ----

TEST_F(MissionMaintenance, DifficultyChangeDeletesTheAccountsMissionsAndRestartsGeneration)
{
    env.Mission("tb_missions", 1, {{"status", "0"}});
    env.Mission("tb_missions", 2, {{"status", "20"}});
    env.Mission("tb_missions", 3, {{"status", "2"}, {"account_id", "2"}});
    G_WRAPPER::ReloadDifficultyRelated(nullptr);
    EXPECT_EQ(Missions(), "3:2:2");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tb_missions_req"), "3");
    EXPECT_EQ(env.shell.calls, (std::vector<std::string>{"ReInitMissions", "CreateWindow SplashScreen 0 null"}));
}

TEST_F(MissionMaintenance, DifficultyChangeThatFailsKeepsEveryMissionAndStartsNothing)
{
    env.Mission("tb_missions", 1, {{"status", "0"}});
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE DELETE ON tb_missions BEGIN SELECT RAISE(ABORT, 'refused'); END");
    G_WRAPPER::ReloadDifficultyRelated(nullptr);
    EXPECT_EQ(Missions(), "1:1:0");
    EXPECT_EQ(env.List(GAME_DATA, "SELECT mission_id FROM tb_missions_req"), "1");
    EXPECT_TRUE(env.shell.calls.empty());
}

TEST_F(MissionMaintenance, ChecksForOffersAndForAcceptedWork)
{
    struct Case {
        std::string account;
        int status;
        bool has_offers;
        bool has_work;
    };
    for (const Case& c : {Case{"1", 0, true, false}, Case{"2", 1, true, false}, Case{"1", 2, false, true},
                          Case{"1", 19, false, true}, Case{"2", 5, false, false}, Case{"1", 20, false, false}}) {
        SCOPED_TRACE("account " + c.account + " status " + std::to_string(c.status));
        env.Exec(GAME_DATA, "DELETE FROM tb_missions");
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", "1"}, {"account_id", c.account}, {"status", std::to_string(c.status)}});
        EXPECT_EQ(G_WRAPPER::CheckIfHasMissionData(), c.has_offers);
        EXPECT_EQ(G_WRAPPER::CheckIfMissions(), c.has_work);
    }
    env.Exec(GAME_DATA, "DROP TABLE tb_missions");
    EXPECT_FALSE(G_WRAPPER::CheckIfHasMissionData());
    EXPECT_FALSE(G_WRAPPER::CheckIfMissions());
}

TEST_F(MissionMaintenance, SearchResultWritesTheKeyOfItsKind)
{
    struct Case {
        int kind;
        const char* key;
    };
    for (const Case& c : {Case{1, "no_land_found"}, Case{2, "no_water_found"}, Case{3, "no_heli_found"},
                          Case{0, "region_missing"}, Case{4, "region_missing"}}) {
        SCOPED_TRACE(c.key);
        G_WRAPPER::SetMissionSearchResult(true, "EDDF, EDDM", c.kind);
        EXPECT_TRUE(G_WRAPPER::GetNoMissionsFound());
        EXPECT_EQ(DataCont(env.Ini("MISC", c.key)).ConvertTo(DC_BOOL).GetBool(), true);
        EXPECT_EQ(env.Ini("MISC", "no_fbo_dests"), "EDDF, EDDM");
        G_WRAPPER::SetMissionSearchResult(false, "", c.kind);
        EXPECT_FALSE(G_WRAPPER::GetNoMissionsFound());
        EXPECT_EQ(DataCont(env.Ini("MISC", c.key)).ConvertTo(DC_BOOL).GetBool(), false);
        EXPECT_EQ(env.Ini("MISC", "no_fbo_dests"), "");
    }
}

}  // namespace
