// Loading the player's aircraft: the path rule, the folder check, the
// placement and the cold-and-dark sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "plugin/aircraft_loading.h"
#include "plugin_fixture.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"

namespace {

namespace fs = std::filesystem;

class AircraftLoadingTest : public plugintest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        ResetAircraftLoading();
        fs::copy(testsupport::source_dir() / "resources/sample-world/Aircraft", root_ + "Aircraft",
                 fs::copy_options::recursive);
    }
    static int runs(const char* command) { return simhost::command_runs(command); }
    std::string Acf() const { return root_ + "Aircraft/Zephyr 180/Zephyr180.acf"; }
};

TEST_F(AircraftLoadingTest, OnlyNamesInsideTheAircraftFolderByTheirTextAreHandedOn) {
    fs::create_directories(root_ + "Resources");
    fs::create_directories(root_ + "Addons/Kestrel");
    fs::create_directory_symlink(root_ + "Addons", root_ + "Aircraft/Linked");
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {std::string(1, '\0'), ""},
        {"Aircraft/Zephyr 180/Zephyr180.acf", Acf()},
        // Through a link the player made: the link's own path.
        {"Aircraft/Linked/Kestrel/k.acf", root_ + "Aircraft/Linked/Kestrel/k.acf"},
        {Acf(), ""},  // absolute
        {"/etc/passwd", ""},
        {"Aircraft/../Resources/evil.acf", ""},
        {"Aircraft/Zephyr 180/../Zephyr 180/Zephyr180.acf", ""},  // ".." even where it comes back
        {"Aircraft", ""},
        {"Aircraft/", ""},
        {"Resources/x.acf", ""},
        {"AircraftX/x.acf", ""},
        {std::string("Aircraft/a\0/../../x.acf", 23), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ResolveAircraftPath(c.in), c.out);
    }
}

TEST_F(AircraftLoadingTest, AnAircraftInALinkedFolderLoadsByTheLinksPath) {
    fs::create_directories(root_ + "Addons");
    fs::rename(root_ + "Aircraft/Zephyr 180", root_ + "Addons/Zephyr 180");
    fs::create_directory_symlink(root_ + "Addons", root_ + "Aircraft/Linked");
    LoadUserAircraft("Aircraft/Linked/Zephyr 180/Zephyr180.acf");
    ASSERT_TRUE(simhost::aircraft::loaded());
    EXPECT_EQ(simhost::aircraft::current().path, root_ + "Aircraft/Linked/Zephyr 180/Zephyr180.acf");
}

TEST_F(AircraftLoadingTest, EmptyPathLoadsNothingButStillGoesColdAndDark) {
    simhost::set_ints("sim/cockpit/engine/ignition_on", std::vector<int>(16, 3));
    simhost::set_int("sim/cockpit2/electrical/APU_generator_on", 1);
    LoadUserAircraft(std::string(1, '\0'));
    EXPECT_FALSE(simhost::aircraft::loaded());
    EXPECT_EQ(runs("sim/electrical/battery_1_off"), 1);
    EXPECT_EQ(runs("sim/electrical/battery_2_off"), 1);
    EXPECT_EQ(runs("sim/engines/mixture_min"), 1);
    EXPECT_EQ(runs("sim/flight_controls/brakes_toggle_regular"), 0);  // brake already set
    EXPECT_EQ(simhost::get_ints("sim/cockpit/engine/ignition_on"), std::vector<int>(16, 0));
    EXPECT_EQ(simhost::get_int("sim/cockpit2/electrical/APU_generator_on"), 0);
}

TEST_F(AircraftLoadingTest, ParkingBrakeIsSetWhenNotFullyOn) {
    simhost::set_float("sim/cockpit2/controls/parking_brake_ratio", 0.5f);
    ColdAndDark();
    EXPECT_EQ(runs("sim/flight_controls/brakes_toggle_regular"), 1);
}

TEST_F(AircraftLoadingTest, LoadsAnAircraftInsideTheFolder) {
    LoadUserAircraft("Aircraft/Zephyr 180/Zephyr180.acf");
    ASSERT_TRUE(simhost::aircraft::loaded());
    EXPECT_EQ(simhost::aircraft::current().file_name, "Zephyr180.acf");
}

TEST_F(AircraftLoadingTest, RefusedPathLoadsNothingAndLogs) {
    fs::create_directories(root_ + "Elsewhere");
    fs::copy_file(Acf(), root_ + "Elsewhere/Zephyr180.acf");
    LoadUserAircraft(root_ + "Elsewhere/Zephyr180.acf");
    EXPECT_FALSE(simhost::aircraft::loaded());
    EXPECT_NE(Read(PluginFile("error.log")).find("outside the Aircraft folder"), std::string::npos);
}

TEST_F(AircraftLoadingTest, PlacementWithoutPathKeepsTheLiveryAndSkipsColdAndDark) {
    simhost::set_int("sim/aircraft/view/acf_livery_index", 4);
    LoadUserAircraftAt("", 46.9, 7.5, 140.0, 0);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/latitude"), 46.9, 1e-6);
    EXPECT_NEAR(simhost::get_double("sim/flightmodel/position/longitude"), 7.5, 1e-6);
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/psi"), 140.0f, 0.01f);
    EXPECT_EQ(runs("sim/electrical/battery_1_off"), 0);
    EXPECT_EQ(GetStoredLiveryIndex(), 4);
    // The simulator's messages come later: while the aircraft stands where it
    // was put they belong to the placement.
    EXPECT_TRUE(IsAircraftPlacementActive());
    simhost::step_frame();
    EXPECT_TRUE(IsAircraftPlacementActive());
    simhost::flight::place(47.0, 7.7, 0, 0, 0);
    EXPECT_FALSE(IsAircraftPlacementActive());
    simhost::flight::place(46.9, 7.5, 0, 0, 0);
    EXPECT_FALSE(IsAircraftPlacementActive());  // once moved away, it is over
}

TEST_F(AircraftLoadingTest, PlacementWithPathLoadsColdAndDarkAndForgetsTheLivery) {
    StartSampleWorld();  // airports, whose runways a loaded aircraft starts on
    simhost::set_int("sim/aircraft/view/acf_livery_index", 4);
    LoadUserAircraftAt("Aircraft/Zephyr 180/Zephyr180.acf", 46.9, 7.5, 140.0, 0);
    EXPECT_TRUE(simhost::aircraft::loaded());
    EXPECT_EQ(runs("sim/electrical/battery_1_off"), 1);
    EXPECT_EQ(GetStoredLiveryIndex(), -1);
    // Placed after the load (which put it on a runway), engines stopped after
    // the placement started them.
    simhost::step_frame();
    const simhost::flight::State s = simhost::flight::state();
    EXPECT_NEAR(s.lat, 46.9, 1e-6);
    EXPECT_NEAR(s.lon, 7.5, 1e-6);
    EXPECT_NEAR(s.heading, 140.0, 0.01);
    EXPECT_FALSE(s.engines_running);
    EXPECT_TRUE(IsAircraftPlacementActive());
}

}  // namespace
