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

// One statement registered for the SQL log's blocking report.
struct RunningStatement {
    std::string sql;
    uint32_t id;
    uint32_t seq;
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
    // The SQL log switch of new LocalDBData objects.
    std::atomic<bool> sqlLogDefault{false};
    // Statements running on SQL-logged objects, guarded by runningMutex.
    std::timed_mutex runningMutex;
    std::vector<RunningStatement> running;
    uint32_t lastStatementId = 0;
};

// The one instance.
DatabaseState& DbState();
// Every member of the state back to its initial value (the configuration's
// corrupt mark is left as written).
void ResetDatabaseState();

// The query context, written by the game when its language or account changes.
void SetQueryLanguage(int languageId);
void SetQueryAccount(uint32_t accountId);

namespace G_WRAPPER {

// Sets both corrupt-database flags and records the mark in the configuration
// ([MISC] SQLITE_CORRUPT and CORRUPT_DB).
void SetDBCorrupt(bool on, std::string text);
// The first corrupt-database flag.
bool IsDBCorrupt();

}  // namespace G_WRAPPER
