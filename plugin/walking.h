// Walking mode: the player walks around the aircraft as a free eye point
// over the terrain, at walking, running or crouching speed, with steps that
// bob and sway the eye and play footsteps. The plug-in holds the camera
// until the view changes. In VR the simulator's own view movement is used
// and only the footsteps are added. Main thread only.
#pragma once

#include <cstdint>

#include "XPLMCamera.h"
#include "XPLMUtilities.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

enum class WalkMove { Forward, Back, Left, Right };
enum class WalkTurn { Left, Right };

// What the walking commands do in their end phase (0 = handled).
int WalkEnableToggle();
void WalkToggleRunning();
void WalkToggleCrouch();
// The move and rotate commands in every phase; 0 handled, 1 passed on.
int WalkMoveCommand(WalkMove move, XPLMCommandRef command, int phase);
int WalkRotateCommand(WalkTurn turn, XPLMCommandRef command, int phase);

// One-shot flight loop that takes the camera; returns 0.
float TakeWalkCamera(float sinceCall, float sinceLoop, int counter, void* refcon);
// Camera-control callback; 1 keeps the camera.
int WalkCameraFunc(XPLMCameraPosition_t* position, int losingControl, void* refcon);
// The movement of one camera frame.
void WalkStep();

bool IsWalking();
// Gives the camera back when walking holds it and ends walking (plug-in
// stop: no camera callback may outlive the plug-in).
void ReleaseWalkCamera();

// The walking state, for tests.
struct WalkState {
    bool walking = false, running = false, crouch = false, reacquire = false;
    float x = 0, y = 0, z = 0, heading = 0, pitch = 0;
    int32_t target_height = 180, height = 180;  // centimetres
    double bob = 0, sway = 0;
    bool foot_down = true;
    int step_side = 1;
    bool side = false;
    int64_t frame_mark = 0, step_mark = 0, tick_mark = 0;  // steady clock, ns
    XPLMCommandRef held_move[4] = {nullptr, nullptr, nullptr, nullptr};
    XPLMCommandRef held_turn[2] = {nullptr, nullptr};
    double walked_x = 0, walked_z = 0;
    int32_t last_mouse_x = 0, last_mouse_y = 0;
    int32_t acc_x = 0, acc_y = 0;
    bool has_camera = false;  // the walk's camera callback holds the camera
    bool operator==(const WalkState&) const = default;
};
const WalkState& GetWalkState();

// Back to the state at plug-in start.
void ResetWalkingState();
