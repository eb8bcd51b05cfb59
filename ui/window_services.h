// Services of the simulator, the shell and the settings that the windows
// use. The shell and the game driver install their functions here when they
// start; until then the toolkit falls back to direct simulator calls or to
// doing nothing.
#pragma once

#include <functional>

#include "XPLMDisplay.h"
#include "core/valuetypes.h"
#include "core/xstring.h"
#include "ui/window_desc.h"

class XWindow;

namespace ui {

struct ShellServices {
    // Creates the simulator window of a window record; fills the geometry
    // and the minimum size. Returns null when no window could be made.
    std::function<XPLMWindowID(const WindowDesc&, Int_RECT& geometry, int* minW, int* minH)>
        createWindow;
    // Registers a window for ticks of the window timer.
    std::function<bool(XWindow*)> setWindowTimer;
    // Drops a window's timer entries at the next tick.
    std::function<void(XWindow*)> closeTimer;
    // Destroys the simulator window and queues its object for deferred deletion.
    std::function<void(XPLMWindowID)> closeWindow;
    // Closes every listed window but the one with the given handle.
    std::function<void(XPLMWindowID)> closeAllExcept;
    // Moves a window into its own operating-system window or back (the
    // pop-out icon does nothing without it).
    std::function<void(XPLMWindowID, bool)> popOutWindow;
};

void SetShellServices(ShellServices s);
const ShellServices& Shell();

// Settings and game state the toolkit reads; the game driver installs them.
struct GameServices {
    std::function<bool()> showVrKeyboard;
    std::function<void(const char* file)> playSound;
    std::function<int()> currency;          // 1 EUR, 2 USD, 3 GBP
    std::function<int()> weightUnitSystem;  // 1 pounds
    std::function<XString()> actIcao;
    std::function<XString()> companyName;
    std::function<void(bool)> setNotifyRE;
    std::function<void(bool)> setNotifyEK;
    std::function<bool()> notifyEK;
    std::function<bool()> notifyRE;
};

void SetGameServices(GameServices s);
const GameServices& Game();

// Plays a UI sound through the installed player at (0, 0, 0).
void PlayUiSound(const char* file);
bool GetShowVrKeyboard();

// Simulator window services.
Int_POINT GetMousePosition();
bool IsWindowOnTopAt(XPLMWindowID w, Int_POINT p);
// Keeps the list of the toolkit's live simulator windows for IsWindowOnTopAt.
void TrackWindow(XPLMWindowID w, bool live);
bool IsVREnabled();
void FocusWindow(XPLMWindowID w);
void ReleaseKeyboardFocus(XPLMWindowID w);
void SetWindowGeometry(XPLMWindowID w, Int_RECT r);
Int_RECT GetWindowGeometry(XPLMWindowID w);
bool IsWindowInFront(XPLMWindowID w);
bool IsPoppedOut(XPLMWindowID w);
void PopOutWindow(XPLMWindowID w, bool out);

}  // namespace ui
