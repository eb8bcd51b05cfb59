#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "XPLMProcessing.h"
#include "core/datacont.h"
#include "core/geo.h"
#include "core/ini.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/game_update.h"
#include "plugin_fixture.h"
#include "shell_bridge_fakes.h"
#include "support/blocked_ini.h"
#include "support/seams.h"
#include "ui/text_render.h"

namespace {

using plugintest::BridgeTest;

class GameUpdateTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        plugin_ = simhost::register_test_plugin("test.bridge", "bridge");
        ResetGameUpdateState();
    }
    void TearDown() override {
        XPLMUnregisterFlightLoopCallback(GameUpdateCallback, nullptr);
        ResetGameUpdateState();
        BridgeTest::TearDown();
    }
    static void Pause(int paused, int replay = 0) {
        simhost::set_int("sim/time/paused", paused);
        simhost::set_int("sim/time/is_in_replay", replay);
    }
    static void PlaceAircraft(double lat, double lon) {
        simhost::set_double("sim/flightmodel/position/latitude", lat);
        simhost::set_double("sim/flightmodel/position/longitude", lon);
    }
    const SceneLocation& Location(std::size_t i) const { return SceneLocations()[i]; }

    XPLMPluginID plugin_ = XPLM_NO_PLUGIN_ID;
    std::vector<float> world_;
    std::vector<SceneLocation> locations_;
    std::vector<uint32_t> refreshed_;
    int scene_reads_ = 0;
    plugintest::DriverFakes fakes_;
    // The game object's world as the loop reaches it; each call is noted.
    struct World : DriverOps {
        GameUpdateTest* t = nullptr;
        explicit World(GameUpdateTest* test) : t(test) {}
        void UpdateWorld(float s) override { t->world_.push_back(s); }
        void GetSceneLocationData(std::vector<SceneLocation>& out) override {
            ++t->scene_reads_;
            out = t->locations_;
        }
        void UpdateSceneGroup(uint32_t id) override { t->refreshed_.push_back(id); }
    } world_driver_{this};
    ScopedSeam<DriverOps> world_seam_{world_driver_};
};

TEST_F(GameUpdateTest, IntervalsAndElapsedTimes) {
    EXPECT_EQ(GameUpdateCallback(0.02f, 0.02f, 1, nullptr), 0.015f);
    EXPECT_TRUE(GameLoopRunningFlag());
    Pause(1);
    EXPECT_EQ(GameUpdateCallback(0.02f, 0.02f, 2, nullptr), 0.5f);
    EXPECT_TRUE(PauseMark());
    Pause(0, 1);  // replay counts as a pause
    EXPECT_EQ(GameUpdateCallback(0.5f, 0.5f, 3, nullptr), 0.5f);
    Pause(0);
    // The first frame after the pause passes 0, not the time spent paused.
    EXPECT_EQ(GameUpdateCallback(1.5f, 0.5f, 4, nullptr), 0.015f);
    EXPECT_FALSE(PauseMark());
    EXPECT_EQ(GameUpdateCallback(2.5f, 2.5f, 5, nullptr), 0.015f);  // frame gap
    EXPECT_EQ(GameUpdateCallback(2.0f, 2.0f, 6, nullptr), 0.015f);
    EXPECT_EQ(world_, (std::vector<float>{0.02f, 0.0f, 0.0f, 2.0f}));
}

TEST_F(GameUpdateTest, AFailingWorldUpdateIsCaughtLoggedAndCalledAgainInHalfASecond) {
    struct Failing : DriverOps {
        void UpdateWorld(float) override { throw std::runtime_error("world update failed"); }
    } failing;
    ScopedSeam<DriverOps> seam(failing);
    float next = 0.0f;
    EXPECT_NO_THROW(next = GameUpdateCallback(0.02f, 0.02f, 1, nullptr));
    EXPECT_EQ(next, 0.5f);
    EXPECT_NE(Read(PluginFile("error.log")).find("[2612141448] - GameUpdateCallback(...)"), std::string::npos);
}

TEST_F(GameUpdateTest, RunsEveryFrameInTheSimulator) {
    XPLMRegisterFlightLoopCallback(GameUpdateCallback, -1.0f, nullptr);
    simhost::advance_seconds(1.0);
    const std::size_t frames = world_.size();
    EXPECT_GE(frames, 28u);
    Pause(1);
    simhost::advance_seconds(2.0);
    EXPECT_EQ(world_.size(), frames);  // paused: no world update
    Pause(0);
    simhost::advance_seconds(0.1);
    ASSERT_GT(world_.size(), frames);
    EXPECT_EQ(world_[frames], 0.0f);
    EXPECT_GT(world_.back(), 0.0f);
}

TEST_F(GameUpdateTest, CameraAndPilotHead) {
    simhost::set_double("sim/flightmodel/position/local_x", 100.0);
    simhost::set_double("sim/flightmodel/position/local_y", 50.0);
    simhost::set_double("sim/flightmodel/position/local_z", -20.0);
    double x = 0, y = 0, z = 0;
    GetPilotHeadPosition(&x, &y, &z);
    EXPECT_NEAR(x, 100.0 - 0.3, 1e-6);
    EXPECT_NEAR(y, 50.0 + 1.2, 1e-6);
    EXPECT_NEAR(z, -20.0 + 0.5, 1e-6);  // the eye's z offset is subtracted

    simhost::set_float("sim/graphics/view/view_x", 1.5f);
    simhost::set_float("sim/graphics/view/view_heading", 270.0f);
    simhost::set_float("sim/graphics/view/view_pitch", -5.0f);
    double h = 0, p = 0;
    GetCameraPosition(&x, &y, &z, &h, &p, true);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(h, 270.0);
    EXPECT_EQ(p, -5.0);
}

TEST_F(GameUpdateTest, ScenesNearTheAircraftArePlacedAndFarOnesRemoved) {
    PlaceAircraft(47.0, 8.0);
    double farLat = 0, farLon = 0;
    global_get_destination(47.0, 8.0, 50.0, 90.0, farLat, farLon);
    SceneLocation near;
    near.latitude = 47.01;
    near.longitude = 8.0;
    near.fixed_scenes = {{1, 0}, {2, 0}};
    near.random_scenes = {{10, 0}, {11, 0}};
    SceneLocation far;
    far.latitude = farLat;
    far.longitude = farLon;
    far.fixed_scenes = {{3, 1}};
    far.random_scenes = {{30, 0}};
    locations_ = {near, far};
    fakes_.game.refuse = {2};

    CheckSceneLocations();
    EXPECT_EQ(scene_reads_, 1);
    ASSERT_EQ(fakes_.game.spawned.size(), 2u);
    EXPECT_EQ(fakes_.game.spawned[0], 1u);
    const uint32_t alt = fakes_.game.spawned[1];
    EXPECT_TRUE(alt == 10u || alt == 11u);
    EXPECT_EQ(fakes_.game.removed, std::vector<uint32_t>{3});
    EXPECT_FALSE(Location(1).fixed_scenes[0].placed);
    EXPECT_FALSE(Location(0).fixed_scenes[1].placed);  // refused: tried again

    fakes_.game.refuse.clear();
    CheckSceneLocations();
    EXPECT_EQ(scene_reads_, 1);  // read again only on request
    EXPECT_EQ(fakes_.game.spawned.size(), 3u);
    EXPECT_EQ(fakes_.game.spawned[2], 2u);
    EXPECT_EQ(refreshed_, (std::vector<uint32_t>{1, alt}));  // placed ones are refreshed

    // Leaving the circle removes them all; exactly one alternative at a time.
    PlaceAircraft(farLat, farLon);
    CheckSceneLocations();
    std::vector<uint32_t> removed = fakes_.game.removed;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<uint32_t>{1, 2, 3, alt}));
    EXPECT_EQ(fakes_.game.spawned.back(), 30u);
    EXPECT_EQ(Location(1).fixed_scenes[0].placed, 1);
    for (const SceneEntry& e : Location(0).random_scenes) EXPECT_FALSE(e.placed);
}

TEST_F(GameUpdateTest, TheSceneEditorStopsPlacingAndARequestReadsTheLocationsAgain) {
    PlaceAircraft(47.0, 8.0);
    SceneLocation loc;
    loc.latitude = 47.0;
    loc.longitude = 8.0;
    loc.fixed_scenes = {{5, 0}};
    locations_ = {loc};
    SetSceneEditorActive(true);
    CheckSceneLocations();
    EXPECT_EQ(scene_reads_, 0);
    EXPECT_TRUE(fakes_.game.spawned.empty());
    SetSceneEditorActive(false);
    CheckSceneLocations();
    EXPECT_EQ(fakes_.game.spawned, std::vector<uint32_t>{5});

    SceneTimer() = 25.0f;
    TriggerSceneCheck();
    EXPECT_EQ(SceneTimer(), 0.0f);
    locations_[0].fixed_scenes = {{6, 0}};
    CheckSceneLocations();
    EXPECT_EQ(scene_reads_, 2);
    EXPECT_EQ(fakes_.game.spawned, (std::vector<uint32_t>{5, 6}));
}

TEST_F(GameUpdateTest, GameClockHoldRestartsTheAccumulator) {
    GameTimeAccumulator() = 300.0f;
    SetGameClockHold(true);
    EXPECT_TRUE(IsGameClockHeld());
    EXPECT_EQ(GameTimeAccumulator(), 0.0f);
    SetGameClockHold(false);
    EXPECT_FALSE(IsGameClockHeld());
}

TEST_F(GameUpdateTest, NotepadFontSizeIsStoredAsGivenAndUsedAtLeastFourteen) {
    SetNotepadFontSize(10);
    DataCont stored;
    ASSERT_TRUE(global_get_ini_value("SETTINGS", "font_size_notepad", &stored));
    EXPECT_EQ(stored.GetInt(), 10);
    EXPECT_EQ(G_WRAPPER::GetFontSize(4), 14);
    EXPECT_TRUE(SetNotepadFontSize(18));
    EXPECT_EQ(G_WRAPPER::GetFontSize(4), 18);
    // A file that cannot be written: used now, and the caller hears it was
    // not stored.
    {
        testsupport::BlockedIni blocked;
        EXPECT_FALSE(SetNotepadFontSize(20));
        EXPECT_EQ(G_WRAPPER::GetFontSize(4), 20);
    }
    global_clear_ini_cache();
    ASSERT_TRUE(global_get_ini_value("SETTINGS", "font_size_notepad", &stored));
    EXPECT_EQ(stored.ConvertTo(DC_INT).GetInt(), 18);
}

class FakeEmployeeWorker : public EmployeeWorker {
public:
    float Poll() override { return 0.25f; }
    float PollStatus(uint32_t* status) override {
        *status = 0;
        return 0.25f;
    }
    void StopThread() override {}
};

TEST_F(GameUpdateTest, EmployeeWorkerStartsOnlyWhenNotRunning) {
    struct : WorkerFactory {
        std::unique_ptr<EmployeeWorker> MakeEmployee(bool) override { return std::make_unique<FakeEmployeeWorker>(); }
    } factories;
    ScopedSeam<WorkerFactory> seam(factories);

    EXPECT_TRUE(StartEmployeeThread());
    EXPECT_NE(Read(PluginFile("event.log")).find("Start G_WRAPPER::EmployeeThread ... "), std::string::npos);
    simhost::advance_frames(2);
    ASSERT_TRUE(G_WRAPPER::IsEmployeeThreadRunning());
    EXPECT_FALSE(StartEmployeeThread());

    // The driver's stop ends the registration too.
    G_WRAPPER::StopAllThreads();
    simhost::advance_seconds(1.0);
    EXPECT_FALSE(G_WRAPPER::IsEmployeeThreadRunning());
}

}  // namespace
