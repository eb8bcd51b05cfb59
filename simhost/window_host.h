// Host side of the simulator's windows: monitors, the window stack and the
// per-frame drawing, for tests and script verbs.
#pragma once

#include <string>
#include <vector>

#include "XPLMDisplay.h"

namespace simhost {

// A rectangle in global desktop pixels, y up (top > bottom).
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= bottom && y < top; }
    bool operator==(const ScreenRect&) const = default;
};

namespace screen {
// Monitors in global desktop pixels; the first is the main one. Default (and
// after init()): one 1920x1080 monitor at the origin. An empty list is refused.
void set_monitors(const std::vector<ScreenRect>& monitors);
std::vector<ScreenRect> monitors();
// Union of the monitors.
ScreenRect desktop();
// The player puts the headset on or takes it off: the entered-VR /
// exiting-VR message goes to the plug-ins right before
// "sim/graphics/VR/enabled" follows (windows may be put in VR during the
// entered-VR message); windows still in VR return to the desktop when it
// comes off.
void set_vr(bool on);
}  // namespace screen

namespace windows {

struct Info {
    XPLMWindowID id = nullptr;
    std::string title;
    ScreenRect geometry;
    bool visible = false;
    int layer = 0;
    int decoration = 0;
    int positioning_mode = 0;
    int monitor = -1;
    int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
    int vr_width = 0, vr_height = 0;
    bool in_front = false;
    bool has_focus = false;
    bool popped_out = false;
    bool in_vr = false;
    int draw_count = 0;  // draw callbacks made so far
};

// Live windows, back to front (drawing order).
std::vector<XPLMWindowID> list();
int count();
bool exists(XPLMWindowID id);
// The front-most live window whose title is exactly `title`; null if none.
XPLMWindowID find_by_title(const std::string& title);
// Throws std::out_of_range for an unknown window.
Info info(XPLMWindowID id);
// The window with keyboard focus; null when the simulator has it.
XPLMWindowID focused();
// The front-most visible window under a global point; null if none.
XPLMWindowID window_at(int x, int y);

// Draws one frame now: clears the screen and calls the draw callbacks of the
// visible windows back to front. The frame loop does this every frame.
void draw_frame();
// Number of frames drawn since init().
long frames_drawn();

}  // namespace windows
}  // namespace simhost
