// The update loop's states from the start of a leg to the stand, and the
// abort of a flight.
#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ini.h"
#include "flight_fixture.h"
#include "database/cppsqlite3.h"
#include "game/aircraft_position.h"
#include "game/driver_links.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/kept_events.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "support/held_read.h"
#include "support/seams.h"

namespace {

using flighttest::FlightTest;

struct CountingDriver : DriverOps {
    int erased = 0;
    bool ErasePendingMissions() override {
        ++erased;
        return DriverOps::ErasePendingMissions();
    }
};

// A loaded leg of two missions (3 passengers, 280 kg) departing in 20 min
// 15 s (the boarding lead and the time-machine offset), started by the tablet.
class LoopTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        G_WRAPPER::SetTimeMashineOffset(15);
        add_leg(3, zclock::WallSeconds() + 1215);
        add_mission(30, 3, 2, 160, 40, 1);
        add_mission(31, 3, 1, 80, 0, 1);
        std::vector<uint32_t> ids;
        airport_location dep, dest;
        ASSERT_EQ(game_->Load(ids, dep, dest), 1u);
        ActiveLegInfo leg;
        FlightCallback callback = game_->flight_callback;
        ASSERT_TRUE(game_->StartLeg(callback, leg));
    }

    struct Step {
        int32_t from;
        int32_t to;
        float interval;
        int32_t reported;  // the last state reported, -1: none
    };
    // One call from the state; the state, interval and the last report.
    void expect_step(const Step& s) {
        ASSERT_EQ(game_->state, s.from);
        reports_.clear();
        const float interval = tick();
        EXPECT_EQ(game_->state, s.to) << "from " << s.from;
        EXPECT_FLOAT_EQ(interval, s.interval) << "from " << s.from;
        EXPECT_EQ(last_reported_state(), s.reported) << "from " << s.from;
    }
    // The completion from the state: the call that starts it keeps the
    // state while its thread books; the first call after its end goes on to
    // 29 (no car route searched yet).
    void expect_completion(int32_t from, float interval) {
        ASSERT_EQ(game_->state, from);
        EXPECT_FLOAT_EQ(tick(), interval);
        EXPECT_EQ(game_->state, from);
        EXPECT_TRUE(game_->IsSettling());
        while (GameLogic::IsSettlePending()) std::this_thread::yield();
        EXPECT_FLOAT_EQ(tick(), 0.35f);
        EXPECT_EQ(game_->state, 29);
        EXPECT_FALSE(game_->IsSettling());
    }
    // Calls until the state changes; the number of calls.
    int run_while(int32_t state, int limit = 200) {
        int n = 0;
        while (game_->state == state && n < limit) {
            tick();
            ++n;
        }
        return n;
    }

    CountingDriver driver_;
    ScopedSeam<DriverOps> driver_seam_{driver_};
};

TEST_F(LoopTest, DepartureFromTheStartToTheTakeOff) {
    expect_step({5, 499, 1.0f, -1});
    start_route();
    expect_step({499, 8, 1.0f, 499});  // no route for a car: boarding at once
    expect_step({8, 8, 1.0f, 8});
    game_->SetGameState(9);  // the tablet: doors are not worked
    ASSERT_EQ(game_->step_count, 5);
    const int loading = run_while(9);
    EXPECT_EQ(loading, 7) << "five steps, the end of the sequence, then the check of the ticks";
    EXPECT_DOUBLE_EQ(fshell_.payload, 280.0);
    EXPECT_EQ(reports_.back().value, 6.0);
    EXPECT_EQ(reports_.back().maximum, 5.0);
    expect_step({10, 12, 1.0f, -1});
    EXPECT_TRUE(std::all_of(game_->payload_steps.begin(), game_->payload_steps.end(),
                            [](const PayloadStep& s) { return !s.done; }))
        << "steps ready for the unloading";
    expect_step({12, 12, 1.0f, 12});
    EXPECT_EQ(fshell_.count("ShowTabletTab 12"), 1u);
    game_->SetGameState(13);
    EXPECT_EQ(run_while(13), 20);
    EXPECT_EQ(reports_.back().value, 20.0);
    EXPECT_EQ(game_->state, 11);

    reports_.clear();
    const float ready = tick();
    EXPECT_GE(ready, 3.0f) << "a random interval while the belts click";
    EXPECT_LE(ready, 5.5f);
    EXPECT_TRUE(game_->departure_phase_reached);
    global_game_aircraft().max_weight = 12000.0f;
    game_->aircraft.max_weight = 12000.0f;
    expect_step({11, 11, 3.5f, 11});
    fshell_.agl = 6.0f;
    expect_step({11, 14, 3.5f, 14});
}

TEST_F(LoopTest, ManualPayloadWaitsForTheTargetWithinTenKilograms) {
    G_WRAPPER::SetAutoSetPayload(false);
    game_->state = 8;
    tick();
    EXPECT_FALSE(game_->aircraft.weight_working);
    game_->SetGameState(9);
    fshell_.payload = 100.0;
    expect_step({9, 500, 1.0f, 500});
    fshell_.payload = 291.0;
    expect_step({500, 500, 1.0f, 500});
    EXPECT_EQ(fshell_.count("ShowTabletTab 500"), 1u);
    fshell_.payload = 289.0;
    expect_step({500, 10, 1.0f, 10});
}

TEST_F(LoopTest, DepartureWindowOfFifteenSeconds) {
    struct Case {
        int64_t offset;  // departure minus the lead, from now
        int32_t next;
    };
    for (const Case& c : {Case{14, 499}, Case{-14, 499}, Case{16, 498}, Case{-16, 498}}) {
        game_->state = 5;
        game_->leg.time_from = XDateTime::FromSeconds(zclock::WallSeconds() + 1215 + c.offset);
        tick();
        EXPECT_EQ(game_->state, c.next) << c.offset;
    }
    // 498 waits, reporting, until the window opens.
    game_->leg.time_from = XDateTime::FromSeconds(zclock::WallSeconds() + 1215 + 20);
    expect_step({498, 498, 1.0f, 498});
    zclock::AdvanceWallSecondsForTest(10);
    expect_step({498, 499, 1.0f, 498});
}

TEST_F(LoopTest, DepartureShortlyAfterMidnightIsReached) {
    // 23:49:45 local; departure at 00:10 the next day.
    zclock::SetWallSecondsForTest(coretest::kWinterNoon + 10 * 3600 + 49 * 60 + 45);
    game_->leg.time_from = XDateTime::FromSeconds(zclock::WallSeconds() + 1215);
    ASSERT_EQ(game_->leg.time_from.ToLocal().tm_hour, 0);
    game_->state = 5;
    tick();
    EXPECT_EQ(game_->state, 499);
    reports_.clear();
    start_route();
    tick();
    EXPECT_EQ(game_->state, 8) << "boarding starts at 23:50 less the offset";
    EXPECT_EQ(reports_.back().value, 0.0);
    EXPECT_EQ(reports_.back().maximum, 15.0);

    // Within the time-machine offset before 23:50 it waits, showing the offset's progress.
    game_->state = 499;
    zclock::AdvanceWallSecondsForTest(5);
    tick();
    EXPECT_EQ(game_->state, 499);
    EXPECT_EQ(reports_.back().value, 5.0);
    zclock::AdvanceWallSecondsForTest(10);
    start_route();
    tick();
    EXPECT_EQ(game_->state, 8) << "23:50:00 reached";
}

TEST_F(LoopTest, RealTimeScheduleAndLegsWithoutPayloadSkipTheWaits) {
    G_WRAPPER::SetRealTimeSchedule(true);
    game_->leg.time_from = XDateTime::FromSeconds(zclock::WallSeconds() + 7200);
    expect_step({5, 499, 0.1f, -1});
    game_->no_ground_phases = true;
    expect_step({499, 11, 0.1f, 11});
}

TEST_F(LoopTest, FlightArrivalAndUnloadingToTheStand) {
    game_->state = 11;
    fshell_.agl = 6.0f;
    tick();
    ASSERT_EQ(game_->state, 14);
    fshell_.session.block_time = 600.0f;
    expect_step({14, 14, 2.0f, 14});
    EXPECT_EQ(reports_.back().value, 10.0);
    EXPECT_EQ(reports_.back().maximum, 90.0);
    EXPECT_EQ(reports_.back().third, 10.0);

    G_WRAPPER::SetFlightEnd(0, 0, 0, 12.0);  // no game object in the driver: nothing
    game_->SetLanded(450.0);
    EXPECT_EQ(game_->previous_state, 14);
    fshell_.session.standing_time_end = 4.0f;
    expect_step({15, 15, 1.0f, 15});
    EXPECT_EQ(reports_.back().value, 4.0);
    EXPECT_EQ(reports_.back().maximum, 10.0);

    // Arrived far from any airport: 505 once, the state stays 506.
    FlightSessionData record = fshell_.session;
    game_->SetArrived(record);
    std::vector<int32_t> codes;
    for (int i = 0; i < 3; ++i) {
        reports_.clear();
        EXPECT_FLOAT_EQ(tick(), 0.5f);
        for (const auto& r : reports_) codes.push_back(r.state);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{505, 506, 506, 506}));
    EXPECT_EQ(game_->state, 506);
    EXPECT_EQ(fshell_.count("ShowTabletTab 506"), 3u);

    game_->FinishLeg();
    expect_completion(20, 0.35f);
    start_route();
    expect_step({29, 17, 0.35f, 17});  // no route for a car
    expect_step({17, 17, 1.0f, 17});
    game_->SetGameState(18);
    fshell_.payload = 280.0;
    game_->current_payload = 280.0;
    const int unloading = run_while(18);
    EXPECT_EQ(unloading, 6 * 3 + 1) << "one step every third call";
    EXPECT_NEAR(fshell_.payload, 0.0, 1e-9);
    EXPECT_EQ(reports_.back().state, 19);
    EXPECT_EQ(run_while(19), 1) << "the ticks of the unloading count on";
    EXPECT_EQ(run_while(21), 17);
    EXPECT_EQ(run_while(22), 14);
    expect_step({23, 23, 1.0f, 23});
}

// An open parachute requirement is reported (507) once, before the report
// of an arrival away from an airport (505); the stored state stays 506.
TEST_F(LoopTest, ArrivalReportsOpenJumpsAndAnArrivalAwayOnceEach) {
    MissionRequirement jump;
    jump.mission_kind = 3;
    game_->requirements = {jump};
    game_->SetArrivedAlways();
    std::vector<int32_t> codes;
    for (int i = 0; i < 3; ++i) {
        reports_.clear();
        EXPECT_FLOAT_EQ(tick(), 0.5f);
        for (const auto& r : reports_) codes.push_back(r.state);
        EXPECT_EQ(game_->state, 506);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{507, 506, 505, 506, 506}));

    // Once the jumps are done and at the destination nothing more is reported.
    game_->ResetFlight();
    game_->requirements = {jump};
    game_->requirements[0].jumped = true;
    G_WRAPPER::SetAircraftPosition({flighttest::kLoarLat, flighttest::kLoarLon, 0.0});
    game_->state = 506;
    codes.clear();
    reports_.clear();
    tick();
    for (const auto& r : reports_) codes.push_back(r.state);
    EXPECT_EQ(codes, (std::vector<int32_t>{506}));
}

TEST_F(LoopTest, ManualUnloadingGoesTo501WhileMoreThan100KgAboveTheTarget) {
    game_->aircraft.weight_working = false;
    game_->target_payload = 0.0;
    game_->state = 18;
    fshell_.payload = 101.0;
    expect_step({18, 501, 1.0f, 501});
    expect_step({501, 501, 1.0f, 501});
    fshell_.payload = 100.0;
    expect_step({501, 19, 1.0f, 19});
}

TEST_F(LoopTest, LegCompletionWaitsForTheEmployeeRound) {
    G_WRAPPER::SetEmployeeUpdateRunning(true);
    G_WRAPPER::SetEmployeeSignal(true);
    zclock::SetSteadyNsForTest(1'000'000'000);
    game_->state = 20;
    expect_step({20, 509, 0.35f, 20});
    zclock::AdvanceSteadyNsForTest(9'000'000'000);
    tick();
    EXPECT_EQ(error_lines("2103261217"), 0);
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    tick();
    tick();
    EXPECT_EQ(error_lines("2103261217"), 2) << "on each call from 10 s on";
    EXPECT_FALSE(G_WRAPPER::IsEmployeeUpdateRunning());
    EXPECT_EQ(game_->state, 509);
    G_WRAPPER::SetEmployeeSignal(false);
    expect_completion(509, 1.0f);
}

TEST_F(LoopTest, AFailureInsideAStateAbortsOnTheNextCall) {
    game_->aircraft.weight_working = false;
    game_->state = 9;
    fshell_.throw_on_payload_read = true;
    EXPECT_FLOAT_EQ(tick(), 1.0f);
    EXPECT_EQ(game_->state, 666);
    EXPECT_EQ(error_lines("2106101650"), 1);
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(status) FROM tb_missions"), "5,5");

    reports_.clear();
    EXPECT_FLOAT_EQ(tick(), 1.0f);
    EXPECT_EQ(game_->state, 0);
    // Freed for the leg's company and aircraft (a record of its own, kept
    // while the database is busy), not through the current aircraft's erase.
    EXPECT_EQ(driver_.erased, 0);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_.back().state, 666);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_legs"), "0") << "the staged legs are gone";
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "0") << "the unfinished flight is gone";
    EXPECT_EQ(one(GAME_DATA, "SELECT group_concat(status || ':' || flight_id) FROM tb_missions"), "2:0,2:0")
        << "accepted again";
    EXPECT_TRUE(game_->mission_ids.empty());
    DataCont crashed;
    EXPECT_FALSE(global_get_ini_value("MISC", "crashed", &crashed) && crashed.GetBool());
}

TEST_F(LoopTest, AbortFromTheAirStopsTheLoopAndACrashIsNoted) {
    game_->state = 14;
    game_->flight_callback = [this](const LiveFlightData& d) {
        reports_.push_back({0, 0, 0, 0, d.state});
        if (d.state == 14) game_->state = 666;  // the tablet asks for the abort
    };
    EXPECT_FLOAT_EQ(tick(), 0.0f);
    EXPECT_EQ(game_->state, 0);
    EXPECT_EQ(reports_.back().state, 666);

    game_->AbortFlight(101);
    DataCont crashed;
    ASSERT_TRUE(global_get_ini_value("MISC", "crashed", &crashed));
    EXPECT_TRUE(crashed.GetBool());
}

// The driver's entries carry a staged leg from the start through the
// recorder's calls to the stand; an abort leaves the missions accepted.
class DriverFlightTest : public flighttest::StagedLegTest {
protected:
    void TearDown() override {
        G_WRAPPER::DestroyGameObject();
        StagedLegTest::TearDown();
    }
    uint32_t start() {
        std::vector<uint32_t> ids;
        airport_location dep, dest;
        const uint32_t flight = G_WRAPPER::StartGame(ids, dep, dest);
        FlightCallback tablet = [this](const LiveFlightData& d) { codes_.push_back(d.state); };
        EXPECT_TRUE(G_WRAPPER::StartLegService(tablet));
        return flight;
    }
    // Runs the simulator until the state is reached and the loop has run
    // in it once (the tablet's page is shown).
    void run_until(int32_t state, double limitSeconds = 120.0) {
        for (double t = 0; t < limitSeconds && G_WRAPPER::GetGameState() != state; t += 0.05) {
            simhost::advance_seconds(0.05);
            // The car's route is searched on a thread in real time.
            while (GameLogic::IsRouteCalcPending() || GameLogic::IsSettlePending()) std::this_thread::yield();
        }
        simhost::advance_seconds(1.05);
        ASSERT_EQ(G_WRAPPER::GetGameState(), state);
    }

    std::vector<int32_t> codes_;
};

TEST_F(DriverFlightTest, AStagedLegIsFlownToTheStand) {
    EXPECT_EQ(start(), 1u);
    EXPECT_EQ(fshell_.count("StartFlightRecorder LSZB-LOAR"), 1u);
    run_until(8);
    G_WRAPPER::TrySetGameState9();
    run_until(12);
    EXPECT_DOUBLE_EQ(fshell_.payload, 200.0);
    G_WRAPPER::TrySetGameState13();
    run_until(11, 30);
    fshell_.agl = 50.0f;
    G_WRAPPER::SetFlightStart(0, 0, 0);
    EXPECT_EQ(G_WRAPPER::GetGameState(), 14);
    simhost::advance_seconds(4.0);
    G_WRAPPER::SetFlightEnd(flighttest::kLoarLat, flighttest::kLoarLon, 0, 300.0);
    fshell_.agl = 0.0f;
    fshell_.session.latitude = flighttest::kLoarLat;
    fshell_.session.longitude = flighttest::kLoarLon;
    G_WRAPPER::SetAircraftPosition({flighttest::kLoarLat, flighttest::kLoarLon, 0.0});
    G_WRAPPER::StoreFlightData(0, 0, 1, fshell_.session);
    EXPECT_EQ(G_WRAPPER::GetGameState(), 506);
    simhost::advance_seconds(2.0);
    G_WRAPPER::SetFlightState20();
    run_until(17);
    G_WRAPPER::TrySetGameState18();
    run_until(23, 200);
    EXPECT_NEAR(fshell_.payload, 0.0, 1e-9);
    EXPECT_EQ(fshell_.count("ShowTabletTab 12"), 1u);
    EXPECT_EQ(fshell_.count("ShowTabletTab 17"), 1u);
    EXPECT_EQ(std::count(codes_.begin(), codes_.end(), 505), 0) << "arrived at the destination";
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_status FROM tb_flight WHERE flight_id = 1"), "20");
    EXPECT_EQ(one(GAME_DATA, "SELECT status || '/' || flight_id FROM tb_missions"), "20/1");
}

TEST_F(DriverFlightTest, AnAbortLeavesNoFlightAndTheMissionsAccepted) {
    start();
    run_until(8);
    G_WRAPPER::AbortGame();
    EXPECT_EQ(G_WRAPPER::GetGameState(), 0);
    EXPECT_EQ(codes_.back(), 666);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_legs"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT status FROM tb_missions"), "2");
}

// The database held by another connection across frames while the leg ends
// or lands: the stop and the landing take effect at once, their writes are
// stored once the hold ends.
class HeldDriverFlightTest : public DriverFlightTest {
protected:
    void SetUp() override {
        DriverFlightTest::SetUp();
        G_WRAPPER::ResetKeptRecords();
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    }
    void TearDown() override {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        G_WRAPPER::ResetKeptRecords();
        DriverFlightTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) G_WRAPPER::OfferKeptRecords();
    }
};

TEST_F(HeldDriverFlightTest, ACrashWhileTheDatabaseIsHeldEndsTheLegAndFreesTheMissionsOnceItEnds) {
    start();
    run_until(8);
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        G_WRAPPER::StopGame(abort_reason::kCrashed);
        EXPECT_FALSE(G_WRAPPER::HasGameObject());
        Frames(4);
        EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 1u);
    }
    Frames(2);
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_legs"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT status FROM tb_missions"), "2");
}

TEST_F(HeldDriverFlightTest, ThePluginsStopDuringAHoldLeavesTheMissionsToTheNextStart) {
    start();
    run_until(8);
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        G_WRAPPER::StopGame(abort_reason::kPluginStop);
        EXPECT_FALSE(G_WRAPPER::HasGameObject());
        // Freeing the missions carries no money: the stop does not wait for
        // it and names it in the log.
        G_WRAPPER::StoreKeptRecordsAtStop(G_WRAPPER::kKeptStopBoundNs);
        EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    }
    EXPECT_EQ(error_lines("2612180502"), 1);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "1");
    // The next start frees them.
    G_WRAPPER::InitAccountState();
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "0");
    EXPECT_EQ(one(GAME_DATA, "SELECT status FROM tb_missions"), "2");
}

TEST_F(HeldDriverFlightTest, ATouchdownWhileTheDatabaseIsHeldIsLoggedWithItsValuesAtTouchdown) {
    start();
    run_until(8);
    G_WRAPPER::TrySetGameState9();
    run_until(12);
    G_WRAPPER::TrySetGameState13();
    run_until(11, 30);
    fshell_.agl = 50.0f;
    G_WRAPPER::SetFlightStart(0, 0, 0);
    const std::string start = one(GAME_DATA, "SELECT flight_start FROM tb_flight WHERE flight_id = 1");
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        fshell_.session.block_time = 1500.0f;  // 25 minutes at touchdown
        G_WRAPPER::SetFlightEnd(flighttest::kLoarLat, flighttest::kLoarLon, 0, 300.0);
        EXPECT_EQ(G_WRAPPER::GetGameState(), flight_state::kLanded);
        // The block timer runs on through the rollout.
        for (int frame = 0; frame < 4; ++frame) {
            fshell_.session.block_time += 60.0f;
            Frames(1);
        }
    }
    Frames(2);
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(one(GAME_DATA, "SELECT distance FROM tb_flight WHERE flight_id = 1"), "300.00000000");
    EXPECT_EQ(one(GAME_DATA, "SELECT CAST(ROUND((julianday(flight_end) - julianday(flight_start)) * 1440) AS "
                             "INTEGER) FROM tb_flight WHERE flight_id = 1"),
              "25");
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_start FROM tb_flight WHERE flight_id = 1"), start);
}

}  // namespace
