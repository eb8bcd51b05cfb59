// Generation passes on their worker thread: through the driver's staging
// callback on the stand-in simulator's flight loops, the watchdog on a
// pinned steady clock, and the direct pass's next_load_data.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/flight_loops.h"
#include "missions_env.h"
#include "simhost/host.h"
#include "support/worker_nice.h"

namespace {

using missionstest::Job;
using missionstest::MissionsEnv;
using missionstest::RecordingBuilders;

// The plug-in's factory, as the shell installs it.
struct GeneratorFactory : WorkerFactory {
    std::unique_ptr<PolledWorker> MakeMissionGenerator(bool staging) override
    {
        return MakeMissionGeneratorWorker(staging);
    }
};

class GeneratorPass : public testing::Test, public MissionsEnv {
protected:
    GeneratorPass()
    {
        simhost::Config cfg;
        cfg.root = root;
        simhost::init(cfg);
        G_WRAPPER::ForgetFlightLoops();
    }
    ~GeneratorPass() override
    {
        G_WRAPPER::ResetDriverState();
        G_WRAPPER::ForgetFlightLoops();
    }

    // The account's two FBOs, open and finished offers, airlines of two
    // accounts, and one class of planes.
    void Account()
    {
        Fbo(1, "EDDF");
        Fbo(2, "EDDM");
        Exec(GAME_DATA, "UPDATE ts_fbo SET rand_missions = 1");
        for (int fbo : {1, 2}) Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", std::to_string(fbo)}, {"miss_type_id", "1"}});
        Mission("tb_missions", 1, {{"status", "0"}});
        Mission("tb_missions", 2, {{"status", "1"}});
        Mission("tb_missions", 3, {{"status", "2"}});
        Mission("tb_missions", 4, {{"status", "1"}, {"account_id", "2"}});
        for (int airline : {1, 2}) {
            Insert(GAME_DATA, "ts_airline", {{"airline_id", std::to_string(airline)}, {"account_id", std::to_string(airline)},
                                             {"offer_date", "'2999-01-01 00:00:00'"}});
            Insert(GAME_DATA, "ts_airline_route", {{"airline_id", std::to_string(airline)}, {"airline_pos_id", "1"}});
        }
        Plane(1, 5000, 150, 4, 500);
    }

    // Runs the staging callback on the flight loops until it has ended.
    void RunStagingCallback()
    {
        G_WRAPPER::RegisterFlightLoop(G_WRAPPER::MissionGeneratorBKThread, 0.1f, nullptr);
        simhost::advance_seconds(0.2);
        ASSERT_TRUE(G_WRAPPER::IsMissionGeneratorBKRunning());
        for (int i = 0; i < 100000 && G_WRAPPER::IsMissionGeneratorBKRunning(); ++i) {
            simhost::advance_seconds(5.0);
            std::this_thread::yield();
        }
        ASSERT_FALSE(G_WRAPPER::IsMissionGeneratorBKRunning());
    }

    std::pair<double, double> Progress() const
    {
        double cur = 0.0, max = 0.0;
        G_WRAPPER::GetLoadProgress(&cur, &max);
        return {cur, max};
    }

    GeneratorFactory factory;
    ScopedSeam<WorkerFactory> factory_seam{factory};
};

TEST_F(GeneratorPass, StagingCallbackRunsAPassOnTheWorkerThread)
{
    Account();
    G_WRAPPER::SetMissionGeneratorFlag();
    builders.jobs["single"] = {Job(1, 2)};
    RunStagingCallback();

    // The account's open offers and airlines, plus the new job above them
    // (the swap moves staged ids that the live side holds).
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tt_missions ORDER BY 1"), "1,2,3");
    EXPECT_EQ(One(GAME_DATA, "SELECT status || ',' || passangers FROM tt_missions WHERE mission_id = 3"), "1,2");
    EXPECT_EQ(List(GAME_DATA, "SELECT req_id FROM tt_missions_req ORDER BY 1"), "101,102");
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_id FROM tt_airline"), "1");
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_id FROM tt_airline_route"), "1");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "4");  // the live side is untouched

    EXPECT_EQ(builders.stages, (std::vector<std::string>{
                                   "ferry EDDF | Create ferry jobs ...",
                                   "ferry EDDM | Create ferry jobs ...",
                                   "airline | Set airline jobs ...",
                                   "sar | Set SAR jobs ...",
                                   "custom w1s2 | Set SAR jobs ...",
                                   "fboroute w1s2 | Set SAR jobs ...",
                                   "connect w1s2 x2 | 1 / 1 Calc. FBO connect ...",
                                   "single w1s2 EDDF | 1 / 1  FBO: EDDF Create single leg jobs ...",
                                   "single w1s2 EDDM | 1 / 1  FBO: EDDM Create single leg jobs ...",
                               }));
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Insert special jobs ...");
    EXPECT_EQ(Progress(), std::make_pair(10.0, 10.0));
    EXPECT_TRUE(G_WRAPPER::IsStagedDataReady());
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
}

TEST_F(GeneratorPass, ThePassRunsBelowTheSimulatorThreadsPriority) {
    Account();
    G_WRAPPER::SetMissionGeneratorFlag();
    builders.jobs["single"] = {Job(1, 2)};
    testsupport::WorkerNice probe;
    RunStagingCallback();
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(GeneratorPass, StagingPassWithoutAnFboEndsWithItsError)
{
    Account();
    Exec(GAME_DATA, "DELETE FROM ts_fbo");
    RunStagingCallback();
    EXPECT_EQ(ErrorLines("2002111755"), 1);
    EXPECT_TRUE(builders.calls.empty());
    EXPECT_EQ(Progress(), std::make_pair(10.0, 10.0));
    EXPECT_FALSE(G_WRAPPER::IsStagedDataReady());
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 0);
    // The copy had run: the staging tables hold the open offers.
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tt_missions ORDER BY 1"), "1,2");
}

// Blocks the airline stage until the test releases it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool entered = false;
    bool open = false;
};

class BlockingBuilders : public RecordingBuilders {
public:
    explicit BlockingBuilders(Gate& gate) : gate_(gate) {}
    void GenerateAirlineJobs(MissionGenerator& gen) override
    {
        RecordingBuilders::GenerateAirlineJobs(gen);
        std::unique_lock<std::mutex> lock(gate_.m);
        gate_.entered = true;
        gate_.cv.notify_all();
        gate_.cv.wait(lock, [this] { return gate_.open; });
    }

private:
    Gate& gate_;
};

TEST_F(GeneratorPass, WatchdogAsksTheRunningPassToStopAfterTenMinutes)
{
    Account();
    Gate gate;
    BlockingBuilders blocking(gate);
    ScopedSeam<MissionBuilders> seam(blocking);
    zclock::SetSteadyNsForTest(1'000'000'000);

    MissionGenerator poller(MissionGenerator::PollerTag{}, true);
    EXPECT_EQ(poller.Poll(), 5.0f);
    {
        std::unique_lock<std::mutex> lock(gate.m);
        gate.cv.wait(lock, [&gate] { return gate.entered; });
    }
    zclock::AdvanceSteadyNsForTest(599'000'000'000);
    EXPECT_EQ(poller.Poll(), 5.0f);
    EXPECT_EQ(ErrorLines("200261526"), 0);
    EXPECT_EQ(Ini("MISC", "endless_loop"), "<missing>");

    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    EXPECT_EQ(poller.Poll(), 5.0f);
    EXPECT_EQ(poller.Poll(), 5.0f);
    EXPECT_EQ(ErrorLines("200261526"), 2);  // one line per poll
    EXPECT_NE(Read(plugin() + "error.log").find("10 Minutes in loop ..."), std::string::npos);
    EXPECT_EQ(Ini("MISC", "endless_loop"), "1");

    {
        std::lock_guard<std::mutex> lock(gate.m);
        gate.open = true;
    }
    gate.cv.notify_all();
    while (!poller.IsDone()) std::this_thread::yield();
    EXPECT_EQ(poller.Poll(), 0.0f);
    // The stage running when the stop came finished; the class loop did not start.
    EXPECT_EQ(blocking.calls, (std::vector<std::string>{"ferry EDDF", "ferry EDDM", "airline", "sar"}));
    // A stopped pass still ends normally: the copy and the jobs stored so far
    // are the staged data.
    EXPECT_TRUE(G_WRAPPER::IsStagedDataReady());
}

TEST_F(GeneratorPass, DirectPassWritesNextLoadDataFourLocalHoursBackAcrossTheClockChange)
{
    // 2024-03-31 05:30 CEST; four hours earlier it was 00:30 CET.
    zclock::SetWallSecondsForTest(1711855800);
    MissionGenerator poller(MissionGenerator::PollerTag{}, false);
    EXPECT_EQ(poller.Poll(), 5.0f);
    while (!poller.IsDone()) std::this_thread::yield();
    EXPECT_EQ(poller.Poll(), 0.0f);
    EXPECT_EQ(ErrorLines("2002111755"), 1);  // written after a failed pass too
    DataCont written;
    ASSERT_TRUE(global_get_ini_value("MISC", "next_load_data", &written));
    EXPECT_EQ(written.ConvertTo(DC_DATETIME).GetXDateTime().GetSeconds(), 1711855800 - 4 * 3600);
}

}  // namespace

namespace {

TEST_F(GeneratorPass, DirectCallbackStoresIntoTheLiveTables)
{
    Account();
    builders.jobs["single"] = {Job(2, 0, 300)};
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::MissionGeneratorThread, 0.1f, nullptr);
    for (int i = 0; i < 100000 && !G_WRAPPER::IsMissionGeneratorDone(); ++i) {
        simhost::advance_seconds(5.0);
        std::this_thread::yield();
    }
    ASSERT_TRUE(G_WRAPPER::IsMissionGeneratorDone());
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT mission_id || ',' || cargo_weight || ',' || status FROM tb_missions "
                             "WHERE mission_id > 4"),
              "5,300,1");
    EXPECT_NE(Ini("MISC", "next_load_data"), "<missing>");
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 0);
}

}  // namespace
