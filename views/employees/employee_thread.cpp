#include "views/employees/employee_thread.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "core/account_scope.h"
#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/worker_thread.h"
#include "game/handover_lists.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"

namespace {

constexpr double kRepairInterval = 1260.0;
constexpr double kStatusInterval = 600.0;
constexpr double kLoaderInterval = 180.0;
constexpr double kSearchInterval = 240.0;
constexpr double kLoaderIdleInterval = 240.0;
constexpr double kSearchIdleInterval = 300.0;
constexpr double kMoveInterval = 5.0;
constexpr double kQuickWait = 5.0;
constexpr double kIdleWait = 30.0;

// The lists the passes share; only the worker thread touches them.
struct WorkerLists {
    std::vector<EmployeeFlightData> flights;
    std::vector<EmployeeCharter> charters;
};
WorkerLists g_lists;
// Set by a change of the active company: the worker empties its lists at
// its next cycle (it alone touches them). Their flights go on from their
// stored rows once their company is active again; a restored company's
// employees are read afresh from the copy.
std::atomic<bool> g_listsOfOldCompany{false};

void WorkerListsDirty(std::vector<std::string>& dirty)
{
    if (!g_lists.flights.empty()) dirty.emplace_back("employee flights");
    if (!g_lists.charters.empty()) dirty.emplace_back("employee charters");
    if (g_listsOfOldCompany.load()) dirty.emplace_back("employee lists of the old company");
}

void MarkListsOfOldCompany(AccountChange) { g_listsOfOldCompany.store(true); }

}  // namespace

ZL_REGISTER_RESET("employee worker lists", ResetLayer::Views, ResetEmployeeWorkerLists, WorkerListsDirty)
ZL_REGISTER_ACCOUNT_RESET("employee worker lists", ResetLayer::Views, MarkListsOfOldCompany)

std::vector<EmployeeFlightData>& EmployeeFlights() { return g_lists.flights; }
std::vector<EmployeeCharter>& EmployeeCharters() { return g_lists.charters; }

void AddEmployeeCharter(const EmployeeCharter& entry)
{
    // The loader adds the entry again at every leg: an equal one is not kept twice.
    for (const EmployeeCharter& c : g_lists.charters)
        if (c == entry) return;
    g_lists.charters.push_back(entry);
}

void RemoveEmployeeCharter(uint32_t emplId)
{
    auto& list = g_lists.charters;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const EmployeeCharter& c) { return c.empl_id == emplId; }),
               list.end());
}

void ResetEmployeeWorkerLists()
{
    g_lists.flights.clear();
    g_lists.charters.clear();
    g_listsOfOldCompany.store(false);
}

XString EmployeePortraitFile(bool female, int32_t faceIdx)
{
    return global_get_textures_path() + (female ? "empl_female" : "empl_male") + std::to_string(faceIdx) + ".png";
}

// ---- life cycle ----

EmployeeThread::~EmployeeThread() { StopThread(); }

float EmployeeThread::Poll()
{
    if (done_) {
        StopThread();
        return 0.0f;
    }
    if (!started_) {
        started_ = true;
        thread_ = StartWorkerThread(&EmployeeThread::ThreadMain, this);
    }
    return 0.25f;
}

float EmployeeThread::PollStatus(uint32_t* status)
{
    if (status) *status = 0;
    if (done_) {
        StopThread();
        return 0.0f;
    }
    if (!first_cycle_done_) return interval_;
    if (status) *status = 10;
    first_cycle_done_ = false;
    interval_ = 15.0f;
    return 15.0f;
}

void EmployeeThread::AskStop()
{
    {
        std::lock_guard<std::mutex> lock(wait_mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void EmployeeThread::StopThread()
{
    AskStop();
    if (thread_.joinable()) {
        thread_.join();
        started_ = false;
    }
}

void EmployeeThread::ThreadMain(EmployeeThread* owner)
{
    try {
        EmployeeThread worker(owner);
        worker.ControlEmployees();
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        error_log_write(2010072122u, global_get_text(1) + "EmployeeThread(...)");
    }
    owner->done_ = true;
}

bool EmployeeThread::StopRequested() const { return owner_ && owner_->stop_; }

bool EmployeeThread::FirstCycleDone() const { return (owner_ ? owner_ : this)->first_cycle_done_; }

bool EmployeeThread::Wait(double seconds)
{
    EmployeeThread& host = owner_ ? *owner_ : *this;
    std::unique_lock<std::mutex> lock(host.wait_mutex_);
    return !host.wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return host.stop_.load(); });
}

void EmployeeThread::ControlEmployees()
{
    try {
        while (!StopRequested()) {
            const double wait = RunCycle(zclock::SteadySeconds());
            if (StopRequested() || !Wait(wait)) break;
        }
    } catch (const ErrorList&) {
        // Logged when made; the worker ends.
    } catch (...) {
        error_log_write(2103241330u, global_get_text(1) + "ControlEmployees(...)");
    }
    done_ = true;
}

double EmployeeThread::RunCycle(double now)
{
    if (!cycle_started_) {
        cycle_started_ = true;
        status_last_ = loader_last_ = search_last_ = move_last_ = save_last_ = now;
    }
    bool quick = true;
    bool forceRepair = false;
    if (g_listsOfOldCompany.exchange(false)) {
        // The active company changed: nothing of the old one flies on here,
        // and the new one's flights are loaded at once.
        g_lists.flights.clear();
        g_lists.charters.clear();
        G_WRAPPER::SetEmployeePositions(g_lists.flights);
        loader_interval_ = 0.0;
    }
    if (G_WRAPPER::IsMissionSwapDone()) {
        forceRepair = true;
        G_WRAPPER::ClearMissionSwapDone();
    }

    if (first_cycle_) {
        Init();
        RepairEmployees();
        repair_interval_ = kRepairInterval;
    } else if (forceRepair || now - status_last_ >= repair_interval_) {
        RepairEmployees();
        repair_interval_ = kRepairInterval;
    }

    if (now - status_last_ >= status_interval_) {
        SetCheckVacation();
        SetCheckIll();
        SetCheckFired();
        status_interval_ = kStatusInterval;
        status_last_ = now;
    }

    const bool generating = G_WRAPPER::IsMissionGeneratorRunning();
    if (generating) {
        quick = false;
    } else if (now - loader_last_ >= loader_interval_) {
        quick = LoadEmployeeFlights();
        loader_interval_ = kLoaderInterval;
        loader_last_ = now;
    }
    if (!generating && now - search_last_ >= search_interval_) {
        SearchEmployeeJobs();
        search_interval_ = kSearchInterval;
        search_last_ = now;
    }

    if (first_cycle_) {
        first_cycle_ = false;
        (owner_ ? owner_ : this)->first_cycle_done_ = true;
    }

    if (now - move_last_ >= move_interval_) {
        if (generating) {
            // The flights hold still while the missions are replaced.
            quick = false;
            save_last_ = now;
        } else {
            bool saved = false;
            quick = MoveEmployeeFlights(now - move_last_, now - save_last_, &saved);
            if (saved) save_last_ = now;
        }
        move_last_ = now;
        move_interval_ = kMoveInterval;
    }

    if (quick) return kQuickWait;
    loader_interval_ = kLoaderIdleInterval;
    search_interval_ = kSearchIdleInterval;
    return kIdleWait;
}

std::unique_ptr<EmployeeWorker> MakeEmployeeWorker(bool /*flightRecordOpen*/)
{
    return std::make_unique<EmployeeThread>();
}
