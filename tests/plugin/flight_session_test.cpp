// The flight record, its events and the flight timer.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/flight_session.h"

namespace {

class FlightSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        FlightSessionData& s = global_flight_session();
        s.Clear();
        s.is_heli = false;
    }
};

std::vector<int> codes()
{
    std::vector<int> out;
    for (const FlightEvent& e : GetFlightSessionList()) out.push_back(e.rating_type);
    return out;
}

TEST_F(FlightSessionTest, DefinitionTableHasItsRowsAndEndRow)
{
    const FlightEventDef* defs = FlightEventDefs();
    int placeholders = 0;
    for (int i = 0; i < kFlightEventDefRows; ++i) {
        EXPECT_NE(defs[i].rating_type, 0u) << i;
        EXPECT_EQ(defs[i].color.red, 200);
        if (defs[i].rating_type == 1500) ++placeholders;
    }
    EXPECT_EQ(defs[kFlightEventDefRows].rating_type, 0u);
    EXPECT_EQ(placeholders, 4);

    struct Row {
        uint32_t code, helipad, reverse, max_points, heli, text;
    };
    for (Row r : {Row{1, 0, 0, 1, 1, 410}, Row{19, 0, 0, 2, 1, 0}, Row{32, 0, 0, 1, 0, 0},
                  Row{20, 1, 0, 1, 1, 685}, Row{23, 1, 0, 1, 1, 686}, Row{16, 0, 1, 0, 1, 620},
                  Row{7, 0, 1, 0, 0, 421}, Row{14, 0, 1, 0, 0, 537}, Row{24, 0, 1, 0, 1, 704}}) {
        const FlightEventDef d = GetFlightEventDef(r.code);
        EXPECT_EQ(d.rating_type, r.code);
        EXPECT_EQ(d.helipad, r.helipad) << r.code;
        EXPECT_EQ(d.reverse, r.reverse) << r.code;
        EXPECT_EQ(d.max_points, r.max_points) << r.code;
        EXPECT_EQ(d.for_helicopters, r.heli) << r.code;
        EXPECT_EQ(d.text_id, r.text) << r.code;
    }
    const FlightEventDef none = GetFlightEventDef(77);
    EXPECT_EQ(none.rating_type, 0u);
    EXPECT_EQ(none.max_points, 0u);
    EXPECT_EQ(none.color.red, 0);
    EXPECT_FLOAT_EQ(none.color.alpha, 1.0f);
}

TEST_F(FlightSessionTest, RaisingAgainUpdatesPointsInPlace)
{
    AddFlightEvent(19, 0);
    AddFlightEvent(2, 1);
    AddFlightEvent(19, 2);
    ASSERT_EQ(codes(), (std::vector<int>{19, 2}));
    const FlightEvent e = GetFlightSessionList()[0];
    EXPECT_EQ(e.points, 2);
    EXPECT_EQ(e.count, 1);
    EXPECT_FALSE(e.reverse);
    EXPECT_TRUE(e.for_helicopters);

    AddFlightEvent(16, 0);
    EXPECT_TRUE(GetFlightSessionList().back().reverse);
}

TEST_F(FlightSessionTest, HelicopterDropsAeroplaneOnlyAndUnknownEvents)
{
    for (int code : {7, 14, 32, 999}) AddFlightEvent(code, 1);
    EXPECT_EQ(codes(), (std::vector<int>{7, 14, 32, 999}));
    const FlightEvent unknown = GetFlightSessionList().back();
    EXPECT_FALSE(unknown.reverse);
    EXPECT_FALSE(unknown.for_helicopters);

    global_flight_session().Clear();
    global_flight_session().is_heli = true;
    for (int code : {7, 14, 32, 999, 16}) AddFlightEvent(code, 1);
    EXPECT_EQ(codes(), (std::vector<int>{16}));
}

TEST_F(FlightSessionTest, RemoveTakesOnlyTheFirstMatch)
{
    AddFlightEvent(4, 1);
    AddFlightEvent(5, 1);
    RemoveFlightEvent(9);
    EXPECT_EQ(codes(), (std::vector<int>{4, 5}));
    // Two events of one code only come from outside AddFlightEvent.
    FlightEvent dup;
    dup.rating_type = 4;
    global_flight_session().events.push_back(dup);
    RemoveFlightEvent(4);
    EXPECT_EQ(codes(), (std::vector<int>{5, 4}));
}

TEST_F(FlightSessionTest, ClearKeepsLegAndTimesAndSetsOnlyClearOfRunway)
{
    FlightSessionData& s = global_flight_session();
    s.from_lat = 1.5;
    s.to_lon = -2.5;
    s.takeoff_time = XDateTime::FromSeconds(1000);
    s.landing_time = XDateTime::FromSeconds(2000);
    s.icao_from = "EDDF";
    s.state = 80;
    s.flags.fill(true);
    s.distance_flown = 12.0;
    s.tank_values = {1.0f};
    AddFlightEvent(2, 1);
    s.fuel_flow_log = {0.1};

    s.Clear();
    EXPECT_DOUBLE_EQ(s.from_lat, 1.5);
    EXPECT_DOUBLE_EQ(s.to_lon, -2.5);
    EXPECT_EQ(s.takeoff_time.GetSeconds(), 1000);
    EXPECT_EQ(s.landing_time.GetSeconds(), 2000);
    EXPECT_TRUE(s.icao_from.empty());
    EXPECT_EQ(s.state, 0);
    EXPECT_DOUBLE_EQ(s.distance_flown, 0.0);
    EXPECT_TRUE(s.tank_values.empty());
    EXPECT_TRUE(s.events.empty());
    EXPECT_TRUE(s.fuel_flow_log.empty());
    for (int i = 0; i < FF_COUNT; ++i) EXPECT_EQ(s.flags[i], i == FF_CLEAR_OF_RUNWAY) << i;
}

TEST_F(FlightSessionTest, CopiesAreIndependent)
{
    AddFlightEvent(2, 1);
    FlightSessionData copy;
    GetFlightSessionData(copy);
    AddFlightEvent(3, 1);
    EXPECT_EQ(copy.events.size(), 1u);
    EXPECT_EQ(GetFlightSessionList().size(), 2u);
}

TEST(FlightTimerTest, CountsWholeSecondsOnlyWhileRunning)
{
    StopFlightTimer();
    AddFlightTimerSeconds(1.9f);
    EXPECT_EQ(GetFlightTimerSeconds(), 0);
    StartFlightTimer();
    EXPECT_TRUE(IsFlightTimerRunning());
    AddFlightTimerSeconds(1.9f);
    AddFlightTimerSeconds(2.2f);
    EXPECT_EQ(GetFlightTimerSeconds(), 3);
    StopFlightTimer();
    EXPECT_FALSE(IsFlightTimerRunning());
    EXPECT_EQ(GetFlightTimerSeconds(), 0);
}

}  // namespace
