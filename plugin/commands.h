// The plug-in's thirteen simulator commands: four open the main windows,
// nine drive walking mode. All handlers run before the simulator's own
// (returning 0 ends the simulator's handling). Main thread only.
#pragma once

#include "XPLMUtilities.h"

enum class ZoltairCommand {
    MainWindow,
    Tablet,
    Map,
    Notepad,
    WalkEnable,
    WalkToggleRunning,
    WalkCrouch,
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
    WalkRotateLeft,
    WalkRotateRight,
    Count
};

// Creates the commands and registers their handlers (in the table order).
void CreateZoltairCommands();
// Unregisters every handler registered by CreateZoltairCommands, each with
// the before flag and refcon it was registered with.
void RemoveZoltairCommandHandlers();
// The command's reference (null before CreateZoltairCommands).
XPLMCommandRef GetZoltairCommand(ZoltairCommand which);
const char* ZoltairCommandName(ZoltairCommand which);

int WalkCommandHandler(XPLMCommandRef command, XPLMCommandPhase phase, void* refcon);
int WalkMoveHandler(XPLMCommandRef command, XPLMCommandPhase phase, void* refcon);
int WalkRotateHandler(XPLMCommandRef command, XPLMCommandPhase phase, void* refcon);
