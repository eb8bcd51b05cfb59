#include "e2e/game_world.h"

#include <algorithm>
#include <sstream>

#include "XPLMPlugin.h"
#include "core/reset_registry.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/nearby_locations.h"
#include "plugin/built_plugin.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "support/plugin_folder.h"

namespace e2e {

std::map<XPLMPluginID, simhost::Registrations>& LeftBehind() {
    static std::map<XPLMPluginID, simhost::Registrations> left;
    return left;
}

namespace {

const bool g_hook_added = [] {
    simhost::add_plugin_removed_hook([](XPLMPluginID id) { LeftBehind()[id] = simhost::registrations(id); });
    return true;
}();

}  // namespace

void GameWorld::SetUp() {
    LeftBehind().clear();
    root_ = dir_.path() / "sim";
    fs::copy(testsupport::source_dir() / "resources/sample-world", root_, fs::copy_options::recursive);
    plugin_ = root_ / "Resources/plugins/Zoltair";
    testsupport::LayOutBuiltPlugin(plugin_);
    // Without AddInstallData the installation lacks its install database.
    fs::remove(plugin_ / "64/data/init_data");
    // The game starts from the menu only, never with the scenery.
    std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
    // The game's data folder of this test only.
    data_ = dir_.path() / "data";
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    setenv("HOME", (dir_.path() / "home").c_str(), 1);
}

void GameWorld::TearDown() {
    simhost::shutdown_plugins();
    ResetAll();
}

void GameWorld::AddInstallData() const {
    fs::create_directories(plugin_ / "64/data");
    fs::copy_file(BuiltInstallData(), plugin_ / "64/data/init_data", fs::copy_options::overwrite_existing);
}

fs::path GameWorld::BuiltInstallData() {
    return testsupport::build_dir() / "Zoltair/64/data/init_data";
}

void GameWorld::LoadPlugin() {
    simhost::Config cfg;
    cfg.root = root_;
    // A test that looks at pixels captures them; other frames are not
    // rasterised, and en route the flight model runs on longer frames.
    cfg.pixels = false;
    simhost::init(cfg);
    simhost::flight::set_cruise_frame_seconds(kCruiseFrameSeconds);
    if (worldAircraft_) {
        std::string error;
        ASSERT_TRUE(simhost::aircraft::load_world_aircraft(&error)) << error;
    }
    if (linked_) {
        id_ = plugintest::StartLinkedPlugin(plugin_);
        ASSERT_NE(id_, XPLM_NO_PLUGIN_ID) << EventLog();
    } else {
        id_ = simhost::load_plugin_module(plugin_ / "64/lin.xpl");
        ASSERT_NE(id_, XPLM_NO_PLUGIN_ID) << EventLog();
        ASSERT_TRUE(simhost::enable_plugin(id_));
    }
    simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr);
    simhost::send_message(XPLM_MSG_AIRPORT_LOADED, nullptr);
    simhost::send_message(XPLM_MSG_SCENERY_LOADED, nullptr);
    simhost::advance_frames(2);
}

void GameWorld::UnloadPlugin() {
    simhost::shutdown_plugins();
    id_ = XPLM_NO_PLUGIN_ID;
}

bool GameWorld::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = simhost::sim_time() + seconds;
    while (!done()) {
        if (simhost::sim_time() >= end) return false;
        simhost::step_frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

bool GameWorld::StartGame() {
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    return RunUntil(
        [this] {
            return Logged("Zoltair is ready ... ") || Logged("Zoltair has stopped Initialisation ... ") ||
                   Logged("CheckIfMarkedCountry failed ... ");
        },
        kStartSeconds);
}

void GameWorld::StartWithRegion(const std::string& continent) {
    if (id_ == XPLM_NO_PLUGIN_ID) {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    }
    // A test may have started this session already.
    if (!Logged("CheckIfMarkedCountry failed ... ")) {
        ASSERT_TRUE(StartGame()) << EventLog();
    }
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog();
    UnloadPlugin();
    MarkContinent(continent);
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("Zoltair is ready ... ")) << EventLog() << ErrorLog();
    ASSERT_TRUE(WaitForAirportImport()) << ErrorLog();
}

bool GameWorld::WaitForAirportImport() {
    return RunUntil(
        [this] { return One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE fully_loaded = 0") == "0"; },
        kStartSeconds);
}

void GameWorld::StartWithCompany(const std::string& continent, const std::string& company,
                                 const std::string& icao) {
    ASSERT_NO_FATAL_FAILURE(StartWithRegion(continent));
    UnloadPlugin();
    ASSERT_NO_FATAL_FAILURE(FoundCompany(company, icao));
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("Zoltair is ready ... ")) << EventLog() << ErrorLog();
}

void GameWorld::MarkContinent(const std::string& continent) const {
    Exec("world_12.zlt", "UPDATE ts_continent SET to_load = (continent_bez = ?)", {continent});
    ASSERT_EQ(One("world_12.zlt", "SELECT GROUP_CONCAT(continent_bez) FROM ts_continent WHERE to_load = 1"), continent);
}

void GameWorld::FoundCompany(const std::string& company, const std::string& icao) const {
    const std::vector<Row> airport = Query(
        "world_12.zlt", "SELECT icao_lat, icao_lon, country_id, icao_name FROM ts_icao_loc WHERE icao_nr = ?", {icao});
    ASSERT_EQ(airport.size(), 1u) << icao << " is not imported";
    const std::string textures = (plugin_ / "textures").string() + "/";
    if (One("zoltair.zlt", "SELECT COUNT(*) FROM ts_account WHERE account_id = 1") == "0") {
        Exec("zoltair.zlt",
             "INSERT INTO ts_account (company_name, account_id, currency_id, account_amount, pilotpnts, "
             "pilotpnts_from, contrpts, contrpts_from, heli_flighthours, plane_flighthours, logo_file_path, active, "
             "difficulty, manager_file_path, manager_name, last_sync, pilot_weight) VALUES (?, 1, 0, 10000.0, 0, 0, "
             "0, 0, 0.0, 0.0, ?, 1, 1, ?, 'Brask', datetime('now', 'localtime', '-1 day'), 80.0)",
             {company, textures + "DURARLogo.jpg", textures + "brask.png"});
    } else {
        Exec("zoltair.zlt", "UPDATE ts_account SET active = (account_id = 1)");
    }
    Exec("zoltair.zlt",
         "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, country_id, "
         "abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, multilegs_acive, sar_radius, anl_dat) "
         "VALUES ((SELECT IFNULL(MAX(fbo_id), 0) + 1 FROM ts_fbo), 1, 1, ?, ?, ?, ?, 1, ?, 0, 0, 1, 1, 0, 1, 10.0, "
         "datetime('now', 'localtime'))",
         {icao, airport[0][3], airport[0][0], airport[0][1], airport[0][2]});
    Exec("zoltair.zlt",
         "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) SELECT (SELECT MAX(fbo_id) FROM ts_fbo), "
         "miss_type_id FROM ts_mission_type");
}

void GameWorld::Exec(const std::string& file, const std::string& sql, const std::vector<std::string>& texts) const {
    sqlite3* db = nullptr;
    const std::string path = Database(file).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    } else {
        for (size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db) << " in " << sql;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

bool GameWorld::EventLogHas(const std::string& text) const {
    return EventLog().find(text) != std::string::npos;
}

std::vector<std::string> GameWorld::EventLines() const {
    std::vector<std::string> lines;
    std::istringstream in(EventLog());
    std::string line;
    while (std::getline(in, line)) {
        // "dd-mm-yyyy hh:mm:ss: " precedes the text.
        lines.push_back(line.size() > 21 ? line.substr(21) : line);
    }
    return lines;
}

bool GameWorld::Logged(const std::string& text) const {
    const std::vector<std::string> lines = EventLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

std::vector<Row> GameWorld::Query(const std::string& file, const std::string& sql,
                                  const std::vector<std::string>& texts) const {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    const std::string path = Database(file).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return rows;
    }
    // The game's own threads may be writing the file (an import): wait.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    } else {
        for (size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::string GameWorld::One(const std::string& file, const std::string& sql) const {
    const std::vector<Row> rows = Query(file, sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

std::vector<std::string> GameWorld::Tables(const std::string& file) const {
    std::vector<std::string> names;
    for (const Row& row : Query(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        names.push_back(row[0]);
    return names;
}

std::vector<std::string> GameWorld::WindowTitles() const {
    std::vector<std::string> titles;
    for (XPLMWindowID id : simhost::windows::list()) titles.push_back(simhost::windows::info(id).title);
    return titles;
}


void GameWorld::AircraftAt(const std::string& icao) {
    std::string error;
    ASSERT_TRUE(simhost::aircraft::load_as_user_aircraft((root_ / "Aircraft/Zephyr 180/Zephyr180.acf").string(),
                                                         &error))
        << error;
    ASSERT_TRUE(simhost::flight::place_at_airport(icao));
    ASSERT_TRUE(RunUntil(
        [&] {
            G_WRAPPER::WaitForLocationRun(std::chrono::seconds(1));
            return G_WRAPPER::GetActAirplane().plane_id != 0 && G_WRAPPER::GetActIcao() == icao;
        },
        600.0))
        << ErrorLog();
}

}  // namespace e2e
