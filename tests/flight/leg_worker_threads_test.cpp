// The two steps of a leg that run on a worker while the simulator's thread
// goes on: the completion the update loop starts in state 20 and the load
// of the leg the tablet starts. Their statements run off the test's thread,
// the result arrives once the worker has ended, and a stop meanwhile waits
// for the worker, so that nothing is booked twice or lost.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "flight_fixture.h"
#include "game/flight_loops.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "leg_completion_fixture.h"
#include "support/statement_gate.h"

namespace {

using testsupport::StatementGate;

// Holds the worker at the gate and stops it so: the stop waits on the held
// worker, so the gate is opened from aside once a statement waits.
void StopWhileHeld(StatementGate& gate, const std::function<void()>& stop) {
    std::thread opener([&gate] {
        while (gate.Held() == 0) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    stop();
    opener.join();
}

class CompletionWorker : public completiontest::CompletionTest {
protected:
    void SetUp() override {
        CompletionTest::SetUp();
        clock_shell_.session = game_->session;
        game_->state = flight_state::kCompleteLeg;
    }
    float tick() { return game_->GameUpdateLoop(0, 0, 0, nullptr); }
    std::string heads() const { return HeadStates(true) + "|" + HeadStates(false); }
    // The leg's bookings, once each.
    void expect_booked_once() {
        EXPECT_EQ(heads(), "20,20,20|20") << "two airport fees, the income tax; the contract";
        EXPECT_EQ(Balance(), "980.0");
        EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 0);
        EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
        EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
    }
};

TEST_F(CompletionWorker, TheLoopBooksOnAWorkerAndMovesOnOnceItEnded) {
    StatementGate gate;
    EXPECT_FLOAT_EQ(tick(), 0.35f);
    EXPECT_TRUE(game_->IsSettling());
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tick(), 0.1f) << "held: nothing to take";
        EXPECT_EQ(game_->state, flight_state::kCompleteLeg);
    }
    gate.Open();
    while (GameLogic::IsSettlePending()) std::this_thread::yield();
    gate.Stop();
    EXPECT_EQ(gate.OnTestThread(), std::vector<std::string>()) << "no statement on the loop's thread";
    EXPECT_GT(gate.OffTestThread().size(), 20u);
    EXPECT_FLOAT_EQ(tick(), 0.35f);
    EXPECT_EQ(game_->state, flight_state::kLegRecorded);
    EXPECT_FALSE(game_->IsSettling());
    expect_booked_once();
}

TEST_F(CompletionWorker, AStopWhileItBooksWaitsForItsEnd) {
    {
        StatementGate gate;
        tick();
        ASSERT_TRUE(game_->IsSettling());
        // The plug-in's stop destroys the object.
        StopWhileHeld(gate, [this] { game_.reset(); });
    }
    EXPECT_FALSE(GameLogic::IsSettlePending());
    expect_booked_once();
}

// An abort while the booking is held returns at once; the loop takes it once
// the booking has ended, which keeps what it booked (or that it failed).
class AbortWhileBooking : public CompletionWorker, public ::testing::WithParamInterface<bool> {};

TEST_P(AbortWhileBooking, ReturnsAtOnceAndTheLoopTakesItOnceTheBookingEnded) {
    const bool fails = GetParam();
    loans_.fail_tax = fails;
    {
        StatementGate gate;
        tick();
        ASSERT_TRUE(game_->IsSettling());
        while (gate.Held() == 0) std::this_thread::yield();
        game_->AbortFlight(abort_reason::kAborted);
        EXPECT_GT(gate.Held(), 0) << "the abort did not wait for the booking";
        EXPECT_TRUE(game_->IsSettling());
        EXPECT_FLOAT_EQ(tick(), 0.1f);
        EXPECT_EQ(game_->state, flight_state::kCompleteLeg) << "not taken while the booking runs";
        gate.Open();
        while (GameLogic::IsSettlePending()) std::this_thread::yield();
    }
    tick();
    EXPECT_FALSE(game_->IsSettling());
    EXPECT_EQ(game_->state, flight_state::kNone);
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
    if (fails) {
        EXPECT_EQ(heads(), "|") << "nothing booked";
        EXPECT_EQ(Balance(), "1000.0");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tb_flight"), 0) << "the abort erased the open flight";
    } else {
        expect_booked_once();
    }
}

INSTANTIATE_TEST_SUITE_P(CompletionWorker, AbortWhileBooking, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheBookingFails" : "TheBookingSucceeds";
                         });

// A staged leg of one mission at Bern and the real game object's class.
class LoadWorker : public flighttest::StagedLegTest {
protected:
    void TearDown() override {
        G_WRAPPER::ResetGameControlState();
        StagedLegTest::TearDown();
    }
    bool take(uint32_t& result) { return G_WRAPPER::TakeGameLoad(result, ids_, dep_, dest_); }

    std::vector<uint32_t> ids_;
    airport_location dep_, dest_;
};

TEST_F(LoadWorker, TheLegLoadsOnAWorkerAndIsTakenOnceItEnded) {
    uint32_t result = 0;
    StatementGate gate;
    ASSERT_TRUE(G_WRAPPER::StartGameLoad(ids_, dep_, dest_));
    EXPECT_FALSE(G_WRAPPER::StartGameLoad(ids_, dep_, dest_)) << "one load at a time";
    EXPECT_FALSE(take(result));
    EXPECT_TRUE(G_WRAPPER::IsGameLoadPending());
    EXPECT_FALSE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    std::vector<uint32_t> seen;
    airport_location from, to;
    uint32_t flight = 0;
    G_WRAPPER::GetLegAirports(seen, from, to, &flight);
    EXPECT_TRUE(seen.empty()) << "the game object is not loaded meanwhile";
    EXPECT_EQ(flight, 0u);
    gate.Open();
    for (int i = 0; i < 5000 && !take(result); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gate.Stop();
    EXPECT_EQ(gate.OnTestThread(), std::vector<std::string>()) << "no statement on the simulator's thread";
    EXPECT_GE(gate.OffTestThread().size(), 10u);
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(ids_, std::vector<uint32_t>{30});
    EXPECT_EQ(dep_.icao_nr, "LSZB");
    EXPECT_EQ(dest_.icao_nr, "LOAR");
    EXPECT_FALSE(G_WRAPPER::IsGameLoadPending());
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::GameUpdateCallback), 1u);
    G_WRAPPER::GetLegAirports(seen, from, to, &flight);
    EXPECT_EQ(seen, ids_);
    EXPECT_EQ(flight, 1u);
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_status || '/' || flight_id FROM tb_flight"), "5/1");
    // The loaded leg starts as StartGame's would.
    ASSERT_TRUE(G_WRAPPER::StartLegService([](const LiveFlightData&) {}));
    EXPECT_EQ(G_WRAPPER::GetGameState(), flight_state::kStarted);
}

TEST_F(LoadWorker, AStopWhileTheLegLoadsWaitsForIt) {
    {
        StatementGate gate;
        ASSERT_TRUE(G_WRAPPER::StartGameLoad(ids_, dep_, dest_));
        StopWhileHeld(gate, [] { G_WRAPPER::ResetGameControlState(); });
    }
    EXPECT_FALSE(G_WRAPPER::IsGameLoadPending());
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) || '/' || MAX(flight_status) FROM tb_flight"), "1/5")
        << "the flight row written once";
    EXPECT_EQ(one(GAME_DATA, "SELECT status || '/' || flight_id FROM tb_missions"), "5/1");
}

}  // namespace
