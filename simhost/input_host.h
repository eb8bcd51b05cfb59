// Input injection at global desktop coordinates, routed to windows as the
// simulator does: mouse and wheel to the front-most window under the point,
// keys to the window with keyboard focus.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "XPLMDisplay.h"

namespace simhost::input {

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

// Wheel: axis 0 vertical, 1 horizontal. Goes to the front-most window under
// the point and on to the next one below while a window answers 0. Returns
// the window that consumed it (null: the simulator got it).
XPLMWindowID wheel(int x, int y, int clicks, int axis = 0);

// One key event to the window with keyboard focus (nothing when the
// simulator has the focus). Returns the window that got it.
XPLMWindowID key_event(char key, XPLMKeyFlags flags, char virtual_key);
// A full key stroke: a down event and an up event, both with the modifier
// flags (xplm_ShiftFlag / xplm_OptionAltFlag / xplm_ControlFlag). As in the
// simulator, the flags are all a plug-in learns of the keys held.
void press_key(char key, char virtual_key, XPLMKeyFlags modifiers = 0);
// Types printable text, one stroke per character.
void type_text(const std::string& text);
// Takes the keyboard focus away from the focused window (it is told it is
// losing focus, with a window id of 0).
void lose_focus();

// XPLM virtual key for a printable character (0 when there is none).
char virtual_key_for(char c);

}  // namespace simhost::input
