// Ends the threads the game started in this process: the driver's workers,
// jobs and music, then every thread handed to the reaper, which it joins.
// Fixtures call it in their tear-down, and in their set-up before they
// change the environment (TZ, XDG_DATA_HOME), so that no thread of an
// earlier test reads it while it changes.
#pragma once

#include "core/job.h"
#include "game/worker_callbacks.h"

namespace testsupport {

inline void end_game_threads() {
    G_WRAPPER::ResetDriverState();
    JoinRetiredThreads();
}

}  // namespace testsupport
