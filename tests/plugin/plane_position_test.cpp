#include "game/aircraft_position.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/plane_position.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

TEST_F(BridgeTest, PlanePositionBecomesTheGamesLocationInSinglePrecision) {
    simhost::set_double("sim/flightmodel/position/latitude", 47.123456789);
    simhost::set_double("sim/flightmodel/position/longitude", -122.987654321);
    simhost::set_float("sim/flightmodel/position/mag_psi", 271.5f);
    UpdatePlanePosition();
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    EXPECT_EQ(here.latitude, static_cast<double>(47.123456789f));
    EXPECT_EQ(here.longitude, static_cast<double>(-122.987654321f));
    EXPECT_EQ(here.heading, 271.5);
}

}  // namespace
