// One pass of the flight recorder at a time, on simulator values set by hand.
#include <gtest/gtest.h>

#include <vector>

#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "recorder_fixture.h"

namespace {

using plugintest::RecorderTest;

class FlightRecorderTest : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        LocalTime(12, 0);
        StartLeg();
    }
    // Engines running, from standing through lift-off into the climb.
    void Airborne(float agl)
    {
        Flight f;
        f.fuel_flow = 0.01f;
        Pass(f);
        f.agl = agl;
        f.gs = 50.0f;
        f.tas = 50.0f;
        Pass(f);
        Pass(f);
        Pass(f, 10.0f);
        ASSERT_EQ(GetEvaluationStage(), 2);
        Pass(f);
    }
};

TEST_F(FlightRecorderTest, StartFillsTheRecordFromTheLegAndTheAircraft)
{
    global_game_aircraft().owner_id = 9;
    global_game_aircraft().is_heli = true;
    AddFlightEvent(2, 1);
    StartLeg();
    const FlightSessionData& r = Record();
    EXPECT_TRUE(IsFlightRecorderRunning());
    EXPECT_EQ(r.icao_from, "LSZB");
    EXPECT_EQ(r.icao_to, "LSGS");
    EXPECT_DOUBLE_EQ(r.to_lat, 46.2193);
    EXPECT_EQ(r.plane_id, 42u);
    EXPECT_EQ(r.owner_id, 9u);
    EXPECT_TRUE(r.is_heli);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(GetEvaluationStage(), 0);

    SetGameClockHold(true);
    StopFlightRecorder();
    EXPECT_FALSE(IsFlightRecorderRunning());
    EXPECT_FALSE(IsGameClockHeld());
    // The record keeps the last flight.
    EXPECT_EQ(Record().icao_from, "LSZB");
}

TEST_F(FlightRecorderTest, UnloadedAircraftIdlesAndPauseOnlyEvaluates)
{
    shell_.plane_changed = true;
    Flight taxi;
    taxi.gs = 5.0f;
    taxi.fuel_flow = 0.01f;
    EXPECT_FLOAT_EQ(Pass(taxi), 10.0f);
    EXPECT_EQ(GetEvaluationStage(), 0);
    shell_.plane_changed = false;

    Pass(Flight());  // stage 1
    simhost::set_int("sim/time/paused", 1);
    EXPECT_FLOAT_EQ(Pass(taxi), 3.0f);
    EXPECT_EQ(Record().state, 20);
    EXPECT_TRUE(game_.calls.empty());
    EXPECT_FLOAT_EQ(Record().block_time, 0.0f);
    simhost::set_int("sim/time/paused", 0);
    simhost::set_int("sim/time/is_in_replay", 1);
    EXPECT_FLOAT_EQ(Pass(taxi), 3.0f);
    simhost::set_int("sim/time/is_in_replay", 0);
    EXPECT_FLOAT_EQ(Pass(taxi), 0.25f);
    EXPECT_EQ(game_.calls, std::vector<std::string>{"taxi"});
}

TEST_F(FlightRecorderTest, EachPassRefreshesThePositionEveryReaderSees)
{
    simhost::set_double("sim/flightmodel/position/latitude", 46.5);
    simhost::set_double("sim/flightmodel/position/longitude", 7.25);
    simhost::set_float("sim/flightmodel/position/mag_psi", 123.5f);
    Pass(Flight());
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition(), (G_WRAPPER::AircraftPosition{46.5, 7.25, 123.5}));
    airport_location here;  // no current airport: the aircraft's position
    G_WRAPPER::GetActLocation(here);
    EXPECT_EQ(here.latitude, 46.5);
    EXPECT_EQ(here.longitude, 7.25);
}

TEST_F(FlightRecorderTest, TimeAccelerationIsTakenBack)
{
    simhost::set_int("sim/time/sim_speed", 4);
    Pass(Flight());
    EXPECT_EQ(simhost::get_int("sim/time/sim_speed"), 1);
}

TEST_F(FlightRecorderTest, EngineStartTaxiAndBlockTime)
{
    Light("beacon_on", true);
    Light("taxi_light_on", true);
    global_sim_aircraft().act_fuel = 140.0f;
    Flight f;
    f.fuel_flow = 0.0009f;
    Pass(f);
    Pass(f);
    EXPECT_FALSE(global_flight_sample().engines_running);
    EXPECT_EQ(Record().state, 5);
    f.fuel_flow = 0.001f;
    Pass(f);
    EXPECT_TRUE(global_flight_sample().engines_running);
    EXPECT_EQ(Record().state, 10);
    EXPECT_TRUE(HasEvent(1));
    // The fuel is read afresh at engine start.
    EXPECT_DOUBLE_EQ(Record().fuel_at_engine_start, 145.0);
    EXPECT_TRUE(IsFuelTrackingActive());

    f.gs = 3.0f;
    EXPECT_FLOAT_EQ(Pass(f, 1.0f), 0.25f);
    EXPECT_EQ(Record().state, 20);
    EXPECT_TRUE(HasEvent(2));
    EXPECT_TRUE(Record().block_timer_running);
    Pass(f, 0.25f);
    Pass(f, 0.25f);
    EXPECT_FLOAT_EQ(Record().block_time, 1.5f);
    EXPECT_EQ(game_.calls, std::vector<std::string>{"taxi"});
}

TEST_F(FlightRecorderTest, TaxiStartsAboveWalkingPace)
{
    struct Case {
        bool heli;
        float gs, agl;
        int phase;
    };
    const Case cases[] = {
        {false, 2.0f, 0.0f, 10}, {false, 2.1f, 0.0f, 20}, {true, 3.0f, 0.0f, 10},
        {true, 3.0f, 1.0f, 20},  {true, 2.5f, 1.0f, 10},  {true, 3.0f, 0.15f, 10},
    };
    for (const Case& c : cases) {
        global_game_aircraft().is_heli = c.heli;
        StartLeg();
        Flight f;
        f.fuel_flow = 0.01f;
        f.gs = c.gs;
        f.agl = c.agl;
        Pass(f);
        Pass(f);  // heights are those of the previous pass
        EXPECT_EQ(Record().state, c.phase) << c.heli << " " << c.gs << " " << c.agl;
    }
}

TEST_F(FlightRecorderTest, PhasesTakeThePreviousPassHeightWithTheNewSample)
{
    Flight f;
    f.fuel_flow = 0.01f;
    Pass(f);
    Pass(f);
    ASSERT_EQ(Record().state, 10);
    // Off the ground at speed: this pass's speed makes it a taxi, the height
    // of the last pass (on the ground) keeps it from being a lift-off.
    f.agl = 6.0f;
    f.gs = 30.0f;
    EXPECT_FLOAT_EQ(Pass(f), 0.25f);
    EXPECT_EQ(Record().state, 20);
    EXPECT_FLOAT_EQ(Record().height_agl, 6.0f);
    EXPECT_FALSE(IsGameClockHeld());
    Pass(f);
    EXPECT_EQ(Record().state, 30);
    EXPECT_TRUE(IsGameClockHeld());
    EXPECT_EQ(game_.calls, (std::vector<std::string>{"taxi", "takeoff"}));
}

TEST_F(FlightRecorderTest, PassesCloserTogetherOnTheApproach)
{
    Airborne(1500.0f);
    struct Step {
        float agl;
        int phase;
        float interval;
    };
    const Step steps[] = {
        {1500.0f, 50, 1.0f}, {250.0f, 50, 1.0f}, {250.0f, 60, 1.0f}, {140.0f, 60, 1.0f},
        {140.0f, 70, 0.25f}, {45.0f, 70, 0.15f}, {15.0f, 70, 0.15f}, {9.0f, 70, 0.15f},
    };
    Flight f;
    f.fuel_flow = 0.01f;
    f.gs = 50.0f;
    for (const Step& st : steps) {
        f.agl = st.agl;
        const float interval = Pass(f);
        EXPECT_EQ(Record().state, st.phase) << st.agl;
        EXPECT_FLOAT_EQ(interval, st.interval) << st.agl;
    }
}

TEST_F(FlightRecorderTest, BeaconWithoutTheAircraftsBeaconCountsNot)
{
    global_sim_aircraft().has_beacon = false;
    Light("beacon_on", true);
    Flight f;
    Pass(f);
    f.fuel_flow = 0.01f;
    Pass(f);
    EXPECT_FALSE(HasEvent(1));
}

TEST_F(FlightRecorderTest, LiftOffHoldsTheClockAndTellsTheDriver)
{
    Light("landing_lights_on", true);
    Airborne(400.0f);
    EXPECT_TRUE(IsGameClockHeld());
    EXPECT_EQ(game_.calls, (std::vector<std::string>{"taxi", "takeoff"}));
    EXPECT_TRUE(HasEvent(3));
    EXPECT_EQ(Record().state, 50);
    EXPECT_TRUE(Record().flags[FF_LIFTED_OFF]);
    EXPECT_TRUE(Record().flags[FF_TOOK_OFF_WITHOUT_RUNWAY]);
    EXPECT_TRUE(HasEvent(13));  // version 12 always counts as real weather
}

struct NightCase {
    int hour, minute;
    bool night;
};

class NightTest : public FlightRecorderTest, public testing::WithParamInterface<NightCase> {};

TEST_P(NightTest, NightIsCheckedOnceWhenTheClimbBegins)
{
    Light("navigation_lights_on", true);
    LocalTime(GetParam().hour, GetParam().minute);
    Airborne(400.0f);
    EXPECT_EQ(Record().flags[FF_NIGHT_FLIGHT], GetParam().night);
    EXPECT_EQ(HasEvent(27), GetParam().night);
    // Later in the flight the hour no longer matters.
    LocalTime(GetParam().night ? 12 : 22, 0);
    Flight f;
    f.agl = 400.0f;
    f.fuel_flow = 0.01f;
    Pass(f);
    EXPECT_EQ(Record().flags[FF_NIGHT_FLIGHT], GetParam().night);
}

INSTANTIATE_TEST_SUITE_P(Hours, NightTest,
                         testing::Values(NightCase{20, 59, false}, NightCase{21, 0, true}, NightCase{23, 30, true},
                                         NightCase{0, 10, true}, NightCase{4, 59, true}, NightCase{5, 0, false},
                                         NightCase{12, 0, false}));

TEST_F(FlightRecorderTest, ClimbRules)
{
    Airborne(1500.0f);
    Flight f;
    f.agl = 1500.0f;
    f.fuel_flow = 0.01f;
    f.gs = 60.0f;
    f.tas = 60.0f;
    f.ias = 172.0f;  // max 163 + 10 not exceeded
    Pass(f);
    EXPECT_FALSE(HasEvent(24));
    EXPECT_FLOAT_EQ(Record().max_groundspeed, 60.0f);
    f.ias = 174.0f;
    f.bank = -61.0f;
    f.gs = 55.0f;
    Pass(f);
    EXPECT_TRUE(HasEvent(24));
    EXPECT_TRUE(HasEvent(16));
    EXPECT_FLOAT_EQ(Record().max_groundspeed, 60.0f);

    // Slow, flaps up and banked: stall risk once.
    f.bank = 20.0f;
    f.tas = 48.0f / 1.943844f;
    Pass(f);
    EXPECT_TRUE(HasEvent(7));
    EXPECT_TRUE(Record().flags[FF_STALL_RAISED]);
    RemoveFlightEvent(7);
    Pass(f);
    EXPECT_FALSE(HasEvent(7));
    EXPECT_FALSE(HasEvent(14));  // the climb has no steep-bank rule
}

TEST_F(FlightRecorderTest, DescentRulesBelowTheLimit)
{
    Airborne(1500.0f);
    Flight f;
    f.fuel_flow = 0.01f;
    f.agl = 300.0f;
    f.bank = 35.0f;
    f.tas = 100.0f / 1.943844f;  // below manoeuvring speed 105
    f.flaps = 0.5f;
    Pass(f);
    Pass(f);
    EXPECT_EQ(Record().state, 60);
    EXPECT_TRUE(HasEvent(14));
    EXPECT_FALSE(HasEvent(7));  // flaps out
    f.tas = 180.0f / 1.943844f;
    Pass(f);
    EXPECT_TRUE(HasEvent(24));  // true airspeed counts in the descent
}

class FloatTimeTest : public FlightRecorderTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FloatTimeTest, FloatingOverTheRunwayIsRatedByDifficulty)
{
    G_WRAPPER::SetAccountCache(GetParam().first, 80, "", "");
    // Floats up to 5 m count (the approach reads the aircraft model again).
    simhost::set_float("sim/aircraft/weight/acf_m_max", 80000.0f);
    global_sim_aircraft().max_weight = 80000.0f;
    game_.runway = [](double, double) { return plugintest::RunwayAnswer{true, false, true, false}; };
    Airborne(400.0f);
    Flight f;
    f.fuel_flow = 0.01f;
    f.gs = 60.0f;
    f.agl = 100.0f;
    Pass(f);
    Pass(f);
    ASSERT_EQ(Record().state, 70);
    f.agl = 6.0f;
    Pass(f, 0.15f);
    EXPECT_DOUBLE_EQ(Record().float_time, 0.0);
    f.agl = 4.0f;
    for (int i = 0; i < 40; ++i) Pass(f, 0.15f);
    EXPECT_NEAR(Record().float_time, 6.0, 0.01);
    f.agl = 0.0f;
    Pass(f, 0.15f);
    EXPECT_EQ(Record().state, 80);
    int points = -1;
    ASSERT_TRUE(HasEvent(32, &points));
    EXPECT_EQ(points, GetParam().second);
    EXPECT_EQ(game_.calls.back(), "landing");
}

INSTANTIATE_TEST_SUITE_P(Difficulty, FloatTimeTest,
                         testing::Values(std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}));

TEST_F(FlightRecorderTest, HelicopterHasNoFloatTime)
{
    global_game_aircraft().is_heli = true;
    StartLeg();
    game_.runway = [](double, double) { return plugintest::RunwayAnswer{true, false, true, false}; };
    Airborne(400.0f);
    Flight f;
    f.fuel_flow = 0.01f;
    f.agl = 100.0f;
    Pass(f);
    f.agl = 3.0f;
    for (int i = 0; i < 10; ++i) Pass(f, 0.15f);
    EXPECT_DOUBLE_EQ(Record().float_time, 0.0);
    f.agl = 0.0f;
    Pass(f);
    EXPECT_FALSE(HasEvent(32));
}

TEST_F(FlightRecorderTest, FuelCheckedEveryFifteenSecondsAndJumpsInFlightUndone)
{
    simhost::set_floats("sim/flightmodel/weight/m_fuel", {72.5f, 72.5f});
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 145.0f);
    Airborne(1000.0f);
    Flight f;
    f.agl = 1000.0f;
    f.fuel_flow = 0.01f;
    Pass(f, 16.0f);
    Pass(f, 1.0f);
    EXPECT_FLOAT_EQ(Record().fuel_total, 145.0f);
    EXPECT_FLOAT_EQ(global_sim_aircraft().act_fuel, 145.0f);

    // Burnt: counted as used.
    simhost::set_floats("sim/flightmodel/weight/m_fuel", {70.0f, 70.0f});
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 140.0f);
    Pass(f, 16.0f);
    Pass(f, 1.0f);
    EXPECT_FLOAT_EQ(Record().fuel_total, 140.0f);
    EXPECT_FLOAT_EQ(Record().fuel_used, 5.0f);

    // Refuelled through the simulator's menu in flight: written back.
    simhost::set_floats("sim/flightmodel/weight/m_fuel", {100.0f, 100.0f});
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 200.0f);
    Pass(f, 16.0f);
    Pass(f, 1.0f);
    const std::vector<float> tanks = simhost::get_floats("sim/flightmodel/weight/m_fuel");
    EXPECT_FLOAT_EQ(tanks[0], 70.0f);
    EXPECT_FLOAT_EQ(tanks[1], 70.0f);
    EXPECT_FLOAT_EQ(Record().fuel_total, 140.0f);
    EXPECT_FLOAT_EQ(Record().fuel_used, 5.0f);
    EXPECT_EQ(shell_.tabs, std::vector<uint32_t>{54});
}

TEST_F(FlightRecorderTest, NoFuelChecksWithoutFuelCapacity)
{
    global_sim_aircraft().max_fuel = 0.0f;
    Airborne(1000.0f);
    Flight f;
    f.agl = 1000.0f;
    f.fuel_flow = 0.01f;
    Pass(f, 16.0f);
    Pass(f, 1.0f);
    EXPECT_FALSE(IsFuelTrackingActive());
    EXPECT_FLOAT_EQ(Record().fuel_total, 0.0f);
}

TEST_F(FlightRecorderTest, StallAttitudeCheckWithoutSpeed)
{
    global_flight_sample().flap_ratio = 0.0f;
    global_flight_sample().slip = -0.5f;
    EXPECT_TRUE(CheckStallAttitude(Record()));
    EXPECT_TRUE(HasEvent(7));
    EXPECT_TRUE(Record().flags[FF_STALL_RAISED]);
}

TEST_F(FlightRecorderTest, StartHeightIsReadWhenNotYetSampled)
{
    simhost::set_float("sim/flightmodel/position/y_agl", 12.5f);
    EXPECT_FLOAT_EQ(GetStartYAgl(), 12.5f);
    simhost::set_float("sim/flightmodel/position/y_agl", 20.0f);
    EXPECT_FLOAT_EQ(GetStartYAgl(), 12.5f);
}

TEST_F(FlightRecorderTest, RealWeatherUnderVersionEleven)
{
    StartSim(11);
    InstallGame();
    EXPECT_FALSE(IsRealWeatherActive());
    simhost::set_int("sim/weather/download_real_weather", 1);
    EXPECT_TRUE(IsRealWeatherActive());
}

}  // namespace
