// The water tests of a worker go through the simulator thread's probe loop
// on the stand-in simulator; a stop request ends a waiting worker.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/flight_loops.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/builders/place_builders.h"
#include "game/missions/queries/water_queue.h"
#include "simhost/host.h"
#include "support/shell_stand_in.h"

namespace {

using chartertest::kOriginLat;
using chartertest::kOriginLon;

// Water west of the origin's meridian; notes a probe off the main thread.
struct WaterShell : missiontest::MissionShell {
    std::thread::id main = std::this_thread::get_id();
    std::atomic<int> foreign{0};
    bool IsWaterAt(double, double lon) override {
        if (std::this_thread::get_id() != main) ++foreign;
        return lon < kOriginLon;
    }
};

class WaterQueue : public testing::Test, public chartertest::CharterEnv {
protected:
    WaterQueue() {
        simhost::Config cfg;
        cfg.root = root;
        simhost::init(cfg);
        G_WRAPPER::ForgetFlightLoops();
        InstallShellStandIn(&water);
        waterqueue::Reset();
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(1);
    }
    ~WaterQueue() override {
        waterqueue::Stop();
        waterqueue::Reset();
        G_WRAPPER::ForgetFlightLoops();
    }

    WaterShell water;
};

TEST_F(WaterQueue, WorkerSitesAreProbedOnTheSimulatorThread) {
    waterqueue::Start();
    std::atomic<bool> finished{false};
    JobList jobs;
    std::thread worker([&] {
        MissionGenerator gen;
        AircraftData cls = aircraftclass::EmptyClass();
        cls.is_heli = true;
        cls.cruise_speed = 80.0f;
        FBOData position = Origin();
        position.fbo_id = 0;
        jobs =
            missionbuild::CreateSARMissionsAtFBO(gen, cls, position, waterqueue::Test([] { return false; }));
        finished = true;
    });
    while (!finished) {
        simhost::advance_seconds(0.05);
        std::this_thread::yield();
    }
    worker.join();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_GE(jobs[0].wayp_lon, kOriginLon);
    EXPECT_GT(waterqueue::ProbeCount(), 0);
    EXPECT_EQ(water.foreign.load(), 0);
}

TEST_F(WaterQueue, StopRequestEndsTheWait) {
    waterqueue::Start();
    std::atomic<bool> stop{false};
    std::atomic<int> answer{-1};
    std::thread worker(
        [&] { answer = waterqueue::IsWater(kOriginLat, kOriginLon - 1.0, [&] { return stop.load(); }); });
    while (waterqueue::PendingCount() == 0) std::this_thread::yield();
    EXPECT_EQ(answer.load(), -1);  // still waiting: nobody ran the probe loop
    stop = true;
    worker.join();
    EXPECT_EQ(answer.load(), 0);  // counted as land
    EXPECT_EQ(water.foreign.load(), 0);
}

TEST_F(WaterQueue, WithoutTheLoopAWorkerGetsLandAndTheSimulatorThreadProbes) {
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = waterqueue::IsWater(kOriginLat, kOriginLon - 1.0, {}); });
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    waterqueue::Start();
    EXPECT_TRUE(waterqueue::IsWater(kOriginLat, kOriginLon - 1.0, {}));  // probed at once
    waterqueue::Stop();
    EXPECT_EQ(water.foreign.load(), 0);
}

}  // namespace
