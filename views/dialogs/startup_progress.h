// What the start-up screens share: the animated dots, the stage checklist,
// the load bar with the status text and the changing tip.
#pragma once

#include <cstdint>

#include "core/xstring.h"

class XWindow;

namespace startup_screens {

// Seconds between two steps of the dots and between two tips.
inline constexpr double kStepSeconds = 0.5;
inline constexpr double kTipSeconds = 10.0;

// Steady-clock nanoseconds and the seconds between two such values.
int64_t NowNs();
double SecondsBetween(int64_t fromNs, int64_t toNs);

// The dots of a step: empty for 0 and 1, " ." for 2, " .." for 3, " ..."
// for 4; the step moves on to 0 after 4.
XString NextDots(int32_t& step);
// Text 165 for a finished stage, else the dots.
XString StageState(bool done, const XString& dots);
// The eight stage lines of a full start, each ending in "\n".
void AppendStageChecklist(XString& out, const XString& dots);

// Main progress (only when its maximum is above 0), secondary progress (0.0
// without a maximum) and the status text onto the load bar.
void ShowProgress(XWindow& window, const char* bar);

// Takes the files the import refused (queued by the import worker) and
// shows them in one notice over window; false when none were taken. The
// plug-in's notice loop calls it for the front-most game window.
bool ShowRefusedFiles(XWindow& window);
// A message box is open or waiting over window: a start-up screen stays
// until the player has answered it.
bool HoldsMessageBox(const XWindow& window);

// The tip rhythm: the first call shows a tip at once, later ones every 10 s.
struct TipClock {
    int64_t lastNs = 0;
    bool shown = false;
    // Shows the next tip between double quotes when one is due.
    void Tick(XWindow& window, const char* element, int64_t nowNs);
};

}  // namespace startup_screens
