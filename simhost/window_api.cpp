// The simulator's window API: creation, geometry, layers, focus, monitors,
// and the per-frame drawing of visible windows.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <stdexcept>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "XPLMPlugin.h"
#include "platform/probe/drawn_text.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/host_internal.h"
#include "simhost/window_internal.h"

namespace simhost {
namespace windows::detail {
namespace {

struct State {
    std::vector<std::unique_ptr<Window>> windows;  // creation order
    // Destroyed windows live on until the next frame: a callback may destroy
    // its own window.
    std::vector<std::unique_ptr<Window>> graveyard;
    std::vector<ScreenRect> monitors{ScreenRect{0, 1080, 1920, 0}};
    Window* focus = nullptr;
    long next_stamp = 1;
    double scale = 1.0;  // pixels per boxel
    int mouse_x = 0, mouse_y = 0;
    long frames = 0;
    bool drew_last_frame = false;
    bool last_frame_pixels = true;  // the last frame was rasterised
    bool entering_vr = false;  // the entered-VR message is being delivered
    // Texts the plug-ins report drawing: those of the frame being drawn, and
    // of the last whole frame (back to front).
    Window* drawing = nullptr;
    int drawing_order = 0;
    // Entries past the counts are kept for their strings' storage: the
    // recording allocates nothing once frames are alike.
    std::vector<windows::DrawnText> texts_now, texts_last;
    std::size_t now_count = 0, last_count = 0;
    std::vector<std::size_t> text_order;
};

State& st() {
    static State s;
    return s;
}

void apply_desktop() {
    auto d = screen::desktop();
    gfx::set_desktop(d.left, d.bottom, d.right, d.top, st().scale);
}

double clamp_scale(double scale) { return std::clamp(scale > 0 ? scale : 1.0, 1.0, 2.0); }

int to_px(int boxels) { return static_cast<int>(std::lround(boxels * st().scale)); }

bool vr_enabled() {
    return has_dataref("sim/graphics/VR/enabled") && get_int("sim/graphics/VR/enabled") != 0;
}

// Windows may go to the headset while it is on and while the simulator is
// about to switch it on (the entered-VR message comes before the change).
bool vr_positioning_allowed() { return st().entering_vr || vr_enabled(); }

// A monitor in OS pixels (the main one for an unknown index).
const ScreenRect& monitor_os(int index) {
    auto& m = st().monitors;
    if (index < 0 || index >= static_cast<int>(m.size())) return m.front();
    return m[static_cast<size_t>(index)];
}
ScreenRect monitor_for(int index) { return screen::to_boxels(monitor_os(index)); }

// Visible windows back to front: by layer, then by raising order.
std::vector<Window*> back_to_front() {
    std::vector<Window*> out;
    for (auto& w : st().windows)
        if (w->visible) out.push_back(w.get());
    std::stable_sort(out.begin(), out.end(), [](const Window* a, const Window* b) {
        return a->layer != b->layer ? a->layer < b->layer : a->stamp < b->stamp;
    });
    return out;
}

void draw_decoration(const Window& w) {
    if (w.decoration != xplm_WindowDecorationRoundRectangle) return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(0.18f, 0.20f, 0.23f, 1.f);
    glBegin(GL_QUADS);  // clockwise: the front face
    glVertex2i(w.geometry.left, w.geometry.top);
    glVertex2i(w.geometry.right, w.geometry.top);
    glVertex2i(w.geometry.right, w.geometry.bottom);
    glVertex2i(w.geometry.left, w.geometry.bottom);
    glEnd();
    glColor4f(1.f, 1.f, 1.f, 1.f);
    gfx::reset_2d_state();
}

void reset_all() {
    auto& s = st();
    s.windows.clear();
    s.graveyard.clear();
    s.monitors = {ScreenRect{0, 1080, 1920, 0}};
    s.scale = clamp_scale(config().ui_scale);
    s.focus = nullptr;
    s.next_stamp = 1;
    s.mouse_x = s.mouse_y = 0;
    s.frames = 0;
    s.drew_last_frame = false;
    s.last_frame_pixels = true;
    s.entering_vr = false;
    apply_desktop();
    if (!has_dataref("sim/graphics/VR/enabled"))
        define_dataref("sim/graphics/VR/enabled", xplmType_Int, 0, false);
    // The context is current from the start: plug-ins may make textures in
    // their start or in any flight loop.
    gfx::ensure_current();
}

const bool registered = [] {
    add_reset_hook(reset_all);
    // The context is current while flight loops run (they may make textures).
    add_frame_hook(FramePhase::Physics, [] { gfx::ensure_current(); }, true);
    add_frame_hook(FramePhase::Draw, [] { windows::draw_frame(); }, true);
    return true;
}();

}  // namespace

std::string window_name(const Window& w) {
    if (!w.title.empty()) return "\"" + w.title + "\"";
    if (w.params.drawWindowFunc)
        return "drawn by " + simhost::detail::cached_function_name(reinterpret_cast<const void*>(w.params.drawWindowFunc));
    return "at " + std::to_string(w.geometry.left) + "," + std::to_string(w.geometry.top);
}

Window* find(XPLMWindowID id) {
    if (!id) return nullptr;
    for (auto& w : st().windows)
        if (w.get() == id) return w.get();
    return nullptr;
}

std::vector<Window*> front_to_back() {
    auto v = back_to_front();
    std::reverse(v.begin(), v.end());
    return v;
}

bool passes_clicks_through(const Window* w) {
    return w->decoration != xplm_WindowDecorationSelfDecorated &&
           w->decoration != xplm_WindowDecorationSelfDecoratedResizable;
}

Window* top_visible_at(int x, int y) {
    for (Window* w : front_to_back())
        if (w->geometry.left <= x && x <= w->geometry.right && w->geometry.bottom <= y &&
            y <= w->geometry.top)
            return w;
    return nullptr;
}

Window* focus() { return st().focus; }

void set_focus(Window* w) {
    auto& s = st();
    if (s.focus == w) return;
    Window* old = s.focus;
    s.focus = w;
    // The id may be 0 when focus is lost: the host always passes 0.
    if (old && old->params.handleKeyFunc) {
        simhost::detail::PluginCallback pc(old->owner, CallbackKind::Key, window_name(*old));
        old->params.handleKeyFunc(nullptr, 0, 0, 0, old->refcon, 1);
    }
}

void raise(Window* w) {
    if (w) w->stamp = st().next_stamp++;
}

int mouse_x() { return st().mouse_x; }
int mouse_y() { return st().mouse_y; }
void set_mouse(int x, int y) {
    st().mouse_x = x;
    st().mouse_y = y;
}

}  // namespace windows::detail

using windows::detail::Window;
using windows::detail::st;

namespace screen {
void set_monitors(const std::vector<ScreenRect>& monitors) {
    if (monitors.empty()) throw std::invalid_argument("at least one monitor is needed");
    for (const auto& m : monitors)
        if (m.width() <= 0 || m.height() <= 0) throw std::invalid_argument("empty monitor");
    st().monitors = monitors;
    windows::detail::apply_desktop();
}
std::vector<ScreenRect> monitors() { return st().monitors; }

void set_ui_scale(double scale) {
    st().scale = windows::detail::clamp_scale(scale);
    windows::detail::apply_desktop();
}
double ui_scale() { return st().scale; }

ScreenRect to_boxels(const ScreenRect& r) {
    const double s = st().scale;
    auto b = [s](int v) { return static_cast<int>(std::lround(v / s)); };
    return {b(r.left), b(r.top), b(r.right), b(r.bottom)};
}

void set_vr(bool on) {
    if (windows::detail::vr_enabled() == on) return;
    // The messages come right before the change, both ways.
    if (on) {
        st().entering_vr = true;
        send_message(XPLM_MSG_ENTERED_VR, nullptr);
        st().entering_vr = false;
        set_int("sim/graphics/VR/enabled", 1);
        return;
    }
    send_message(XPLM_MSG_EXITING_VR, nullptr);
    set_int("sim/graphics/VR/enabled", 0);
    // Windows still in the headset come back to the desktop.
    for (auto& w : st().windows)
        if (w->positioning_mode == xplm_WindowVR) w->positioning_mode = xplm_WindowPositionFree;
}
ScreenRect desktop() {
    ScreenRect d = to_boxels(st().monitors.front());
    for (const auto& os : st().monitors) {
        const ScreenRect m = to_boxels(os);
        d.left = std::min(d.left, m.left);
        d.right = std::max(d.right, m.right);
        d.bottom = std::min(d.bottom, m.bottom);
        d.top = std::max(d.top, m.top);
    }
    return d;
}
}  // namespace screen

namespace windows {

std::vector<XPLMWindowID> list() {
    std::vector<Window*> all;
    for (auto& w : st().windows) all.push_back(w.get());
    std::stable_sort(all.begin(), all.end(), [](const Window* a, const Window* b) {
        return a->layer != b->layer ? a->layer < b->layer : a->stamp < b->stamp;
    });
    return {all.begin(), all.end()};
}

int count() { return static_cast<int>(st().windows.size()); }

std::span<const DrawnText> drawn_texts() { return {st().texts_last.data(), st().last_count}; }

bool exists(XPLMWindowID id) { return detail::find(id) != nullptr; }

XPLMWindowID find_by_title(const std::string& title) {
    auto all = list();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (detail::find(*it)->title == title) return *it;
    return nullptr;
}

Info info(XPLMWindowID id) {
    Window* w = detail::find(id);
    if (!w) throw std::out_of_range("no such window");
    Info i;
    i.id = id;
    i.title = w->title;
    i.geometry = w->geometry;
    i.os_geometry = w->os_geometry;
    i.visible = w->visible;
    i.layer = w->layer;
    i.decoration = w->decoration;
    i.positioning_mode = w->positioning_mode;
    i.monitor = w->monitor;
    i.min_width = w->min_w;
    i.min_height = w->min_h;
    i.max_width = w->max_w;
    i.max_height = w->max_h;
    i.vr_width = w->vr_w;
    i.vr_height = w->vr_h;
    i.in_front = XPLMIsWindowInFront(id) != 0;
    i.has_focus = st().focus == w;
    i.popped_out = w->positioning_mode == xplm_WindowPopOut;
    i.in_vr = XPLMWindowIsInVR(id) != 0;
    i.draw_count = w->draws;
    return i;
}

XPLMWindowID focused() { return st().focus; }

XPLMWindowID window_at(int x, int y) { return detail::top_visible_at(x, y); }

void complete_callbacks(XPLMCreateWindow_t& p) {
    if (!p.drawWindowFunc) p.drawWindowFunc = [](XPLMWindowID, void*) {};
    if (!p.handleMouseClickFunc) p.handleMouseClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
    if (!p.handleRightClickFunc) p.handleRightClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
    if (!p.handleKeyFunc) p.handleKeyFunc = [](XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {};
    if (!p.handleCursorFunc)
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) { return static_cast<XPLMCursorStatus>(xplm_CursorDefault); };
    if (!p.handleMouseWheelFunc) p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 0; };
}

namespace {

// One pass over the visible windows; `again` redraws the last frame (no
// frame or draw counted, no cursor query). With `alone` only that window is
// drawn, over the cleared screen, and the last frame's texts stay.
void draw_windows(bool pixels, bool again, Window* alone = nullptr) {
    auto& s = st();
    s.graveyard.clear();
    auto order = detail::back_to_front();
    if (alone) std::erase_if(order, [alone](const Window* w) { return w != alone; });
    // With nothing to show twice in a row the screen is already clear.
    if (order.empty() && !s.drew_last_frame && !again) return;
    if (!gfx::ensure_current()) return;
    gfx::begin_frame(pixels);
    s.now_count = 0;
    s.drawing_order = 0;
    for (Window* w : order) {
        ++s.drawing_order;
        // A draw callback may destroy windows; those left are still drawn.
        if (!detail::find(w) || !w->visible) continue;
        gfx::reset_2d_state();
        gfx::clear_depth(w->geometry.left, w->geometry.bottom, w->geometry.right, w->geometry.top);
        detail::draw_decoration(*w);
        if (w->params.drawWindowFunc) {
            {
                simhost::detail::PluginCallback pc(w->owner, CallbackKind::WindowDraw, detail::window_name(*w));
                if (!again) ++w->draws;
                s.drawing = w;
                w->params.drawWindowFunc(w, w->refcon);
                s.drawing = nullptr;
            }
            const std::string faults = gfx::client_array_faults();
            if (!faults.empty())
                report_violation("window " + (detail::find(w) ? detail::window_name(*w) : "(destroyed)") +
                                 ": its draw callback returned with " + faults +
                                 " (only the vertex array may be on)");
        }
    }
    gfx::reset_2d_state();
    gfx::end_frame_pixels();
    if (alone) {
        // The screen no longer shows the last frame: a later capture draws it again.
        s.now_count = 0;
        s.last_frame_pixels = false;
        return;
    }
    // Back to front: by window, then layer, then drawing order. Swapped
    // into place, so both lists keep their strings' storage.
    s.text_order.resize(s.now_count);
    std::iota(s.text_order.begin(), s.text_order.end(), std::size_t{0});
    std::sort(s.text_order.begin(), s.text_order.end(), [&](std::size_t i, std::size_t j) {
        const DrawnText &a = s.texts_now[i], &b = s.texts_now[j];
        if (a.window_order != b.window_order) return a.window_order < b.window_order;
        return a.layer != b.layer ? a.layer < b.layer : i < j;
    });
    if (s.texts_last.size() < s.now_count) s.texts_last.resize(s.now_count);
    for (std::size_t k = 0; k < s.now_count; ++k) std::swap(s.texts_last[k], s.texts_now[s.text_order[k]]);
    s.last_count = s.now_count;
    s.now_count = 0;
    s.last_frame_pixels = pixels;
    if (again) return;
    ++s.frames;
    s.drew_last_frame = !order.empty();
    // The simulator asks the window under the pointer for its cursor each frame.
    if (Window* w = detail::top_visible_at(s.mouse_x, s.mouse_y);
        w && w->params.handleCursorFunc) {
        simhost::detail::PluginCallback pc(w->owner, CallbackKind::Cursor, detail::window_name(*w));
        pc.returned(w->params.handleCursorFunc(w, s.mouse_x, s.mouse_y, w->refcon));
    }
}

}  // namespace

void draw_frame() { draw_windows(config().pixels, false); }

void ensure_pixels() {
    if (st().last_frame_pixels) return;
    // The capture's own drawing, not a frame of the plug-in's.
    const simhost::detail::OffFrameTime off;
    draw_windows(true, true);
}

void draw_alone(XPLMWindowID id) {
    Window* w = detail::find(id);
    if (!w) return;
    const simhost::detail::OffFrameTime off;
    draw_windows(true, true, w);
}

long frames_drawn() { return st().frames; }

}  // namespace windows
}  // namespace simhost

using simhost::check_main_thread;
using simhost::windows::detail::find;
using simhost::windows::detail::Window;

namespace {
void out(int* p, int v) {
    if (p) *p = v;
}
simhost::windows::detail::State& state() { return simhost::windows::detail::st(); }
}  // namespace

XPLM_API XPLMWindowID XPLMCreateWindowEx(XPLMCreateWindow_t* in) {
    if (!check_main_thread("XPLMCreateWindowEx")) return nullptr;
    if (!in) return nullptr;
    auto w = std::make_unique<Window>();
    // Copy only as much of the structure as the caller says it has.
    size_t n = std::min(sizeof(XPLMCreateWindow_t), static_cast<size_t>(std::max(0, in->structSize)));
    std::memcpy(&w->params, in, n);
    w->modern = n >= offsetof(XPLMCreateWindow_t, handleRightClickFunc) + sizeof(void*);
    w->geometry = {in->left, in->top, in->right, in->bottom};
    // Every callback the structure holds must be given.
    std::string missing;
    auto need = [&](const void* fn, size_t offset, const char* name) {
        if (!fn && n >= offset + sizeof(void*)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    const auto& q = w->params;
    need(reinterpret_cast<const void*>(q.drawWindowFunc), offsetof(XPLMCreateWindow_t, drawWindowFunc), "draw");
    need(reinterpret_cast<const void*>(q.handleMouseClickFunc), offsetof(XPLMCreateWindow_t, handleMouseClickFunc),
         "mouse click");
    need(reinterpret_cast<const void*>(q.handleKeyFunc), offsetof(XPLMCreateWindow_t, handleKeyFunc), "key");
    need(reinterpret_cast<const void*>(q.handleCursorFunc), offsetof(XPLMCreateWindow_t, handleCursorFunc),
         "cursor");
    need(reinterpret_cast<const void*>(q.handleMouseWheelFunc), offsetof(XPLMCreateWindow_t, handleMouseWheelFunc),
         "mouse wheel");
    need(reinterpret_cast<const void*>(q.handleRightClickFunc), offsetof(XPLMCreateWindow_t, handleRightClickFunc),
         "right click");
    if (!missing.empty()) {
        simhost::report_violation("XPLMCreateWindowEx: window " + simhost::windows::detail::window_name(*w) +
                                  " has null callbacks (" + missing + "); refused");
        return nullptr;
    }
    if (!w->modern) {
        w->params.decorateAsFloatingWindow = xplm_WindowDecorationNone;
        w->params.layer = xplm_WindowLayerFlightOverlay;
        w->params.handleRightClickFunc = nullptr;
    }
    w->visible = in->visible != 0;
    w->layer = std::clamp(w->params.layer, 0, 3);
    w->decoration = w->params.decorateAsFloatingWindow;
    w->refcon = w->params.refcon;
    w->owner = simhost::current_plugin();
    w->vr_w = w->geometry.width();
    w->vr_h = w->geometry.height();
    simhost::windows::detail::raise(w.get());
    simhost::gfx::ensure_current();
    Window* raw = w.get();
    state().windows.push_back(std::move(w));
    return raw;
}

XPLM_API XPLMWindowID XPLMCreateWindow(int inLeft, int inTop, int inRight, int inBottom,
                                       int inIsVisible, XPLMDrawWindow_f inDrawCallback,
                                       XPLMHandleKey_f inKeyCallback,
                                       XPLMHandleMouseClick_f inMouseCallback, void* inRefcon) {
    if (!check_main_thread("XPLMCreateWindow")) return nullptr;
    XPLMCreateWindow_t p{};
    p.structSize = static_cast<int>(offsetof(XPLMCreateWindow_t, decorateAsFloatingWindow));
    p.left = inLeft;
    p.top = inTop;
    p.right = inRight;
    p.bottom = inBottom;
    p.visible = inIsVisible;
    p.drawWindowFunc = inDrawCallback;
    p.handleKeyFunc = inKeyCallback;
    p.handleMouseClickFunc = inMouseCallback;
    p.refcon = inRefcon;
    simhost::windows::complete_callbacks(p);  // the old call has no cursor or wheel
    return XPLMCreateWindowEx(&p);
}

XPLM_API void XPLMDestroyWindow(XPLMWindowID id) {
    if (!check_main_thread("XPLMDestroyWindow")) return;
    Window* w = find(id);
    if (!w) return;
    auto& s = state();
    if (s.focus == w) s.focus = nullptr;  // a destroyed window gets no more callbacks
    auto it = std::find_if(s.windows.begin(), s.windows.end(),
                           [w](const auto& p) { return p.get() == w; });
    s.graveyard.push_back(std::move(*it));
    s.windows.erase(it);
}

// The main window's size in pixels; everything else is in boxels.
XPLM_API void XPLMGetScreenSize(int* outWidth, int* outHeight) {
    if (!check_main_thread("XPLMGetScreenSize")) return;
    const auto& m = state().monitors.front();
    out(outWidth, m.width());
    out(outHeight, m.height());
}

XPLM_API void XPLMGetScreenBoundsGlobal(int* outLeft, int* outTop, int* outRight, int* outBottom) {
    if (!check_main_thread("XPLMGetScreenBoundsGlobal")) return;
    auto d = simhost::screen::desktop();
    out(outLeft, d.left);
    out(outTop, d.top);
    out(outRight, d.right);
    out(outBottom, d.bottom);
}

XPLM_API void XPLMGetAllMonitorBoundsGlobal(XPLMReceiveMonitorBoundsGlobal_f cb, void* refcon) {
    if (!check_main_thread("XPLMGetAllMonitorBoundsGlobal")) return;
    if (!cb) return;
    std::vector<simhost::ScreenRect> mons;
    for (const auto& m : state().monitors) mons.push_back(simhost::screen::to_boxels(m));
    for (size_t i = 0; i < mons.size(); ++i)
        cb(static_cast<int>(i), mons[i].left, mons[i].top, mons[i].right, mons[i].bottom, refcon);
}

XPLM_API void XPLMGetAllMonitorBoundsOS(XPLMReceiveMonitorBoundsOS_f cb, void* refcon) {
    if (!check_main_thread("XPLMGetAllMonitorBoundsOS")) return;
    if (!cb) return;
    auto mons = state().monitors;
    for (size_t i = 0; i < mons.size(); ++i)
        cb(static_cast<int>(i), mons[i].left, mons[i].top, mons[i].right, mons[i].bottom, refcon);
}

// The old call answers in pixels of the main window, as XPLMGetScreenSize.
XPLM_API void XPLMGetMouseLocation(int* outX, int* outY) {
    if (!check_main_thread("XPLMGetMouseLocation")) return;
    out(outX, simhost::windows::detail::to_px(state().mouse_x));
    out(outY, simhost::windows::detail::to_px(state().mouse_y));
}

XPLM_API void XPLMGetMouseLocationGlobal(int* outX, int* outY) {
    if (!check_main_thread("XPLMGetMouseLocationGlobal")) return;
    out(outX, state().mouse_x);
    out(outY, state().mouse_y);
}

XPLM_API void XPLMGetWindowGeometry(XPLMWindowID id, int* outLeft, int* outTop, int* outRight,
                                    int* outBottom) {
    if (!check_main_thread("XPLMGetWindowGeometry")) return;
    Window* w = find(id);
    simhost::ScreenRect g = w ? w->geometry : simhost::ScreenRect{};
    out(outLeft, g.left);
    out(outTop, g.top);
    out(outRight, g.right);
    out(outBottom, g.bottom);
}

XPLM_API void XPLMSetWindowGeometry(XPLMWindowID id, int inLeft, int inTop, int inRight,
                                    int inBottom) {
    if (!check_main_thread("XPLMSetWindowGeometry")) return;
    // Only floating windows: a popped-out one keeps its OS geometry.
    Window* w = find(id);
    if (w && w->positioning_mode != xplm_WindowPopOut) w->geometry = {inLeft, inTop, inRight, inBottom};
}

XPLM_API void XPLMGetWindowGeometryOS(XPLMWindowID id, int* outLeft, int* outTop, int* outRight,
                                      int* outBottom) {
    if (!check_main_thread("XPLMGetWindowGeometryOS")) return;
    Window* w = find(id);
    simhost::ScreenRect g = w && w->positioning_mode == xplm_WindowPopOut ? w->os_geometry : simhost::ScreenRect{};
    out(outLeft, g.left);
    out(outTop, g.top);
    out(outRight, g.right);
    out(outBottom, g.bottom);
}

XPLM_API void XPLMSetWindowGeometryOS(XPLMWindowID id, int inLeft, int inTop, int inRight,
                                      int inBottom) {
    if (!check_main_thread("XPLMSetWindowGeometryOS")) return;
    Window* w = find(id);
    if (w && w->positioning_mode == xplm_WindowPopOut) w->os_geometry = {inLeft, inTop, inRight, inBottom};
}

XPLM_API void XPLMGetWindowGeometryVR(XPLMWindowID id, int* outWidth, int* outHeight) {
    if (!check_main_thread("XPLMGetWindowGeometryVR")) return;
    Window* w = find(id);
    out(outWidth, w ? w->vr_w : 0);
    out(outHeight, w ? w->vr_h : 0);
}

XPLM_API void XPLMSetWindowGeometryVR(XPLMWindowID id, int widthBoxels, int heightBoxels) {
    if (!check_main_thread("XPLMSetWindowGeometryVR")) return;
    if (Window* w = find(id)) {
        w->vr_w = widthBoxels;
        w->vr_h = heightBoxels;
    }
}

XPLM_API int XPLMGetWindowIsVisible(XPLMWindowID id) {
    if (!check_main_thread("XPLMGetWindowIsVisible")) return 0;
    Window* w = find(id);
    return w && w->visible ? 1 : 0;
}

XPLM_API void XPLMSetWindowIsVisible(XPLMWindowID id, int inIsVisible) {
    if (!check_main_thread("XPLMSetWindowIsVisible")) return;
    if (Window* w = find(id)) w->visible = inIsVisible != 0;
}

XPLM_API int XPLMWindowIsPoppedOut(XPLMWindowID id) {
    if (!check_main_thread("XPLMWindowIsPoppedOut")) return 0;
    Window* w = find(id);
    return w && w->positioning_mode == xplm_WindowPopOut ? 1 : 0;
}

XPLM_API int XPLMWindowIsInVR(XPLMWindowID id) {
    if (!check_main_thread("XPLMWindowIsInVR")) return 0;
    Window* w = find(id);
    return w && w->positioning_mode == xplm_WindowVR &&
                   simhost::windows::detail::vr_positioning_allowed()
               ? 1
               : 0;
}

XPLM_API void XPLMSetWindowGravity(XPLMWindowID, float, float, float, float) {
    if (!check_main_thread("XPLMSetWindowGravity")) return;
}

XPLM_API void XPLMSetWindowResizingLimits(XPLMWindowID id, int inMinWidth, int inMinHeight,
                                          int inMaxWidth, int inMaxHeight) {
    if (!check_main_thread("XPLMSetWindowResizingLimits")) return;
    if (Window* w = find(id)) {
        w->min_w = inMinWidth;
        w->min_h = inMinHeight;
        w->max_w = inMaxWidth;
        w->max_h = inMaxHeight;
    }
}

XPLM_API void XPLMSetWindowPositioningMode(XPLMWindowID id, XPLMWindowPositioningMode mode,
                                           int inMonitorIndex) {
    if (!check_main_thread("XPLMSetWindowPositioningMode")) return;
    Window* w = find(id);
    if (!w || mode < xplm_WindowPositionFree || mode > xplm_WindowVR) return;
    // Without a headset the simulator leaves a window where it is.
    if (mode == xplm_WindowVR && !simhost::windows::detail::vr_positioning_allowed()) return;
    const bool was_out = w->positioning_mode == xplm_WindowPopOut;
    w->positioning_mode = mode;
    w->monitor = inMonitorIndex;
    const auto m = simhost::windows::detail::monitor_for(inMonitorIndex);
    auto& g = w->geometry;
    switch (mode) {
    case xplm_WindowPopOut: {
        if (was_out) break;
        // Its own OS window, the floating size in pixels, centred on the monitor.
        const auto& os = simhost::windows::detail::monitor_os(inMonitorIndex);
        const int wd = simhost::windows::detail::to_px(g.width());
        const int ht = simhost::windows::detail::to_px(g.height());
        auto& o = w->os_geometry;
        o.left = os.left + (os.width() - wd) / 2;
        o.right = o.left + wd;
        o.bottom = os.bottom + (os.height() - ht) / 2;
        o.top = o.bottom + ht;
        break;
    }
    case xplm_WindowCenterOnMonitor: {
        int wd = g.width(), ht = g.height();
        g.left = m.left + (m.width() - wd) / 2;
        g.right = g.left + wd;
        g.bottom = m.bottom + (m.height() - ht) / 2;
        g.top = g.bottom + ht;
        w->positioning_mode = xplm_WindowPositionFree;  // centring is a one-off
        break;
    }
    case xplm_WindowFullScreenOnMonitor:
        g = m;
        break;
    case xplm_WindowFullScreenOnAllMonitors:
        g = simhost::screen::desktop();
        break;
    default:
        break;
    }
}

XPLM_API void XPLMSetWindowTitle(XPLMWindowID id, const char* inWindowTitle) {
    if (!check_main_thread("XPLMSetWindowTitle")) return;
    if (Window* w = find(id)) w->title = inWindowTitle ? inWindowTitle : "";
}

XPLM_API void* XPLMGetWindowRefCon(XPLMWindowID id) {
    if (!check_main_thread("XPLMGetWindowRefCon")) return nullptr;
    Window* w = find(id);
    return w ? w->refcon : nullptr;
}

XPLM_API void XPLMSetWindowRefCon(XPLMWindowID id, void* inRefcon) {
    if (!check_main_thread("XPLMSetWindowRefCon")) return;
    if (Window* w = find(id)) w->refcon = inRefcon;
}

XPLM_API void XPLMTakeKeyboardFocus(XPLMWindowID id) {
    if (!check_main_thread("XPLMTakeKeyboardFocus")) return;
    // Null (or a dead window) hands the keyboard back to the simulator.
    simhost::windows::detail::set_focus(find(id));
}

XPLM_API int XPLMHasKeyboardFocus(XPLMWindowID id) {
    if (!check_main_thread("XPLMHasKeyboardFocus")) return 0;
    if (!id) return state().focus == nullptr ? 1 : 0;
    Window* w = find(id);
    return w && state().focus == w ? 1 : 0;
}

XPLM_API void XPLMBringWindowToFront(XPLMWindowID id) {
    if (!check_main_thread("XPLMBringWindowToFront")) return;
    simhost::windows::detail::raise(find(id));
}

XPLM_API int XPLMIsWindowInFront(XPLMWindowID id) {
    if (!check_main_thread("XPLMIsWindowInFront")) return 0;
    Window* w = find(id);
    if (!w || !w->visible) return 0;
    for (Window* other : simhost::windows::detail::front_to_back())
        if (other->layer == w->layer) return other == w ? 1 : 0;
    return 0;
}

// A host that watches the drawing exports this for the plug-in's toolkit.
extern "C" __attribute__((visibility("default"))) void zoltair_text_drawn(const ZoltairDrawnText* t) {
    auto& s = state();
    if (!t || !t->text || !s.drawing) return;
    if (s.now_count == s.texts_now.size()) s.texts_now.emplace_back();
    simhost::windows::DrawnText& d = s.texts_now[s.now_count++];
    d.window = s.drawing;
    d.window_order = s.drawing_order;
    d.layer = t->layer;
    d.text.assign(t->text);
    d.left = t->box[0];
    d.bottom = t->box[1];
    d.right = t->box[2];
    d.top = t->box[3];
    d.rows.assign(t->rows ? t->rows : t->text);
    d.element.assign(t->element ? t->element : "");
    d.wrap = t->wrap != 0;
    d.place = {t->place[0], t->place[1], t->place[2], t->place[3]};
    d.owner = {t->owner[0], t->owner[1], t->owner[2], t->owner[3]};
}
