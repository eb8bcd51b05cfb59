#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "game/startup/seed_data.h"
#include "database/table_defs.h"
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

const TableFieldDef* DefsOf(const std::string& table)
{
    for (const TableDefInfo& info : AllTableDefs()) {
        if (table == info.table) {
            return info.fields;
        }
    }
    return nullptr;
}

// The first `n` rows of a seeded table; `failing` adds a row SQLite refuses
// (null key) after them.
std::vector<SeedRow> FirstRows(const seed::SeedTable& spec, int n, bool failing)
{
    std::vector<SeedRow> rows(spec.rows(), spec.rows() + n);
    if (failing) {
        rows.emplace_back();
    }
    rows.emplace_back();
    rows.back().end = true;
    return rows;
}

// Stops in the middle of seeding each table: after none, half or all but one
// of its rows.
TEST_F(SeedDataTest, KillPointsOfEachSeededTable)
{
    DatabaseHandler handler;
    for (const seed::SeedTable* spec = seed::Tables(); spec->table != nullptr; ++spec) {
        const std::string table = spec->table;
        const int all = seed::RowCount(spec->rows());
        const std::string keys = "SELECT group_concat(k) FROM (SELECT " + std::string(spec->columns[0]) +
                                 (spec->keyCount > 1 ? " || '/' || " + std::string(spec->columns[1]) : "") +
                                 " AS k FROM " + table + " ORDER BY k)";
        const std::string fullKeys = env.One(GAME_DATA, keys);
        for (int n : {0, all / 2, all - 1}) {
            SCOPED_TRACE(table + " stopped after " + std::to_string(n) + " rows");
            // A failure while the table is created leaves no table behind.
            env.Exec(GAME_DATA, "DROP TABLE " + table);
            {
                LocalDBData db(GAME_DATA, true);
                const std::vector<SeedRow> rows = FirstRows(*spec, n, true);
                EXPECT_THROW(handler.CreateSeededTable(db, DefsOf(table), rows.data()), ErrorList);
            }
            EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM sqlite_master WHERE name = '" + table + "'"), "0");

            // A table an older start left short of its rows is completed by key.
            {
                LocalDBData db(GAME_DATA, true);
                const std::vector<SeedRow> rows = FirstRows(*spec, n, false);
                handler.CreateSeededTable(db, DefsOf(table), rows.data());
            }
            ASSERT_EQ(env.Count(GAME_DATA, table), n);
            ASSERT_TRUE(env.Init());
            EXPECT_EQ(env.Count(GAME_DATA, table), all);
            EXPECT_EQ(env.One(GAME_DATA, keys), fullKeys);
        }
    }
}

TEST_F(SeedDataTest, CompleteTablesGetNoRowsTwice)
{
    DatabaseHandler handler;
    LocalDBData db(GAME_DATA, true);
    for (const seed::SeedTable* spec = seed::Tables(); spec->table != nullptr; ++spec) {
        SCOPED_TRACE(spec->table);
        EXPECT_EQ(handler.FillSeedRows(db, *spec, spec->rows()), 0);
        EXPECT_EQ(env.Count(GAME_DATA, spec->table), seed::RowCount(spec->rows()));
    }
}

}  // namespace
