// The plug-in started in-process in the stand-in simulator: once the game's
// databases are up, the simulator aircraft record follows the aircraft the
// simulator loads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "XPLMDefs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/records.h"
#include "game/flight_loops.h"
#include "game/worker_callbacks.h"
#include "simhost/aircraft_host.h"
#include "simhost/host.h"
#include "support/temp_dir.h"

PLUGIN_API int XPluginStart(char* outName, char* outSig, char* outDesc);
PLUGIN_API void XPluginStop(void);
PLUGIN_API int XPluginEnable(void);
PLUGIN_API void XPluginDisable(void);
PLUGIN_API void XPluginReceiveMessage(XPLMPluginID inFrom, int inMsg, void* inParam);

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
    fs::copy(testsupport::source_dir() / "resources/sample-world", dir.path(), fs::copy_options::recursive);
    simhost::Config cfg;
    cfg.root = dir.path();
    simhost::init(cfg);
    G_WRAPPER::ForgetFlightLoops();
    setenv("XDG_DATA_HOME", (dir.str() + "/xdg").c_str(), 1);
    global_reset_all_path_caches();
    global_clear_ini_cache();
    const fs::path plugin = dir.path() / "Resources/plugins/Zoltair";
    fs::create_directories(plugin);
    fs::copy(testsupport::build_dir() / "Zoltair", plugin,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(plugin / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";

    simhost::EntryPoints entry;
    entry.start = XPluginStart;
    entry.stop = XPluginStop;
    entry.enable = XPluginEnable;
    entry.disable = XPluginDisable;
    entry.receive = XPluginReceiveMessage;
    const XPLMPluginID id = simhost::add_plugin(entry, (plugin / "64/lin.xpl").string());
    ASSERT_NE(id, XPLM_NO_PLUGIN_ID);
    simhost::enable_plugin(id);

    const auto items = simhost::menu_items("Plugins/Zoltair");
    ASSERT_FALSE(items.empty());
    simhost::click_menu("Plugins/Zoltair/" + items.front());
    // The database worker runs on its own thread in real time.
    for (int i = 0; i < 1200 && !G_WRAPPER::IsDatabaseInitDone(); ++i) {
        simhost::advance_seconds(0.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(G_WRAPPER::IsDatabaseInitDone()) << read(plugin / "event.log") << read(plugin / "error.log");

    const fs::path aircraft = dir.path() / "Aircraft";
    ASSERT_TRUE(simhost::aircraft::load((aircraft / "Zephyr 180/Zephyr180.acf").string()));
    simhost::advance_frames(2);
    EXPECT_EQ(global_sim_aircraft().file_name, "Zephyr180.acf");
    EXPECT_EQ(global_sim_aircraft().aircr_icao, "ZP18");

    ASSERT_TRUE(simhost::aircraft::load((aircraft / "Heron 400/Heron400.acf").string()));
    simhost::advance_frames(2);
    EXPECT_EQ(global_sim_aircraft().file_name, "Heron400.acf");
    EXPECT_EQ(global_sim_aircraft().aircr_icao, "HR40");
    EXPECT_EQ(global_sim_aircraft().max_weight, simhost::get_float("sim/aircraft/weight/acf_m_max"));
    EXPECT_GT(global_sim_aircraft().max_weight, 5000.0f);
}

}  // namespace
