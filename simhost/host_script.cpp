// Script verbs that drive the stand-in simulator.
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "XPLMUtilities.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

std::map<std::string, ScriptVerb>& verbs() {
    static std::map<std::string, ScriptVerb> v;
    return v;
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted) throw ScriptError("unclosed quote");
    if (any) out.push_back(cur);
    return out;
}

// "name" or "name[3]" -> name and index (-1 without one).
std::pair<std::string, int> dataref_target(const std::string& text) {
    const auto open = text.find('[');
    if (open == std::string::npos || text.back() != ']') return {text, -1};
    const std::string name = text.substr(0, open);
    // A name of the simulator may itself end in [n]: prefer it when it exists.
    if (has_dataref(text)) return {text, -1};
    const double i = script_number(text.substr(open + 1, text.size() - open - 2), "index");
    if (i < 0 || i != std::floor(i)) throw ScriptError("bad index in " + text);
    return {name, static_cast<int>(i)};
}

// "dataref NAME = VALUE" / "expect NAME = VALUE": name and value text.
std::pair<std::string, std::string> assignment(const ScriptLine& line) {
    const auto eq = line.rest.find('=');
    if (eq == std::string::npos) throw ScriptError(line.verb + ": expected NAME = VALUE");
    std::string name = trim(line.rest.substr(0, eq));
    std::string value = trim(line.rest.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (name.empty()) throw ScriptError(line.verb + ": missing data reference name");
    return {name, value};
}

void need_args(const ScriptLine& line, std::size_t n, const char* usage) {
    if (line.args.size() != n) throw ScriptError(line.verb + ": usage: " + usage);
}

void builtin_verbs() {
    register_script_verb("wait", [](const ScriptLine& l) {
        need_args(l, 1, "wait SECONDS");
        const double s = script_number(l.args[0], "seconds");
        if (s < 0) throw ScriptError("wait: negative time");
        advance_seconds(s);
    });
    register_script_verb("frames", [](const ScriptLine& l) {
        need_args(l, 1, "frames N");
        const double n = script_number(l.args[0], "frame count");
        if (n < 0 || n != std::floor(n)) throw ScriptError("frames: bad frame count");
        advance_frames(static_cast<int>(n));
    });
    register_script_verb("message", [](const ScriptLine& l) {
        need_args(l, 1, "message ID");
        const double m = script_number(l.args[0], "message id");
        send_message(static_cast<int>(m), nullptr);
    });
    register_script_verb("dataref", [](const ScriptLine& l) {
        auto [target, value] = assignment(l);
        auto [name, index] = dataref_target(target);
        if (!has_dataref(name)) throw ScriptError("no data reference \"" + name + "\"");
        try {
            set_from_text(name, value, std::max(index, 0));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(e.what());
        }
    });
    register_script_verb("expect", [](const ScriptLine& l) {
        auto [target, value] = assignment(l);
        auto [name, index] = dataref_target(target);
        if (!has_dataref(name)) throw ScriptError("no data reference \"" + name + "\"");
        const double want = script_number(value, "value");
        double got;
        if (index >= 0) {
            auto all = get_floats(name);
            if (index >= static_cast<int>(all.size())) throw ScriptError("index out of range: " + target);
            got = all[static_cast<std::size_t>(index)];
        } else {
            got = get_double(name);
        }
        if (std::fabs(got - want) > 1e-4 * std::max(1.0, std::fabs(want))) {
            std::ostringstream msg;
            msg << "expected " << target << " = " << value << ", found " << got;
            throw ScriptError(msg.str());
        }
    });
    register_script_verb("command", [](const ScriptLine& l) {
        need_args(l, 1, "command NAME");
        if (!has_command(l.args[0])) throw ScriptError("no command \"" + l.args[0] + "\"");
        run_command(l.args[0]);
    });
    // A command held down for a while, as a key kept pressed.
    register_script_verb("hold", [](const ScriptLine& l) {
        need_args(l, 2, "hold NAME SECONDS");
        if (!has_command(l.args[0])) throw ScriptError("no command \"" + l.args[0] + "\"");
        const double s = script_number(l.args[1], "seconds");
        if (s < 0) throw ScriptError("hold: negative time");
        XPLMCommandRef cmd = XPLMFindCommand(l.args[0].c_str());
        XPLMCommandBegin(cmd);
        advance_seconds(s);
        XPLMCommandEnd(cmd);
    });
    // Runs the simulator until a log file of the plug-in folder holds a text,
    // for work the plug-in does on its own threads in real time.
    register_script_verb("wait-log", [](const ScriptLine& l) {
        if (l.args.size() != 2 && l.args.size() != 3)
            throw ScriptError("wait-log: usage: wait-log FILE \"TEXT\" [REAL-SECONDS]");
        const double limit = l.args.size() == 3 ? script_number(l.args[2], "seconds") : 120.0;
        const std::filesystem::path file = root() / "Resources" / "plugins" / "Zoltair" / l.args[0];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        for (;;) {
            std::ifstream in(file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find(l.args[1]) != std::string::npos) return;
            if (std::chrono::steady_clock::now() > deadline)
                throw ScriptError("wait-log: \"" + l.args[1] + "\" not in " + l.args[0]);
            advance_seconds(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Runs frames for a span of real time, for plug-in work that polls the
    // wall clock (simulated time runs on as the frames go).
    register_script_verb("wait-real", [](const ScriptLine& l) {
        need_args(l, 1, "wait-real REAL-SECONDS");
        const double s = script_number(l.args[0], "seconds");
        if (s < 0) throw ScriptError("wait-real: negative time");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
        while (std::chrono::steady_clock::now() < deadline) {
            advance_frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    register_script_verb("menu", [](const ScriptLine& l) {
        if (l.rest.empty()) throw ScriptError("menu: usage: menu PATH");
        try {
            click_menu(l.rest);
        } catch (const std::runtime_error& e) {
            throw ScriptError(e.what());
        }
    });
}

const bool g_builtins = (builtin_verbs(), true);

}  // namespace

double script_number(const std::string& text, const char* what) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(v))
        throw ScriptError(std::string("bad ") + what + " \"" + text + "\"");
    return v;
}

void register_script_verb(const std::string& verb, ScriptVerb fn) { verbs()[verb] = std::move(fn); }

bool has_script_verb(const std::string& verb) { return verbs().count(verb) != 0; }

void run_script(const std::string& text) {
    // The frame report names the step that ran a frame; a script run from a
    // verb hands the step back when it ends.
    struct StepScope {
        std::string outer = detail::script_step();
        ~StepScope() { detail::set_script_step(outer); }
    } scope;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        try {
            ScriptLine l;
            l.line_number = number;
            const auto space = line.find_first_of(" \t");
            l.verb = line.substr(0, space);
            l.rest = space == std::string::npos ? std::string() : trim(line.substr(space));
            l.args = words(l.rest);
            detail::set_script_step("line " + std::to_string(number) + ": " + line);
            auto it = verbs().find(l.verb);
            if (it == verbs().end()) throw ScriptError("unknown verb \"" + l.verb + "\"");
            it->second(l);
        } catch (const ScriptError& e) {
            throw ScriptError("line " + std::to_string(number) + ": " + e.what());
        }
    }
}

void run_script_file(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw ScriptError("cannot read script " + path.string());
    std::ostringstream text;
    text << f.rdbuf();
    run_script(text.str());
}

}  // namespace simhost
