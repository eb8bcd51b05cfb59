#include "game/aircraft_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geo.h"
#include "core/paths.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/nearby_locations.h"
#include "placement_fixture.h"
#include "support/shell_stand_in.h"

namespace {

// Records the aircraft loads and placements besides the other shell calls.
struct PlacementShell : gametest::RecordingShell {
    struct Load {
        std::string path;
        double lat = 0.0, lon = 0.0, heading = 0.0;
        uint32_t owner = 0;
    };
    std::vector<Load> loads;

    void LoadUserAircraft(const XString& path) override {
        calls.push_back("LoadUserAircraft");
        loads.push_back({path});
    }
    void LoadUserAircraftAt(const XString& path, double lat, double lon, double heading,
                            uint32_t owner) override {
        calls.push_back("LoadUserAircraftAt");
        loads.push_back({path, lat, lon, heading, owner});
    }
    void ApplyAirplaneState(uint32_t owner, uint32_t value, bool refresh) override {
        calls.push_back("ApplyAirplaneState " + std::to_string(owner) + " " + std::to_string(value) +
                        (refresh ? " refresh" : ""));
    }
};

class Placement : public gametest::PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        InstallShellStandIn(&placed_);
        ramp_heading(270.0);
        plane(7, {{"folder_name", "'Zephyr 180/Zephyr180.acf'"}, {"max_weight", "1000"}});
    }
    static std::string file(const std::string& folder) { return "Aircraft/" + folder; }
    static void make_current(int planeId) { global_game_aircraft().plane_id = planeId; }
    std::string owner_status(int ownerId) const {
        return one(GAME_DATA, "SELECT owner_status FROM ts_planes_ownership WHERE owner_id = " +
                                  std::to_string(ownerId));
    }

    PlacementShell placed_;
};

TEST_F(Placement, RelocationSetsBackByWeightBehindTheRampStart) {
    struct Case {
        double weight;
        double km;
    };
    const std::vector<Case> cases = {{1000, 0.005f},  {50000, 0.005f}, {50000.5, 0.015f},
                                     {60000, 0.015f}, {70000, 0.015f}, {80000, 0.017f}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        plane(++id,
              {{"max_weight", gametest::PlacementTest::num(c.weight)}, {"folder_name", "'Heavy/heavy.acf'"}});
        placed_.loads.clear();
        G_WRAPPER::RelocatePlayer("RAMP", static_cast<uint32_t>(id));
        ASSERT_EQ(placed_.loads.size(), 1u);
        const PlacementShell::Load& at = placed_.loads[0];
        // Behind the ramp start, facing its heading: set back along 90. (The
        // distance and destination maths use radii 0.1 % apart.)
        EXPECT_NEAR(global_get_distance(kRampLat, kRampLon, at.lat, at.lon), c.km, 5e-5);
        EXPECT_NEAR(global_get_bearing(kRampLat, kRampLon, at.lat, at.lon), 90.0, 0.01);
        EXPECT_DOUBLE_EQ(at.heading, 270.0);
        EXPECT_EQ(at.path, file("Heavy/heavy.acf"));
        EXPECT_EQ(at.owner, 0u);
    }
}

TEST_F(Placement, RelocationMakesTheAirportCurrentAndMovesTheCurrentRecord) {
    make_current(7);
    EXPECT_TRUE(G_WRAPPER::RelocatePlayer("RAMP", 7));
    const std::vector<std::string> order = {"ApplyAirplaneState 0 0", "LoadUserAircraftAt",
                                            "CheckNearbyAirports forced"};
    EXPECT_EQ(placed_.calls, order);
    ASSERT_EQ(placed_.loads.size(), 1u);
    EXPECT_EQ(placed_.loads[0].path, "") << "the current model is moved, not loaded again";

    const auto airport = G_WRAPPER::CurrentAirport();
    EXPECT_EQ(airport->icao_nr, "RAMP");
    EXPECT_EQ(airport->ramp_starts.size(), 1u) << "loaded with its ramps and runways";
    EXPECT_TRUE(airport->loaded);

    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    EXPECT_EQ(here.latitude, static_cast<double>(static_cast<float>(placed_.loads[0].lat)));
    EXPECT_EQ(here.longitude, static_cast<double>(static_cast<float>(placed_.loads[0].lon)));
    EXPECT_DOUBLE_EQ(here.heading, 270.0);
}

TEST_F(Placement, AirportWithoutRampStartPlacesJustSouthOfItsReferencePoint) {
    G_WRAPPER::RelocatePlayer("BARE", 7);
    ASSERT_EQ(placed_.loads.size(), 1u);
    const PlacementShell::Load& at = placed_.loads[0];
    EXPECT_NEAR(global_get_distance(46.0, 7.0, at.lat, at.lon), 0.005, 5e-5);
    EXPECT_LT(at.lat, 46.0);
    EXPECT_NEAR(at.lon, 7.0, 1e-9);
    EXPECT_DOUBLE_EQ(at.heading, 0.0);
    EXPECT_EQ(G_WRAPPER::CurrentAirport()->icao_nr, "BARE");
}

TEST_F(Placement, UnknownAirportOrModelChangesNothing) {
    airport_location before;
    before.icao_nr = "LSZB";
    before.latitude = 46.9;
    G_WRAPPER::SetAirportLocation(before);
    make_current(7);
    G_WRAPPER::SetAircraftPosition({46.9, 0.0, 0.0});

    EXPECT_FALSE(G_WRAPPER::RelocatePlayer("ZZZZ", 7));
    EXPECT_FALSE(G_WRAPPER::RelocatePlayer("RAMP", 999));  // no such model
    EXPECT_TRUE(placed_.calls.empty());
    EXPECT_EQ(G_WRAPPER::CurrentAirport()->icao_nr, "LSZB");
    EXPECT_DOUBLE_EQ(G_WRAPPER::CurrentAirport()->latitude, 46.9);
    EXPECT_DOUBLE_EQ(G_WRAPPER::CurrentAircraftPosition().latitude, 46.9);
    EXPECT_EQ(error_lines("2612141640"), 1);
}

TEST_F(Placement, LoadAirplaneDetachesAndLoadsOnlyAnotherModel) {
    G_WRAPPER::LoadAirplane(7);
    const std::vector<std::string> load = {"ApplyAirplaneState 0 0 refresh", "LoadUserAircraft"};
    EXPECT_EQ(placed_.calls, load);
    EXPECT_EQ(placed_.loads.at(0).path, file("Zephyr 180/Zephyr180.acf"));

    placed_.calls.clear();
    make_current(7);
    G_WRAPPER::LoadAirplane(7);
    EXPECT_EQ(placed_.calls, std::vector<std::string>{"ApplyAirplaneState 0 0 refresh"});

    placed_.calls.clear();
    G_WRAPPER::LoadAirplane(999);
    EXPECT_TRUE(placed_.calls.empty());
}

TEST_F(Placement, StoredBearingOfOwnedAircraftIsWrappedCharteredAsStored) {
    struct Case {
        const char* what;
        uint32_t owner;
        double stored;
        double heading;
    };
    owned(11, 7, 46.91, 7.49, -90.0, "LSZB");
    owned(12, 7, 46.92, 7.48, 45.0, "LSZB");
    chartered(3, 7, 46.93, 7.47, -90.0, "LSZB");
    const std::vector<Case> cases = {
        {"owned -90", 11, -90.0, 270.0}, {"owned 45", 12, 45.0, 45.0}, {"chartered -90", 0, -90.0, -90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placed_.loads.clear();
        G_WRAPPER::LoadAirplaneAtLocation(7, c.owner);
        ASSERT_EQ(placed_.loads.size(), 1u);
        EXPECT_DOUBLE_EQ(placed_.loads[0].heading, c.heading);
        EXPECT_EQ(placed_.loads[0].owner, c.owner);
        EXPECT_EQ(placed_.loads[0].path, file("Zephyr 180/Zephyr180.acf"));
    }
    EXPECT_NEAR(placed_.loads[0].lat, 46.93, 1e-9);

    make_current(7);
    placed_.loads.clear();
    G_WRAPPER::LoadAirplaneAtLocation(7, 11);
    ASSERT_EQ(placed_.loads.size(), 1u);
    EXPECT_EQ(placed_.loads[0].path, "") << "the current model is only moved";
    EXPECT_NEAR(placed_.loads[0].lat, 46.91, 1e-9);

    placed_.loads.clear();
    G_WRAPPER::LoadAirplaneAtLocation(7, 99);  // no such ownership row
    owned(13, 7, 46.0, 7.0, 0.0, "LSZB", 2);   // another account's
    G_WRAPPER::LoadAirplaneAtLocation(7, 13);
    EXPECT_TRUE(placed_.loads.empty());
}

TEST_F(Placement, LastLocationOfOwnedAndCharteredAircraft) {
    owned(11, 7, 46.91, 7.49, 140.0, "LSZB");
    chartered(3, 8, 48.66, 16.82, 220.0, "LOAR");
    chartered(4, 9, 48.0, 16.0, 10.0, "LOWW", 2);  // another account's
    struct Case {
        uint32_t plane, owner;
        std::string icao;
        double lat, lon, bearing;
    };
    const std::vector<Case> cases = {{7, 11, "LSZB", 46.91, 7.49, 140.0},
                                     {8, 0, "LOAR", 48.66, 16.82, 220.0},
                                     {9, 0, "", 0.0, 0.0, 0.0},
                                     {7, 12, "", 0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plane) + "/" + std::to_string(c.owner));
        double lat = -1.0, lon = -1.0, bearing = -1.0;
        placed_.calls.clear();
        EXPECT_EQ(G_WRAPPER::GetLastAirplanelocaton(c.plane, c.owner, &lat, &lon, &bearing), c.icao);
        EXPECT_DOUBLE_EQ(lat, c.lat);
        EXPECT_DOUBLE_EQ(lon, c.lon);
        EXPECT_DOUBLE_EQ(bearing, c.bearing);
        EXPECT_EQ(placed_.calls,
                  std::vector<std::string>{"ApplyAirplaneState " + std::to_string(c.owner) + " 0 refresh"});
    }
}

TEST_F(Placement, ClearingDeletesOnlyThatCharterRow) {
    chartered(3, 7, 46.9, 7.4, 0.0, "LSZB");
    chartered(4, 7, 46.9, 7.4, 0.0, "LSZB");
    chartered(3, 7, 46.9, 7.4, 0.0, "LSZB", 2);
    G_WRAPPER::ClearAirplanelocaton(3, 7);
    EXPECT_EQ(one(GAME_DATA,
                  "SELECT group_concat(charter_id || ':' || account_id) FROM (SELECT * FROM tt_charter "
                  "ORDER BY charter_id, account_id)"),
              "3:2,4:1");
}

TEST_F(Placement, UpdateAirplaneDataMarksTheCurrentAircraftsRowInUse) {
    owned(11, 7, 0, 0, 0, "");
    owned(12, 8, 0, 0, 0, "");
    make_current(7);
    G_WRAPPER::UpdateAirplaneData(11);
    G_WRAPPER::UpdateAirplaneData(12);  // not the current aircraft's row
    EXPECT_EQ(owner_status(11), "2");
    EXPECT_EQ(owner_status(12), "0");
    EXPECT_EQ(placed_.calls, (std::vector<std::string>{"ApplyAirplaneState 11 0 refresh",
                                                       "ApplyAirplaneState 12 0 refresh"}));

    placed_.calls.clear();
    G_WRAPPER::UpdateAirplaneData(0);
    EXPECT_EQ(placed_.calls, std::vector<std::string>{"ApplyAirplaneState 0 0 refresh"});
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM ts_planes_ownership WHERE owner_status = 2"), "1");
}

TEST_F(Placement, FlightTimeBetweenTwoAirportsReferencePoints) {
    AircraftData rec;
    rec.cruise_speed = 120.0f;
    float lszbLat = 0, lszbLon = 0, loarLat = 0, loarLon = 0;
    ASSERT_TRUE(G_WRAPPER::GetIcaoLatLon("LSZB", lszbLat, lszbLon));
    ASSERT_TRUE(G_WRAPPER::GetIcaoLatLon("LOAR", loarLat, loarLon));
    const double km = global_get_distance(lszbLat, lszbLon, loarLat, loarLon);
    ASSERT_GT(km, 600.0);
    // 120 kt flies 0.75 x 0.85 of it: 141.7 km/h.
    EXPECT_NEAR(G_WRAPPER::CalcFlightTimeIcao(rec, "LSZB", "LOAR"), km / (120 * 0.75 * 0.85 * 1.852) * 60,
                0.01);
    EXPECT_NEAR(G_WRAPPER::CalcFlightTimeIcao(rec, "LOAR", "LSZB"),
                G_WRAPPER::CalcFlightTimeIcao(rec, "LSZB", "LOAR"), 1e-9);
    // An unknown airport counts as 0 N 0 E.
    EXPECT_NEAR(G_WRAPPER::CalcFlightTimeIcao(rec, "ZZZZ", "LSZB"),
                G_WRAPPER::CalcFlightTimeBetween(rec, 0.0, 0.0, lszbLat, lszbLon), 1e-6);
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcFlightTimeIcao(rec, "LSZB", "LSZB"), static_cast<double>(0.3f));
}

}  // namespace
