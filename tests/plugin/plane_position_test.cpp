#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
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

TEST_F(BridgeTest, PositionReportRecordHoldsTheAircraftNameAndItsTwentyValuesInOrder) {
    AircraftData ac;
    ac.plane_name = "Test Twin";
    G_WRAPPER::SetActAirplane(ac);
    simhost::set_double("sim/flightmodel/position/latitude", 47.123456789);
    simhost::set_double("sim/flightmodel/position/longitude", -122.987654321);
    simhost::set_float("sim/flightmodel/position/mag_psi", 271.5f);
    simhost::set_float("sim/flightmodel/position/theta", -3.25f);
    simhost::set_float("sim/flightmodel/position/phi", 12.5f);
    simhost::set_double("sim/flightmodel/position/elevation", 1234.5);
    simhost::set_float("sim/flightmodel/position/true_airspeed", 61.75f);
    // More gear legs and engines than the record holds: only the first 5 and 8 count.
    simhost::set_floats("sim/aircraft/parts/acf_gear_deploy", {1.0f, 0.5f, 0.25f, 0.0f, 0.75f, 0.9f});
    simhost::set_floats("sim/flightmodel/engine/ENGN_thro",
                        {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.95f});

    PositionRecord record;
    record.values[19] = 42.0f;  // stale content goes
    GetPositionUpdateData(record);

    EXPECT_EQ(record.plane_name, "Test Twin");
    const float expected[PositionRecord::kValues] = {
        47.123456789f, -122.987654321f, 271.5f, -3.25f, 12.5f, 1234.5f, 61.75f,
        1.0f, 0.5f, 0.25f, 0.0f, 0.75f,
        0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (int i = 0; i < PositionRecord::kValues; ++i) EXPECT_EQ(record.values[i], expected[i]) << "value " << i;
}

}  // namespace
