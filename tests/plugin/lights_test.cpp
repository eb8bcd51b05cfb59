// Exterior light switches, switching them off, and the failure rate.
#include <gtest/gtest.h>

#include <vector>

#include "game/settings.h"
#include "plugin/lights.h"
#include "plugin_fixture.h"

namespace {

using LightsTest = plugintest::BridgeTest;

bool landing_light()
{
    LightList lights;
    GetAircraftLights(lights);
    return lights[2].second;
}

TEST_F(LightsTest, ListHoldsTheFiveLightsInOrder)
{
    simhost::set_int("sim/cockpit2/switches/beacon_on", 1);
    simhost::set_int("sim/cockpit2/switches/taxi_light_on", 2);
    LightList lights = {{"old", true}, {"older", false}};
    GetAircraftLights(lights);
    const LightList expected = {{"beacon_light", true},
                                {"strobe_light", false},
                                {"landing_light", false},
                                {"nav_light", false},
                                {"taxi_light", true}};
    EXPECT_EQ(lights, expected);

    bool beacon = false, strobe = true, landing = true, nav = true, taxi = false;
    GetLightSwitches(&beacon, &strobe, &landing, &nav, &taxi);
    EXPECT_TRUE(beacon);
    EXPECT_FALSE(strobe);
    EXPECT_FALSE(landing);
    EXPECT_FALSE(nav);
    EXPECT_TRUE(taxi);
}

TEST_F(LightsTest, LandingLightFromMasterOrAnySwitch)
{
    const std::string master = "sim/cockpit2/switches/landing_lights_on";
    const std::string array = "sim/cockpit2/switches/landing_lights_switch";
    EXPECT_FALSE(landing_light());
    simhost::set_floats(array, {0.5f}, 3);
    EXPECT_TRUE(landing_light());
    simhost::set_floats(array, {0.0f}, 3);
    simhost::set_floats(array, {-1.0f}, 15);
    EXPECT_FALSE(landing_light());
    simhost::set_floats(array, {0.1f}, 15);
    EXPECT_TRUE(landing_light());
    simhost::set_floats(array, std::vector<float>(16, 0.0f));
    simhost::set_int(master, 1);
    EXPECT_TRUE(landing_light());
}

TEST_F(LightsTest, SwitchingOffClearsEverySwitch)
{
    for (const char* n : {"beacon_on", "strobe_lights_on", "navigation_lights_on", "taxi_light_on", "landing_lights_on"})
        simhost::set_int(std::string("sim/cockpit2/switches/") + n, 1);
    simhost::set_floats("sim/cockpit2/switches/landing_lights_switch", std::vector<float>(16, 1.0f));
    SetAircraftLights();
    LightList lights;
    GetAircraftLights(lights);
    for (const auto& [name, on] : lights) EXPECT_FALSE(on) << name;
    EXPECT_EQ(simhost::get_floats("sim/cockpit2/switches/landing_lights_switch"), std::vector<float>(16, 0.0f));
}

TEST_F(LightsTest, FailureRateOnlyWhenMaintenanceApplies)
{
    simhost::set_float("sim/operation/failures/mean_time_between_failure_hrs", 250.0f);
    struct Case {
        bool maintenance, rep, repNoMaintenance, repNoFailures;
        double expected;
    };
    const Case cases[] = {
        {false, false, false, false, 0.0}, {true, false, false, false, 250.0},
        {true, true, false, false, 250.0}, {true, true, true, false, 0.0},
        {true, true, false, true, 0.0},    {true, false, true, true, 250.0},
    };
    AircraftData aircraft;
    for (const Case& c : cases) {
        G_WRAPPER::SetMaintenanceEnabled(c.maintenance);
        G_WRAPPER::SetRepActive(c.rep);
        G_WRAPPER::SetRepDisables(c.repNoMaintenance, c.repNoFailures, false);
        EXPECT_DOUBLE_EQ(GetFailureMtbf(aircraft), c.expected)
            << c.maintenance << c.rep << c.repNoMaintenance << c.repNoFailures;
    }
    G_WRAPPER::SetMaintenanceEnabled(false);
    G_WRAPPER::SetRepActive(false);
    G_WRAPPER::SetRepDisables(false, false, false);
    EXPECT_FALSE(PeekFailureMtbf());
}

TEST_F(LightsTest, DebugStringGoesToTheSimulatorLog)
{
    DebugString("Zoltair: check\n");
    EXPECT_NE(simhost::debug_log().find("Zoltair: check\n"), std::string::npos);
}

}  // namespace
