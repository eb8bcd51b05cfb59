#include "platform/win/keys.h"

#include <bitset>

namespace {

struct KeyState {
    std::bitset<256> held;
};
KeyState g_keys;

bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey <= 255; }

}  // namespace

int16_t GetKeyState(int virtualKey) {
    if (!InRange(virtualKey) || !g_keys.held.test(static_cast<size_t>(virtualKey))) return 0;
    return static_cast<int16_t>(0x8000);
}

bool IsKeyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

void SetKeyHeld(int virtualKey, bool down) {
    if (InRange(virtualKey)) g_keys.held.set(static_cast<size_t>(virtualKey), down);
}

void ResetKeyState() { g_keys = KeyState{}; }
