// Database work on other threads stops when interrupted: a running
// statement, a wait for another connection's lock, and the start-up's
// VACUUM, which the next start redoes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "startup_env.h"

namespace {

using namespace std::chrono_literals;
using starttest::StartupEnv;

// Another program's connection holding the write lock of a file.
class WriteLock {
public:
    explicit WriteLock(const std::string& path)
    {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() { Release(); }
    void Release()
    {
        if (db) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            db = nullptr;
        }
    }

private:
    sqlite3* db = nullptr;
};

// Waits until a statement containing `text` is registered as running.
bool WaitUntilRunning(const std::string& text)
{
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        {
            DatabaseState& state = DbState();
            std::lock_guard<std::timed_mutex> lock(state.runningMutex);
            for (const RunningStatement& r : state.running) {
                if (r.sql.find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Waits for the worker for at most `limit`; on a timeout `unblock` lets it
// end so that the test can fail instead of hanging.
template <typename T, typename Unblock>
bool EndsWithin(std::future<T>& work, std::chrono::milliseconds limit, Unblock unblock)
{
    const bool ended = work.wait_for(limit) == std::future_status::ready;
    if (!ended) {
        unblock();
        work.wait();
    }
    return ended;
}

class InterruptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        LocalDBData::SetSqlLogDefault(true);
        // Without the interrupt a waiting statement would wait this long.
        CppSQLite3DB::SetDefaultBusyTimeout(30000);
    }
    void TearDown() override { ResumeDatabaseWork(); }

    StartupEnv env;
};

TEST_F(InterruptTest, StatementsOfOtherThreadsStopAndTheInterruptersGoOn)
{
    struct Case {
        const char* name;
        bool locked;  // waits for a lock, or computes
        const char* sql;
    };
    const Case cases[] = {
        {"waiting for a lock", true, "UPDATE tx_version SET db_vers = db_vers"},
        {"running", false,
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000000) "
         "SELECT COUNT(*) FROM c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLock lock(StartupEnv::DbFile(GAME_DATA));
        if (!c.locked) {
            lock.Release();
        }
        std::future<uint32_t> work = std::async(std::launch::async, [&c] {
            LocalDBData db(GAME_DATA, true);
            try {
                db.DoSQL(c.sql);
            } catch (const ErrorList& e) {
                return e.GetErrorCode();
            }
            return 0u;
        });
        ASSERT_TRUE(WaitUntilRunning(c.sql));
        InterruptDatabaseWork();
        // The interrupting thread's own statements still run.
        LocalDBData own(GAME_DATA, true);
        EXPECT_EQ(own.DoSQL("SELECT db_vers FROM tx_version"), 1);
        EXPECT_TRUE(EndsWithin(work, 3000ms, [&lock] { lock.Release(); }));
        EXPECT_EQ(work.get(), static_cast<uint32_t>(SQLITE_INTERRUPT));
        ResumeDatabaseWork();
        // An interrupt the stop asked for is noted, not logged as an error.
        EXPECT_EQ(env.ErrorLog().find("SQLITE_INTERRUPT"), std::string::npos) << env.ErrorLog();
        EXPECT_NE(env.EventLog().find("SQLITE_INTERRUPT"), std::string::npos);
    }
    // A statement after the interrupt is refused the same way.
    InterruptDatabaseWork();
    std::async(std::launch::async, [] {
        LocalDBData db(GAME_DATA, true);
        EXPECT_THROW(db.DoSQL("SELECT 1"), ErrorList);
    }).wait();
    ResumeDatabaseWork();
    EXPECT_EQ(env.ErrorLog().find("SQLITE_INTERRUPT"), std::string::npos) << env.ErrorLog();
}

// The start-up's long work, interrupted while it waits for the write lock:
// the start ends at once without a repair run, and the next start redoes it.
TEST(InterruptedStartUp, EndsAtOnceAndTheNextStartRedoesTheWork)
{
    struct Case {
        const char* name;
        bool vacuum;          // the VACUUM, or the upgrade of tx_version
        const char* waiting;  // the statement interrupted while it waits for the lock
        const char* running;  // the work the next start redoes
    };
    // A write transaction takes the lock at its BEGIN.
    const Case cases[] = {
        {"VACUUM", true, "VACUUM", "VACUUM"},
        {"upgrade", false, "BEGIN TRANSACTION", "CREATE TABLE tmp_tx_version"},
    };
    const std::string columns = "SELECT COUNT(*) FROM pragma_table_info('tx_version')";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupEnv env;
        env.FreshInstall();
        LocalDBData::SetSqlLogDefault(true);
        CppSQLite3DB::SetDefaultBusyTimeout(30000);
        global_set_ini_value("DATABASE", "correct_done", DataCont(!c.vacuum));
        if (!c.vacuum) {
            env.Exec(GAME_DATA, "CREATE TABLE old_version AS SELECT vers_id, db_vers FROM tx_version; "
                                "DROP TABLE tx_version; ALTER TABLE old_version RENAME TO tx_version;");
        }
        WriteLock lock(StartupEnv::DbFile(GAME_DATA));
        std::future<bool> start = std::async(std::launch::async, [&env] { return env.Init(); });
        ASSERT_TRUE(WaitUntilRunning(c.waiting));
        InterruptDatabaseWork();
        EXPECT_TRUE(EndsWithin(start, 3000ms, [&lock] { lock.Release(); }));
        EXPECT_FALSE(start.get());
        EXPECT_EQ(env.EventLog().find("Try self repair"), std::string::npos);
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "0");
        EXPECT_EQ(env.One(GAME_DATA, columns), c.vacuum ? "3" : "2");

        ResumeDatabaseWork();
        lock.Release();
        env.ClearSqlLog();
        EXPECT_TRUE(env.Init());
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "correct_done"), "1");
        EXPECT_EQ(env.One(GAME_DATA, columns), "3");
        bool redone = false;
        for (const std::string& line : env.SqlLog()) {
            redone = redone || line.find(c.running) != std::string::npos;
        }
        EXPECT_TRUE(redone);
    }
}

}  // namespace
