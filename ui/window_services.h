// What the toolkit asks of the layers above it: the plug-in shell (the
// simulator windows, their timers and their closing) and the game (settings,
// currency, units, sounds, the account and the pilot levels). Both are seams
// (core/seam.h): the shell installs its implementations at plug-in start;
// until then the neutral bodies below apply. Also the direct simulator
// window calls the toolkit uses.
#pragma once

#include <cstdint>
#include <vector>

#include "XPLMDisplay.h"
#include "core/seam.h"
#include "core/valuetypes.h"
#include "core/xstring.h"
#include "ui/window_desc.h"

class XWindow;

namespace ui {

class ShellPort {
public:
    virtual ~ShellPort() = default;

    // Creates the simulator window of a window record; fills the geometry
    // and the minimum size. Null when no window was made.
    virtual XPLMWindowID CreateSimWindow(const WindowDesc& /*desc*/, Int_RECT& /*geometry*/, int* /*minW*/,
                                         int* /*minH*/) {
        return nullptr;
    }
    // Registers a window for ticks of the window timer.
    virtual bool SetWindowTimer(XWindow* /*window*/) { return false; }
    // Drops a window's timer entries at the next tick.
    virtual void CloseTimer(XWindow* /*window*/) {}
    // Destroys the simulator window and queues its object for deferred
    // deletion; false when the toolkit must take the window down itself.
    virtual bool CloseSimWindow(XPLMWindowID /*window*/) { return false; }
    // Closes every listed window but the one with the given handle.
    virtual void CloseAllExcept(XPLMWindowID /*window*/) {}
    // Moves a window into its own operating-system window or back.
    virtual void PopOutWindow(XPLMWindowID /*window*/, bool /*out*/) {}
};

// One pilot level of the rank table: weights in kilograms (lower bound
// exclusive), the airplanes it opens (capability, engines, engine type 10
// piston, 11 turboprop, 12 jet; 0 for helicopters).
struct PilotLevel {
    double minHours = 0.0;
    double weightFrom = 0.0;
    double weightTo = 0.0;
    uint8_t capability = 0;
    int32_t engineCount = 0;
    int32_t engineType = 0;
};

class GamePort {
public:
    virtual ~GamePort() = default;

    // Whether edits open the on-screen keyboard (the VR keyboard setting).
    virtual bool ShowVrKeyboard() { return false; }
    // Plays a sound file of the interface.
    virtual void PlaySoundFile(const char* /*file*/) {}
    // Factor from the stored euro amounts to the chosen currency.
    virtual double ExchangeRate() { return 1.0; }
    // Code of the chosen currency after money values ("EUR"); empty: none.
    virtual XString CurrencyCode() { return XString(); }
    // Sign of the chosen currency in column captions; empty: none.
    virtual XString CurrencySign() { return XString(); }
    // Text of the account value element ("konto_value") for a balance;
    // empty leaves the element as it is.
    virtual XString AccountValueText(double /*balance*/) { return XString(); }
    // Weights shown in pounds rather than kilograms.
    virtual bool WeightInPounds() { return false; }
    // Distances shown in miles rather than kilometres.
    virtual bool DistanceInMiles() { return false; }
    // Colour scheme of the settings (1 ... 4); 0 while none is known.
    virtual uint32_t ColorScheme() { return 0; }
    // ICAO code of the current airport; empty when none.
    virtual XString ActIcao() { return XString(); }
    // Company name of the active account; empty leaves a window's name.
    virtual XString CompanyName() { return XString(); }
    // The "new" mark of the tablet's purchase tab (EK, page 9).
    virtual bool NotifyEK() { return false; }
    // The "new" mark of the tablet's sales invoice tab (RE, page 8).
    virtual bool NotifyRE() { return false; }
    // Sets or clears the purchase tab's mark.
    virtual void SetNotifyEK(bool /*on*/) {}
    // Sets or clears the sales invoice tab's mark.
    virtual void SetNotifyRE(bool /*on*/) {}
    // The pilot level table of helicopters or airplanes, ascending.
    virtual std::vector<PilotLevel> PilotLevels(bool /*heli*/) { return {}; }
    // The aircraft in the simulator is a helicopter.
    virtual bool CurrentAircraftIsHeli() { return false; }
    // Logged flight hours of a kind; cached lets the account answer from its cache.
    virtual double FlightHours(bool /*heli*/, bool /*cached*/) { return 0.0; }
    // User id of the player's own installation; 0 while none is known.
    virtual int32_t OwnUserId() { return 0; }
};

// The installed implementations (else the neutral ones).
inline ShellPort& Shell() { return Seam<ShellPort>::Get(); }
inline GamePort& Game() { return Seam<GamePort>::Get(); }

// Plays a UI sound through the game.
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
// Bounds of the whole desktop in global pixels.
Int_RECT GetScreenBounds();

}  // namespace ui
