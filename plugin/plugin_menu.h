// The plug-in's own menu under the simulator's plug-ins menu, built from
// the window table, and its handler, which also serves the menu-bar icons
// and the menu commands. Main thread only.
#pragma once

#include "XPLMMenus.h"
#include "core/xstring.h"

// The plug-in's entry in the simulator's plug-ins menu and the name that
// titles the sub-menu, kept by the plug-in start.
void SetPluginsMenuItem(int index);
void SetPluginMenuName(XString name);

// Destroys and rebuilds the sub-menu for the game-running flag.
void BuildPluginMenu();
// Removes the sub-menu (plug-in stop).
void DestroyPluginMenu();
XPLMMenuID PluginSubMenu();

// itemRef: the window name of the chosen entry (NUL-terminated), or null.
void handle_menu(void* menuRef, void* itemRef);

// The player starts the game from the menu: the versions are reported
// first, then the start-up chain starts.
void StartGameFromMenu();

// Stops the game and rebuilds the menu.
void StopGameAndRebuildMenu();
