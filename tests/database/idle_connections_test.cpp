#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "core/errorlist.h"
#include "database/db_state.h"
#include "database/idle_connections.h"
#include "database/local_db_data.h"
#include "db_test_env.h"

namespace {

using dbtest::DbEnv;

size_t OpenConnections()
{
    DatabaseState& s = DbState();
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    return s.connections.size();
}

void Exec(const std::string& sql)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql);
}

int CountRows(const char* table)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(std::string("SELECT COUNT(*) FROM ") + table);
    return db.GetValue(0, 0).GetInt();
}

TEST(IdleConnectionsTest, TheNextObjectOnTheThreadTakesTheConnectionBack)
{
    DbEnv env;
    Exec("CREATE TABLE t (a INTEGER)");
    ASSERT_EQ(idle_connections::Count(), 1u);
    const size_t open = OpenConnections();
    {
        LocalDBData db(GAME_DATA, true);
        EXPECT_EQ(idle_connections::Count(), 0u);
        EXPECT_EQ(OpenConnections(), open);
        db.DoSQL("INSERT INTO t (a) VALUES (1)");
    }
    EXPECT_EQ(idle_connections::Count(), 1u);
    EXPECT_EQ(CountRows("t"), 1);

    // Two at once: the second opens its own, and both are kept.
    {
        LocalDBData a(GAME_DATA, true);
        LocalDBData b(GAME_DATA, true);
        a.DoSQL("SELECT a FROM t");
        b.DoSQL("SELECT a FROM t");
    }
    EXPECT_EQ(idle_connections::Count(), 2u);
    // Beyond the limit per file the longest idle is closed.
    {
        LocalDBData a(GAME_DATA, true);
        LocalDBData b(GAME_DATA, true);
        LocalDBData c(GAME_DATA, true);
        c.DoSQL("SELECT a FROM t");
    }
    EXPECT_EQ(idle_connections::Count(), idle_connections::kPerFile);
    ResetDatabaseState();
    EXPECT_EQ(idle_connections::Count(), 0u);
}

TEST(IdleConnectionsTest, AFileDeletedOrReplacedIsNeverReadThroughTheOldConnection)
{
    DbEnv env;
    Exec("CREATE TABLE old_file (a INTEGER)");
    ASSERT_EQ(idle_connections::Count(), 1u);
    const std::string path = DbEnv::DbFile(GAME_DATA);

    // Deleted: the object makes the file again, empty.
    std::filesystem::remove(path);
    {
        LocalDBData db(GAME_DATA, true);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(db.TableExists("old_file"));
        db.DoSQL("CREATE TABLE second_file (a INTEGER)");
    }

    // Replaced by another file put in place under the same name.
    const std::string other = path + ".other";
    {
        CppSQLite3DB conn;
        conn.Open(other);
        conn.ExecDML("CREATE TABLE third_file (a INTEGER)");
    }
    std::filesystem::rename(other, path);
    LocalDBData db(GAME_DATA, true);
    EXPECT_TRUE(db.TableExists("third_file"));
    EXPECT_FALSE(db.TableExists("second_file"));
}

TEST(IdleConnectionsTest, AConnectionChangedBeyondItsFileOrFailedIsClosed)
{
    DbEnv env;
    Exec("CREATE TABLE t (a INTEGER)");
    const std::string attached = env.tmp.str() + "/attached.db";
    struct Case {
        const char* name;
        std::string sql;
        bool raises;
    };
    const Case cases[] = {
        {"pragma", "PRAGMA query_only = 1", false},
        {"attached", "ATTACH DATABASE '" + attached + "' AS extra", false},
        {"temporary table", "CREATE TEMP TABLE scratch (a INTEGER)", false},
        {"failed statement", "SELECT missing FROM t", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        CppSQLite3DB::SetDefaultBusyTimeout(0);
        {
            LocalDBData db(GAME_DATA, true);
            if (c.raises)
                EXPECT_THROW(db.DoSQL(c.sql), ErrorList);
            else
                db.DoSQL(c.sql);
        }
        EXPECT_EQ(idle_connections::Count(), 0u);
        // The next use is a plain connection: it writes, sees no attachment
        // and no temporary table.
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("INSERT INTO t (a) VALUES (1)");
        EXPECT_THROW(db.DoSQL("SELECT * FROM extra.sqlite_master"), ErrorList);
        EXPECT_THROW(db.DoSQL("SELECT a FROM scratch"), ErrorList);
    }
}

TEST(IdleConnectionsTest, AnOpenTransactionOrAStopFlagDoesNotOutliveTheObject)
{
    DbEnv env;
    Exec("CREATE TABLE t (a INTEGER)");
    std::atomic<bool> stop{false};
    {
        LocalDBData db(GAME_DATA, true);
        db.StopWhen(&stop);
        db.BeginTrans();
        db.DoSQL("INSERT INTO t (a) VALUES (1)");
        db.Close();  // rolls back
    }
    stop = true;
    // The stop flag of the last user does not stop the next one.
    EXPECT_EQ(CountRows("t"), 0);
    Exec("INSERT INTO t (a) VALUES (2)");
    EXPECT_EQ(CountRows("t"), 1);

    // Another thread's connection neither reaches this thread nor stays open.
    const size_t open = OpenConnections();
    const size_t idle = idle_connections::Count();
    std::thread([] { EXPECT_EQ(CountRows("t"), 1); }).join();
    EXPECT_EQ(idle_connections::Count(), idle);
    EXPECT_EQ(OpenConnections(), open);
}

}  // namespace
