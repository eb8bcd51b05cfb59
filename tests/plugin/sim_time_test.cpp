// The simulator clock moved to a game date-time, and the night scheme.
#include <gtest/gtest.h>

#include <vector>

#include "XPLMDataAccess.h"
#include "core/clock.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/settings_loader.h"
#include "plugin/seams.h"
#include "plugin/sim_time.h"
#include "plugin_fixture.h"

namespace {

class SimTimeTest : public plugintest::BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ResetSimTimeState();
        // Frozen simulator clocks: only the synchronisation moves them.
        simhost::set_int("sim/time/paused", 1);
        simhost::set_double("sim/flightmodel/position/longitude", 0.0);  // local time is zulu
        simhost::set_float("sim/time/zulu_time_sec", kZulu);
        simhost::set_dataref_write_hook("sim/time/zulu_time_sec", [this] {
            writes_.push_back(simhost::get_float("sim/time/zulu_time_sec") - kZulu);
        });
    }
    void TearDown() override
    {
        ResetSimTimeState();
        BridgeTest::TearDown();
    }

    // Runs frames until the move is over (or two simulated minutes passed).
    void RunSync()
    {
        for (int i = 0; i < 3600 && (IsSimTimeSyncRunning() || simhost::sim_time() < started_ + 0.2); ++i)
            simhost::step_frame();
    }
    void Start(int deltaSeconds)
    {
        started_ = simhost::sim_time();
        XDateTime when = GetSimDateTime();
        when.SetSeconds(when.GetSeconds() + deltaSeconds);
        StartSimTimeSync(when);
    }

    static constexpr float kZulu = 43200.0f;
    std::vector<float> writes_;
    double started_ = 0.0;
};

TEST_F(SimTimeTest, StepsOfTenMinutesLandOnTheTarget)
{
    struct Case {
        int delta;
        std::vector<float> writes;
    };
    const Case cases[] = {
        {1500, {600, 1500}},
        {2700, {600, 1200, 1800, 2700}},
        {-300, {-300}},
        {-1500, {-600, -1500}},
        {0, {}},
    };
    for (const Case& c : cases) {
        simhost::set_float("sim/time/zulu_time_sec", kZulu);
        writes_.clear();
        Start(c.delta);
        RunSync();
        EXPECT_EQ(writes_, c.writes) << c.delta;
        EXPECT_FALSE(IsSimTimeSyncRunning());
    }
}

TEST_F(SimTimeTest, FirstStepAfterATenthOfASecondThenEveryFrame)
{
    std::vector<double> times;
    simhost::set_dataref_write_hook("sim/time/zulu_time_sec", [&times] { times.push_back(simhost::sim_time()); });
    Start(2700);
    RunSync();
    ASSERT_EQ(times.size(), 4u);
    EXPECT_GE(times[0] - started_, 0.1 - 1e-6);
    EXPECT_LT(times[0] - started_, 0.1 + 1.0 / 30);
    // 0.03 s apart: the next frame each time.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 30, 1e-6);
}

TEST_F(SimTimeTest, SystemTimeIsSwitchedOff)
{
    simhost::set_int("sim/time/use_system_time", 1);
    EXPECT_TRUE(IsSystemTimeUsed());
    Start(600);
    RunSync();
    EXPECT_EQ(simhost::get_int("sim/time/use_system_time"), 0);
    EXPECT_FALSE(IsSystemTimeUsed());
}

TEST_F(SimTimeTest, SecondRequestRetargetsTheRunningMove)
{
    Start(2700);
    while (writes_.empty()) simhost::step_frame();
    ASSERT_TRUE(IsSimTimeSyncRunning());
    Start(300);  // from the clock as it now stands: 600 + 300
    RunSync();
    EXPECT_EQ(writes_, (std::vector<float>{600, 900}));
    EXPECT_FALSE(IsSimTimeSyncRunning());
    // A later request starts a new move.
    Start(-600);
    RunSync();
    EXPECT_EQ(writes_.back(), 300.0f);
}

TEST_F(SimTimeTest, DateTimeIsTodayAtTheSimulatorsLocalTime)
{
    simhost::set_float("sim/time/local_time_sec", 13 * 3600.0f + 25 * 60 + 7);
    int extra = 5;
    const std::tm t = GetSimDateTimeEx(&extra).ToLocal();
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(t.tm_hour, 13);
    EXPECT_EQ(t.tm_min, 25);
    EXPECT_EQ(t.tm_sec, 7);
    EXPECT_EQ(GetSimLocalTimeSec(), 13 * 3600 + 25 * 60 + 7);
}

TEST_F(SimTimeTest, NightSchemeAtDuskAndConfiguredSchemeAtDawn)
{
    global_set_ini_value("SETTINGS", "color_scheme", DataCont(3));
    G_WRAPPER::LoadColorScheme(3, true);
    simhost::set_float("sim/time/local_time_sec", 5 * 3600.0f + 3599);
    GetSimDateTime();
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 2u);
    // Further night readings leave a scheme chosen meanwhile alone.
    G_WRAPPER::LoadColorScheme(4, true);
    simhost::set_float("sim/time/local_time_sec", 23 * 3600.0f);
    GetSimDateTime();
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 4u);
    simhost::set_float("sim/time/local_time_sec", 6 * 3600.0f);
    GetSimDateTime();
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 3u);
    simhost::set_float("sim/time/local_time_sec", 17 * 3600.0f + 3599);
    G_WRAPPER::LoadColorScheme(4, true);
    GetSimDateTime();
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 4u);
    simhost::set_float("sim/time/local_time_sec", 18 * 3600.0f);
    GetSimDateTime();
    EXPECT_EQ(G_WRAPPER::GetColorScheme(), 2u);
}

// The game's current date-time is the simulator's local time on today's
// date; without the shell it is the clock module's.
TEST_F(SimTimeTest, GameTimeFollowsTheSimulatorsLocalClock)
{
    zclock::SetWallSecondsForTest(1781600000);  // 2026-06-16, no zone changes its clocks that day
    struct Case {
        double lon;
        float zulu;
        int hour, minute;
    };
    const Case cases[] = {
        {7.4971, 12 * 3600.0f, 12, 0},              // Bern: zulu
        {-122.308, 12 * 3600.0f, 4, 0},             // eight hours west
        {16.57, 23 * 3600.0f + 31 * 60, 0, 31},     // past midnight: still today's date
        {7.4971, 9 * 3600.0f + 30 * 60 + 20, 9, 30},
    };
    InstallSeams();
    const std::tm today = XDateTime().ToLocal();
    for (const Case& c : cases) {
        simhost::set_double("sim/flightmodel/position/longitude", c.lon);
        XPLMSetDataf(XPLMFindDataRef("sim/time/zulu_time_sec"), c.zulu);
        const std::tm t = G_WRAPPER::GetActDateTime().ToLocal();
        EXPECT_EQ(t.tm_hour, c.hour) << c.lon << " " << c.zulu;
        EXPECT_EQ(t.tm_min, c.minute) << c.lon << " " << c.zulu;
        EXPECT_EQ(t.tm_yday, today.tm_yday) << c.lon << " " << c.zulu;
    }
    RemoveSeams();
    EXPECT_EQ(G_WRAPPER::GetActDateTime().GetSeconds(), 1781600000);
    zclock::UseSystemClocks();
}

}  // namespace
