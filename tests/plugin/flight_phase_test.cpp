// Phase evaluation, take-off roll and landing ratings, strobe rules.
#include <gtest/gtest.h>

#include <vector>

#include "recorder_fixture.h"

namespace {

using plugintest::RunwayAnswer;

class FlightPhaseTest : public plugintest::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        StartLeg();
        Record().groundspeed = 30.0f;
        global_flight_sample().on_ground = false;
    }
    void Aircraft(bool heli)
    {
        global_game_aircraft().is_heli = heli;
        StartLeg();
        Record().groundspeed = 30.0f;
    }
    // Landing samples: airborne sink rates, then one on the ground.
    void Landing(const std::vector<float>& sinks, RunwayAnswer answer = {true, false, true, false})
    {
        game_.runway = [answer](double, double) { return answer; };
        for (float sink : sinks) {
            Record().sink_rate = sink;
            RecordLandingSample(2.0f);
        }
        global_flight_sample().on_ground = true;
        Record().sink_rate = 9.0f;
        RecordLandingSample(0.0f);
    }
    static int Points(int code)
    {
        int points = -1;
        return HasEvent(code, &points) ? points : -1;
    }
};

TEST_F(FlightPhaseTest, TakeoffRollRatedAboveSixtyPercent)
{
    struct Case {
        int on_runway, in_zone;
        bool event4, event5;
    };
    for (Case c : {Case{31, 0, true, false}, Case{30, 31, false, true}, Case{50, 50, true, true}}) {
        StartLeg();
        Record().groundspeed = 30.0f;
        int i = 0;
        game_.runway = [&i, c](double, double) {
            RunwayAnswer a;
            a.data = true;
            a.on_runway = i < c.on_runway;
            a.zone = i < c.in_zone;
            return a;
        };
        bool data = false, onRunway = false;
        for (; i < 50; ++i) RecordTakeoffRollSample(0.5f, data, onRunway);
        ASSERT_EQ(TakeoffRollSamples().size(), 50u);
        EvaluateTakeoffRoll();
        EXPECT_EQ(HasEvent(4), c.event4) << c.on_runway;
        EXPECT_EQ(Record().flags[FF_TAKEOFF_ON_RUNWAY], c.event4);
        EXPECT_EQ(HasEvent(5), c.event5) << c.in_zone;
    }
}

TEST_F(FlightPhaseTest, TakeoffRollKeepsOnlyTheLastRollOnTheGround)
{
    game_.runway = [](double, double) { return RunwayAnswer{true, true, true, false}; };
    bool data = false, onRunway = false;
    RecordTakeoffRollSample(0.5f, data, onRunway);
    EXPECT_TRUE(data);
    EXPECT_TRUE(onRunway);
    RecordTakeoffRollSample(2.0f, data, onRunway);  // above 1.5 m: not part of the roll
    EXPECT_EQ(TakeoffRollSamples().size(), 1u);
    Record().groundspeed = 10.0f;
    RecordTakeoffRollSample(0.0f, data, onRunway);
    EXPECT_TRUE(TakeoffRollSamples().empty());
    EXPECT_FALSE(data);

    Aircraft(true);
    RecordTakeoffRollSample(9.0f, data, onRunway);  // helicopters up to 10 m
    EXPECT_EQ(TakeoffRollSamples().size(), 1u);
}

TEST_F(FlightPhaseTest, WithoutRunwayDataNothingIsSampledOrChecked)
{
    game_.runway = [](double, double) { return RunwayAnswer{}; };
    bool data = true, onRunway = true;
    RecordTakeoffRollSample(0.0f, data, onRunway);
    RecordLandingSample(2.0f);
    EXPECT_TRUE(TakeoffRollSamples().empty());
    EXPECT_TRUE(LandingSamples().empty());

    // On the ground, fast, strobes on: no strobe event without runway data.
    global_sim_aircraft().linked_stobe_beacon = true;
    Light("strobe_lights_on", true);
    Flight f;
    f.fuel_flow = 0.01f;
    f.gs = 30.0f;
    Pass(f);
    Pass(f);
    Pass(f);
    EXPECT_FALSE(HasEvent(29));
    EXPECT_FALSE(HasEvent(28));
}

struct RateCase {
    std::vector<float> sinks;
    int difficulty;
    int points;  // 7: left as it was
};

class TouchdownRateTest : public FlightPhaseTest, public testing::WithParamInterface<RateCase> {};

TEST_P(TouchdownRateTest, LastFivePositiveSinkRatesByDifficulty)
{
    G_WRAPPER::SetAccountCache(GetParam().difficulty, 80, "", "");
    AddFlightEvent(19, 7);
    AddFlightEvent(2, 1);
    Landing(GetParam().sinks);
    EvaluateLanding();
    EXPECT_EQ(Points(19), GetParam().points);
    const int last = GetFlightSessionList().back().rating_type;
    EXPECT_EQ(last == 19, GetParam().points != 7);
    EXPECT_TRUE(Record().flags[FF_LANDING_RATED]);
}

const std::vector<float> k27 = {6.0f, 5.0f, 2.7f, 2.7f, -1.0f, 2.7f, 0.0f, 2.7f, 2.7f};

INSTANTIATE_TEST_SUITE_P(
    Bins, TouchdownRateTest,
    testing::Values(RateCase{k27, 1, 1}, RateCase{k27, 2, 2}, RateCase{k27, 3, 0}, RateCase{k27, 0, 7},
                    RateCase{{3.6f}, 1, 0}, RateCase{{3.5f}, 1, 1}, RateCase{{2.6f}, 1, 2},
                    RateCase{{4.6f, 4.4f}, 2, 1}, RateCase{{3.1f}, 2, 1}, RateCase{{2.6f}, 3, 0},
                    RateCase{{1.7f}, 3, 1}, RateCase{{1.5f}, 3, 2}, RateCase{{-2.0f}, 1, 7}));

TEST_F(FlightPhaseTest, UnknownDifficultyAndNoRateLeaveTheEventAlone)
{
    G_WRAPPER::SetAccountCache(7, 80, "", "");
    Landing({2.0f});
    EvaluateLanding();
    EXPECT_EQ(Points(19), -1);
    G_WRAPPER::SetAccountCache(1, 80, "", "");
    StartLeg();
    Landing({-1.0f, 0.0f});
    EvaluateLanding();
    EXPECT_EQ(Points(19), -1);
}

TEST_F(FlightPhaseTest, LandingOnTheRunwayCountsUntilItIsLeft)
{
    // off, on, on, on, off (stop), on, on
    const bool on[] = {false, true, true, true, false, true, true};
    const bool zone[] = {false, true, false, false, false, true, true};
    int i = 0;
    game_.runway = [&](double, double) {
        RunwayAnswer a;
        a.data = true;
        a.on_runway = on[i];
        a.zone = zone[i];
        return a;
    };
    for (; i < 7; ++i) RecordLandingSample(2.0f);
    AddFlightEvent(9, 1);
    AddFlightEvent(10, 1);
    EvaluateLanding();
    // 3 of 4 on the runway, 1 of 4 in the zone.
    EXPECT_TRUE(HasEvent(9));
    EXPECT_TRUE(HasEvent(10));
    EXPECT_TRUE(Record().flags[FF_LANDING_ON_RUNWAY]);
    EXPECT_TRUE(Record().flags[FF_LANDING_IN_ZONE]);
    int nine = 0;
    for (const FlightEvent& e : GetFlightSessionList()) nine += e.rating_type == 9;
    EXPECT_EQ(nine, 1);
}

TEST_F(FlightPhaseTest, HalfOnTheRunwayIsNotALandingOnIt)
{
    int i = 0;
    game_.runway = [&i](double, double) { return RunwayAnswer{i % 2 == 1, false, true, false}; };
    for (; i < 2; ++i) RecordLandingSample(2.0f);  // off, on
    EvaluateLanding();
    EXPECT_FALSE(HasEvent(9));
    EXPECT_FALSE(Record().flags[FF_LANDING_ON_RUNWAY]);
}

TEST_F(FlightPhaseTest, LandingSamplesWaitForTheLastApproach)
{
    game_.runway = [](double, double) { return RunwayAnswer{true, false, true, false}; };
    RecordLandingSample(3.0f);
    RecordLandingSample(6.0f);  // climbing away: the list starts again
    EXPECT_TRUE(LandingSamples().empty());
    Record().groundspeed = 15.0f;
    RecordLandingSample(3.0f);  // an aeroplane this slow is not sampled
    EXPECT_TRUE(LandingSamples().empty());
    Record().groundspeed = 30.0f;
    Record().latitude = 46.2;
    Record().longitude = 7.3;
    global_flight_sample().on_ground = true;
    Record().flags[FF_LANDED_WITHOUT_RUNWAY] = true;
    RecordLandingSample(0.0f);
    ASSERT_EQ(LandingSamples().size(), 1u);
    EXPECT_TRUE(LandingSamples()[0].runway_data);
    EXPECT_FALSE(Record().flags[FF_LANDED_WITHOUT_RUNWAY]);
    EXPECT_DOUBLE_EQ(Record().touchdown_lat, 46.2);
}

TEST_F(FlightPhaseTest, HelicopterWithoutRunwayRatingStillGetsHelipadEvents)
{
    Aircraft(true);
    G_WRAPPER::SetNoHeliRunwayCalc(true);
    Landing({1.0f}, RunwayAnswer{true, true, true, true});
    EvaluateLanding();
    EXPECT_FALSE(HasEvent(9));
    EXPECT_FALSE(HasEvent(10));
    EXPECT_TRUE(HasEvent(22));
    EXPECT_TRUE(HasEvent(23));
    EXPECT_TRUE(Record().flags[FF_HELI_LANDING_HELIPAD]);

    G_WRAPPER::SetNoHeliRunwayCalc(false);
    StartLeg();
    Landing({1.0f}, RunwayAnswer{true, true, true, true});
    EvaluateLanding();
    EXPECT_TRUE(HasEvent(9));
    EXPECT_TRUE(HasEvent(10));
}

TEST_F(FlightPhaseTest, StoppedOnTheRunwayCountsAsClearAfterThreeMinutes)
{
    game_.runway = [](double, double) { return RunwayAnswer{true, false, true, false}; };
    SetEvaluationStage(3);
    Record().flags[FF_CLEAR_OF_RUNWAY] = false;
    int phase = 80;
    float interval = 0.15f;
    Flight stopped;  // on the ground, standing
    Set(stopped);
    int evaluations = 0;
    while (phase != 100 && evaluations < 400) {
        EvaluateFlightPhase(0.0f, phase, interval);
        ++evaluations;
        if (evaluations == 179) {
            EXPECT_EQ(phase, 80);
            EXPECT_FALSE(Record().flags[FF_CLEAR_OF_RUNWAY]);
        }
    }
    EXPECT_FLOAT_EQ(interval, 1.0f);
    EXPECT_EQ(evaluations, 189);
    EXPECT_TRUE(Record().flags[FF_CLEAR_OF_RUNWAY]);
    EXPECT_TRUE(Record().flags[FF_STOPPED_AFTER_TOUCHDOWN]);
}

TEST_F(FlightPhaseTest, OffTheMissionAirportTheRunwayDoesNotHoldTheAircraft)
{
    game_.runway = [](double, double) { return RunwayAnswer{true, false, true, false}; };
    game_.touchdown_airport = false;
    SetEvaluationStage(3);
    int phase = 80;
    float interval = 1.0f;
    Set(Flight());
    for (int i = 0; i < 10; ++i) EvaluateFlightPhase(0.0f, phase, interval);
    EXPECT_EQ(phase, 100);
}

TEST_F(FlightPhaseTest, BounceIsFollowedAsANewLiftOff)
{
    Flight f;
    f.fuel_flow = 0.01f;
    f.agl = 6.0f;
    Set(f);
    SetEvaluationStage(3);
    int phase = 80;
    float interval = 1.0f;
    Record().flags[FF_LIFTED_OFF] = true;
    EvaluateFlightPhase(6.0f, phase, interval);
    EXPECT_EQ(GetEvaluationStage(), 1);
    EvaluateFlightPhase(6.0f, phase, interval);
    EXPECT_EQ(phase, 30);
    EXPECT_EQ(GetEvaluationStage(), 1);

    // Back below 5 m: straight to the airborne stage, which sees the touchdown.
    SetEvaluationStage(3);
    EvaluateFlightPhase(6.0f, phase, interval);
    f.agl = 0.0f;
    Set(f);
    EvaluateFlightPhase(3.0f, phase, interval);
    EXPECT_EQ(GetEvaluationStage(), 2);
    EvaluateFlightPhase(0.0f, phase, interval);
    EXPECT_EQ(GetEvaluationStage(), 3);
    EXPECT_EQ(phase, 80);
}

TEST_F(FlightPhaseTest, StrobesOnAndNearTheRunway)
{
    FlightSample& s = global_flight_sample();
    s.on_ground = true;
    s.strobes = true;
    Record().latitude = 46.9000;
    Record().longitude = 7.5000;
    CheckRunwayStrobes(true, 0.0f, true, 10.0f);
    EXPECT_TRUE(HasEvent(29));
    s.strobes = false;
    CheckRunwayStrobes(true, 0.0f, true, 10.0f);
    EXPECT_FALSE(HasEvent(29));
    s.strobes = true;
    CheckRunwayStrobes(true, 0.0f, true, 10.0f);

    // Leaving the runway with the strobes on.
    Record().latitude = 46.9005;
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    EXPECT_FALSE(HasEvent(29));
    EXPECT_TRUE(HasEvent(30));
    EXPECT_TRUE(Record().flags[FF_RUNWAY_LEFT]);

    // Taxiing away with them on: more than 150 m from where the runway was left.
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    EXPECT_FALSE(HasEvent(28));
    Record().latitude = 46.9030;
    CheckRunwayStrobes(false, 0.0f, true, 3.0f);
    EXPECT_FALSE(HasEvent(28));  // too slow
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    EXPECT_TRUE(HasEvent(28));
    // Switched off within 15 s: forgiven.
    zclock::AdvanceSteadyNsForTest(14000000000LL);
    s.strobes = false;
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    EXPECT_FALSE(HasEvent(28));

    // Raised again, and kept when switched off too late.
    s.strobes = true;
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    zclock::AdvanceSteadyNsForTest(16000000000LL);
    s.strobes = false;
    CheckRunwayStrobes(false, 0.0f, true, 10.0f);
    EXPECT_TRUE(HasEvent(28));
    // Back on a runway near where the window opened closes it.
    CheckRunwayStrobes(true, 0.0f, true, 10.0f);
    EXPECT_FALSE(HasEvent(28));
}

TEST_F(FlightPhaseTest, StrobeRulesSkipLinkedLightsAndAirborneAeroplanes)
{
    FlightSample& s = global_flight_sample();
    s.strobes = true;
    s.on_ground = false;
    CheckRunwayStrobes(true, 0.0f, false, 10.0f);
    EXPECT_FALSE(HasEvent(31));
    s.on_ground = true;
    Record().linked_stobe_beacon = true;
    CheckRunwayStrobes(true, 0.0f, false, 10.0f);
    EXPECT_FALSE(HasEvent(31));
    Record().linked_stobe_beacon = false;
    CheckRunwayStrobes(true, 0.0f, false, 10.0f);
    EXPECT_TRUE(HasEvent(31));

    // A helicopter is checked while air-taxiing low and fast.
    Aircraft(true);
    s.on_ground = false;
    CheckRunwayStrobes(true, 12.0f, false, 10.0f);
    EXPECT_FALSE(HasEvent(31));
    CheckRunwayStrobes(true, 2.0f, false, 4.0f);
    EXPECT_FALSE(HasEvent(31));
    CheckRunwayStrobes(true, 2.0f, false, 10.0f);
    EXPECT_TRUE(HasEvent(31));
}

}  // namespace
