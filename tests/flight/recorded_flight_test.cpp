// A staged leg from Bern to Sion flown by the stand-in simulator's flight
// model: the driver starts it, the real flight recorder reports take-off,
// landing and arrival, and the update loop carries it to the stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "XPLMPlanes.h"
#include "flight_fixture.h"
#include "recorded_leg_fixture.h"
#include "game/game_control.h"
#include "plugin/datarefs.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/recorder_status.h"
#include "simhost/flight_host.h"
#include "support/shell_stand_in.h"
#include "support/temp_dir.h"

namespace {

class RecordedFlightTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        std::filesystem::copy(
            testsupport::source_dir() / "resources/sample-world", dir_.path() / "sim",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        FlightTest::SetUp();
        FindSimDataRefs();
        InstallShellStandIn(&recorder_shell_);
        G_WRAPPER::SetRealTimeSchedule(true);
        AircraftData& a = flighttest::LoadSampleSingle();
        global_game_aircraft() = a;

        insert_leg("'LSZB'", "46.9136", "7.499", "'LSGS'", "46.2193", "7.327");
        add_mission(30, 1, 2, 160, 40, 1);
        game_.Start();
    }
    void TearDown() override {
        game_.Stop();
        FlightTest::TearDown();
    }
    void run_until(int32_t state, double limitSeconds) { flighttest::RunUntilState(state, limitSeconds); }

    flighttest::RecorderShell recorder_shell_;
    flighttest::FlownGame game_;
    std::vector<int32_t> codes_;
};

TEST_F(RecordedFlightTest, TheLegIsFlownFromBoardingToTheStand) {
    ASSERT_TRUE(simhost::flight::place_at_airport("LSZB"));
    simhost::flight::run_until_idle(1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    ASSERT_EQ(G_WRAPPER::StartGame(ids, dep, dest), 1u);
    ASSERT_TRUE(G_WRAPPER::StartLegService([this](const LiveFlightData& d) {
        if (codes_.empty() || codes_.back() != d.state) codes_.push_back(d.state);
    }));
    ASSERT_TRUE(IsFlightRecorderRunning());

    run_until(8, 10);
    G_WRAPPER::TrySetGameState9();
    run_until(12, 30);
    EXPECT_DOUBLE_EQ(recorder_shell_.payload, 200.0);
    G_WRAPPER::TrySetGameState13();
    run_until(11, 30);

    std::string error;
    ASSERT_TRUE(simhost::flight::fly_leg("LSZB", "LSGS", &error)) << error;
    ASSERT_TRUE(simhost::flight::run_until_idle(3 * 3600));
    simhost::advance_seconds(205);  // off the runway, then standing
    ASSERT_EQ(G_WRAPPER::GetGameState(), 506);

    G_WRAPPER::SetFlightState20();
    run_until(17, 10);
    G_WRAPPER::TrySetGameState18();
    run_until(23, 200);

    EXPECT_NEAR(recorder_shell_.payload, 0.0, 1e-9);
    const std::vector<int32_t> order = {499, 8, 9, 10, 12, 13, 11, 14, 15, 506, 20, 17, 18, 19, 21, 22, 23};
    size_t at = 0;
    for (int32_t code : codes_) {
        if (at < order.size() && code == order[at]) ++at;
    }
    EXPECT_EQ(at, order.size()) << testing::PrintToString(codes_);
    // The rows and bookings of the leg's closing need the full schema: the
    // flown-leg test checks them.
}

}  // namespace
