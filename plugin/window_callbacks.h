// The callbacks through which the simulator talks to each top-level window:
// draw, left and right button, keys, cursor and wheel. Each finds the window
// whose simulator window has the handle and hands the event to it. The
// left button smooths drags and watches the window timer; keys pass a
// filter and reach only the front window, which also keeps the held-key
// state (platform/win/keys.h) from their flags; the wheel stops at every
// window of ours. Main thread only.
#pragma once

#include <cstdint>

#include "XPLMDisplay.h"

class XElement;

void g_draw_window(XPLMWindowID handle, void* refcon);
int g_l_mouse_handler(XPLMWindowID handle, int x, int y, XPLMMouseStatus status, void* refcon);
int g_r_mouse_handler(XPLMWindowID handle, int x, int y, XPLMMouseStatus status, void* refcon);
void g_handle_key(XPLMWindowID handle, char key, XPLMKeyFlags flags, char virtualKey, void* refcon,
                  int losingFocus);
XPLMCursorStatus g_handle_cursor(XPLMWindowID handle, int x, int y, void* refcon);
int g_handle_mouse_wheel(XPLMWindowID handle, int x, int y, int wheel, int clicks, void* refcon);

// The drop-down windows of combo boxes: clicks go to the combo element as
// presses; the wheel does nothing.
int g_handle_combo_mouse(XPLMWindowID handle, int x, int y, XPLMMouseStatus status, void* refcon);
int g_handle_combo_wheel(XPLMWindowID handle, int x, int y, int wheel, int clicks, void* refcon);
// The element-window pairs of the open drop-downs. The toolkit draws its
// drop-down lists inside their own window, so nothing adds a pair today;
// the list and the two callbacks above stay for a separate drop-down window.
void AddComboWindow(XElement* element, XPLMWindowID handle);
void RemoveComboWindow(XPLMWindowID handle);

// Key filter of g_handle_key. Returns false when the key is dropped;
// otherwise fills the key code and modifiers passed to the window. Shift
// and Ctrl come from the flags, End and Home from the held-key state.
struct KeyHeldState {
    bool end = false, home = false;
};
bool FilterKey(char key, XPLMKeyFlags flags, char virtualKey, const KeyHeldState& keys, char& keyCode,
               int& modifiers);

// Left-button drag state, for tests.
struct DragState {
    int last_x = 0, last_y = 0;
    int last_status = 0;
    int start_x = 0, start_y = 0;
    bool operator==(const DragState&) const = default;
};
const DragState& GetDragState();

// No drag, no drop-downs, no key held (plug-in start and stop).
void ResetWindowCallbackState();
