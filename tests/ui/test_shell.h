// A small stand-in for the plug-in shell's window services, for the toolkit
// tests: simulator windows whose callbacks reach the XWindow, the 0.15 s
// window timer and the deferred destruction (at least 0.5 s after a close).
#pragma once

#include <string>
#include <vector>

#include "ui/window.h"

namespace testshell {

// Resets the stand-in simulator, installs the shell stand-in and the game's
// toolkit services with a sound recorder.
void Install();
// Drops every window still listed and the services.
void Uninstall();

// Creates the simulator window of w and lists it.
XPLMWindowID Open(XWindow* w);
// Listed windows (closing ones included until deleted).
bool IsListed(const XWindow* w);
int ListedCount();

// Sounds played since Install.
std::vector<std::string>& Sounds();

// Settings the toolkit reads.
void SetShowVrKeyboard(bool on);

}  // namespace testshell
