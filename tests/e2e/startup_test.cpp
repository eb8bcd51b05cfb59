// The game brought up in the stand-in simulator: from the plug-in menu on a
// fresh data folder and on an older one, with the simulator, and again after
// the game's stop.
#include <algorithm>

#include "e2e/game_world.h"

namespace e2e {
namespace {

using StartUp = GameWorld;

const char* const kDatabases[] = {"zoltair.zlt", "world_12.zlt", "user.zlt", "sync.zlt"};

// Position of each text in lines, searched from the previous one on: the
// texts appear in this order. Returns the first text not found after it.
std::string FirstOutOfOrder(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
    auto at = lines.begin();
    for (const std::string& text : texts) {
        at = std::find(at, lines.end(), text);
        if (at == lines.end()) return text;
        ++at;
    }
    return std::string();
}

TEST_F(StartUp, FreshStartFromTheMenuRunsEveryStageToReady) {
    AddInstallData();
    LoadPlugin();
    EXPECT_EQ(MenuItems("Plugins/Zoltair"), std::vector<std::string>{"Start Zoltair"});
    // The plug-in's start only opened the game database.
    EXPECT_TRUE(Tables("zoltair.zlt").empty());
    EXPECT_FALSE(fs::exists(Database("world_12.zlt")));

    // The first start asks for the region: no continent is marked yet, so
    // nothing is imported.
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_EQ(FirstOutOfOrder(EventLines(), {"Init  Database ... ", "Initialize Database ... ", "DB-Init done.",
                                             "Init Database done ", "CheckIfMarkedCountry failed ... "}),
              "")
        << EventLog();
    EXPECT_FALSE(EventLogHas("Skip file check ... ")) << EventLog();
    EXPECT_FALSE(EventLogHas("Start DataImportStarter ... ")) << EventLog();
    EXPECT_FALSE(EventLogHas("Start G_WRAPPER::")) << EventLog();
    EXPECT_FALSE(EventLogHas("Zoltair is ready ... "));
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_continent WHERE to_load = 1"), "0");
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_loc"), "0");

    // The player's choice; the next start runs every stage to ready.
    UnloadPlugin();
    MarkContinent("Europe");
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_EQ(FirstOutOfOrder(EventLines(),
                              {"Init  Database ... ", "Initialize Database ... ", "DB-Init done.",
                               "Init Database done ", "Skip file check ... ", "Start DataImportStarter ... ",
                               "Start G_WRAPPER::CitieLoaderThread ... ", "Start G_WRAPPER::DataSync ... ",
                               "Start G_WRAPPER::AirportLoaderThread ... ",
                               "Start G_WRAPPER::AirplaneLoaderThread ... ",
                               "Start G_WRAPPER::InitAiportDataThread ... ",
                               "Start G_WRAPPER::MissionGeneratorThread ... ",
                               "Start G_WRAPPER::LoadObjFilesThread ... ", "Zoltair is ready ... "}),
              "")
        << EventLog();
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");
    EXPECT_FALSE(EventLogHas("Zoltair has stopped Initialisation ... "));
    EXPECT_FALSE(EventLogHas("self repair")) << EventLog();

    // Every database with its tables; the seed data and the install data.
    for (const char* db : kDatabases) EXPECT_TRUE(fs::exists(Database(db))) << db;
    const std::vector<std::string> game = Tables("zoltair.zlt");
    for (const char* table : {"tx_version", "ts_account", "tb_missions", "ts_planes", "ts_fbo", "tb_re_head"})
        EXPECT_NE(std::find(game.begin(), game.end(), table), game.end()) << table;
    const std::vector<std::string> world = Tables("world_12.zlt");
    for (const char* table : {"ts_continent", "ts_country", "ts_icao_loc", "ts_icao_runways", "ts_icao_scenery"})
        EXPECT_NE(std::find(world.begin(), world.end(), table), world.end()) << table;
    EXPECT_FALSE(Tables("user.zlt").empty());
    EXPECT_FALSE(Tables("sync.zlt").empty());
    EXPECT_EQ(One("zoltair.zlt", "SELECT db_vers FROM tx_version"), "V1.413");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_currency"), "2");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_sprache"), "2");
    EXPECT_EQ(Query("world_12.zlt", "SELECT continent_id, continent_bez FROM ts_continent ORDER BY continent_id"),
              (std::vector<Row>{{"1", "Asia"},
                                {"2", "Europe"},
                                {"3", "Africa"},
                                {"4", "North America"},
                                {"5", "Antarctica"},
                                {"6", "South America"},
                                {"7", "Oceania"}}));
    EXPECT_EQ(One("world_12.zlt", "SELECT country_bez FROM ts_country WHERE country_id = 245"), "Ireland");
    // The sample world's airport data is registered as a scenery pack.
    EXPECT_NE(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery"), "0");
    const std::string ini = Read(PluginFile("zoltair.ini"));
    EXPECT_NE(ini.find("zolt_db_version=V1.413"), std::string::npos);
    EXPECT_NE(ini.find("SQLITE_CORRUPT=0"), std::string::npos);

    // The running game's menu.
    EXPECT_EQ(MenuItems("Plugins/Zoltair"),
              (std::vector<std::string>{"Zoltair", "Scene editor", "Notepad", "Settings", "Server backup", "-", "Support", "-",
                                        "Stop Zoltair"}));
    EXPECT_EQ(MenuItems("Plugins/Zoltair/Zoltair"),
              (std::vector<std::string>{"Main Window", "Tablet", "-", "Map", "-", "Employees"}));
    EXPECT_EQ(MenuItems("Plugins/Zoltair/Support"), (std::vector<std::string>{"Release notes", "Support"}));
}

// What a stored game of an older version holds: the version mark, a player's
// company in an account table without the columns added since.
void MakeOlder(const std::string& gameDb, const std::string& iniFile) {
    testsupport::ExecSqlFile(gameDb,
                             "UPDATE tx_version SET db_vers = 'V1.290';"
                             "DROP TABLE ts_account;"
                             "CREATE TABLE ts_account (account_id INTEGER NOT NULL, currency_id INTEGER NOT NULL, "
                             "company_name TEXT NOT NULL, account_amount REAL NOT NULL, pilotpnts INTEGER NOT NULL, "
                             "contrpts INTEGER NOT NULL, pilotpnts_from INTEGER NOT NULL, contrpts_from INTEGER NOT "
                             "NULL, plane_flighthours REAL NOT NULL, heli_flighthours REAL NOT NULL, logo_file_path "
                             "TEXT NOT NULL, manager_file_path TEXT NOT NULL, manager_name TEXT NOT NULL, "
                             "PRIMARY KEY (account_id));"
                             "INSERT INTO ts_account VALUES (1, 1, 'Alpine Air', 125000.5, 40, 12, 0, 0, 310.5, "
                             "2.0, '', '', 'Lea');");
    std::string ini = testsupport::read_file(iniFile);
    const std::string mark = "zolt_db_version=V1.413";
    ASSERT_NE(ini.find(mark), std::string::npos);
    ini.replace(ini.find(mark), mark.size(), "zolt_db_version=V1.290");
    std::ofstream(iniFile, std::ios::binary | std::ios::trunc) << ini;
}

TEST_F(StartUp, SecondStartUpgradesAnOlderDataFolderWithoutDuplicates) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    std::map<std::string, std::string> first;
    for (const char* db : kDatabases)
        for (const std::string& table : Tables(db))
            first[std::string(db) + " " + table] = One(db, "SELECT COUNT(*) FROM " + table);
    UnloadPlugin();

    MakeOlder(Database("zoltair.zlt").string(), PluginFile("zoltair.ini"));
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_TRUE(Logged("Zoltair is ready ... ")) << EventLog();
    EXPECT_TRUE(Logged("DB-Init done.")) << EventLog();
    EXPECT_FALSE(EventLogHas("self repair")) << EventLog() << ErrorLog();

    // The player's company came through the rebuild of its table, with the
    // columns of this version and the upgrade's values in them.
    EXPECT_EQ(Query("zoltair.zlt", "SELECT account_id, company_name, account_amount, manager_name, difficulty, "
                                   "pilot_weight FROM ts_account"),
              (std::vector<Row>{{"1", "Alpine Air", "125000.5", "Lea", "1", "80"}}));
    EXPECT_NE(One("zoltair.zlt", "SELECT logo_file_path FROM ts_account"), "");
    EXPECT_EQ(Query("zoltair.zlt", "SELECT vers_id, db_vers FROM tx_version"), (std::vector<Row>{{"1", "V1.413"}}));
    EXPECT_NE(Read(PluginFile("zoltair.ini")).find("zolt_db_version=V1.413"), std::string::npos);

    // No table gained rows from the second start: seed and install data
    // are not added twice.
    for (const char* db : kDatabases) {
        for (const std::string& table : Tables(db)) {
            const std::string key = std::string(db) + " " + table;
            if (key == "zoltair.zlt ts_account") continue;
            ASSERT_TRUE(first.count(key)) << key << " is new";
            EXPECT_EQ(One(db, "SELECT COUNT(*) FROM " + table), first[key]) << key;
        }
    }
    EXPECT_NE(first["zoltair.zlt ts_mission_type"], "0");
}

TEST_F(StartUp, SceneryLoadedStartsTheGameWhenSetToStartWithTheSimulator) {
    AddInstallData();
    std::ofstream(plugin_ / "zoltair.ini", std::ios::trunc) << "[SETTINGS]\nstart_always_with_xp=1\n";
    LoadPlugin();  // sends the scenery-loaded message
    ASSERT_TRUE(RunUntil([this] { return Logged("CheckIfMarkedCountry failed ... "); }, kStartSeconds))
        << EventLog();
    UnloadPlugin();
    MarkContinent("Europe");
    LoadPlugin();
    EXPECT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    EXPECT_EQ(MenuItems("Plugins/Zoltair").back(), "Stop Zoltair");
}

TEST_F(StartUp, StartEntryAfterTheStopEntryResumesWithoutASecondStartUp) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    simhost::click_menu("Plugins/Zoltair/Stop Zoltair");
    simhost::advance_seconds(1.0);
    ASSERT_EQ(MenuItems("Plugins/Zoltair"), std::vector<std::string>{"Start Zoltair"});
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    simhost::advance_seconds(1.0);
    EXPECT_EQ(MenuItems("Plugins/Zoltair").back(), "Stop Zoltair");
    simhost::run_command("Zoltair/Menu/MainWindow");
    simhost::advance_frames(3);
    EXPECT_NE(simhost::windows::find_by_title("Main Window"), nullptr) << testing::PrintToString(WindowTitles());
    // The databases and the stages ran once in this session.
    const std::vector<std::string> lines = EventLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Init  Database ... "), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zoltair is ready ... "), 1);
}

}  // namespace
}  // namespace e2e
