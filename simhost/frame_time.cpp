// Main-thread CPU time inside the plug-ins' callbacks, per frame, and what
// ran in the slowest frames.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct FrameTime {
    std::vector<double> frames_ms;  // closed frames
    std::vector<double> own_ms;     // closed frames without their GL spans
    std::int64_t pending_ns = 0;    // the frame being run
    std::int64_t pending_gl_ns = 0;  // of it, in GL spans
    std::int64_t gl_calls = 0;       // GL spans counted
    std::int64_t gl_ns = 0;          // their time
    int gl_depth = 0;                // spans open
    // The callbacks running, outermost first; the CPU time since
    // last_mark_ns belongs to the innermost.
    std::vector<const detail::PluginCallback*> running;
    std::int64_t last_mark_ns = 0;
    // What ran in the frame being run, with its own time in ns.
    struct Charge {
        CallbackKind kind;
        std::string name;
        int calls = 0;
        std::int64_t ns = 0;
        std::int64_t gl_ns = 0;
    };
    std::vector<Charge> charges;
    std::vector<std::string> steps;  // of the frame being run
    // The thread's counts when the last frame closed (or the figures were
    // reset): callbacks between frames belong to the next one.
    std::int64_t faults_at_start = 0, switches_at_start = 0;
    std::vector<SlowFrame> slowest;  // a min-heap on ms, at most kSlowFramesKept
    std::string script_step;
    // Per closed frame: the callback that took most of it and the script
    // step, as indexes into `labels` (-1: no callback ran).
    std::vector<int> frame_heaviest;
    std::vector<int> frame_step;
    std::vector<std::string> labels;
    std::unordered_map<std::string, int> label_index;
};

FrameTime& ft() {
    static FrameTime f;
    return f;
}

std::unordered_map<const void*, std::string>& names() {
    static std::unordered_map<const void*, std::string> n;
    return n;
}

std::int64_t real_thread_cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

FrameClock g_clock = &real_thread_cpu_ns;

std::int64_t thread_cpu_ns() { return g_clock(); }

void note_step() {
    auto& f = ft();
    if (f.steps.empty() || f.steps.back() != f.script_step) f.steps.push_back(f.script_step);
}

FrameTime::Charge& charge_of(const detail::PluginCallback& cb) {
    auto& c = ft().charges;
    auto it = std::find_if(c.begin(), c.end(), [&](const FrameTime::Charge& x) {
        return x.kind == cb.kind() && x.name == cb.name();
    });
    if (it == c.end()) it = c.insert(c.end(), {cb.kind(), cb.name(), 0, 0, 0});
    return *it;
}

void charge(const detail::PluginCallback& cb, std::int64_t ns, bool call) {
    FrameTime::Charge& it = charge_of(cb);
    it.ns += ns;
    if (call) it.calls += 1;
}

int label_of(const std::string& text) {
    auto& f = ft();
    auto [it, added] = f.label_index.try_emplace(text, static_cast<int>(f.labels.size()));
    if (added) f.labels.push_back(text);
    return it->second;
}

void note_heaviest() {
    auto& f = ft();
    const auto heaviest = std::max_element(f.charges.begin(), f.charges.end(),
                                           [](const auto& a, const auto& b) { return a.ns < b.ns; });
    if (heaviest == f.charges.end()) {
        f.frame_heaviest.push_back(-1);
        f.frame_step.push_back(-1);
        return;
    }
    f.frame_heaviest.push_back(label_of(std::string(callback_kind_name(heaviest->kind)) + " " + heaviest->name));
    f.frame_step.push_back(label_of(f.steps.empty() || f.steps.back().empty() ? "(none)" : f.steps.back()));
}

bool slower(const SlowFrame& a, const SlowFrame& b) {
    return a.ms != b.ms ? a.ms > b.ms : a.frame < b.frame;
}

const bool g_reset_hook = (add_reset_hook([] {
                               reset_frame_stats();
                               names().clear();
                           }),
                           true);

}  // namespace

const char* callback_kind_name(CallbackKind kind) {
    switch (kind) {
        case CallbackKind::FlightLoop: return "flight loop";
        case CallbackKind::WindowDraw: return "window draw";
        case CallbackKind::Key: return "key";
        case CallbackKind::Mouse: return "mouse";
        case CallbackKind::Cursor: return "cursor";
        case CallbackKind::Command: return "command";
        case CallbackKind::Message: return "message";
        case CallbackKind::Menu: return "menu";
        case CallbackKind::Map: return "map";
        case CallbackKind::Camera: return "camera";
        case CallbackKind::ObjectLoad: return "object load";
        case CallbackKind::DataRefNotify: return "data ref notify";
    }
    return "callback";
}

namespace detail {

const std::string& cached_function_name(const void* address) {
    auto it = names().find(address);
    if (it == names().end()) it = names().emplace(address, function_name(address)).first;
    return it->second;
}

struct OffFrameTime::Saved {
    std::int64_t pending_ns, pending_gl_ns, gl_calls, gl_ns;
    std::vector<FrameTime::Charge> charges;
    std::vector<std::string> steps;
};

OffFrameTime::OffFrameTime() {
    const auto& f = ft();
    saved_.reset(new Saved{f.pending_ns, f.pending_gl_ns, f.gl_calls, f.gl_ns, f.charges, f.steps});
}

OffFrameTime::~OffFrameTime() {
    auto& f = ft();
    f.pending_ns = saved_->pending_ns;
    f.pending_gl_ns = saved_->pending_gl_ns;
    f.gl_calls = saved_->gl_calls;
    f.gl_ns = saved_->gl_ns;
    f.charges = std::move(saved_->charges);
    f.steps = std::move(saved_->steps);
}

const PluginCallback* running_callback() {
    const auto& r = ft().running;
    return r.empty() ? nullptr : r.back();
}

std::int64_t main_thread_cpu_ns() { return thread_cpu_ns(); }

void exclude_host_time(std::int64_t ns) {
    auto& f = ft();
    if (f.running.empty()) return;
    // Taken from the innermost callback's own time and from the frame.
    f.last_mark_ns += ns;
    f.pending_ns -= ns;
}

void set_script_step(const std::string& step) { ft().script_step = step; }
const std::string& script_step() { return ft().script_step; }

PluginCallback::PluginCallback(XPLMPluginID owner, CallbackKind kind, std::string name)
    : context_(owner), kind_(kind), name_(std::move(name)) {
    // Callbacks on other threads (none expected) are not the frame's.
    if (!on_main_thread()) return;
    counted_ = true;
    auto& f = ft();
    const std::int64_t now = thread_cpu_ns();
    outermost_ = f.running.empty();
    if (outermost_)
        start_ns_ = now;
    else
        charge(*f.running.back(), now - f.last_mark_ns, false);
    f.running.push_back(this);
    f.last_mark_ns = now;
}

PluginCallback::~PluginCallback() {
    if (!counted_) return;
    auto& f = ft();
    const std::int64_t now = thread_cpu_ns();
    // A reset inside a callback drops the frame begun: nothing to charge.
    if (f.running.empty() || f.running.back() != this) {
        std::erase(f.running, this);
        return;
    }
    f.running.pop_back();
    if (outermost_) f.pending_ns += now - start_ns_;
    charge(*this, now - f.last_mark_ns, true);
    f.last_mark_ns = now;
    note_step();
}

void thread_counts(std::int64_t& faults, std::int64_t& switches) {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    faults = u.ru_minflt + u.ru_majflt;
    switches = u.ru_nivcsw;
}

void end_frame_time() {
    auto& f = ft();
    std::int64_t faults = 0, switches = 0;
    thread_counts(faults, switches);
    const double ms = static_cast<double>(std::max<std::int64_t>(0, f.pending_ns)) / 1e6;
    const double gl_ms = static_cast<double>(f.pending_gl_ns) / 1e6;
    f.frames_ms.push_back(ms);
    f.own_ms.push_back(std::max(0.0, ms - gl_ms));
    note_heaviest();
    auto& heap = f.slowest;
    const auto heap_order = [](const SlowFrame& a, const SlowFrame& b) { return slower(a, b); };
    if (!f.charges.empty() &&
        (heap.size() < static_cast<std::size_t>(kSlowFramesKept) || ms > heap.front().ms)) {
        note_step();
        SlowFrame s;
        s.frame = frame_count();
        s.ms = ms;
        s.gl_ms = gl_ms;
        s.page_faults = std::max<std::int64_t>(0, faults - f.faults_at_start);
        s.preemptions = std::max<std::int64_t>(0, switches - f.switches_at_start);
        std::sort(f.charges.begin(), f.charges.end(),
                  [](const auto& a, const auto& b) { return a.ns > b.ns; });
        for (auto& c : f.charges)
            s.callbacks.push_back({c.kind, std::move(c.name), c.calls, static_cast<double>(c.ns) / 1e6,
                                   static_cast<double>(c.gl_ns) / 1e6});
        s.script_steps = std::move(f.steps);
        s.gl_functions = take_frame_gl_functions();
        if (heap.size() == static_cast<std::size_t>(kSlowFramesKept)) {
            std::pop_heap(heap.begin(), heap.end(), heap_order);
            heap.pop_back();
        }
        heap.push_back(std::move(s));
        std::push_heap(heap.begin(), heap.end(), heap_order);
    }
    f.pending_ns = 0;
    f.pending_gl_ns = 0;
    f.charges.clear();
    f.steps.clear();
    f.faults_at_start = faults;
    f.switches_at_start = switches;
    take_frame_gl_functions();
}

}  // namespace detail

namespace {
bool g_gl_spans = false;
std::int64_t g_span_cost_ns = -1;

// The median time between two reads of the thread's CPU clock: the cost of one.
std::int64_t measure_read_cost() {
    constexpr int kPairs = 2001;
    std::vector<std::int64_t> d(kPairs);
    for (auto& x : d) {
        const std::int64_t a = thread_cpu_ns();
        x = thread_cpu_ns() - a;
    }
    std::nth_element(d.begin(), d.begin() + kPairs / 2, d.end());
    return std::max<std::int64_t>(0, d[kPairs / 2]);
}
}  // namespace

void set_gl_spans(bool on) {
    g_gl_spans = on;
    if (on && g_span_cost_ns < 0) g_span_cost_ns = measure_read_cost();
}
bool gl_spans_on() { return g_gl_spans; }
void set_gl_span_cost_ns(std::int64_t ns) { g_span_cost_ns = ns; }
void set_frame_clock(FrameClock clock) { g_clock = clock ? clock : &real_thread_cpu_ns; }
std::int64_t gl_span_cost_ns() { return std::max<std::int64_t>(0, g_span_cost_ns); }

GlSpan::GlSpan(const char* function) : function_(function) {
    if (!g_gl_spans) return;
    auto& f = ft();
    if (f.running.empty() || !on_main_thread()) return;
    if (f.gl_depth++ == 0) start_ns_ = thread_cpu_ns();
}

GlSpan::~GlSpan() {
    if (start_ns_ < 0 && !g_gl_spans) return;
    auto& f = ft();
    if (start_ns_ < 0) {
        // Nested, or outside a counted callback; a reset inside a span
        // leaves the depth at zero.
        if (f.gl_depth > 0 && !f.running.empty() && on_main_thread()) --f.gl_depth;
        return;
    }
    f.gl_depth = 0;
    if (f.running.empty()) return;  // a reset dropped the frame begun
    // Half of each read falls inside the span: one read's cost is the
    // span's measuring, the two reads are the frame's.
    const std::int64_t cost = gl_span_cost_ns();
    const std::int64_t ns = std::max<std::int64_t>(0, thread_cpu_ns() - start_ns_ - cost);
    detail::exclude_host_time(2 * cost);
    f.pending_gl_ns += ns;
    f.gl_ns += ns;
    f.gl_calls += 1;
    charge_of(*f.running.back()).gl_ns += ns;
    detail::note_gl_call(function_, ns);
}

FrameStats own_frame_stats() { return summarize_frame_times(ft().own_ms); }
std::int64_t gl_span_count() { return ft().gl_calls; }
double gl_span_ms() { return static_cast<double>(ft().gl_ns) / 1e6; }

double total_frame_ms() {
    double sum = 0.0;
    for (double ms : ft().frames_ms) sum += ms;
    return sum;
}

std::string own_frame_stats_line(const FrameStats& own, double gl_ms, std::int64_t gl_calls,
                                 double total_ms) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "own time (GL excluded): median %.3f ms, p99 %.3f ms, max %.3f ms; GL %.3f ms in %lld calls, "
                  "%.1f%% of the frame time",
                  own.median_ms, own.p99_ms, own.max_ms, gl_ms, static_cast<long long>(gl_calls),
                  total_ms > 0.0 ? 100.0 * gl_ms / total_ms : 0.0);
    return buf;
}

FrameStats summarize_frame_times(std::vector<double> ms) {
    FrameStats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    s.frames = static_cast<std::int64_t>(n);
    s.median_ms = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    const std::size_t rank = (99 * n + 99) / 100;  // ceil(0.99 n), at least 1
    s.p99_ms = ms[rank - 1];
    s.max_ms = ms.back();
    return s;
}

FrameStats frame_stats() { return summarize_frame_times(ft().frames_ms); }

std::vector<SlowFrame> slowest_frames() {
    std::vector<SlowFrame> out = ft().slowest;
    std::sort(out.begin(), out.end(), slower);
    return out;
}

void reset_frame_stats() {
    auto& f = ft();
    f.frames_ms.clear();
    f.own_ms.clear();
    f.pending_ns = 0;
    f.pending_gl_ns = 0;
    f.gl_calls = 0;
    f.gl_ns = 0;
    f.gl_depth = 0;
    f.running.clear();
    f.charges.clear();
    f.steps.clear();
    f.slowest.clear();
    f.frame_heaviest.clear();
    f.frame_step.clear();
    f.labels.clear();
    f.label_index.clear();
    detail::thread_counts(f.faults_at_start, f.switches_at_start);
    detail::reset_gl_functions();
}

std::string frame_stats_line(const FrameStats& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame time: median %.3f ms, p99 %.3f ms, max %.3f ms over %lld frames",
                  s.median_ms, s.p99_ms, s.max_ms, static_cast<long long>(s.frames));
    return buf;
}

std::string slow_frames_report(const std::vector<SlowFrame>& frames) {
    std::string out;
    char buf[96];
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SlowFrame& f = frames[i];
        std::snprintf(buf, sizeof buf, "slow frame %zu: frame %lld, %.3f ms", i + 1,
                      static_cast<long long>(f.frame), f.ms);
        out += buf;
        if (f.gl_ms > 0.0) {
            std::snprintf(buf, sizeof buf, " (GL %.3f ms)", f.gl_ms);
            out += buf;
        }
        const char* sep = ", script ";
        for (const std::string& step : f.script_steps) {
            out += sep;
            out += step.empty() ? "(none)" : step;
            sep = " -> ";
        }
        out += '\n';
        if (f.page_faults > 0 || f.preemptions > 0) {
            std::snprintf(buf, sizeof buf, "  thread: %lld page faults, %lld preemptions\n",
                          static_cast<long long>(f.page_faults), static_cast<long long>(f.preemptions));
            out += buf;
        }
        for (const CallbackTime& c : f.callbacks) {
            std::snprintf(buf, sizeof buf, "  %.3f ms in %d call%s: %s ", c.ms, c.calls,
                          c.calls == 1 ? "" : "s", callback_kind_name(c.kind));
            out += buf;
            out += c.name;
            if (c.gl_ms > 0.0) {
                std::snprintf(buf, sizeof buf, ", GL %.3f ms", c.gl_ms);
                out += buf;
            }
            out += '\n';
        }
        out += detail::frame_gl_functions_line(f.gl_functions);
    }
    return out;
}

namespace {
std::vector<TailGroup> tail_groups(const std::vector<int>& label_of_frame, const std::vector<double>& ms,
                                   double threshold_ms) {
    const auto& labels = ft().labels;
    std::vector<TailGroup> groups(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) groups[i].what = labels[i];
    for (std::size_t i = 0; i < ms.size() && i < label_of_frame.size(); ++i) {
        if (ms[i] <= threshold_ms || label_of_frame[i] < 0) continue;
        TailGroup& g = groups[static_cast<std::size_t>(label_of_frame[i])];
        g.frames += 1;
        g.ms += ms[i];
    }
    std::erase_if(groups, [](const TailGroup& g) { return g.frames == 0; });
    std::sort(groups.begin(), groups.end(), [](const TailGroup& a, const TailGroup& b) {
        return a.frames != b.frames ? a.frames > b.frames : a.what < b.what;
    });
    return groups;
}
}  // namespace

FrameTail frame_tail(double threshold_ms, bool own) {
    const auto& f = ft();
    const std::vector<double>& ms = own ? f.own_ms : f.frames_ms;
    FrameTail t;
    t.threshold_ms = threshold_ms;
    t.own = own;
    t.of = static_cast<std::int64_t>(ms.size());
    for (std::size_t i = 0; i < ms.size() && i < f.frame_heaviest.size(); ++i)
        if (ms[i] > threshold_ms && f.frame_heaviest[i] >= 0) t.frames += 1;
    t.by_callback = tail_groups(f.frame_heaviest, ms, threshold_ms);
    t.by_step = tail_groups(f.frame_step, ms, threshold_ms);
    return t;
}

std::string frame_tail_report(const FrameTail& tail, std::size_t groups) {
    std::string out;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s over %.3f ms: %lld of %lld\n", tail.own ? "own time" : "frames",
                  tail.threshold_ms,
                  static_cast<long long>(tail.frames), static_cast<long long>(tail.of));
    out += buf;
    const auto list = [&](const char* title, const std::vector<TailGroup>& g) {
        if (g.empty()) return;
        out += title;
        for (std::size_t i = 0; i < g.size() && i < groups; ++i) {
            std::snprintf(buf, sizeof buf, "  %lld frames, %.1f ms: ", static_cast<long long>(g[i].frames), g[i].ms);
            out += buf;
            out += g[i].what;
            out += '\n';
        }
    };
    list(" by the callback that took most of the frame:\n", tail.by_callback);
    list(" by script step:\n", tail.by_step);
    return out;
}

}  // namespace simhost
