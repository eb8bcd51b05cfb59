#include "plugin/startup_chain.h"

#include <algorithm>
#include <vector>

#include <sqlite3.h>

#include "XPLMProcessing.h"
#include "core/clock.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "database/db_state.h"
#include "game/airport_lookups.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/entry_guards.h"
#include "plugin/loading_messages.h"
#include "plugin/plane_position.h"
#include "plugin/plugin_menu.h"
#include "plugin/version_report.h"
#include "plugin/window_registry.h"
#include "ui/window.h"

namespace {

// The chain's flags and the stage machine instances; one object, reset as
// a whole.
struct MachineState {
    ChainState chain;
    // Set while an instance runs its final stage.
    bool inFinalStage = false;
    // Set once that final stage has ended the chain (the game is ready).
    bool finalEnded = false;
    // Stage cells of the instances that have not ended yet.
    std::vector<int32_t*> stageCells;
    // Cells of ended instances. A loop that returned 0 stays registered with
    // the simulator, and may not unregister itself from its own call: the
    // next instance runs on such a registration again, and the stop
    // unregisters them.
    std::vector<int32_t*> endedCells;
    // Set when the last start or re-initialisation ended on a failure (the
    // player was told); cleared when the next one starts.
    bool failedEnd = false;
};
MachineState g_machine;

// The request code of the server data check; DataSync reads it and never
// frees it, so it is not a heap cell.
uint32_t g_serverDataCheck = 2;

// The notice of a start that could not finish.
constexpr uint32_t kStartFailedTitle = 2612270605u;
constexpr uint32_t kStartFailedText = 2612270606u;

constexpr float kStageSeconds = 0.5f;
constexpr float kDbWaitSeconds = 0.25f;
constexpr double kVersionReportSeconds = 3600.0;

void Register(XPLMFlightLoop_f callback, void* ref = nullptr) {
    G_WRAPPER::RegisterFlightLoop(callback, -1.0f, ref);
}

void Start(const char* name, XPLMFlightLoop_f callback, void* ref = nullptr) {
    event_log_write(XString("Start G_WRAPPER::") + name + " ... ");
    Register(callback, ref);
}

void RegisterStageMachine(int32_t stage) {
    g_machine.failedEnd = false;
    if (!g_machine.endedCells.empty()) {
        int32_t* cell = g_machine.endedCells.back();
        g_machine.endedCells.pop_back();
        *cell = stage;
        g_machine.stageCells.push_back(cell);
        XPLMSetFlightLoopCallbackInterval(InitStageMachine, -1.0f, 1, cell);
        return;
    }
    auto* cell = new int32_t(stage);
    g_machine.stageCells.push_back(cell);
    XPLMRegisterFlightLoopCallback(InitStageMachine, -1.0f, cell);
}

void ReleaseCell(int32_t* cell) {
    auto& cells = g_machine.stageCells;
    const auto at = std::find(cells.begin(), cells.end(), cell);
    // Released once: the stop frees each ended cell once.
    if (at == cells.end()) return;
    cells.erase(at);
    g_machine.endedCells.push_back(cell);
}

bool StartEmployeeThreadSetting() {
    DataCont value;
    if (!global_get_ini_value("SETTINGS", "start_employee_thread", &value)) {
        global_set_ini_value("SETTINGS", "start_employee_thread", DataCont(true));
        return true;
    }
    return value.ConvertTo(DC_BOOL).GetBool();
}

// A database another connection holds: the simulator thread's short wait
// for it ran out.
bool IsBusyDatabase(const ErrorList& e) {
    const uint32_t code = e.GetErrorCode();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A step that failed on anything but a busy database: the chain ends here,
// so that the menu's Stop and a later start work again, the screens waiting
// for it close, and the player is told once.
void EndFailedChain() {
    ChainState& c = g_machine.chain;
    // Every instance ends and the database wait asks nothing more: nothing
    // of the flow goes on after its notice.
    XPLMSetFlightLoopCallbackInterval(WaitForDatabaseInit, 0.0f, 1, nullptr);
    while (!g_machine.stageCells.empty()) {
        int32_t* cell = g_machine.stageCells.back();
        XPLMSetFlightLoopCallbackInterval(InitStageMachine, 0.0f, 1, cell);
        ReleaseCell(cell);
    }
    c.chain_active = false;
    c.initialising = false;
    // A start that never got ready runs its checks and stages again.
    if (!c.game_ready) c.checks_done = false;
    // As the final stage leaves them: the next start is a whole one.
    c.clear_missions = false;
    c.mission_reinit = false;
    c.aircraft_reinit = false;
    G_WRAPPER::SetInitRunning(false);
    G_WRAPPER::SetLoadProgress(0.0, 0.0);
    event_log_write("Zoltair could not finish its start ... ");
    if (c.requester) c.requester->SetVisible(false);
    // One notice for the flow, however many of its steps failed.
    if (g_machine.failedEnd) return;
    g_machine.failedEnd = true;
    TellStartNotFinished();
}

enum class StepOutcome { Done, Busy, Ended };

// Inside a catch block: logs the failure being handled unless it logged
// itself (an ErrorList).
void LogHandledFailure(const GuardSite& site) noexcept {
    try {
        throw;
    } catch (const ErrorList&) {
    } catch (...) {
        LogGuardFailure(site);
    }
}

// The chain's one answer to a failed step (a start check, a stage, a
// restart), inside its catch block: a database another connection holds is
// asked again by the caller in a later frame; any other failure ends the
// chain.
StepOutcome AnswerStepFailure(const GuardSite& site) noexcept {
    try {
        throw;
    } catch (const ErrorList& e) {
        if (IsBusyDatabase(e)) return StepOutcome::Busy;
    } catch (...) {
        LogGuardFailure(site);
    }
    try {
        EndFailedChain();
    } catch (...) {
        LogHandledFailure(site);
    }
    return StepOutcome::Ended;
}

template <class F>
StepOutcome RunChainStep(const GuardSite& site, F&& step) noexcept {
    try {
        std::forward<F>(step)();
        return StepOutcome::Done;
    } catch (...) {
        return AnswerStepFailure(site);
    }
}

// The final stage; false when the database was busy before the stage changed
// anything, so that it runs again in a later frame.
bool FinalStage() {
    g_machine.inFinalStage = true;
    ChainState& c = g_machine.chain;
    SetLoadingMessage("Set Aircraft Data ... ");
    bool mainFbo = false;
    try {
        mainFbo = G_WRAPPER::Driver().CheckIfMainFBO();
    } catch (const ErrorList& e) {
        if (!IsBusyDatabase(e)) throw;
        g_machine.inFinalStage = false;
        return false;
    }
    // The company's FBO list with each FBO's mission types (ts_fbo_type_zuord),
    // which the requesting window reads below, comes from the cache this read
    // fills. A busy database defers the stage as above; without the retry
    // that window would show no FBO and the FBOs no mission types. Other
    // failures are left to the readers, which report them.
    try {
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
    } catch (const ErrorList& e) {
        if (IsBusyDatabase(e)) {
            g_machine.inFinalStage = false;
            return false;
        }
    }
    if (!mainFbo) {
        c.skip_loc_init = false;
        c.skip_missions = true;
    } else {
        c.skip_missions = false;
    }
    try {
        G_WRAPPER::CheckEmergencyObjects();
    } catch (ErrorList&) {
        // Logged where it was raised; the game still comes up.
    }
    G_WRAPPER::SetLoadProgress(0.0, 0.0);
    c.game_ready = true;
    c.chain_active = false;
    c.loc_reload = false;
    c.initialising = false;
    c.background_generation = false;
    g_machine.finalEnded = true;
    UpdatePlanePosition();
    RefreshAircraftModel(true, false);
    c.clear_missions = false;
    c.mission_reinit = false;
    c.aircraft_reinit = false;
    G_WRAPPER::Driver().ClearLegitCache();
    G_WRAPPER::SetInitRunning(false);
    G_WRAPPER::ResetThreadFlags();
    const double sinceReport =
        static_cast<double>(zclock::SteadyNs() - GetVersionReportTime()) / 1000000000.0;
    if (sinceReport >= kVersionReportSeconds) ReportVersions();
    event_log_write("Zoltair is ready ... ");
    if (c.requester) {
        c.requester->SetVisible(false);
        c.requester->LoadDBData(false, true);
    }
    G_WRAPPER::Driver().SetMissionGeneratorFlag();
    ApplyAirplaneState(0, false, true);
    return true;
}

// One stage; returns the next call's interval (0 ends this instance, whose
// cell the caller then releases).
float RunStage(int32_t* cell) {
    ChainState& c = g_machine.chain;
    const int32_t stage = *cell;
    const bool known = stage == kStageCities || stage == kStageServerData || stage == kStageAirports ||
                       stage == kStageAircraft || stage == kStageAirportData || stage == kStageEmployees ||
                       stage == kStageMissions || stage == kStageObjectCheck || stage == kStageObjectLoad ||
                       stage == kStageFinal;
    if (!known) return FinalStage() ? 0.0f : kStageSeconds;
    if (stage != kStageFinal && G_WRAPPER::IsWorkerBusy()) return kStageSeconds;
    int32_t next = kStageFinal;
    switch (stage) {
    case kStageCities:
        if (c.skip_loc_init) {
            G_WRAPPER::SetCitieLoaderDone();
            next = kStageAirports;
        } else {
            SetLoadingMessage("Init Citie-Data ... ");
            Start("CitieLoaderThread", G_WRAPPER::CitieLoaderThread);
            next = kStageServerData;
        }
        break;
    case kStageServerData:
        event_log_write("Start G_WRAPPER::DataSync ... ");
        if (!G_WRAPPER::Driver().CheckIfMainFBO()) {
            Register(G_WRAPPER::DataSync, &g_serverDataCheck);
        } else {
            Register(G_WRAPPER::MplUserDataComThread);
        }
        next = kStageAirports;
        break;
    case kStageAirports:
        if (c.skip_loc_init) {
            G_WRAPPER::SetAirportLoaderDone();
        } else {
            SetLoadingMessage("Init Airports ... ");
            Start("AirportLoaderThread", G_WRAPPER::AirportLoaderThread);
        }
        next = kStageAircraft;
        break;
    case kStageAircraft: {
        SetLoadingMessage("Init Aircrafts ... ");
        const bool planes = G_WRAPPER::Driver().CheckAirplanes();
        if (c.skip_loc_init && planes) {
            G_WRAPPER::SetAirplaneLoaderDone();
            next = kStageEmployees;
        } else {
            Start("AirplaneLoaderThread", G_WRAPPER::AirplaneLoaderThread);
            next = kStageAirportData;
        }
        break;
    }
    case kStageAirportData:
        Start("InitAiportDataThread", G_WRAPPER::InitAiportDataThread);
        next = kStageEmployees;
        break;
    case kStageEmployees:
        if (G_WRAPPER::Driver().HasEmployees() && !G_WRAPPER::GetEmployeeThreadDone()) {
            if (StartEmployeeThreadSetting() && !G_WRAPPER::IsEmployeeThreadRunning()) {
                Register(G_WRAPPER::EmployeeThread);
                event_log_write("Start G_WRAPPER::EmployeeThread ... ");
            }
        }
        next = kStageMissions;
        break;
    case kStageMissions:
        if (c.skip_missions) return FinalStage() ? 0.0f : kStageSeconds;
        RefreshAircraftModel(false, false);
        if (G_WRAPPER::Driver().CheckIfHasMissionData() && c.background_generation) {
            event_log_write("Start G_WRAPPER::MissionGeneratorBKThread ... ");
            if (!G_WRAPPER::IsMissionGeneratorRunning()) Register(G_WRAPPER::MissionGeneratorBKThread);
        } else {
            event_log_write("Start G_WRAPPER::MissionGeneratorThread ... ");
            if (!G_WRAPPER::IsMissionGeneratorRunning()) Register(G_WRAPPER::MissionGeneratorThread);
        }
        next = kStageObjectLoad;
        break;
    case kStageObjectCheck:
        if (!c.mission_reinit) {
            Start("CheckObjFilesThread", G_WRAPPER::CheckObjFilesThread);
            next = kStageObjectLoad;
        } else {
            next = kStageFinal;
        }
        break;
    case kStageObjectLoad:
        if (!c.mission_reinit) Start("LoadObjFilesThread", G_WRAPPER::LoadObjFilesThread);
        next = kStageFinal;
        break;
    case kStageFinal:
        return FinalStage() ? 0.0f : kStageSeconds;
    }
    *cell = next;
    return kStageSeconds;
}

}  // namespace

ChainState& StartupChain() { return g_machine.chain; }

void ResetStartupChain(bool skipLocInit) {
    StopStartupChain();
    g_machine = MachineState{};
    g_machine.chain.skip_loc_init = skipLocInit;
}

void StartInitChain() {
    constexpr GuardSite kSite{2612140101u, "StartInitChain(...)", false};
    const StepOutcome started = RunChainStep(kSite, [] {
        if (!g_machine.chain.game_ready && !g_machine.chain.chain_active) {
            event_log_write("Init  Database ... ");
            g_machine.chain.chain_active = true;
            Register(G_WRAPPER::InitDatabaseThread);
            g_machine.chain.game_running = true;
            RegisterDatabaseWait(-1.0f);
            SetLoadingMessage(global_get_text(170));
        }
    });
    // Nothing here reads a database that could be asked again.
    if (started == StepOutcome::Busy) EndFailedChain();
    RunGuarded(kSite, [] { BuildPluginMenu(); });
}

void RegisterDatabaseWait(float firstDelay) {
    g_machine.failedEnd = false;
    // A wait that returned 0 is still registered (a start after a failed one).
    XPLMUnregisterFlightLoopCallback(WaitForDatabaseInit, nullptr);
    XPLMRegisterFlightLoopCallback(WaitForDatabaseInit, firstDelay, nullptr);
}

float WaitForDatabaseInit(float, float, int, void*) {
    if (!G_WRAPPER::IsDatabaseInitDone()) return kDbWaitSeconds;
    const StepOutcome checked =
        RunChainStep({2612140102u, "WaitForDatabaseInit(...)", false}, [] { RunStartChecks(); });
    // The checks ask again once the database is free.
    return checked == StepOutcome::Busy ? kDbWaitSeconds : 0.0f;
}

void RunStartChecks() {
    if (g_machine.chain.checks_done) return;
    // Every answer is read before anything changes, so that checks that met a
    // busy database can run again from the start.
    const bool marked = G_WRAPPER::Driver().CheckIfMarkedCountry();
    const bool allLoaded = !marked || G_WRAPPER::Driver().CheckIfAllIcaoLoaded();
    const bool continentReload = !allLoaded && G_WRAPPER::Driver().IsContinentReload();
    if (!marked) {
        event_log_write("CheckIfMarkedCountry failed ... ");
        g_machine.chain.skip_loc_init = false;
        g_machine.chain.loc_reload = true;
        g_machine.chain.chain_active = false;
        g_machine.chain.game_ready = true;
    } else {
        event_log_write("Skip file check ... ");
        if (!allLoaded) {
            event_log_write("CheckIfAllIcaoLoaded failed ... ");
            g_machine.chain.skip_loc_init = false;
            g_machine.chain.loc_reload = true;
            if (continentReload) g_machine.chain.continent_reload = true;
        }
        DataImportStarter();
    }
    g_machine.chain.checks_done = true;
}

void DataImportStarter() {
    if (g_machine.chain.initialising) return;
    event_log_write("Start DataImportStarter ... ");
    g_machine.chain.initialising = true;
    RegisterStageMachine(kStageCities);
}

float InitStageMachine(float, float, int, void* ref) {
    auto* cell = static_cast<int32_t*>(ref);
    if (!cell) return 0.0f;
    constexpr GuardSite kSite{2612140103u, "InitStageMachine(...)", false};
    g_machine.inFinalStage = false;
    g_machine.finalEnded = false;
    float next = kStageSeconds;
    try {
        if (G_WRAPPER::IsDBCorrupt() || G_WRAPPER::IsDBInitFailed()) {
            event_log_write("Zoltair has stopped Initialisation ... ");
            // A later start may run the chain again.
            g_machine.chain.initialising = false;
            G_WRAPPER::SetInitRunning(false);
            ReleaseCell(cell);
            return 0.0f;
        }
        g_machine.chain.initialising = true;
        G_WRAPPER::SetInitRunning(true);
        next = RunStage(cell);
    } catch (...) {
        if (g_machine.finalEnded) {
            // The game came up before the failure (the requesting window's
            // reload): the chain has ended as ready.
            LogHandledFailure(kSite);
            ReleaseCell(cell);
            return 0.0f;
        }
        // A busy database runs the same stage again in a later frame.
        if (AnswerStepFailure(kSite) == StepOutcome::Busy) return kStageSeconds;
        ReleaseCell(cell);
        return 0.0f;
    }
    if (next == 0.0f) ReleaseCell(cell);
    return next;
}

void RestartInit() {
    g_machine.failedEnd = false;
    g_machine.chain.chain_active = true;
    g_machine.chain.game_ready = false;
    g_machine.chain.checks_done = false;
    g_machine.chain.background_generation = false;
    const StepOutcome checked =
        RunChainStep({error_code::kRestartInit, "RestartInit(...)", false}, [] { RunStartChecks(); });
    // The database wait asks again in a later frame.
    if (checked == StepOutcome::Busy) RegisterDatabaseWait(kDbWaitSeconds);
}

void ReInitCities(bool skipMissions) {
    g_machine.chain.skip_missions = skipMissions;
    if (g_machine.chain.initialising) return;
    g_machine.chain.loc_reload = true;
    StartAirplaneDataRefresh();
    RegisterStageMachine(kStageCities);
}

void ReInitCitiesFor(XWindow* requester) {
    g_machine.chain.skip_missions = false;
    g_machine.chain.requester = requester;
    g_machine.chain.chain_active = true;
    if (g_machine.chain.initialising) return;
    g_machine.chain.loc_reload = false;
    StartAirplaneDataRefresh();
    RegisterStageMachine(kStageCities);
}

void ClearSkipMissionInit() { g_machine.chain.skip_missions = false; }

void TellStartNotFinished() {
    XWindow* holder = FrontListedWindow();
    if (!holder) {
        // No game window is open: the splash screen holds the notice and
        // closes once it is answered.
        g_create_wait_window("SplashScreen", std::string());
        holder = FindListedWindow("SplashScreen");
    }
    if (!holder) return;
    holder->ShowMessageBox(DataCont(0), global_get_text(static_cast<int>(kStartFailedTitle)),
                           global_get_text(static_cast<int>(kStartFailedText)), {}, true);
}

void ReInitAirportData() {
    g_machine.chain.skip_missions = false;
    RegisterStageMachine(kStageAirportData);
}

void ReInitMissions(XWindow* requester) {
    g_machine.chain.chain_active = true;
    g_machine.chain.requester = requester;
    RegisterStageMachine(kStageMissions);
}

void ReInitAircrafts(XWindow* requester) {
    g_machine.chain.chain_active = true;
    g_machine.chain.aircraft_reinit = true;
    g_machine.chain.requester = requester;
    RegisterStageMachine(kStageAircraft);
}

bool ReInitMissionsIf(XWindow* requester, bool background, bool clearMissions) {
    if (G_WRAPPER::IsMissionGeneratorRunning()) return false;
    g_machine.chain.requester = requester;
    g_machine.chain.background_generation = background;
    g_machine.chain.mission_reinit = true;
    g_machine.chain.clear_missions = clearMissions;
    g_machine.chain.chain_active = true;
    RegisterStageMachine(kStageMissions);
    return true;
}

void ReInitObjects(XWindow* requester) {
    g_machine.chain.skip_missions = false;
    g_machine.chain.requester = requester;
    RegisterStageMachine(kStageObjectCheck);
}

void StopStartupChain() {
    XPLMUnregisterFlightLoopCallback(WaitForDatabaseInit, nullptr);
    for (std::vector<int32_t*>* cells : {&g_machine.stageCells, &g_machine.endedCells}) {
        for (int32_t* cell : *cells) {
            XPLMUnregisterFlightLoopCallback(InitStageMachine, cell);
            delete cell;
        }
        cells->clear();
    }
}

size_t RunningStageMachines() { return g_machine.stageCells.size(); }

bool IsGameStarted() { return g_machine.chain.game_running; }
bool IsNotInitialising() { return !g_machine.chain.initialising; }
bool IsLocReloadIdle() { return !g_machine.chain.loc_reload; }
bool IsChainFailed() { return g_machine.failedEnd; }
bool GetClearMissionsFlag() { return g_machine.chain.clear_missions; }
bool IsSkipLocInit() { return g_machine.chain.skip_loc_init; }

namespace {
void reset_chain() { ResetStartupChain(false); }
void chain_dirty(std::vector<std::string>& dirty) {
    if (!(g_machine.chain == ChainState{}) || g_machine.inFinalStage || g_machine.finalEnded ||
        g_machine.failedEnd || !g_machine.stageCells.empty() ||
        !g_machine.endedCells.empty())
        dirty.emplace_back("start-up chain");
}
}  // namespace
ZL_REGISTER_RESET_FIRST("start-up chain", ResetLayer::Plugin, reset_chain, chain_dirty)
