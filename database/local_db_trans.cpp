// Transactions of LocalDBData, the SQL log line and the running-statement registry.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include <sqlite3.h>

namespace {

constexpr auto kRegistryWait = std::chrono::seconds(10);
// Virtual-machine steps between two looks at a stop flag.
}  // namespace

template <typename Op>
void LocalDBData::RunTransStep(Op op, const char* stmt, const char* logName, uint32_t code, const char* shortName)
{
    for (;;) {
        try {
            op();
            return;
        } catch (const ErrorList& e) {
            NoteFailure();
            WriteSqlLog(stmt);
            WriteSqlLog(e.GetErrorText() + "//" + global_get_text(1) + logName);
            uint32_t c = e.GetErrorCode();
            if (c == SQLITE_BUSY || c == SQLITE_LOCKED)
                ReportBlocking(stmtId);
            if (c == SQLITE_SCHEMA || c == CPPSQLITE_ERROR) {
                if (!inTrans && schemaRetries < 3) {
                    ++schemaRetries;
                    continue;
                }
                WriteSqlLog(stmt);
                WriteSqlLog(schemaRetries < 3 ? "SQLITE_SCHEMA in Transaktion!!!" : "SQLITE_SCHEMA - Out of trys ...");
            }
            throw;
        } catch (const CppSQLite3Exception& e) {
            NoteFailure();
            throw ErrorList(2004102245u, std::string(e.GetErrorMessage()) + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(stmt, {})});
        } catch (...) {
            NoteFailure();
            throw ErrorList(code, global_get_text(1) + shortName + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(stmt, {})});
        }
    }
}

void LocalDBData::BeginTrans()
{
    if (failed || !db || inTrans)
        return;
    RunTransStep(
        [this] {
            RegisterStatement("BEGIN TRANSACTION");
            if (unitLink) {
                // Inside the unit's transaction: a savepoint of this object.
                const int sp = unit_of_work::NextSavepoint(*unitLink);
                db->ExecDML("SAVEPOINT zl_sp" + std::to_string(sp) + ";");
                savepoint = sp;
            } else {
                // Takes the write lock at once: two read-then-write transactions
                // would otherwise deadlock on the lock upgrade.
                db->ExecDML("BEGIN IMMEDIATE TRANSACTION;");
            }
            ++transDepth;
            inTrans = true;
            if (sqlLogOn)
                WriteSqlLog("Begin Transaction -> " + std::to_string(transDepth));
        },
        "BEGIN TRANSACTION", " LocalDBData::BeginTrans(...)", 2004160220u, " BeginTrans(...)");
}

void LocalDBData::CommitTrans()
{
    if (failed || !db)
        return;
    RunTransStep(
        [this] {
            if (inTrans) {
                RegisterStatement("END TRANSACTION");
                if (unitLink)
                    db->ExecDML("RELEASE zl_sp" + std::to_string(savepoint) + ";");
                else
                    db->ExecDML("END TRANSACTION;");
                if (sqlLogOn)
                    WriteSqlLog("Commit Transaction -> " + std::to_string(transDepth));
                --transDepth;
                if (transDepth < 1)
                    inTrans = false;
            }
            UnregisterStatement(stmtId);
        },
        "END TRANSACTION", " LocalDBData::CommitTrans()", 2004160218u, " CommitTrans(...)");
}

void LocalDBData::Rollback()
{
    if (failed || !db)
        return;
    RunTransStep(
        [this] {
            if (inTrans) {
                RegisterStatement("ROLLBACK");
                // SQLite may have ended the transaction itself after a failed statement.
                sqlite3* h = db->Handle();
                if (!h || !sqlite3_get_autocommit(h)) {
                    if (unitLink) {
                        const std::string sp = "zl_sp" + std::to_string(savepoint);
                        db->ExecDML("ROLLBACK TO " + sp + "; RELEASE " + sp + ";");
                    } else {
                        db->ExecDML("ROLLBACK;");
                    }
                }
                if (sqlLogOn)
                    WriteSqlLog("Rollback Transaction -> ");
                --transDepth;
                if (transDepth < 1)
                    inTrans = false;
            }
            UnregisterStatement(stmtId);
        },
        "ROLLBACK", " LocalDBData::Rollback(...)", 2004160215u, " Rollback(...)");
}

void LocalDBData::WriteSqlLog(std::string text)
{
    std::string line;
    if (inTrans)
        line = dbLabel + ": [Trans " + std::to_string(transDepth) + "] - " + text;
    else
        line = dbLabel + ": " + text;
    sql_log_write(XString(std::move(line)));
}

namespace {

// Waits against the system clock: that form of the wait is the one the
// thread checker sees as a lock (the steady-clock form is not intercepted).
bool TryLockRegistry(std::unique_lock<std::timed_mutex>& lock)
{
    return lock.try_lock_until(std::chrono::system_clock::now() + kRegistryWait);
}

}  // namespace

void LocalDBData::RegisterStatement(std::string sql)
{
    if (!sqlLogOn)
        return;
    DatabaseState& state = DbState();
    std::lock_guard<std::timed_mutex> lock(state.runningMutex);
    if (stmtId != 0) {
        ++stmtSeq;
        state.running.push_back({std::move(sql), stmtId, stmtSeq});
    } else {
        ++state.lastStatementId;
        stmtId = state.lastStatementId;
        state.running.push_back({std::move(sql), stmtId, 0});
    }
}

void LocalDBData::UnregisterStatement(uint32_t id)
{
    if (!sqlLogOn)
        return;
    DatabaseState& state = DbState();
    std::unique_lock<std::timed_mutex> lock(state.runningMutex, std::defer_lock);
    if (!TryLockRegistry(lock))
        return;
    if (transDepth < 1) {
        stmtId = 0;
        stmtSeq = 0;
    }
    std::erase_if(state.running, [id](const RunningStatement& r) { return r.id == id; });
}

void LocalDBData::ReportBlocking(uint32_t ownId)
{
    if (!sqlLogOn)
        return;
    {
        DatabaseState& state = DbState();
        std::unique_lock<std::timed_mutex> lock(state.runningMutex, std::defer_lock);
        if (TryLockRegistry(lock)) {
            for (const RunningStatement& r : state.running) {
                if (r.id != ownId)
                    WriteSqlLog("POSSIBLE BLOCKING SQL: [" + std::to_string(r.id) + " - " + std::to_string(r.seq) +
                                "] " + r.sql);
            }
        }
    }
    UnregisterStatement(ownId);
}

void LocalDBData::StopWhen(const std::atomic<bool>* stop)
{
    // The connection's own progress and busy handlers honour the flag.
    if (db)
        db->StopWhen(stop);
}
