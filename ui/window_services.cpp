#include "ui/window_services.h"

#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "ui/toolkit_state.h"

#include <algorithm>
#include <vector>
#include "core/reset_registry.h"

namespace ui {

void PlayUiSound(const char* file) { Game().PlaySoundFile(file); }

bool GetShowVrKeyboard() { return Game().ShowVrKeyboard(); }

Int_POINT GetMousePosition() {
    int x = 0;
    int y = 0;
    XPLMGetMouseLocationGlobal(&x, &y);
    return Int_POINT(x, y);
}

namespace {
// The toolkit's live simulator windows.
struct WindowServicesState {
    std::vector<XPLMWindowID> tracked;
};
WindowServicesState g_windows;

std::vector<XPLMWindowID>& Tracked() { return g_windows.tracked; }
bool Contains(XPLMWindowID w, Int_POINT p) {
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetWindowGeometry(w, &l, &t, &r, &b);
    return p.x >= l && p.x <= r && p.y >= std::min(t, b) && p.y <= std::max(t, b);
}
}  // namespace

void TrackWindow(XPLMWindowID w, bool live) {
    auto& list = Tracked();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (live && w) list.push_back(w);
}

bool IsWindowOnTopAt(XPLMWindowID w, Int_POINT p) {
    if (w && XPLMIsWindowInFront(w)) return true;
    // Another window in front that contains the point covers this one. The
    // toolkit keeps its own list of the live simulator windows (it cannot
    // see the shell's window list): the same windows, closing ones left out.
    for (XPLMWindowID o : Tracked()) {
        if (o == w) continue;
        if (XPLMIsWindowInFront(o) && Contains(o, p)) return false;
    }
    return true;
}

bool IsVREnabled() {
    XPLMDataRef ref = XPLMFindDataRef("sim/graphics/VR/enabled");
    return ref && XPLMGetDatai(ref) == 1;
}

void FocusWindow(XPLMWindowID w) {
    if (!w) return;
    XPLMBringWindowToFront(w);
    XPLMTakeKeyboardFocus(w);
}

void ReleaseKeyboardFocus(XPLMWindowID w) {
    // Only the window that holds the keyboard gives it up: every window
    // releases its focus when one loses it, and the window taking the
    // keyboard keeps it.
    if (w && XPLMHasKeyboardFocus(w)) XPLMTakeKeyboardFocus(nullptr);
}

void SetWindowGeometry(XPLMWindowID w, Int_RECT r) {
    if (!w) return;
    if (XPLMWindowIsInVR(w)) {
        XPLMSetWindowGeometryVR(w, r.right - r.left, r.top - r.bottom);
    } else {
        XPLMSetWindowGeometry(w, r.left, r.top, r.right, r.bottom);
    }
}

Int_RECT GetWindowGeometry(XPLMWindowID w) {
    int l = 0, t = 0, r = 0, b = 0;
    if (w) XPLMGetWindowGeometry(w, &l, &t, &r, &b);
    return Int_RECT(l, t, r, b);
}

bool IsWindowInFront(XPLMWindowID w) { return w && XPLMIsWindowInFront(w) != 0; }

bool IsPoppedOut(XPLMWindowID w) { return w && XPLMWindowIsPoppedOut(w) != 0; }

void PopOutWindow(XPLMWindowID w, bool out) {
    if (w) Shell().PopOutWindow(w, out);
}

Int_RECT GetScreenBounds() {
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetScreenBoundsGlobal(&left, &top, &right, &bottom);
    return Int_RECT(left, top, right, bottom);
}

}  // namespace ui

void ui::detail::ResetTrackedWindows() { g_windows = WindowServicesState{}; }

namespace {
void tracked_dirty(std::vector<std::string>& dirty) {
    if (!ui::g_windows.tracked.empty()) dirty.emplace_back("tracked windows");
}
}  // namespace
ZL_REGISTER_RESET("toolkit windows", ResetLayer::Ui, ui::detail::ResetTrackedWindows, tracked_dirty)
