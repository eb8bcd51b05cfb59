// Script verbs for input: window selection, clicks, drags, wheel, keys.
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "XPLMDefs.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "simhost/window_host.h"

namespace simhost::input {
namespace {

struct ScriptState {
    std::string window;  // coordinates are relative to it when set
};

ScriptState& ss() {
    static ScriptState s;
    return s;
}

int integer(const std::string& text, const char* what) {
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw ScriptError(std::string("bad ") + what + " \"" + text + "\"");
    return static_cast<int>(v);
}

// A point of the script: global, or from the selected window's left and
// bottom edges.
std::pair<int, int> point(const std::string& xs, const std::string& ys) {
    int x = integer(xs, "x"), y = integer(ys, "y");
    if (ss().window.empty()) return {x, y};
    XPLMWindowID id = windows::find_by_title(ss().window);
    if (!id) throw ScriptError("no window titled \"" + ss().window + "\"");
    auto g = windows::info(id).geometry;
    return {g.left + x, g.bottom + y};
}

void usage(const ScriptLine& l, size_t min, size_t max, const char* text) {
    if (l.args.size() < min || l.args.size() > max) throw ScriptError(l.verb + ": usage: " + text);
}

struct NamedKey {
    char key, vkey;
};

const std::map<std::string, NamedKey>& named_keys() {
    static const std::map<std::string, NamedKey> keys = {
        {"return", {13, 0x0D}}, {"enter", {13, 0x0D}},   {"escape", {27, 0x1B}},
        {"tab", {9, 0x09}},     {"backspace", {8, 0x08}}, {"delete", {127, 0x2E}},
        {"left", {28, 0x25}},   {"right", {29, 0x27}},   {"up", {30, 0x26}},
        {"down", {31, 0x28}},   {"home", {0, 0x24}},     {"end", {0, 0x23}},
        {"space", {' ', 0x20}},
    };
    return keys;
}

const bool registered = [] {
    add_reset_hook([] { ss() = ScriptState{}; });
    register_script_verb("window", [](const ScriptLine& l) {
        usage(l, 0, 1, "window [TITLE]");
        ss().window = l.args.empty() ? "" : l.args[0];
        if (!ss().window.empty() && !windows::find_by_title(ss().window))
            throw ScriptError("no window titled \"" + ss().window + "\"");
    });
    // Runs the simulator until a window with the title exists, for windows
    // the plug-in opens after work on its own threads.
    register_script_verb("wait-window", [](const ScriptLine& l) {
        usage(l, 1, 2, "wait-window TITLE [REAL-SECONDS]");
        const double limit = l.args.size() == 2 ? script_number(l.args[1], "seconds") : 120.0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!windows::find_by_title(l.args[0])) {
            if (std::chrono::steady_clock::now() > deadline)
                throw ScriptError("wait-window: no window titled \"" + l.args[0] + "\"");
            advance_seconds(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    register_script_verb("move", [](const ScriptLine& l) {
        usage(l, 2, 2, "move X Y");
        auto [x, y] = point(l.args[0], l.args[1]);
        move_mouse(x, y);
    });
    register_script_verb("click", [](const ScriptLine& l) {
        usage(l, 2, 2, "click X Y");
        auto [x, y] = point(l.args[0], l.args[1]);
        // A script runs faster than real time; its clicks are spaced as a
        // player's are, past the toolkit's double-click time (0.3 s real).
        static std::chrono::steady_clock::time_point last{};
        const auto next = last + std::chrono::milliseconds(350);
        if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
        click(x, y);
        last = std::chrono::steady_clock::now();
    });
    register_script_verb("rclick", [](const ScriptLine& l) {
        usage(l, 2, 2, "rclick X Y");
        auto [x, y] = point(l.args[0], l.args[1]);
        right_click(x, y);
    });
    register_script_verb("drag", [](const ScriptLine& l) {
        usage(l, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
        auto [x1, y1] = point(l.args[0], l.args[1]);
        auto [x2, y2] = point(l.args[2], l.args[3]);
        int steps = l.args.size() > 4 ? integer(l.args[4], "steps") : 5;
        if (steps < 1) throw ScriptError("drag: steps must be at least 1");
        std::vector<std::pair<int, int>> pts;
        for (int i = 0; i <= steps; ++i)
            pts.emplace_back(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        drag(pts);
    });
    register_script_verb("wheel", [](const ScriptLine& l) {
        usage(l, 3, 4, "wheel X Y CLICKS [AXIS]");
        auto [x, y] = point(l.args[0], l.args[1]);
        wheel(x, y, integer(l.args[2], "clicks"), l.args.size() > 3 ? integer(l.args[3], "axis") : 0);
    });
    // key CHAR|NAME [shift] [ctrl] [alt]
    register_script_verb("key", [](const ScriptLine& l) {
        usage(l, 1, 4, "key CHAR|NAME [shift] [ctrl] [alt]");
        XPLMKeyFlags mods = 0;
        for (size_t i = 1; i < l.args.size(); ++i) {
            const auto& m = l.args[i];
            if (m == "shift") mods |= xplm_ShiftFlag;
            else if (m == "ctrl") mods |= xplm_ControlFlag;
            else if (m == "alt") mods |= xplm_OptionAltFlag;
            else throw ScriptError("key: unknown modifier \"" + m + "\"");
        }
        const std::string& k = l.args[0];
        if (k.size() == 1) {
            char c = k[0];
            if (mods & xplm_ControlFlag && std::isalpha(static_cast<unsigned char>(c)))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
            press_key(c, virtual_key_for(k[0]), mods);
            return;
        }
        auto it = named_keys().find(k);
        if (it == named_keys().end()) throw ScriptError("key: unknown key \"" + k + "\"");
        press_key(it->second.key, it->second.vkey, mods);
    });
    register_script_verb("type", [](const ScriptLine& l) {
        std::string text = l.rest;
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        type_text(text);
    });
    register_script_verb("unfocus", [](const ScriptLine& l) {
        usage(l, 0, 0, "unfocus");
        lose_focus();
    });
    return true;
}();

}  // namespace
}  // namespace simhost::input
