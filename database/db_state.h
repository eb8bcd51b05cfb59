// The database layer's process-wide state in one object: the query context
// the game sets ("@sprache@", "@account@"), the corrupt-database mark, the
// busy waits of new connections, the SQL log switch and the registry of
// running statements. ResetDatabaseState() brings all of it back to its start.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/seam.h"

struct sqlite3;

// One statement registered for the SQL log's blocking report.
struct RunningStatement {
    std::string sql;
    uint32_t id;
    uint32_t seq;
};

// One open connection and the thread that opened it.
struct OpenConnection {
    sqlite3* handle;
    std::thread::id owner;
};

struct DatabaseState {
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int64_t kRetryWaitMs = 500;

    // Query context: the language id and the active account put into statements.
    std::atomic<int> language{0};
    std::atomic<uint32_t> account{0};
    // The corrupt-database mark (two flags, both set together).
    std::atomic<bool> corrupt{false};
    std::atomic<bool> corruptSecond{false};
    // SQLite's busy timeout for new connections and the wait between retries.
    std::atomic<int> busyTimeoutMs{kBusyTimeoutMs};
    std::atomic<int64_t> retryWaitMs{kRetryWaitMs};
    // The simulator's thread (none until named) and the steady time (ns) of
    // its last busy poll, while which other threads hold back new writes.
    std::atomic<std::thread::id> simulatorThread{};
    std::atomic<int64_t> simulatorBusyPollNs{0};
    // Writes of other threads held back for such a wait.
    std::atomic<uint64_t> heldBackWrites{0};
    // The SQL log switch of new LocalDBData objects.
    std::atomic<bool> sqlLogDefault{false};
    // Statements running on SQL-logged objects, guarded by runningMutex.
    std::timed_mutex runningMutex;
    std::vector<RunningStatement> running;
    uint32_t lastStatementId = 0;
    // Open connections, guarded by connectionsMutex (a connection closes
    // only after leaving the list, so an interrupt never meets a closed one).
    std::mutex connectionsMutex;
    std::vector<OpenConnection> connections;
    // Set while database work on threads other than `interrupter` is to stop.
    std::atomic<bool> interrupting{false};
    std::thread::id interrupter;
};

// The one instance.
DatabaseState& DbState();
// Every member of the state back to its initial value (the configuration's
// corrupt mark is left as written); the calling thread's idle connections
// are closed.
void ResetDatabaseState();

// Interrupts the statements running on connections of other threads and
// refuses those threads' new statements (SQLITE_INTERRUPT) until
// ResumeDatabaseWork(). The plug-in's stop calls it before it joins the
// workers, so a long VACUUM or upgrade is not waited for; the next start
// redoes the unfinished work.
void InterruptDatabaseWork();
void ResumeDatabaseWork();
// True on a thread whose database work is to stop.
bool IsDatabaseWorkInterrupted();
// The connection list of InterruptDatabaseWork().
void RegisterConnection(sqlite3* handle);
void UnregisterConnection(sqlite3* handle);

// The query context, written by the game when its language or account changes.
void SetQueryLanguage(int languageId);
void SetQueryAccount(uint32_t accountId);

// Loads the active account for "@account@" while none is set (the game
// installs it, Seam<QueryAccountPort>); neutral: none.
class QueryAccountPort {
public:
    virtual ~QueryAccountPort() = default;
    // The active account's id after loading it; 0 when there is none.
    virtual uint32_t LoadAccount() { return 0; }
};
// The account "@account@" stands for: the one set, else the one loaded now.
uint32_t QueryAccount();

namespace G_WRAPPER {

// Sets both corrupt-database flags and records the mark in the configuration
// ([MISC] SQLITE_CORRUPT and CORRUPT_DB).
void SetDBCorrupt(bool on, std::string text);
// The first corrupt-database flag.
bool IsDBCorrupt();

}  // namespace G_WRAPPER
