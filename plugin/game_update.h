// The per-frame game-update loop and the small state functions the game
// driver and the aircraft-data refresh use between flights: viewpoint
// readers, the game-clock hold, the scene check near the aircraft and the
// notepad font size.
#pragma once

#include <cstdint>
#include <vector>

#include "game/route_markers.h"

// Flight loop: passes the frame time to the game's world update; 0.015 s
// while the simulator runs, 0.5 s while it is paused or replaying.
float GameUpdateCallback(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);

// Set by every call of the loop; the loop's stop clears it.
bool& GameLoopRunningFlag();
// Set while the simulator is paused or replaying; the next frame after it
// passes 0 s, and the aircraft-data refresh clears it.
bool& PauseMark();

// Starts the employee worker unless it runs; true when it was started.
bool StartEmployeeThread();

// The camera (useView false) or the view data references (true).
void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch, bool useView);
// The pilot's eye in local coordinates (metres).
void GetPilotHeadPosition(double* x, double* y, double* z);

// Holds the game clock (and restarts its accumulator).
void SetGameClockHold(bool hold);
bool IsGameClockHeld();
// The seconds gathered for the game clock by the aircraft-data refresh.
float& GameTimeAccumulator();

// Asks for a scene check (with the locations read again) at the next run of
// the aircraft-data refresh.
void TriggerSceneCheck();
float& SceneTimer();
void SetSceneEditorActive(bool active);

// Places the scenes of locations within 10 km of the aircraft and removes
// those of locations farther away.
void CheckSceneLocations();
// The scene locations as last read (tests and views).
const std::vector<SceneLocation>& SceneLocations();

// Stores the notepad font size and applies it to its font slot (also when
// the file could not take it); true when the file holds it.
bool SetNotepadFontSize(uint32_t size);

// Back to the state at plug-in start.
void ResetGameUpdateState();
