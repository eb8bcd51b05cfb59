// The game's hold on the simulator's camera: an orbit camera behind an
// object that the right mouse button turns, or a look at a point that is
// then handed to the simulator's free camera; and the invisible full-screen
// "CamWindow" that takes the right button and the steering keys. Main thread.
#pragma once

#include <functional>

#include "XPLMCamera.h"
#include "XPLMDisplay.h"

// Yields the local position (x, y, z) of the object to follow; x = z = 0
// means that it is gone.
using CameraTarget = std::function<void(float& x, float& y, float& z)>;

// Follows the object from 15 m behind and 5 m above.
void StartCamera(CameraTarget target);
// Shows the point and hands the camera to the simulator's free camera.
void StartCameraAt(double x, double y, double z);
// Opens the camera window when it is not open; resets the mouse state.
void CreateCamWindow();
// Closes the camera window when it is open.
void DestroyCamWindow();
XPLMWindowID GetCamWindow();
// The right button is held over the camera window (mouse look).
bool IsCamMouseLookActive();

// While walking (IsWalking), the camera window ignores keys.

// Callbacks given to the simulator.
int g_cam_control(XPLMCameraPosition_t* position, int losingControl, void* ref);
void g_cam_draw(XPLMWindowID window, void* ref);
int g_cam_r_mouse_handler(XPLMWindowID window, int x, int y, XPLMMouseStatus status, void* ref);
void g_cam_key_handler(XPLMWindowID window, char key, XPLMKeyFlags flags, char virtualKey, void* ref,
                       int losingFocus);

// Forgets all camera state without calling the simulator (plug-in start).
void ResetCameraState();
