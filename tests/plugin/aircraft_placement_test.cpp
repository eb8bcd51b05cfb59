// Placing the player's aircraft through the shell into the stand-in
// simulator: where it stands, which way it faces, and whether its file was
// loaded.
#include "game/aircraft_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/geo.h"
#include "game/nearby_locations.h"
#include "game/placement_fixture.h"
#include "plugin/aircraft_loading.h"
#include "plugin/datarefs.h"
#include "plugin/seams.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"

namespace {

namespace fs = std::filesystem;

class SimPlacement : public gametest::PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        FindSimDataRefs();
        ResetAircraftLoading();
        fs::copy(testsupport::source_dir() / "resources/sample-world/Aircraft", root_ + "Aircraft",
                 fs::copy_options::recursive);
        InstallSeams();
        ramp_heading(270.0);
        plane(7, {{"folder_name", "'Zephyr 180/Zephyr180.acf'"}, {"max_weight", "60000"}});
        simhost::flight::place(46.9, 7.5, 0, 140.0, 0);
    }
    void TearDown() override {
        RemoveSeams();
        ResetAircraftLoading();
        PlacementTest::TearDown();
    }
    static simhost::flight::State placed() {
        simhost::step_frame();
        return simhost::flight::state();
    }
};

TEST_F(SimPlacement, RelocationStandsTheAircraftBehindTheRampStartFacingIt) {
    G_WRAPPER::RelocatePlayer("RAMP", 7);
    const simhost::flight::State s = placed();
    ASSERT_TRUE(simhost::aircraft::loaded());
    EXPECT_EQ(simhost::aircraft::current().file_name, "Zephyr180.acf");
    // 60000 kg: 0.015 km back from the ramp start along 90, heading 270.
    EXPECT_NEAR(global_get_distance(kRampLat, kRampLon, s.lat, s.lon), 0.015, 5e-5);
    EXPECT_NEAR(global_get_bearing(kRampLat, kRampLon, s.lat, s.lon), 90.0, 0.05);
    EXPECT_NEAR(s.heading, 270.0, 0.01);
}

TEST_F(SimPlacement, CurrentModelIsMovedNotReloaded) {
    global_game_aircraft().plane_id = 7;
    G_WRAPPER::RelocatePlayer("RAMP", 7);
    const simhost::flight::State s = placed();
    EXPECT_FALSE(simhost::aircraft::loaded());
    EXPECT_NEAR(global_get_distance(kRampLat, kRampLon, s.lat, s.lon), 0.015, 5e-5);

    owned(11, 7, 46.91, 7.49, -90.0, "LSZB");
    G_WRAPPER::LoadAirplaneAtLocation(7, 11);
    const simhost::flight::State back = placed();
    EXPECT_FALSE(simhost::aircraft::loaded());
    EXPECT_NEAR(back.lat, 46.91, 1e-6);
    EXPECT_NEAR(back.lon, 7.49, 1e-6);
    EXPECT_NEAR(back.heading, 270.0, 0.01);
}

TEST_F(SimPlacement, UnknownAirportLeavesAircraftAndAirportAsTheyWere) {
    airport_location lszb;
    lszb.icao_nr = "LSZB";
    G_WRAPPER::SetAirportLocation(lszb);
    G_WRAPPER::RelocatePlayer("ZZZZ", 7);
    const simhost::flight::State s = placed();
    EXPECT_FALSE(simhost::aircraft::loaded());
    EXPECT_NEAR(s.lat, 46.9, 1e-9);
    EXPECT_NEAR(s.lon, 7.5, 1e-9);
    EXPECT_NEAR(s.heading, 140.0, 0.01);
    EXPECT_EQ(G_WRAPPER::CurrentAirport()->icao_nr, "LSZB");
    EXPECT_EQ(error_lines("2612141640"), 1);
}

}  // namespace
