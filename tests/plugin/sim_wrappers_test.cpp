// The thin simulator wrappers against the stand-in simulator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "plugin/game_update.h"
#include "plugin/sim_wrappers.h"
#include "plugin/window_registry.h"
#include "plugin_fixture.h"
#include "simhost/window_host.h"
#include "simhost/world_host.h"

namespace {

class SimWrappersTest : public plugintest::BridgeTest {
protected:
    void TearDown() override {
        StopGameLoop();
        DestroyTerrainProbe();
        BridgeTest::TearDown();
    }
};

TEST_F(SimWrappersTest, TerrainHeightUsesTheProbeAndIgnoresY) {
    bool hit = true;
    EXPECT_EQ(GetTerrainHeight(0, 500, 0, &hit), 0.0);  // no probe yet
    EXPECT_FALSE(hit);
    simhost::world::set_flat_elevation(120.0);
    CreateTerrainProbe();
    EXPECT_NEAR(GetTerrainHeight(10, 0, -20, &hit), 120.0, 0.01);
    EXPECT_TRUE(hit);
    EXPECT_NEAR(GetTerrainHeight(10, 9999, -20), 120.0, 0.01);
    simhost::world::set_terrain_radius(1000.0);
    // Beyond the loaded terrain the probe finds the sea-level sphere, which
    // curves away below the origin.
    EXPECT_NEAR(GetTerrainHeight(50000, 0, 0, &hit), -196.2, 0.1);
    EXPECT_TRUE(hit);
}

TEST_F(SimWrappersTest, WaterOnlyWhereTheProbeHitsWater) {
    CreateTerrainProbe();
    auto ref = simhost::world::reference();
    simhost::world::add_water_box(ref.lat + 0.1, ref.lon + 0.1, ref.lat + 0.2, ref.lon + 0.2);
    EXPECT_TRUE(IsWaterAt(ref.lat + 0.15, ref.lon + 0.15));
    EXPECT_FALSE(IsWaterAt(ref.lat, ref.lon));
    simhost::world::set_terrain_radius(1000.0);
    EXPECT_FALSE(IsWaterAt(ref.lat + 0.15, ref.lon + 0.15));
}

TEST_F(SimWrappersTest, DoorsAndCanopyFromSingleValuesAndArrays) {
    struct Case {
        const char* name;
        std::vector<float> values;  // written as ints for int references
        bool door, canopy;
    };
    const std::vector<Case> cases = {
        {"sim/cockpit2/switches/door_open", {0, 0, 1}, true, false},
        {"sim/cockpit2/annunciators/cabin_door_open", {1}, true, false},
        {"sim/flightmodel2/misc/door_open_ratio", {0, 0.1f, 0.2f}, true, false},
        {"sim/flightmodel2/misc/door_open_ratio", {0.1f}, false, false},
        {"sim/operation/sound/users_door_open_ratio", {0, 0, 0, 0.6f}, true, false},
        {"sim/operation/sound/users_door_open_ratio", {0.5f}, false, false},
        {"sim/cockpit2/switches/canopy_open", {1}, false, true},
        {"sim/cockpit/switches/canopy_req", {1}, false, true},
        {"sim/flightmodel2/misc/canopy_open_ratio", {0.2f}, false, true},
        {"sim/flightmodel/controls/canopy_ratio", {0.11f}, false, true},
        {"sim/operation/sound/users_canopy_open_ratio", {0.6f}, false, true},
        {"sim/operation/sound/users_canopy_open_ratio", {0.5f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSim(12);
        XPLMDataRef ref = XPLMFindDataRef(c.name);
        ASSERT_NE(ref, nullptr);
        const int types = XPLMGetDataRefTypes(ref);
        std::vector<int> ints(c.values.begin(), c.values.end());
        if (types & xplmType_IntArray)
            simhost::set_ints(c.name, ints);
        else if (types & xplmType_FloatArray)
            simhost::set_floats(c.name, c.values);
        else if (types & xplmType_Int)
            simhost::set_int(c.name, ints[0]);
        else
            simhost::set_float(c.name, c.values[0]);
        EXPECT_EQ(IsAnyDoorOpen(), c.door);
        EXPECT_EQ(IsCanopyOpen(), c.canopy);
    }
}

TEST_F(SimWrappersTest, DoorReferencesHaveTheSimulatorsTypes) {
    EXPECT_EQ(XPLMGetDataRefTypes(XPLMFindDataRef("sim/cockpit2/annunciators/cabin_door_open")), xplmType_Int);
    XPLMDataRef ratio = XPLMFindDataRef("sim/operation/sound/users_door_open_ratio");
    EXPECT_EQ(XPLMGetDataRefTypes(ratio), xplmType_FloatArray);
    EXPECT_EQ(XPLMGetDatavf(ratio, nullptr, 0, 0), 20);
}

TEST_F(SimWrappersTest, PausedOrReplayCountsAsPaused) {
    EXPECT_FALSE(IsSimPaused());
    simhost::set_int("sim/time/is_in_replay", 1);
    EXPECT_TRUE(IsSimPaused());
    simhost::set_int("sim/time/is_in_replay", 0);
    simhost::set_int("sim/time/paused", 1);
    EXPECT_TRUE(IsSimPaused());
}

TEST_F(SimWrappersTest, GameLoopRegistersOnceAndStops) {
    EXPECT_FALSE(IsGameLoopRunning());
    StartGameLoop();
    simhost::advance_frames(2);
    EXPECT_TRUE(IsGameLoopRunning());
    StopGameLoop();
    EXPECT_FALSE(IsGameLoopRunning());
    simhost::advance_frames(3);
    EXPECT_FALSE(IsGameLoopRunning());  // no call set it again
}

TEST_F(SimWrappersTest, VrWindowRectUsesTheVrSize) {
    XPLMCreateWindow_t p{};
    p.structSize = sizeof(p);
    p.left = 10;
    p.top = 500;
    p.right = 310;
    p.bottom = 300;
    p.visible = 1;
    simhost::windows::complete_callbacks(p);
    XPLMWindowID w = XPLMCreateWindowEx(&p);
    simhost::screen::set_vr(true);
    XPLMSetWindowPositioningMode(w, xplm_WindowVR, -1);
    XPLMSetWindowGeometryVR(w, 300, 200);
    Int_RECT r;
    GetWindowRect(w, r);
    EXPECT_EQ(r.right, r.left + 300);
    EXPECT_EQ(r.bottom, r.top - 200);
    SetWindowRect(w, Int_RECT(310, 400, 10, 100));
    int vw = 0, vh = 0;
    XPLMGetWindowGeometryVR(w, &vw, &vh);
    EXPECT_EQ(vw, 300);
    EXPECT_EQ(vh, 300);
    simhost::screen::set_vr(false);
    XPLMDestroyWindow(w);
}

TEST_F(SimWrappersTest, TabletPageWithoutATabletIsQueuedOnce) {
    ResetWindowRegistry();
    ShowTabletTab(5, false);
    ShowTabletTab(5, false);
    EXPECT_EQ(PendingWindowRequests(), std::vector<uint32_t>{20});
    EXPECT_TRUE(IsWindowRequestPending());
    ReloadTablet();  // no tablet: nothing happens
    ResetWindowRegistry();
}

}  // namespace
