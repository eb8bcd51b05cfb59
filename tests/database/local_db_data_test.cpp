#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <filesystem>
#include <stdexcept>
#include <sstream>
#include <string>

#include "core/errorlist.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "db_test_env.h"

namespace {

using dbtest::DbEnv;

int CountRows(uint32_t kind, const char* table)
{
    LocalDBData db(kind, true);
    db.DoSQL(std::string("SELECT COUNT(*) FROM ") + table);
    return db.GetValue(0, 0).GetInt();
}

TEST(LocalDBDataKindsTest, FileAndLabelOfEachKind)
{
    struct Case {
        uint32_t kind;
        const char* file;  // last part of the path; empty: no file
        const char* label;
    };
    const Case cases[] = {
        {DB_UNDEF, "", ""},
        {LOC_DATA, "database/world_12.zlt", "LOC"},
        {GAME_DATA, "database/zoltair.zlt", "GAME"},
        {MPLY_DATA, "", "MPLY"},
        {SURFCE_DATA, "", ""},
        {BAKUP_DATA, "", ""},
        {INSTALL_DB, "Resources/plugins/Zoltair/64/data/init_data", "INSTALL"},
        {USR_DATA, "database/user.zlt", "USR"},
        {XP11_LOC_DATA, "database/world.zlt", "LOC"},
        {SYNC_DATA, "database/sync.zlt", "SYNC"},
    };
    DbEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LocalDBData db(c.kind, true);
        EXPECT_EQ(db.GetDBLabelText(), c.label);
        EXPECT_EQ(GetDBLabel(c.kind), c.label);
        std::string file = c.file;
        if (file.empty()) {
            EXPECT_TRUE(db.IsFailed());
            EXPECT_FALSE(db.HasConnection());
            EXPECT_EQ(db.GetDBPath(), "");
            EXPECT_THROW(db.DoSQL("CREATE TABLE t (a)"), ErrorList);
            EXPECT_THROW(db.TableExists("t"), ErrorList);
            EXPECT_THROW(db.GetTableList(), ErrorList);
            EXPECT_EQ(db.GetFieldCount(), 0);
            EXPECT_FALSE(db.HasRow(0));
            EXPECT_EQ(db.GetValue(0, 0).GetType(), DC_UNDEFINED);
            EXPECT_EQ(db.GetColName(0), "");
            continue;
        }
        EXPECT_FALSE(db.IsFailed());
        const std::string& path = db.GetDBPath();
        ASSERT_GE(path.size(), file.size());
        EXPECT_EQ(path.substr(path.size() - file.size()), file);
        // Created empty on first use, then usable.
        EXPECT_TRUE(std::filesystem::exists(path));
        db.DoSQL("CREATE TABLE t (a)");
        EXPECT_TRUE(db.TableExists("t"));
    }
}

TEST(LocalDBDataKindsTest, LocationFileBeforeVersion12)
{
    DbEnv env(11550);
    LocalDBData db(LOC_DATA, true);
    EXPECT_EQ(std::filesystem::path(db.GetDBPath()).filename(), "world.zlt");
}

TEST(LocalDBDataKindsTest, UnopenedAndDefaultObjects)
{
    DbEnv env;
    LocalDBData none(GAME_DATA, false);
    EXPECT_FALSE(none.HasConnection());

    LocalDBData later;
    EXPECT_TRUE(later.Open(GAME_DATA));
    later.DoSQL("CREATE TABLE t (a)");
    EXPECT_TRUE(later.TableExists("t"));
    LocalDBData bad;
    EXPECT_FALSE(bad.Open(MPLY_DATA));
}

// A write without a database raises with the file's path: no connection, or
// a file that could not be made.
TEST(LocalDBDataKindsTest, StatementWithoutADatabaseRaises)
{
    struct Case {
        const char* name;
        uint32_t kind;
        bool open;
    };
    for (const Case& c : {Case{"never opened", GAME_DATA, false}, Case{"file not made", MPLY_DATA, true}}) {
        SCOPED_TRACE(c.name);
        DbEnv env;
        LocalDBData db(c.kind, c.open);
        try {
            db.DoSQL("CREATE TABLE t (a)");
            FAIL() << "a statement without a database was reported as done";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), 2009171222u);
            EXPECT_NE(e.GetErrorText().find(" : " + db.GetDBPath()), std::string::npos);
        }
    }
}

TEST(LocalDBDataTransTest, ScopeExitCommitsAndUnwindingRollsBack)
{
    DbEnv env;
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        db.DoSQL("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);

    try {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        db.DoSQL("INSERT INTO t VALUES (2)");
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);

    {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        db.DoSQL("INSERT INTO t VALUES (3)");
        db.Close();
    }
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);
}

// On the simulator thread a database locked by a worker's transaction is
// waited for only briefly: the write raises busy while the worker still
// holds the lock (a worker thread would wait out the long busy timeout), reads
// go on, and the write succeeds once the worker has committed.
TEST(LocalDBDataTransTest, SimulatorThreadGivesUpOnABusyDatabase)
{
    DbEnv env;
    CppSQLite3DB::SetDefaultBusyTimeout(60000);
    CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(500));
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    std::promise<void> locked;
    std::promise<void> mainDone;
    std::future<void> mainDoneFuture = mainDone.get_future();
    std::thread worker([&] {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        db.DoSQL("INSERT INTO t VALUES (1)");
        locked.set_value();
        mainDoneFuture.wait_for(std::chrono::seconds(20));
        db.CommitTrans();
    });
    locked.get_future().wait();
    uint32_t code = 0;
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("INSERT INTO t VALUES (2)");
    } catch (const ErrorList& e) {
        code = e.GetErrorCode();
    }
    EXPECT_EQ(code, static_cast<uint32_t>(SQLITE_BUSY));
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 0);
    mainDone.set_value();
    worker.join();
    LocalDBData(GAME_DATA, true).DoSQL("INSERT INTO t VALUES (2)");
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 2);
}

// Other threads hold back their next write only while the simulator thread
// waits for a busy database: a worker's write made after that wait has ended
// goes at once, one made while it lasts waits for its end.
TEST(LocalDBDataTransTest, WorkersHoldBackTheirWritesOnlyWhileTheSimulatorThreadWaits)
{
    DbEnv env;
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    std::atomic<uint64_t>& heldBack = DbState().heldBackWrites;
    // The simulator thread meets a database a worker holds and gives up
    // after its short wait.
    {
        std::promise<void> locked;
        std::promise<void> simulatorDone;
        std::thread holder([&] {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            db.DoSQL("INSERT INTO t VALUES (1)");
            locked.set_value();
            simulatorDone.get_future().wait();
            db.CommitTrans();
        });
        locked.get_future().wait();
        EXPECT_THROW(LocalDBData(GAME_DATA, true).DoSQL("INSERT INTO t VALUES (2)"), ErrorList);
        simulatorDone.set_value();
        holder.join();
    }
    ASSERT_NE(DbState().simulatorBusyPollNs.load(), 0) << "the simulator thread waited";
    const uint64_t before = heldBack.load();
    // Well past its last poll, a worker writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread([] { LocalDBData(GAME_DATA, true).DoSQL("INSERT INTO t VALUES (3)"); }).join();
    EXPECT_EQ(heldBack.load(), before) << "a write after the wait was held back";

    // While the wait lasts (its last poll as the layer keeps it), a worker's
    // write waits until the wait ends.
    const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    DbState().simulatorBusyPollNs = nowNs + 60'000'000'000LL;
    std::atomic<bool> written{false};
    std::thread worker([&] {
        LocalDBData(GAME_DATA, true).DoSQL("INSERT INTO t VALUES (4)");
        written = true;
    });
    while (heldBack.load() == before && !written) std::this_thread::yield();
    EXPECT_EQ(heldBack.load(), before + 1) << "a write during the wait went ahead";
    DbState().simulatorBusyPollNs = 0;  // the wait has ended
    worker.join();
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 3);
}

// Two connections on two threads that each read and then write in one
// transaction, at the same time and over and over: neither deadlocks on the
// lock upgrade, every transaction commits.
TEST(LocalDBDataTransTest, ConcurrentReadThenWriteTransactionsAllCommit)
{
    DbEnv env;
    CppSQLite3DB::SetDefaultBusyTimeout(30000);
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (who INTEGER, n INTEGER)");
    constexpr int kRounds = 40;
    auto writer = [](int who) {
        LocalDBData db(GAME_DATA, true);
        for (int i = 0; i < kRounds; ++i) {
            db.BeginTrans();
            db.DoSQL("SELECT COUNT(*) FROM t WHERE who = " + std::to_string(who));
            const int n = db.GetValue(0, 0).GetInt();
            db.DoSQL("INSERT INTO t VALUES (" + std::to_string(who) + ", " + std::to_string(n) + ")");
            db.CommitTrans();
        }
    };
    std::string failures;
    std::mutex failuresMutex;
    auto guarded = [&](int who) {
        std::string mine;
        try {
            writer(who);
        } catch (const ErrorList& e) {
            mine = "writer " + std::to_string(who) + ": " + std::to_string(e.GetErrorCode()) + "\n";
        }
        std::lock_guard<std::mutex> lock(failuresMutex);
        failures += mine;
    };
    std::thread first(guarded, 1);
    std::thread second(guarded, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures, "");
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 2 * kRounds);
}

TEST(LocalDBDataTransTest, ObjectMadeWhileUnwindingStillCommits)
{
    DbEnv env;
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    struct Writer {
        ~Writer()
        {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            db.DoSQL("INSERT INTO t VALUES (1)");
        }
    };
    try {
        Writer w;
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);
}

TEST(LocalDBDataTransTest, NestedBeginAndSecondCommit)
{
    DbEnv env;
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    LocalDBData db(GAME_DATA, true);
    db.CommitTrans();  // nothing open: nothing happens
    db.Rollback();
    db.BeginTrans();
    db.BeginTrans();
    EXPECT_TRUE(db.InTransaction());
    db.DoSQL("INSERT INTO t VALUES (1)");
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 0);  // not visible before the commit
    db.CommitTrans();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);
    db.CommitTrans();
    db.BeginTrans();
    db.DoSQL("INSERT INTO t VALUES (2)");
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 1);
}

TEST(LocalDBDataTransTest, RefusedCommitRaisesAndKeepsTransactionOpen)
{
    DbEnv env;
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE p (id INTEGER PRIMARY KEY)");
        db.DoSQL("CREATE TABLE c (pid INTEGER REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)");
    }
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("PRAGMA foreign_keys = ON");
    db.BeginTrans();
    db.DoSQL("INSERT INTO c VALUES (42)");
    try {
        db.CommitTrans();
        FAIL() << "commit reported as done";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 19u);
        EXPECT_EQ(e.GetErrorText(), "SQLITE_CONSTRAINT: FOREIGN KEY constraint failed");
    }
    EXPECT_TRUE(db.InTransaction());
    auto log = env.SqlLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "GAME: [Trans 1] - END TRANSACTION");
    EXPECT_EQ(log.back().rfind("GAME: [Trans 1] - SQLITE_CONSTRAINT: FOREIGN KEY constraint failed//", 0), 0u);
    EXPECT_EQ(log.back().substr(log.back().size() - 27), " LocalDBData::CommitTrans()");
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(CountRows(GAME_DATA, "c"), 0);
}

TEST(LocalDBDataTransTest, BusyCommitWritesTwoLogLines)
{
    DbEnv env;
    LocalDBData(GAME_DATA, true).DoSQL("CREATE TABLE t (v INTEGER)");
    LocalDBData(GAME_DATA, true).DoSQL("INSERT INTO t VALUES (0)");
    LocalDBData reader(GAME_DATA, true);
    // An open cursor keeps a shared lock, so the writer cannot commit.
    reader.DoSQL("SELECT v FROM t", nullptr, true);
    ASSERT_TRUE(reader.HasRow(0));

    LocalDBData writer(GAME_DATA, true);
    writer.BeginTrans();
    writer.DoSQL("INSERT INTO t VALUES (1)");
    env.ClearSqlLog();
    try {
        writer.CommitTrans();
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 5u);
    }
    auto log = env.SqlLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "GAME: [Trans 1] - END TRANSACTION");
    EXPECT_EQ(log[1].rfind("GAME: [Trans 1] - SQLITE_BUSY//", 0), 0u);
    EXPECT_EQ(log[1].substr(log[1].size() - 27), " LocalDBData::CommitTrans()");

    // The lock gone, the same commit goes through.
    reader.Close();
    writer.CommitTrans();
    EXPECT_EQ(CountRows(GAME_DATA, "t"), 2);
}

TEST(LocalDBDataRegistryTest, IdentitiesAndBlockingReport)
{
    DbEnv env;
    LocalDBData::SetSqlLogDefault(true);
    LocalDBData a(GAME_DATA, true);
    LocalDBData b(GAME_DATA, true);
    LocalDBData::SetSqlLogDefault(false);
    env.ClearSqlLog();
    a.RegisterStatement("a1");   // identity 1
    b.RegisterStatement("b1");   // identity 2
    a.ReportBlocking(1);         // names b's statement, not its own; then drops its own
    a.RegisterStatement("a2");   // outside a transaction a new identity: 3
    b.ReportBlocking(2);
    a.BeginTrans();              // inside a transaction the identity stays, numbered on
    a.RegisterStatement("a3");
    b.RegisterStatement("b2");   // identity 4
    b.ReportBlocking(4);
    a.Rollback();
    EXPECT_EQ(env.SqlLog(), (std::vector<std::string>{
                                "GAME: POSSIBLE BLOCKING SQL: [2 - 0] b1",
                                "GAME: POSSIBLE BLOCKING SQL: [3 - 0] a2",
                                "GAME: [Trans 1] - Begin Transaction -> 1",
                                "GAME: POSSIBLE BLOCKING SQL: [3 - 0] a2",
                                "GAME: POSSIBLE BLOCKING SQL: [3 - 1] BEGIN TRANSACTION",
                                "GAME: POSSIBLE BLOCKING SQL: [3 - 2] a3",
                                "GAME: [Trans 1] - Rollback Transaction -> ",
                            }));
}

TEST(DatabaseStateTest, ResetBringsBackTheStartState)
{
    DbEnv env;
    auto placeholders = [](LocalDBData& db) {
        EXPECT_EQ(db.DoSQL("SELECT '@sprache@', '@account@'"), 1);
        return db.GetValue(0, 0).GetString() + "/" + db.GetValue(1, 0).GetString();
    };
    SetQueryLanguage(2);
    SetQueryAccount(9);
    G_WRAPPER::SetDBCorrupt(true, "x");
    LocalDBData::SetSqlLogDefault(true);
    {
        LocalDBData a(GAME_DATA, true);
        EXPECT_EQ(placeholders(a), "2/9");
        a.RegisterStatement("a1");
    }

    ResetDatabaseState();
    EXPECT_FALSE(G_WRAPPER::IsDBCorrupt());
    EXPECT_EQ(CppSQLite3DB::GetDefaultBusyTimeout(), 5000);
    EXPECT_EQ(CppSQLite3DB::GetRetryWait(), std::chrono::milliseconds(500));
    LocalDBData b(GAME_DATA, true);
    EXPECT_EQ(placeholders(b), "0/0");
    LocalDBData::SetSqlLogDefault(true);
    LocalDBData c(GAME_DATA, true);
    LocalDBData d(GAME_DATA, true);
    LocalDBData::SetSqlLogDefault(false);
    b.RegisterStatement("b1");  // not registered: the SQL log is off again for b
    c.RegisterStatement("c1");  // identities start at 1 again
    env.ClearSqlLog();
    d.ReportBlocking(0);
    EXPECT_EQ(env.SqlLog(), (std::vector<std::string>{"GAME: POSSIBLE BLOCKING SQL: [1 - 0] c1"}));
}

}  // namespace

namespace {

// Every error line of a failed statement names the statement and the
// database; the error's own text stays as it was.
TEST(LocalDBDataErrorLogTest, FailedStatementLinesNameStatementAndDatabase)
{
    struct Case {
        const char* name;
        const char* sql;
        bool locked;        // another connection holds the database
        const char* text;   // the error's text
    };
    const Case cases[] = {
        {"busy", "UPDATE t_log SET v = 2 WHERE v = 1", true, "SQLITE_BUSY"},
        {"bad statement", "SELECT nope FROM t_missing", false, ""},
        {"refused change", "INSERT INTO t_log (id, v) VALUES (1, 3)", false,
         "SQLITE_CONSTRAINT: UNIQUE constraint failed: t_log.id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbEnv env;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE t_log (id INTEGER PRIMARY KEY, v INTEGER)");
        db.DoSQL("INSERT INTO t_log (id, v) VALUES (1, 1)");
        CppSQLite3DB other;
        other.Open(DbEnv::DbFile(GAME_DATA));
        if (c.locked) other.ExecDML("BEGIN EXCLUSIVE");
        std::filesystem::remove(env.plugin() + "error.log");
        try {
            db.DoSQL(c.sql);
            FAIL() << "no error";
        } catch (const ErrorList& e) {
            if (*c.text) EXPECT_EQ(e.GetErrorText(), c.text);
        }
        if (c.locked) other.ExecDML("COMMIT");
        const std::string log = DbEnv::Read(env.plugin() + "error.log");
        ASSERT_FALSE(log.empty());
        std::istringstream lines(log);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_NE(line.find(std::string("statement: ") + c.sql), std::string::npos) << line;
            EXPECT_NE(line.find(DbEnv::DbFile(GAME_DATA)), std::string::npos) << line;
        }
    }
}

// Long statements are shown on one line and cut.
TEST(LocalDBDataErrorLogTest, ContextPutsTheStatementOnOneLine)
{
    EXPECT_EQ(DbErrorContext("SELECT a,\n\t b  FROM t\r\n", "/x/game.zlt"),
              " - statement: SELECT a, b FROM t - database: /x/game.zlt");
    EXPECT_EQ(DbErrorContext("", "/x/game.zlt"), " - database: /x/game.zlt");
    const std::string cut = DbErrorContext(std::string(1000, 'x'), "");
    EXPECT_LT(cut.size(), 500u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

}  // namespace

// A statement its reader told to stop ends quietly: the event log notes it,
// the error log stays empty.
TEST(LocalDBDataErrorLogTest, StatementStoppedByItsReaderLogsNoError)
{
    DbEnv env;
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("CREATE TABLE t_stop (id INTEGER PRIMARY KEY)");
    std::atomic<bool> stop{true};
    db.StopWhen(&stop);
    std::filesystem::remove(env.plugin() + "error.log");
    try {
        db.DoSQL("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 5000000) "
                 "SELECT COUNT(*) FROM c");
        FAIL() << "not stopped";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), static_cast<uint32_t>(SQLITE_INTERRUPT));
    }
    EXPECT_EQ(DbEnv::Read(env.plugin() + "error.log"), "");
}

// A worker's scope stop reaches every connection it uses: a wait for a lock
// another program holds ends once the flag is set, quietly, and after the
// scope the thread's connections wait as before.
TEST(LocalDBDataErrorLogTest, AThreadScopeStopEndsAWaitForALockQuietly)
{
    DbEnv env;
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE t_scope (id INTEGER PRIMARY KEY)");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbEnv::DbFile(GAME_DATA).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::filesystem::remove(env.plugin() + "error.log");

    std::atomic<bool> stop{false};
    std::promise<void> waiting;
    std::future<uint32_t> code = std::async(std::launch::async, [&] {
        const ThreadDbStop scope(&stop);
        LocalDBData db(GAME_DATA, true);
        waiting.set_value();
        try {
            db.DoSQL("SELECT COUNT(*) FROM t_scope");
        } catch (const ErrorList& e) {
            return e.GetErrorCode();
        }
        return 0u;
    });
    waiting.get_future().wait();
    stop = true;
    const uint32_t stopped = code.get();
    EXPECT_TRUE(stopped == SQLITE_BUSY || stopped == SQLITE_INTERRUPT) << stopped;
    EXPECT_EQ(DbEnv::Read(env.plugin() + "error.log"), "");

    // Outside the scope the same thread's read waits for the lock and then reads.
    std::promise<void> reading;
    std::future<std::string> after = std::async(std::launch::async, [&] {
        {
            const ThreadDbStop scope(&stop);
        }
        LocalDBData db(GAME_DATA, true);
        reading.set_value();
        db.DoSQL("SELECT COUNT(*) FROM t_scope");
        return std::string(db.GetValue(0u, 0).GetText(0));
    });
    reading.get_future().wait();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(after.get(), "0");
}
