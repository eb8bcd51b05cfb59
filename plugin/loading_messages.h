// The two one-line status messages of the shell: the loading message (the
// progress of the start-up and of the workers) and the info message (the
// game's state and the menu's replies). Any thread may set them.
#pragma once

#include "core/xstring.h"

// Each stores "Zoltair: " followed by the text.
void SetLoadingMessage(XString text);
void SetInfoMessage(XString text);
// Copies of the stored messages.
XString GetLoadingMessage();
XString GetInfoMessage();
// The plain info text (no prefix); nothing writes it.
XString GetInfoText();
// Discards the text.
void DebugOutput(XString text);
