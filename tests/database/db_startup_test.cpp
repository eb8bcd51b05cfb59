#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "database/table_defs.h"
#include "database/db_state.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "startup_env.h"

namespace {

using starttest::StartupEnv;

class DbStartupTest : public ::testing::Test {
protected:
    StartupEnv env;
};

TEST_F(DbStartupTest, FreshInstallCreatesSeedsAndVersionsEverything)
{
    env.MakeInstallData();
    env.MakeSceneryTree();
    env.Write(env.plugin() + "music/Tagged.mp3", StartupEnv::Mp3Bytes("Song", "Band", "Record"));
    env.Write(global_get_music_data_path() + "plain.mp3", StartupEnv::Mp3Bytes("", "", ""));

    DatabaseHandler handler;
    bool corrupt = true;
    bool failed = true;
    ASSERT_TRUE(handler.InitDatabase(&corrupt, &failed));
    EXPECT_FALSE(corrupt);
    EXPECT_FALSE(failed);

    for (const TableDefInfo& info : AllTableDefs()) {
        EXPECT_EQ(env.One(info.db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                                       std::string(info.table) + "'"),
                  "1")
            << info.table;
    }
    for (const char* const* name = ResyncTableNames(); *name != nullptr; ++name) {
        EXPECT_EQ(env.One(SYNC_DATA, "SELECT COUNT(*) FROM sqlite_master WHERE name = '" + std::string(*name) + "'"),
                  "1")
            << *name;
    }

    const std::pair<const char*, int> seeds[] = {{"ts_currency", 2},     {"ts_sprache", 2},
                                                 {"ts_mission_type", 14}, {"ts_mission_type_bez", 26},
                                                 {"ts_req_type", 5},     {"ts_req_type_bez", 10},
                                                 {"ts_req_miss_zuord", 9}};
    for (const auto& [table, rows] : seeds) {
        EXPECT_EQ(env.Count(GAME_DATA, table), rows) << table;
    }

    const auto version = env.Rows(GAME_DATA, "SELECT vers_id, db_vers FROM tx_version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0][0], "1");
    EXPECT_EQ(version[0][1], "V1.413");
    EXPECT_EQ(StartupEnv::Ini("MISC", "zolt_db_version"), "V1.413");
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "1");
    EXPECT_EQ(StartupEnv::Ini("MISC", "SQLITE_CORRUPT"), "0");
    // First start: the map display defaults, no version step.
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "map_show_airplanes"), "1");
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "map_show_cities"), "0");
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "enable_xplane_failures"), "<missing>");

    // Reference data copied; the city-country ids keep their links.
    EXPECT_EQ(env.Count(LOC_DATA, "ts_continent"), 3);
    EXPECT_EQ(env.Count(LOC_DATA, "ts_subregion"), 2);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT COUNT(*) FROM ts_country JOIN ts_citie_country ON "
                                "ts_country.country_citie_id = ts_citie_country.country_citie_id AND "
                                "ts_country.country_id = ts_citie_country.country_id"),
              "3");

    // Scenery packs: the global airports first on a version 12 simulator.
    const auto packs = env.Rows(LOC_DATA, "SELECT scene_id, scenery_bez, fully_loaded FROM ts_icao_scenery "
                                          "ORDER BY scene_id");
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0][1], "Global Airports");
    EXPECT_EQ(packs[0][0], "1");
    EXPECT_EQ(packs[1][1] + "|" + packs[2][1] == "Pack A|Pack B" || packs[1][1] + "|" + packs[2][1] == "Pack B|Pack A",
              true);
    EXPECT_EQ(packs[2][2], "0");

    const auto music = env.Rows(USR_DATA, "SELECT title, artist, album, file_name FROM tb_music ORDER BY track_id");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0], (std::vector<std::string>{"Song", "Band", "Record", "Tagged.mp3"}));
    EXPECT_EQ(music[1], (std::vector<std::string>{"plain", "unknown", "unknown", "plain.mp3"}));

    EXPECT_EQ(env.EventLog().find("Reorg game-db."), std::string::npos);
    EXPECT_NE(env.EventLog().find("DB-Init done."), std::string::npos);
}

TEST_F(DbStartupTest, TheFirstStartCopiesNoDatabaseThatDidNotExist)
{
    env.MakeInstallData();
    env.MakeSceneryTree();
    const std::string folder = global_get_database_path();
    const auto copies = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".bak") names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(copies(), std::vector<std::string>{});
    for (const char* key : {"zoltair.zlt_backup_cnt", "user.zlt_backup_cnt", "last_user.zlt_backup"}) {
        EXPECT_EQ(StartupEnv::Ini("DATABASE", key), "<missing>") << key;
    }
    // The next start finds them and copies both.
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(copies(), (std::vector<std::string>{"user.zlt_1.bak", "zoltair.zlt_1.bak"}));
}

TEST_F(DbStartupTest, SecondStartChangesNothingAndKeepsTheVersionRow)
{
    env.FreshInstall();
    const std::string before = env.One(GAME_DATA, "SELECT last_cleaning FROM tx_version");
    env.Exec(GAME_DATA, "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES (99, 1)");
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.Count(GAME_DATA, "tx_version"), 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT last_cleaning FROM tx_version"), before);
    EXPECT_EQ(env.Count(GAME_DATA, "ts_mission_type"), 14);
    // Assignments of FBOs that no longer exist are removed at every start.
    EXPECT_EQ(env.Count(GAME_DATA, "ts_fbo_type_zuord"), 0);
}

TEST_F(DbStartupTest, NewerDatabaseIsRefusedAndNothingChanges)
{
    env.FreshInstall();
    env.Exec(GAME_DATA, "UPDATE tx_version SET db_vers = 'V1.500'; DROP TABLE ts_currency;");
    env.Exec(USR_DATA, "DROP TABLE tb_music");
    global_set_ini_value("MISC", "zolt_db_version", DataCont(XString("V1.500")));

    DatabaseHandler handler;
    bool corrupt = false;
    bool failed = false;
    EXPECT_FALSE(handler.InitDatabase(&corrupt, &failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(corrupt);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ts_currency'"), "0");
    EXPECT_EQ(env.One(USR_DATA, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'tb_music'"), "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT db_vers FROM tx_version"), "V1.500");
    EXPECT_EQ(StartupEnv::Ini("MISC", "zolt_db_version"), "V1.500");
    EXPECT_NE(env.ErrorLog().find("Database needs current Version of DURAR!"), std::string::npos);
}

TEST_F(DbStartupTest, MissingInstallDataIsAClearErrorNotACorruptDatabase)
{
    env.MakeSceneryTree();
    DatabaseHandler handler;
    bool corrupt = false;
    bool failed = false;
    EXPECT_FALSE(handler.InitDatabase(&corrupt, &failed));
    EXPECT_FALSE(corrupt);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(std::filesystem::exists(env.InstallFile()));
    EXPECT_NE(env.ErrorLog().find("Install data missing: "), std::string::npos);
    EXPECT_EQ(env.ErrorLog().find("Self repair failed"), std::string::npos);
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Install data missing ...");
    // The databases themselves are complete; the next start with the install
    // data copies the reference rows.
    EXPECT_EQ(env.Count(GAME_DATA, "ts_mission_type"), 14);
    EXPECT_EQ(env.Count(LOC_DATA, "ts_continent"), 0);
    env.MakeInstallData();
    G_WRAPPER::ResetDBVersionCache();
    EXPECT_TRUE(env.Init());
    EXPECT_EQ(env.Count(LOC_DATA, "ts_continent"), 3);
}

TEST_F(DbStartupTest, InstallDataIsOnlyRead)
{
    env.FreshInstall();
    StartupEnv::ExecFile(env.InstallFile(), "DELETE FROM ts_continent WHERE continent_id = 3");
    const std::string before = StartupEnv::Read(env.InstallFile());
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.Count(LOC_DATA, "ts_continent"), 2);
    EXPECT_EQ(StartupEnv::Read(env.InstallFile()), before);
}

// Fails on the first call only.
class FailingOnceHandler : public DatabaseHandler {
public:
    void ReadSceneryPaths() override
    {
        if (calls++ == 0) {
            throw ErrorList(4242u, XString("injected failure"));
        }
        DatabaseHandler::ReadSceneryPaths();
    }
    int calls = 0;
};

class FailingAlwaysHandler : public DatabaseHandler {
public:
    void ReadSceneryPaths() override
    {
        ++calls;
        if (foreign) {
            throw 42;
        }
        throw ErrorList(4242u, XString("injected failure"));
    }
    int calls = 0;
    bool foreign = false;
};

TEST_F(DbStartupTest, OneFailureLeadsToASuccessfulRepairRun)
{
    env.MakeInstallData();
    env.MakeSceneryTree();
    FailingOnceHandler handler;
    bool corrupt = true;
    bool failed = true;
    EXPECT_TRUE(handler.InitDatabase(&corrupt, &failed));
    EXPECT_FALSE(corrupt);
    EXPECT_FALSE(failed);
    EXPECT_EQ(handler.calls, 2);
    EXPECT_NE(env.EventLog().find("Try self repair ... "), std::string::npos);
    EXPECT_EQ(env.Count(LOC_DATA, "ts_icao_scenery"), 3);
    EXPECT_EQ(env.Count(GAME_DATA, "ts_currency"), 2);
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "1");
    EXPECT_FALSE(G_WRAPPER::IsDBCorrupt());
}

TEST_F(DbStartupTest, SecondFailureIsFinal)
{
    env.MakeInstallData();
    env.MakeSceneryTree();
    for (bool foreign : {false, true}) {
        SCOPED_TRACE(foreign);
        FailingAlwaysHandler handler;
        handler.foreign = foreign;
        bool corrupt = false;
        bool failed = false;
        EXPECT_FALSE(handler.InitDatabase(&corrupt, &failed));
        EXPECT_TRUE(corrupt);
        EXPECT_EQ(handler.calls, 2);
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "0");
        EXPECT_TRUE(G_WRAPPER::IsDBCorrupt());
        const std::string log = env.ErrorLog();
        EXPECT_NE(log.find(foreign ? "Self repair failed ...; (" : "Self repair failed ... ;( "), std::string::npos);
        G_WRAPPER::SetDBState(false, false);
    }
}

// Sets the time zone for one scope and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = getenv("TZ");
        had_ = old != nullptr;
        saved_ = had_ ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

// A time as the database stores it: local "%F %T".
std::string StoredLocal(int64_t seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%F %T", &local);
    return text;
}

TEST_F(DbStartupTest, ReorganisationRunsAfterThirtyDaysOrARebuiltVersionTable)
{
    // Days are counted in elapsed time: a month that holds the autumn
    // clock change has one wall-clock hour more than it lasted.
    const ScopedTimeZone zone("Europe/Berlin");
    const int64_t now = 1794312000;  // 2026-11-10 12:00 UTC, after the change of 25 October
    env.FreshInstall();
    struct Case {
        int64_t secondsAgo;
        bool rebuildVersionTable;
        bool reorg;
    };
    const Case cases[] = {{30 * 86400 + 23 * 3600, false, false},
                          {31 * 86400 + 60, false, true},
                          {86400, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        zclock::SetWallSecondsForTest(now);
        std::filesystem::remove(env.plugin() + "event.log");
        const std::string last = StoredLocal(now - c.secondsAgo);
        env.Exec(GAME_DATA, "UPDATE tx_version SET last_cleaning = '" + last + "'");
        if (c.rebuildVersionTable) {
            env.Exec(GAME_DATA, "ALTER TABLE tx_version ADD COLUMN extra INTEGER");
        }
        G_WRAPPER::ResetDBVersionCache();
        ASSERT_TRUE(env.Init());
        EXPECT_EQ(env.EventLog().find("Reorg game-db.") != std::string::npos, c.reorg);
        EXPECT_EQ(env.One(GAME_DATA, "SELECT last_cleaning FROM tx_version"), c.reorg ? StoredLocal(now) : last);
    }
}

TEST_F(DbStartupTest, CompactionOnlyWhileCorrectDoneIsNotSet)
{
    env.FreshInstall();
    const auto freePages = [this] { return std::stoi(env.One(GAME_DATA, "PRAGMA freelist_count")); };
    const char* junk = "CREATE TABLE junk (x); INSERT INTO junk VALUES (zeroblob(200000)); DROP TABLE junk;";
    env.Exec(GAME_DATA, junk);
    ASSERT_GT(freePages(), 0);
    ASSERT_TRUE(env.Init());
    EXPECT_GT(freePages(), 0);

    global_set_ini_value("DATABASE", "correct_done", DataCont(false));
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(freePages(), 0);
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "1");
}

TEST_F(DbStartupTest, RebuildsGiveAccountOneOnlyToRowsWithoutAnAccount)
{
    env.FreshInstall();
    // An old tb_flight without account_id; a ts_custom_missions whose rows
    // have their accounts but that lacks another column.
    env.Exec(GAME_DATA, "DROP TABLE tb_flight; CREATE TABLE tb_flight (flight_id INTEGER NOT NULL, "
                        "flight_status INTEGER NOT NULL); INSERT INTO tb_flight VALUES (5, 20);");
    env.Exec(USR_DATA, "DROP TABLE ts_custom_missions; CREATE TABLE ts_custom_missions (custom_id INTEGER, "
                       "account_id INTEGER, custom_bez TEXT); INSERT INTO ts_custom_missions VALUES (1, 3, 'a'), "
                       "(2, 0, 'b');");
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.One(GAME_DATA, "SELECT account_id FROM tb_flight WHERE flight_id = 5"), "1");
    EXPECT_EQ(env.One(USR_DATA, "SELECT group_concat(account_id) FROM (SELECT account_id FROM ts_custom_missions "
                                "ORDER BY custom_id)"),
              "3,0");
}

}  // namespace

namespace {

using starttest::StartupEnv;

// Another program's database in one of the four files: refused, named in
// the report and left byte for byte as it was.
TEST(ForeignDatabaseTest, IsRefusedNamedAndLeftUnchanged)
{
    struct Case {
        const char* name;
        int kind;
        const char* sql;
    };
    const Case cases[] = {
        {"game: own tables, no version table", GAME_DATA,
         "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'mine');"},
        {"game: version table of another shape", GAME_DATA,
         "CREATE TABLE tx_version (id INTEGER, name TEXT); INSERT INTO tx_version VALUES (1, 'x');"},
        {"location", LOC_DATA, "CREATE TABLE places (id INTEGER, name TEXT);"},
        {"user", USR_DATA, "CREATE TABLE songs (id INTEGER, name TEXT);"},
        {"sync", SYNC_DATA, "CREATE TABLE queue (id INTEGER, name TEXT);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupEnv env;
        env.MakeInstallData();
        env.MakeSceneryTree();
        const std::string path = StartupEnv::DbFile(c.kind);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        env.Exec(c.kind, c.sql);
        const std::string before = StartupEnv::Read(path);

        EXPECT_FALSE(env.Init());
        EXPECT_EQ(StartupEnv::Read(path), before);
        const std::string log = env.ErrorLog();
        EXPECT_NE(log.find("Not a database of this game, left unchanged: " + path), std::string::npos);
        EXPECT_NE(log.find("[2209302110]"), std::string::npos);
    }
}

// A start-up failure names the file it happened in.
TEST(ForeignDatabaseTest, UnreadableFileIsNamedInTheReport)
{
    for (int kind : {GAME_DATA, LOC_DATA, USR_DATA, SYNC_DATA}) {
        SCOPED_TRACE(kind);
        StartupEnv env;
        env.MakeInstallData();
        env.MakeSceneryTree();
        const std::string path = StartupEnv::DbFile(kind);
        env.Write(path, std::string(4096, 'x'));
        EXPECT_FALSE(env.Init());
        const std::string log = env.ErrorLog();
        const size_t report = log.find("[2209302110]");
        ASSERT_NE(report, std::string::npos);
        EXPECT_NE(log.substr(report, log.find('\n', report) - report).find(path), std::string::npos);
    }
}

TEST(ForeignDatabaseTest, EmptyGameDatabaseBesideBackupsIsLogged)
{
    StartupEnv env;
    env.MakeInstallData();
    env.MakeSceneryTree();
    const std::string path = StartupEnv::DbFile(GAME_DATA);
    env.Write(path, "");
    EXPECT_TRUE(env.Init());
    EXPECT_EQ(env.ErrorLog().find("[2612141450]"), std::string::npos);

    env.Write(path + "_1.bak", "copy");
    env.Write(path, "");
    EXPECT_TRUE(env.Init());
    EXPECT_NE(env.ErrorLog().find("[2612141450] - Game database is empty while backups exist, a new one is made: " +
                                  path),
              std::string::npos);
}

}  // namespace
