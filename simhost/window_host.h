// Host side of the simulator's windows: monitors, the window stack and the
// per-frame drawing, for tests and script verbs.
#pragma once

#include <span>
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
// Monitors in OS pixels; the first is the main one. Default (and after
// init()): one 1920x1080 monitor at the origin. An empty list is refused.
void set_monitors(const std::vector<ScreenRect>& monitors);
std::vector<ScreenRect> monitors();
// The user-interface scale (pixels per boxel, clamped to 1.0 - 2.0; the
// Config's after init()). Windows, the mouse and the global monitor bounds
// are in boxels: a monitor's pixels divided by the scale.
void set_ui_scale(double scale);
double ui_scale();
// A monitor's rectangle in global boxels.
ScreenRect to_boxels(const ScreenRect& pixels);
// Union of the monitors in global boxels.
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
    ScreenRect geometry;     // boxels (the floating place)
    ScreenRect os_geometry;  // OS pixels of a popped-out window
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

// Fills every null callback of a creation block with one that does nothing
// (clicks and the wheel not taken), for tests that need only some: the
// simulator refuses a window with a null callback.
void complete_callbacks(XPLMCreateWindow_t& params);

// A box in global boxels, y up.
struct TextBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return right <= left || top <= bottom; }
};

// A text a plug-in reported drawing in a window's draw callback (through
// the exported `zoltair_text_drawn`): its glyphs' box in global boxels, y up.
struct DrawnText {
    XPLMWindowID window = nullptr;
    int window_order = 0;  // the window's place in the frame, back to front
    int layer = 0;         // within the window, higher covers lower
    std::string text;
    float left = 0, bottom = 0, right = 0, top = 0;
    std::string rows;     // the rows as drawn, "\n" between them
    std::string element;  // the drawing element's name; may be empty
    bool wrap = false;    // rows wrapped at the place's width
    TextBox place;        // the place the text was given
    TextBox owner;        // the drawing element's box; empty when none
};
// The texts of the last frame drawn, back to front.
std::span<const DrawnText> drawn_texts();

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
// visible windows back to front, each in the simulator's base OpenGL state;
// a callback that returns with client arrays other than the vertex array on,
// or the vertex array off, is a violation naming the window. The frame loop
// does this every frame.
void draw_frame();
// Number of frames drawn since init().
long frames_drawn();
// Makes the screen show the last frame's pixels: where that frame was drawn
// without them (Config::pixels off), draws it again with them, calling the
// draw callbacks a second time (not counted as a frame or a draw).
void ensure_pixels();
// Draws the window alone over the cleared screen, with pixels, calling its
// draw callback once more (not a frame, a draw, or frame time); the drawn
// texts stay the last frame's, and the next capture of the screen draws the
// last frame again.
void draw_alone(XPLMWindowID id);

}  // namespace windows
}  // namespace simhost
