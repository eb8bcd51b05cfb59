// The account restore: rebuilds the active company in the game and user
// databases from the server copy that the backup download left in the sync
// database. Its database work runs on jobs; the restore window
// (XRestoreView::RestoreNow) polls it each frame and shows its outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/xstring.h"

// What the restore asks of its window, on the simulator thread.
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

// One restore, driven by its window. The copy is read and checked on a job;
// a refused copy stops and changes nothing. Otherwise the simulator thread
// stops the aircraft-data refresh, holds the game clock, stops every worker
// and closes the other windows; a second job deletes and writes both
// databases in one transaction (VACUUM and REINDEX after the commit) and
// makes the copy's account the active one. At its end, whatever happened
// after the stops, the simulator thread releases the refresh and the clock
// and restarts the start-up stage machine (after ClearSkipMissionInit when
// at_startup and restored). Dropped while a job runs, the job is told to
// stop: a transaction not yet committed rolls back.
class AccountRestore {
public:
    AccountRestore();
    ~AccountRestore();
    AccountRestore(const AccountRestore&) = delete;
    AccountRestore& operator=(const AccountRestore&) = delete;

    // Starts the run; false, and nothing started, while one runs.
    bool Start(bool at_startup);
    // Simulator thread, each frame: hands the steps the jobs reached to the
    // host and takes the steps between the jobs. The result once the run
    // has ended, else none.
    std::optional<RestoreResult> Poll(const RestoreHost& host);
    // From Start to the Poll that returns the result.
    bool Running() const;

private:
    struct Run;
    std::unique_ptr<Run> run_;
};
