// Low overflights of the cities that the location thread found around the
// aircraft.
#include <gtest/gtest.h>

#include <chrono>

#include "core/geo.h"
#include "flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/nearby_locations.h"

namespace {

class LowOverflightTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        game_->leg.lat_from = flighttest::kBernLat;
        game_->leg.lon_from = flighttest::kBernLon;
        game_->leg.lat_to = flighttest::kLoarLat;
        game_->leg.lon_to = flighttest::kLoarLon;
    }
    static std::pair<double, double> at(double lat, double lon, double km, double bearing) {
        double la = 0, lo = 0;
        global_get_destination(lat, lon, km, bearing, la, lo);
        return {la, lo};
    }
    // One run of the location thread at the point with the airports found there.
    static void locate(double lat, double lon, std::vector<airport_location> airports) {
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(lat, lon, airports));
        ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
        ASSERT_TRUE(G_WRAPPER::SetCalcLocData(lat, lon, airports));
    }
    static airport_location place(const std::string& icao, std::pair<double, double> p) {
        airport_location a;
        a.icao_nr = icao;
        a.latitude = p.first;
        a.longitude = p.second;
        return a;
    }
};

TEST_F(LowOverflightTest, ACityIsRecordedOnEveryCallAwayFromAirportsAndTheLegEnds) {
    const auto plane = at(flighttest::kBernLat, flighttest::kBernLon, 20.0, 90.0);
    const auto city = at(plane.first, plane.second, 2.5, 0.0);
    exec(LOC_DATA, "INSERT INTO ts_citie_cities VALUES (1, 756, 0, 'CHE', 0, 'Worb', " + std::to_string(city.first) +
                       ", " + std::to_string(city.second) + ")");
    locate(plane.first, plane.second, {});

    double lat = plane.first, lon = plane.second;
    game_->RecordLowOverflight(lat, lon);
    game_->RecordLowOverflight(lat, lon);
    ASSERT_EQ(game_->low_overflights.size(), 2u) << "no check for duplicates";
    EXPECT_EQ(game_->low_overflights[0].icao_nr, "Worb");

    // Near the departure nothing counts.
    game_->low_overflights.clear();
    game_->leg.lat_from = plane.first;
    game_->leg.lon_from = plane.second + 0.05;  // about 3.8 km
    game_->RecordLowOverflight(lat, lon);
    EXPECT_TRUE(game_->low_overflights.empty());
    game_->leg.lat_from = flighttest::kBernLat;
    game_->leg.lon_from = flighttest::kBernLon;

    // An airfield 4.9 km away protects the city; one at 5.1 km does not.
    locate(plane.first, plane.second, {place("XA49", at(plane.first, plane.second, 4.9, 180.0))});
    game_->RecordLowOverflight(lat, lon);
    EXPECT_TRUE(game_->low_overflights.empty());
    locate(plane.first, plane.second, {place("XA51", at(plane.first, plane.second, 5.1, 180.0))});
    game_->RecordLowOverflight(lat, lon);
    EXPECT_EQ(game_->low_overflights.size(), 1u);
}

// The airborne state checks low and fast flying only at difficulty 1 or 3;
// aeroplanes are recorded over a city, helicopters never.
TEST_F(LowOverflightTest, TheAirborneStateChecksLowFlightAtDifficultyOneAndThree) {
    const auto plane = at(flighttest::kBernLat, flighttest::kBernLon, 20.0, 90.0);
    const auto city = at(plane.first, plane.second, 2.5, 0.0);
    exec(LOC_DATA, "INSERT INTO ts_citie_cities VALUES (1, 756, 0, 'CHE', 0, 'Worb', " + std::to_string(city.first) +
                       ", " + std::to_string(city.second) + ")");
    locate(plane.first, plane.second, {});
    G_WRAPPER::SetAircraftPosition({plane.first, plane.second, 90.0});

    struct Case {
        uint32_t difficulty;
        bool heli;
        float agl;        // m
        float elevation;  // m
        float yawSpeed;
        size_t recorded;
        bool speeding;
    };
    const Case cases[] = {
        {1, false, 100.0f, 500.0f, 281.0f, 1, true},    {3, false, 100.0f, 500.0f, 281.0f, 1, true},
        {2, false, 100.0f, 500.0f, 281.0f, 0, false},   {0, false, 100.0f, 500.0f, 281.0f, 0, false},
        {1, true, 100.0f, 500.0f, 281.0f, 0, true},     {1, false, 280.0f, 500.0f, 280.0f, 0, false},
        {3, false, 279.0f, 10000.0f, 400.0f, 1, false},
    };
    for (const Case& c : cases) {
        G_WRAPPER::SetAccountCache(c.difficulty, 80, "", "");
        game_->aircraft.is_heli = c.heli;
        fshell_.session.height_agl = c.agl;
        fshell_.session.elevation = c.elevation;
        fshell_.session.yaw_string_airspeed = c.yawSpeed;
        game_->low_overflights.clear();
        game_->low_altitude_speeding = false;
        game_->state = 14;
        EXPECT_FLOAT_EQ(tick(), 2.0f);
        EXPECT_EQ(game_->state, 14);
        EXPECT_EQ(game_->low_overflights.size(), c.recorded) << c.difficulty << " heli " << c.heli << " " << c.agl;
        EXPECT_EQ(game_->low_altitude_speeding, c.speeding) << c.difficulty << " " << c.elevation;
    }
}

}  // namespace
