#include "database/db_state.h"

#include <sqlite3.h>

#include "core/datacont.h"
#include "core/ini.h"
#include "database/idle_connections.h"
#include "database/local_db_data.h"
#include "core/reset_registry.h"

DatabaseState& DbState()
{
    static DatabaseState state;
    return state;
}

void ResetDatabaseState()
{
    DatabaseState& s = DbState();
    s.language = 0;
    s.account = 0;
    s.corrupt = false;
    s.corruptSecond = false;
    s.busyTimeoutMs = DatabaseState::kBusyTimeoutMs;
    s.retryWaitMs = DatabaseState::kRetryWaitMs;
    s.simulatorThread = std::thread::id();
    s.simulatorBusyPollNs = 0;
    s.heldBackWrites = 0;
    s.sqlLogDefault = false;
    std::lock_guard<std::timed_mutex> lock(s.runningMutex);
    s.running.clear();
    s.lastStatementId = 0;
    ClearLastFailedDatabase();
    ResumeDatabaseWork();
    idle_connections::CloseAll();
}

void RegisterConnection(sqlite3* handle)
{
    DatabaseState& s = DbState();
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    s.connections.push_back({handle, std::this_thread::get_id()});
}

void UnregisterConnection(sqlite3* handle)
{
    DatabaseState& s = DbState();
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    std::erase_if(s.connections, [handle](const OpenConnection& c) { return c.handle == handle; });
}

void InterruptDatabaseWork()
{
    DatabaseState& s = DbState();
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    s.interrupter = std::this_thread::get_id();
    s.interrupting = true;
    for (const OpenConnection& c : s.connections) {
        if (c.owner != s.interrupter) {
            sqlite3_interrupt(c.handle);
        }
    }
}

void ResumeDatabaseWork()
{
    DatabaseState& s = DbState();
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    s.interrupting = false;
    s.interrupter = std::thread::id();
}

bool IsDatabaseWorkInterrupted()
{
    DatabaseState& s = DbState();
    if (!s.interrupting) {
        return false;
    }
    std::lock_guard<std::mutex> lock(s.connectionsMutex);
    return s.interrupting && s.interrupter != std::this_thread::get_id();
}

void SetQueryLanguage(int languageId)
{
    DbState().language = languageId;
}

void SetQueryAccount(uint32_t accountId)
{
    DbState().account = accountId;
}

uint32_t QueryAccount()
{
    const uint32_t account = DbState().account.load();
    if (account != 0) {
        return account;
    }
    // The loader's own statements do not come back here.
    thread_local bool loading = false;
    if (loading) {
        return 0;
    }
    loading = true;
    uint32_t loaded = 0;
    try {
        loaded = Seam<QueryAccountPort>::Get().LoadAccount();
    } catch (...) {
        loading = false;
        throw;
    }
    loading = false;
    return loaded;
}

namespace G_WRAPPER {

void SetDBCorrupt(bool on, std::string text)
{
    DbState().corrupt = on;
    DbState().corruptSecond = on;
    global_set_ini_value("MISC", "SQLITE_CORRUPT", DataCont(on));
    global_set_ini_value("MISC", "CORRUPT_DB", DataCont(XString(std::move(text))));
}

bool IsDBCorrupt()
{
    return DbState().corrupt;
}

}  // namespace G_WRAPPER

namespace {
void database_dirty(std::vector<std::string>& dirty)
{
    DatabaseState& s = DbState();
    if (s.language != 0 || s.account != 0) dirty.emplace_back("query context");
    if (s.corrupt || s.corruptSecond) dirty.emplace_back("corrupt mark");
    if (s.busyTimeoutMs != DatabaseState::kBusyTimeoutMs || s.retryWaitMs != DatabaseState::kRetryWaitMs)
        dirty.emplace_back("busy waits");
    if (s.simulatorThread.load() != std::thread::id() || s.simulatorBusyPollNs != 0 || s.heldBackWrites != 0)
        dirty.emplace_back("simulator thread");
    if (s.sqlLogDefault) dirty.emplace_back("SQL log switch");
    {
        std::lock_guard<std::timed_mutex> lock(s.runningMutex);
        if (!s.running.empty() || s.lastStatementId != 0) dirty.emplace_back("running statements");
    }
    if (s.interrupting) dirty.emplace_back("interrupt");
}
}  // namespace
ZL_REGISTER_RESET("database", ResetLayer::Database, ResetDatabaseState, database_dirty)
