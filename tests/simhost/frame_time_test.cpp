// Frame time: figures over known frame times, which CPU time counts, and the
// report of the slowest frames.
#include <sys/mman.h>
#include <time.h>

#include <cstring>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMMenus.h"
#include "XPLMProcessing.h"
#include "XPLMUtilities.h"
#include "cpu_burn.h"
#include "host_fixture.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"

namespace {

struct Case {
    std::vector<double> ms;
    double median, p99, max;
};

TEST(FrameStats, MedianP99AndMaxOfKnownTimes) {
    std::vector<double> hundred(100), two_hundred(200);
    std::iota(hundred.begin(), hundred.end(), 1.0);
    std::iota(two_hundred.begin(), two_hundred.end(), 1.0);
    std::shuffle(hundred.begin(), hundred.end(), std::mt19937(7));
    std::vector<double> spike(1000, 0.25);
    spike[500] = 40.0;
    const Case cases[] = {
        {{3.0}, 3.0, 3.0, 3.0},
        {{5.0, 1.0, 3.0}, 3.0, 5.0, 5.0},
        {{4.0, 1.0, 2.0, 3.0}, 2.5, 4.0, 4.0},
        {hundred, 50.5, 99.0, 100.0},
        {two_hundred, 100.5, 198.0, 200.0},
        {spike, 0.25, 0.25, 40.0},  // one slow frame in a thousand shows only in max
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms.size());
        const simhost::FrameStats s = simhost::summarize_frame_times(c.ms);
        EXPECT_EQ(s.frames, static_cast<std::int64_t>(c.ms.size()));
        EXPECT_DOUBLE_EQ(s.median_ms, c.median);
        EXPECT_DOUBLE_EQ(s.p99_ms, c.p99);
        EXPECT_DOUBLE_EQ(s.max_ms, c.max);
    }
    const simhost::FrameStats none = simhost::summarize_frame_times({});
    EXPECT_EQ(none.frames, 0);
    EXPECT_EQ(none.max_ms, 0.0);
}

TEST(FrameStats, OneLine) {
    simhost::FrameStats s;
    s.frames = 1800;
    s.median_ms = 0.1204;
    s.p99_ms = 0.85;
    s.max_ms = 12.5;
    EXPECT_EQ(simhost::frame_stats_line(s),
              "frame time: median 0.120 ms, p99 0.850 ms, max 12.500 ms over 1800 frames");
}

using simhosttest::burn;

int burn_command(XPLMCommandRef, XPLMCommandPhase phase, void*) {
    if (phase == xplm_CommandBegin) burn(1.0);
    return 1;
}

float burn_loop(float, float, int, void* refcon) {
    burn(2.0);
    XPLMCommandOnce(static_cast<XPLMCommandRef>(refcon));  // nested: counts once
    return -1.0f;
}

void burn_draw(XPLMWindowID, void*) { burn(0.5); }

class FrameTimeTest : public HostTest {};

TEST_F(FrameTimeTest, CallbacksCountOnceAndHostWorkNotAtAll) {
    XPLMCommandRef cmd = XPLMCreateCommand("Zoltair/Test/Burn", "Burn");
    XPLMRegisterCommandHandler(cmd, burn_command, 1, nullptr);
    XPLMRegisterFlightLoopCallback(burn_loop, -1.0f, cmd);
    XPLMCreateWindow_t params = ShownWindowParams(burn_draw);
    simhost::windows::complete_callbacks(params);
    ASSERT_NE(XPLMCreateWindowEx(&params), nullptr);
    // The simulator's own work in both phases.
    simhost::add_frame_hook(simhost::FramePhase::Physics, [] { burn(20.0); });
    simhost::add_frame_hook(simhost::FramePhase::Draw, [] { burn(20.0); });

    simhost::advance_frames(10);
    const simhost::FrameStats s = simhost::frame_stats();
    EXPECT_EQ(s.frames, 10);
    // 2 + 1 + 0.5 ms of callbacks a frame; the command inside the loop does
    // not count twice (5.5 ms), the 40 ms of the host not at all. The bound
    // of the slowest frame leaves room for a loaded machine (first-frame
    // work, scheduling) but not for either half of the host's work.
    EXPECT_GE(s.median_ms, 3.5);
    EXPECT_LT(s.median_ms, 4.4);
    EXPECT_LT(s.max_ms, 15.0);
}

int g_menu_clicks = 0;
void burn_menu(void*, void*) {
    ++g_menu_clicks;
    burn(5.0);
}

TEST_F(FrameTimeTest, CallbacksBetweenFramesCountTowardsTheNextFrame) {
    XPLMMenuID plugins = XPLMFindPluginsMenu();
    const int slot = XPLMAppendMenuItem(plugins, "Zoltair", nullptr, 0);
    XPLMMenuID menu = XPLMCreateMenu("Zoltair", plugins, slot, burn_menu, nullptr);
    XPLMAppendMenuItem(menu, "Burn", nullptr, 0);

    simhost::advance_frames(3);
    simhost::click_menu("Plugins/Zoltair/Burn");
    simhost::advance_frames(2);
    ASSERT_EQ(g_menu_clicks, 1);
    simhost::FrameStats s = simhost::frame_stats();
    EXPECT_EQ(s.frames, 5);
    EXPECT_EQ(s.median_ms, 0.0);  // frames without callbacks cost nothing
    EXPECT_GE(s.max_ms, 5.0);

    simhost::reset_frame_stats();
    simhost::click_menu("Plugins/Zoltair/Burn");
    simhost::reset_frame_stats();  // also drops the frame begun
    simhost::advance_frames(4);
    s = simhost::frame_stats();
    EXPECT_EQ(s.frames, 4);
    EXPECT_EQ(s.max_ms, 0.0);

    simhost::init(simhost::config());
    EXPECT_EQ(simhost::frame_stats().frames, 0);
}

// The slow-frame report: a window "Ledger" whose mouse, key and draw
// callbacks burn on demand, and a flight loop that burns by frame number.
// Seven frames of 3 ms and more against seven of 1 ms and less: the gap
// keeps which frames are the slowest clear of a loaded machine's noise.
const double kLoopBurn[] = {0.9, 4.2, 0.3, 3.0, 3.6, 0.5, 0.2, 0.6, 3.3, 3.9, 0.8, 4.8, 1.0, 4.5};
bool g_nested_draw = false;
XPLMCommandRef g_heavy = nullptr;

float ledger_tick(float, float, int, void*) {
    const std::int64_t frame = simhost::frame_count();
    if (frame >= 1 && frame <= 14) burn(kLoopBurn[frame - 1]);
    return -1.0f;
}

void ledger_draw(XPLMWindowID, void*) {
    if (!g_nested_draw) return;
    burn(2.0);
    XPLMCommandOnce(g_heavy);  // begin and end: their own time goes to the command
}

int ledger_mouse(XPLMWindowID, int, int, XPLMMouseStatus status, void*) {
    if (status == xplm_MouseDown) burn(6.0);
    return 1;
}

void ledger_key(XPLMWindowID, char, XPLMKeyFlags flags, char, void*, int losing) {
    if (!losing && (flags & xplm_DownFlag)) burn(4.0);
}

int heavy_command(XPLMCommandRef, XPLMCommandPhase phase, void*) {
    if (phase == xplm_CommandBegin) burn(5.0);
    return 1;
}

TEST_F(FrameTimeTest, SlowestFramesNameTheirCallbacksAndScriptSteps) {
    g_nested_draw = false;
    g_heavy = XPLMCreateCommand("Zoltair/Test/Heavy", "Heavy");
    XPLMRegisterCommandHandler(g_heavy, heavy_command, 1, nullptr);
    XPLMRegisterFlightLoopCallback(ledger_tick, -1.0f, nullptr);
    XPLMCreateWindow_t params = ShownWindowParams(ledger_draw);
    params.handleMouseClickFunc = ledger_mouse;
    params.handleKeyFunc = ledger_key;
    simhost::windows::complete_callbacks(params);
    XPLMWindowID w = XPLMCreateWindowEx(&params);
    ASSERT_NE(w, nullptr);
    XPLMSetWindowTitle(w, "Ledger");
    XPLMTakeKeyboardFocus(w);

    simhost::run_script(
        "frames 14\n"
        "click 150 250\n"
        "frames 1\n"
        "type ab\n"
        "frames 3\n");
    g_nested_draw = true;
    simhost::run_script("frames 1\n");
    g_nested_draw = false;
    simhost::advance_frames(2);

    struct Want {
        std::int64_t frame;
        double ms;  // the burn of the slowest callback
        simhost::CallbackKind kind;
        std::string name;
        int calls;
        std::vector<std::string> steps;
    };
    using K = simhost::CallbackKind;
    const std::string ledger = "\"Ledger\"";
    const std::vector<std::string> loop_step = {"line 1: frames 14"};
    // The ten slowest, in no order: the report's own order is by measured
    // time, which is checked apart.
    const Want want[] = {
        {16, 8.0, K::Key, ledger, 4, {"line 4: type ab", "line 5: frames 3"}},
        {19, 5.0, K::Command, "Zoltair/Test/Heavy", 2, {"line 1: frames 1"}},
        {15, 6.0, K::Mouse, ledger, 2, {"line 2: click 150 250", "line 3: frames 1"}},
        {2, 4.2, K::FlightLoop, "ledger_tick", 1, loop_step},
        {4, 3.0, K::FlightLoop, "ledger_tick", 1, loop_step},
        {5, 3.6, K::FlightLoop, "ledger_tick", 1, loop_step},
        {9, 3.3, K::FlightLoop, "ledger_tick", 1, loop_step},
        {10, 3.9, K::FlightLoop, "ledger_tick", 1, loop_step},
        {12, 4.8, K::FlightLoop, "ledger_tick", 1, loop_step},
        {14, 4.5, K::FlightLoop, "ledger_tick", 1, loop_step},
    };
    const std::vector<simhost::SlowFrame> slow = simhost::slowest_frames();
    ASSERT_EQ(slow.size(), std::size(want));
    const simhost::SlowFrame* nested_frame = nullptr;
    for (std::size_t i = 0; i < slow.size(); ++i) {
        const simhost::SlowFrame& f = slow[i];
        SCOPED_TRACE(f.frame);
        if (i > 0) {
            EXPECT_LE(f.ms, slow[i - 1].ms);  // slowest first
        }
        const Want* w = std::find_if(std::begin(want), std::end(want), [&](const Want& x) { return x.frame == f.frame; });
        ASSERT_NE(w, std::end(want)) << "frame " << f.frame << " is not among the slowest";
        if (f.frame == 19) nested_frame = &f;
        EXPECT_EQ(f.script_steps, w->steps);
        ASSERT_FALSE(f.callbacks.empty());
        const simhost::CallbackTime& top = f.callbacks.front();
        EXPECT_STREQ(simhost::callback_kind_name(top.kind), simhost::callback_kind_name(w->kind));
        EXPECT_NE(top.name.find(w->name), std::string::npos) << top.name;
        EXPECT_EQ(top.calls, w->calls);
        EXPECT_GE(top.ms, w->ms);
        double sum = 0;
        for (const auto& c : f.callbacks) {
            EXPECT_LE(c.ms, top.ms);
            sum += c.ms;
        }
        EXPECT_NEAR(sum, f.ms, 1e-6);  // every callback's own time, nothing twice
    }
    // The nested frame: the draw keeps only its own time, without the command's.
    ASSERT_NE(nested_frame, nullptr);
    const auto& nested = nested_frame->callbacks;
    ASSERT_GE(nested.size(), 2u);
    EXPECT_STREQ(simhost::callback_kind_name(nested[1].kind), "window draw");
    EXPECT_EQ(nested[1].name, ledger);
    EXPECT_GE(nested[1].ms, 2.0);
    EXPECT_LT(nested[1].ms, nested[0].ms);

    // The tail over 2.5 ms: the ten frames above, by the callback that took
    // most of each (the nested frame's is the command) and by script step.
    const simhost::FrameTail tail = simhost::frame_tail(2.5);
    EXPECT_EQ(tail.frames, 10);
    EXPECT_EQ(tail.of, simhost::frame_stats().frames);
    const auto counts = [](const std::vector<simhost::TailGroup>& groups) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& g : groups) out.emplace_back(g.what, g.frames);
        return out;
    };
    using Counts = std::vector<std::pair<std::string, std::int64_t>>;
    ASSERT_FALSE(tail.by_callback.empty());
    EXPECT_EQ(tail.by_callback[0].what.rfind("flight loop ", 0), 0u) << tail.by_callback[0].what;
    EXPECT_NE(tail.by_callback[0].what.find("ledger_tick"), std::string::npos) << tail.by_callback[0].what;
    EXPECT_EQ(tail.by_callback[0].frames, 7);
    EXPECT_EQ(counts({tail.by_callback.begin() + 1, tail.by_callback.end()}),
              (Counts{{"command Zoltair/Test/Heavy", 1}, {"key " + ledger, 1}, {"mouse " + ledger, 1}}));
    EXPECT_EQ(counts(tail.by_step), (Counts{{"line 1: frames 14", 7},
                                            {"line 1: frames 1", 1},
                                            {"line 3: frames 1", 1},
                                            {"line 5: frames 3", 1}}));
    const std::string report = simhost::frame_tail_report(tail, 2);
    EXPECT_EQ(report.substr(0, report.find('\n')), "frames over 2.500 ms: 10 of " + std::to_string(tail.of));
    EXPECT_NE(report.find("  7 frames, "), std::string::npos) << report;
    EXPECT_EQ(report.find("mouse"), std::string::npos) << report;  // beyond the two groups asked for

    simhost::reset_frame_stats();
    EXPECT_TRUE(simhost::slowest_frames().empty());
    EXPECT_EQ(simhost::frame_tail(0.0).frames, 0);
}

TEST(FrameStats, SlowFramesReport) {
    using K = simhost::CallbackKind;
    std::vector<simhost::SlowFrame> frames(2);
    frames[0].frame = 812;
    frames[0].ms = 55.9;
    frames[0].script_steps = {"line 80: click 770 658", "line 81: wait 1"};
    frames[0].gl_ms = 40.0;
    frames[0].callbacks = {{K::WindowDraw, "\"Main Window\"", 1, 54.1, 40.0},
                           {K::Mouse, "\"Main Window\"", 2, 1.8}};
    frames[1].frame = 9;
    frames[1].ms = 2.25;
    frames[1].script_steps = {""};
    frames[1].callbacks = {{K::FlightLoop, "tick(float, float, int, void*)", 3, 2.25}};
    frames[1].page_faults = 1200;
    frames[1].preemptions = 3;
    EXPECT_EQ(simhost::slow_frames_report(frames),
              "slow frame 1: frame 812, 55.900 ms (GL 40.000 ms), script line 80: click 770 658 -> line 81: wait 1\n"
              "  54.100 ms in 1 call: window draw \"Main Window\", GL 40.000 ms\n"
              "  1.800 ms in 2 calls: mouse \"Main Window\"\n"
              "slow frame 2: frame 9, 2.250 ms, script (none)\n"
              "  thread: 1200 page faults, 3 preemptions\n"
              "  2.250 ms in 3 calls: flight loop tick(float, float, int, void*)\n");
    EXPECT_EQ(simhost::slow_frames_report({}), "");

    simhost::FrameStats own;
    own.median_ms = 0.1;
    own.p99_ms = 0.5;
    own.max_ms = 9.25;
    EXPECT_EQ(simhost::own_frame_stats_line(own, 30.0, 1200, 120.0),
              "own time (GL excluded): median 0.100 ms, p99 0.500 ms, max 9.250 ms; GL 30.000 ms in 1200 calls, "
              "25.0% of the frame time");
}

// A draw callback that spends part of its time in GL spans, one nested.
void gl_draw(XPLMWindowID, void*) {
    burn(1.0);
    const simhost::GlSpan outer;
    burn(1.0);
    const simhost::GlSpan inner;  // counts once, inside the outer span
    burn(1.0);
}

TEST_F(FrameTimeTest, GlSpansAreTheCallbacksGlShare) {
    simhost::set_gl_spans(true);
    {
        const simhost::GlSpan outside;  // no callback runs: not counted
        burn(1.0);
    }
    XPLMCreateWindow_t params = ShownWindowParams(gl_draw);
    simhost::windows::complete_callbacks(params);
    XPLMWindowID w = XPLMCreateWindowEx(&params);
    ASSERT_NE(w, nullptr);
    XPLMSetWindowTitle(w, "Gauge");
    simhost::advance_frames(4);

    EXPECT_EQ(simhost::gl_span_count(), 4);
    EXPECT_GE(simhost::gl_span_ms(), 8.0);
    const simhost::FrameStats all = simhost::frame_stats(), own = simhost::own_frame_stats();
    EXPECT_EQ(own.frames, 4);
    EXPECT_GE(all.median_ms, 3.0);
    EXPECT_GE(own.median_ms, 1.0);
    EXPECT_LE(own.median_ms, all.median_ms - 2.0);
    EXPECT_GE(simhost::total_frame_ms(), simhost::gl_span_ms() + 4.0);
    const std::vector<simhost::SlowFrame> slow = simhost::slowest_frames();
    ASSERT_FALSE(slow.empty());
    ASSERT_FALSE(slow[0].callbacks.empty());
    const simhost::CallbackTime& draw = slow[0].callbacks.front();
    EXPECT_EQ(draw.name, "\"Gauge\"");
    EXPECT_GE(draw.gl_ms, 2.0);
    EXPECT_LE(draw.gl_ms, draw.ms - 1.0);
    EXPECT_DOUBLE_EQ(slow[0].gl_ms, draw.gl_ms);
    // Over 2.5 ms: every frame in all, none by its own time.
    EXPECT_EQ(simhost::frame_tail(2.5).frames, 4);
    const simhost::FrameTail own_tail = simhost::frame_tail(2.5, true);
    EXPECT_EQ(own_tail.frames, 0);
    EXPECT_EQ(simhost::frame_tail_report(own_tail, 5), "own time over 2.500 ms: 0 of 4\n");

    simhost::reset_frame_stats();
    EXPECT_EQ(simhost::gl_span_count(), 0);
    EXPECT_EQ(simhost::own_frame_stats().frames, 0);

    simhost::set_gl_spans(false);  // off: nothing counted
    simhost::advance_frames(2);
    EXPECT_EQ(simhost::gl_span_count(), 0);
}

// Touches 8 MB of fresh pages, from a draw callback or a menu click.
void touch_fresh_pages() {
    constexpr std::size_t kBytes = 8u << 20;
    void* p = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    std::memset(p, 1, kBytes);
    munmap(p, kBytes);
}
void fault_draw(XPLMWindowID, void*) { touch_fresh_pages(); }
void fault_menu(void*, void*) { touch_fresh_pages(); }

TEST_F(FrameTimeTest, ASlowFrameCountsTheThreadsPageFaults) {
    XPLMCreateWindow_t params = ShownWindowParams(fault_draw);
    simhost::windows::complete_callbacks(params);
    XPLMWindowID window = XPLMCreateWindowEx(&params);
    ASSERT_NE(window, nullptr);
    simhost::advance_frames(1);
    std::vector<simhost::SlowFrame> slow = simhost::slowest_frames();
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_GE(slow[0].page_faults, 2048);  // one per 4 KB page at least
    EXPECT_NE(simhost::slow_frames_report(slow).find(" page faults, "), std::string::npos);

    // A click between frames is the next frame's, its page faults too.
    XPLMMenuID plugins = XPLMFindPluginsMenu();
    const int slot = XPLMAppendMenuItem(plugins, "Zoltair", nullptr, 0);
    XPLMMenuID menu = XPLMCreateMenu("Zoltair", plugins, slot, fault_menu, nullptr);
    XPLMAppendMenuItem(menu, "Touch", nullptr, 0);
    XPLMDestroyWindow(window);
    simhost::advance_frames(1);
    simhost::reset_frame_stats();
    simhost::click_menu("Plugins/Zoltair/Touch");
    simhost::advance_frames(1);
    slow = simhost::slowest_frames();
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_GE(slow[0].page_faults, 2048);
}

// A clock that moves a fixed step on each read, and a draw callback of many
// GL spans around nothing, then 1 ms of its own: every figure is known.
constexpr std::int64_t kReadNs = 1000;
std::int64_t g_fake_ns = 0;
std::int64_t fake_clock() { return g_fake_ns += kReadNs; }
int g_empty_spans = 0;
void empty_spans_draw(XPLMWindowID, void*) {
    for (int i = 0; i < g_empty_spans; ++i) {
        const simhost::GlSpan span;
    }
    g_fake_ns += 1'000'000;
}

int g_stepped_draws = 0;
void stepped_draw(XPLMWindowID, void*) {
    ++g_stepped_draws;
    g_fake_ns += 1'000'000;
}

struct FakeFrameClock {
    FakeFrameClock() {
        simhost::set_frame_clock(&fake_clock);
        simhost::set_gl_span_cost_ns(-1);  // measured anew, on this clock
    }
    ~FakeFrameClock() {
        simhost::set_gl_spans(false);
        simhost::set_frame_clock(nullptr);
        simhost::set_gl_span_cost_ns(-1);
    }
};

TEST_F(FrameTimeTest, TheSpansOwnClockReadsAreNeitherTheFramesNorGl) {
    const FakeFrameClock clock;
    simhost::set_gl_spans(true);
    EXPECT_EQ(simhost::gl_span_cost_ns(), kReadNs);
    // Counted, the spans' reads would add 4 ms to each frame and 2 ms to GL.
    g_empty_spans = 2000;
    XPLMCreateWindow_t params = ShownWindowParams(empty_spans_draw);
    simhost::windows::complete_callbacks(params);
    ASSERT_NE(XPLMCreateWindowEx(&params), nullptr);
    simhost::advance_frames(3);

    const simhost::FrameStats all = simhost::frame_stats(), own = simhost::own_frame_stats();
    EXPECT_EQ(all.frames, 3);
    EXPECT_GE(all.median_ms, 1.0);
    EXPECT_LT(all.median_ms, 1.05);  // the callback's own reads, a few microseconds
    EXPECT_EQ(simhost::gl_span_ms(), 0.0);
    EXPECT_EQ(simhost::gl_span_count(), 3 * 2000);
    EXPECT_DOUBLE_EQ(own.median_ms, all.median_ms);
}

// Without pixels a capture draws the frame again: that drawing is the
// capture's, not a frame of the plug-in's. On the stepped clock each draw is
// 1 ms, so a counted redraw would make a frame of 2 ms.
TEST_F(FrameTimeTest, ACapturesRedrawIsNotCountedInAFrame) {
    const FakeFrameClock clock;
    simhost::set_pixels(false);
    g_stepped_draws = 0;
    XPLMCreateWindow_t params = ShownWindowParams(stepped_draw);
    simhost::windows::complete_callbacks(params);
    XPLMWindowID w = XPLMCreateWindowEx(&params);
    ASSERT_NE(w, nullptr);
    simhost::advance_frames(1);
    for (int i = 0; i < 4; ++i) {
        simhost::screenshot::pixel(10, 10);  // draws again: the last frame had no pixels
        simhost::advance_frames(1);
    }
    const simhost::FrameStats all = simhost::frame_stats();
    EXPECT_EQ(all.frames, 5);
    EXPECT_EQ(g_stepped_draws, 9);  // five frames and four redraws
    EXPECT_GE(all.median_ms, 1.0);
    EXPECT_LT(all.max_ms, 1.5);
    simhost::set_pixels(true);
}

}  // namespace
