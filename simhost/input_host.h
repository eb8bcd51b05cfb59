// Input injection at global desktop coordinates, routed to windows as the
// simulator does: mouse and wheel to the front-most window under the point,
// keys to the window with keyboard focus.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "XPLMDisplay.h"

namespace simhost::input {

// Windows virtual-key codes for the held-key state.
enum : int { kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkEnd = 0x23, kVkHome = 0x24 };

// Moves the pointer (XPLMGetMouseLocationGlobal follows it).
void move_mouse(int x, int y);

// Left button. The press goes to the front-most visible window under the
// point (passing on to the next one below while a window answers 0) and
// raises it; drags and the release go to the window that took the press.
// Each returns the window that got the event, or null.
XPLMWindowID mouse_down(int x, int y);
XPLMWindowID mouse_drag(int x, int y);
XPLMWindowID mouse_up(int x, int y);
// Press, optional drag points, release at the last point.
XPLMWindowID click(int x, int y);
XPLMWindowID drag(const std::vector<std::pair<int, int>>& points);

// Right button, routed like the left one to the right-click callbacks.
XPLMWindowID right_down(int x, int y);
XPLMWindowID right_up(int x, int y);
XPLMWindowID right_click(int x, int y);

// Wheel: axis 0 vertical, 1 horizontal. Returns the window that consumed it.
XPLMWindowID wheel(int x, int y, int clicks, int axis = 0);

// One key event to the window with keyboard focus (nothing when the
// simulator has the focus). Returns the window that got it.
XPLMWindowID key_event(char key, XPLMKeyFlags flags, char virtual_key);
// A full key stroke: modifier keys held, a down event, an up event.
// Modifier flags are xplm_ShiftFlag / xplm_OptionAltFlag / xplm_ControlFlag.
void press_key(char key, char virtual_key, XPLMKeyFlags modifiers = 0);
// Types printable text, one stroke per character.
void type_text(const std::string& text);
// Takes the keyboard focus away from the focused window (it is told it is
// losing focus).
void lose_focus();

// Held-key state by Windows virtual-key code.
void hold_key(int vk);
void release_key(int vk);
bool is_key_held(int vk);
void release_all_keys();

// XPLM virtual key for a printable character (0 when there is none).
char virtual_key_for(char c);

}  // namespace simhost::input
