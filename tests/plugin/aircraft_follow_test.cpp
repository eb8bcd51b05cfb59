// The plug-in started in-process in the stand-in simulator: once the game's
// databases are up, the simulator aircraft record follows the aircraft the
// simulator loads, matched to its model.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "XPLMDefs.h"
#include "built_plugin.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/records.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/worker_callbacks.h"
#include "simhost/aircraft_host.h"
#include "simhost/host.h"
#include "support/plane_rows.h"
#include "support/seams.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AircraftFollow, TheRecordFollowsTheAircraftTheSimulatorLoads) {
    testsupport::TempDir dir;
    // Stops the plug-in (and joins its threads) before the folder goes.
    struct StopPlugins {
        ~StopPlugins() { simhost::shutdown_plugins(); }
    } stop;
    const fs::path plugin = plugintest::PrepareBuiltPlugin(dir);
    // A complete install with a region chosen and the company's main FBO.
    struct InstalledGameChecks : DriverOps {
        bool CheckIfMarkedCountry() override { return true; }
        bool CheckIfAllIcaoLoaded() override { return true; }
        bool IsContinentReload() override { return false; }
        bool CheckIfMainFBO() override { return true; }
    } checks;
    ScopedSeam<DriverOps> checksSeam(checks);
    ASSERT_NE(plugintest::StartLinkedPlugin(plugin), XPLM_NO_PLUGIN_ID);

    const auto items = simhost::menu_items("Plugins/Zoltair");
    ASSERT_FALSE(items.empty());
    simhost::click_menu("Plugins/Zoltair/" + items.front());
    // The database worker runs on its own thread in real time.
    testsupport::RunUntilReal([] { return G_WRAPPER::IsDatabaseInitDone(); },
                              [] {
                                  simhost::advance_seconds(0.5);
                                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                              });
    ASSERT_TRUE(G_WRAPPER::IsDatabaseInitDone()) << read(plugin / "event.log") << read(plugin / "error.log");
    // With the install data in place the start goes on through its stages.
    testsupport::RunUntilReal([&] { return read(plugin / "event.log").find("Zoltair is ready") != std::string::npos; },
                              [] {
                                  simhost::advance_seconds(0.5);
                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                              });
    ASSERT_NE(read(plugin / "event.log").find("Zoltair is ready"), std::string::npos)
        << read(plugin / "event.log") << read(plugin / "error.log");

    // The models: one found by its folder, one by its texts (in place of
    // the rows the aircraft import wrote). Written as another program
    // would, off the simulator thread: there a statement waits only briefly
    // for the game's workers, which still write after the start.
    bool written = false;
    std::thread([&] {
        try {
            LocalDBData(GAME_DATA, true).DoSQL("DELETE FROM ts_planes ");
            testsupport::AddPlaneRow(1, {{"folder_name", "'Zephyr 180/Zephyr180.acf'"},
                                         {"file_name", "'Zephyr180.acf'"}, {"aircr_icao", "'ZP18'"}});
            testsupport::AddPlaneRow(2, {{"plane_description", "'Heron 400 twin turboprop commuter'"},
                                         {"file_name", "'Heron400.acf'"}, {"aircr_icao", "'HR40'"},
                                         {"aircr_author", "'Zoltair sample fleet'"}, {"max_weight", "5670"}});
            written = true;
        } catch (...) {
        }
    }).join();
    ASSERT_TRUE(written) << read(plugin / "error.log");

    const fs::path aircraft = dir.path() / "Aircraft";
    ASSERT_TRUE(simhost::aircraft::load((aircraft / "Zephyr 180/Zephyr180.acf").string()));
    simhost::advance_frames(2);
    EXPECT_EQ(global_sim_aircraft().file_name, "Zephyr180.acf");
    EXPECT_EQ(global_sim_aircraft().aircr_icao, "ZP18");
    EXPECT_EQ(global_game_aircraft().plane_id, 1);

    ASSERT_TRUE(simhost::aircraft::load((aircraft / "Heron 400/Heron400.acf").string()));
    simhost::advance_frames(2);
    EXPECT_EQ(global_sim_aircraft().file_name, "Heron400.acf");
    EXPECT_EQ(global_sim_aircraft().aircr_icao, "HR40");
    EXPECT_EQ(global_game_aircraft().plane_id, 2);
    EXPECT_EQ(global_game_aircraft().file_name, "Heron400.acf");
    EXPECT_EQ(global_sim_aircraft().max_weight, 5670.0f) << "the model's value";

    // An aircraft without a model leaves no current aircraft.
    ASSERT_TRUE(simhost::aircraft::load((aircraft / "Kestrel J5/KestrelJ5.acf").string()));
    simhost::advance_frames(2);
    EXPECT_EQ(global_game_aircraft().plane_id, 0);
    EXPECT_TRUE(global_game_aircraft().file_name.empty());
}

}  // namespace
