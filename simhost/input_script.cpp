// Script verbs for input: window selection, clicks, drags, wheel, keys.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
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

// A script runs faster than real time; its clicks are spaced as a player's
// are, past the toolkit's double-click time (0.3 s real).
void spaced_click(int x, int y) {
    static std::chrono::steady_clock::time_point last{};
    const auto next = last + std::chrono::milliseconds(350);
    if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
    click(x, y);
    last = std::chrono::steady_clock::now();
}

// The front-most text of the last frame that `match` accepts, in the
// selected window when one is selected; null when none.
const windows::DrawnText* front_text(const std::function<bool(const std::string&)>& match) {
    XPLMWindowID only = ss().window.empty() ? nullptr : windows::find_by_title(ss().window);
    if (!ss().window.empty() && !only) throw ScriptError("no window titled \"" + ss().window + "\"");
    const auto& texts = windows::drawn_texts();
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if ((!only || it->window == only) && match(it->text)) return &*it;
    return nullptr;
}

// The rows of the last frame (in the selected window when one is selected):
// the texts of one window and layer on one line, left to right, joined by
// single spaces, as a player reads a list row.
std::vector<std::string> text_rows() {
    XPLMWindowID only = ss().window.empty() ? nullptr : windows::find_by_title(ss().window);
    if (!ss().window.empty() && !only) throw ScriptError("no window titled \"" + ss().window + "\"");
    std::vector<const windows::DrawnText*> texts;
    for (const windows::DrawnText& t : windows::drawn_texts())
        if (!only || t.window == only) texts.push_back(&t);
    const auto middle = [](const windows::DrawnText* t) { return (t->bottom + t->top) / 2; };
    std::vector<std::vector<const windows::DrawnText*>> rows;
    for (const windows::DrawnText* t : texts) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r.front()->window == t->window && r.front()->layer == t->layer &&
                   std::fabs(middle(r.front()) - middle(t)) <= 4;
        });
        if (row == rows.end()) rows.push_back({t});
        else row->push_back(t);
    }
    std::vector<std::string> out;
    for (auto& r : rows) {
        std::stable_sort(r.begin(), r.end(), [](const auto* a, const auto* b) { return a->left < b->left; });
        std::string line;
        for (const windows::DrawnText* t : r) line += (line.empty() ? "" : " ") + t->text;
        out.push_back(line);
    }
    return out;
}

// Runs the simulator until `match` finds a text or `real_seconds` passed.
const windows::DrawnText* wait_text(const std::function<bool(const std::string&)>& match, double real_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
    for (;;) {
        if (const windows::DrawnText* t = front_text(match)) return t;
        if (std::chrono::steady_clock::now() > deadline) return nullptr;
        advance_seconds(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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
        spaced_click(x, y);
    });
    // Clicks the middle of the front-most drawn text that reads TEXT, as a
    // player picks a list entry by what it says.
    register_script_verb("click-text", [](const ScriptLine& l) {
        usage(l, 1, 2, "click-text TEXT [REAL-SECONDS]");
        const double limit = l.args.size() == 2 ? script_number(l.args[1], "seconds") : 5.0;
        const windows::DrawnText* t = wait_text([&](const std::string& text) { return text == l.args[0]; }, limit);
        if (!t) throw ScriptError("click-text: no text \"" + l.args[0] + "\" drawn");
        spaced_click(static_cast<int>(std::lround((t->left + t->right) / 2)),
                     static_cast<int>(std::lround((t->bottom + t->top) / 2)));
    });
    // Prints the texts of the last frame (those matching REGEX), back to
    // front, with their window, layer and box: what click-text can find.
    register_script_verb("print-texts", [](const ScriptLine& l) {
        usage(l, 0, 1, "print-texts [REGEX]");
        std::regex re(l.args.empty() ? std::string() : l.args[0]);
        for (const windows::DrawnText& t : windows::drawn_texts()) {
            if (!std::regex_search(t.text, re)) continue;
            const std::string title = windows::exists(t.window) ? windows::info(t.window).title : "";
            std::printf("text: \"%s\" layer %d at %.0f %.0f - %.0f %.0f in \"%s\"\n", t.text.c_str(), t.layer, t.left,
                        t.bottom, t.right, t.top, title.c_str());
        }
        std::fflush(stdout);
    });
    // Clicks X Y (a "next page" button) until a drawn row of texts matches
    // the regular expression, at most MAX-CLICKS times; each page gets a few
    // real seconds to show.
    register_script_verb("click-until-text", [](const ScriptLine& l) {
        usage(l, 3, 4, "click-until-text X Y REGEX [MAX-CLICKS]");
        auto [x, y] = point(l.args[0], l.args[1]);
        std::regex re;
        try {
            re = std::regex(l.args[2]);
        } catch (const std::regex_error& e) {
            throw ScriptError("click-until-text: bad regular expression \"" + l.args[2] + "\": " + e.what());
        }
        const int max = l.args.size() == 4 ? integer(l.args[3], "clicks") : 10;
        if (max < 0) throw ScriptError("click-until-text: clicks must not be negative");
        const auto shown = [&] {
            for (const std::string& row : text_rows())
                if (std::regex_search(row, re)) return true;
            return false;
        };
        for (int clicks = 0;; ++clicks) {
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(clicks == 0 ? 0.5 : 3.0);
            while (!shown() && std::chrono::steady_clock::now() < deadline) {
                advance_seconds(0.1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (shown()) return;
            if (clicks == max) break;
            spaced_click(x, y);
        }
        throw ScriptError("click-until-text: no text matching \"" + l.args[2] + "\" after " + std::to_string(max) +
                          " clicks");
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
