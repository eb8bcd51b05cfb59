#include "ui/busy_notice.h"

#include <sqlite3.h>

#include "core/language.h"
#include "database/cppsqlite3.h"

namespace busy_notice {

void Begin() { ClearLastSqliteFailure(); }

bool WasBusy() {
    const int code = LastSqliteFailure();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Failed() { return LastSqliteFailure() != 0; }

void Show(XWindow* w) {
    // 1145: "Not possible".
    if (w) w->ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(static_cast<int>(kBusyText)), {}, true);
}

bool AnswerIfBusy(XWindow* w) {
    if (!w || !WasBusy()) return false;
    Show(w);
    return true;
}

void AnswerFailure(XWindow* w, int textId) {
    if (!w || AnswerIfBusy(w)) return;
    w->ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(textId), {}, true);
}

}  // namespace busy_notice
