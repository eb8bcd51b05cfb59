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
    double lat = 0, lon = 0, heading = 0;
    G_WRAPPER::GetCurrentLocation(&lat, &lon, &heading);
    EXPECT_EQ(lat, static_cast<double>(47.123456789f));
    EXPECT_EQ(lon, static_cast<double>(-122.987654321f));
    EXPECT_EQ(heading, 271.5);
}

}  // namespace
