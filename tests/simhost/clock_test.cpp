// The simulator's clocks: local time is zulu plus the aircraft's time zone,
// the local time at start, and the computer's clock under use_system_time.
#include <cmath>

#include "XPLMDataAccess.h"
#include "host_fixture.h"
#include "simhost/flight_host.h"

namespace {

constexpr const char* kZulu = "sim/time/zulu_time_sec";
constexpr const char* kLocal = "sim/time/local_time_sec";

class ClockTest : public HostTest {
protected:
    static float Zulu() { return simhost::get_float(kZulu); }
    static float Local() { return simhost::get_float(kLocal); }
    static void PluginWritesZulu(float seconds) { XPLMSetDataf(XPLMFindDataRef(kZulu), seconds); }
};

TEST_F(ClockTest, LocalTimeIsZuluPlusTheTimeZoneOfTheAircraft) {
    struct Case {
        const char* where;
        double lon;
        float zulu;
        float local;
    };
    const Case cases[] = {
        {"Bern", 7.4971, 12 * 3600.0f, 12 * 3600.0f},
        {"past half a zone east", 7.6, 12 * 3600.0f, 13 * 3600.0f},
        {"Vienna", 16.57, 23 * 3600.0f + 1800, 1800.0f},
        {"Seattle", -122.308, 3 * 3600.0f, 19 * 3600.0f},
        {"date line", 179.9, 20 * 3600.0f, 8 * 3600.0f},
        {"Greenwich", 0.0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        simhost::flight::place(46.9, c.lon, 0, 0, 0);
        PluginWritesZulu(c.zulu);
        EXPECT_FLOAT_EQ(Local(), c.local) << c.where;  // at once, without a frame
        simhost::step_frame();
        EXPECT_NEAR(Local(), c.local + 1.0f / 30, 1e-2) << c.where;
        EXPECT_NEAR(Zulu(), c.zulu + 1.0f / 30, 1e-2) << c.where;
    }
}

TEST_F(ClockTest, MovingTheAircraftMovesLocalTimeNotZulu) {
    simhost::flight::place(46.9, 7.4971, 0, 0, 0);
    PluginWritesZulu(10 * 3600.0f);
    simhost::flight::place(40.6, -73.8, 0, 0, 0);  // five zones west
    EXPECT_FLOAT_EQ(Zulu(), 10 * 3600.0f);
    EXPECT_FLOAT_EQ(Local(), 5 * 3600.0f);
}

TEST_F(ClockTest, LocalTimeIsReadOnlyForPlugins) {
    simhost::flight::place(46.9, 7.4971, 0, 0, 0);
    PluginWritesZulu(12 * 3600.0f);
    XPLMDataRef local = XPLMFindDataRef(kLocal);
    EXPECT_EQ(XPLMCanWriteDataRef(local), 0);
    XPLMSetDataf(local, 4 * 3600.0f);
    EXPECT_FLOAT_EQ(Local(), 12 * 3600.0f);
    // The host sets local time by moving zulu.
    simhost::set_float(kLocal, 4 * 3600.0f);
    EXPECT_FLOAT_EQ(Zulu(), 4 * 3600.0f);
    EXPECT_FLOAT_EQ(Local(), 4 * 3600.0f);
}

TEST_F(ClockTest, LocalTimeAtStartIsTakenWhereTheFirstFrameFindsTheAircraft) {
    struct Case {
        double start;      // Config::local_time_at_start
        double lon;        // placed before the first frame
        bool zulu_written;  // zulu written before the first frame wins
        float zulu;         // after the first frame, less its step
    };
    const Case cases[] = {
        {9.5 * 3600, 7.4971, false, 9.5f * 3600},
        {9.5 * 3600, -122.308, false, 17.5f * 3600},
        {6.25 * 3600, 16.57, false, 5.25f * 3600},
        {9.5 * 3600, 7.4971, true, 15 * 3600.0f},
    };
    for (const Case& c : cases) {
        simhost::Config cfg;
        cfg.root = dir_.path();
        cfg.local_time_at_start = c.start;
        simhost::init(cfg);
        simhost::flight::place(46.9, c.lon, 0, 0, 0);
        if (c.zulu_written) simhost::set_float(kZulu, 15 * 3600.0f);
        simhost::step_frame();
        EXPECT_NEAR(Zulu(), c.zulu + 1.0f / 30, 1e-2) << c.start << " " << c.lon;
        EXPECT_NEAR(Local(), std::fmod(Zulu() + 3600.0f * simhost::utc_offset_hours(c.lon) + 86400.0f, 86400.0f),
                    1e-2);
    }
}

TEST_F(ClockTest, SystemTimeDrivesZuluUntilSwitchedOff) {
    const double utc = 1781600000.0 + 0.25;  // 2026-06-16 08:53:20.25 UTC
    simhost::set_system_clock([utc] { return utc; });
    simhost::flight::place(46.9, 16.57, 0, 0, 0);
    simhost::set_int("sim/time/use_system_time", 1);
    simhost::advance_frames(3);
    EXPECT_NEAR(Zulu(), 8 * 3600 + 53 * 60 + 20.25f, 1e-2);
    EXPECT_NEAR(Local(), 9 * 3600 + 53 * 60 + 20.25f, 1e-2);
    // Written (the clock synchronisation does so), zulu runs on from there.
    XPLMSetDatai(XPLMFindDataRef("sim/time/use_system_time"), 0);
    PluginWritesZulu(13 * 3600.0f);
    simhost::advance_seconds(2.0);
    EXPECT_NEAR(Zulu(), 13 * 3600 + 2.0f, 0.05);
    EXPECT_NEAR(Local(), 14 * 3600 + 2.0f, 0.05);
}

}  // namespace
