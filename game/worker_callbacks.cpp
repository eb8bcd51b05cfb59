#include "game/worker_callbacks.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/datacont.h"
#include "core/entry_guard.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/job.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/flight_plan.h"
#include "game/game_control.h"
#include "game/nearby_locations.h"
#include "game/route_markers.h"
#include "game/handover_lists.h"
#include "game/kept_events.h"
#include "game/mission_maintenance.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_types.h"
#include "ui/texture_cache.h"

namespace {

using Flag = std::atomic<bool>;

// Everything the worker callbacks keep; one object, so that one call puts
// it back to the state at plug-in load.
struct DriverState {
    // Worker slots (main thread).
    std::unique_ptr<DBInitWorker> db_init;
    std::unique_ptr<PolledWorker> install_data;
    std::unique_ptr<PolledWorker> cities;
    std::unique_ptr<PolledWorker> airports;
    std::unique_ptr<PolledWorker> airplanes;
    std::unique_ptr<PolledWorker> airport_data;
    std::unique_ptr<PolledWorker> object_files;
    std::unique_ptr<PolledWorker> mission_generator;
    bool generator_staging = false;  // mode of the worker in mission_generator
    std::unique_ptr<EmployeeWorker> employee;
    std::unique_ptr<PolledWorker> data_sync;
    uint32_t data_sync_code = 0;  // request of the worker in data_sync or being made
    // The data-sync worker being made: its making reads the server's settings.
    Job<std::unique_ptr<PolledWorker>> data_sync_make;
    // The last ticket of data_sync_code that the job in the slot serves.
    uint64_t data_sync_serves = 0;
    // The data-sync requests of each code: the last ticket given, and the
    // ends of its last jobs as (last ticket served, end status), oldest
    // first.
    struct SyncRequests {
        uint64_t asked = 0;
        std::vector<std::pair<uint64_t, uint32_t>> ended;
        uint64_t forgotten = 0;  // the last ticket of the ends no longer kept
    };
    std::map<uint32_t, SyncRequests> sync_requests;
    uint64_t sync_tickets = 0;
    std::unique_ptr<PolledWorker> user_data;
    std::unique_ptr<PolledWorker> mpl_user_data;
    std::unique_ptr<PositionWorker> position;
    std::unique_ptr<PolledWorker> version;
    std::unique_ptr<MusicWorker> music;
    // What the last stop left ending; new loaders wait for it.
    std::shared_ptr<G_WRAPPER::EndingWorkers> ending;

    // State flags.
    Flag busy{false};
    Flag db_init_done{false};
    Flag location_init_done{false};
    Flag cities_done{false};
    Flag airports_done{false};
    Flag airplanes_done{false};
    Flag airport_data_done{false};
    Flag object_files_done{false};
    Flag mission_generator_done{false};
    Flag staging_running{false};
    Flag generator_running{false};
    Flag staging_pass_complete{false};
    Flag staged_missions_waiting{false};
    Flag employee_running{false};
    Flag employee_first_pass_done{false};
    Flag data_sync_ran{false};
    Flag data_sync_running{false};
    Flag user_data_running{false};
    Flag version_done{false};
    // A version check registered by StartServerCheck whose worker is not made yet.
    Flag version_pending{false};

    // The second request list, handed to the download worker.
    std::vector<XString> user_data_pending;

    // Progress and status: written by worker threads.
    std::atomic<double> load_current{0.0};
    std::atomic<double> load_maximum{0.0};
    std::atomic<double> sub_current{0.0};
    std::atomic<double> sub_maximum{0.0};
    std::mutex status_mutex;
    XString status_text;
    // A status text the shell has not been given yet.
    Flag status_notice{false};
    // Files the import refused that the player has not been shown.
    std::mutex refused_mutex;
    std::vector<G_WRAPPER::RefusedFile> refused_files;
    // Set with refused_files under the lock; read without it.
    Flag refused_waiting{false};
    // Refused files the shell has not been told of yet.
    Flag refused_notice{false};

    // Server state: written by the server-job threads.
    std::atomic<uint32_t> upload_value{0};
    std::atomic<uint32_t> upload_step{0};
    std::atomic<uint32_t> download_value{0};
    std::atomic<uint32_t> download_step{0};
    std::atomic<uint32_t> progress_current{0};
    std::atomic<uint32_t> progress_maximum{0};
    Flag srv_connection{false};
    Flag new_version_available{false};
    std::mutex version_mutex;
    XString new_version;
    XString new_version_link;
};

DriverState g;

// Request codes handed as reference values of the data-sync registrations.
constexpr uint32_t kRequestUpload = 100;
constexpr uint32_t kRequestFullUpload = 102;
constexpr uint32_t kRequestLogoUpload = 103;
constexpr uint32_t kRequestImageDownload = 104;
constexpr uint32_t kRequestChat = 105;
constexpr uint32_t kRequestAllImages = 107;
uint32_t g_request_codes[] = {kRequestUpload, kRequestFullUpload, kRequestLogoUpload,
                              kRequestImageDownload, kRequestChat, kRequestAllImages};

void* request_ref(uint32_t code) {
    for (uint32_t& c : g_request_codes)
        if (c == code) return &c;
    return nullptr;
}

bool flight_record_open() { return G_WRAPPER::GetFlightRecordId() != 0; }

// How often a worker held back for the ones a stop left ending asks again.
constexpr float kEndingCheckSeconds = 0.5f;

// Workers a stop left ending are still running.
bool ending_left() {
    if (!g.ending) return false;
    if (!g.ending->Ended()) return true;
    g.ending.reset();
    return false;
}

// The scheme of the loaders and other plain jobs.
template <class Make>
float standard_callback(std::unique_ptr<PolledWorker>& slot, Flag& done, bool blocking, Make make) {
    auto finish = [&](float result) {
        done = true;
        if (blocking) g.busy = false;
        slot.reset();
        return result;
    };
    if (!slot) {
        if (done) return finish(0.0f);
        // Not beside the one a stop left ending: both would write the same rows.
        if (blocking && ending_left()) return kEndingCheckSeconds;
        if (blocking) g.busy = true;
        slot = make();
        if (!slot) return finish(0.0f);  // this build has no such worker
    } else if (done) {
        return finish(0.0f);
    }
    const float result = slot->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

// The ends kept of each code's jobs: a starter reads its own job's end
// within a few frames.
constexpr size_t kSyncEndsKept = 8;

G_WRAPPER::SyncTicket register_data_sync(uint32_t code, float firstDelay) {
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::DataSync, firstDelay, request_ref(code));
    const uint64_t number = ++g.sync_tickets;
    g.sync_requests[code].asked = number;
    return {code, number};
}

// The job of the code that served the tickets up to `served` has ended.
void sync_job_ended(uint32_t code, uint64_t served, uint32_t status) {
    if (served == 0) return;
    auto& requests = g.sync_requests[code];
    requests.ended.emplace_back(served, status);
    if (requests.ended.size() > kSyncEndsKept) {
        requests.forgotten = requests.ended.front().first;
        requests.ended.erase(requests.ended.begin());
    }
}

// The status on the request's pair: what a worker without its own reports.
uint32_t pair_step(uint32_t code) {
    switch (code) {
        case 100:
        case 102:
        case 103:
            return g.upload_step;
        case 2:
        case 101:
        case 104:
        case 107:
            return g.download_step;
        default:
            return 0;
    }
}

}  // namespace

namespace G_WRAPPER {

// ---- factories ----

WorkerFactory& Workers() { return Seam<WorkerFactory>::Get(); }
void SetMusicWorker(std::unique_ptr<MusicWorker> worker) { g.music = std::move(worker); }
bool HasMusicWorker() { return g.music != nullptr; }
MusicWorker* GetMusicWorker() { return g.music.get(); }

// ---- callbacks ----

static float InitDatabaseThreadStep(float, float, int, void*) {
    if (Seam<ShellStages>::Get().IsSkipLocInit()) {
        g.db_init.reset();
        g.db_init_done = true;
        event_log_write("Init Database skipped ");
        InitAccountState();
        return 0.0f;
    }
    uint8_t unusable = 0;
    uint8_t newer = 0;
    float result = 0.0f;
    if (!g.db_init_done) {
        if (!g.db_init) g.db_init = Workers().MakeDBInit(flight_record_open());
        if (g.db_init) {
            result = g.db_init->Poll(&unusable, &newer);
            if (result > 0.0f) return result;
        }
    }
    event_log_write("Init Database done ");
    g.db_init.reset();
    g.db_init_done = true;
    if (unusable == 0 && newer == 0) {
        InitAccountState();
        return result;
    }
    SetDBState(unusable != 0, newer != 0);
    Seam<ShellGameLoop>::Get().StopGameAndRebuildMenu();
    Seam<ShellGameLoop>::Get().StopZoltair();
    return result;
}

bool InitAccountState() {
    try {
        // The steps run in order; one this build does not have yet reports
        // a set-up that did not fully run.
        DriverOps& driver = Driver();
        bool complete = driver.SetActAccount();
        complete = driver.ErasePendingMissions() && complete;
        complete = driver.ErasePendingInvoices() && complete;
        complete = driver.CheckSetAccount() && complete;
        return complete;
    } catch (...) {
        return false;
    }
}

static float LocationInitDataStep(float, float, int, void*) {
    return standard_callback(g.install_data, g.location_init_done, true,
                             [] { return Workers().MakeInstallData(); });
}

static float CitieLoaderThreadStep(float, float, int, void*) {
    return standard_callback(g.cities, g.cities_done, true, [] { return Workers().MakeCities(); });
}

static float AirportLoaderThreadStep(float, float, int, void*) {
    return standard_callback(g.airports, g.airports_done, true, [] { return Workers().MakeAirports(); });
}

static float AirplaneLoaderThreadStep(float, float, int, void*) {
    return standard_callback(g.airplanes, g.airplanes_done, true,
                             [] { return Workers().MakeAirplanes(); });
}

static float InitAiportDataThreadStep(float, float, int, void*) {
    return standard_callback(g.airport_data, g.airport_data_done, true,
                             [] { return Workers().MakeAirportData(); });
}

static float CheckObjFilesThreadStep(float, float, int, void*) {
    return standard_callback(g.object_files, g.object_files_done, true,
                             [] { return Workers().MakeObjectFiles(true); });
}

static float LoadObjFilesThreadStep(float, float, int, void*) {
    return standard_callback(g.object_files, g.object_files_done, true,
                             [] { return Workers().MakeObjectFiles(false); });
}

static float VersionComThreadStep(float, float, int, void*) {
    g.version_pending = false;
    return standard_callback(g.version, g.version_done, false,
                             [] { return Workers().MakeVersionCheck(); });
}

static float MissionGeneratorThreadStep(float, float, int, void*) {
    auto finish = [](float result) {
        g.staged_missions_waiting = false;
        g.generator_running = false;
        g.mission_generator_done = true;
        g.busy = false;
        g.mission_generator.reset();
        return result;
    };
    if (!g.mission_generator) {
        if (g.mission_generator_done || g.generator_running) return finish(0.0f);
        g.generator_running = true;
        g.busy = true;
        g.mission_generator = Workers().MakeMissionGenerator(false);
        g.generator_staging = false;
        if (!g.mission_generator) return finish(0.0f);
    } else if (g.generator_staging) {
        return 0.0f;  // the staging run owns the slot
    } else if (g.mission_generator_done) {
        return finish(0.0f);
    }
    const float result = g.mission_generator->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

static float MissionGeneratorBKThreadStep(float, float, int, void*) {
    auto finish = [](float result) {
        if (g.staging_pass_complete) g.staged_missions_waiting = true;
        g.generator_running = false;
        g.staging_running = false;
        g.mission_generator.reset();
        return result;
    };
    if (!g.mission_generator) {
        if (g.staging_running || g.generator_running) return finish(0.0f);
        g.staging_running = true;
        g.generator_running = true;
        g.mission_generator = Workers().MakeMissionGenerator(true);
        g.generator_staging = true;
        if (!g.mission_generator) return finish(0.0f);
    } else if (!g.generator_staging) {
        return 0.0f;  // the normal run owns the slot
    } else if (!g.staging_running) {
        return finish(0.0f);
    }
    const float result = g.mission_generator->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

static float EmployeeThreadStep(float, float, int, void*) {
    float result;
    if (!g.employee) {
        if (ending_left()) return kEndingCheckSeconds;
        g.busy = true;
        g.employee = Workers().MakeEmployee(flight_record_open());
        if (!g.employee) {
            g.employee_first_pass_done = true;
            g.busy = false;
            return 0.0f;
        }
        result = g.employee->Poll();
        g.employee_running = true;
        event_log_write("Employeethread start ");
    } else {
        uint32_t status = 0;
        result = g.employee->PollStatus(&status);
        if (status == 10) {
            g.employee_first_pass_done = true;
            g.busy = false;
        }
    }
    if (result > 0.0f) return result;
    g.employee_first_pass_done = true;
    g.busy = false;
    g.employee_running = false;
    event_log_write("Employeethread done ");
    g.employee.reset();
    return result;
}

// The poll interval while a data-sync job is being made.
constexpr float kMakeSeconds = 0.05f;

static float DataSyncStep(float, float, int, void* ref) {
    const uint32_t code = ref ? *static_cast<const uint32_t*>(ref) : 0;
    g.data_sync_running = true;
    // The start-up never waits for the game server: its jobs hold no busy flag.
    if (g.data_sync_code != 0 && g.data_sync_code != code) {
        // Another request's job runs: wait for the slot instead of ending it.
        return 1.0f;
    }
    if (!g.data_sync) {
        // The job is made on a thread of its own (reading the server's
        // settings is file work) and polled from the frame it is ready.
        if (g.data_sync_make.Idle()) {
            g.data_sync_code = code;
            // Every request of the code asked so far is this job's.
            g.data_sync_serves = g.sync_requests.count(code) ? g.sync_requests[code].asked : 0;
            WorkerFactory* factory = &Workers();
            g.data_sync_make.Start([factory, code](const JobStop& stop) -> std::unique_ptr<PolledWorker> {
                if (stop.Requested()) return nullptr;
                return factory->MakeDataSync(code);
            });
        }
        std::optional<std::unique_ptr<PolledWorker>> made = g.data_sync_make.Take();
        if (!made) return kMakeSeconds;
        g.data_sync = std::move(*made);
    }
    float result = 0.0f;
    if (g.data_sync) {
        result = g.data_sync->Poll();
        if (result > 0.0f) return result;
    }
    const uint32_t own = g.data_sync ? g.data_sync->EndStatus() : 0;
    sync_job_ended(code, g.data_sync_serves, own != 0 ? own : pair_step(code));
    g.data_sync_ran = true;
    g.data_sync_running = false;
    g.data_sync.reset();
    g.data_sync_code = 0;
    const uint64_t served = g.data_sync_serves;
    g.data_sync_serves = 0;
    // A request of the code asked while this job ran gets a job of its own.
    if (g.sync_requests.count(code) && g.sync_requests[code].asked > served) return kMakeSeconds;
    return result;
}

static float GetUserDataThreadStep(float, float, int, void*) {
    if (!g.user_data) {
        if (g.user_data_pending.empty()) return 0.0f;
        g.user_data_running = true;
        std::vector<XString> statements;
        statements.swap(g.user_data_pending);
        g.user_data = Workers().MakeUserDataDownload(std::move(statements));
    } else {
        g.user_data_running = true;
    }
    float result = 0.0f;
    if (g.user_data) {
        result = g.user_data->Poll();
        if (result > 0.0f) return result;
    }
    g.user_data.reset();
    g.user_data_running = false;
    return result;
}

static float MplUserDataComThreadStep(float, float, int, void*) {
    // Holds no busy flag either: the start-up goes on while the download runs.
    if (!g.mpl_user_data) {
        // The download waits for the other players' images; registering
        // their sync is a simulator call, so it happens here and not on the
        // download's thread.
        StartAllImagesSync(-1.0f);
        g.mpl_user_data = Workers().MakeMplUserData();
    }
    float result = 0.0f;
    if (g.mpl_user_data) {
        result = g.mpl_user_data->Poll();
        if (result > 0.0f) return result;
    }
    g.mpl_user_data.reset();
    return result;
}

static float PositionUpdateThreadStep(float, float, int, void* ref) {
    PositionRecord report;
    Seam<ShellAircraft>::Get().GetPositionUpdateData(report);
    int interval = Seam<ShellFlightRecord>::Get().IsFlightRecorderRunning() ? 1 : 15;
    if (!g.position) {
        const bool flag = ref && *static_cast<const uint32_t*>(ref) != 0;
        g.position = Workers().MakePositionUpdate(flag);
    }
    float result = 0.0f;
    if (g.position) {
        result = g.position->Poll(report, &interval);
        if (result > 0.0f) return result;
    }
    g.position.reset();
    return result;
}


// ---- the callbacks as the simulator calls them ----
// Each runs under the entry-point guard; after a failure it is called
// again in kRetryAfterFailure seconds. Before its step it hands the
// notices the workers queued to the shell (main thread).

namespace {

constexpr float kRetryAfterFailure = 1.0f;

constexpr GuardSite kInitDatabaseThreadSite{error_code::kLoopInitDatabaseThread, "InitDatabaseThread(...)", false};
constexpr GuardSite kLocationInitDataSite{error_code::kLoopLocationInitData, "LocationInitData(...)", false};
constexpr GuardSite kCitieLoaderThreadSite{error_code::kLoopCitieLoaderThread, "CitieLoaderThread(...)", false};
constexpr GuardSite kAirportLoaderThreadSite{error_code::kLoopAirportLoaderThread, "AirportLoaderThread(...)", false};
constexpr GuardSite kAirplaneLoaderThreadSite{error_code::kLoopAirplaneLoaderThread, "AirplaneLoaderThread(...)", false};
constexpr GuardSite kInitAiportDataThreadSite{error_code::kLoopInitAiportDataThread, "InitAiportDataThread(...)", false};
constexpr GuardSite kCheckObjFilesThreadSite{error_code::kLoopCheckObjFilesThread, "CheckObjFilesThread(...)", false};
constexpr GuardSite kLoadObjFilesThreadSite{error_code::kLoopLoadObjFilesThread, "LoadObjFilesThread(...)", false};
constexpr GuardSite kVersionComThreadSite{error_code::kLoopVersionComThread, "VersionComThread(...)", false};
constexpr GuardSite kMissionGeneratorThreadSite{error_code::kLoopMissionGeneratorThread, "MissionGeneratorThread(...)", false};
constexpr GuardSite kMissionGeneratorBKThreadSite{error_code::kLoopMissionGeneratorBKThread, "MissionGeneratorBKThread(...)", false};
constexpr GuardSite kEmployeeThreadSite{error_code::kLoopEmployeeThread, "EmployeeThread(...)", false};
constexpr GuardSite kDataSyncSite{error_code::kLoopDataSync, "DataSync(...)", false};
constexpr GuardSite kGetUserDataThreadSite{error_code::kLoopGetUserDataThread, "GetUserDataThread(...)", false};
constexpr GuardSite kMplUserDataComThreadSite{error_code::kLoopMplUserDataComThread, "MplUserDataComThread(...)", false};
constexpr GuardSite kPositionUpdateThreadSite{error_code::kLoopPositionUpdateThread, "PositionUpdateThread(...)", false};

float GuardedPoll(const GuardSite& site, float (*step)(float, float, int, void*), float sinceCall, float sinceLoop,
                  int counter, void* ref) {
    return RunGuardedOr(site, kRetryAfterFailure, [&] {
        DeliverWorkerNotices();
        return step(sinceCall, sinceLoop, counter, ref);
    });
}

}  // namespace

float InitDatabaseThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kInitDatabaseThreadSite, InitDatabaseThreadStep, sinceCall, sinceLoop, counter, ref);
}
float LocationInitData(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kLocationInitDataSite, LocationInitDataStep, sinceCall, sinceLoop, counter, ref);
}
float CitieLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kCitieLoaderThreadSite, CitieLoaderThreadStep, sinceCall, sinceLoop, counter, ref);
}
float AirportLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kAirportLoaderThreadSite, AirportLoaderThreadStep, sinceCall, sinceLoop, counter, ref);
}
float AirplaneLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kAirplaneLoaderThreadSite, AirplaneLoaderThreadStep, sinceCall, sinceLoop, counter, ref);
}
float InitAiportDataThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kInitAiportDataThreadSite, InitAiportDataThreadStep, sinceCall, sinceLoop, counter, ref);
}
float CheckObjFilesThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kCheckObjFilesThreadSite, CheckObjFilesThreadStep, sinceCall, sinceLoop, counter, ref);
}
float LoadObjFilesThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kLoadObjFilesThreadSite, LoadObjFilesThreadStep, sinceCall, sinceLoop, counter, ref);
}
float VersionComThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kVersionComThreadSite, VersionComThreadStep, sinceCall, sinceLoop, counter, ref);
}
float MissionGeneratorThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kMissionGeneratorThreadSite, MissionGeneratorThreadStep, sinceCall, sinceLoop, counter, ref);
}
float MissionGeneratorBKThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kMissionGeneratorBKThreadSite, MissionGeneratorBKThreadStep, sinceCall, sinceLoop, counter, ref);
}
float EmployeeThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kEmployeeThreadSite, EmployeeThreadStep, sinceCall, sinceLoop, counter, ref);
}
float DataSync(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kDataSyncSite, DataSyncStep, sinceCall, sinceLoop, counter, ref);
}
float GetUserDataThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kGetUserDataThreadSite, GetUserDataThreadStep, sinceCall, sinceLoop, counter, ref);
}
float MplUserDataComThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kMplUserDataComThreadSite, MplUserDataComThreadStep, sinceCall, sinceLoop, counter, ref);
}
float PositionUpdateThread(float sinceCall, float sinceLoop, int counter, void* ref) {
    return GuardedPoll(kPositionUpdateThreadSite, PositionUpdateThreadStep, sinceCall, sinceLoop, counter, ref);
}

// ---- start and stop ----

SyncTicket StartDataSync(bool checkFirst, float firstDelay) {
    if (!g.srv_connection) return {};
    if (checkFirst) {
        if (!CheckLastSync()) return {};
    }
    return register_data_sync(kRequestUpload, firstDelay);
}

SyncTicket StartFullDataSync(bool checkFirst, float firstDelay) {
    if (!g.srv_connection) return {};
    if (checkFirst) {
        if (!CheckLastSync()) return {};
    }
    return register_data_sync(kRequestFullUpload, firstDelay);
}

SyncTicket StartImageSync(float firstDelay) {
    if (!g.srv_connection || !GetAllowImageStoring()) return {};
    return register_data_sync(kRequestLogoUpload, firstDelay);
}

SyncTicket StartImageDownload(float firstDelay) {
    if (!g.srv_connection) return {};
    return register_data_sync(kRequestImageDownload, firstDelay);
}

SyncJobState GetSyncJobState(const SyncTicket& ticket, uint32_t* step) {
    if (step) *step = 0;
    const auto it = g.sync_requests.find(ticket.code);
    if (ticket && it != g.sync_requests.end()) {
        const auto& ended = it->second.ended;
        const auto end = std::find_if(ended.begin(), ended.end(),
                                      [&](const std::pair<uint64_t, uint32_t>& e) { return e.first >= ticket.number; });
        // An end older than those kept is known only as an end.
        if (ticket.number <= it->second.forgotten) return SyncJobState::Ended;
        if (end != ended.end()) {
            if (step) *step = end->second;
            return SyncJobState::Ended;
        }
        if (g.data_sync_code == ticket.code && g.data_sync_serves >= ticket.number) return SyncJobState::Running;
        return SyncJobState::Waiting;
    }
    // A ticket the driver does not know (none, or one from before a reset)
    // has no job to wait for.
    return SyncJobState::Ended;
}

void StartChatSync() {
    if (!g.srv_connection) return;
    register_data_sync(kRequestChat, -1.0f);
}

void StartAllImagesSync(float firstDelay) {
    if (!g.srv_connection) return;
    register_data_sync(kRequestAllImages, firstDelay);
}

bool StartMplUserDataCom() {
    if (g.mpl_user_data) return false;
    RegisterFlightLoop(MplUserDataComThread, -1.0f, nullptr);
    return true;
}

bool IsMplUserDataComIdle() { return g.mpl_user_data == nullptr; }

void StartUserDataRequests() {
    TakeUserDataRequests(g.user_data_pending);
    if (!g.user_data_pending.empty() && !g.user_data_running)
        RegisterFlightLoop(GetUserDataThread, 0.5f, nullptr);
}

bool StartMissionGeneration(XWindow* window, bool showSplash, uint8_t a, uint8_t b) {
    if (!Seam<ShellStages>::Get().ReInitMissionsIf(window, a, b)) return false;
    if (showSplash) Seam<ShellWindows>::Get().CreateWindowByName("SplashScreen", 0, DataCont(), "");
    return true;
}

void StartObjectReload(XWindow* window) {
    Seam<ShellStages>::Get().ReInitObjects(window);
    Seam<ShellWindows>::Get().CreateWindowByName("SplashScreen", 0, DataCont(), "");
}

void ReInitCities(bool skipMissions) { Seam<ShellStages>::Get().ReInitCities(skipMissions); }
void ReInitAirportData() { Seam<ShellStages>::Get().ReInitAirportData(); }
void StartSceneLoader() { Seam<ShellStages>::Get().StartSceneLoader(); }

void RestartEmployeeInit() {
    g.employee_first_pass_done = false;
    Seam<ShellStages>::Get().RestartInit();
}

void StopEmployeeThread() {
    if (g.employee) {
        g.employee->StopThread();
        g.employee.reset();
    }
    g.employee_running = false;
}

void StopMusicThread() {
    if (!g.music) return;
    g.music->StopThread();
    g.music.reset();
}

EndingWorkers::EndingWorkers(std::unique_ptr<EmployeeWorker> employee,
                             std::vector<std::unique_ptr<PolledWorker>> workers, std::shared_ptr<EndingWorkers> earlier)
    : employee_(std::move(employee)), workers_(std::move(workers)), earlier_(std::move(earlier))
{
}

EndingWorkers::~EndingWorkers() { Wait(); }

void EndingWorkers::Wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (employee_) {
        employee_->StopThread();
        employee_.reset();
    }
    workers_.clear();
    if (earlier_) {
        earlier_->Wait();
        earlier_.reset();
    }
    ended_.store(true, std::memory_order_release);
}

std::shared_ptr<EndingWorkers> StopAllThreadsLeavingEnds() {
    std::unique_ptr<EmployeeWorker> employee;
    std::vector<std::unique_ptr<PolledWorker>> workers;
    try {
        // Every registration ends, whatever reference value it carries.
        for (XPLMFlightLoop_f callback :
             {GetUserDataThread, GameUpdateCallback, AirportLoaderThread, CitieLoaderThread,
              MissionGeneratorThread, AirplaneLoaderThread, VersionComThread, EmployeeThread, DataSync,
              PositionUpdateThread, MplUserDataComThread, LocationInitData, InitAiportDataThread,
              CheckObjFilesThread, LoadObjFilesThread, MissionGeneratorBKThread, InitDatabaseThread})
            UnregisterFlightLoopAll(callback);

        // The server jobs are all told to stop first and joined below: the
        // stop waits about one wait slice, not one for each job.
        for (PolledWorker* job : {g.data_sync.get(), g.user_data.get(), g.mpl_user_data.get(), g.version.get()})
            if (job) job->AskStop();
        if (g.position) g.position->AskStop();

        bool blocking_stopped = false;
        // The threads that may take long are told to stop together and
        // handed back, not joined here.
        auto leave = [&](std::unique_ptr<PolledWorker>& slot) {
            if (!slot) return;
            slot->AskStop();
            workers.push_back(std::move(slot));
            blocking_stopped = true;
        };
        if (g.employee) {
            employee = std::move(g.employee);
            blocking_stopped = true;
        }
        g.employee_running = false;
        leave(g.airplanes);
        g.airplanes_done = true;
        leave(g.object_files);
        leave(g.install_data);
        leave(g.airports);
        g.airports_done = true;
        leave(g.cities);
        leave(g.airport_data);

        DestroyGameObject();

        auto destroy = [&blocking_stopped](auto& slot, bool blocking) {
            if (!slot) return;
            slot.reset();
            if (blocking) blocking_stopped = true;
        };
        const bool normal_generator = g.mission_generator && !g.staging_running;
        destroy(g.mission_generator, normal_generator);
        g.staged_missions_waiting = false;
        g.generator_running = false;
        g.mission_generator_done = false;
        destroy(g.data_sync, false);
        // The making is a short settings read: the stop waits for it, so no
        // factory call outlives the stop and the job is destroyed here.
        g.data_sync_make.RequestStop();
        g.data_sync_make.Wait();
        g.data_sync_make.Drop();
        g.data_sync_code = 0;
        g.data_sync_serves = 0;
        g.data_sync_running = false;
        // The requests not served yet end here, without a status.
        for (auto& [code, requests] : g.sync_requests)
            if (requests.ended.empty() ? requests.asked != 0 : requests.ended.back().first < requests.asked)
                sync_job_ended(code, requests.asked, 0);
        destroy(g.user_data, false);
        g.user_data_running = false;
        destroy(g.position, false);
        destroy(g.mpl_user_data, false);
        destroy(g.version, false);
        g.version_pending = false;
        // An unfinished database job starts afresh with the next start.
        destroy(g.db_init, false);
        // A blocking job stopped here never reports its end: the start-up
        // would wait for it for ever.
        if (blocking_stopped) g.busy = false;
    } catch (...) {
    }
    // The employee thread's stop is asked at once; its join waits with the rest.
    if (employee) employee->AskStop();
    if (!employee && workers.empty() && !ending_left()) return nullptr;
    g.ending = std::make_shared<EndingWorkers>(std::move(employee), std::move(workers), std::move(g.ending));
    return g.ending;
}

void StopAllThreads() {
    if (std::shared_ptr<EndingWorkers> ending = StopAllThreadsLeavingEnds()) ending->Wait();
    g.ending.reset();
}

void ShutdownThreads() {
    Driver().StopLocationThread();
    StopMusicThread();
    StopAllThreads();
    Seam<ShellGameLoop>::Get().StopGameLoop();
}

void ReleaseSharedResources() {
    if (IsSoundEnabled()) Driver().KillSoundSystems();
    ReleaseTextures();
    global_free_language_library();
}

// ---- state ----

uint8_t IsWorkerBusy() { return g.busy ? 1 : 0; }
void SetWorkerBusy(uint8_t busy) { g.busy = busy != 0; }
bool IsDatabaseInitDone() { return g.db_init_done; }
bool GetDatabaseInitDone() { return g.db_init_done; }
bool IsDatabaseReady() { return g.db_init_done && Seam<ShellStages>::Get().IsNotInitialising(); }
bool IsDatabaseReadyNoReInit() { return g.db_init_done && Seam<ShellStages>::Get().IsNoReInitRunning(); }
bool IsCitieLoaderDone() { return g.cities_done; }
void SetCitieLoaderDone() { g.cities_done = true; }
bool IsAirportLoaderDone() { return g.airports_done; }
void SetAirportLoaderDone() { g.airports_done = true; }
bool IsAirplaneLoaderDone() { return g.airplanes_done; }
void SetAirplaneLoaderDone() { g.airplanes_done = true; }
bool IsAirportDataInitDone() { return g.airport_data_done; }
bool IsObjectLoaderDone() { return g.object_files_done; }
bool IsMissionGeneratorDone() { return g.mission_generator_done; }
bool IsMissionGeneratorBKRunning() { return g.staging_running; }
bool IsMissionGeneratorRunning() { return g.generator_running; }
void SetMissionGeneratorRunning() { g.generator_running = true; }
void ClearMissionGeneratorRunning() { g.generator_running = false; }
void SetStagingPassComplete() { g.staging_pass_complete = true; }
bool IsStagingPassComplete() { return g.staging_pass_complete; }
uint8_t GetStagedMissionsWaiting() { return IsStagedDataReady() && g.staged_missions_waiting ? 1 : 0; }
bool IsEmployeeThreadRunning() { return g.employee_running; }
bool GetEmployeeThreadDone() { return g.employee_first_pass_done; }
bool IsDataSyncRunning() { return g.data_sync_running; }
bool IsUserDataDownloadRunning() { return g.user_data_running; }
bool IsVersionCheckDone() { return g.version_done; }

void ResetThreadFlags() {
    g.cities_done = false;
    g.mission_generator_done = false;
    g.airport_data_done = false;
    g.airplanes_done = false;
    g.airports_done = false;
    g.object_files_done = false;
    g.version_done = false;
    g.employee_first_pass_done = false;
    g.data_sync_ran = false;
}

namespace {
// The driver's own part: its threads stopped, its state as at load.
void ResetDriverOwnState() {
    // The swap writes the driver's flags and refills the class caches.
    WaitForMissionSwap();
    StopAllThreads();
    StopMusicThread();
    std::destroy_at(&g);
    std::construct_at(&g);
}
}  // namespace

void ResetDriverState() {
    ResetDriverOwnState();
    ResetGameControlState();
    ResetDBVersionCache();
    ResetFlightPlanState();
    ResetAccountBalanceState();
    ResetAircraftRecordsState();
    ResetAircraftClassesState();
    ResetAircraftConditionState();
    ResetNearbyLocationsState();
    ResetAirportLookupsState();
    ResetAirportFlightDataState();
    ResetRouteMarkerState();
    ResetHandoverLists();
    ResetKeptRecords();
    SetMissionGeneratorStatusEnabled(false);
}

void ResetWorkerState() {
    g.busy = false;
    g.staging_running = false;
}

// ---- progress and status ----

void ReportRefusedFiles(std::vector<RefusedFile> files) {
    if (files.empty()) return;
    {
        std::lock_guard<std::mutex> lock(g.refused_mutex);
        for (RefusedFile& file : files) g.refused_files.push_back(std::move(file));
        g.refused_waiting = true;
    }
    g.refused_notice = true;
}

bool RefusedFilesWaiting() { return g.refused_waiting; }

std::vector<RefusedFile> TakeRefusedFiles() {
    std::vector<RefusedFile> taken;
    std::unique_lock<std::mutex> lock(g.refused_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return taken;
    taken.swap(g.refused_files);
    g.refused_waiting = false;
    return taken;
}

void SetLoadProgress(double current, double maximum) {
    g.load_current = current;
    g.load_maximum = maximum;
}

void GetLoadProgress(double* current, double* maximum) {
    if (current) *current = g.load_current;
    if (maximum) *maximum = g.load_maximum;
}

void SetSubProgress(double current, double maximum) {
    g.sub_current = current;
    g.sub_maximum = maximum;
}

void GetSubProgress(double* current, double* maximum) {
    if (current) *current = g.sub_current;
    if (maximum) *maximum = g.sub_maximum;
}

void SetStatusText(XString text) {
    {
        std::lock_guard<std::mutex> lock(g.status_mutex);
        if (g.status_text != text) g.status_text = text;
    }
    // Workers never reach the shell: the main thread hands it on.
    g.status_notice = true;
}

void DeliverWorkerNotices() {
    if (g.refused_notice.exchange(false)) Seam<ShellNotices>::Get().FilesRefused();
    if (g.status_notice.exchange(false)) {
        std::unique_lock<std::mutex> lock(g.status_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            const XString text = g.status_text;
            lock.unlock();
            Seam<ShellNotices>::Get().SetLoadingMessage(text);
        } else {
            g.status_notice = true;  // a worker is writing: next time
        }
    }
    if (TakeAccountChangeNotice()) Seam<ShellNotices>::Get().AccountChanged();
    DeliverAccountNotices();
    DeliverAccountChange();
}

XString GetStatusText() {
    // The simulator thread never waits on a worker: it keeps what it last read.
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g.status_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g.status_text;
    return last;
}

void SetGameStatusText(XString text) { Seam<ShellNotices>::Get().SetInfoMessage(text); }

// ---- server state ----

uint8_t GetDataSyncState(uint8_t* ok) {
    if (ok) *ok = g.download_value.load() == 666 ? 0 : 1;
    return g.data_sync_ran ? 1 : 0;
}

void SetServerComState(uint32_t value, uint32_t step, uint32_t requestCode) {
    switch (requestCode) {
        case 100:
        case 102:  // the forced upload reports as the upload does
        case 103:
            g.upload_value = value;
            g.upload_step = step;
            break;
        case 2:
        case 101:
        case 104:
        case 107:
            g.download_value = value;
            g.download_step = step;
            break;
        default:
            break;
    }
}

uint32_t GetUploadComStep() { return g.upload_step; }
uint32_t GetServerComStep() { return g.download_step; }
uint32_t GetServerComValue() { return g.download_value; }

void SetServerComProgress(uint32_t current, uint32_t maximum) {
    g.progress_current = current;
    g.progress_maximum = maximum;
}

void GetServerComProgress(uint32_t* current, uint32_t* maximum) {
    if (current) *current = g.progress_current;
    if (maximum) *maximum = g.progress_maximum;
}

void SetSrvConnection(bool available) {
    if (g.srv_connection.load() != available)
        event_log_write(XString("Srv-Connection: ") + DataCont(available).GetText(0));
    g.srv_connection = available;
}

bool GetSrvConnection() { return g.srv_connection; }

bool IsServerCheckPending() { return g.version_pending || g.version != nullptr; }

void StartServerCheck() {
    if (IsServerCheckPending()) return;
    g.version_done = false;
    g.version_pending = true;
    RegisterFlightLoop(VersionComThread, -1.0f, nullptr);
}

void SetNewVersionInfo(bool available, XString version, XString link, XString, XString) {
    g.new_version_available = available;
    std::lock_guard<std::mutex> lock(g.version_mutex);
    if (g.new_version != version) g.new_version = std::move(version);
    if (g.new_version_link != link) g.new_version_link = std::move(link);
}

bool IsNewVersionAvailable() { return g.new_version_available; }

XString GetNewVersion() {
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g.version_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g.new_version;
    return last;
}

XString GetNewVersionLink() {
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g.version_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g.new_version_link;
    return last;
}

bool CheckSrvDataState(uint32_t* state) {
    const uint32_t value = g.download_value;
    if (state) *state = value;
    if (value == 1 || value == static_cast<uint32_t>(-1)) return true;
    if (value == 0) return false;
    global_set_ini_value("MISC", "srv_data_error", DataCont(2));
    return false;
}

}  // namespace G_WRAPPER

namespace {
void driver_dirty(std::vector<std::string>& dirty) {
    if (g.db_init || g.install_data || g.cities || g.airports || g.airplanes || g.airport_data || g.object_files ||
        g.mission_generator || g.employee || g.data_sync || g.user_data || g.mpl_user_data || g.position ||
        g.version || g.music || g.generator_staging || g.data_sync_code != 0 || !g.data_sync_make.Idle())
        dirty.emplace_back("workers");
    const Flag* flags[] = {&g.busy, &g.db_init_done, &g.location_init_done, &g.cities_done, &g.airports_done,
                           &g.airplanes_done, &g.airport_data_done, &g.object_files_done, &g.mission_generator_done,
                           &g.staging_running, &g.generator_running, &g.staging_pass_complete,
                           &g.staged_missions_waiting, &g.employee_running, &g.employee_first_pass_done,
                           &g.data_sync_ran, &g.data_sync_running, &g.user_data_running, &g.version_done,
                           &g.version_pending,
                           &g.status_notice, &g.srv_connection, &g.new_version_available};
    for (const Flag* f : flags)
        if (f->load()) {
            dirty.emplace_back("state flags");
            break;
        }
    if (!g.user_data_pending.empty()) dirty.emplace_back("download requests");
    if (g.load_current != 0.0 || g.load_maximum != 0.0 || g.sub_current != 0.0 || g.sub_maximum != 0.0)
        dirty.emplace_back("progress");
    {
        std::lock_guard<std::mutex> lock(g.status_mutex);
        if (!g.status_text.empty()) dirty.emplace_back("status text");
    }
    {
        std::lock_guard<std::mutex> lock(g.refused_mutex);
        if (!g.refused_files.empty()) dirty.emplace_back("refused files");
    }
    if (g.upload_value != 0 || g.upload_step != 0 || g.download_value != 0 || g.download_step != 0 ||
        g.progress_current != 0 || g.progress_maximum != 0)
        dirty.emplace_back("server progress");
    {
        std::lock_guard<std::mutex> lock(g.version_mutex);
        if (!g.new_version.empty() || !g.new_version_link.empty()) dirty.emplace_back("new version");
    }
}
}  // namespace
// The other game-root states register their own resets.
ZL_REGISTER_RESET_FIRST("game driver", ResetLayer::Game, G_WRAPPER::ResetDriverOwnState, driver_dirty)
