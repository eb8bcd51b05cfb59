// The plug-in started in-process in the stand-in simulator with the fixture
// airport data as a scenery pack, imported for Europe: an aircraft standing at one
// of its airports makes it the current airport through the location thread,
// and the open windows hear of it once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "core/paths.h"
#include "game_world.h"
#include "game/airport_lookups.h"
#include "game/driver_links.h"
#include "game/nearby_locations.h"
#include "game/worker_callbacks.h"
#include "plugin/built_plugin.h"
#include "plugin/window_registry.h"
#include "simhost/flight_host.h"
#include "simhost/host.h"
#include "simhost/nav_host.h"
#include "support/install_data.h"
#include "support/seams.h"
#include "support/wait_until.h"
#include "ui/window.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The player answers the region question with Europe, as the region window
// stores it, and the company has its main FBO.
struct InstalledGameChecks : DriverOps {
    bool CheckIfMarkedCountry() override {
        XString world;
        global_get_db_file_path(LOC_DATA, world);
        testsupport::ExecSqlFile(world, "UPDATE ts_continent SET to_load = (continent_bez = 'Europe')");
        return DriverOps::CheckIfMarkedCountry();
    }
    bool CheckIfMainFBO() override { return true; }
};

TEST(CurrentAirport, AircraftAtAFixtureAirportMakesItTheCurrentAirport) {
    testsupport::TempDir dir;
    struct StopPlugins {
        ~StopPlugins() { simhost::shutdown_plugins(); }
    } stop;
    const fs::path plugin = plugintest::PrepareBuiltPlugin(dir);
    // No test here looks at pixels.
    simhost::set_pixels(false);
    const fs::path fixture = testsupport::source_dir() / "tests/fixtures/locations/apt.dat";
    const fs::path pack = dir.path() / "Custom Scenery/Zoltair Fixture/Earth nav data";
    fs::create_directories(pack);
    fs::copy_file(fixture, pack / "apt.dat");
    simhost::nav::reload();
    InstalledGameChecks checks;
    ScopedSeam<DriverOps> checksSeam(checks);

    ASSERT_NE(plugintest::StartLinkedPlugin(plugin), XPLM_NO_PLUGIN_ID);
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    // The workers run on their own threads in real time.
    testsupport::RunUntilReal([&] { return Read(plugin / "event.log").find("Zoltair is ready") != std::string::npos; },
                              [] {
                                  simhost::advance_seconds(0.5);
                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                              });
    ASSERT_NE(Read(plugin / "event.log").find("Zoltair is ready"), std::string::npos)
        << Read(plugin / "event.log") << Read(plugin / "error.log");

    // The start imported the fixture pack's European airports.
    XString world;
    global_get_db_file_path(LOC_DATA, world);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(world.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ts_icao_loc WHERE icao_nr = 'LOAR'", -1, &stmt, nullptr);
    const int loar = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_EQ(loar, 1) << Read(plugin / "error.log");
    if (WindowListSnapshot().empty()) simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(2);
    const std::vector<XWindow*> windows = WindowListSnapshot();
    ASSERT_FALSE(windows.empty());

    ASSERT_TRUE(simhost::flight::place_at_airport("LOAR"));
    for (int i = 0; i < 600 && G_WRAPPER::GetActIcao() != "LOAR"; ++i) {
        simhost::advance_seconds(1.0);
        G_WRAPPER::WaitForLocationRun(std::chrono::seconds(5));
    }
    ASSERT_EQ(G_WRAPPER::GetActIcao(), "LOAR") << Read(plugin / "error.log");
    // The run is collected on a later check.
    for (int i = 0; i < 100 && windows.front()->actIcao != "LOAR"; ++i) simhost::advance_seconds(1.0);
    for (XWindow* w : windows) EXPECT_EQ(w->actIcao, "LOAR") << w->windowName;
    EXPECT_FALSE(G_WRAPPER::CurrentAirport()->runways.empty());

    // Further checks at the same airport send no second message.
    for (XWindow* w : windows) w->actIcao = "MARK";
    for (int i = 0; i < 2; ++i) {
        simhost::advance_seconds(61.0);
        G_WRAPPER::WaitForLocationRun(std::chrono::seconds(5));
    }
    simhost::advance_seconds(6.0);
    EXPECT_EQ(G_WRAPPER::GetActIcao(), "LOAR");
    for (XWindow* w : windows) EXPECT_EQ(w->actIcao, "MARK") << w->windowName;
    EXPECT_EQ(e2e::WithoutNoFboLine(Read(plugin / "error.log")), "");
}

}  // namespace
