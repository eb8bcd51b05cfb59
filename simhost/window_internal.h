// Window records shared by the window API, the input router and screenshots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "XPLMDefs.h"
#include "XPLMDisplay.h"
#include "simhost/window_host.h"

namespace simhost::windows::detail {

struct Window {
    XPLMCreateWindow_t params{};
    bool modern = true;  // created with the layer and decoration fields
    ScreenRect geometry;     // boxels, while floating
    ScreenRect os_geometry;  // OS pixels, while popped out
    bool visible = true;
    int layer = xplm_WindowLayerFloatingWindows;
    int decoration = xplm_WindowDecorationRoundRectangle;
    int positioning_mode = xplm_WindowPositionFree;
    int monitor = -1;
    int min_w = 0, min_h = 0, max_w = 100000, max_h = 100000;
    int vr_w = 0, vr_h = 0;
    std::string title;
    void* refcon = nullptr;
    XPLMPluginID owner = XPLM_NO_PLUGIN_ID;
    long stamp = 0;  // raising order within the layer
    int draws = 0;
};

// A window as messages and the frame report name it: its title, else its
// draw callback, else its position.
std::string window_name(const Window& w);
// Null when the id is not a live window.
Window* find(XPLMWindowID id);
// Visible windows, front-most first.
std::vector<Window*> front_to_back();
Window* top_visible_at(int x, int y);
// Keyboard focus (null: the simulator's).
Window* focus();
void set_focus(Window* w);
void raise(Window* w);
int mouse_x();
int mouse_y();
void set_mouse(int x, int y);
// A press on the window that its callback did not take goes on to the
// window below: not for self-decorated windows.
bool passes_clicks_through(const Window* w);

}  // namespace simhost::windows::detail
