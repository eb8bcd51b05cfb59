// A press whose database work met a busy game database (a list of the
// window still being read, or another program) was not done: the
// simulator thread waits only briefly for the database, so the player is
// told and may press again, never left to guess.
#pragma once

#include <functional>

#include "ui/window.h"

namespace busy_notice {

// The box's text: this was not done, press again in a moment.
constexpr uint32_t kBusyText = 2612171931u;

// Forgets the thread's last database failure; call before the pressed work.
void Begin();
// True when the pressed work failed on a busy or locked database.
bool WasBusy();
// True when the pressed work met any database failure or a box answered
// its failure (a hook that answers its own failure tells its caller so).
bool Failed();
// Shows the box over w when WasBusy(); true when it was shown.
bool AnswerIfBusy(XWindow* w);
// Shows the box over w (work of a worker that met a busy database).
void Show(XWindow* w);

// The text of a write refused for any other reason: nothing was changed.
constexpr uint32_t kNotStoredText = 2612270502u;
// The box's text for a press whose database work failed otherwise: not
// done, the error log names the cause.
constexpr uint32_t kFailedText = 2612270601u;

// A pressed write that failed: the busy box when WasBusy(), else a box
// with title 1145 and the text of textId. Never silent.
void AnswerFailure(XWindow* w, int textId = static_cast<int>(kFailedText));

// The record a press acted on: its key column and value (none for an
// insert, or where nothing needs reading again).
struct PressedRecord {
    XString column;
    DataCont key;
};

// What w reads after a press. Done: reread, the page's own. Failed: a
// keeping reload of the record the press acted on (XWindow::
// ReloadKeepingRecord: its row and the player's unsaved values stay), or
// with no record nothing: the form keeps what the player chose and typed,
// and the same press again acts on it.
void AfterPress(XWindow* w, bool failed, const PressedRecord& acted, const std::function<void()>& reread);

}  // namespace busy_notice
