#include "ui/busy_notice.h"

#include <sqlite3.h>

#include "core/language.h"
#include "database/cppsqlite3.h"

namespace busy_notice {

namespace {
// Set when a box answered the press's failure; presses run on the
// simulator thread, a worker's box on its own.
thread_local bool t_answered = false;
}  // namespace

void Begin() {
    ClearLastSqliteFailure();
    t_answered = false;
}

bool WasBusy() {
    const int code = LastSqliteFailure();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Failed() { return t_answered || LastSqliteFailure() != 0; }

void Show(XWindow* w) {
    t_answered = true;
    // 1145: "Not possible".
    if (w) w->ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(static_cast<int>(kBusyText)), {}, true);
}

bool AnswerIfBusy(XWindow* w) {
    if (!w || !WasBusy()) return false;
    Show(w);
    return true;
}

void AnswerFailure(XWindow* w, int textId) {
    t_answered = true;
    if (!w || AnswerIfBusy(w)) return;
    w->ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(textId), {}, true);
}

void AfterPress(XWindow* w, bool failed, const PressedRecord& acted, const std::function<void()>& reread) {
    if (!failed) {
        if (reread) reread();
        return;
    }
    if (w && acted.key.GetType() != DC_UNDEFINED && !acted.column.empty())
        w->ReloadKeepingRecord(acted.column, acted.key);
}

}  // namespace busy_notice
