#include "plugin/window_callbacks.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "XPLMGraphics.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "platform/win/keys.h"
#include "plugin/entry_guards.h"
#include "plugin/window_registry.h"
#include "plugin/window_timers.h"
#include "ui/draw_functions.h"
#include "ui/draw_state.h"
#include "ui/element.h"
#include "ui/text_render.h"
#include "ui/window.h"

namespace {

// The left-button drag and the open combo drop-downs.
struct WindowCallbackState {
    DragState drag;
    std::vector<std::pair<XElement*, XPLMWindowID>> combos;
};
WindowCallbackState g_callbacks;

constexpr double kWatchdogSeconds = 5.0;

void log_failure(uint32_t code, const char* name) { error_log_write(code, global_get_text(1) + name); }

void flush_state(int blend, int depthTest) {
    XPLMSetGraphicsState(0, 0, 0, 0, blend, depthTest, 0);
}

void draw_window(XPLMWindowID handle);

XWindow* find_in(const std::vector<XWindow*>& list, XPLMWindowID handle) {
    for (XWindow* w : list)
        if (w && w->handle == handle) return w;
    return nullptr;
}

}  // namespace

void g_draw_window(XPLMWindowID handle, void*) {
    // The simulator's callback: nothing may leave it. After a failure the
    // frame's batches of this window are dropped, never drawn in the next.
    if (!RunGuarded(guard_sites::kDrawWindow, [&] { draw_window(handle); })) ClearDrawBatches();
}

namespace {

void draw_window(XPLMWindowID handle) {
    ResetGraphicsState();
    XWindow* w = FindListedWindowByHandle(handle);
    bool drew = false;
    if (w) {
        Int_RECT out;
        drew = w->Render(out, GetFontsChanged());
    }
    ClearFontsChanged();
    if (!drew) return;
    const int depth = GetGraphicsSimulatorVersion() == 11502 ? 0 : 1;
    flush_state(1, depth);
    G_WRAPPER::FlushDrawing();
    flush_state(1, 1);
    flush_state(1, depth);
    G_WRAPPER::FlushMapDrawing();
    flush_state(1, 1);
    flush_state(1, depth);
    G_WRAPPER::DrawVertexArrays();
    flush_state(0, 0);
    flush_state(1, depth);
    G_WRAPPER::FlushComboDrawing();
    flush_state(0, 0);
}

}  // namespace

int g_l_mouse_handler(XPLMWindowID handle, int x, int y, XPLMMouseStatus status, void* refcon) {
    if (!handle) return 1;
    int result = 1;
    try {
        const std::vector<XWindow*> list = WindowListSnapshot();
        if (TimeSinceWindowTick() > kWatchdogSeconds) g_set_window_timer(nullptr);
        if (status == xplm_MouseDrag) {
            const bool vr = XPLMWindowIsInVR(handle) != 0;
            if (g_callbacks.drag.last_status == xplm_MouseDown) {
                g_callbacks.drag.start_x = g_callbacks.drag.last_x;
                g_callbacks.drag.start_y = g_callbacks.drag.last_y;
                const int dx = std::abs(g_callbacks.drag.last_x - x), dy = std::abs(g_callbacks.drag.last_y - y);
                const int limit = vr ? 10 : 3;
                if (dx < limit && dy < limit) {
                    g_callbacks.drag.last_x = x;
                    g_callbacks.drag.last_y = y;
                    g_callbacks.drag.last_status = xplm_MouseDrag;
                    return 1;
                }
            } else if (g_callbacks.drag.last_status == xplm_MouseDrag) {
                const int dx = std::abs(g_callbacks.drag.last_x - x), dy = std::abs(g_callbacks.drag.last_y - y);
                const int limit = vr ? 6 : 1;
                if (dx <= limit && dy <= limit) return 1;
            }
        }
        if (XWindow* w = find_in(list, handle)) {
            if (status == xplm_MouseDrag && (g_callbacks.drag.start_x != 0 || g_callbacks.drag.start_y != 0)) {
                result = w->HandleLMouseButt(g_callbacks.drag.start_x + 2, g_callbacks.drag.start_y, xplm_MouseDrag, refcon);
                g_callbacks.drag.start_x = 0;
                g_callbacks.drag.start_y = 0;
            } else {
                result = w->HandleLMouseButt(x, y, status, refcon);
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        log_failure(1912112311, "g_l_mouse_handler(...)");
    }
    g_callbacks.drag.last_x = x;
    g_callbacks.drag.last_y = y;
    g_callbacks.drag.last_status = status;
    return result;
}

int g_r_mouse_handler(XPLMWindowID handle, int x, int y, XPLMMouseStatus status, void* refcon) {
    if (!handle) return 1;
    try {
        for (XWindow* w : WindowListSnapshot())
            if (w && w->handle == handle) w->HandleRMouseButt(x, y, status, refcon);
    } catch (const ErrorList&) {
    } catch (...) {
        log_failure(1912112313, "g_r_mouse_handler(...)");
    }
    return 1;
}

bool FilterKey(char key, XPLMKeyFlags flags, char virtualKey, const KeyHeldState& keys, char& keyCode,
               int& modifiers) {
    if (flags == xplm_UpFlag || flags == (xplm_UpFlag | xplm_ShiftFlag) ||
        flags == (xplm_UpFlag | xplm_OptionAltFlag))
        return false;
    const unsigned char vk = static_cast<unsigned char>(virtualKey);
    const unsigned char ch = static_cast<unsigned char>(key);
    // End and Home come as key codes 0x23 and 0x24 with their own virtual
    // keys; a typed "#" or "$" keeps its character and virtual key, and so
    // does a character typed while End or Home is held.
    if (vk == XPLM_VK_END || (keys.end && ch < 32))
        keyCode = 0x23;
    else if (vk == XPLM_VK_HOME || (keys.home && ch < 32))
        keyCode = 0x24;
    else
        keyCode = key;
    if (flags & xplm_ControlFlag)
        modifiers = xplm_ControlFlag;
    else if (flags & xplm_ShiftFlag)
        modifiers = xplm_ShiftFlag;
    else
        modifiers = flags;
    if (modifiers == xplm_ControlFlag) {
        const char upper = static_cast<char>(vk >= 'a' && vk <= 'z' ? vk - 32 : vk);
        if (upper == 'A' || upper == 'C' || upper == 'V' || upper == 'X') return true;
    }
    const unsigned char code = static_cast<unsigned char>(keyCode);
    if (code <= 7 || (code >= 10 && code <= 12) || (code >= 14 && code <= 26)) return false;
    return true;
}

void g_handle_key(XPLMWindowID handle, char key, XPLMKeyFlags flags, char virtualKey, void* refcon,
                  int losingFocus) {
    try {
        if (losingFocus == 1) {
            // The id names the window taking the focus, or is 0: whichever,
            // every window lets go. Focus changes arrive with any flags; the
            // up events of keys still down now go elsewhere.
            ResetKeyState();
            for (XWindow* w : WindowListSnapshot())
                if (w) w->ReleaseFocus();
            return;
        }
        if (!handle) return;
        const int vk = static_cast<unsigned char>(virtualKey);
        if (flags & xplm_DownFlag) SetKeyHeld(vk, true);
        if (flags & xplm_UpFlag) SetKeyHeld(vk, false);
        SetKeyHeld(VK_SHIFT, (flags & xplm_ShiftFlag) != 0);
        SetKeyHeld(VK_CONTROL, (flags & xplm_ControlFlag) != 0);
        SetKeyHeld(VK_MENU, (flags & xplm_OptionAltFlag) != 0);
        const bool held = IsKeyHeld(vk) || key == '?';
        KeyHeldState keys;
        keys.end = IsKeyHeld(VK_END);
        keys.home = IsKeyHeld(VK_HOME);
        char code = 0;
        int mods = 0;
        if (!FilterKey(key, flags, virtualKey, keys, code, mods)) return;
        for (XWindow* w : WindowListSnapshot()) {
            if (w && w->handle == handle && XPLMIsWindowInFront(handle)) {
                w->HandleKey(code, mods, virtualKey, refcon, losingFocus, held);
                return;
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        log_failure(1912112315, "g_handle_key(...)");
    }
}

XPLMCursorStatus g_handle_cursor(XPLMWindowID, int, int, void*) { return xplm_CursorDefault; }

int g_handle_mouse_wheel(XPLMWindowID handle, int x, int y, int wheel, int clicks, void*) {
    if (!handle) return 1;
    int consumed = 0;
    try {
        for (XWindow* w : WindowListSnapshot()) {
            if (!w || w->handle != handle) continue;
            // The windows are opaque: the wheel stops here even where
            // nothing scrolls.
            consumed = 1;
            if (XPLMIsWindowInFront(handle)) w->HandleMouseWheel(x, y, wheel, clicks);
            break;
        }
    } catch (const ErrorList&) {
    } catch (...) {
        log_failure(1912112315, "g_handle_key(...)");
    }
    return consumed;
}

int g_handle_combo_mouse(XPLMWindowID handle, int x, int y, XPLMMouseStatus, void*) {
    try {
        for (auto& [element, window] : g_callbacks.combos) {
            if (window == handle) {
                element->LButtonDown(x, y);
                break;
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        log_failure(1912112322, "g_handle_combo_mouse(...)");
    }
    return 1;
}

int g_handle_combo_wheel(XPLMWindowID, int, int, int, int, void*) { return 0; }

void AddComboWindow(XElement* element, XPLMWindowID handle) { g_callbacks.combos.emplace_back(element, handle); }

void RemoveComboWindow(XPLMWindowID handle) {
    for (auto it = g_callbacks.combos.begin(); it != g_callbacks.combos.end(); ++it) {
        if (it->second == handle) {
            g_callbacks.combos.erase(it);
            return;
        }
    }
}

const DragState& GetDragState() { return g_callbacks.drag; }

void ResetWindowCallbackState() {
    g_callbacks = WindowCallbackState{};
    ResetKeyState();
}

namespace {
void callbacks_dirty(std::vector<std::string>& dirty) {
    if (!(g_callbacks.drag == DragState{}) || !g_callbacks.combos.empty()) dirty.emplace_back("window callbacks");
}
}  // namespace
ZL_REGISTER_RESET("window callbacks", ResetLayer::Plugin, ResetWindowCallbackState, callbacks_dirty)
