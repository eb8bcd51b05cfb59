#include "plugin/menu_bar.h"
#include "plugin/sim_wrappers.h"

#include <cstdlib>

#include "XPLMDataAccess.h"
#include "XPLMGraphics.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "plugin/entry_guards.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/settings.h"
#include "plugin/plugin_menu.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/texture_cache.h"

namespace {

constexpr int kSlotWidth = 60;
constexpr int kSlotHeight = 270;
constexpr int kIconHeight = 45;
constexpr int kHoverMargin = 50;
constexpr int kPendingOffset = 60;
constexpr int64_t kSlideDelayNs = 100'000'000;  // 0.1 s
constexpr int64_t kBlinkStepNs = 10'000'000;    // 0.01 s

struct IconInfo {
    int32_t id;
    const char* file;
    const char* window;
    int inset;
};

const IconInfo kIcons[] = {
    {10, "contracts.png", "Zoltair", 5},     {20, "tablet_icon.png", "XTablet", 5},
    {30, "map.png", "XMap", 5},              {40, "pilot.png", "ZOLT-Employee", 3},
    {50, "notepad.png", "Notepad", 5},       {60, "settings.png", "ZOLT-Settings", 5},
};

struct MenuBarState {
    XPLMWindowID window = nullptr;
    int32_t visible = 0;
    float hideCountdown = 20.0f;
    int64_t hoverNs = 0;
    int64_t awayNs = 0;
    int32_t placement = 0;
    Int_RECT screen{0, 0, 0, 0};
    int32_t offset = 0;
    std::vector<MenuBarIcon> icons;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t lastStatus = 0;
    bool dragging = false;
    float blinkAlpha = 0.75f;
    bool blinkFalling = false;
    int64_t blinkNs = 0;
};

MenuBarState g_bar;

bool IsVR() { return IsVREnabled(); }

Int_RECT ScreenBounds() {
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
    return Int_RECT(l, t, r, b);
}

bool Contains(const Int_RECT& r, int x, int y) {
    return r.bottom <= y && y <= r.top && r.left <= x && x <= r.right;
}

Int_COLOR WithAlpha(Int_COLOR c, float alpha) {
    c.alpha = alpha;
    return c;
}

// The 60-pixel slot at the placement's edge, offset down from its home.
Int_RECT Reposition(int32_t placement, const Int_RECT& screen, int32_t offset) {
    Int_RECT slot;
    if (placement == 1) {
        slot.left = screen.left;
        slot.right = screen.left + kSlotWidth;
    } else {
        slot.left = screen.right - kSlotWidth;
        slot.right = screen.right;
    }
    slot.top = screen.top - kSlotHeight - offset;
    slot.bottom = slot.top - kSlotHeight;
    if (slot.bottom < screen.bottom) {
        slot.bottom = screen.bottom;
        slot.top = screen.bottom + kSlotHeight;
    }
    if (slot.top > screen.top) {
        slot.top = screen.top;
        slot.bottom = screen.top - kSlotHeight;
    }
    XPLMSetWindowGeometry(g_bar.window, slot.left, slot.top, slot.right, slot.bottom);
    return slot;
}

void AdvanceBlink(int64_t now) {
    if (now - g_bar.blinkNs < kBlinkStepNs) return;
    g_bar.blinkNs = now;
    if (g_bar.blinkAlpha >= 0.6f || g_bar.blinkFalling) {
        if (g_bar.blinkAlpha > 0.0f) {
            g_bar.blinkAlpha -= 0.02f;
            g_bar.blinkFalling = true;
        } else {
            g_bar.blinkFalling = false;
            g_bar.blinkAlpha += 0.02f;
        }
    } else {
        g_bar.blinkAlpha += 0.02f;
    }
}

Int_RECT RaisedBottom(Int_RECT r) {
    r.bottom += 1;
    return r;
}

// Queued and drawn in one flush: the tiles (and a blinking request's), the
// pictures, then the outlines; the pictures lie inside the outlines.
void DrawIcons(int mouseX, int mouseY, int64_t now) {
    const Int_COLOR back = GetColorWindowBack();
    for (const MenuBarIcon& icon : g_bar.icons) G_WRAPPER::FillRect(icon.rect, WithAlpha(back, 0.75f), 0);
    if (IsWindowRequestPending()) {
        AdvanceBlink(now);
        for (uint32_t request : PendingWindowRequests()) {
            for (const MenuBarIcon& icon : g_bar.icons) {
                if (icon.id != static_cast<int32_t>(request)) continue;
                G_WRAPPER::FillRect(icon.rect, WithAlpha(back, 0.75f), 0);
                G_WRAPPER::FillRect(RaisedBottom(icon.rect), Int_COLOR(200, 0, 0, g_bar.blinkAlpha), 0);
            }
        }
    }
    const Int_COLOR border = GetColorBorder();
    for (const MenuBarIcon& icon : g_bar.icons) G_WRAPPER::DrawRect(RaisedBottom(icon.rect), border, 1);
    for (const MenuBarIcon& icon : g_bar.icons) {
        if (Contains(icon.rect, mouseX, mouseY))
            G_WRAPPER::DrawRect(RaisedBottom(icon.rect), Int_COLOR(220, 220, 220, 1.0f), 1);
    }
    if (g_bar.visible > 10) {
        for (size_t i = 0; i < g_bar.icons.size(); ++i) {
            MenuBarIcon& icon = g_bar.icons[i];
            if (icon.texture <= 0) icon.texture = G_WRAPPER::GetTexture(global_get_textures_path() + kIcons[i].file);
            if (icon.texture <= 0) continue;
            const int inset = kIcons[i].inset;
            Int_RECT area(icon.rect.left + inset, icon.rect.top - inset, icon.rect.right - inset,
                          icon.rect.bottom + inset);
            G_WRAPPER::DrawTexture(area, icon.texture, true, true);
        }
    }
    G_WRAPPER::FlushDrawing();
}

void Draw(XPLMWindowID window) {
    const int32_t placement = static_cast<int32_t>(G_WRAPPER::GetMenuPlacement());
    // The window keeps its place while the column is not drawn: without
    // icons a click there opens nothing.
    if (placement == 3) {
        if (window == g_bar.window) g_bar.icons.clear();
        return;
    }
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    if (window != g_bar.window) return;
    if (IsVR() || !StartupChain().game_running) {
        g_bar.icons.clear();
        return;
    }

    int mouseX = 0, mouseY = 0;
    XPLMGetMouseLocationGlobal(&mouseX, &mouseY);
    const Int_RECT screen = ScreenBounds();
    const int64_t now = zclock::SteadyNs();
    const bool placementChanged = placement != g_bar.placement;
    if (placementChanged) {
        g_bar.hoverNs = now;
        g_bar.visible = kSlotWidth;
    }

    const bool pending = IsWindowRequestPending();
    Int_RECT slot;
    const bool screenChanged = (screen.right - screen.left) != (g_bar.screen.right - g_bar.screen.left) ||
                               (screen.top - screen.bottom) != (g_bar.screen.top - g_bar.screen.bottom);
    if (pending) {
        // Forced open at offset 60; the player's own offset is kept.
        g_bar.visible = kSlotWidth;
        slot = Reposition(placement, screen, kPendingOffset);
    } else if (g_bar.offset != 0 || screenChanged) {
        slot = Reposition(placement, screen, g_bar.offset);
    } else {
        int l = 0, t = 0, r = 0, b = 0;
        XPLMGetWindowGeometry(g_bar.window, &l, &t, &r, &b);
        slot = Int_RECT(l, t, r, b);
        if (placementChanged) {
            if (placement == 1) {
                slot.left = screen.left;
                slot.right = screen.left + kSlotWidth;
            } else {
                slot.left = screen.right - kSlotWidth;
                slot.right = screen.right;
            }
            XPLMSetWindowGeometry(g_bar.window, slot.left, slot.top, slot.right, slot.bottom);
        }
    }

    if (!pending) {
        Int_RECT zone(slot.left, slot.top + kHoverMargin, slot.right, slot.bottom - kHoverMargin);
        // The screen's last pixel column at the right edge brings a column
        // that has slid out completely back (the bounds' right is one past it).
        if (placement != 1 && zone.left > screen.right - 1) zone.left = screen.right - 1;
        if (Contains(zone, mouseX, mouseY)) {
            g_bar.hoverNs = now;
            if (now - g_bar.awayNs >= kSlideDelayNs && g_bar.visible < kSlotWidth) g_bar.visible += 2;
        } else {
            g_bar.awayNs = now;
            if (now - g_bar.hoverNs >= kSlideDelayNs) {
                if (g_bar.hideCountdown > 0.0f) {
                    g_bar.hideCountdown -= 0.1f;
                } else if (g_bar.visible > 0) {
                    g_bar.visible -= 2;
                }
            }
        }
        if (placement == 1) {
            slot.right = slot.left + g_bar.visible;
        } else {
            slot.left = slot.right - g_bar.visible;
        }
        XPLMSetWindowGeometry(g_bar.window, slot.left, slot.top, slot.right, slot.bottom);
    } else if (placement == 1) {
        slot.right = slot.left + g_bar.visible;
    } else {
        slot.left = slot.right - g_bar.visible;
    }

    if (g_bar.visible <= 0) {
        g_bar.placement = placement;
        return;
    }
    g_bar.icons.clear();
    int top = slot.top;
    for (const IconInfo& info : kIcons) {
        MenuBarIcon icon;
        icon.rect = Int_RECT(slot.left, top, slot.right, top - kIconHeight);
        icon.id = info.id;
        g_bar.icons.push_back(icon);
        top = icon.rect.bottom + 1;
    }
    DrawIcons(mouseX, mouseY, now);
    g_bar.screen = screen;
    g_bar.placement = placement;
}

}  // namespace

void create_notify_window() {
    if (g_bar.window) return;
    const int32_t placement = static_cast<int32_t>(G_WRAPPER::GetMenuPlacement());
    g_bar.visible = kSlotWidth;
    event_log_write("create_notify_window...");
    const Int_RECT screen = ScreenBounds();
    XPLMCreateWindow_t p{};
    p.structSize = sizeof(p);
    p.top = screen.top - kSlotHeight;
    p.bottom = screen.top - 2 * kSlotHeight;
    if (placement == 2) {
        p.left = screen.right - kSlotWidth;
        p.right = screen.right;
    } else {
        p.left = screen.left;
        p.right = screen.left + kSlotWidth;
    }
    p.visible = 1;
    p.drawWindowFunc = MenuBarDraw;
    p.handleMouseClickFunc = g_l_menu_mouse_handler;
    // Keys, the right button and the wheel are not the bar's.
    p.handleKeyFunc = [](XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {};
    p.handleRightClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
    p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 0; };
    p.handleCursorFunc = [](XPLMWindowID, int, int, void*) {
        return static_cast<XPLMCursorStatus>(xplm_CursorDefault);
    };
    p.decorateAsFloatingWindow = xplm_WindowDecorationNone;
    p.layer = xplm_WindowLayerGrowlNotifications;
    g_bar.window = XPLMCreateWindowEx(&p);
    if (!g_bar.window) return;
    XPLMSetWindowPositioningMode(g_bar.window, IsVR() ? xplm_WindowVR : xplm_WindowPositionFree, -1);
    XPLMSetWindowResizingLimits(g_bar.window, kSlotWidth, 100, kSlotWidth, kSlotHeight);
    XPLMSetWindowTitle(g_bar.window, "DURARWindow");
}

void DestroyMenuBarWindow() {
    if (!g_bar.window) return;
    XPLMDestroyWindow(g_bar.window);
    g_bar.window = nullptr;
}

XPLMWindowID MenuBarWindow() { return g_bar.window; }

void MenuBarDraw(XPLMWindowID window, void*) {
    try {
        Draw(window);
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({1912112312u, "MenuBarDraw(...)", false});
    }
}

int g_l_menu_mouse_handler(XPLMWindowID window, int x, int y, XPLMMouseStatus status, void*) {
    if (window != g_bar.window) return 1;
    try {
        if (status == xplm_MouseUp) {
            if (g_bar.dragging) {
                g_bar.dragging = false;
            } else {
                for (const MenuBarIcon& icon : g_bar.icons) {
                    if (!Contains(icon.rect, x, y)) continue;
                    const char* name = MenuBarIconWindow(icon.id);
                    if (icon.id == 20) ClearTabletRequest();
                    if (name) handle_menu(nullptr, const_cast<char*>(name));
                    break;
                }
            }
        } else if (status == xplm_MouseDrag) {
            const int dx = std::abs(g_bar.lastX - x);
            const int dy = std::abs(g_bar.lastY - y);
            const bool vr = XPLMWindowIsInVR(window) != 0;
            if (g_bar.lastStatus == xplm_MouseDown) {
                const int threshold = vr ? 10 : 3;
                if (!(dx < threshold && dy < threshold)) g_bar.dragging = true;
            } else {
                const int still = vr ? 6 : 2;
                if (dx <= still && dy <= still) {
                    g_bar.dragging = false;
                } else {
                    g_bar.offset += g_bar.lastY - y;
                    g_bar.dragging = true;
                }
            }
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({1912112311u, "g_l_menu_mouse_handler(...)", false});
    }
    g_bar.lastX = x;
    g_bar.lastY = y;
    g_bar.lastStatus = status;
    return 1;
}

int32_t GetMenuOffset() { return g_bar.offset; }
void SetMenuOffset(int32_t offset) { g_bar.offset = offset; }

void ResetMenuBar(int32_t offset) {
    g_bar = MenuBarState();
    g_bar.offset = offset;
}

int32_t MenuBarVisibleWidth() { return g_bar.visible; }
float MenuBarBlinkAlpha() { return g_bar.blinkAlpha; }
const std::vector<MenuBarIcon>& MenuBarIcons() { return g_bar.icons; }

const char* MenuBarIconWindow(int32_t id) {
    for (const IconInfo& info : kIcons) {
        if (info.id == id) return info.window;
    }
    return nullptr;
}

namespace {
void reset_menu_bar() { ResetMenuBar(0); }
void menu_bar_dirty(std::vector<std::string>& dirty) {
    const MenuBarState fresh;
    const MenuBarState& b = g_bar;
    if (b.window || b.visible != 0 || b.hideCountdown != fresh.hideCountdown || b.hoverNs != 0 || b.awayNs != 0 ||
        b.placement != 0 || b.screen.left != 0 || b.screen.top != 0 || b.screen.right != 0 || b.screen.bottom != 0 ||
        b.offset != 0 || !b.icons.empty() || b.lastX != 0 || b.lastY != 0 || b.lastStatus != 0 || b.dragging ||
        b.blinkAlpha != fresh.blinkAlpha || b.blinkFalling || b.blinkNs != 0)
        dirty.emplace_back("menu bar");
}
}  // namespace
ZL_REGISTER_RESET("menu bar", ResetLayer::Plugin, reset_menu_bar, menu_bar_dirty)
