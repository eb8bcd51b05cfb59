// The built plug-in module in the stand-in simulator, on a copy of the sample
// world in a temporary folder, played as a player would: menu entries,
// commands, frames. The game's logs and databases are read back directly.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "XPLMDefs.h"
#include "simhost/host.h"
#include "simhost/window_host.h"
#include "support/install_data.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

namespace e2e {

namespace fs = std::filesystem;

// The error log without the line of a mission pass in a world where the
// account has no FBO yet ("No FBO's found!", 2002111755): every start of a
// world without a company runs such a pass.
inline std::string WithoutNoFboLine(const std::string& log)
{
    std::string out;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end + 1;
        const std::string line = log.substr(start, end - start);
        if (line.find("[2002111755] - No FBO's found!") == std::string::npos) out += line;
        start = end;
    }
    return out;
}

// What the plug-in still had registered when the host dropped it.
std::map<XPLMPluginID, simhost::Registrations>& LeftBehind();

// One row of a table read with SQLite itself.
using Row = std::vector<std::string>;

class GameWorld : public testing::Test {
public:
    // The install database "init_data" of the build.
    static fs::path BuiltInstallData();

protected:
    void SetUp() override;
    void TearDown() override;

    // The built install database "init_data" in the plug-in's data folder.
    void AddInstallData() const;
    // Loads lin.xpl as the simulator does, enables it and sends the messages
    // of a loaded aircraft and scenery. Fails the test when it does not start.
    void LoadPlugin();
    // Stops and unloads it; the next LoadPlugin() is a new simulator session
    // on the same folders.
    void UnloadPlugin();

    // Runs frames until `done` holds or `seconds` of simulated time passed;
    // the workers' threads get real time as well. Returns whether it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // The sample world's aircraft placed at the airport, until the game
    // knows it there. Fails the test otherwise.
    void AircraftAt(const std::string& icao);
    // Simulated seconds a start with its imports is given: frames pass fast
    // while the workers run in real time on a busy machine, so this only
    // bounds a start that hangs. Under ThreadSanitizer on a busy machine the
    // city import alone took 4.7 minutes while 1800 s passed in 5.
    static constexpr double kStartSeconds = 7200.0;
    // The host's frame step while the flight model flies en route.
    static constexpr double kCruiseFrameSeconds = 0.5;
    // The plug-in menu's start entry, then frames until the start has ended.
    bool StartGame();
    // The player's first start on a fresh data folder: it stops at the
    // region question; the region window's choice (only `continent`'s
    // `to_load` mark set) is stored between two simulator sessions, and the
    // next start runs to "Zoltair is ready ... " and its airport import to
    // the end. Loads the plug-in when it is not loaded and starts the game
    // unless this session has asked already; leaves it loaded. Wrap in
    // ASSERT_NO_FATAL_FAILURE.
    void StartWithRegion(const std::string& continent);
    // Frames until no scenery pack is left unfinished by the airport import.
    bool WaitForAirportImport();
    // StartWithRegion, then the first-company screen's founding stored
    // between sessions and a further start to ready: the game as a player
    // has it from then on, whose windows open as asked.
    void StartWithCompany(const std::string& continent, const std::string& company, const std::string& icao);
    // Stores the region window's choice in the location database.
    void MarkContinent(const std::string& continent) const;
    // What the first-company screen stores when the player founds `company`
    // with its main FBO at `icao` (an imported airport): the account and the
    // FBO offering every mission type. Between sessions, as above.
    void FoundCompany(const std::string& company, const std::string& icao) const;
    // Runs one statement with bound texts on a database of the game.
    void Exec(const std::string& file, const std::string& sql, const std::vector<std::string>& texts = {}) const;
    bool EventLogHas(const std::string& text) const;
    // Whether the event log holds the line `text` (the plug-in's start
    // deletes the logs, so they hold the last session only).
    bool Logged(const std::string& text) const;

    std::string PluginFile(const std::string& name) const { return (plugin_ / name).string(); }
    std::string EventLog() const { return Read(PluginFile("event.log")); }
    std::string ErrorLog() const { return Read(PluginFile("error.log")); }
    // The event log's texts without their time stamps.
    std::vector<std::string> EventLines() const;
    static std::string Read(const std::string& path) { return testsupport::read_file(path); }

    // The game's database files ("zoltair.zlt", "world_12.zlt", ...).
    fs::path Database(const std::string& file) const { return data_ / "Zoltair/database" / file; }
    std::vector<Row> Query(const std::string& file, const std::string& sql,
                           const std::vector<std::string>& texts = {}) const;
    std::string One(const std::string& file, const std::string& sql) const;
    std::vector<std::string> Tables(const std::string& file) const;

    // Names in a menu of the simulator ("Plugins/Zoltair").
    std::vector<std::string> MenuItems(const std::string& path) const { return simhost::menu_items(path); }
    // Live windows of the host by title, back to front.
    std::vector<std::string> WindowTitles() const;

    // Starts the plug-in through its entry points linked into the test
    // instead of loading lin.xpl: the test then reaches the game's code and
    // can register stand-ins for windows built elsewhere.
    bool linked_ = false;
    // LoadPlugin has the aircraft the world names up before the plug-in
    // loads, as the simulator and zoltair-sim do; tests place theirs with
    // AircraftAt otherwise.
    bool worldAircraft_ = false;

    testsupport::MemoryTempFolder memory_;
    testsupport::TempDir dir_;
    fs::path root_;
    fs::path plugin_;
    fs::path data_;
    XPLMPluginID id_ = XPLM_NO_PLUGIN_ID;
};

}  // namespace e2e
