// A whole leg flown by the stand-in simulator's flight model with the
// recorder running: phases, driver calls, events and the touchdown rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "XPLMPlanes.h"
#include "core/geo.h"
#include "recorder_fixture.h"
#include "simhost/flight_host.h"
#include "simhost/nav_host.h"

namespace {

using plugintest::RunwayAnswer;

// On a runway of an airport within 8 km: between its ends and within half
// its width (and a margin: the flight model touches down up to about 20 m
// beside the centre line) of the centre line; the zone is the first third
// from either end.
RunwayAnswer runway_at(double lat, double lon)
{
    RunwayAnswer answer;
    for (const char* icao : {"LSZB", "LSGS"}) {
        const simhost::nav::Airport* ap = simhost::nav::airport(icao);
        if (!ap || global_get_distance(lat, lon, ap->lat, ap->lon) > 8.0) continue;
        for (const simhost::nav::Runway& rw : ap->runways) {
            answer.data = true;
            const double k = std::cos(rw.ends[0].lat * M_PI / 180.0);
            const double ex = (rw.ends[1].lon - rw.ends[0].lon) * k, ey = rw.ends[1].lat - rw.ends[0].lat;
            const double px = (lon - rw.ends[0].lon) * k, py = lat - rw.ends[0].lat;
            const double len = std::hypot(ex, ey);
            const double along = (px * ex + py * ey) / len;
            const double cross = std::fabs(px * ey - py * ex) / len;
            const double metres = 111195.0;
            if (along < 0 || along > len || cross * metres > rw.width_m / 2 + 25.0) continue;
            answer.on_runway = true;
            answer.zone = answer.zone || along < len / 3 || along > 2 * len / 3;
        }
        for (const simhost::nav::Spot& pad : ap->helipads)
            answer.helipad = answer.helipad || global_get_distance(lat, lon, pad.lat, pad.lon) < 0.025;
    }
    return answer;
}

class RecordedLegTest : public plugintest::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        StartSampleWorld();
        XPLMSetUsersAircraft((simhost::root() / "Aircraft/Zephyr 180/Zephyr180.acf").c_str());
        InstallGame();
        game_.runway = runway_at;
        // The refresh reads the recorder's state itself; the game driver's
        // side is the neutral one.
    }
};

std::vector<int> without_repeats(const std::vector<int>& v)
{
    std::vector<int> out;
    for (int x : v)
        if (out.empty() || out.back() != x) out.push_back(x);
    return out;
}

bool in_order(const std::vector<int>& seen, const std::vector<int>& wanted)
{
    size_t at = 0;
    for (int x : seen)
        if (at < wanted.size() && x == wanted[at]) ++at;
    return at == wanted.size();
}

TEST_F(RecordedLegTest, LegFromBernToSionIsRecordedAndRated)
{
    ASSERT_TRUE(simhost::flight::place_at_airport("LSZB"));
    simhost::flight::run_until_idle(1);
    LocalTime(4, 0);  // a night flight
    StartLeg();
    std::vector<int> phases;
    const int watch = simhost::add_frame_hook(simhost::FramePhase::Draw, [&phases] {
        phases.push_back(Record().state);
    });
    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error)) << error;
    ASSERT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    // Sion has no ramp start: the model stops on the runway, which counts
    // as left after three minutes; then 10 s to standing and 10 s more.
    simhost::advance_seconds(205);
    simhost::remove_frame_hook(watch);

    phases = without_repeats(phases);
    EXPECT_TRUE(in_order(phases, {10, 20, 30, 50, 60, 70, 80, 90, 100, 5}))
        << testing::PrintToString(phases);
    std::vector<std::string> calls;
    for (const std::string& c : game_.calls)
        if (calls.empty() || calls.back() != c) calls.push_back(c);
    EXPECT_EQ(calls, (std::vector<std::string>{"taxi", "takeoff", "landing", "finished"}));
    ASSERT_EQ(game_.finished.size(), 1u);

    const FlightSessionData& r = game_.finished[0];
    EXPECT_EQ(r.state, 100);
    EXPECT_TRUE(r.flags[FF_LIFTED_OFF]);
    EXPECT_TRUE(r.flags[FF_TOUCHED_DOWN]);
    EXPECT_FALSE(r.flags[FF_TOOK_OFF_WITHOUT_RUNWAY]);
    EXPECT_TRUE(r.flags[FF_TAKEOFF_ON_RUNWAY]);
    EXPECT_TRUE(r.flags[FF_LANDING_ON_RUNWAY]);
    EXPECT_TRUE(r.flags[FF_LANDING_RATED]);
    EXPECT_GT(r.distance_flown, 60.0);
    EXPECT_LT(r.distance_flown, 120.0);
    EXPECT_GT(r.fuel_used, 0.0f);
    EXPECT_GT(r.block_time, r.distance_flown * 10);
    EXPECT_NEAR(r.touchdown_lat, simhost::flight::touchdowns().at(0).lat, 0.01);

    // The touchdown rate of the model's landing, by the bins of difficulty 1.
    const double sink = -simhost::flight::touchdowns().at(0).vertical_speed;
    const int expected = sink > 3.5 ? 0 : sink > 2.6 ? 1 : 2;
    int points = -1;
    ASSERT_TRUE(HasEvent(19, &points));
    EXPECT_EQ(points, expected) << "sink " << sink;
    // Taxi light at taxi start, landing lights at take-off and approach, real
    // weather, navigation lights at night (04:00 local), the landing on the runway.
    for (int code : {2, 3, 6, 13, 27, 4, 9})
        EXPECT_TRUE(HasEvent(code)) << code;
    for (int code : {7, 14, 16, 24})
        EXPECT_FALSE(HasEvent(code)) << code;
    EXPECT_TRUE(IsFlightRecorderRunning());
}

TEST_F(RecordedLegTest, HelicopterLegToTheHelipad)
{
    XPLMSetUsersAircraft((simhost::root() / "Aircraft/Dragonfly H2/DragonflyH2.acf").c_str());
    InstallGame();
    global_game_aircraft().is_heli = true;
    game_.runway = runway_at;
    ASSERT_TRUE(simhost::flight::place_at_airport("LSZB"));
    simhost::flight::run_until_idle(1);
    StartLeg();
    std::vector<int> phases;
    const int watch = simhost::add_frame_hook(simhost::FramePhase::Draw, [&phases] {
        phases.push_back(Record().state);
    });
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS"));
    ASSERT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    simhost::advance_seconds(30);
    simhost::remove_frame_hook(watch);

    // Straight up and down: no taxi phase, no float time.
    phases = without_repeats(phases);
    EXPECT_TRUE(in_order(phases, {10, 30, 50, 70, 80, 90, 100, 5})) << testing::PrintToString(phases);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 20), 0);
    EXPECT_EQ(game_.calls, (std::vector<std::string>{"takeoff", "landing", "finished"}));
    ASSERT_EQ(game_.finished.size(), 1u);
    const FlightSessionData& r = game_.finished[0];
    EXPECT_TRUE(r.is_heli);
    EXPECT_TRUE(r.flags[FF_HELI_LANDING_HELIPAD]);
    EXPECT_TRUE(r.flags[FF_LANDED_AT_HELIPAD]);
    EXPECT_TRUE(r.flags[FF_LANDING_RATED]);
    EXPECT_TRUE(HasEvent(22));
    EXPECT_TRUE(HasEvent(19));
    for (int code : {32, 7, 14, 9})
        EXPECT_FALSE(HasEvent(code)) << code;
}

}  // namespace
