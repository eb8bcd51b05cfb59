// Keeps the simulator aircraft record in step with the aircraft loaded in
// the simulator, and the 5-second refresh loop that follows position,
// nearby airports, fuel, the game clock and billing, scenes and reminders.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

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
    bool operator==(const RefreshTimers&) const = default;
};
RefreshTimers& RefreshTimerState();

// Back to the state at plug-in start (the nearby-airport timer at 120 s).
void ResetAircraftRefreshState();
