// The route thread: start, poll and end, the 15 s watchdog on the pinned
// steady clock, failures of the builder, and a real calculation on the LOAR
// network that must make no simulator call off the simulator thread (the
// stand-in aborts the test otherwise).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/clock.h"
#include "flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/airport_flight_data.h"
#include "game/flight/vehicles/route_thread.h"
#include "game/nearby_locations.h"
#include "support/seams.h"
#include "support/worker_nice.h"

namespace {

// A builder that signals its start and gives up only on the stop request.
struct HeldBuilder : RouteBuilderPort {
    std::mutex m;
    std::condition_variable cv;
    int started = 0;
    bool Build(GameLogic& temporary, GameLogic* owner, const RouteInputs&, const XString&, const XString&, bool,
               std::vector<TaxiNode>& path, double&, double&) override {
        temporary.route_owner = owner;
        {
            // Notified under the lock: the test may end (and destroy cv) as
            // soon as it sees the count.
            std::lock_guard<std::mutex> lock(m);
            ++started;
            cv.notify_all();
        }
        while (!temporary.StopRequested()) std::this_thread::yield();
        path.assign(3, TaxiNode());
        return true;
    }
    void await_start(int n) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return started >= n; });
    }
};

struct ThrowingBuilder : RouteBuilderPort {
    bool error_list = false;
    bool Build(GameLogic&, GameLogic*, const RouteInputs&, const XString&, const XString&, bool,
               std::vector<TaxiNode>&, double&, double&) override {
        if (error_list) throw ErrorList(1234567u, "builder");
        throw std::runtime_error("builder");
    }
};

// A builder that notes the nice value of the thread it runs on.
struct NiceBuilder : RouteBuilderPort {
    std::atomic<int> nice{-100};
    bool Build(GameLogic&, GameLogic*, const RouteInputs&, const XString&, const XString&, bool,
               std::vector<TaxiNode>& path, double&, double&) override {
        nice = testsupport::ThreadNice();
        path.assign(2, TaxiNode());
        return true;
    }
};

class RouteThreadTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        zclock::SetSteadyNsForTest(1'000'000'000);
    }
    void TearDown() override {
        game_->EndCalcWayToDrive();
        zclock::UseSystemClocks();
        FlightTest::TearDown();
    }
    int starts() const {
        const std::string log = event_log();
        int n = 0;
        for (size_t at = log.find("Start CalcWayToDriveThread ... "); at != std::string::npos;
             at = log.find("Start CalcWayToDriveThread ... ", at + 1))
            ++n;
        return n;
    }
    void await_done() {
        while (GameLogic::IsRouteCalcPending()) std::this_thread::yield();
    }
};

TEST_F(RouteThreadTest, TheWatchdogStopsACalculationAtFifteenSeconds) {
    HeldBuilder builder;
    ScopedSeam<RouteBuilderPort> seam(builder);
    game_->CalcWayToDrive("", "", false);
    builder.await_start(1);
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(game_->IsRouteCalcRunning());

    zclock::AdvanceSteadyNsForTest(14'900'000'000);
    game_->CalcWayToDrive("", "", false);
    EXPECT_TRUE(game_->IsRouteCalcRunning()) << "14.9 s: still calculating";
    EXPECT_EQ(error_lines("2101151330"), 0);

    zclock::AdvanceSteadyNsForTest(100'000'000);
    game_->CalcWayToDrive("", "", false);
    EXPECT_FALSE(game_->IsRouteCalcRunning());
    EXPECT_FALSE(game_->IsRouteCalcDone());
    EXPECT_EQ(error_lines("2101151330"), 1);
    EXPECT_NE(event_log().find("End CalcWayToDriveThread ... "), std::string::npos);

    game_->CalcWayToDrive("", "", false);
    builder.await_start(2);
    EXPECT_EQ(starts(), 2) << "the next poll starts anew";
    game_->EndCalcWayToDrive();
    EXPECT_FALSE(game_->IsRouteCalcRunning());
    EXPECT_TRUE(game_->route_found) << "an end keeps what the thread handed over";
    EXPECT_EQ(game_->car_path.size(), 3u);
}

// While the player waits to board, the finished route is not read: the
// polls go on, and the watchdog leaves a finished route alone.
TEST_F(RouteThreadTest, AFinishedRouteNotYetReadIsNotTakenAsHung) {
    NiceBuilder builder;
    ScopedSeam<RouteBuilderPort> seam(builder);
    game_->CalcWayToDrive("", "", false);
    await_done();
    for (int poll = 0; poll < 4; ++poll) {
        zclock::AdvanceSteadyNsForTest(10'000'000'000);
        game_->CalcWayToDrive("", "", false);
    }
    EXPECT_EQ(error_lines("2101151330"), 0);
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(game_->IsRouteCalcRunning());
    EXPECT_TRUE(game_->IsRouteCalcDone());
    EXPECT_TRUE(game_->route_found);
    EXPECT_EQ(game_->car_path.size(), 2u);
}

TEST_F(RouteThreadTest, TheCalculationRunsBelowTheSimulatorThreadsPriority) {
    NiceBuilder builder;
    ScopedSeam<RouteBuilderPort> seam(builder);
    game_->CalcWayToDrive("", "", false);
    await_done();
    EXPECT_GT(builder.nice.load(), testsupport::ThreadNice());
}

TEST_F(RouteThreadTest, AResetCancelsTheCalculationAndDropsItsRoute) {
    HeldBuilder builder;
    ScopedSeam<RouteBuilderPort> seam(builder);
    game_->car_path.assign(2, TaxiNode());
    game_->route_found = true;
    game_->CalcWayToDrive("", "", false);
    builder.await_start(1);
    ASSERT_TRUE(game_->IsRouteCalcRunning());

    game_->ResetVehicleRoutes();
    EXPECT_FALSE(game_->IsRouteCalcRunning());
    EXPECT_FALSE(game_->IsRouteCalcDone()) << "the stopped thread's route is not handed over";
    EXPECT_FALSE(game_->route_found);
    EXPECT_TRUE(game_->car_path.empty());

    game_->CalcWayToDrive("", "", false);
    builder.await_start(2);
    EXPECT_EQ(starts(), 2) << "a new request calculates anew";
}

TEST_F(RouteThreadTest, ABuilderThatThrowsHandsOverNoRoute) {
    ThrowingBuilder builder;
    ScopedSeam<RouteBuilderPort> seam(builder);
    for (bool errorList : {false, true}) {
        builder.error_list = errorList;
        game_->route_found = true;
        game_->CalcWayToDrive("", "", false);
        await_done();
        EXPECT_TRUE(game_->IsRouteCalcDone());
        EXPECT_FALSE(game_->route_found);
        EXPECT_DOUBLE_EQ(game_->car_speed, 35.0);
        game_->CalcWayToDrive("", "", false);
        EXPECT_EQ(starts(), errorList ? 2 : 1) << "a waiting result is not replaced";
        game_->EndCalcWayToDrive();
        EXPECT_FALSE(game_->IsRouteCalcDone());
    }
    EXPECT_EQ(error_lines("1911260843"), 1) << "only the foreign exception gets the thread's code";
}

TEST_F(RouteThreadTest, ARouteOverTheLoarNetworkIsBuiltWithoutSimulatorCalls) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    G_WRAPPER::SetAircraftPosition({48.66721705, 16.82551152, 130.0});
    game_->CalcWayToDrive("", "", false);
    await_done();
    ASSERT_TRUE(game_->IsRouteCalcDone());
    EXPECT_TRUE(game_->route_found);
    ASSERT_GE(game_->car_path.size(), 3u);
    EXPECT_EQ(game_->car_path[0].tr_bez, "#FinalNode");
    EXPECT_DOUBLE_EQ(game_->stop_distance, 11.0) << "2500 kg";
    EXPECT_DOUBLE_EQ(game_->car_target_lat, 48.66721705);
    game_->EndCalcWayToDrive();
    EXPECT_EQ(starts(), 1);
}

}  // namespace
