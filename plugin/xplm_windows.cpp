#include "plugin/xplm_windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "core/language.h"
#include "core/reset_registry.h"
#include "game/settings.h"
#include "plugin/sim_wrappers.h"
#include "plugin/window_registry.h"
#include "plugin/window_timers.h"
#include "ui/window_services.h"

namespace {

// Installed once at plug-in start (not session state).
XPLMWindowCallbacks g_callbacks;

// What the last placement and pop-out saw of the monitors.
struct MonitorState {
    std::vector<Int_RECT> monitors;
    int pop_out_monitor = 0;
};
MonitorState g_monitor;

XPLMCreateWindow_t CreationBlock(const Int_RECT& r, XPLMWindowDecoration decoration,
                                 XPLMWindowLayer layer) {
    XPLMCreateWindow_t p;
    std::memset(&p, 0, sizeof p);
    p.structSize = sizeof p;
    p.left = r.left;
    p.top = r.top;
    p.right = r.right;
    p.bottom = r.bottom;
    p.visible = 1;
    p.drawWindowFunc = g_callbacks.draw;
    p.handleMouseClickFunc = g_callbacks.leftClick;
    p.handleRightClickFunc = g_callbacks.rightClick;
    p.handleKeyFunc = g_callbacks.key;
    p.handleCursorFunc = g_callbacks.cursor;
    p.handleMouseWheelFunc = g_callbacks.wheel;
    p.refcon = nullptr;
    p.decorateAsFloatingWindow = decoration;
    p.layer = layer;
    return p;
}

}  // namespace

void SetXPLMWindowCallbacks(const XPLMWindowCallbacks& callbacks) { g_callbacks = callbacks; }

const XPLMWindowCallbacks& GetXPLMWindowCallbacks() { return g_callbacks; }

void ResetMonitorState() { g_monitor = MonitorState{}; }

const std::vector<Int_RECT>& GetMonitorList() { return g_monitor.monitors; }

int GetPopOutMonitorIndex() { return g_monitor.pop_out_monitor; }

void g_add_monitor_bounds(int, int left, int top, int right, int bottom, void*) {
    g_monitor.monitors.emplace_back(left, top, right, bottom);
}

void g_store_monitor_index(int index, int, int, int, int, void*) { g_monitor.pop_out_monitor = index; }

namespace {

// Window arithmetic runs in 64 bits: no stored offset or screen size can
// overflow it, and the result is brought back into the int range.
using Wide = int64_t;

int Narrow(Wide v) {
    return static_cast<int>(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct WideRect {
    Wide left = 0, top = 0, right = 0, bottom = 0;
};

// Moves a rectangle onto the screen, its top-left corner first where it is
// larger.
void KeepOnScreen(WideRect& r, Wide sl, Wide st, Wide sr, Wide sb) {
    const Wide w = r.right - r.left, h = r.top - r.bottom;
    if (r.right > sr) r.left = sr - w;
    if (r.left < sl) r.left = sl;
    if (r.bottom < sb) r.top = sb + h;
    if (r.top > st) r.top = st;
    r.right = r.left + w;
    r.bottom = r.top - h;
}

}  // namespace

void CalcWindowRect(Int_RECT& out, const WindowDesc& desc) {
    // Everything in global boxels: the monitors and the screen bounds (the
    // screen size in pixels would place windows off-screen when the user
    // interface is scaled).
    g_monitor.monitors.clear();
    XPLMGetAllMonitorBoundsGlobal(g_add_monitor_bounds, nullptr);
    int sl = 0, st = 0, sr = 0, sb = 0;
    XPLMGetScreenBoundsGlobal(&sl, &st, &sr, &sb);
    const Int_RECT main = g_monitor.monitors.empty() ? Int_RECT(sl, st, sr, sb) : g_monitor.monitors.front();
    const Wide width = desc.width, height = desc.height;

    WideRect r;
    if (desc.name && std::strcmp(desc.name, "Multiplayer_Chat") == 0) {
        r.left = Wide{sl} + 5;
        r.bottom = Wide{sb} + 5;
        r.right = r.left + width;
        r.top = r.bottom + height;
    } else {
        if (g_monitor.monitors.size() > 1) {
            r.left = Wide{sl} + 250;
            r.top = Wide{st} - 250;
        } else {
            r.left = Wide{main.left} + (Wide{main.right} - main.left - width) / 2;
            r.top = Wide{main.top} - (Wide{main.top} - main.bottom - height) / 2;
        }
        int32_t dx = 0, dy = 0;
        if (G_WRAPPER::GetWindowOffset(&dx, &dy)) {
            r.left -= dx;
            r.top -= dy;
        }
        r.right = r.left + width;
        r.bottom = r.top - height;
        KeepOnScreen(r, sl, st, sr, sb);
    }
    out.left = Narrow(r.left);
    out.top = Narrow(r.top);
    out.right = Narrow(r.right);
    out.bottom = Narrow(r.bottom);
}

XPLMWindowID CreateXPLMWindow(const WindowDesc& desc, Int_RECT& geometry, int* minWidth,
                              int* minHeight) {
    if (minWidth) *minWidth = 200;
    if (minHeight) *minHeight = 50;
    Int_RECT r;
    CalcWindowRect(r, desc);
    XPLMCreateWindow_t p = CreationBlock(r, xplm_WindowDecorationSelfDecoratedResizable,
                                         xplm_WindowLayerFloatingWindows);
    geometry = r;
    XPLMWindowID id = XPLMCreateWindowEx(&p);
    if (!id) return id;
    XPLMSetWindowPositioningMode(id, IsVREnabled() ? xplm_WindowVR : xplm_WindowPositionFree, -1);
    if (desc.fixedWidth)
        XPLMSetWindowResizingLimits(id, desc.width, 50, desc.width, desc.height);
    else if (desc.minSize)
        XPLMSetWindowResizingLimits(id, desc.width, desc.height, 5000, 5000);
    XPLMSetWindowTitle(id, global_get_text(static_cast<int>(desc.textId)).c_str());
    return id;
}

XPLMWindowID CreateXPLMModalWindow(const WindowDesc& desc, bool popOut, Int_RECT& geometry) {
    const bool vr = IsVREnabled();
    Int_RECT r;
    CalcWindowRect(r, desc);
    XPLMCreateWindow_t p = CreationBlock(r, xplm_WindowDecorationSelfDecorated,
                                         vr ? xplm_WindowLayerFloatingWindows : xplm_WindowLayerModal);
    geometry = r;
    XPLMWindowID id = XPLMCreateWindowEx(&p);
    if (!id) return id;
    XPLMWindowPositioningMode mode = xplm_WindowPositionFree;
    if (popOut) mode = xplm_WindowPopOut;
    else if (vr) mode = xplm_WindowVR;
    XPLMSetWindowPositioningMode(id, mode, -1);
    XPLMSetWindowResizingLimits(id, 300, 300, 5000, 5000);
    XPLMSetWindowTitle(id, global_get_text(static_cast<int>(desc.textId)).c_str());
    return id;
}

void PopOutWindow(XPLMWindowID window, bool popOut) {
    XPLMGetAllMonitorBoundsOS(g_store_monitor_index, nullptr);
    if (IsVREnabled()) return;
    int l = 0, t = 0, r = 0, b = 0;
    if (popOut) {
        XPLMSetWindowPositioningMode(window, xplm_WindowPopOut, g_monitor.pop_out_monitor);
        XPLMGetWindowGeometryOS(window, &l, &t, &r, &b);
        XPLMSetWindowGeometryOS(window, l, t, r, b + 30);
    } else {
        // Back in, the window has its floating geometry of before.
        XPLMSetWindowPositioningMode(window, xplm_WindowPositionFree, g_monitor.pop_out_monitor);
    }
}

XPLMWindowID PluginToolkitShell::CreateSimWindow(const WindowDesc& desc, Int_RECT& geometry, int* minW,
                                                 int* minH) {
    return CreateXPLMWindow(desc, geometry, minW, minH);
}

bool PluginToolkitShell::SetWindowTimer(XWindow* window) { return g_set_window_timer(window); }

void PluginToolkitShell::CloseTimer(XWindow* window) { g_close_timer(window); }

bool PluginToolkitShell::CloseSimWindow(XPLMWindowID window) {
    g_close_window(window);
    return true;
}

void PluginToolkitShell::CloseAllExcept(XPLMWindowID window) { CloseAllWindowsExcept(window); }

void PluginToolkitShell::PopOutWindow(XPLMWindowID window, bool out) { ::PopOutWindow(window, out); }

XWindow* CreateWindowWithValue(XString name, int64_t extra, DataCont value) {
    return g_create_window(std::move(name), static_cast<int>(extra), std::move(value), std::string());
}

namespace {
void monitor_dirty(std::vector<std::string>& dirty) {
    if (!g_monitor.monitors.empty() || g_monitor.pop_out_monitor != 0) dirty.emplace_back("monitors");
}
}  // namespace
ZL_REGISTER_RESET("monitors", ResetLayer::Plugin, ResetMonitorState, monitor_dirty)
