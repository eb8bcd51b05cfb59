#include "core/worker_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace worker_thread {

namespace {

thread_local bool t_worker = false;
thread_local bool t_lowered = false;

id_t ThisThread() { return static_cast<id_t>(gettid()); }

}  // namespace

int CurrentNice() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, ThisThread());
    return (nice == -1 && errno != 0) ? 0 : nice;
}

bool OnWorker() { return t_worker; }

bool OnLoweredWorker() { return t_lowered; }

void EnterWorker(bool starterLowered, int niceStep) {
    t_worker = true;
    if (starterLowered) {
        t_lowered = true;
        return;
    }
    if (niceStep <= 0) return;
    t_lowered = true;
    const int now = CurrentNice();
    const int lowered = std::min(now + niceStep, kLowestNice);
    // Raising one's own nice value is always allowed; should a sandbox
    // refuse it, the thread runs on at its starter's priority.
    if (lowered > now) setpriority(PRIO_PROCESS, ThisThread(), lowered);
}

}  // namespace worker_thread
