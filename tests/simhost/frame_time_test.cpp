// Frame time: figures over known frame times, and which CPU time counts.
#include <time.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMMenus.h"
#include "XPLMProcessing.h"
#include "XPLMUtilities.h"
#include "host_fixture.h"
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

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Spends `ms` of this thread's CPU time.
void burn(double ms) {
    const double end = thread_cpu_ms() + ms;
    volatile unsigned sink = 0;
    while (thread_cpu_ms() < end) sink = sink + 1;
}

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
    XPLMCreateWindow_t params{};
    params.structSize = sizeof params;
    params.left = 100;
    params.top = 400;
    params.right = 400;
    params.bottom = 100;
    params.visible = 1;
    params.drawWindowFunc = burn_draw;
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

}  // namespace
