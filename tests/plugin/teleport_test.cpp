// Teleport over uneven terrain, the position hold and the small writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMGraphics.h"
#include "XPLMScenery.h"
#include "game/aircraft_position.h"
#include "game/driver_links.h"
#include "game/session_state.h"
#include "plugin/flight_session.h"
#include "plugin/sim_wrappers.h"
#include "plugin/teleport.h"
#include "plugin_fixture.h"
#include "simhost/flight_host.h"
#include "simhost/world_host.h"
#include "support/seams.h"

namespace {

// Valley floor at 400 m; Bern's field on a plateau at 509.6 m.
constexpr double kValleyLat = 47.0, kValleyLon = 7.7;
constexpr double kBernLat = 46.9136, kBernLon = 7.4990;

class TeleportTest : public plugintest::BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        StartSampleWorld();
        CreateTerrainProbe();
        ResetTeleportState();
        global_game_aircraft() = AircraftData();
        global_game_aircraft().plane_id = 7;
        global_game_aircraft().owner_id = 3;
        simhost::flight::place(kValleyLat, kValleyLon, 400.0, 90.0, 0.0);
        simhost::step_frame();
    }
    void TearDown() override
    {
        ResetTeleportState();
        DestroyTerrainProbe();
        BridgeTest::TearDown();
    }
    static double LocalY() { return simhost::get_double("sim/flightmodel/position/local_y"); }
    // Altitude (m above sea level) of the aircraft's local position.
    static double Altitude()
    {
        double lat = 0, lon = 0, alt = 0;
        XPLMLocalToWorld(simhost::get_double("sim/flightmodel/position/local_x"), LocalY(),
                         simhost::get_double("sim/flightmodel/position/local_z"), &lat, &lon, &alt);
        return alt;
    }
    // The aircraft faces the heading level, as the plug-in's last attitude
    // write left it.
    static void ExpectFacingLevel(double heading)
    {
        const simhost::flight::State s = simhost::flight::state();
        EXPECT_NEAR(s.heading, heading, 1e-3);
        EXPECT_NEAR(s.pitch, 0.0, 1e-3);
        EXPECT_NEAR(s.roll, 0.0, 1e-3);
    }
    void StoreBern()
    {
        stored_.bern = true;
    }
    std::vector<uint32_t> asked_;
    // The game driver's stored aircraft locations: Bern once stored, and a
    // read that fails when asked to.
    struct StoredLocations : DriverOps {
        TeleportTest* t = nullptr;
        bool bern = false;
        bool fail = false;
        explicit StoredLocations(TeleportTest* test) : t(test) {}
        XString GetLastAirplanelocaton(uint32_t plane, uint32_t owner, double* lat, double* lon,
                                       double* bearing) override {
            if (fail) throw std::runtime_error("database gone");
            if (!bern) return {};
            t->asked_ = {plane, owner};
            *lat = kBernLat;
            *lon = kBernLon;
            *bearing = 135.0;
            return {};
        }
    } stored_{this};
    ScopedSeam<DriverOps> stored_seam_{stored_};
};

TEST_F(TeleportTest, KeepsTheHeightAboveTheTerrainAndFacesTheHeadingLevel)
{
    simhost::set_double("sim/flightmodel/position/local_y", LocalY() + 2.0);
    ASSERT_NEAR(Altitude(), 402.0, 0.05);
    TeleportPlane(kBernLat, kBernLon, 270.0);
    EXPECT_NEAR(Altitude(), 511.6, 0.05);
    double lat = 0, lon = 0, alt = 0;
    XPLMLocalToWorld(simhost::get_double("sim/flightmodel/position/local_x"), LocalY(),
                     simhost::get_double("sim/flightmodel/position/local_z"), &lat, &lon, &alt);
    EXPECT_NEAR(lat, kBernLat, 5e-5);
    EXPECT_NEAR(lon, kBernLon, 5e-5);
    EXPECT_FALSE(IsTeleportDone());
    ExpectFacingLevel(270.0);
    simhost::step_frame();
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/psi"), 270.0f, 1e-3);
}

TEST_F(TeleportTest, FarFromTheLoadedSceneryItGoesToSeaLevelAndTheHoldFollowsTheTerrain)
{
    StoreBern();
    simhost::world::set_terrain_radius(1000.0);  // the target lies outside the loaded terrain
    simhost::set_double("sim/flightmodel/position/local_y", LocalY() + 2.0);
    TeleportPlane(kBernLat, kBernLon, 140.0);
    EXPECT_NEAR(Altitude(), 2.0, 0.05);  // the probe found the sea-level sphere
    // The scenery loads around the aircraft: the hold lifts it above the plateau.
    simhost::world::set_terrain_radius(200000.0);
    simhost::advance_seconds(0.5);
    EXPECT_NEAR(Altitude(), 511.6, 0.5);
}

TEST_F(TeleportTest, WithoutAStoredPositionTheHoldEndsAtOnce)
{
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(0.05);
    EXPECT_FALSE(IsTeleportDone());
    simhost::advance_seconds(0.1);
    EXPECT_TRUE(IsTeleportDone());
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    EXPECT_NEAR(here.latitude, kBernLat, 1e-4);
    EXPECT_NEAR(here.longitude, kBernLon, 1e-4);
    EXPECT_DOUBLE_EQ(here.heading, 0.0);
}

TEST_F(TeleportTest, HoldKeepsHeightAndBearingForAFewSecondsThenLetsGo)
{
    StoreBern();
    simhost::set_double("sim/flightmodel/position/local_y", LocalY() + 2.0);
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(2.0);
    EXPECT_EQ(asked_, (std::vector<uint32_t>{7, 3}));
    EXPECT_FALSE(IsTeleportDone());
    // Lifted back to 2 m above the plateau every 0.2 s (the model lets it sink between).
    EXPECT_GT(Altitude(), 510.5);
    // The hold turns the aircraft level to the stored bearing through q.
    EXPECT_GE(simhost::dataref_write_count("sim/flightmodel/position/q"), 9);
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/mag_psi"), 135.0f, 1e-3);

    simhost::advance_seconds(3.5);
    EXPECT_TRUE(IsTeleportDone());
    const int writes = simhost::dataref_write_count("sim/flightmodel/position/local_y");
    simhost::advance_seconds(2.0);
    EXPECT_EQ(simhost::dataref_write_count("sim/flightmodel/position/local_y"), writes);
}

// With its engines running the aircraft faces the heading by the target's
// variation, written once, waits for the target's terrain and goes once it
// rolls; the crash message means nothing meanwhile.
TEST_F(TeleportTest, WithEnginesRunningItTakesTheTargetsVariationAndTheLateTerrain)
{
    // 8 degrees east over the valley, none over Bern.
    simhost::world::set_linear_magnetic_variation(-300.0, 0.0, 40.0);
    const double bernVariation = -300.0 + 40.0 * kBernLon;
    ASSERT_NEAR(XPLMGetMagneticVariation(kValleyLat, kValleyLon), 8.0, 1e-3);
    StoreBern();
    simhost::flight::engines(true);
    simhost::step_frame();
    simhost::world::set_terrain_radius(1000.0);  // the target's terrain is not loaded yet
    simhost::set_double("sim/flightmodel/position/local_y", LocalY() + 2.0);
    TeleportPlane(kBernLat, kBernLon, 140.0);
    EXPECT_NEAR(simhost::flight::state().heading, 140.0 + bernVariation, 1e-3);
    simhost::step_frame();
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/mag_psi"), 140.0f, 1e-3);

    simhost::advance_seconds(0.3);
    EXPECT_TRUE(IsTeleportRunning()) << "the hold goes on with the engines running";
    simhost::world::set_terrain_radius(200000.0);
    const int turns = simhost::dataref_write_count("sim/flightmodel/position/q");
    simhost::advance_seconds(0.5);
    EXPECT_NEAR(Altitude(), 511.6, 0.5) << "lifted above the plateau once it loaded";
    EXPECT_TRUE(IsTeleportRunning());
    EXPECT_FALSE(IsTeleportDone());
    EXPECT_EQ(simhost::dataref_write_count("sim/flightmodel/position/q"), turns) << "the heading was written once";
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/mag_psi"), 140.0f, 0.01);
}

TEST_F(TeleportTest, WithEnginesRunningTheHoldLetsGoOnceTheAircraftRolls)
{
    StoreBern();
    simhost::flight::engines(true);
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(0.5);
    ASSERT_TRUE(IsTeleportRunning());
    simhost::flight::taxi({{kBernLat + 0.01, kBernLon}});
    simhost::advance_seconds(2.0);
    EXPECT_TRUE(IsTeleportDone());
    EXPECT_FALSE(IsTeleportRunning());
}

// Engines off, the hold turns the aircraft to the stored bearing by the
// variation where it stands.
TEST_F(TeleportTest, TheHoldTurnsToTheBearingByTheVariationWhereItStands)
{
    simhost::world::set_linear_magnetic_variation(-300.0, 0.0, 40.0);
    StoreBern();
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(0.5);
    EXPECT_TRUE(IsTeleportRunning());
    EXPECT_NEAR(simhost::get_float("sim/flightmodel/position/mag_psi"), 135.0f, 1e-3);
}

TEST_F(TeleportTest, StopEndsARunningHold)
{
    StoreBern();
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(0.5);
    ASSERT_TRUE(IsTeleportRunning());
    StopPositionHold();
    EXPECT_FALSE(IsTeleportRunning());
    const int writes = simhost::dataref_write_count("sim/flightmodel/position/local_y");
    simhost::advance_seconds(1.0);
    EXPECT_EQ(simhost::dataref_write_count("sim/flightmodel/position/local_y"), writes);
}

TEST_F(TeleportTest, AFailingLocationReadEndsTheHoldWithoutEscaping)
{
    stored_.fail = true;
    TeleportPlane(kBernLat, kBernLon, 140.0);
    simhost::advance_seconds(0.5);
    EXPECT_TRUE(IsTeleportDone());
    EXPECT_FALSE(IsTeleportRunning());
    EXPECT_NE(Read(PluginFile("error.log")).find("[2612140937] - PositionHold(...)"), std::string::npos);
    const int writes = simhost::dataref_write_count("sim/flightmodel/position/local_y");
    simhost::advance_seconds(1.0);
    EXPECT_EQ(simhost::dataref_write_count("sim/flightmodel/position/local_y"), writes);
}

TEST_F(TeleportTest, LightEquipmentGoesToTheBridgeRecord)
{
    AircraftData rec;
    rec.has_beacon = true;
    rec.has_taxi = true;
    rec.linked_stobe_beacon = true;
    rec.lights_set = true;
    global_sim_aircraft() = AircraftData();
    SetAirplaneFlags(rec);
    const AircraftData& a = global_sim_aircraft();
    EXPECT_TRUE(a.has_beacon);
    EXPECT_FALSE(a.has_strobes);
    EXPECT_TRUE(a.has_taxi);
    EXPECT_TRUE(a.linked_stobe_beacon);
    EXPECT_FALSE(a.lights_set);
    EXPECT_TRUE(global_flight_session().linked_stobe_beacon);
    double lat = G_WRAPPER::CurrentAircraftPosition().latitude, lon = 0;
    EXPECT_NEAR(lat, kValleyLat, 1e-4);
    GetPlanePosition(lat, lon);
    EXPECT_NEAR(lon, kValleyLon, 1e-6);
}

TEST_F(TeleportTest, DirectWrites)
{
    LiftPlaneTo30000();
    EXPECT_DOUBLE_EQ(LocalY(), 30000.0);
}

}  // namespace
