// Held-key state by Windows virtual-key code, as GetKeyState reports it.
//
// The simulator's API has no query for keys held down. A host that tracks
// them publishes the int array data reference "simhost/input/keys_held"
// (256 entries by virtual-key code, 1 while the key is down); the stand-in
// simulator does. Where no such reference exists no key counts as held, and
// the key callbacks fall back to the simulator's own key flags.
// Main thread only (it reads a data reference).
#pragma once

#include <cstdint>

// Name of the host's held-key data reference.
inline constexpr const char* kHeldKeysDataRef = "simhost/input/keys_held";

// High bit (0x8000) set while the key is held down; 0 otherwise or for a
// code outside 0..255.
int16_t GetKeyState(int virtualKey);
bool IsKeyHeld(int virtualKey);

// Windows virtual-key codes the shell asks about.
enum : int { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_END = 0x23, VK_HOME = 0x24 };
