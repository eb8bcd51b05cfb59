// Keeps the simulator aircraft record in step with the aircraft loaded in
// the simulator, and the 5-second refresh loop that follows position,
// nearby airports, fuel, the game clock and billing, scenes and reminders.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "plugin/game_update.h"

// What the simulator bridge asks of other parts of the game that install
// their operation at start-up. An empty entry is neutral: nothing happens,
// false, zero or empty results.
struct BridgeLinks {
    // Game driver.
    std::function<bool(AircraftData& rec)> change_airplane;
    std::function<void(double lat, double lon, double heading)> set_act_location_pos;
    // True once a started resolution has finished (see CheckNearbyAirports).
    std::function<bool(double lat, double lon, std::vector<airport_location>& list)> resolve_current_airport;
    std::function<void(double value)> set_airplane_condition;
    std::function<void(AircraftData& rec)> reset_airplane_failures;
    std::function<void()> clear_legit_cache;
    std::function<void(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration)>
        get_livery_data;
    std::function<void(double seconds)> update_game_time;
    std::function<void()> set_check_abrech_periode;
    std::function<void(AircraftData& rec)> update_condition_wear;
    std::function<void()> switch_lights_off;
    // Bills the fuel taken on; false when it was not billed.
    std::function<bool(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                       std::vector<float>& tanks)>
        set_refuel_invoice;
    std::function<void(float seconds)> update_world;
    std::function<void(std::vector<SceneLocation>& out)> get_scene_location_data;
    std::function<void(uint32_t sceneId)> update_scene_group;

    // The simulator messages' plane-changed flag (the refresh clears it).
    std::function<void(bool changed)> set_plane_changed;
};

void SetBridgeLinks(BridgeLinks links);
const BridgeLinks& Bridge();

// Flight loop; returns the seconds to its next run.
float RefeshAirplaneData(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);
void StartAirplaneDataRefresh();
// true: stops the loop; false: reads the aircraft again and restarts it.
void StopAirplaneDataRefresh(bool stop);
bool IsAirplaneDataRefreshRunning();

// Reads the loaded aircraft's model into the simulator aircraft record and
// hands it to the game driver.
void RefreshAircraftModel(bool startRefresh, bool lightsOff);
// True when the loaded aircraft is not the game's current aircraft.
bool CheckLoadedAircraft();
void ApplyAirplaneState(uint32_t ownerId, bool lightsOff, bool selectLivery);

// Stores the position for the game and, when due (or forced), searches the
// airports within 20 km. False when the refresh should come back in 0.2 s.
bool CheckNearbyAirports(bool force);
const std::vector<airport_location>& NearbyAirports();

void SelectLivery(uint32_t planeId, uint32_t ownerId);
// Writes the registration (at most 39 characters); an empty text writes
// nothing.
void SetTailNumber(XString registration);
int32_t GetLiveryIndex();

void StartSceneLoader();
float SceneLoader(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);

// The refresh loop's timers (seconds).
struct RefreshTimers {
    float nearby = 120.0f;
    float reminder = 0.0f;
    float fuel = 0.0f;
    float billing = 0.0f;
};
RefreshTimers& RefreshTimerState();

// Back to the state at plug-in start (the nearby-airport timer at 120 s).
void ResetAircraftRefreshState();
