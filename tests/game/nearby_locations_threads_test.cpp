// The location thread against the fixture location database, with the
// airports the shell would find given as a list.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/geo.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "location_fixture.h"
#include "support/shell_stand_in.h"
#include "support/worker_nice.h"
#include "ui/draw_functions.h"

namespace {

using gametest::LocationTest;

struct Point {
    double lat = 0.0;
    double lon = 0.0;
};

Point From(Point p, double km, double bearing) {
    Point out;
    global_get_destination(p.lat, p.lon, km, bearing, out.lat, out.lon);
    return out;
}

// What the shell's navigation data search hands over for one airport.
airport_location Navaid(const std::string& icao, Point p) {
    airport_location a;
    a.icao_nr = icao;
    a.latitude = p.lat;
    a.longitude = p.lon;
    return a;
}

class AirportChangeShell : public gametest::RecordingShell {
public:
    int changes = 0;
    // The simulator's navigation data.
    std::vector<airport_location> navaids;
    void AirportChanged() override { ++changes; }
    void GetNearbyAirportNavaids(const double* lat, const double* lon, std::vector<airport_location>& out,
                                 double maxKm) override {
        out.clear();
        for (const airport_location& a : navaids) {
            if (global_get_distance(*lat, *lon, a.latitude, a.longitude) < maxKm) out.push_back(a);
        }
    }
};

class LocationThread : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        InstallShellStandIn(&shell_changes_);
        lszb_ = {std::stod(one(LOC_DATA, "SELECT icao_lat FROM ts_icao_loc WHERE icao_nr = 'LSZB'")),
                 std::stod(one(LOC_DATA, "SELECT icao_lon FROM ts_icao_loc WHERE icao_nr = 'LSZB'"))};
    }
    void TearDown() override {
        sql_log_off();
        LocationTest::TearDown();
    }
    // One run of the location thread, started and collected as the shell's
    // position check does it.
    void Run(Point p, std::vector<airport_location> found) {
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(p.lat, p.lon, found));
        ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
        ASSERT_TRUE(G_WRAPPER::SetCalcLocData(p.lat, p.lon, found));
    }
    static XString Current() { return G_WRAPPER::GetActIcao(); }

    AirportChangeShell shell_changes_;
    Point lszb_;
};

TEST_F(LocationThread, NearestQualifyingAirportBecomesTheCurrentAirport) {
    const Point p{47.2, 8.3};
    G_WRAPPER::SetActLocationPos(p.lat, p.lon, 90.0);
    // Airports the location database does not know keep their navigation data.
    Run(p, {Navaid("XA30", From(p, 3.0, 0)), Navaid("XB20", From(p, 2.0, 90))});
    EXPECT_EQ(Current(), "XB20");
    Run(p, {Navaid("XA20", From(p, 2.0, 0)), Navaid("XB20", From(p, 2.0, 90))});
    EXPECT_EQ(Current(), "XA20") << "on equal distances the first listed stays";
    Run(p, {Navaid("XF12", From(p, 12.0, 0)), Navaid("XG05", From(p, 5.0, 0))});
    EXPECT_EQ(Current(), "") << "12 km never counts; 5 km without a runway end near does not";
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    EXPECT_DOUBLE_EQ(here.latitude, static_cast<float>(p.lat)) << "the player's position";
    EXPECT_EQ(here.icao_nr, "");
    EXPECT_DOUBLE_EQ(G_WRAPPER::CurrentAirport()->latitude, p.lat);
    EXPECT_DOUBLE_EQ(G_WRAPPER::CurrentAirport()->longitude, p.lon);
}

TEST_F(LocationThread, RunwayEndWithinFourKilometresMakesAFarReferencePointCount) {
    // LSZB's runway 14/32: end "14" lies north-west of the airport.
    const Point end14{46.91941290, 7.49067710};
    const Point p = From(end14, 3.0, 315.0);
    const Point ref = From(p, 6.0, 45.0);
    exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_lat = " + std::to_string(ref.lat) +
                       ", icao_lon = " + std::to_string(ref.lon) + " WHERE icao_nr = 'LSZB'");
    Run(p, {Navaid("LSZB", lszb_), Navaid("XF12", From(p, 12.0, 180))});
    EXPECT_EQ(Current(), "LSZB");
    const auto current = G_WRAPPER::CurrentAirport();
    EXPECT_NEAR(current->distance, 6.0, 0.01);
    EXPECT_FALSE(current->runways.empty());
    EXPECT_FALSE(current->taxi_nodes.empty() && current->ramp_starts.empty()) << "loaded in full";
}

TEST_F(LocationThread, TheThreadReadsBelowTheSimulatorThreadsPriority) {
    testsupport::WorkerNice probe;
    Run(lszb_, {Navaid("LSZB", lszb_)});
    EXPECT_EQ(Current(), "LSZB");
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(LocationThread, PlaceholderRecordGivesNoAirportAtThePlayersPosition) {
    Run(lszb_, {Navaid("LSZB", lszb_)});
    ASSERT_EQ(Current(), "LSZB");
    const Point sea{45.0, -30.0};
    airport_location placeholder;
    placeholder.latitude = sea.lat;
    placeholder.longitude = sea.lon;
    Run(sea, {placeholder});
    EXPECT_EQ(Current(), "");
    EXPECT_DOUBLE_EQ(G_WRAPPER::CurrentAirport()->latitude, sea.lat);
}

TEST_F(LocationThread, AirportsOfThePreviousRunAreNotReadAgain) {
    sql_log_on();
    const std::vector<airport_location> found = {Navaid("LSZB", lszb_), Navaid("XUNK", From(lszb_, 3.0, 0))};
    Run(lszb_, found);
    EXPECT_EQ(sql_count("FROM ts_icao_loc WHERE icao_nr"), 2);
    EXPECT_EQ(sql_count("FROM ts_icao_runways"), 1);
    Run(lszb_, found);
    EXPECT_EQ(sql_count("FROM ts_icao_runways"), 1) << "LSZB was reused";
    EXPECT_EQ(sql_count("FROM ts_icao_loc WHERE icao_nr"), 3) << "the unknown airport is asked for again";
}

TEST_F(LocationThread, WindowsHearOfAChangedAirportOnce) {
    const Point loar{std::stod(one(LOC_DATA, "SELECT icao_lat FROM ts_icao_loc WHERE icao_nr = 'LOAR'")),
                     std::stod(one(LOC_DATA, "SELECT icao_lon FROM ts_icao_loc WHERE icao_nr = 'LOAR'"))};
    Run(lszb_, {Navaid("LSZB", lszb_)});
    EXPECT_EQ(shell_changes_.changes, 1);
    Run(lszb_, {Navaid("LSZB", lszb_)});
    EXPECT_EQ(shell_changes_.changes, 1) << "the same airport";
    Run(loar, {Navaid("LOAR", loar)});
    EXPECT_EQ(shell_changes_.changes, 2);
    EXPECT_EQ(Current(), "LOAR");
    EXPECT_EQ(global_current_airport().icao_nr, "LOAR");
}

// A landing names the airport of its touchdown point, though the location
// thread may still be on a position of the flight before.
TEST_F(LocationThread, TheTouchdownPointSettlesTheCurrentAirportOverAnOlderRun) {
    const Point loar{std::stod(one(LOC_DATA, "SELECT icao_lat FROM ts_icao_loc WHERE icao_nr = 'LOAR'")),
                     std::stod(one(LOC_DATA, "SELECT icao_lon FROM ts_icao_loc WHERE icao_nr = 'LOAR'"))};
    shell_changes_.navaids = {Navaid("LSZB", lszb_), Navaid("LOAR", loar), Navaid("XFAR", From(loar, 6.0, 0))};
    Run(lszb_, {Navaid("LSZB", lszb_)});
    ASSERT_EQ(Current(), "LSZB");

    // The older run is held before it publishes until the landing has settled.
    std::vector<airport_location> old = {Navaid("LSZB", lszb_)};
    {
        std::lock_guard<std::mutex> hold(G_WRAPPER::LocationMutex());
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(lszb_.lat, lszb_.lon, old));
        const Point touchdown = From(loar, 1.5, 90.0);
        G_WRAPPER::SettleCurrentAirportAt(touchdown.lat, touchdown.lon);
        EXPECT_EQ(Current(), "LOAR");
    }
    ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
    ASSERT_TRUE(G_WRAPPER::SetCalcLocData(lszb_.lat, lszb_.lon, old));
    EXPECT_EQ(Current(), "LOAR") << "the run begun before the landing leaves it";
    EXPECT_EQ(global_current_airport().icao_nr, "LOAR");

    // A run begun after it publishes as before.
    Run(lszb_, {Navaid("LSZB", lszb_)});
    EXPECT_EQ(Current(), "LSZB");
    struct Case {
        const char* what;
        Point at;
        const char* airport;
    };
    // Without the runways the simulator's airports count by their reference
    // points up to 10 km away: a large airport's runway ends lie beyond 4 km.
    for (const Case& c : {Case{"the current airport covers it", From(lszb_, 3.0, 180.0), "LSZB"},
                          Case{"3.9 km from a reference point", From(loar, 3.9, 270.0), "LOAR"},
                          Case{"9 km from a reference point", From(loar, 9.0, 180.0), "LOAR"},
                          Case{"no airport within 10 km", From(loar, 11.0, 180.0), ""},
                          Case{"the nearest of two", From(loar, 3.5, 0.0), "XFAR"}}) {
        SCOPED_TRACE(c.what);
        Run(lszb_, {Navaid("LSZB", lszb_)});
        G_WRAPPER::SettleCurrentAirportAt(c.at.lat, c.at.lon);
        EXPECT_EQ(Current(), c.airport);
    }
}

TEST_F(LocationThread, NearbyAirportsNearestFirstAndTheOutlinesInLocalCoordinates) {
    const Point p = From(lszb_, 1.0, 0.0);
    Run(p, {Navaid("XFAR", From(p, 15.0, 0)), Navaid("LSZB", lszb_), Navaid("XNEAR", From(p, 0.5, 180))});
    std::vector<airport_location> all;
    G_WRAPPER::GetLocationsNear(&p.lat, &p.lon, all, 0.0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].icao_nr, "XNEAR");
    EXPECT_EQ(all[1].icao_nr, "LSZB");
    EXPECT_EQ(all[2].icao_nr, "XFAR");
    EXPECT_NEAR(all[1].dist_query, 1.0, 0.01);
    std::vector<airport_location> near;
    G_WRAPPER::GetLocationsNear(&p.lat, &p.lon, near, 2.0);
    ASSERT_EQ(near.size(), 2u);
    // The runway outlines became local coordinates on this thread.
    const RunwayData& r = near[1].runways[0];
    Int_fPOINT expected(0, 0);
    const auto corners = G_WRAPPER::CalcRunwayCorners(r, G_WRAPPER::GetDifficulty());
    G_WRAPPER::WorldToLocalXZ(corners[5].lat, corners[5].lon, expected);
    EXPECT_FLOAT_EQ(r.outline[5].x, expected.x);
    EXPECT_FLOAT_EQ(r.outline[5].y, expected.y);
    EXPECT_NE(r.outline[5].x, 0.0f);
}

// Beyond either end of a runway an airport is near though its reference
// point lies beyond the search radius.
TEST_F(LocationThread, NearbySearchFindsAnAirportBeyondEitherEndOfItsRunways) {
    Run(lszb_, {Navaid("LSZB", lszb_)});
    std::vector<airport_location> all;
    G_WRAPPER::GetLocationsNear(&lszb_.lat, &lszb_.lon, all, 0.0);
    ASSERT_EQ(all.size(), 1u);
    const airport_location lszb = all[0];
    ASSERT_EQ(lszb.icao_nr, "LSZB");
    const auto found = [](Point q, double radius) {
        std::vector<airport_location> out;
        G_WRAPPER::GetLocationsNear(&q.lat, &q.lon, out, radius);
        return out.size() == 1 && out[0].icao_nr == "LSZB";
    };
    constexpr double kRadius = 2.2;
    int ends = 0;
    for (const RunwayData& r : lszb.runways) {
        const Point a{r.rwy_lat_a, r.rwy_lon_a}, b{r.rwy_lat_b, r.rwy_lon_b};
        if (global_get_distance(a.lat, a.lon, b.lat, b.lon) < 0.1) continue;  // a helipad
        for (const auto& [end, other] : {std::pair{a, b}, std::pair{b, a}}) {
            SCOPED_TRACE(std::string(r.rwy_bez) + (end.lat == a.lat ? " end A" : " end B"));
            const double outward = global_get_bearing(other.lat, other.lon, end.lat, end.lon);
            const Point q = From(end, 2.0, outward);
            ASSERT_GT(global_get_distance(q.lat, q.lon, lszb.latitude, lszb.longitude), kRadius);
            EXPECT_TRUE(found(q, kRadius));
            EXPECT_FALSE(found(From(end, 5.0, outward), kRadius)) << "no end and no reference point within";
            ++ends;
        }
    }
    EXPECT_EQ(ends, 6) << "14/32, 14L/32R, 14R/32L";
}

TEST_F(LocationThread, ReadersOfTheMainThreadDoNotWaitForTheThread) {
    const Point p = From(lszb_, 3.0, 0.0);
    Run(p, {Navaid("LSZB", lszb_), Navaid("XNEAR", From(p, 0.5, 180))});
    std::vector<airport_location> previous;
    G_WRAPPER::GetLocationsNear(&p.lat, &p.lon, previous, 0.7);
    ASSERT_EQ(previous.size(), 1u);

    std::latch held(1);
    std::latch release(1);
    std::thread holder([&] {
        std::lock_guard<std::mutex> lock(G_WRAPPER::LocationMutex());
        held.count_down();
        release.wait();
    });
    held.wait();
    const Point elsewhere{10.0, 10.0};
    {
        std::vector<airport_location> out;
        G_WRAPPER::GetLocationsNear(&elsewhere.lat, &elsewhere.lon, out, 2.0);
        EXPECT_EQ(out.size(), 1u);
        out.resize(1);
        EXPECT_EQ(out[0].icao_nr, "XNEAR") << "the previous answer";
    }
    {
        // Without a radius: every airport, nearest to this point first, never
        // the previous query's answer.
        std::vector<airport_location> out;
        G_WRAPPER::GetLocationsNear(&elsewhere.lat, &elsewhere.lon, out, 0.0);
        // No ASSERT while the holder thread runs.
        EXPECT_EQ(out.size(), 2u);
        out.resize(2);
        EXPECT_EQ(out[0].icao_nr, "LSZB");
        EXPECT_EQ(out[1].icao_nr, "XNEAR");
        EXPECT_NEAR(out[0].dist_query, global_get_distance(elsewhere.lat, elsewhere.lon, lszb_.lat, lszb_.lon), 0.01);
        EXPECT_FALSE(out[0].runways.empty()) << "loaded as in the list";
    }
    airport_location rec;
    rec.apsz_size = 5;
    ASSERT_EQ(Current(), "XNEAR");
    G_WRAPPER::GetIcaoData("LSZB", rec, false, false);
    EXPECT_EQ(rec.apsz_size, 0);
    EXPECT_EQ(rec.icao_nr, "");
    release.count_down();
    holder.join();

    G_WRAPPER::GetIcaoData("LSZB", rec, false, false);
    EXPECT_EQ(rec.icao_nr, "LSZB");
    EXPECT_FALSE(rec.runways.empty()) << "from the nearby list";
}

TEST_F(LocationThread, CitiesOfTheTwentyKilometreBox) {
    const Point near = From(lszb_, 10.0, 90.0);
    const Point far = From(lszb_, 30.0, 90.0);
    exec(LOC_DATA, "INSERT INTO ts_citie_cities VALUES (1, 756, 0, 'CHE', 0, 'Near Town', " +
                       std::to_string(near.lat) + ", " + std::to_string(near.lon) +
                       "); INSERT INTO ts_citie_cities VALUES (2, 756, 0, 'CHE', 0, 'Far Town', " +
                       std::to_string(far.lat) + ", " + std::to_string(far.lon) + ")");
    Run(lszb_, {Navaid("LSZB", lszb_)});
    std::vector<airport_location> cities(1);
    G_WRAPPER::TakeLocationResults(cities);
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_EQ(cities[0].icao_nr, "Near Town");
    EXPECT_NEAR(cities[0].latitude, near.lat, 1e-5);
}

TEST_F(LocationThread, StoppedThreadPublishesNothing) {
    Run(lszb_, {Navaid("LSZB", lszb_)});
    G_WRAPPER::StopLocationThread();
    std::vector<airport_location> found = {Navaid("XA10", From(lszb_, 30.0, 0))};
    ASSERT_FALSE(G_WRAPPER::SetCalcLocData(lszb_.lat, lszb_.lon, found));
    ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
    EXPECT_TRUE(G_WRAPPER::SetCalcLocData(lszb_.lat, lszb_.lon, found));
    EXPECT_EQ(Current(), "LSZB");
}

TEST(RunwayOutline, CornersLieAtTheirHalfWidthsAcrossTheRunway) {
    RunwayData r;
    r.rwy_lat_a = 46.9194129;
    r.rwy_lon_a = 7.4906771;
    r.rwy_lat_b = 46.9074549;
    r.rwy_lon_b = 7.5052431;
    r.rwy_bearing_a_b = global_get_bearing(r.rwy_lat_a, r.rwy_lon_a, r.rwy_lat_b, r.rwy_lon_b);
    r.rwy_bearing_b_a = global_get_bearing(r.rwy_lat_b, r.rwy_lon_b, r.rwy_lat_a, r.rwy_lon_a);
    r.rwy_width = 30.0;
    const struct {
        int type;
        uint32_t difficulty;
        double widths[3];
    } cases[] = {
        {1, 3, {15.0, 25.0, 2.0}},
        {1, 2, {15.0, 25.0, 5.0}},
        {1, 1, {15.0, 25.0, 3.5}},
        {3, 0, {20.0, 25.0, 3.5}},
    };
    for (const auto& c : cases) {
        r.rwy_type = c.type;
        const auto corners = G_WRAPPER::CalcRunwayCorners(r, c.difficulty);
        for (int k = 0; k < 12; ++k) {
            const bool atB = k % 4 < 2;
            const double endLat = atB ? r.rwy_lat_b : r.rwy_lat_a;
            const double endLon = atB ? r.rwy_lon_b : r.rwy_lon_a;
            const double course = atB ? r.rwy_bearing_b_a : r.rwy_bearing_a_b;
            const double turn = k % 2 == 0 ? -90.0 : 90.0;
            SCOPED_TRACE(testing::Message() << "type " << c.type << " difficulty " << c.difficulty << " corner " << k);
            EXPECT_NEAR(global_get_distance(endLat, endLon, corners[k].lat, corners[k].lon) * 1000.0,
                        c.widths[k / 4], c.widths[k / 4] * 0.005);
            const double bearing = global_get_bearing(endLat, endLon, corners[k].lat, corners[k].lon);
            EXPECT_NEAR(std::fabs(std::remainder(bearing - global_add_angle(course, turn), 360.0)), 0.0, 0.1);
        }
    }
}

}  // namespace
