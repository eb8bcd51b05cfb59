// GL time per function: which GL calls a slow frame's time went to.
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "cpu_burn.h"
#include "host_fixture.h"
#include "simhost/window_host.h"

namespace gl_functions_test {

using simhosttest::burn;

int g_frame = 0;

// Every frame three cheap draws and a nested span; the third frame one long
// upload as well.
void draw(XPLMWindowID, void*) {
    ++g_frame;
    for (int i = 0; i < 3; ++i) {
        const simhost::GlSpan span("glDrawArrays");
        burn(0.05);
    }
    {
        const simhost::GlSpan outer("XPLMBindTexture2d");
        const simhost::GlSpan inner("glBindTexture");  // inside the outer: its time is the outer's
        burn(0.05);
    }
    if (g_frame == 3) {
        const simhost::GlSpan span("glTexImage2D");
        burn(6.0);
    }
}

const simhost::GlFunctionTime* find(const std::vector<simhost::GlFunctionTime>& v, const std::string& name) {
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& g) { return g.function == name; });
    return it == v.end() ? nullptr : &*it;
}

class GlFunctionsTest : public HostTest {
protected:
    void TearDown() override {
        simhost::set_gl_spans(false);
        HostTest::TearDown();
    }
};

TEST_F(GlFunctionsTest, SlowFrameNamesItsGlCalls) {
    g_frame = 0;
    simhost::set_gl_spans(true);
    XPLMCreateWindow_t params = ShownWindowParams(draw);
    simhost::windows::complete_callbacks(params);
    ASSERT_NE(XPLMCreateWindowEx(&params), nullptr);
    simhost::advance_frames(4);

    // Overall: the outermost span's name only, most time first.
    const std::vector<simhost::GlFunctionTime> all = simhost::gl_function_times();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].function, "glTexImage2D");
    EXPECT_EQ(all[0].calls, 1);
    EXPECT_GE(all[0].max_ms, 6.0);
    const simhost::GlFunctionTime* draws = find(all, "glDrawArrays");
    ASSERT_NE(draws, nullptr);
    EXPECT_EQ(draws->calls, 12);
    EXPECT_LT(draws->max_ms, all[0].max_ms);
    EXPECT_EQ(find(all, "glBindTexture"), nullptr);
    ASSERT_NE(find(all, "XPLMBindTexture2d"), nullptr);
    EXPECT_EQ(find(all, "XPLMBindTexture2d")->calls, 4);
    double sum = 0.0;
    for (const auto& g : all) sum += g.ms;
    EXPECT_NEAR(sum, simhost::gl_span_ms(), 1e-6);

    // The slowest frame holds its own calls only, the upload first.
    const std::vector<simhost::SlowFrame> slow = simhost::slowest_frames();
    ASSERT_FALSE(slow.empty());
    const std::vector<simhost::GlFunctionTime>& mine = slow[0].gl_functions;
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].function, "glTexImage2D");
    EXPECT_EQ(find(mine, "glDrawArrays")->calls, 3);
    const std::string report = simhost::slow_frames_report({slow[0]});
    EXPECT_NE(report.find("\n  GL: glTexImage2D "), std::string::npos) << report;
    for (std::size_t i = 1; i < slow.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(find(slow[i].gl_functions, "glTexImage2D"), nullptr);
        EXPECT_EQ(find(slow[i].gl_functions, "glDrawArrays")->calls, 3);
    }

    simhost::reset_frame_stats();
    EXPECT_TRUE(simhost::gl_function_times().empty());
}

TEST(GlFunctionsReport, Lines) {
    const std::vector<simhost::GlFunctionTime> fns = {
        {"glTexImage2D", 1, 30.5, 30.5},
        {"glDrawRangeElements", 240, 2.25, 0.125},
        {"glBindTexture", 1, 0.004, 0.004},
    };
    EXPECT_EQ(simhost::gl_functions_report(fns, 2),
              "GL by function:\n"
              "  glTexImage2D 30.500 ms in 1 call, longest 30.500 ms\n"
              "  glDrawRangeElements 2.250 ms in 240 calls, longest 0.125 ms\n");
    EXPECT_EQ(simhost::gl_functions_report({}, 5), "");

    simhost::SlowFrame f;
    f.frame = 60689;
    f.ms = 34.5;
    f.gl_ms = 32.754;
    f.script_steps = {"line 179: flight-idle"};
    f.callbacks = {{simhost::CallbackKind::WindowDraw, "\"Tablet\"", 1, 34.5, 32.754}};
    f.gl_functions = fns;
    EXPECT_EQ(simhost::slow_frames_report({f}),
              "slow frame 1: frame 60689, 34.500 ms (GL 32.754 ms), script line 179: flight-idle\n"
              "  34.500 ms in 1 call: window draw \"Tablet\", GL 32.754 ms\n"
              "  GL: glTexImage2D 30.500 ms in 1, glDrawRangeElements 2.250 ms in 240 (longest 0.125 ms), "
              "glBindTexture 0.004 ms in 1\n");
}

}  // namespace gl_functions_test
