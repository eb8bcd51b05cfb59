#include <gtest/gtest.h>

#include <string>

#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "database/startup/seed_data.h"
#include "startup_env.h"

namespace {

using starttest::StartupEnv;

class SeedDataTest : public ::testing::Test {
protected:
    void SetUp() override { env.FreshInstall(); }
    StartupEnv env;
};

TEST_F(SeedDataTest, SeedRowsAsStored)
{
    // Mission type 10 has no names; 15's German name is Windows-1252.
    EXPECT_EQ(env.One(GAME_DATA, "SELECT miss_type_kz FROM ts_mission_type WHERE miss_type_id = 10"),
              "AIRLINE_AD_HOC");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_mission_type_bez WHERE miss_type_id = 10"), "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_mission_type WHERE miss_type_id = 6"), "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT hex(miss_type_bez) FROM ts_mission_type_bez WHERE miss_type_id = 15 AND "
                                 "sprach_id = 1"),
              "DC62657266FC6872756E67");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(special) FROM (SELECT special FROM ts_mission_type WHERE "
                                 "miss_type_id IN (5, 7) ORDER BY miss_type_id)"),
              "0,1");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT value || '/' || optional FROM ts_req_miss_zuord WHERE miss_type_id = 4"),
              "18000.0/0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT req_type_bez FROM ts_req_type_bez WHERE req_type_id = 6 AND sprach_id = 2"),
              "Citie-overflight");
    EXPECT_EQ(seed::RowCount(seed::MissionTypes()), 14);
}

TEST_F(SeedDataTest, FboWithoutMissionTypesGetsThemAll)
{
    env.Exec(GAME_DATA, "DELETE FROM ts_fbo_type_zuord");
    DatabaseHandler handler;
    {
        // No FBO: nothing happens.
        LocalDBData db(GAME_DATA, true);
        handler.AddFBOTypes(db);
    }
    EXPECT_EQ(env.Count(GAME_DATA, "ts_fbo_type_zuord"), 0);

    const std::string columns = env.One(GAME_DATA, "SELECT group_concat(name) FROM pragma_table_info('ts_fbo')");
    std::string zeros = "7";
    for (char c : columns) {
        if (c == ',') {
            zeros += ",0";
        }
    }
    env.Exec(GAME_DATA, "INSERT INTO ts_fbo (" + columns + ") VALUES (" + zeros + ")");
    env.Exec(GAME_DATA, "INSERT INTO ts_fbo (" + columns + ") VALUES (" + std::string("8") + zeros.substr(1) + ")");
    env.Exec(GAME_DATA, "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES (8, 3)");
    {
        LocalDBData db(GAME_DATA, true);
        handler.AddFBOTypes(db);
    }
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 7"), "14");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(miss_type_id) FROM ts_fbo_type_zuord WHERE fbo_id = 8"), "3");
}

TEST_F(SeedDataTest, MissingMissionTypesAreReplacedAtTheNextStart)
{
    env.Exec(GAME_DATA, "DELETE FROM ts_mission_type WHERE miss_type_id > 12; "
                        "UPDATE ts_mission_type_bez SET miss_type_bez = 'changed'");
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.Count(GAME_DATA, "ts_mission_type"), 14);
    EXPECT_EQ(env.Count(GAME_DATA, "ts_mission_type_bez"), 26);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_mission_type_bez WHERE miss_type_bez = 'changed'"), "0");
}

TEST_F(SeedDataTest, LoaderFailureIsRaisedAndKeepsEarlierRows)
{
    // The currencies exist already: the first insert breaks the key.
    DatabaseHandler handler;
    try {
        handler.AddCurrency();
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 19u);
    }
    EXPECT_EQ(env.Count(GAME_DATA, "ts_currency"), 2);
}

}  // namespace
