#include <gtest/gtest.h>

#include <thread>

#include "core/clock.h"
#include "core/records.h"

namespace {

TEST(Records, AircraftClearKeepsItsListedMembers)
{
    AircraftData a;
    EXPECT_EQ(a.plane_id, 0);
    EXPECT_TRUE(a.file_name.empty());
    a.plane_id = 7;
    a.owner_id = 3;
    a.file_name = "plane.acf";
    a.aircr_icao = "C172";
    a.spare_text_4 = "kept";
    a.max_weight = 1100;
    a.cruise_speed = 120;
    a.dmms_speed = 1.5f;
    a.vskts = 2.5f;
    a.max_groundspeed = 3.5f;
    a.tank_fuel = {10, 20};
    a.failures[5] = 6;
    a.is_rep = true;
    a.true_airspeed = 48.1;
    a.Clear();
    EXPECT_EQ(a.plane_id, 0);
    EXPECT_EQ(a.owner_id, 0u);
    EXPECT_TRUE(a.file_name.empty());
    EXPECT_TRUE(a.aircr_icao.empty());
    EXPECT_EQ(a.max_weight, 0.0f);
    EXPECT_EQ(a.cruise_speed, 0.0f);
    EXPECT_FALSE(a.is_rep);
    EXPECT_EQ(a.true_airspeed, 0.0);
    EXPECT_EQ(a.failures[5], 0u);
    EXPECT_EQ(a.spare_text_4, "kept");
    EXPECT_EQ(a.dmms_speed, 1.5f);
    EXPECT_EQ(a.vskts, 2.5f);
    EXPECT_EQ(a.max_groundspeed, 3.5f);
    EXPECT_EQ(a.tank_fuel, (std::vector<float>{10, 20}));
}

TEST(Records, AircraftCopiesAreIndependent)
{
    AircraftData& sim = global_sim_aircraft();
    sim.failures[663] = 9;
    sim.tank_fuel = {1, 2, 3};
    AircraftData copy = sim;
    copy.failures[663] = 0;
    copy.tank_fuel[0] = 100;
    EXPECT_EQ(sim.failures[663], 9u);
    EXPECT_EQ(sim.tank_fuel[0], 1.0f);
    EXPECT_NE(&global_sim_aircraft(), &global_game_aircraft());
    sim = AircraftData();
}

TEST(Records, WeightClassesAndDerivedValues)
{
    struct Case {
        double weight;
        int expected;
    } table[] = {{7000, 1}, {7000.5, 2}, {17000, 2}, {40000, 3}, {80000, 4},
                 {135000, 5}, {560000, 6}, {999999, 7}, {1000000, 4}, {0, 4}};
    for (const Case& c : table)
        EXPECT_EQ(global_weight_class(c.weight, 4), c.expected) << c.weight;

    AircraftData a;
    a.aircr_icao = "CL60";
    a.plane_name = "Challenger 650";
    a.has_beacon = a.has_nav = a.has_taxi = true;
    a.max_weight = 21863;
    a.max_payload = 2000;
    a.max_fuel = 0;
    a.weight_working = true;
    a.SetDerivedValues(false);
    EXPECT_TRUE(a.lights_set);
    EXPECT_FALSE(a.has_beacon || a.has_nav || a.has_taxi);
    EXPECT_TRUE(a.no_fuel_capacity);
    EXPECT_EQ(a.weight_class, 3);
    EXPECT_FLOAT_EQ(a.payload_with_fuel, 2000);
    EXPECT_FALSE(a.weight_working);

    a.max_fuel = 1000;
    a.weight_working = true;
    a.SetDerivedValues(true);
    EXPECT_FLOAT_EQ(a.payload_with_fuel, 2350);
    EXPECT_TRUE(a.weight_working);
    EXPECT_TRUE(a.no_fuel_capacity) << "set, never cleared";
}

TEST(Records, AirportClearKeepsSecondText)
{
    airport_location loc;
    loc.icao_nr = "EDDM";
    loc.text_1 = "one";
    loc.text_2 = "two";
    loc.icao_id = 5;
    loc.latitude = 48.35;
    loc.loaded = true;
    loc.icao_city = "Munich";
    loc.runways.emplace_back();
    loc.runways[0].rwy_bez = "08L/26R";
    loc.taxi_nodes.emplace_back();
    loc.ramp_starts.emplace_back();
    airport_location copy = loc;
    loc.Clear();
    EXPECT_TRUE(loc.icao_nr.empty());
    EXPECT_TRUE(loc.text_1.empty());
    EXPECT_EQ(loc.text_2, "two");
    EXPECT_EQ(loc.icao_id, 0u);
    EXPECT_EQ(loc.latitude, 0.0);
    EXPECT_FALSE(loc.loaded);
    EXPECT_TRUE(loc.icao_city.empty());
    EXPECT_TRUE(loc.runways.empty() && loc.taxi_nodes.empty() && loc.ramp_starts.empty());
    ASSERT_EQ(copy.runways.size(), 1u);
    EXPECT_EQ(copy.runways[0].rwy_bez, "08L/26R");
}

TEST(Records, FlightSessionClear)
{
    zclock::SetWallSecondsForTest(1700000000);
    FlightSessionData a;
    FlightSessionData b;
    zclock::UseSystemClocks();
    EXPECT_EQ(a.takeoff_time.GetSeconds(), 1700000000);
    EXPECT_EQ(a.sample_time.GetSeconds(), b.sample_time.GetSeconds());
    EXPECT_EQ(a.landing_time.GetSeconds(), b.landing_time.GetSeconds());
    EXPECT_TRUE(a.flags[FF_CLEAR_OF_RUNWAY]);
    for (int i = 0; i < FF_COUNT; ++i) {
        if (i != FF_CLEAR_OF_RUNWAY) {
            EXPECT_FALSE(a.flags[i]) << i;
        }
    }

    a.from_lat = 1;
    a.from_lon = 2;
    a.to_lat = 3;
    a.to_lon = 4;
    a.state = 50;
    a.icao_from = "EDDM";
    a.flags[FF_TAKEOFF_ON_RUNWAY] = true;
    a.flags[FF_CLEAR_OF_RUNWAY] = false;
    a.max_groundspeed = 70;
    a.distance_flown = 120;
    a.tank_values = {1, 2};
    a.events.push_back(FlightEvent{1, 19, 2, false, false, true});
    a.fuel_flow_log = {0.1};
    a.landing_time = XDateTime::FromSeconds(1000);
    a.Clear();
    EXPECT_EQ(a.state, 0);
    EXPECT_TRUE(a.icao_from.empty());
    EXPECT_EQ(a.from_lat, 1);
    EXPECT_EQ(a.to_lon, 4);
    EXPECT_EQ(a.landing_time.GetSeconds(), 1000);
    EXPECT_FALSE(a.flags[FF_TAKEOFF_ON_RUNWAY]);
    EXPECT_TRUE(a.flags[FF_CLEAR_OF_RUNWAY]);
    EXPECT_EQ(a.max_groundspeed, 0);
    EXPECT_EQ(a.distance_flown, 0);
    EXPECT_TRUE(a.tank_values.empty() && a.events.empty() && a.fuel_flow_log.empty());
}

TEST(Records, RouteMarkerEndsMatchEitherWay)
{
    MapRouteMarker m;
    m.from_lat = 48.0;
    m.from_lon = 11.0;
    m.to_lat = 50.0;
    m.to_lon = 8.5;
    EXPECT_TRUE(m.SameEnds(48.00005, 11.0, 50.0, 8.5));
    EXPECT_TRUE(m.SameEnds(50.0, 8.5, 48.0, 11.0));
    EXPECT_FALSE(m.SameEnds(48.0002, 11.0, 50.0, 8.5));
    m.key = DataCont(42);
    MapRouteMarker copy = m;
    EXPECT_EQ(copy.key.GetInt(), 42);
}

}  // namespace
