// The simulator windows that host the game's windows: ordinary and modal
// windows with their decoration, layer, size limits and VR mode, their first
// place on one or several monitors, and popping a window out into its own
// operating-system window and back. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "XPLMDisplay.h"
#include "core/datacont.h"
#include "core/valuetypes.h"
#include "core/xstring.h"
#include "ui/window_desc.h"

#include "ui/window_services.h"

class XWindow;

// The common callbacks of every game window (draw, clicks, keys, cursor,
// wheel), installed by the shell at plug-in start.
struct XPLMWindowCallbacks {
    XPLMDrawWindow_f draw = nullptr;
    XPLMHandleMouseClick_f leftClick = nullptr;
    XPLMHandleMouseClick_f rightClick = nullptr;
    XPLMHandleKey_f key = nullptr;
    XPLMHandleCursor_f cursor = nullptr;
    XPLMHandleMouseWheel_f wheel = nullptr;
};
void SetXPLMWindowCallbacks(const XPLMWindowCallbacks& callbacks);
const XPLMWindowCallbacks& GetXPLMWindowCallbacks();

// First place of a window in global desktop boxels (y up): centred on a
// single monitor, 250 in from the top-left corner with several, the
// lower-left corner for "Multiplayer_Chat"; then moved by the window
// offsets of the settings when both are non-zero, and kept on the screen.
void CalcWindowRect(Int_RECT& out, const WindowDesc& desc);
// The monitors the last placement saw (global coordinates).
const std::vector<Int_RECT>& GetMonitorList();
// Forgets the monitors and the pop-out monitor (plug-in start and stop).
void ResetMonitorState();

// An ordinary window: self-decorated and resizable, floating layer, VR mode
// when VR is on. Fills geometry and sets the minimum size 200 x 50 for the
// caller to keep. Returns the simulator's id (null passed back unchanged).
XPLMWindowID CreateXPLMWindow(const WindowDesc& desc, Int_RECT& geometry, int* minWidth,
                              int* minHeight);
// A modal window: self-decorated, modal layer (floating in VR), popped out
// at once when asked.
XPLMWindowID CreateXPLMModalWindow(const WindowDesc& desc, bool popOut, Int_RECT& geometry);

// Moves a window into its own operating-system window (true) or back onto
// the simulator's screen (false); nothing in VR.
void PopOutWindow(XPLMWindowID window, bool popOut);
// The monitor a popped-out window goes to (the last one the simulator lists).
int GetPopOutMonitorIndex();

// Opens a top-level window by name with a value (g_create_window with an
// empty text); the window or null.
XWindow* CreateWindowWithValue(XString name, int64_t extra, DataCont value);

// The shell's side of the toolkit's shell seam: the simulator windows made
// here, the window timers and the registry's closing.
class PluginToolkitShell : public ui::ShellPort {
public:
    XPLMWindowID CreateSimWindow(const WindowDesc& desc, Int_RECT& geometry, int* minW, int* minH) override;
    bool SetWindowTimer(XWindow* window) override;
    void CloseTimer(XWindow* window) override;
    bool CloseSimWindow(XPLMWindowID window) override;
    void CloseAllExcept(XPLMWindowID window) override;
    void PopOutWindow(XPLMWindowID window, bool out) override;
};

// Callbacks of the simulator's monitor enumerations.
void g_add_monitor_bounds(int index, int left, int top, int right, int bottom, void* ref);
void g_store_monitor_index(int index, int left, int top, int right, int bottom, void* ref);
