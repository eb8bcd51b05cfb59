#include "platform/win/keys.h"

#include "XPLMDataAccess.h"

namespace {

// Looked up on every query: the reference appears and disappears with the
// host, and a key event is rare enough for the lookup.
XPLMDataRef HeldKeysRef() {
    XPLMDataRef ref = XPLMFindDataRef(kHeldKeysDataRef);
    if (ref && (XPLMGetDataRefTypes(ref) & xplmType_IntArray) == 0) return nullptr;
    return ref;
}

}  // namespace

int16_t GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    XPLMDataRef ref = HeldKeysRef();
    if (!ref) return 0;
    int held = 0;
    if (XPLMGetDatavi(ref, &held, virtualKey, 1) != 1) return 0;
    return held ? static_cast<int16_t>(0x8000) : 0;
}

bool IsKeyHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }
