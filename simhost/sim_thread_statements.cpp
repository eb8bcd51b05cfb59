// Database statements run on the main thread, as the plug-in reports them:
// counted by the callback running and the plug-in functions that ran them.
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

constexpr int kStackDepth = 48;
constexpr int kCallersShown = 5;
constexpr std::size_t kTextShown = 110;
constexpr std::size_t kTextsPerGroup = 6;

// One call path: the callback and the raw return addresses.
struct RawKey {
    std::string callback;
    std::vector<void*> stack;
    bool operator<(const RawKey& o) const { return std::tie(callback, stack) < std::tie(o.callback, o.stack); }
};

struct RawGroup {
    int count = 0;
    std::set<std::int64_t> frames;
    std::int64_t first_frame = 0;
    std::string first_step;
    std::map<std::string, int> texts;
};

struct Tracking {
    bool on = false;
    std::map<RawKey, RawGroup> groups;
};

Tracking& tracking() {
    static Tracking t;
    return t;
}

const bool g_statements_reset_hook = (add_reset_hook([] {
                                          tracking().on = false;
                                          reset_sim_thread_statements();
                                      }),
                                      true);

// The first line of a text with its whitespace folded, shortened.
std::string fold_text(const char* sql) {
    std::string out;
    bool space = false;
    for (const char* p = sql; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += static_cast<char>(c);
        if (out.size() > kTextShown) {
            out.resize(kTextShown);
            out += "...";
            break;
        }
    }
    return out;
}

// A demangled name without its parameter lists and qualifiers.
std::string short_name(const std::string& name) {
    static const std::string kAnon = "(anonymous namespace)";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '(') {
            out += name[i];
            continue;
        }
        if (name.compare(i, kAnon.size(), kAnon) == 0) {
            out += kAnon;
            i += kAnon.size() - 1;
            continue;
        }
        int depth = 0;
        for (; i < name.size(); ++i) {
            if (name[i] == '(') ++depth;
            if (name[i] == ')' && --depth == 0) break;
        }
    }
    for (const char* tail : {" const", " &&", " &"})
        while (out.size() > std::strlen(tail) && out.ends_with(tail)) out.resize(out.size() - std::strlen(tail));
    return out;
}

// Frames of the host itself, the database layer and the library's plumbing:
// not callers worth naming.
bool plumbing(const std::string& name) {
    static const char* const kPrefixes[] = {"simhost::", "zoltair_sim_thread_statement", "dbprobe::", "dbhook::",
                                            "CppSQLite3", "LocalDBData::", "UnitOfWork::", "unit_of_work::",
                                            "DatabaseHandler::", "std::", "__", "0x"};
    for (const char* p : kPrefixes)
        if (name.starts_with(p)) return true;
    return name.find("(anonymous namespace)::NoteSimThreadStatement") != std::string::npos;
}

std::string callers_of(const std::vector<void*>& stack) {
    std::string out;
    int shown = 0;
    bool inside = false;  // past the host and the database layer
    for (void* address : stack) {
        // A return address points past its call.
        const std::string name =
            short_name(detail::cached_function_name(static_cast<const char*>(address) - 1));
        if (name.empty() || plumbing(name)) {
            if (!inside) continue;
            if (name.starts_with("simhost::")) break;  // back in the host: the callback's caller
            continue;
        }
        inside = true;
        if (!out.empty()) out += " < ";
        out += name;
        if (++shown == kCallersShown) break;
    }
    return out.empty() ? "(unknown)" : out;
}

std::string callback_text(const detail::PluginCallback* cb) {
    if (!cb) return "(no callback)";
    return std::string(callback_kind_name(cb->kind())) + " " + cb->name();
}

}  // namespace

void set_statement_tracking(bool on) { tracking().on = on; }

void reset_sim_thread_statements() { tracking().groups.clear(); }

std::vector<StatementGroup> sim_thread_statements() {
    std::map<std::pair<std::string, std::string>, StatementGroup> named;
    std::map<std::pair<std::string, std::string>, std::map<std::string, int>> texts;
    std::map<std::pair<std::string, std::string>, std::set<std::int64_t>> frames;
    for (const auto& [key, raw] : tracking().groups) {
        const auto id = std::make_pair(key.callback, callers_of(key.stack));
        StatementGroup& g = named[id];
        if (g.count == 0 || raw.first_frame < g.first_frame) {
            g.first_frame = raw.first_frame;
            g.first_step = raw.first_step;
        }
        g.callback = id.first;
        g.callers = id.second;
        g.count += raw.count;
        frames[id].insert(raw.frames.begin(), raw.frames.end());
        for (const auto& [text, n] : raw.texts) texts[id][text] += n;
    }
    std::vector<StatementGroup> out;
    for (auto& [id, g] : named) {
        g.frames = static_cast<int>(frames[id].size());
        for (const auto& t : texts[id]) g.statements.push_back(t);
        std::stable_sort(g.statements.begin(), g.statements.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        out.push_back(std::move(g));
    }
    std::stable_sort(out.begin(), out.end(), [](const StatementGroup& a, const StatementGroup& b) {
        return a.count != b.count ? a.count > b.count : a.first_frame < b.first_frame;
    });
    return out;
}

std::string sim_thread_statements_report(const std::vector<StatementGroup>& groups) {
    int total = 0;
    for (const StatementGroup& g : groups) total += g.count;
    std::string out = "statements on the simulator thread: " + std::to_string(total) + "\n";
    char buf[160];
    for (const StatementGroup& g : groups) {
        std::snprintf(buf, sizeof buf, "  %d in %d frame%s, first frame %lld: ", g.count, g.frames,
                      g.frames == 1 ? "" : "s", static_cast<long long>(g.first_frame));
        out += buf;
        out += g.callback;
        out += ", script ";
        out += g.first_step.empty() ? "(none)" : g.first_step;
        out += "\n    by " + g.callers + "\n";
        std::size_t shown = 0;
        for (const auto& [text, n] : g.statements) {
            if (shown++ == kTextsPerGroup) {
                out += "    ... " + std::to_string(g.statements.size() - kTextsPerGroup) + " more texts\n";
                break;
            }
            out += "    " + std::to_string(n) + " x " + text + "\n";
        }
    }
    return out;
}

}  // namespace simhost

// The plug-in's report of a statement about to run on the main thread.
extern "C" __attribute__((visibility("default"))) void zoltair_sim_thread_statement(const char* sql) {
    using namespace simhost;
    Tracking& t = tracking();
    if (!t.on || !sql || !on_main_thread()) return;
    const std::int64_t start = detail::main_thread_cpu_ns();
    RawKey key;
    key.callback = callback_text(detail::running_callback());
    key.stack.resize(kStackDepth);
    key.stack.resize(static_cast<std::size_t>(std::max(0, backtrace(key.stack.data(), kStackDepth))));
    RawGroup& g = t.groups[key];
    const std::int64_t frame = detail::frame_of_callbacks();
    if (g.count == 0) {
        g.first_frame = frame;
        g.first_step = detail::script_step();
    }
    g.frames.insert(frame);
    g.count += 1;
    g.texts[fold_text(sql)] += 1;
    detail::exclude_host_time(detail::main_thread_cpu_ns() - start);
}
