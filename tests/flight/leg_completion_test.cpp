// The completion of a leg as one unit, the failed and the rescue legs, and
// the flight's start and end times.
#include <gtest/gtest.h>

#include "game/session_state.h"
#include "leg_completion_fixture.h"

namespace {

using completiontest::CompletionTest;
using completiontest::kBernLat;
using completiontest::kBernLon;

class LegCompletionTest : public CompletionTest {
protected:
    std::string heads() const { return HeadStates(true) + "|" + HeadStates(false); }
};

TEST_F(LegCompletionTest, ALegAtItsDestinationIsClosedBookedAndSettled) {
    game_->session.fuel_flow_log = {0.01, 0.02, 0.02};
    game_->SetMissionDoneData();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status || '/' || rating FROM tb_flight"), "20/0.0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(status) FROM tb_missions"), "20,20");
    EXPECT_EQ(heads(), "20,20,20|20") << "two airport fees, the income tax; the contract";
    EXPECT_EQ(Balance(), "980.0");
    EXPECT_NEAR(num("SELECT sum_income FROM tt_missions_result_cost"), num("SELECT income FROM tb_flight"), 1e-9);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT fuel_per_second FROM ts_planes"), "0.0167");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT act_icao || '/' || flighthours FROM ts_planes_ownership"), "LOAR/90.0");
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
}

TEST_F(LegCompletionTest, AFailedBookingLeavesNothingBookedAndTheLegOpen) {
    loans_.fail_tax = true;
    game_->SetMissionDoneData();
    EXPECT_EQ(ErrorLines("2112152022"), 1) << "the major failure";
    EXPECT_EQ(heads(), "|") << "the fees booked before the failure are rolled back";
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "5");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flighthours FROM ts_planes_ownership"), "30.0");
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());

    loans_.fail_tax = false;
    game_->SetMissionDoneData();
    EXPECT_EQ(heads(), "20,20,20|20") << "booked once";
    EXPECT_EQ(Balance(), "980.0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
}

TEST_F(LegCompletionTest, ALegEndedElsewhereFailsAndItsMissionsGoBackFromHere) {
    stand_at("LSZB", kBernLat, kBernLon);
    game_->SetMissionDoneData();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(leg_id || '/' || icao_from) FROM tb_missions"),
              "0/LSZB,0/LSZB");
    const int64_t deadline =
        std::stoll(env.One(GAME_DATA, "SELECT CAST(strftime('%s', date_to, 'utc') AS INTEGER) FROM tb_missions"));
    EXPECT_EQ(deadline, coretest::kWinterNoon + 5 * 86400);
    EXPECT_EQ(HeadStates(false), "") << "no contract invoice";
    EXPECT_EQ(game_->leg.icao_to, "LSZB");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 0);
}

TEST_F(LegCompletionTest, ARescueLegWithoutItsSiteIsOnlyClosed) {
    MissionRequirement search;
    search.mission_kind = 14;
    search.req_type_id = 6;
    game_->requirements = {search};
    game_->mission_type = 14;
    game_->SetMissionDoneData();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
    EXPECT_EQ(heads(), "|");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_result_points"), 0) << "no ratings";
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
}

TEST_F(LegCompletionTest, AnAircraftChangedInFlightIsTakenAnew) {
    game_->aircraft.plane_id = 9;
    game_->SetMissionDoneData();
    EXPECT_EQ(ErrorLines("2201061157"), 1);
    EXPECT_EQ(game_->aircraft.plane_id, 7);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
}

TEST_F(LegCompletionTest, TheEndTimeIsTheStartPlusTheWholeMinutesFlown) {
    const XDateTime start = XDateTime::FromSeconds(coretest::kWinterNoon);
    game_->SetStartTime(start, "LSZB");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT icao_from FROM tb_flight"), "LSZB");
    for (const auto& [seconds, minutes] : {std::pair<float, int>{59.9f, 0}, {61.0f, 1}, {3599.0f, 59}}) {
        clock_shell_.session.block_time = seconds;
        game_->SetEndTime("LOAR", 640.5);
        EXPECT_EQ(std::stoll(env.One(GAME_DATA, "SELECT CAST(strftime('%s', flight_end, 'utc') AS INTEGER) - "
                                                "CAST(strftime('%s', flight_start, 'utc') AS INTEGER) FROM tb_flight")),
                  minutes * 60)
            << seconds;
    }
    EXPECT_EQ(env.One(GAME_DATA, "SELECT icao_to || '/' || distance FROM tb_flight"), "LOAR/640.5");
}

}  // namespace
