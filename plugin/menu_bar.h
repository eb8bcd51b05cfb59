// The menu bar: a column of six icons at the left or right screen edge that
// opens the main windows through the menu handler. It slides out of view
// when the mouse leaves it, slides back at the screen edge, can be dragged
// up and down, and blinks an icon whose window asks for attention.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "XPLMDisplay.h"
#include "core/valuetypes.h"

struct MenuBarIcon {
    Int_RECT rect;      // global screen coordinates, y up
    int32_t texture = 0;
    int32_t id = 0;     // 10 ... 60
};

// Creates the window unless it exists.
void create_notify_window();
// Destroys the window (plug-in stop).
void DestroyMenuBarWindow();
XPLMWindowID MenuBarWindow();

void MenuBarDraw(XPLMWindowID window, void* refcon);
int g_l_menu_mouse_handler(XPLMWindowID window, int x, int y, XPLMMouseStatus status, void* refcon);

// The player's vertical offset of the column (menu_y_offset).
int32_t GetMenuOffset();
void SetMenuOffset(int32_t offset);

// Plug-in start: the state as after loading (no window yet), with the
// stored offset.
void ResetMenuBar(int32_t offset);

// For tests and the hover check.
int32_t MenuBarVisibleWidth();
float MenuBarBlinkAlpha();
const std::vector<MenuBarIcon>& MenuBarIcons();
// The window a click on the icon opens; null for an unknown id.
const char* MenuBarIconWindow(int32_t id);
