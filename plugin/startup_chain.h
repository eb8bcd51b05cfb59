// The start-up chain that brings the game up after the plug-in has loaded:
// the database initialisation, the start checks, and the stage machine that
// starts one game-driver worker per stage and waits while any is busy.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class XWindow;

// The chain's flags, read by the menu, the window registry, the timers and
// the messages.
struct ChainState {
    bool game_running = false;     // the player started the game
    bool game_ready = false;       // the chain finished; the game's data can be used
    bool chain_active = false;     // a start or re-initialisation is under way
    bool initialising = false;     // an instance of the stage machine runs
    bool checks_done = false;      // RunStartChecks has run
    bool skip_loc_init = false;    // the in-memory skip_loc_init
    bool loc_reload = false;       // location data must be loaded first
    bool continent_reload = false; // the missing data belong to a continent reload
    bool skip_missions = false;    // no main FBO: no mission generation
    bool background_generation = true;
    bool clear_missions = false;
    bool mission_reinit = false;
    bool aircraft_reinit = false;
    XWindow* requester = nullptr;  // shown again and reloaded by the final stage
    bool operator==(const ChainState&) const = default;
};

ChainState& StartupChain();
// Back to the values at plug-in start; skipLocInit is the configured
// skip_loc_init.
void ResetStartupChain(bool skipLocInit);

// The stages of the stage machine, in the order of a full start.
inline constexpr int32_t kStageCities = 20;       // city loader
inline constexpr int32_t kStageServerData = 100;  // server data check or multiplayer user data
inline constexpr int32_t kStageAirports = 5;      // airport loader
inline constexpr int32_t kStageAircraft = 30;     // aircraft loader
inline constexpr int32_t kStageAirportData = 80;  // airport data
inline constexpr int32_t kStageEmployees = 90;    // employee worker
inline constexpr int32_t kStageMissions = 40;     // mission generator
inline constexpr int32_t kStageObjectCheck = 60;  // object file check
inline constexpr int32_t kStageObjectLoad = 70;   // object file load
inline constexpr int32_t kStageFinal = 50;        // the game comes up

// Chain links.
void StartInitChain();
float WaitForDatabaseInit(float sinceCall, float sinceLoop, int counter, void* ref);
// Registers WaitForDatabaseInit anew (one registration, whatever ran before).
void RegisterDatabaseWait(float firstDelay);
void RunStartChecks();
void DataImportStarter();
// refcon: the heap stage cell (int32_t).
float InitStageMachine(float sinceCall, float sinceLoop, int counter, void* ref);

// Re-entry points.
void RestartInit();
void ReInitCities(bool skipMissions);
void ReInitCitiesFor(XWindow* requester);
void ClearSkipMissionInit();
// Tells the player that the start could not finish (the last stage failed):
// a box over the front-most game window, or over the splash screen opened
// for it. Main thread.
void TellStartNotFinished();
void ReInitAirportData();
void ReInitMissions(XWindow* requester);
void ReInitAircrafts(XWindow* requester);
bool ReInitMissionsIf(XWindow* requester, bool background, bool clearMissions);
void ReInitObjects(XWindow* requester);

// Plug-in stop: ends the database wait and every stage machine instance.
void StopStartupChain();
// Stage machine instances that have not ended.
size_t RunningStageMachines();

// Queries.
bool IsGameStarted();
bool IsNotInitialising();
bool IsLocReloadIdle();
// The last start or re-initialisation ended on a failure (the player was
// told); false again once the next one starts.
bool IsChainFailed();
bool GetClearMissionsFlag();
bool IsSkipLocInit();
