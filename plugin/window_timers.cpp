#include "plugin/window_timers.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "XPLMProcessing.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "plugin/entry_guards.h"
#include "core/xstring.h"
#include "game/worker_callbacks.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "ui/window.h"

namespace {

constexpr float kTickSeconds = 0.15f;
constexpr float kDestroySeconds = 1.0f;
constexpr double kDestroyDelay = 0.5;
constexpr double kWatchdogSeconds = 10.0;
constexpr double kDestroyRestart = 3.0;

struct DestroyRecord {
    XString windowId;
    int64_t queuedNs = 0;
    bool operator==(const DestroyRecord&) const = default;
};

std::mutex g_timerMutex;   // the timer list
std::mutex g_removeMutex;  // the remove list and the registrations queued in a tick
std::mutex g_destroyMutex; // the destroy queue

// The timers' state, guarded by the mutexes above where they say; one object.
struct TimerState {
    std::vector<XWindow*> timerList;
    std::vector<XWindow*> removeList;
    std::vector<XWindow*> queuedInTick;
    std::vector<DestroyRecord> destroyQueue;
    std::vector<XPLMWindowID> pendingCloses;  // main thread only
    bool timerRunning = false;
    int32_t generation = 0;
    int64_t lastTickNs = 0;
    bool inTick = false;
    std::vector<int32_t*> liveCells;  // generation cells of registrations not ended yet
    bool destroyRunning = false;
    int64_t destroyLastRunNs = 0;
};
TimerState g_timers;

double SecondsBetween(int64_t fromNs, int64_t toNs) {
    return static_cast<double>(toNs - fromNs) / 1e9;
}

// Ends every registration of the window timer and frees its cell: a cell
// lives exactly as long as its registration. Never inside a tick (a loop
// does not unregister itself from its own call).
void EndTimerRegistrations() {
    for (int32_t* cell : g_timers.liveCells) {
        XPLMUnregisterFlightLoopCallback(WindowTimer, cell);
        delete cell;
    }
    g_timers.liveCells.clear();
}

// Sets the in-tick mark for the walk and clears it on every way out.
class TickScope {
public:
    TickScope() { g_timers.inTick = true; }
    ~TickScope() { g_timers.inTick = false; }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
};

void DrainRemoveList() {
    std::unique_lock<std::mutex> removeLock(g_removeMutex, std::try_to_lock);
    if (!removeLock.owns_lock()) return;
    while (!g_timers.removeList.empty()) {
        std::unique_lock<std::mutex> timerLock(g_timerMutex, std::try_to_lock);
        if (!timerLock.owns_lock()) break;
        XWindow* w = g_timers.removeList.front();
        std::replace(g_timers.timerList.begin(), g_timers.timerList.end(), w, static_cast<XWindow*>(nullptr));
        timerLock.unlock();
        g_timers.removeList.erase(g_timers.removeList.begin());
    }
}

// Appends the registrations made during the walk.
void ApplyQueuedRegistrations() {
    std::lock_guard<std::mutex> timerLock(g_timerMutex);
    std::lock_guard<std::mutex> removeLock(g_removeMutex);
    g_timers.timerList.insert(g_timers.timerList.end(), g_timers.queuedInTick.begin(), g_timers.queuedInTick.end());
    g_timers.queuedInTick.clear();
}

}  // namespace

bool g_set_window_timer(XWindow* window) {
    // A failure is reported to the caller as a failure.
    return RunGuarded(guard_sites::kSetWindowTimer, [&] {
        if (g_timers.timerRunning && StartupChain().game_ready && TimeSinceWindowTick() >= kWatchdogSeconds)
            g_timers.timerRunning = false;
        if (g_timers.inTick) {
            // The tick holds the timer list: queue, never lock it twice.
            std::lock_guard<std::mutex> removeLock(g_removeMutex);
            g_timers.removeList.erase(std::remove(g_timers.removeList.begin(), g_timers.removeList.end(), window),
                               g_timers.removeList.end());
            g_timers.queuedInTick.push_back(window);
        } else {
            std::lock_guard<std::mutex> timerLock(g_timerMutex);
            std::lock_guard<std::mutex> removeLock(g_removeMutex);
            g_timers.removeList.erase(std::remove(g_timers.removeList.begin(), g_timers.removeList.end(), window),
                               g_timers.removeList.end());
            g_timers.timerList.push_back(window);
        }
        if (!g_timers.timerRunning) {
            // The replaced registration is ended here, not in its own call;
            // inside a tick it stays (its calls return 0) until the next swap or the stop.
            if (!g_timers.inTick) EndTimerRegistrations();
            ++g_timers.generation;
            g_timers.timerRunning = true;
            auto* cell = new int32_t(g_timers.generation);
            g_timers.liveCells.push_back(cell);
            XPLMRegisterFlightLoopCallback(WindowTimer, -1.0f, cell);
        }
    });
}

void g_close_timer(XWindow* window) {
    if (!window) return;
    try {
        std::lock_guard<std::mutex> removeLock(g_removeMutex);
        g_timers.removeList.push_back(window);
        // A registration queued in this tick for a window that is going away
        // never reaches the list.
        g_timers.queuedInTick.erase(std::remove(g_timers.queuedInTick.begin(), g_timers.queuedInTick.end(), window),
                             g_timers.queuedInTick.end());
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({2005172325u, "Unbekannter Fehler in g_close_timer(...)", true});
    }
}

double TimeSinceWindowTick() { return SecondsBetween(g_timers.lastTickNs, zclock::SteadyNs()); }

float WindowTimer(float, float, int, void* ref) {
    try {
        auto* cell = static_cast<int32_t*>(ref);
        // A replaced registration pauses; its cell stays until it is unregistered.
        if (!cell || *cell < g_timers.generation) return 0.0f;
        g_timers.lastTickNs = zclock::SteadyNs();
        // What the workers queued for the shell (status text, an account
        // change, refused files) is handed on every tick, not only when a
        // worker callback runs, so that it shows while no worker reports.
        G_WRAPPER::DeliverWorkerNotices();
        DrainRemoveList();
        std::unique_lock<std::mutex> timerLock(g_timerMutex, std::try_to_lock);
        if (!timerLock.owns_lock()) return kTickSeconds;
        {
            TickScope tick;
            for (size_t i = 0; i < g_timers.timerList.size();) {
                XWindow* w = g_timers.timerList[i];
                if (!w || w->OnTimer() == 0.0f) {
                    g_timers.timerList.erase(g_timers.timerList.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
        }
        timerLock.unlock();
        ApplyQueuedRegistrations();
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({2002062138u, "Unbekannter Fehler in WindowTimer(...)", true});
    }
    return kTickSeconds;
}

void QueueWindowDestroy(XWindow* window) {
    if (!window) return;
    DestroyRecord rec{window->windowId, zclock::SteadyNs()};
    std::lock_guard<std::mutex> lock(g_destroyMutex);
    for (const DestroyRecord& r : g_timers.destroyQueue) {
        if (r.windowId == rec.windowId) return;
    }
    g_timers.destroyQueue.push_back(rec);
}

void EnsureDestroyTimer() {
    const int64_t now = zclock::SteadyNs();
    if (g_timers.destroyRunning && SecondsBetween(g_timers.destroyLastRunNs, now) < kDestroyRestart) return;
    g_timers.destroyRunning = true;
    g_timers.destroyLastRunNs = now;
    // One registration at a time: a stalled one is replaced, not doubled.
    XPLMUnregisterFlightLoopCallback(WindowDestroyTimer, nullptr);
    XPLMRegisterFlightLoopCallback(WindowDestroyTimer, -1.0f, nullptr);
}

void QueueWindowClose(XPLMWindowID handle) {
    if (handle) g_timers.pendingCloses.push_back(handle);
}

float WindowDestroyTimer(float, float, int, void*) {
    try {
        g_timers.destroyLastRunNs = zclock::SteadyNs();
        // Closes that found the list busy; one still busy stays queued.
        std::erase_if(g_timers.pendingCloses, [](XPLMWindowID h) { return CloseListedWindow(h); });
        std::vector<XWindow*> doomed;
        {
            std::unique_lock<std::mutex> queueLock(g_destroyMutex, std::try_to_lock);
            if (!queueLock.owns_lock() || g_timers.destroyQueue.empty()) return kDestroySeconds;
            for (size_t i = 0; i < g_timers.destroyQueue.size();) {
                std::unique_lock<std::mutex> listLock(WindowListMutex(), std::try_to_lock);
                if (!listLock.owns_lock()) {
                    ++i;
                    continue;
                }
                const DestroyRecord& rec = g_timers.destroyQueue[i];
                XWindow* found = nullptr;
                for (XWindow* w : WindowListSnapshot()) {
                    if (w->windowId == rec.windowId) {
                        found = w;
                        break;
                    }
                }
                bool done = false;
                if (!found) {
                    // Ids are unique: a window no longer listed never comes back.
                    done = true;
                } else if (SecondsBetween(rec.queuedNs, g_timers.destroyLastRunNs) >= kDestroyDelay) {
                    if (StartupChain().requester == found) StartupChain().requester = nullptr;
                    UnlistWindowLocked(found);
                    doomed.push_back(found);
                    done = true;
                }
                listLock.unlock();
                if (done) {
                    g_timers.destroyQueue.erase(g_timers.destroyQueue.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
        }
        // Deleted with no lock held: a destructor may close or register windows.
        for (XWindow* w : doomed) delete w;
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure(guard_sites::kWindowDestroyTimer);
    }
    return kDestroySeconds;
}

void ResetWindowTimers() {
    StopWindowTimers();
    std::lock_guard<std::mutex> timerLock(g_timerMutex);
    std::lock_guard<std::mutex> removeLock(g_removeMutex);
    std::lock_guard<std::mutex> queueLock(g_destroyMutex);
    // StopWindowTimers freed the live cells.
    g_timers = TimerState{};
}

void StopWindowTimers() {
    EndTimerRegistrations();
    XPLMUnregisterFlightLoopCallback(WindowDestroyTimer, nullptr);
    g_timers.timerRunning = false;
    g_timers.destroyRunning = false;
}

std::vector<XWindow*> TimerListSnapshot() {
    std::lock_guard<std::mutex> lock(g_timerMutex);
    return g_timers.timerList;
}

size_t DestroyQueueSize() {
    std::lock_guard<std::mutex> lock(g_destroyMutex);
    return g_timers.destroyQueue.size();
}

int32_t WindowTimerGeneration() { return g_timers.generation; }

namespace {
void timers_dirty(std::vector<std::string>& dirty) {
    const TimerState& t = g_timers;
    if (!t.timerList.empty() || !t.removeList.empty() || !t.queuedInTick.empty() || !t.destroyQueue.empty() ||
        !t.pendingCloses.empty() || t.timerRunning || t.generation != 0 || t.lastTickNs != 0 || t.inTick ||
        !t.liveCells.empty() || t.destroyRunning || t.destroyLastRunNs != 0)
        dirty.emplace_back("window timers");
}
}  // namespace
ZL_REGISTER_RESET("window timers", ResetLayer::Plugin, ResetWindowTimers, timers_dirty)
