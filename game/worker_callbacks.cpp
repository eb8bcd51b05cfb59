#include "game/worker_callbacks.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_types.h"
#include "ui/texture_cache.h"

namespace {

using Flag = std::atomic<bool>;

// Worker slots (main thread).
std::unique_ptr<DBInitWorker> g_db_init;
std::unique_ptr<PolledWorker> g_install_data;
std::unique_ptr<PolledWorker> g_cities;
std::unique_ptr<PolledWorker> g_airports;
std::unique_ptr<PolledWorker> g_airplanes;
std::unique_ptr<PolledWorker> g_airport_data;
std::unique_ptr<PolledWorker> g_object_files;
std::unique_ptr<PolledWorker> g_mission_generator;
bool g_generator_staging = false;  // mode of the worker in g_mission_generator
std::unique_ptr<EmployeeWorker> g_employee;
std::unique_ptr<PolledWorker> g_data_sync;
uint32_t g_data_sync_code = 0;  // request of the worker in g_data_sync
std::unique_ptr<PolledWorker> g_user_data;
std::unique_ptr<PolledWorker> g_mpl_user_data;
std::unique_ptr<PositionWorker> g_position;
std::unique_ptr<PolledWorker> g_version;
std::unique_ptr<MusicWorker> g_music;

WorkerFactories g_factories;

// State flags.
Flag g_busy{false};
Flag g_db_init_done{false};
Flag g_location_init_done{false};
Flag g_cities_done{false};
Flag g_airports_done{false};
Flag g_airplanes_done{false};
Flag g_airport_data_done{false};
Flag g_object_files_done{false};
Flag g_mission_generator_done{false};
Flag g_staging_running{false};
Flag g_generator_running{false};
Flag g_staging_pass_complete{false};
Flag g_staged_missions_waiting{false};
Flag g_employee_running{false};
Flag g_employee_first_pass_done{false};
Flag g_data_sync_ran{false};
Flag g_data_sync_running{false};
Flag g_user_data_running{false};
Flag g_version_done{false};

// The second request list, handed to the download worker.
std::vector<XString> g_user_data_pending;

// Progress and status: written by worker threads.
std::atomic<double> g_load_current{0.0};
std::atomic<double> g_load_maximum{0.0};
std::atomic<double> g_sub_current{0.0};
std::atomic<double> g_sub_maximum{0.0};
std::mutex g_status_mutex;
XString g_status_text;

// Server state: written by the server-job threads.
std::atomic<uint32_t> g_upload_value{0};
std::atomic<uint32_t> g_upload_step{0};
std::atomic<uint32_t> g_download_value{0};
std::atomic<uint32_t> g_download_step{0};
Flag g_srv_connection{false};
Flag g_new_version_available{false};
std::mutex g_version_mutex;
XString g_new_version;
XString g_new_version_link;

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

// The scheme of the loaders and other plain jobs.
template <class Make>
float standard_callback(std::unique_ptr<PolledWorker>& slot, Flag& done, bool blocking, Make make) {
    auto finish = [&](float result) {
        done = true;
        if (blocking) g_busy = false;
        slot.reset();
        return result;
    };
    if (!slot) {
        if (done) return finish(0.0f);
        if (blocking) g_busy = true;
        slot = make();
        if (!slot) return finish(0.0f);  // this build has no such worker
    } else if (done) {
        return finish(0.0f);
    }
    const float result = slot->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

template <class Factory, class... Args>
auto make_with(const Factory& factory, Args&&... args) -> decltype(factory(std::forward<Args>(args)...)) {
    if (!factory) return nullptr;
    return factory(std::forward<Args>(args)...);
}

void register_data_sync(uint32_t code, float firstDelay) {
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::DataSync, firstDelay, request_ref(code));
}

}  // namespace

namespace G_WRAPPER {

// ---- factories ----

void SetWorkerFactories(WorkerFactories factories) { g_factories = std::move(factories); }
const WorkerFactories& GetWorkerFactories() { return g_factories; }
void SetMusicWorker(std::unique_ptr<MusicWorker> worker) { g_music = std::move(worker); }
bool HasMusicWorker() { return g_music != nullptr; }

// ---- callbacks ----

float InitDatabaseThread(float, float, int, void*) {
    if (Shell().IsSkipLocInit()) {
        g_db_init.reset();
        g_db_init_done = true;
        event_log_write("Init Database skipped ");
        InitAccountState();
        return 0.0f;
    }
    uint8_t unusable = 0;
    uint8_t newer = 0;
    float result = 0.0f;
    if (!g_db_init_done) {
        if (!g_db_init) g_db_init = make_with(g_factories.db_init, flight_record_open());
        if (g_db_init) {
            result = g_db_init->Poll(&unusable, &newer);
            if (result > 0.0f) return result;
        }
    }
    event_log_write("Init Database done ");
    g_db_init.reset();
    g_db_init_done = true;
    if (unusable == 0 && newer == 0) {
        InitAccountState();
        return result;
    }
    SetDBState(unusable != 0, newer != 0);
    Shell().StopGameAndRebuildMenu();
    Shell().StopZoltair();
    return result;
}

bool InitAccountState() {
    try {
        // The steps this build has run in order; a missing one is skipped
        // and reported as a set-up that did not fully run.
        const DriverLinks& links = GetDriverLinks();
        bool complete = true;
        for (const auto* step : {&links.set_act_account, &links.erase_pending_missions,
                                 &links.erase_pending_invoices, &links.check_set_account}) {
            if (*step)
                (*step)();
            else
                complete = false;
        }
        return complete;
    } catch (...) {
        return false;
    }
}

float LocationInitData(float, float, int, void*) {
    return standard_callback(g_install_data, g_location_init_done, true,
                             [] { return make_with(g_factories.install_data); });
}

float CitieLoaderThread(float, float, int, void*) {
    return standard_callback(g_cities, g_cities_done, true, [] { return make_with(g_factories.cities); });
}

float AirportLoaderThread(float, float, int, void*) {
    return standard_callback(g_airports, g_airports_done, true, [] { return make_with(g_factories.airports); });
}

float AirplaneLoaderThread(float, float, int, void*) {
    return standard_callback(g_airplanes, g_airplanes_done, true,
                             [] { return make_with(g_factories.airplanes); });
}

float InitAiportDataThread(float, float, int, void*) {
    return standard_callback(g_airport_data, g_airport_data_done, true,
                             [] { return make_with(g_factories.airport_data); });
}

float CheckObjFilesThread(float, float, int, void*) {
    return standard_callback(g_object_files, g_object_files_done, true,
                             [] { return make_with(g_factories.object_files, true); });
}

float LoadObjFilesThread(float, float, int, void*) {
    return standard_callback(g_object_files, g_object_files_done, true,
                             [] { return make_with(g_factories.object_files, false); });
}

float VersionComThread(float, float, int, void*) {
    return standard_callback(g_version, g_version_done, false,
                             [] { return make_with(g_factories.version_check); });
}

float MissionGeneratorThread(float, float, int, void*) {
    auto finish = [](float result) {
        g_staged_missions_waiting = false;
        g_generator_running = false;
        g_mission_generator_done = true;
        g_busy = false;
        g_mission_generator.reset();
        return result;
    };
    if (!g_mission_generator) {
        if (g_mission_generator_done || g_generator_running) return finish(0.0f);
        g_generator_running = true;
        g_busy = true;
        g_mission_generator = make_with(g_factories.mission_generator, false);
        g_generator_staging = false;
        if (!g_mission_generator) return finish(0.0f);
    } else if (g_generator_staging) {
        return 0.0f;  // the staging run owns the slot
    } else if (g_mission_generator_done) {
        return finish(0.0f);
    }
    const float result = g_mission_generator->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

float MissionGeneratorBKThread(float, float, int, void*) {
    auto finish = [](float result) {
        if (g_staging_pass_complete) g_staged_missions_waiting = true;
        g_generator_running = false;
        g_staging_running = false;
        g_mission_generator.reset();
        return result;
    };
    if (!g_mission_generator) {
        if (g_staging_running || g_generator_running) return finish(0.0f);
        g_staging_running = true;
        g_generator_running = true;
        g_mission_generator = make_with(g_factories.mission_generator, true);
        g_generator_staging = true;
        if (!g_mission_generator) return finish(0.0f);
    } else if (!g_generator_staging) {
        return 0.0f;  // the normal run owns the slot
    } else if (!g_staging_running) {
        return finish(0.0f);
    }
    const float result = g_mission_generator->Poll();
    if (result > 0.0f) return result;
    return finish(result);
}

float EmployeeThread(float, float, int, void*) {
    float result;
    if (!g_employee) {
        g_busy = true;
        g_employee = make_with(g_factories.employee, flight_record_open());
        if (!g_employee) {
            g_employee_first_pass_done = true;
            g_busy = false;
            return 0.0f;
        }
        result = g_employee->Poll();
        g_employee_running = true;
        event_log_write("Employeethread start ");
    } else {
        uint32_t status = 0;
        result = g_employee->PollStatus(&status);
        if (status == 10) {
            g_employee_first_pass_done = true;
            g_busy = false;
        }
    }
    if (result > 0.0f) return result;
    g_employee_first_pass_done = true;
    g_busy = false;
    g_employee_running = false;
    event_log_write("Employeethread done ");
    g_employee.reset();
    return result;
}

float DataSync(float, float, int, void* ref) {
    const uint32_t code = ref ? *static_cast<const uint32_t*>(ref) : 0;
    g_data_sync_running = true;
    const bool holds_busy = code != kRequestAllImages;
    if (!g_data_sync) {
        if (holds_busy) g_busy = true;
        g_data_sync = make_with(g_factories.data_sync, code);
        g_data_sync_code = code;
    } else if (g_data_sync_code != code) {
        // Another request's job runs: wait for the slot instead of ending it.
        return 1.0f;
    }
    float result = 0.0f;
    if (g_data_sync) {
        result = g_data_sync->Poll();
        if (result > 0.0f) return result;
    }
    if (holds_busy) g_busy = false;
    g_data_sync_ran = true;
    g_data_sync_running = false;
    g_data_sync.reset();
    g_data_sync_code = 0;
    return result;
}

float GetUserDataThread(float, float, int, void*) {
    if (!g_user_data) {
        if (g_user_data_pending.empty()) return 0.0f;
        g_user_data_running = true;
        g_busy = true;
        std::vector<XString> statements;
        statements.swap(g_user_data_pending);
        g_user_data = make_with(g_factories.user_data_download, std::move(statements));
    } else {
        g_user_data_running = true;
    }
    float result = 0.0f;
    if (g_user_data) {
        result = g_user_data->Poll();
        if (result > 0.0f) return result;
    }
    g_busy = false;
    g_user_data.reset();
    g_user_data_running = false;
    return result;
}

float MplUserDataComThread(float, float, int, void*) {
    if (!g_mpl_user_data) {
        g_busy = true;
        g_mpl_user_data = make_with(g_factories.mpl_user_data);
    }
    float result = 0.0f;
    if (g_mpl_user_data) {
        result = g_mpl_user_data->Poll();
        if (result > 0.0f) return result;
    }
    g_busy = false;
    g_mpl_user_data.reset();
    return result;
}

float PositionUpdateThread(float, float, int, void* ref) {
    XString report;
    Shell().GetPositionUpdateData(report);
    int interval = Shell().IsFlightRecorderRunning() ? 1 : 15;
    if (!g_position) {
        const bool flag = ref && *static_cast<const uint32_t*>(ref) != 0;
        g_position = make_with(g_factories.position_update, flag);
    }
    float result = 0.0f;
    if (g_position) {
        result = g_position->Poll(report, &interval);
        if (result > 0.0f) return result;
    }
    g_position.reset();
    return result;
}

// ---- start and stop ----

void StartDataSync(bool checkFirst, float firstDelay) {
    if (!g_srv_connection) return;
    if (checkFirst) {
        const auto& check = GetDriverLinks().check_last_sync;
        if (!check || !check()) return;
    }
    register_data_sync(kRequestUpload, firstDelay);
}

void StartFullDataSync(bool checkFirst, float firstDelay) {
    if (!g_srv_connection) return;
    if (checkFirst) {
        const auto& check = GetDriverLinks().check_last_sync;
        if (!check || !check()) return;
    }
    register_data_sync(kRequestFullUpload, firstDelay);
}

void StartImageSync(float firstDelay) {
    if (!g_srv_connection || !GetAllowImageStoring()) return;
    register_data_sync(kRequestLogoUpload, firstDelay);
}

void StartImageDownload(float firstDelay) {
    if (!g_srv_connection) return;
    register_data_sync(kRequestImageDownload, firstDelay);
}

void StartChatSync() {
    if (!g_srv_connection) return;
    register_data_sync(kRequestChat, -1.0f);
}

void StartAllImagesSync(float firstDelay) {
    if (!g_srv_connection) return;
    register_data_sync(kRequestAllImages, firstDelay);
}

bool StartMplUserDataCom() {
    if (g_mpl_user_data) return false;
    RegisterFlightLoop(MplUserDataComThread, -1.0f, nullptr);
    return true;
}

bool IsMplUserDataComIdle() { return g_mpl_user_data == nullptr; }

void StartUserDataRequests() {
    TakeUserDataRequests(g_user_data_pending);
    if (!g_user_data_pending.empty() && !g_user_data_running)
        RegisterFlightLoop(GetUserDataThread, 0.5f, nullptr);
}

bool StartMissionGeneration(XWindow* window, bool showSplash, uint8_t a, uint8_t b) {
    if (!Shell().ReInitMissionsIf(window, a, b)) return false;
    if (showSplash) Shell().CreateWindowByName("SplashScreen", 0, DataCont(), "");
    return true;
}

void StartObjectReload(XWindow* window) {
    Shell().ReInitObjects(window);
    Shell().CreateWindowByName("SplashScreen", 0, DataCont(), "");
}

void ReInitCities(bool skipMissions) { Shell().ReInitCities(skipMissions); }
void ReInitAirportData() { Shell().ReInitAirportData(); }
void StartSceneLoader() { Shell().StartSceneLoader(); }

void RestartEmployeeInit() {
    g_employee_first_pass_done = false;
    Shell().RestartInit();
}

void StopEmployeeThread() {
    if (g_employee) {
        g_employee->StopThread();
        g_employee.reset();
    }
    g_employee_running = false;
}

void StopMusicThread() {
    if (!g_music) return;
    g_music->StopThread();
    g_music.reset();
}

void StopAllThreads() {
    try {
        // Every registration ends, whatever reference value it carries.
        for (XPLMFlightLoop_f callback :
             {GetUserDataThread, GameUpdateCallback, AirportLoaderThread, CitieLoaderThread,
              MissionGeneratorThread, AirplaneLoaderThread, VersionComThread, EmployeeThread, DataSync,
              PositionUpdateThread, MplUserDataComThread, LocationInitData, InitAiportDataThread,
              CheckObjFilesThread, LoadObjFilesThread, MissionGeneratorBKThread, InitDatabaseThread})
            UnregisterFlightLoopAll(callback);

        bool blocking_stopped = false;
        if (g_employee) {
            g_employee->StopThread();
            g_employee.reset();
            blocking_stopped = true;
        }
        g_employee_running = false;

        DestroyGameObject();

        auto destroy = [&blocking_stopped](auto& slot, bool blocking) {
            if (!slot) return;
            slot.reset();
            if (blocking) blocking_stopped = true;
        };
        destroy(g_airplanes, true);
        g_airplanes_done = true;
        destroy(g_object_files, true);
        destroy(g_install_data, true);
        destroy(g_airports, true);
        g_airports_done = true;
        destroy(g_cities, true);
        const bool normal_generator = g_mission_generator && !g_staging_running;
        destroy(g_mission_generator, normal_generator);
        g_staged_missions_waiting = false;
        g_generator_running = false;
        g_mission_generator_done = false;
        destroy(g_airport_data, true);
        destroy(g_data_sync, g_data_sync_code != kRequestAllImages);
        g_data_sync_code = 0;
        g_data_sync_running = false;
        destroy(g_user_data, true);
        g_user_data_running = false;
        destroy(g_position, false);
        destroy(g_mpl_user_data, true);
        // An unfinished database job starts afresh with the next start.
        destroy(g_db_init, false);
        if (blocking_stopped) g_busy = false;
    } catch (...) {
    }
}

void ShutdownThreads() {
    const DriverLinks& links = GetDriverLinks();
    if (links.stop_location_thread) links.stop_location_thread();
    StopMusicThread();
    StopAllThreads();
    // The sound system goes only after every thread that may use it.
    if (IsSoundEnabled() && links.kill_sound_systems) links.kill_sound_systems();
    ReleaseTextures();
    Shell().StopGameLoop();
    global_free_language_library();
}

// ---- state ----

uint8_t IsWorkerBusy() { return g_busy ? 1 : 0; }
void SetWorkerBusy(uint8_t busy) { g_busy = busy != 0; }
bool IsDatabaseInitDone() { return g_db_init_done; }
bool GetDatabaseInitDone() { return g_db_init_done; }
bool IsDatabaseReady() { return g_db_init_done && Shell().IsNotInitialising(); }
bool IsDatabaseReadyNoReInit() { return g_db_init_done && Shell().IsNoReInitRunning(); }
bool IsCitieLoaderDone() { return g_cities_done; }
void SetCitieLoaderDone() { g_cities_done = true; }
bool IsAirportLoaderDone() { return g_airports_done; }
void SetAirportLoaderDone() { g_airports_done = true; }
bool IsAirplaneLoaderDone() { return g_airplanes_done; }
void SetAirplaneLoaderDone() { g_airplanes_done = true; }
bool IsAirportDataInitDone() { return g_airport_data_done; }
bool IsObjectLoaderDone() { return g_object_files_done; }
bool IsMissionGeneratorDone() { return g_mission_generator_done; }
bool IsMissionGeneratorBKRunning() { return g_staging_running; }
bool IsMissionGeneratorRunning() { return g_generator_running; }
void ClearMissionGeneratorRunning() { g_generator_running = false; }
void SetStagingPassComplete() { g_staging_pass_complete = true; }
bool IsStagingPassComplete() { return g_staging_pass_complete; }
uint8_t GetStagedMissionsWaiting() { return IsStagedDataReady() && g_staged_missions_waiting ? 1 : 0; }
bool IsEmployeeThreadRunning() { return g_employee_running; }
bool GetEmployeeThreadDone() { return g_employee_first_pass_done; }
bool IsDataSyncRunning() { return g_data_sync_running; }
bool IsUserDataDownloadRunning() { return g_user_data_running; }
bool IsVersionCheckDone() { return g_version_done; }

void ResetThreadFlags() {
    g_cities_done = false;
    g_mission_generator_done = false;
    g_airport_data_done = false;
    g_airplanes_done = false;
    g_airports_done = false;
    g_object_files_done = false;
    g_version_done = false;
    g_employee_first_pass_done = false;
    g_data_sync_ran = false;
}

void ResetWorkerState() {
    g_busy = false;
    g_staging_running = false;
}

// ---- progress and status ----

void SetLoadProgress(double current, double maximum) {
    g_load_current = current;
    g_load_maximum = maximum;
}

void GetLoadProgress(double* current, double* maximum) {
    if (current) *current = g_load_current;
    if (maximum) *maximum = g_load_maximum;
}

void SetSubProgress(double current, double maximum) {
    g_sub_current = current;
    g_sub_maximum = maximum;
}

void GetSubProgress(double* current, double* maximum) {
    if (current) *current = g_sub_current;
    if (maximum) *maximum = g_sub_maximum;
}

void SetStatusText(XString text) {
    {
        std::lock_guard<std::mutex> lock(g_status_mutex);
        if (g_status_text != text) g_status_text = text;
    }
    Shell().SetLoadingMessage(text);
}

XString GetStatusText() {
    // The simulator thread never waits on a worker: it keeps what it last read.
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g_status_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g_status_text;
    return last;
}

void SetGameStatusText(XString text) { Shell().SetInfoMessage(text); }

// ---- server state ----

uint8_t GetDataSyncState(uint8_t* ok) {
    if (ok) *ok = g_download_value.load() == 666 ? 0 : 1;
    return g_data_sync_ran ? 1 : 0;
}

void SetServerComState(uint32_t value, uint32_t step, uint32_t requestCode) {
    switch (requestCode) {
        case 100:
        case 103:
            g_upload_value = value;
            g_upload_step = step;
            break;
        case 2:
        case 101:
        case 104:
        case 107:
            g_download_value = value;
            g_download_step = step;
            break;
        default:
            break;
    }
}

uint32_t GetUploadComStep() { return g_upload_step; }
uint32_t GetServerComStep() { return g_download_step; }
uint32_t GetServerComValue() { return g_download_value; }

void SetSrvConnection(bool available) {
    if (g_srv_connection.load() != available)
        event_log_write(XString("Srv-Connection: ") + DataCont(available).GetText(0));
    g_srv_connection = available;
}

bool GetSrvConnection() { return g_srv_connection; }

void SetNewVersionInfo(bool available, XString version, XString link, XString, XString) {
    g_new_version_available = available;
    std::lock_guard<std::mutex> lock(g_version_mutex);
    if (g_new_version != version) g_new_version = std::move(version);
    if (g_new_version_link != link) g_new_version_link = std::move(link);
}

bool IsNewVersionAvailable() { return g_new_version_available; }

XString GetNewVersion() {
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g_version_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g_new_version;
    return last;
}

XString GetNewVersionLink() {
    static thread_local XString last;
    std::unique_lock<std::mutex> lock(g_version_mutex, std::try_to_lock);
    if (lock.owns_lock()) last = g_new_version_link;
    return last;
}

bool CheckSrvDataState(uint32_t* state) {
    const uint32_t value = g_download_value;
    if (state) *state = value;
    if (value == 1 || value == static_cast<uint32_t>(-1)) return true;
    if (value == 0) return false;
    global_set_ini_value("MISC", "srv_data_error", DataCont(2));
    return false;
}

}  // namespace G_WRAPPER
