#include "database/db_state.h"

#include "core/datacont.h"
#include "core/ini.h"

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
    s.sqlLogDefault = false;
    std::lock_guard<std::timed_mutex> lock(s.runningMutex);
    s.running.clear();
    s.lastStatementId = 0;
}

void SetQueryLanguage(int languageId)
{
    DbState().language = languageId;
}

void SetQueryAccount(uint32_t accountId)
{
    DbState().account = accountId;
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
