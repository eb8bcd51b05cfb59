// The plug-in started in-process: what the game driver reaches through the
// shell's links arrives at the shell's own parts, and the stop leaves them
// stopped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XPLMDefs.h"
#include "XPLMGraphics.h"
#include "built_plugin.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/records.h"
#include "game/aircraft_records.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_control.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/lights.h"
#include "plugin/teleport.h"
#include "recorder_fixture.h"
#include "simhost/flight_host.h"
#include "simhost/host.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A game object with an active leg from Bern to Sion.
class LegGame : public plugintest::FakeGame {
public:
    explicit LegGame(plugintest::GameProbe* probe) : FakeGame(probe) {}
    bool StartLeg(const FlightCallback&, ActiveLegInfo& out) override {
        out.icao_from = "LSZB";
        out.icao_to = "LSGS";
        out.lat_from = 46.9136;
        out.lon_from = 7.4990;
        out.lat_to = 46.2193;
        out.lon_to = 7.3270;
        return true;
    }
};

class ShellSeamsTest : public testing::Test {
protected:
    void SetUp() override {
        const fs::path plugin = plugintest::PrepareBuiltPlugin(dir_);
        id_ = plugintest::StartLinkedPlugin(plugin);
        ASSERT_NE(id_, XPLM_NO_PLUGIN_ID);
    }
    void TearDown() override {
        simhost::shutdown_plugins();
        G_WRAPPER::DestroyGameObject();
        factory_seam_.reset();
        global_game_aircraft() = AircraftData();
        global_reset_all_path_caches();
        global_clear_ini_cache();
    }
    void MakeGame() {
        factory_seam_.emplace(factory_);
        G_WRAPPER::ReplaceGameObject(DataCont(), 0);
        ASSERT_TRUE(G_WRAPPER::HasGameObject());
    }

    testsupport::TempDir dir_;
    XPLMPluginID id_ = XPLM_NO_PLUGIN_ID;
    plugintest::GameProbe probe_;
    testsupport::GameFactoryOf factory_{[this] { return std::make_unique<LegGame>(&probe_); }};
    std::optional<ScopedSeam<GameObjectFactory>> factory_seam_;
};

TEST_F(ShellSeamsTest, LegServiceStartsTheShellsRecorderAndStoppingTheGameStopsIt) {
    MakeGame();
    EXPECT_TRUE(G_WRAPPER::StartLegService(FlightCallback()));
    EXPECT_TRUE(IsFlightRecorderRunning());
    EXPECT_TRUE(G_WRAPPER::IsFlightRecorderRunning());
    EXPECT_EQ(global_flight_session().icao_from, "LSZB");
    EXPECT_EQ(global_flight_session().icao_to, "LSGS");
    EXPECT_DOUBLE_EQ(global_flight_session().to_lat, 46.2193);

    G_WRAPPER::StopGame(0);
    EXPECT_FALSE(IsFlightRecorderRunning());
}

TEST_F(ShellSeamsTest, PluginStopStopsARunningRecorder) {
    MakeGame();
    ASSERT_TRUE(G_WRAPPER::StartLegService(FlightCallback()));
    ASSERT_TRUE(IsFlightRecorderRunning());
    simhost::shutdown_plugins();
    EXPECT_FALSE(IsFlightRecorderRunning());
}

TEST_F(ShellSeamsTest, RelocationTeleportsTheAircraft) {
    simhost::flight::place(47.0, 7.7, 400.0, 90.0, 0.0);
    simhost::step_frame();
    G_WRAPPER::TeleportToPosition(46.9136, 7.4990, 140.0);
    EXPECT_TRUE(IsTeleportRunning());
    double lat = 0, lon = 0, alt = 0;
    XPLMLocalToWorld(simhost::get_double("sim/flightmodel/position/local_x"),
                     simhost::get_double("sim/flightmodel/position/local_y"),
                     simhost::get_double("sim/flightmodel/position/local_z"), &lat, &lon, &alt);
    EXPECT_NEAR(lat, 46.9136, 1e-4);
    EXPECT_NEAR(lon, 7.4990, 1e-4);
    simhost::step_frame();
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/mag_psi"), 140.0f, 1e-3);
    simhost::shutdown_plugins();
    EXPECT_FALSE(IsTeleportRunning());
}

TEST_F(ShellSeamsTest, DriverSeesTheGamesAircraftAndTheRefreshSwitchesTheLightsOff) {
    global_game_aircraft().plane_id = 17;
    EXPECT_EQ(G_WRAPPER::GetActAirplane().plane_id, 17);
    EXPECT_TRUE(G_WRAPPER::Driver().SetActAccount()) << "the account step is part of the build";

    for (const char* n : {"beacon_on", "strobe_lights_on", "navigation_lights_on", "taxi_light_on", "landing_lights_on"})
        simhost::set_int(std::string("sim/cockpit2/switches/") + n, 1);
    simhost::set_floats("sim/cockpit2/switches/landing_lights_switch", std::vector<float>(16, 1.0f));
    bool beacon = false, strobe = false, landing = false, nav = false, taxi = false;
    GetLightSwitches(&beacon, &strobe, &landing, &nav, &taxi);
    ASSERT_TRUE(beacon && strobe && landing && nav && taxi);
    RefreshAircraftModel(false, true);
    GetLightSwitches(&beacon, &strobe, &landing, &nav, &taxi);
    EXPECT_FALSE(beacon || strobe || landing || nav || taxi);
}

TEST_F(ShellSeamsTest, StopEndsTheDatabaseJobAndItsRegistration) {
    const auto items = simhost::menu_items("Plugins/Zoltair");
    ASSERT_FALSE(items.empty());
    simhost::click_menu("Plugins/Zoltair/" + items.front());
    simhost::advance_frames(2);
    ASSERT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::InitDatabaseThread), 1u);
    simhost::shutdown_plugins();
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(), 0u);
}

}  // namespace
