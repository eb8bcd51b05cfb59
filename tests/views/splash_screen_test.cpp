// The splash screen: its texts, the stage checklist, the load bar and the
// tips on the simulated clock, and its closing with and without a follow-up
// window.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/language.h"
#include "screen_fixture.h"
#include "views/dialogs/splash_screen.h"
#include "views/dialogs/startup_progress.h"
#include "ui/widgets/load_bar.h"

namespace screentest {
namespace {

TEST(StartupDots, StepThroughTheDotsAndStartAgainAfterFour) {
    int32_t step = 0;
    std::vector<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        seen.push_back(startup_screens::NextDots(step));
        ++step;
    }
    // After " ..." the step becomes 0 and is then counted on.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", " .", " ..", " ...", "", " .", " ..", " ..."}));
}

class Splash : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeReady();
        // A re-initialisation runs.
        stages_.reinit_running = true;
    }
    XSplashScreen* Open(const std::string& followUp) {
        g_create_wait_window("SplashScreen", followUp);
        auto* s = dynamic_cast<XSplashScreen*>(FindListedWindow("SplashScreen"));
        EXPECT_NE(s, nullptr);
        return s;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
};

TEST_F(Splash, ShowsTheTitleAndTheLogos) {
    XSplashScreen* s = Open("");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Value(s, "text_elem"), "Zoltair [V1.413]");
    EXPECT_EQ(Value(s, "fmod_logo"), global_get_textures_path() + "FMODLogo.png");
    EXPECT_EQ(Value(s, "splash_picture"), global_get_textures_path() + "logo2_dark.png");
}

TEST_F(Splash, ChecklistProgressAndStatusEveryHalfSecond) {
    G_WRAPPER::SetAirportLoaderDone();
    // The data synchronisation ran and the server answered with the error state.
    uint32_t check = 2;
    // Its job is made on a thread: polled until it has ended.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (G_WRAPPER::DataSync(0.0f, 0.0f, 0, &check) > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(G_WRAPPER::IsDataSyncRunning());
    G_WRAPPER::SetServerComState(666, 0, 2);
    G_WRAPPER::SetLoadProgress(30.0, 120.0);
    G_WRAPPER::SetSubProgress(4.0, 0.0);
    XSplashScreen* s = Open("");
    ASSERT_NE(s, nullptr);
    Seconds(1.2);
    const std::string heading = Value(s, "text_elem");
    EXPECT_EQ(heading.rfind(global_get_text(170), 0), 0u) << heading;
    const std::vector<std::string> lines = Lines(Value(s, "text_elem2"));
    ASSERT_EQ(lines.size(), 8u);
    const std::string done = global_get_text(165);
    EXPECT_EQ(lines[0], global_get_text(487) + done);
    EXPECT_EQ(lines[1], global_get_text(1421) + global_get_text(1450));
    EXPECT_EQ(lines[2], global_get_text(163) + done);
    // Unfinished stages show the heading's dots.
    const std::string dots = heading.substr(global_get_text(170).size());
    EXPECT_EQ(lines[3], global_get_text(162) + dots);
    EXPECT_EQ(lines[7], global_get_text(732) + dots);
    auto* bar = dynamic_cast<XLoadBar*>(Element(s, "load_bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->barValue, 25.0);
    EXPECT_DOUBLE_EQ(bar->secondValue, 0.0);
    EXPECT_EQ(bar->caption, G_WRAPPER::GetStatusText());

    // A main maximum of 0 keeps the bar's value; a secondary one counts.
    G_WRAPPER::SetLoadProgress(10.0, 0.0);
    G_WRAPPER::SetSubProgress(3.0, 12.0);
    Seconds(0.6);
    EXPECT_DOUBLE_EQ(bar->barValue, 25.0);
    EXPECT_DOUBLE_EQ(bar->secondValue, 25.0);

    // Accepted server reply: the line reads done.
    G_WRAPPER::SetServerComState(1, 0, 2);
    Seconds(0.6);
    EXPECT_EQ(Lines(Value(s, "text_elem2"))[1], global_get_text(1421) + done);
}

TEST_F(Splash, TheTipChangesEveryTenSeconds) {
    XSplashScreen* s = Open("");
    ASSERT_NE(s, nullptr);
    Frames(1);
    const std::string first = Value(s, "tips");
    ASSERT_GT(first.size(), 2u);
    EXPECT_EQ(first.front(), '"');
    EXPECT_EQ(first.back(), '"');
    Seconds(9.0);
    EXPECT_EQ(Value(s, "tips"), first);
    Seconds(1.5);
    const std::string second = Value(s, "tips");
    EXPECT_NE(second, first);
    EXPECT_EQ(second.front(), '"');
}

TEST_F(Splash, ClosesWhenLoadingEndsAndOpensTheFollowUpWindow) {
    XSplashScreen* s = Open("XMap");
    ASSERT_NE(s, nullptr);
    Seconds(3.0);
    EXPECT_EQ(OpenCount("SplashScreen"), 1);
    stages_.reinit_running = false;
    Seconds(0.7);
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_EQ(stages_.calls, std::vector<std::string>{"open XMap"});
}

// A start that failed opens nothing it was asked for: the game is not ready.
TEST_F(Splash, AFailedStartClosesItWithoutTheFollowUpWindow) {
    XSplashScreen* s = Open("XMap");
    ASSERT_NE(s, nullptr);
    Seconds(2.0);
    stages_.reinit_running = false;
    stages_.chain_failed = true;
    Seconds(0.7);
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_TRUE(stages_.calls.empty());
}

TEST_F(Splash, WithoutAFollowUpItOnlyCloses) {
    stages_.reinit_running = false;
    ASSERT_NE(Open(""), nullptr);
    // Loading has finished already: the first half-second step closes it.
    Frames(1);
    EXPECT_EQ(OpenCount("SplashScreen"), 1);
    Seconds(0.7);
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_TRUE(stages_.calls.empty());
}

}  // namespace
}  // namespace screentest
