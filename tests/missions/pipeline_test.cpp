// One generation pass (LoadMissions) run on the test thread with recording
// builders.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/settings.h"
#include "missions_env.h"

namespace {

using missionstest::Job;
using missionstest::MissionsEnv;

class Pipeline : public testing::Test, public MissionsEnv {
protected:
    Pipeline()
    {
        // EDDF: random jobs with cascades, kinds 1, 3, 5 and a connection to
        // EDDM; EDDM: no random jobs.
        Fbo(1, "EDDF");
        Fbo(2, "EDDM");
        Exec(GAME_DATA, "UPDATE ts_fbo SET rand_missions = 1, multilegs_acive = 1 WHERE fbo_id = 1");
        for (int kind : {1, 3, 5}) Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "1"}, {"miss_type_id", std::to_string(kind)}});
        Insert(GAME_DATA, "ts_fbo_connection", {{"fbo_id", "1"}, {"fbo_id_to", "2"}});
        G_WRAPPER::SetMissionGeneratorFlag();
    }

    // One pass of a worker of the mode.
    void RunPass(bool staging, MissionGenerator* owner = nullptr)
    {
        MissionGenerator worker(owner, staging);
        worker.LoadMissions(false);
        max_legs = worker.max_legs;
        route_idx = {worker.route_idx_connect, worker.route_idx_cascade, worker.route_idx_single};
    }

    std::pair<double, double> Progress() const
    {
        double cur = 0.0, max = 0.0;
        G_WRAPPER::GetLoadProgress(&cur, &max);
        return {cur, max};
    }

    int32_t max_legs = 0;
    std::vector<uint32_t> route_idx;
};

TEST_F(Pipeline, StagesRunInTheirOrderWithTheirTexts)
{
    Plane(1, 5000, 150, 4, 500);  // weight class 1, speed bracket 2
    RunPass(false);

    const std::vector<std::string> want = {
        "ferry EDDF | Create ferry jobs ...",
        "ferry EDDM | Create ferry jobs ...",
        "airline | Set airline jobs ...",
        "sar | Set SAR jobs ...",
        "custom w1s2 | Set SAR jobs ...",
        "fboroute w1s2 | Set SAR jobs ...",
        "connect w1s2 x2 | 1 / 1 Calc. FBO connect ...",
        "cascade w1s2 EDDF from 0 | 1 / 1  FBO: EDDF Count current jobs ...",
        "single w1s2 EDDF | 1 / 1  FBO: EDDF Create single leg jobs ...",
        "parachute w1s2 EDDF | 1 / 1  FBO: EDDF Create single leg jobs ...",
        "roundtrip w1s2 EDDF | 1 / 1  FBO: EDDF Create single leg jobs ...",
    };
    EXPECT_EQ(builders.stages, want);
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "1 / 1  FBO: EDDM Insert jobs ...");
    // 2 + 2 FBOs + EDDF (2 + 4 + 1 connection) + EDDM 2; the connection
    // builder advances its own step.
    EXPECT_EQ(Progress(), std::make_pair(12.0, 13.0));
    EXPECT_EQ(route_idx, (std::vector<uint32_t>{3001, 6001, 10001}));
    EXPECT_FALSE(G_WRAPPER::IsStagedDataReady());  // a direct pass leaves it alone
}

TEST_F(Pipeline, OnlyOwnRoutesLeavesTheRandomJobsOut)
{
    Plane(1, 5000, 150, 4, 500);
    G_WRAPPER::SetOnlyOwnRoutes(true);
    RunPass(false);
    G_WRAPPER::SetOnlyOwnRoutes(false);
    EXPECT_TRUE(builders.CallsStarting("cascade").empty());
    EXPECT_TRUE(builders.CallsStarting("single").empty());
    EXPECT_EQ(builders.calls.size(), 7u);  // ferry x2, airline, sar, custom, fboroute, connect
    EXPECT_EQ(Progress(), std::make_pair(8.0, 8.0));
}

TEST_F(Pipeline, WeightClassFourAndHelicoptersGetTheirKindsOnly)
{
    Plane(1, 50000, 150, 10, 5000);           // weight class 4
    Plane(2, 3000, 150, 4, 400, true);        // helicopter
    G_WRAPPER::SetHeliParachute(false);
    RunPass(false);
    EXPECT_EQ(builders.CallsStarting("single"),
              (std::vector<std::string>{"single w4s2 EDDF", "single w1s2h EDDF"}));
    EXPECT_TRUE(builders.CallsStarting("parachute").empty());
    EXPECT_EQ(builders.CallsStarting("roundtrip"), (std::vector<std::string>{"roundtrip w1s2h EDDF"}));

    builders.calls.clear();
    G_WRAPPER::SetHeliParachute(true);
    RunPass(false);
    G_WRAPPER::SetHeliParachute(false);
    EXPECT_EQ(builders.CallsStarting("parachute"), (std::vector<std::string>{"parachute w1s2h EDDF"}));
}

TEST_F(Pipeline, SlowClassWithoutDestinationsSkipsTheFboAfterLoweringTheMinimum)
{
    SetIni("SETTINGS", "min_flighttime", "10");
    SetIni("SETTINGS", "max_flighttime", "20");
    Plane(1, 5000, 100, 4, 500);  // speed bracket 1
    builders.far_count = 1;
    builders.near_count = 3;
    RunPass(false);

    const std::vector<std::string> searches = builders.CallsStarting("search");
    ASSERT_EQ(searches.size(), 12u);
    EXPECT_EQ(searches[0], "search EDDF +0 min 10");
    EXPECT_EQ(searches[5], "search EDDF +25 min 10");
    EXPECT_EQ(searches[6], "search EDDF +0 min 5");
    EXPECT_TRUE(builders.CallsStarting("cascade").empty());
    EXPECT_TRUE(builders.CallsStarting("single").empty());
    // Only EDDM's two steps and EDDF's first advance: the bar ends short.
    EXPECT_EQ(Progress(), std::make_pair(7.0, 13.0));

    // Two destinations, or more than three near ones, are enough.
    for (auto [far, nearby] : {std::pair<size_t, size_t>{2, 0}, {0, 4}}) {
        builders.calls.clear();
        builders.far_count = far;
        builders.near_count = nearby;
        RunPass(false);
        EXPECT_EQ(builders.CallsStarting("single").size(), 1u) << far << " " << nearby;
    }
}

TEST_F(Pipeline, DepthLimitFollowsBracketAndMaxLegsDest)
{
    Plane(1, 5000, 150, 4, 500);
    struct Case {
        double hours;
        int32_t legsDest;
        int32_t want;
    };
    for (const Case& c : {Case{0, 10, 2}, Case{30, 10, 3}, Case{85, 10, 4}, Case{85, 5, 2}, Case{85, 1, 4},
                          Case{85, 7, 3}}) {
        G_WRAPPER::ResetAccountBalanceState();
        economy.plane_hours = c.hours;
        G_WRAPPER::SetMaxLegsDest(c.legsDest);
        RunPass(false);
        EXPECT_EQ(max_legs, c.want) << c.hours << " h, max_legs_dest " << c.legsDest;
        EXPECT_EQ(builders.seen_max_legs, c.want);
    }
}

TEST_F(Pipeline, StoresEachFbosJobsWithItsClassAndFerryJobsWithTheEmptyClass)
{
    // A class carries no plane id or pilot level of its own: both stay 0.
    Plane(1, 5000, 150, 4, 500);
    MissionData ferry = Job(15);
    ferry.plane_id = 77;
    ferry.amount = 123.5;
    builders.jobs["ferry"] = {ferry};
    builders.jobs["single"] = {Job(1, 2), Job(2, 0, 100)};
    builders.jobs["roundtrip"] = {Job(5, 3)};
    RunPass(false);

    EXPECT_EQ(Rows(GAME_DATA, "SELECT mission_id, miss_type_id, plane_id, ap_type, dist_bracket, weight_bracket, "
                              "is_heli, is_vip, status FROM tb_missions ORDER BY mission_id"),
              (std::vector<std::vector<std::string>>{{"1", "15", "77", "0", "0", "0", "0", "0", "1"},
                                                     {"2", "1", "0", "0", "2", "1", "0", "0", "1"},
                                                     {"3", "2", "0", "0", "2", "1", "0", "0", "1"},
                                                     {"4", "5", "0", "0", "2", "1", "0", "0", "1"}}));
    // The ferry job keeps its pay; the others are priced.
    EXPECT_EQ(One(GAME_DATA, "SELECT amount FROM tb_missions WHERE mission_id = 1"), "123.5");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions WHERE mission_id > 1 AND amount > 0"), "3");
}

TEST_F(Pipeline, RouteIndexCountersContinueAboveTheOpenOffers)
{
    Plane(1, 5000, 150, 4, 500);
    Mission("tb_missions", 1, {{"route_idx", "4000"}, {"status", "1"}});
    Mission("tb_missions", 2, {{"route_idx", "9999"}, {"status", "0"}});
    Mission("tb_missions", 3, {{"route_idx", "12000"}, {"status", "2"}});  // not open
    Mission("tb_missions", 4, {{"route_idx", "10500"}, {"status", "1"}});
    RunPass(false);
    EXPECT_EQ(route_idx, (std::vector<uint32_t>{4001, 10000, 10501}));
}

TEST_F(Pipeline, StopRequestEndsThePassAtTheNextTest)
{
    Plane(1, 5000, 150, 4, 500);
    Plane(2, 10000, 150, 8, 900);  // a second class
    Exec(GAME_DATA, "UPDATE ts_fbo SET rand_missions = 1 WHERE fbo_id = 2");
    Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "2"}, {"miss_type_id", "1"}});
    MissionGenerator poller(MissionGenerator::PollerTag{}, false);
    builders.on_single = [&poller](MissionGenerator&) { poller.RequestStop(); };
    RunPass(false, &poller);
    EXPECT_EQ(builders.CallsStarting("single").size(), 1u);
    EXPECT_TRUE(builders.CallsStarting("custom w2").empty());
}

TEST_F(Pipeline, NoFboEndsThePassBeforeAnyProgress)
{
    Plane(1, 5000, 150, 4, 500);
    Exec(GAME_DATA, "UPDATE ts_fbo SET gesperrt = 1");
    G_WRAPPER::SetLoadProgress(0.5, 0.5);
    RunPass(true);
    EXPECT_EQ(ErrorLines("2002111755"), 1);
    EXPECT_TRUE(builders.calls.empty());
    EXPECT_EQ(Progress(), std::make_pair(0.5, 0.5));
    EXPECT_FALSE(G_WRAPPER::IsStagedDataReady());
}

TEST_F(Pipeline, NoAircraftIsOnlyLogged)
{
    RunPass(true);
    EXPECT_EQ(ErrorLines("2110030003"), 1);
    EXPECT_EQ(builders.calls, (std::vector<std::string>{"ferry EDDF", "ferry EDDM", "airline", "sar"}));
    EXPECT_TRUE(G_WRAPPER::IsStagedDataReady());
}

TEST_F(Pipeline, StagingPassCopiesTheAccountsOpenOffersAndAirlines)
{
    Mission("tb_missions", 1, {{"status", "0"}});
    Mission("tb_missions", 2, {{"status", "1"}});
    Mission("tb_missions", 3, {{"status", "2"}});
    Mission("tb_missions", 4, {{"status", "0"}, {"account_id", "2"}});
    Mission("tt_missions", 50, {{"status", "0"}, {"account_id", "2"}});
    for (int airline : {1, 2}) {
        Insert(GAME_DATA, "ts_airline", {{"airline_id", std::to_string(airline)}, {"account_id", std::to_string(airline)},
                                         {"offer_date", "'2999-01-01 00:00:00'"}});
        Insert(GAME_DATA, "ts_airline_route", {{"airline_id", std::to_string(airline)}, {"airline_pos_id", "1"}});
    }
    RunPass(true);
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tt_missions ORDER BY 1"), "1,2");
    EXPECT_EQ(List(GAME_DATA, "SELECT req_id FROM tt_missions_req ORDER BY 1"), "101,102");
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_id FROM tt_airline"), "1");
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_id FROM tt_airline_route"), "1");
    EXPECT_TRUE(G_WRAPPER::IsStagedDataReady());
}

TEST_F(Pipeline, FailingStagingCopyEndsThePassWithTheTablesEmptied)
{
    Mission("tb_missions", 1, {{"status", "0"}});
    Mission("tt_missions", 50, {{"status", "0"}});
    // A requirement id taken twice makes the copy fail after the tables were emptied.
    Insert(GAME_DATA, "tb_missions_req", {{"req_id", "101"}, {"mission_id", "1"}, {"req_type_id", "6"}});
    Exec(GAME_DATA, "CREATE UNIQUE INDEX one_req ON tt_missions_req (req_id)");
    RunPass(true);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_req"), "0");
    EXPECT_TRUE(builders.calls.empty());
    EXPECT_FALSE(G_WRAPPER::IsStagedDataReady());
}

}  // namespace

namespace {

struct FailingSettings : missionstest::RecordingBuilders {
    void GetIcaosToIgnore(MissionGenerator&) override { throw std::runtime_error("no ignore list"); }
};

TEST_F(Pipeline, ThreadBodyEndsWithProgressAndDoneWhenTheWorkerCannotStart)
{
    FailingSettings failing;
    ScopedSeam<MissionBuilders> seam(failing);
    MissionGenerator poller(MissionGenerator::PollerTag{}, true);
    MissionGenerator::ThreadMain(&poller, true, false);
    EXPECT_TRUE(poller.IsDone());
    EXPECT_EQ(Progress(), std::make_pair(10.0, 10.0));
    EXPECT_EQ(ErrorLines("2612141820"), 1);
    EXPECT_TRUE(failing.calls.empty());
}

}  // namespace
