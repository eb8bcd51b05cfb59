#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "game/flight_loops.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/version_report.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

class VersionReportTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        G_WRAPPER::ForgetFlightLoops();
        zclock::SetSteadyNsForTest(7'000'000'000'000);
    }
    void TearDown() override {
        G_WRAPPER::UnregisterFlightLoopAll(G_WRAPPER::VersionComThread);
        zclock::UseSystemClocks();
        BridgeTest::TearDown();
    }
};

TEST_F(VersionReportTest, VersionsToTheLogAndTheIniAndTheCheckScheduled) {
    global_set_xp_version(12000);
    ReportVersions();

    const std::string log = Read(PluginFile("event.log"));
    const size_t xp = log.find(": X-Plane version: 12000\n");
    const size_t own = log.find(": Zoltair version: V1.413\n");
    ASSERT_NE(xp, std::string::npos) << log;
    ASSERT_NE(own, std::string::npos) << log;
    EXPECT_LT(xp, own);
    EXPECT_EQ(G_WRAPPER::GetActVersion(), "V1.413");
    EXPECT_NE(Read(PluginFile("zoltair.ini")).find("zolt_version=V1.413"), std::string::npos);
    EXPECT_TRUE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::VersionComThread, nullptr));
    EXPECT_EQ(GetVersionReportTime(), 7'000'000'000'000);

    // A second report schedules the same check once.
    ReportVersions();
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::VersionComThread), 1u);
}

TEST_F(VersionReportTest, TheReportTimeIsResetWithThePlugin) {
    ReportVersions();
    EXPECT_THAT(DirtyStates(), testing::Contains("version report: report time"));
    ResetLayerStates(ResetLayer::Plugin);
    EXPECT_EQ(GetVersionReportTime(), 0);
    EXPECT_THAT(DirtyStates(), testing::Not(testing::Contains("version report: report time")));
}

}  // namespace
