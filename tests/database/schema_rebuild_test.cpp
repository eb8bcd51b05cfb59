// Rebuilding a table to new definitions keeps its rows, or leaves it as it was.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "schema_support.h"

using schematest::Exec;
using schematest::Inspector;

namespace {

constexpr TableFieldDef kEnd = {nullptr, nullptr, nullptr, nullptr, false, false, false};

// The stored layout: id, name.
const TableFieldDef kDemo[] = {
    {"t_demo", "id", "INTEGER", "NOT NULL", true, true, true},
    {"t_demo", "name", "TEXT", "NOT NULL", false, true, false},
    kEnd,
};

// A program that added one column of every type.
const TableFieldDef kDemoGrown[] = {
    {"t_demo", "id", "INTEGER", "NOT NULL", true, true, true},
    {"t_demo", "name", "TEXT", "NOT NULL", false, true, false},
    {"t_demo", "n_int", "INTEGER", "NOT NULL", false, false, false},
    {"t_demo", "n_real", "REAL", "NOT NULL", false, true, false},
    {"t_demo", "n_text", "TEXT", "NOT NULL", false, false, false},
    {"t_demo", "n_date", "NUMERIC", "NOT NULL", false, false, false},
    kEnd,
};

// The same count as kDemo, the second column renamed.
const TableFieldDef kDemoRenamed[] = {
    {"t_demo", "id", "INTEGER", "NOT NULL", true, true, true},
    {"t_demo", "label", "TEXT", "NOT NULL", false, false, false},
    kEnd,
};

// Names made unique, with a third column so that the count differs.
const TableFieldDef kDemoUniqueNames[] = {
    {"t_demo", "id", "INTEGER", "NOT NULL", false, true, false},
    {"t_demo", "name", "TEXT", "NOT NULL", true, true, true},
    {"t_demo", "extra", "INTEGER", "NOT NULL", false, false, false},
    kEnd,
};

class SchemaRebuildTest : public schematest::DbTest {
protected:
    void SetUp() override
    {
        db_ = Open(GAME_DATA);
        db2_ = Open(GAME_DATA);
    }

    // Creates t_demo as kDemo with three rows.
    void MakeDemo()
    {
        handler_.CreateTable(*db_, kDemo);
        Exec(Path(), "INSERT INTO t_demo VALUES (1, 'one'); INSERT INTO t_demo VALUES (2, 'two');"
                     "INSERT INTO t_demo VALUES (3, 'three');");
    }

    std::string Path() { return PathOf(GAME_DATA); }

    std::vector<std::string> Columns(const std::string& table)
    {
        std::vector<std::string> out;
        for (const auto& row : Inspector(Path()).Rows("SELECT name FROM pragma_table_info(?) ORDER BY cid", table)) {
            out.push_back(row[0]);
        }
        return out;
    }

    std::string Dump(const std::string& sql) const
    {
        std::string out;
        for (const auto& row : Inspector(PathOf(GAME_DATA)).Rows(sql)) {
            for (const auto& cell : row) {
                out += cell + "|";
            }
            out += ";";
        }
        return out;
    }

    DatabaseHandler handler_;
    std::unique_ptr<LocalDBData> db_;
    std::unique_ptr<LocalDBData> db2_;
    std::vector<std::string> added_{"stale"};
};

TEST_F(SchemaRebuildTest, NewColumnsKeepRowsAndGetTheEmptyValueOfTheirType)
{
    MakeDemo();
    const int64_t pinned = 1797246000;  // a fixed wall clock for the date column
    zclock::SetWallSecondsForTest(pinned);
    ASSERT_TRUE(handler_.AreFieldsDifferent(*db_, "t_demo", kDemoGrown));
    const bool rebuilt = handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoGrown, added_, false);
    zclock::UseSystemClocks();
    ASSERT_TRUE(rebuilt);

    EXPECT_EQ(added_, (std::vector<std::string>{"n_int", "n_real", "n_text", "n_date"}));
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name", "n_int", "n_real", "n_text", "n_date"}));
    const std::time_t t = static_cast<std::time_t>(pinned);
    std::tm local{};
    localtime_r(&t, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    const std::string tail = std::string("0|real|0.0||") + when + "|;";
    EXPECT_EQ(Dump("SELECT id, name, n_int, typeof(n_real), n_real, n_text, n_date FROM t_demo ORDER BY id"),
              "1|one|" + tail + "2|two|" + tail + "3|three|" + tail);
    const Inspector in(Path());
    EXPECT_FALSE(in.HasTable("tmp_t_demo"));
    EXPECT_EQ(in.One("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'idx_t_demo_n_real'"), "1");
    EXPECT_EQ(in.One("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'idx_tmp_%'"), "0");
    EXPECT_FALSE(handler_.AreFieldsDifferent(*db_, "t_demo", kDemoGrown));
}

TEST_F(SchemaRebuildTest, ColumnsNoLongerDefinedAreDropped)
{
    handler_.CreateTable(*db_, kDemoGrown);
    Exec(Path(), "INSERT INTO t_demo VALUES (7, 'seven', 1, 2.5, 'x', '2020-01-01 00:00:00')");
    ASSERT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemo, added_, false));
    EXPECT_TRUE(added_.empty());
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(Dump("SELECT * FROM t_demo"), "7|seven|;");
}

TEST_F(SchemaRebuildTest, RenamedColumnIsRebuiltOnlyWhenForced)
{
    MakeDemo();
    EXPECT_FALSE(handler_.AreFieldsDifferent(*db_, "t_demo", kDemoRenamed));
    EXPECT_FALSE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoRenamed, added_, false));
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name"}));

    ASSERT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoRenamed, added_, true));
    EXPECT_EQ(added_, std::vector<std::string>{"label"});
    EXPECT_EQ(Dump("SELECT id, label FROM t_demo ORDER BY id"), "1||;2||;3||;");
}

TEST_F(SchemaRebuildTest, ForcedRebuildKeepsAnUnchangedTable)
{
    MakeDemo();
    ASSERT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemo, added_, true));
    EXPECT_TRUE(added_.empty());
    EXPECT_EQ(Dump("SELECT * FROM t_demo ORDER BY id"), "1|one|;2|two|;3|three|;");
}

TEST_F(SchemaRebuildTest, EmptyTableIsCreatedAgain)
{
    handler_.CreateTable(*db_, kDemoGrown);
    ASSERT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemo, added_, false));
    EXPECT_TRUE(added_.empty());
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name"}));
}

TEST_F(SchemaRebuildTest, LeftoverCopyIsDroppedWhenTheTableHoldsTheRows)
{
    MakeDemo();
    Exec(Path(), "CREATE TABLE tmp_t_demo(junk TEXT); INSERT INTO tmp_t_demo VALUES ('old');");
    ASSERT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoGrown, added_, false));
    EXPECT_FALSE(Inspector(Path()).HasTable("tmp_t_demo"));
    EXPECT_EQ(Dump("SELECT id, name FROM t_demo ORDER BY id"), "1|one|;2|two|;3|three|;");
}

// An interrupted rebuild of an older program left the rows only in the copy.
class SchemaLeftoverTest : public SchemaRebuildTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SchemaLeftoverTest, RowsOfALeftoverCopyAreRestored)
{
    const bool mainExists = GetParam();
    handler_.CreateTable(*db_, kDemo);
    Exec(Path(), "CREATE TABLE tmp_t_demo(id INTEGER NOT NULL, name TEXT NOT NULL);"
                 "INSERT INTO tmp_t_demo VALUES (4, 'four'); INSERT INTO tmp_t_demo VALUES (5, 'five');");
    if (!mainExists) {
        Exec(Path(), "DROP TABLE t_demo");
    }
    const TableDefInfo info{"t_demo", GAME_DATA, kDemoGrown, TableUpgrade::Rebuild};
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, info, added_), TableCheck::Rebuilt);
    EXPECT_EQ(added_, (std::vector<std::string>{"n_int", "n_real", "n_text", "n_date"}));
    EXPECT_FALSE(Inspector(Path()).HasTable("tmp_t_demo"));
    EXPECT_EQ(Dump("SELECT id, name, n_int FROM t_demo ORDER BY id"), "4|four|0|;5|five|0|;");
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, info, added_), TableCheck::Unchanged);
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, SchemaLeftoverTest, ::testing::Values(false, true));

TEST_F(SchemaRebuildTest, FailedCopyLeavesTheTableAsItWas)
{
    MakeDemo();
    Exec(Path(), "INSERT INTO t_demo VALUES (4, 'one')");  // breaks the new unique key on name
    const std::string before = Dump("SELECT * FROM t_demo ORDER BY id");
    EXPECT_FALSE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoUniqueNames, added_, false));
    EXPECT_TRUE(added_.empty());
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(Dump("SELECT * FROM t_demo ORDER BY id"), before);
    EXPECT_FALSE(Inspector(Path()).HasTable("tmp_t_demo"));
    // The connection is usable afterwards and outside any transaction.
    EXPECT_TRUE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", kDemoGrown, added_, false));
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM t_demo"), "4|;");
}

// A player's failures table of the form without the row key (one row per
// failure index) keeps its rows at the start-up, each numbered, and then takes
// the same failure for another aircraft.
TEST_F(SchemaRebuildTest, StoredFailuresKeepTheirRowsWhenTheRowKeyIsAdded)
{
    Exec(Path(), "CREATE TABLE tb_planes_failures(failure_id INTEGER NOT NULL, owner_id INTEGER NOT NULL, "
                 "plane_id INTEGER NOT NULL, account_id INTEGER NOT NULL, failure TEXT NOT NULL, "
                 "failure_date NUMERIC NOT NULL, repair_price REAL NOT NULL, repair_date NUMERIC NOT NULL, "
                 "failure_type INTEGER NOT NULL, condition_type INTEGER NOT NULL, condition_value REAL NOT NULL, "
                 "status INTEGER NOT NULL, failure_idx INTEGER NOT NULL , PRIMARY KEY (failure_id) , "
                 "UNIQUE (failure_id));"
                 "CREATE UNIQUE INDEX idx_tb_planes_failures_failure_id ON tb_planes_failures(failure_id);"
                 "INSERT INTO tb_planes_failures VALUES (2, 1, 10, 1, 'Door locks', '2026-01-01 10:00:00', 120, "
                 "'2026-01-01 10:00:00', 2, 0, 0, 0, 0);"
                 "INSERT INTO tb_planes_failures VALUES (2001, 1, 10, 1, 'Tyres', '2026-01-02 10:00:00', 80, "
                 "'2026-01-02 10:00:00', 1, 3, 0.5, 1, 4);");
    const TableDefInfo* info = FindTableDef("tb_planes_failures");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, *info, added_), TableCheck::Rebuilt);
    EXPECT_EQ(added_, (std::vector<std::string>{"fail_row_id"}));
    EXPECT_EQ(Dump("SELECT failure_id, failure, repair_price, status, failure_idx, condition_value "
                   "FROM tb_planes_failures ORDER BY failure_id"),
              "2|Door locks|120.0|0|0|0.0|;2001|Tyres|80.0|1|4|0.5|;");
    EXPECT_EQ(Dump("SELECT COUNT(DISTINCT fail_row_id), MIN(fail_row_id) > 0 FROM tb_planes_failures"), "2|1|;");
    Exec(Path(), "INSERT INTO tb_planes_failures (failure_id, owner_id, plane_id, account_id, failure, failure_date, "
                 "repair_price, repair_date, failure_type, condition_type, condition_value, status, failure_idx) "
                 "VALUES (2, 2, 11, 1, 'Door locks', '2026-01-03 10:00:00', 120, '2026-01-03 10:00:00', 2, 0, 0, "
                 "0, 0)");
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM tb_planes_failures WHERE failure_id = 2"), "2|;");
    EXPECT_FALSE(handler_.AreFieldsDifferent(*db_, "tb_planes_failures", info->fields));
}

TEST_F(SchemaRebuildTest, NamesOutsideTheListsAreRefused)
{
    MakeDemo();
    EXPECT_FALSE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo; DROP TABLE t_demo", kDemoGrown, added_, true));
    EXPECT_FALSE(handler_.AreFieldsDifferent(*db_, "t_demo; DROP TABLE t_demo", kDemoGrown));
    const TableFieldDef bad[] = {{"t_bad", "x TEXT); DROP TABLE t_demo; --", "TEXT", "NOT NULL", false, false, false},
                                 kEnd};
    EXPECT_THROW(handler_.CreateTable(*db_, bad), ErrorList);
    // A list that belongs to another table is not applied to this one.
    EXPECT_FALSE(handler_.CheckSetUpdate(*db_, *db2_, "t_demo", table_def::tx_version, added_, true));
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM t_demo"), "3|;");
    EXPECT_EQ(Columns("t_demo"), (std::vector<std::string>{"id", "name"}));
}

TEST_F(SchemaRebuildTest, UpgradeRulesOfTheStartUp)
{
    MakeDemo();
    // Never compared: a changed count leaves the table and its rows.
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, {"t_demo", GAME_DATA, kDemoGrown, TableUpgrade::CreateOnly}, added_),
              TableCheck::Unchanged);
    EXPECT_EQ(Columns("t_demo").size(), 2u);
    // Dropped and created empty.
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, {"t_demo", GAME_DATA, kDemoGrown, TableUpgrade::Recreate}, added_),
              TableCheck::Recreated);
    EXPECT_EQ(Columns("t_demo").size(), 6u);
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM t_demo"), "0|;");

    // The requirements table takes the contracts with it.
    handler_.CreateTable(*db_, table_def::tb_missions);
    Exec(Path(), "CREATE TABLE tb_missions_req(req_id INTEGER NOT NULL, mission_id INTEGER NOT NULL);"
                 "INSERT INTO tb_missions_req VALUES (1, 1);");
    Exec(Path(), "INSERT INTO tb_missions SELECT 1,0,0,1,1,0,1,0,0,0,0,0,0,0,0,0,0,'2026-01-01',0,1,80,0,"
                 "'EDDF',1,50.0,8.5,NULL,NULL,'',0,0,'EDDM',2,48.3,11.7,300.0,1000.0,0,0");
    const TableDefInfo* req = FindTableDef("tb_missions_req");
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(handler_.CheckTable(*db_, *db2_, *req, added_), TableCheck::Recreated);
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM tb_missions"), "0|;");
    EXPECT_EQ(Columns("tb_missions_req").size(), 9u);
    EXPECT_EQ(Columns("tb_missions").size(), 39u);
}

}  // namespace
