// The user aircraft and the flight model of the stand-in simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMPlanes.h"
#include "XPLMPlugin.h"
#include "XPLMUtilities.h"
#include "support/sample_world.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "simhost/nav_host.h"
#include "simhost/world_host.h"

namespace {

using testsupport::init_sample_world;

std::vector<int> g_messages;

void receive(XPLMPluginID from, int msg, void*) {
    if (from == XPLM_PLUGIN_XPLANE) g_messages.push_back(msg);
}

class FlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_sample_world(dir_);
        g_messages.clear();
        simhost::EntryPoints e;
        e.start = [](char* n, char* s, char* d) {
            std::strcpy(n, "listener");
            std::strcpy(s, "test.listener");
            std::strcpy(d, "");
            return 1;
        };
        e.stop = [] {};
        e.enable = [] { return 1; };
        e.disable = [] {};
        e.receive = receive;
        simhost::enable_plugin(simhost::add_plugin(e));
    }
    // Loads through the SDK and runs the frame that delivers the messages.
    void load(const std::string& rel) {
        XPLMSetUsersAircraft((simhost::root() / "Aircraft" / rel).c_str());
        simhost::step_frame();
    }
    testsupport::TempDir dir_;
};

TEST_F(FlightTest, LoadingAnAircraftSetsItsDataAndSendsMessages) {
    load("Heron 400/Heron400.acf");
    ASSERT_TRUE(simhost::aircraft::loaded());
    EXPECT_EQ(g_messages,
              (std::vector<int>{XPLM_MSG_PLANE_LOADED, XPLM_MSG_LIVERY_LOADED, XPLM_MSG_AIRPORT_LOADED}));
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_ICAO").c_str(), std::string("HR40"));
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_tailnum").c_str(), std::string("HB-LHR"));
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_descrip").c_str(),
              std::string("Heron 400 twin turboprop commuter"));
    EXPECT_NEAR(simhost::get_float("sim/aircraft/weight/acf_m_empty"), 7300 / 2.205, 0.01);
    EXPECT_NEAR(simhost::get_float("sim/aircraft/weight/acf_m_fuel_tot"), 2570 / 2.205, 0.01);
    EXPECT_EQ(simhost::get_int("sim/aircraft/engine/acf_num_engines"), 2);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/aircraft/view/acf_Vso"), 76);
    auto tanks = simhost::get_floats("sim/flightmodel/weight/m_fuel");
    EXPECT_NEAR(tanks[0] + tanks[1], 2570 / 2.205 / 2, 0.01);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/cockpit2/controls/parking_brake_ratio"), 1);

    char file[256], path[512];
    XPLMGetNthAircraftModel(0, file, path);
    EXPECT_STREQ(file, "Heron400.acf");
    EXPECT_EQ(std::string(path), (simhost::root() / "Aircraft/Heron 400/Heron400.acf").string());

    // A second aircraft through the SDK: the user is put on the first runway
    // of the nearest airport, and the messages come in the next frame, the
    // first aircraft's unloading first. A bad file changes nothing.
    const auto* lszb = simhost::nav::airport("LSZB");
    simhost::flight::place(lszb->lat + 0.01, lszb->lon, 0, 0, 0);
    g_messages.clear();
    XPLMSetUsersAircraft("Aircraft/Zephyr 180/Zephyr180.acf");
    EXPECT_TRUE(g_messages.empty());
    const auto& threshold = lszb->runways.at(0).ends[0];
    auto s = simhost::flight::state();
    EXPECT_NEAR(s.lat, threshold.lat, 1e-9);
    EXPECT_NEAR(s.lon, threshold.lon, 1e-9);
    EXPECT_TRUE(s.on_ground);
    simhost::step_frame();
    EXPECT_EQ(g_messages, (std::vector<int>{XPLM_MSG_PLANE_UNLOADED, XPLM_MSG_PLANE_LOADED,
                                            XPLM_MSG_LIVERY_LOADED, XPLM_MSG_AIRPORT_LOADED}));
    g_messages.clear();
    std::ofstream(simhost::root() / "Aircraft/broken.acf") << "I\n1100 Version\nNOTACF\n";
    XPLMSetUsersAircraft("Aircraft/broken.acf");
    XPLMSetUsersAircraft("Aircraft/none.acf");
    simhost::step_frame();
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(simhost::aircraft::current().icao, "ZP18");
    EXPECT_NE(simhost::debug_log().find("Cannot load aircraft"), std::string::npos);
}

TEST_F(FlightTest, AcfReadingTakesLastValueAndStopsAtTheEnd) {
    std::ofstream(dir_ / "t.acf") << "I\n1100 Version\nACF\nPROPERTIES_BEGIN\nP acf/_name  Two   Words \n"
                                     "P acf/_m_max 100\nP acf/_m_max 200\nPROPERTIES_END\nP acf/_ICAO LATE\n";
    simhost::aircraft::AcfFile acf;
    ASSERT_TRUE(simhost::aircraft::parse_acf(dir_ / "t.acf", acf));
    EXPECT_EQ(acf.text("acf/_name"), "Two Words");
    EXPECT_DOUBLE_EQ(acf.number("acf/_m_max"), 200);
    EXPECT_FALSE(acf.has("acf/_ICAO"));
    auto profile = simhost::aircraft::profile_from(acf, dir_ / "t.acf");
    EXPECT_NEAR(profile.max_kg, 200 / 2.205, 1e-9);
    EXPECT_EQ(profile.engine, simhost::aircraft::EngineKind::Piston);
}

TEST_F(FlightTest, PlacingMovesTheAircraftAndSendsAirportLoaded) {
    load("Zephyr 180/Zephyr180.acf");
    g_messages.clear();
    XPLMPlaceUserAtLocation(46.22, 7.33, 0.0f, 250.0f, 0.0f);
    EXPECT_TRUE(g_messages.empty());  // sent in the next frame
    EXPECT_TRUE(simhost::flight::state().engines_running);
    simhost::step_frame();
    EXPECT_EQ(g_messages, std::vector<int>{XPLM_MSG_AIRPORT_LOADED});
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/latitude"), 46.22, 1e-9);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/elevation"), 483.1, 0.5);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/position/y_agl"), 0);
    EXPECT_EQ(simhost::get_int("sim/flightmodel/failures/onground_any"), 1);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/position/psi"), 250);
    // The local origin moved under the aircraft.
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/local_x"), 0, 1e-6);

    // In the air it keeps flying level.
    XPLMPlaceUserAtLocation(46.5, 7.4, 3000.0f, 90.0f, 60.0f);
    simhost::advance_seconds(10);
    auto s = simhost::flight::state();
    EXPECT_FALSE(s.on_ground);
    EXPECT_NEAR(s.alt, 3000, 1);
    EXPECT_NEAR(s.lat, 46.5, 1e-4);
    EXPECT_GT(s.lon, 7.4 + 500 / 76000.0);
    EXPECT_TRUE(s.engines_running);

    // A plug-in writing the local position teleports it.
    XPLMDataRef lx = XPLMFindDataRef("sim/flightmodel/position/local_x");
    XPLMSetDatad(lx, simhost::get_double("sim/flightmodel/position/local_x") + 1000);
    EXPECT_GT(simhost::flight::state().lon, s.lon + 900 / 76000.0);
}

TEST_F(FlightTest, EnginesBrakeAndTaxiFollowData) {
    load("Zephyr 180/Zephyr180.acf");
    ASSERT_TRUE(simhost::flight::place_at_airport("LSZB"));
    auto start = simhost::flight::state();
    double fuel0 = simhost::get_float("sim/flightmodel/weight/m_fuel_total");
    simhost::step_frame();

    // The format-1000 ramp starts (row 15) are the airport's stands: the
    // aircraft stands at the first.
    const auto* lszb = simhost::nav::airport("LSZB");
    ASSERT_FALSE(lszb->ramps.empty());
    EXPECT_NEAR(start.lat, lszb->ramps[0].lat, 1e-6);
    EXPECT_NEAR(start.lon, lszb->ramps[0].lon, 1e-6);

    // Without engines a taxi does not move the aircraft.
    simhost::flight::taxi({{lszb->runways[0].ends[1].lat, lszb->runways[0].ends[1].lon}});
    simhost::advance_seconds(5);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/position/groundspeed"), 0);
    simhost::flight::clear_steps();

    simhost::flight::engines(true);
    simhost::flight::lights("beacon", true);
    simhost::flight::doors(true);
    simhost::flight::run_until_idle(10);
    EXPECT_EQ(simhost::get_ints("sim/flightmodel/engine/ENGN_running")[0], 1);
    EXPECT_GT(simhost::get_floats("sim/flightmodel/engine/ENGN_FF_")[0], 0);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 1);
    EXPECT_FLOAT_EQ(simhost::get_floats("sim/flightmodel2/misc/door_open_ratio")[0], 1);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/annunciators/cabin_door_open"), 1);

    simhost::flight::doors(false);
    simhost::flight::taxi({{lszb->runways[0].ends[1].lat, lszb->runways[0].ends[1].lon}}, 15);
    simhost::advance_seconds(20);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/cockpit2/controls/parking_brake_ratio"), 0);
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/groundspeed"), 15 * 0.514444, 0.5);
    EXPECT_EQ(simhost::get_int("sim/flightmodel/failures/onground_any"), 1);
    ASSERT_TRUE(simhost::flight::run_until_idle(600));
    auto end = simhost::flight::state();
    EXPECT_EQ(end.ground_speed, 0);
    EXPECT_LT(std::hypot(end.lat - lszb->runways[0].ends[1].lat, end.lon - lszb->runways[0].ends[1].lon), 1e-4);
    EXPECT_GT(std::hypot(end.lat - start.lat, end.lon - start.lon), 0.004);  // from the first ramp start
    EXPECT_LT(simhost::get_float("sim/flightmodel/weight/m_fuel_total"), fuel0);

    // The parking brake set by the plug-in holds the aircraft.
    simhost::flight::taxi({{start.lat, start.lon}});
    XPLMSetDataf(XPLMFindDataRef("sim/cockpit2/controls/parking_brake_ratio"), 1.0f);
    simhost::step_frame();
    simhost::flight::clear_steps();
    simhost::advance_seconds(3);
    EXPECT_EQ(simhost::flight::state().ground_speed, 0);

    simhost::flight::engines(false);
    simhost::flight::run_until_idle(1);
    float fuel = simhost::get_float("sim/flightmodel/weight/m_fuel_total");
    simhost::advance_seconds(5);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/weight/m_fuel_total"), fuel);
    EXPECT_FLOAT_EQ(simhost::get_floats("sim/flightmodel/engine/ENGN_FF_")[0], 0);
}

TEST_F(FlightTest, PausedSimulatorHoldsTheAircraft) {
    XPLMPlaceUserAtLocation(46.5, 7.4, 3000.0f, 90.0f, 60.0f);
    simhost::step_frame();
    double lon = simhost::flight::state().lon;
    simhost::set_int("sim/time/paused", 1);
    simhost::advance_seconds(5);
    EXPECT_DOUBLE_EQ(simhost::flight::state().lon, lon);
}

struct Sample {
    double max_alt = 0, max_gs = 0;
    bool airborne = false, took_off_from_ground = false;
    std::vector<std::string> phases;
};

void watch(Sample& s) {
    auto st = simhost::flight::state();
    s.max_alt = std::max(s.max_alt, st.alt);
    s.max_gs = std::max(s.max_gs, st.ground_speed);
    if (!st.on_ground) s.airborne = true;
    std::string p = simhost::flight::phase_name(st.phase);
    if (s.phases.empty() || s.phases.back() != p) s.phases.push_back(p);
}

bool saw(const Sample& s, const std::string& phase) {
    return std::find(s.phases.begin(), s.phases.end(), phase) != s.phases.end();
}

class LegTest : public FlightTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LegTest, ScriptedLegGoesFromTaxiToStop) {
    load(GetParam());
    const auto* to = simhost::nav::airport("LSGS");
    ASSERT_NE(to, nullptr);
    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error)) << error;
    double fuel0 = simhost::get_float("sim/flightmodel/weight/m_fuel_total");
    Sample sample;
    int hook = simhost::add_frame_hook(simhost::FramePhase::Draw, [&] { watch(sample); });
    bool done = simhost::flight::run_until_idle(3 * 3600);
    simhost::remove_frame_hook(hook);
    ASSERT_TRUE(done) << "phase " << simhost::flight::phase_name(simhost::flight::state().phase);

    auto end = simhost::flight::state();
    EXPECT_TRUE(end.on_ground);
    EXPECT_EQ(end.ground_speed, 0);
    EXPECT_FALSE(end.engines_running);
    EXPECT_TRUE(end.parking_brake);
    EXPECT_LT(std::hypot(end.lat - to->lat, end.lon - to->lon), 0.05) << "ended near LSGS";
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/position/groundspeed"), 0);
    EXPECT_EQ(simhost::get_int("sim/flightmodel/failures/onground_any"), 1);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/elevation"), 483.1, 1.0);
    EXPECT_LT(simhost::get_float("sim/flightmodel/weight/m_fuel_total"), fuel0);

    ASSERT_EQ(simhost::flight::touchdowns().size(), 1u);
    const auto& td = simhost::flight::touchdowns()[0];
    EXPECT_LT(td.vertical_speed, 0);
    EXPECT_GT(td.vertical_speed, -3.5);
    EXPECT_GT(td.g_load, 1.0);
    EXPECT_TRUE(sample.airborne);
    EXPECT_GT(sample.max_alt, 483.1 + 600);
    for (const char* phase : {"climb", "cruise", "descent", "approach"})
        EXPECT_TRUE(saw(sample, phase)) << phase;
    if (!simhost::aircraft::current().helicopter) {
        EXPECT_TRUE(saw(sample, "takeoff"));
        EXPECT_TRUE(saw(sample, "rollout"));
        EXPECT_TRUE(saw(sample, "taxi"));
    } else {
        EXPECT_TRUE(saw(sample, "hover"));
    }
}

// A leg asked to land on a runway approaches it along its heading and
// touches down on it, whatever the course; an unknown runway queues nothing.
TEST_F(FlightTest, ALegLandsOnTheRunwayAsked) {
    load("Zephyr 180/Zephyr180.acf");
    std::string error;
    EXPECT_FALSE(simhost::flight::fly_leg("LSZB", "LSGS", &error, "09"));
    EXPECT_EQ(error, "no runway 09 at LSGS");
    EXPECT_FALSE(simhost::flight::busy());

    // Sion's runway 07R/25L: its west end (07R) and its east end (25L).
    const double west = 7.31449, east = 7.33949;
    const struct {
        const char* runway;
        bool from_west;
    } cases[] = {{"07R", true}, {"25L", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runway);
        simhost::flight::set_cruise_frame_seconds(0.5);
        ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error, c.runway)) << error;
        double approach_lon = 0;
        const int hook = simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
            const auto st = simhost::flight::state();
            if (approach_lon == 0 && st.phase == simhost::flight::Phase::Approach) approach_lon = st.lon;
        });
        const bool done = simhost::flight::run_until_idle(3 * 3600);
        simhost::remove_frame_hook(hook);
        ASSERT_TRUE(done);
        ASSERT_FALSE(simhost::flight::touchdowns().empty());
        const double touchdown = simhost::flight::touchdowns().back().lon;
        EXPECT_GT(touchdown, west);
        EXPECT_LT(touchdown, east);
        if (c.from_west) {
            EXPECT_LT(approach_lon, west);
            EXPECT_LT(touchdown, (west + east) / 2) << "touches down near its threshold";
        } else {
            EXPECT_GT(approach_lon, east);
            EXPECT_GT(touchdown, (west + east) / 2);
        }
    }
}

// En route the host runs longer frames; the take-off, the approach, the
// landing and the ground keep its own step, and the touchdown is as soft as
// at that step.
TEST_F(FlightTest, EnRouteFramesAreLongerAndTheRestKeepsTheHostStep) {
    load("Zephyr 180/Zephyr180.acf");
    const double step = simhost::config().frame_seconds;
    simhost::flight::set_cruise_frame_seconds(0.5);
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS"));
    int longFrames = 0, shortFrames = 0;
    double lowestLong = 1e9;
    const int hook = simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
        const auto s = simhost::flight::state();
        if (simhost::config().frame_seconds == 0.5) {
            ++longFrames;
            lowestLong = std::min(lowestLong, s.agl);
            EXPECT_FALSE(s.on_ground);
        } else {
            EXPECT_EQ(simhost::config().frame_seconds, step);
            ++shortFrames;
        }
    });
    const std::int64_t before = simhost::frame_count();
    const bool done = simhost::flight::run_until_idle(3 * 3600);
    simhost::remove_frame_hook(hook);
    ASSERT_TRUE(done);
    EXPECT_EQ(simhost::config().frame_seconds, step);
    EXPECT_GT(longFrames, 0);
    EXPECT_GT(shortFrames, 0);
    EXPECT_GT(lowestLong, 300.0);
    EXPECT_EQ(simhost::frame_count() - before, longFrames + shortFrames);
    ASSERT_EQ(simhost::flight::touchdowns().size(), 1u);
    EXPECT_GT(simhost::flight::touchdowns()[0].vertical_speed, -3.5);

    // Off again: the whole of the next leg at the host's step.
    simhost::flight::set_cruise_frame_seconds(0);
    ASSERT_TRUE(simhost::flight::fly_leg("LSGS", "LSZB"));
    longFrames = 0;
    const int again = simhost::add_frame_hook(simhost::FramePhase::Draw, [&] {
        if (simhost::config().frame_seconds != step) ++longFrames;
    });
    EXPECT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    simhost::remove_frame_hook(again);
    EXPECT_EQ(longFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(SampleFleet, LegTest,
                         ::testing::Values("Zephyr 180/Zephyr180.acf", "Heron 400/Heron400.acf",
                                           "Kestrel J5/KestrelJ5.acf", "Dragonfly H2/DragonflyH2.acf"));

}  // namespace

namespace {

TEST_F(FlightTest, TeleportAboveGroundSettlesAndMixtureCutOffStopsEngines) {
    load("Zephyr 180/Zephyr180.acf");
    simhost::flight::place_at_airport("LSZB");
    simhost::flight::engines(true);
    simhost::flight::run_until_idle(1);
    ASSERT_TRUE(simhost::flight::state().engines_running);

    // The plug-in lifts the aircraft 2 m (as a teleport does): it sets down.
    XPLMDataRef ly = XPLMFindDataRef("sim/flightmodel/position/local_y");
    XPLMSetDatad(ly, XPLMGetDatad(ly) + 2.0);
    EXPECT_FALSE(simhost::flight::state().on_ground);
    simhost::advance_seconds(3);
    auto s = simhost::flight::state();
    EXPECT_TRUE(s.on_ground);
    EXPECT_NEAR(s.agl, 0, 1e-9);
    EXPECT_EQ(simhost::flight::touchdowns().size(), 1u);

    XPLMCommandOnce(XPLMFindCommand("sim/engines/mixture_min"));
    simhost::step_frame();
    EXPECT_FALSE(simhost::flight::state().engines_running);
    EXPECT_EQ(simhost::get_ints("sim/flightmodel/engine/ENGN_running")[0], 0);
}

}  // namespace

namespace {

TEST_F(FlightTest, HardImpactIsACrash) {
    load("Kestrel J5/KestrelJ5.acf");
    const auto* lszb = simhost::nav::airport("LSZB");
    XPLMPlaceUserAtLocation(lszb->lat, lszb->lon, static_cast<float>(lszb->elevation_m + 300), 0.0f, 100.0f);
    simhost::step_frame();
    g_messages.clear();
    // Diving at the ground: faster than 10 m/s down at impact.
    simhost::flight::fly_to(lszb->lat + 0.05, lszb->lon, lszb->elevation_m - 1000);
    simhost::flight::run_until_idle(120);
    EXPECT_EQ(simhost::flight::crashes(), 1);
    EXPECT_EQ(g_messages, std::vector<int>{XPLM_MSG_PLANE_CRASHED});
    ASSERT_FALSE(simhost::flight::touchdowns().empty());
    EXPECT_LT(simhost::flight::touchdowns().back().vertical_speed, -10);
    auto s = simhost::flight::state();
    EXPECT_TRUE(s.on_ground);
    EXPECT_EQ(s.ground_speed, 0);
    EXPECT_FALSE(s.engines_running);

    // A normal landing is no crash.
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSZG"));
    ASSERT_TRUE(simhost::flight::run_until_idle(3600));
    EXPECT_EQ(simhost::flight::crashes(), 1);
}

}  // namespace
