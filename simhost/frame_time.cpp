// Main-thread CPU time inside the plug-ins' callbacks, per frame.
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct FrameTime {
    std::vector<double> frames_ms;  // closed frames
    std::int64_t pending_ns = 0;    // the frame being run
    int depth = 0;                  // nested callbacks count once
};

FrameTime& ft() {
    static FrameTime f;
    return f;
}

std::int64_t thread_cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

const bool g_reset_hook = (add_reset_hook([] { reset_frame_stats(); }), true);

}  // namespace

namespace detail {

PluginCallback::PluginCallback(XPLMPluginID owner) : context_(owner) {
    // Callbacks on other threads (none expected) are not the frame's.
    if (!on_main_thread()) return;
    outermost_ = ft().depth++ == 0;
    if (outermost_) start_ns_ = thread_cpu_ns();
}

PluginCallback::~PluginCallback() {
    if (!on_main_thread()) return;
    if (outermost_) ft().pending_ns += thread_cpu_ns() - start_ns_;
    ft().depth -= 1;
}

void end_frame_time() {
    auto& f = ft();
    f.frames_ms.push_back(static_cast<double>(f.pending_ns) / 1e6);
    f.pending_ns = 0;
}

}  // namespace detail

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

void reset_frame_stats() {
    auto& f = ft();
    f.frames_ms.clear();
    f.pending_ns = 0;
}

std::string frame_stats_line(const FrameStats& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame time: median %.3f ms, p99 %.3f ms, max %.3f ms over %lld frames",
                  s.median_ms, s.p99_ms, s.max_ms, static_cast<long long>(s.frames));
    return buf;
}

}  // namespace simhost
