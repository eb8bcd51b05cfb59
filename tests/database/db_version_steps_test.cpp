#include <gtest/gtest.h>

#include <string>

#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "startup_env.h"

namespace {

using starttest::StartupEnv;

class VersionStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        env.Insert(GAME_DATA, "ts_account",
                   {{"account_id", "1"}, {"active", "1"}, {"logo_file_path", "''"}, {"pilot_weight", "0"}});
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "1"}, {"aircr_hash", "'abc'"}, {"lights_set", "1"}});
        env.Insert(GAME_DATA, "ts_planes_condition", {{"plane_id", "1"}, {"cond_electric", "0.0"}});
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"sar_radius", "25.0"}});
        env.Insert(GAME_DATA, "ts_fbo_connection", {{"fbo_id", "1"}});
        env.Insert(GAME_DATA, "ts_charter_cost", {{"icao_id", "1"}});
        // Booked this month: the reorganisation leaves it alone.
        env.Insert(GAME_DATA, "tb_ek_head", {{"ek_id", "1"}, {"vk_type", "100"}, {"ek_status", "20"},
                                             {"ek_date", "datetime('now', 'localtime')"}});
        env.Insert(GAME_DATA, "tb_ek_pos", {{"ek_id", "1"}, {"ek_pos_id", "1"}, {"ek_sum", "50.0"}, {"status", "20"}});
        env.Insert(GAME_DATA, "tb_missions", {{"mission_id", "1"}, {"account_id", "1"}, {"status", "5"}, {"date_to", "'2999-01-01 00:00:00'"}});
        env.Exec(LOC_DATA, "UPDATE ts_icao_scenery SET fully_loaded = 1");
        global_set_ini_value("SETTINGS", "ferry_weight_to", DataCont(20000.0));
        global_set_ini_value("SETTINGS", "map_show_cities", DataCont(1));
    }

    void SetStoredVersion(const char* version, bool inIni)
    {
        env.Exec(GAME_DATA, std::string("UPDATE tx_version SET db_vers = '") + version +
                                "', last_cleaning = datetime('now', 'localtime')");
        if (inIni) {
            global_set_ini_value("MISC", "zolt_db_version", DataCont(XString(version)));
        } else {
            global_set_ini_value("MISC", "zolt_db_version", DataCont(XString()));
        }
        G_WRAPPER::ResetDBVersionCache();
    }

    // tb_flight as it was before sum_brut, with one flight.
    void OldFlightTable()
    {
        const auto columns = env.Rows(GAME_DATA, "SELECT name, type FROM pragma_table_info('tb_flight') WHERE name "
                                                 "!= 'sum_brut'");
        std::string list;
        for (const auto& c : columns) {
            list += (list.empty() ? "" : ", ") + c[0] + " " + c[1];
        }
        env.Exec(GAME_DATA, "DROP TABLE tb_flight; CREATE TABLE tb_flight (" + list + ")");
        env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "1"}, {"income", "100.0"}, {"costs", "-30.0"}});
    }

    static double FerryWeight()
    {
        DataCont value;
        global_get_ini_value("SETTINGS", "ferry_weight_to", &value);
        return value.ConvertTo(DC_DOUBLE).GetDouble();
    }

    std::string Game(const std::string& sql) { return env.One(GAME_DATA, sql); }

    StartupEnv env;
};

TEST_F(VersionStepsTest, NoStepForTheCurrentVersion)
{
    SetStoredVersion("V1.413", true);
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(Game("SELECT aircr_hash FROM ts_planes"), "abc");
    EXPECT_EQ(Game("SELECT sar_radius FROM ts_fbo"), "25.0");
    EXPECT_EQ(env.Count(GAME_DATA, "ts_fbo_connection"), 1);
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "map_show_cities"), "1");
}

TEST_F(VersionStepsTest, DatabaseOfVersion190GetsEveryLaterStep)
{
    OldFlightTable();
    SetStoredVersion("V1.190", true);
    ASSERT_TRUE(env.Init());

    // Table-bound steps.
    EXPECT_EQ(Game("SELECT sum_brut FROM tb_flight"), "70.0");
    EXPECT_EQ(Game("SELECT cond_electric FROM ts_planes_condition"), "95.0");
    EXPECT_EQ(Game("SELECT aircr_hash || '/' || lights_set FROM ts_planes"), "/1");
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "sync_aircraft"), "1");
    EXPECT_NE(env.EventLog().find("Update fields ... ts_planes_ownership"), std::string::npos);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT SUM(fully_loaded) FROM ts_icao_scenery"), "0");

    // Steps after the table pass, from V1.191 on.
    EXPECT_EQ(Game("SELECT ek_sum || '/' || status FROM tb_ek_pos"), "0.0/30");
    EXPECT_EQ(Game("SELECT ek_status FROM tb_ek_head"), "30");
    EXPECT_EQ(env.Count(GAME_DATA, "ts_charter_cost"), 0);
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "map_show_cities"), "0");
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "enable_xplane_failures"), "1");
    EXPECT_EQ(Game("SELECT logo_file_path FROM ts_account"), global_get_textures_path() + "DURARLogo.jpg");
    EXPECT_EQ(Game("SELECT pilot_weight FROM ts_account"), "80");
    EXPECT_EQ(FerryWeight(), 80000.0);
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "restore_info_done"), "0");
    EXPECT_EQ(Game("SELECT CAST(julianday('now', 'localtime') - julianday(date_to) + 0.5 AS INTEGER) FROM "
                   "tb_missions"),
              "20");
    EXPECT_EQ(Game("SELECT sar_radius FROM ts_fbo"), "10.0");
    EXPECT_EQ(env.Count(GAME_DATA, "ts_fbo_connection"), 0);
    EXPECT_NE(env.EventLog().find("Reorg game-db."), std::string::npos);
    EXPECT_EQ(Game("SELECT db_vers FROM tx_version"), "V1.413");
}

TEST_F(VersionStepsTest, DatabaseOfVersion300GetsOnlyTheStepsFrom319)
{
    OldFlightTable();
    SetStoredVersion("V1.300", true);
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(Game("SELECT sum_brut FROM tb_flight"), "0.0");
    EXPECT_EQ(Game("SELECT cond_electric FROM ts_planes_condition"), "0.0");
    EXPECT_EQ(Game("SELECT aircr_hash FROM ts_planes"), "abc");
    EXPECT_EQ(Game("SELECT logo_file_path || '/' || pilot_weight FROM ts_account"), "/0");
    EXPECT_EQ(Game("SELECT ek_status FROM tb_ek_head"), "20");
    EXPECT_EQ(FerryWeight(), 20000.0);
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "enable_xplane_failures"), "<missing>");
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "restore_info_done"), "0");
    EXPECT_EQ(Game("SELECT sar_radius FROM ts_fbo"), "10.0");
    EXPECT_EQ(env.One(LOC_DATA, "SELECT SUM(fully_loaded) FROM ts_icao_scenery"), "0");
    EXPECT_EQ(env.Count(GAME_DATA, "ts_fbo_connection"), 0);
}

TEST_F(VersionStepsTest, WithoutTheConfiguredVersionTheEarlyStepsAreSkipped)
{
    env.Insert(GAME_DATA, "tt_charter", {{"plane_id", "5"}, {"account_id", "1"}, {"act_icao", "'A'"},
                                         {"home_icao", "'B'"}});
    env.Insert(GAME_DATA, "tt_charter", {{"plane_id", "6"}, {"account_id", "1"}, {"act_icao", "'C'"},
                                         {"home_icao", "'D'"}});
    env.Insert(GAME_DATA, "tt_ferry", {{"mission_id", "3"}, {"home_icao", "'X'"}, {"act_icao", "'X'"}});
    SetStoredVersion("V1.200", false);
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(StartupEnv::Ini("SETTINGS", "map_show_cities"), "0");
    // The V1.191 unit did not run; the charters are numbered (V1.203).
    EXPECT_EQ(Game("SELECT ek_status FROM tb_ek_head"), "20");
    EXPECT_EQ(Game("SELECT group_concat(charter_id) FROM (SELECT charter_id FROM tt_charter ORDER BY plane_id)"),
              "1,2");
    EXPECT_EQ(env.Count(GAME_DATA, "tt_ferry"), 0);
}

}  // namespace

namespace {

TEST(VersionComparisonTest, StoredVersionAgainstProgramVersions)
{
    StartupEnv env;
    env.FreshInstall();
    struct Case {
        const char* stored;
        bool newer;         // CheckDBVersion("V1.413")
        bool below1300;     // LastVersLower("V1.300")
    };
    const Case cases[] = {{"V1.500", true, false},  {"V1.413", false, false}, {"V1.190", false, true},
                          {"V0", false, false},     {"abc", false, false},    {" V1.29 ", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        env.Exec(GAME_DATA, std::string("UPDATE tx_version SET db_vers = '") + c.stored + "'");
        G_WRAPPER::ResetDBVersionCache();
        EXPECT_EQ(G_WRAPPER::CheckDBVersion("V1.413"), c.newer);
        EXPECT_EQ(G_WRAPPER::LastVersLower("V1.300"), c.below1300);
    }
    EXPECT_NE(env.EventLog().find("Database needs current Version of DURAR! - DB-Vers: 1.500 <> EXE-Vers: 1.413"),
              std::string::npos);

    // Read once per run; while the table has none, the configuration's.
    env.Exec(GAME_DATA, "UPDATE tx_version SET db_vers = 'V1.100'");
    EXPECT_EQ(G_WRAPPER::GetCurrDBVersion(), " V1.29 ");
    env.Exec(GAME_DATA, "DELETE FROM tx_version");
    G_WRAPPER::ResetDBVersionCache();
    global_set_ini_value("MISC", "zolt_db_version", DataCont(XString("V1.180")));
    EXPECT_TRUE(G_WRAPPER::LastVersLower("V1.190"));
    global_set_ini_value("MISC", "zolt_db_version", DataCont(XString()));
    EXPECT_FALSE(G_WRAPPER::LastVersLower("V1.190"));
}

}  // namespace
