// Held-key state by Windows virtual-key code, as GetKeyState reports it.
//
// The simulator's API has no query for keys held down. The key callbacks
// keep this state from the events they get: a key counts as held from its
// down event to its up event, Shift, Ctrl and Alt as the flags of the latest
// event say. Main thread only.
#pragma once

#include <cstdint>

// High bit (0x8000) set while the key is held down; 0 otherwise or for a
// code outside 0..255.
int16_t GetKeyState(int virtualKey);
bool IsKeyHeld(int virtualKey);

// Records a key going down or up (codes outside 0..255 are ignored).
void SetKeyHeld(int virtualKey, bool down);
// No key held (plug-in start and stop, and when the keyboard focus goes:
// the up events then go elsewhere).
void ResetKeyState();

// Windows virtual-key codes the shell asks about.
enum : int { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_END = 0x23, VK_HOME = 0x24 };
