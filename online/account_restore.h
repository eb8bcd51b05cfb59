// The account restore: rebuilds the active company in the game and user
// databases from the server copy that the backup download left in the sync
// database. The restore window (XRestoreView::RestoreNow) runs it on the
// simulator thread and shows its outcome.
#pragma once

#include <cstdint>
#include <functional>

#include "core/xstring.h"

// What the restore asks of its window.
struct RestoreHost {
    // The load bar: step of total, and the text unless it is empty.
    std::function<void(const XString& text, int32_t step, int32_t total)> progress;
    // Closes every other open window (before the databases are touched).
    std::function<void()> close_other_windows;
};

struct RestoreResult {
    enum class Outcome {
        // The copy was refused before anything was stopped or changed.
        Refused,
        // Stopped and rolled back: both databases are as before.
        Failed,
        // Committed: the copy's account is the active account.
        Restored,
    };
    Outcome outcome = Outcome::Failed;
    // The prepared problem message for a box at the end (empty: no box): a
    // refusal, an airport without a country (1475/1476) or a skipped
    // aircraft (930/1477, also after a successful restore).
    XString title;
    XString text;
    // A failure's message for the red bar (Failed only).
    XString bar_text;
};

// The procedure. Reads and checks the copy first; a refused copy stops and
// changes nothing. Otherwise it stops the aircraft-data refresh, holds the
// game clock, stops every worker and closes the other windows, then deletes
// and writes both databases in one transaction (VACUUM and REINDEX after
// the commit). At its end, whatever happened after the stops, it releases
// the refresh and the clock and restarts the start-up stage machine
// (after ClearSkipMissionInit when at_startup and restored).
RestoreResult RunAccountRestore(const RestoreHost& host, bool at_startup);
