// GL span time per function: over the whole run and per frame, so that a
// slow frame names the GL calls that took its time.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct Tally {
    std::int64_t calls = 0;
    std::int64_t ns = 0;
    std::int64_t max_ns = 0;
    void add(std::int64_t t) {
        calls += 1;
        ns += t;
        max_ns = std::max(max_ns, t);
    }
};

// Keyed by the name's address: each entry point passes its own literal.
using Tallies = std::unordered_map<const char*, Tally>;

struct GlFunctions {
    Tallies total, frame;
};

GlFunctions& gf() {
    static GlFunctions g;
    return g;
}

std::vector<GlFunctionTime> sorted(const Tallies& t) {
    // Two literals may spell one name (a host function and an entry point):
    // merged by text.
    std::unordered_map<std::string, Tally> by_name;
    for (const auto& [name, tally] : t) {
        Tally& m = by_name[name ? name : "GL"];
        m.calls += tally.calls;
        m.ns += tally.ns;
        m.max_ns = std::max(m.max_ns, tally.max_ns);
    }
    std::vector<GlFunctionTime> out;
    out.reserve(by_name.size());
    for (const auto& [name, tally] : by_name)
        out.push_back({name, tally.calls, static_cast<double>(tally.ns) / 1e6, static_cast<double>(tally.max_ns) / 1e6});
    std::sort(out.begin(), out.end(), [](const GlFunctionTime& a, const GlFunctionTime& b) {
        return a.ms != b.ms ? a.ms > b.ms : a.function < b.function;
    });
    return out;
}

}  // namespace

namespace detail {

void note_gl_call(const char* function, std::int64_t ns) {
    gf().total[function].add(ns);
    gf().frame[function].add(ns);
}

std::vector<GlFunctionTime> take_frame_gl_functions() {
    auto& frame = gf().frame;
    if (frame.empty()) return {};
    std::vector<GlFunctionTime> out = sorted(frame);
    frame.clear();
    return out;
}

void reset_gl_functions() {
    gf().total.clear();
    gf().frame.clear();
}

std::string frame_gl_functions_line(const std::vector<GlFunctionTime>& functions) {
    constexpr std::size_t kNamed = 5;
    if (functions.empty()) return {};
    std::string out = "  GL:";
    char buf[160];
    for (std::size_t i = 0; i < functions.size() && i < kNamed; ++i) {
        const GlFunctionTime& g = functions[i];
        std::snprintf(buf, sizeof buf, "%s %s %.3f ms in %lld", i == 0 ? "" : ",", g.function.c_str(), g.ms,
                      static_cast<long long>(g.calls));
        out += buf;
        if (g.calls > 1 && g.max_ms >= 0.1) {
            std::snprintf(buf, sizeof buf, " (longest %.3f ms)", g.max_ms);
            out += buf;
        }
    }
    if (functions.size() > kNamed) {
        double rest = 0.0;
        for (std::size_t i = kNamed; i < functions.size(); ++i) rest += functions[i].ms;
        std::snprintf(buf, sizeof buf, ", %zu others %.3f ms", functions.size() - kNamed, rest);
        out += buf;
    }
    out += '\n';
    return out;
}

}  // namespace detail

std::vector<GlFunctionTime> gl_function_times() { return sorted(gf().total); }

std::string gl_functions_report(const std::vector<GlFunctionTime>& functions, std::size_t limit) {
    if (functions.empty()) return {};
    std::string out = "GL by function:\n";
    char buf[200];
    for (std::size_t i = 0; i < functions.size() && i < limit; ++i) {
        const GlFunctionTime& g = functions[i];
        std::snprintf(buf, sizeof buf, "  %s %.3f ms in %lld call%s, longest %.3f ms\n", g.function.c_str(), g.ms,
                      static_cast<long long>(g.calls), g.calls == 1 ? "" : "s", g.max_ms);
        out += buf;
    }
    return out;
}

}  // namespace simhost
