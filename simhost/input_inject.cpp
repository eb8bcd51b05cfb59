#include <cctype>
#include <cstring>

#include "simhost/host.h"
#include "simhost/host_internal.h"
#include "simhost/input_host.h"
#include "simhost/window_internal.h"

namespace simhost::input {
namespace {

using windows::detail::Window;

struct State {
    XPLMWindowID left_capture = nullptr;   // window that took the left press
    XPLMWindowID right_capture = nullptr;  // window that took the right press
};

State& st() {
    static State s;
    return s;
}

const bool registered = [] {
    add_reset_hook([] { st() = State{}; });
    return true;
}();

// A press walks down the visible windows under the point until one takes it.
XPLMWindowID press(int x, int y, bool right) {
    using namespace windows::detail;
    move_mouse(x, y);
    for (Window* w : front_to_back()) {
        const auto& g = w->geometry;
        if (x < g.left || x > g.right || y < g.bottom || y > g.top) continue;
        // Clicking another window takes the keyboard focus from the focused one.
        if (focus() && focus() != w) set_focus(nullptr);
        if (!find(w)) return nullptr;
        raise(w);
        auto fn = right ? w->params.handleRightClickFunc : w->params.handleMouseClickFunc;
        if (!fn) continue;
        int taken;
        {
            simhost::detail::PluginCallback pc(w->owner, CallbackKind::Mouse, window_name(*w));
            taken = fn(w, x, y, xplm_MouseDown, w->refcon);
            pc.returned(taken);
        }
        if (taken) {
            (right ? st().right_capture : st().left_capture) = w;
            return w;
        }
        if (!find(w)) return nullptr;
        if (!passes_clicks_through(w)) return nullptr;
    }
    if (focus()) set_focus(nullptr);  // a click on the simulator itself
    return nullptr;
}

XPLMWindowID follow(int x, int y, XPLMMouseStatus status, bool right) {
    using namespace windows::detail;
    move_mouse(x, y);
    XPLMWindowID& cap = right ? st().right_capture : st().left_capture;
    Window* w = find(cap);
    if (status == xplm_MouseUp) cap = nullptr;
    if (!w) return nullptr;
    auto fn = right ? w->params.handleRightClickFunc : w->params.handleMouseClickFunc;
    if (!fn) return nullptr;
    simhost::detail::PluginCallback pc(w->owner, CallbackKind::Mouse, window_name(*w));
    pc.returned(fn(w, x, y, status, w->refcon));
    return w;
}

}  // namespace

void move_mouse(int x, int y) { windows::detail::set_mouse(x, y); }

XPLMWindowID mouse_down(int x, int y) { return press(x, y, false); }
XPLMWindowID mouse_drag(int x, int y) { return follow(x, y, xplm_MouseDrag, false); }
XPLMWindowID mouse_up(int x, int y) { return follow(x, y, xplm_MouseUp, false); }

XPLMWindowID click(int x, int y) {
    XPLMWindowID w = mouse_down(x, y);
    mouse_up(x, y);
    return w;
}

XPLMWindowID drag(const std::vector<std::pair<int, int>>& points) {
    if (points.empty()) return nullptr;
    XPLMWindowID w = mouse_down(points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i) mouse_drag(points[i].first, points[i].second);
    mouse_up(points.back().first, points.back().second);
    return w;
}

XPLMWindowID right_down(int x, int y) { return press(x, y, true); }
XPLMWindowID right_up(int x, int y) { return follow(x, y, xplm_MouseUp, true); }
XPLMWindowID right_click(int x, int y) {
    XPLMWindowID w = right_down(x, y);
    right_up(x, y);
    return w;
}

XPLMWindowID wheel(int x, int y, int clicks, int axis) {
    using namespace windows::detail;
    move_mouse(x, y);
    for (Window* w : front_to_back()) {
        const auto& g = w->geometry;
        if (x < g.left || x > g.right || y < g.bottom || y > g.top) continue;
        if (!w->params.handleMouseWheelFunc) continue;
        int taken;
        {
            simhost::detail::PluginCallback pc(w->owner, CallbackKind::Mouse, window_name(*w));
            taken = w->params.handleMouseWheelFunc(w, x, y, axis, clicks, w->refcon);
            pc.returned(taken);
        }
        if (taken) return w;
        if (!find(w)) return nullptr;
    }
    return nullptr;
}

XPLMWindowID key_event(char key, XPLMKeyFlags flags, char virtual_key) {
    Window* w = windows::detail::focus();
    if (!w || !w->params.handleKeyFunc) return nullptr;
    simhost::detail::PluginCallback pc(w->owner, CallbackKind::Key, windows::detail::window_name(*w));
    w->params.handleKeyFunc(w, key, flags, virtual_key, w->refcon, 0);
    return w;
}

void press_key(char key, char virtual_key, XPLMKeyFlags modifiers) {
    key_event(key, modifiers | xplm_DownFlag, virtual_key);
    key_event(key, modifiers | xplm_UpFlag, virtual_key);
}

void type_text(const std::string& text) {
    static const char* shifted = "~!@#$%^&*()_+{}|:\"<>?";
    for (char c : text) {
        bool shift = std::isupper(static_cast<unsigned char>(c)) || std::strchr(shifted, c);
        press_key(c, virtual_key_for(c), shift && c ? xplm_ShiftFlag : 0);
    }
}

void lose_focus() { windows::detail::set_focus(nullptr); }

char virtual_key_for(char c) {
    unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return static_cast<char>(u);
    switch (c) {
    case ' ': return 0x20;
    case '\r': case '\n': return 0x0D;
    case '\b': return 0x08;
    case '\t': return 0x09;
    case 27: return 0x1B;
    case '=': case '+': return static_cast<char>(0xB0);
    case '-': case '_': return static_cast<char>(0xB1);
    case ']': case '}': return static_cast<char>(0xB2);
    case '[': case '{': return static_cast<char>(0xB3);
    case '\'': case '"': return static_cast<char>(0xB4);
    case ';': case ':': return static_cast<char>(0xB5);
    case '\\': case '|': return static_cast<char>(0xB6);
    case ',': case '<': return static_cast<char>(0xB7);
    case '/': case '?': return static_cast<char>(0xB8);
    case '.': case '>': return static_cast<char>(0xB9);
    case '`': case '~': return static_cast<char>(0xBA);
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ')': return '0';
    default: return 0;
    }
}

}  // namespace simhost::input
