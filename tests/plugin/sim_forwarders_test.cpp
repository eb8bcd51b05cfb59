#include "plugin/sim_forwarders.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

int g_calls = 0;
float CountCalls(float, float, int, void* ref) {
    ++g_calls;
    return *static_cast<float*>(ref);
}

TEST_F(BridgeTest, ForwardedFlightLoopsAndCoordinates) {
    g_calls = 0;
    float next = -1.0f;  // every frame
    RegisterFlightLoop(CountCalls, -1.0f, &next);
    simhost::advance_frames(3);
    EXPECT_EQ(g_calls, 3);
    UnregisterFlightLoop(CountCalls, &next);
    simhost::advance_frames(3);
    EXPECT_EQ(g_calls, 3);

    double x = 0, y = 0, z = 0;
    WorldToLocal(47.26, 11.34, 600.0, &x, &y, &z);
    double lat = 0, lon = 0, alt = 0;
    LocalToWorld(x, y, z, &lat, &lon, &alt);
    EXPECT_NEAR(lat, 47.26, 1e-6);
    EXPECT_NEAR(lon, 11.34, 1e-6);
    EXPECT_NEAR(alt, 600.0, 1e-3);
}

}  // namespace
