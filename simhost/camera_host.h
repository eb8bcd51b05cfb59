// Host side of the camera: who controls it, where it is, view changes.
#pragma once

#include <string>

#include "XPLMCamera.h"

namespace simhost::camera {

// Where the camera was at the last frame (or the pilot's eye when no
// plug-in controls it).
XPLMCameraPosition_t position();
bool controlled();
int control_duration();  // 0 when free
// Callbacks made to the current controller.
int control_calls();

// One frame of the camera: asks the controller, or follows the pilot's eye.
// The flight model's frame step calls it after moving the aircraft.
void update();

// The simulator changes the view (as its view commands do): a controller
// holding the camera "until the view changes" is told it loses control.
void change_view(int view_type);

// View types of "sim/graphics/view/view_type".
constexpr int kViewForwardWithPanel = 1000;
constexpr int kViewChase = 1017;
constexpr int kView3dCockpit = 1026;
constexpr int kViewFreeCamera = 1028;

}  // namespace simhost::camera
