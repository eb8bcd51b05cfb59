// A rebuild whose copy silently drops a row is refused: the row count check
// raises 2007122303, rolls back and leaves the table as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "db_test_env.h"

namespace {

// Every row of a query on the file, read with SQLite itself: "a|b|;".
std::string Dump(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* t = sqlite3_column_text(stmt, i);
                out += (t ? reinterpret_cast<const char*>(t) : "NULL") + std::string("|");
            }
            out += ";";
        }
    } else {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

constexpr TableFieldDef kEnd = {nullptr, nullptr, nullptr, nullptr, false, false, false};

// The new layout skips, without an error, every row whose name is null: the
// copy into tmp_ then holds fewer rows than the table.
const TableFieldDef kSkipsNullNames[] = {
    {"t_lossy", "id", "INTEGER", "NOT NULL", true, true, true},
    {"t_lossy", "name", "TEXT", "NOT NULL ON CONFLICT IGNORE", false, false, false},
    {"t_lossy", "extra", "INTEGER", "NOT NULL", false, false, false},
    kEnd,
};

TEST(RebuildRowsLost, CopyThatDropsARowLeavesTheTableUnchanged)
{
    dbtest::DbEnv env;
    const std::string path = dbtest::DbEnv::DbFile(GAME_DATA);
    LocalDBData db(GAME_DATA, true);
    LocalDBData db2(GAME_DATA, true);
    db.DoSQL("CREATE TABLE t_lossy (id INTEGER NOT NULL, name TEXT, PRIMARY KEY (id))");
    db.DoSQL("INSERT INTO t_lossy VALUES (1, 'one')");
    db.DoSQL("INSERT INTO t_lossy VALUES (2, NULL)");
    db.DoSQL("INSERT INTO t_lossy VALUES (3, 'three')");
    const std::string rows = "1|one|;2|NULL|;3|three|;";
    const std::string schema = Dump(path, "SELECT sql FROM sqlite_master WHERE name = 't_lossy'");

    DatabaseHandler handler;
    std::vector<std::string> added;
    EXPECT_FALSE(handler.CheckSetUpdate(db, db2, "t_lossy", kSkipsNullNames, added, false));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Dump(path, "SELECT * FROM t_lossy ORDER BY id"), rows);
    EXPECT_EQ(Dump(path, "SELECT sql FROM sqlite_master WHERE name = 't_lossy'"), schema);
    EXPECT_EQ(Dump(path, "SELECT name FROM sqlite_master WHERE name = 'tmp_t_lossy'"), "");
    const std::string errors = env.Read(env.plugin() + "error.log");
    EXPECT_NE(errors.find("[2007122303]"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Rows lost while copying t_lossy to tmp_t_lossy"), std::string::npos) << errors;
}

}  // namespace
