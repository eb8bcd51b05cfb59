// The completion of a leg as one unit, the failed and the rescue legs, and
// the flight's start and end times.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/paths.h"
#include "game/account_balance.h"
#include "game/economy/economy_services.h"
#include "game/flight_state.h"
#include "game/session_state.h"
#include "leg_completion_fixture.h"
#include "support/failing_disk.h"
#include "support/worker_nice.h"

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
    const double hours = num("SELECT plane_flighthours FROM ts_account WHERE active = 1");
    game_->SetMissionDoneData();
    // The leg's hour counts into the company's airplane hours.
    EXPECT_DOUBLE_EQ(num("SELECT plane_flighthours FROM ts_account WHERE active = 1"), hours + 1.0);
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

TEST_F(LegCompletionTest, TheSettlingThreadBooksBelowTheSimulatorThreadsPriority) {
    testsupport::WorkerNice probe;
    game_->StartSettle();
    while (!game_->TakeSettle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(heads(), "20,20,20|20");
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(LegCompletionTest, AFailedBookingLeavesNothingBookedAndTheLegOpen) {
    const double hours = num("SELECT plane_flighthours FROM ts_account WHERE active = 1");
    loans_.fail_tax = true;
    game_->SetMissionDoneData();
    EXPECT_EQ(ErrorLines("2112152022"), 1) << "the major failure";
    EXPECT_EQ(heads(), "|") << "the fees booked before the failure are rolled back";
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "5");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flighthours FROM ts_planes_ownership"), "30.0");
    EXPECT_DOUBLE_EQ(num("SELECT plane_flighthours FROM ts_account WHERE active = 1"), hours);
    EXPECT_EQ(clock_shell_.holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());

    loans_.fail_tax = false;
    game_->SetMissionDoneData();
    EXPECT_EQ(heads(), "20,20,20|20") << "booked once";
    EXPECT_DOUBLE_EQ(num("SELECT plane_flighthours FROM ts_account WHERE active = 1"), hours + 1.0)
        << "counted once";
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

TEST_F(LegCompletionTest, ARescueLegSettledOnItsThreadLeavesTheRescueToTheSimulatorThread) {
    MissionRequirement search;
    search.mission_kind = 14;
    search.req_type_id = 6;
    search.rescued = search.done = true;
    search.site_lat = kBernLat;
    search.site_lon = kBernLon;
    search.search_radius = 16.09;
    game_->requirements = {search};
    game_->mission_type = 14;
    game_->StartSettle();
    while (!game_->TakeSettle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const std::thread::id& caller : clock_shell_.recorder_stops)
        EXPECT_EQ(caller, std::this_thread::get_id()) << "a simulator call from the settling thread";
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT pilotpnts || '/' || pilotpnts_from FROM ts_account"), "5/5");
    EXPECT_TRUE(game_->requirements[0].done);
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

TEST_F(LegCompletionTest, TheStoredEndTimeReadsAsTheMinutesFlownAcrossAClockChange) {
    // Times are stored as local wall-clock text: 02:30 local on the night the
    // clocks go back, and on the night they go forward.
    for (const int64_t start : {int64_t{1729989000}, int64_t{1711845000}}) {
        game_->SetStartTime(XDateTime::FromSeconds(start), "LSZB");
        clock_shell_.session.block_time = 3600.0f;
        game_->SetEndTime("LOAR", 100.0);
        EXPECT_EQ(std::stoll(env.One(GAME_DATA, "SELECT CAST(strftime('%s', flight_end, 'utc') AS INTEGER) - "
                                                "CAST(strftime('%s', flight_start, 'utc') AS INTEGER) FROM tb_flight")),
                  3600)
            << start;
    }
}

// The fake ledger with the shipped billing clock.
class ClockLedger : public completiontest::LoanLedger {
public:
    void UpdateGameTime(double seconds) override { EconomyServices().UpdateGameTime(seconds); }
};

class LegClockTest : public CompletionTest {
protected:
    void SetUp() override {
        CompletionTest::SetUp();
        env.Insert(GAME_DATA, "tb_abrech_periode", {{"per_id", "1"}, {"account_id", "1"}, {"per_minutes_to", "1200"},
                                                    {"per_act_minutes", "1190"}, {"per_status", "0"}});
    }
    // per_id/per_act_minutes/per_status of every period, in order.
    std::string Periods() const {
        return env.One(GAME_DATA, "SELECT group_concat(p, ' ') FROM (SELECT per_id || '/' || per_act_minutes || '/' "
                                  "|| per_status AS p FROM tb_abrech_periode ORDER BY per_id)");
    }
    std::string MissionStates() const { return env.One(GAME_DATA, "SELECT group_concat(status) FROM tb_missions"); }

    ClockLedger clock_;
    ScopedSeam<EconomyPort> clock_seam_{clock_};
};

TEST_F(LegClockTest, ALegWhosePeriodEndFailsToBillIsBookedAndThePeriodIsTriedAgain) {
    // A rented FBO falls due at the period's end, and its billing is refused.
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "2"}, {"account_id", "1"}, {"icao", "'LOAR'"}, {"main_fbo", "0"},
                                     {"gesperrt", "0"}, {"per_id", "1"}, {"abrech_minutes", "1195"}});
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE OF per_id ON ts_fbo BEGIN SELECT RAISE(ABORT, "
                        "'injected'); END");
    game_->SetMissionDoneData();
    EXPECT_EQ(MissionStates(), "20,20") << "the leg is booked";
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 0);
    EXPECT_EQ(Periods(), "1/1190/0") << "the failed period end moved nothing";
    EXPECT_EQ(env.One(GAME_DATA, "SELECT per_id FROM ts_fbo"), "1");

    // The next advance tries the period again with the flight's hour kept.
    env.Exec(GAME_DATA, "DROP TRIGGER refuse");
    EXPECT_EQ(G_WRAPPER::UpdateGameTime(600.0), 0.0);
    EXPECT_EQ(Periods(), "1/1200/10 2/60/0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT per_id FROM ts_fbo"), "2");
}

TEST_F(LegClockTest, ALegCompletedWhileAnAccountOperationRunsBooksItsMinutesOnceItEnds) {
    env.Exec(GAME_DATA, "UPDATE tb_abrech_periode SET per_act_minutes = 100");
    // Another thread's account operation, held until released.
    struct Holder {
        std::promise<void> raised, release;
        std::thread thread{[this] {
            G_WRAPPER::AccountBusyScope busy;
            raised.set_value();
            release.get_future().wait();
        }};
        void Release() {
            if (!thread.joinable()) return;
            release.set_value();
            thread.join();
        }
        ~Holder() { Release(); }
    } holder;
    holder.raised.get_future().wait();
    game_->StartSettle();
    // The leg commits; a read the settling write holds off is tried again.
    const auto missions = [&] {
        try {
            return MissionStates();
        } catch (...) {
            return std::string();
        }
    };
    while (missions() != "20,20") std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Periods(), "1/100/0");
    holder.Release();
    while (!game_->TakeSettle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Periods(), "1/160/0") << "the flight's hour";
    // Booked once: the next advance adds only its own seconds.
    EXPECT_EQ(G_WRAPPER::UpdateGameTime(60.0), 0.0);
    EXPECT_EQ(Periods(), "1/161/0");
}

}  // namespace

namespace {

using completiontest::kLoarLat;
using completiontest::kLoarLon;
using testsupport::FailingDisk;

// The fake ledger with the shipped charter invoice, which withdraws the
// leg's fuel from the airport's stock in the location database.
class CharterLedger : public completiontest::LoanLedger {
public:
    double SetCharterCost(const airport_location& a, XString text, const AircraftData& aircraft, double minutes,
                          double fuel, double* price, double* discount, XString remark, int target) override {
        return shipped.SetCharterCost(a, text, aircraft, minutes, fuel, price, discount, remark, target);
    }
    EconomyServices shipped;
};

// A chartered jet at difficulty 1 ends its leg at LOAR, its charter's home,
// having burnt 100 kg: the charter invoice takes them from LOAR's 1000 kg.
class CharterCompletionTest : public CompletionTest {
protected:
    void SetUp() override {
        CompletionTest::SetUp();
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country",
                   {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        env.Insert(LOC_DATA, "ts_icao_loc",
                   {{"icao_id", "5"}, {"icao_nr", "'LOAR'"}, {"icao_city", "'Vöslau'"}, {"apsz_size", "2"},
                    {"country_id", "9001"}, {"icao_lat", std::to_string(kLoarLat)},
                    {"icao_lon", std::to_string(kLoarLon)}});
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", "5"}, {"fuel_update", "'2099-01-01 00:00:00'"},
                    {"price_update", "'2099-01-01 00:00:00'"}, {"avga_cost", "1.0"}, {"jeta_cost", "0.6"},
                    {"avga_vol", "1000"}, {"jeta_vol", "1000"}, {"add_avga_vol", "0"}, {"add_jeta_vol", "0"},
                    {"max_avga_vol", "1000"}, {"max_jeta_vol", "1000"}});
        env.Insert(GAME_DATA, "tt_charter",
                   {{"charter_id", "1"}, {"plane_id", "7"}, {"account_id", "1"}, {"act_icao", "'LSZB'"},
                    {"home_icao", "'LOAR'"}, {"home_lat", std::to_string(kLoarLat)},
                    {"home_lon", std::to_string(kLoarLon)}});
        env.Exec(GAME_DATA, "UPDATE ts_account SET difficulty = 1");
        G_WRAPPER::SetAccountCache(1, G_WRAPPER::GetPilotWeight(), XString(), XString());
        AircraftData jet;
        jet.plane_id = 7;
        jet.owner_id = 0;
        jet.plane_name = "Jet";
        jet.engine_type = 12;
        jet.max_weight = 5700.0f;
        jet.max_seats = 8;
        jet.max_payload = 1200.0f;
        jet.cruise_speed = 250.0f;
        jet.max_fuel = 2000.0f;
        jet.max_thrust = 3000.0f;
        jet.sfc_jet = 0.5f;
        jet.engine_cnt = 2;
        global_game_aircraft() = jet;
        game_->aircraft = jet;
        game_->session.owner_id = 0;
        game_->session.fuel_used = 100.0f;
    }
    void TearDown() override {
        G_WRAPPER::SetAccountCache(0, G_WRAPPER::GetPilotWeight(), XString(), XString());
        CompletionTest::TearDown();
    }
    std::string heads() const { return HeadStates(true) + "|" + HeadStates(false); }
    std::string Stock() const { return env.One(LOC_DATA, "SELECT jeta_vol FROM ts_icao_fuel WHERE icao_id = 5"); }
    std::string Charters() const {
        return env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_head WHERE vk_type = 70");
    }
    void FailCostRow() const {
        env.Exec(GAME_DATA, "CREATE TRIGGER no_cost BEFORE INSERT ON tt_missions_result_cost BEGIN "
                            "SELECT RAISE(ABORT, 'no room'); END");
    }
    void HealCostRow() const { env.Exec(GAME_DATA, "DROP TRIGGER no_cost"); }

    CharterLedger charter_;
    ScopedSeam<EconomyPort> charter_seam_{charter_};
};

TEST_F(CharterCompletionTest, TheCharterFuelLeavesTheStockOnlyWithTheSettledLeg) {
    FailCostRow();
    game_->SetMissionDoneData();
    EXPECT_EQ(Stock(), "1000.0") << "the game unit failed after the charter cost";
    EXPECT_EQ(Charters(), "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "5");
    EXPECT_EQ(game_->settle_failure, static_cast<uint32_t>(tablet_message::kSettleFailed));

    // The leg settled again after the failure takes its fuel once.
    HealCostRow();
    game_->SetMissionDoneData();
    EXPECT_EQ(game_->settle_failure, 0u);
    EXPECT_EQ(Stock(), "900.0");
    EXPECT_EQ(Charters(), "1");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
}

TEST_F(CharterCompletionTest, ALegEndedElsewhereIsReroutedByTheTryAfterAFailure) {
    stand_at("LSZB", kBernLat, kBernLon);
    FailCostRow();
    game_->SetMissionDoneData();
    EXPECT_EQ(game_->leg.icao_to, "LOAR") << "the failed try changed nothing";
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(leg_id) FROM tb_missions"), "1,1");
    HealCostRow();
    game_->SetMissionDoneData();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT group_concat(leg_id || '/' || icao_from) FROM tb_missions"),
              "0/LSZB,0/LSZB");
}

// A disk that fills up or a folder made read-only under the game database:
// the completion names the cause, writes nothing anywhere, and settles once
// when the cause is gone.
struct DiskCase {
    const char* name;
    FailingDisk::Mode mode;
    uint32_t message;
};

class DiskFailureTest : public CharterCompletionTest, public testing::WithParamInterface<DiskCase> {};

TEST_P(DiskFailureTest, TheCauseIsNamedNothingIsWrittenAndTheRetrySettlesOnce) {
    XString gamePath;
    global_get_db_file_path(GAME_DATA, gamePath);
    FailingDisk disk;
    disk.Arm(gamePath, GetParam().mode);
    game_->SetMissionDoneData();
    EXPECT_EQ(game_->settle_failure, GetParam().message);
    EXPECT_EQ(ErrorLines("2112152022"), 1) << "the major failure";
    disk.Heal();
    EXPECT_EQ(Stock(), "1000.0");
    EXPECT_EQ(heads(), "|");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tt_missions_legs"), 1);

    game_->SetMissionDoneData();
    EXPECT_EQ(game_->settle_failure, 0u);
    EXPECT_EQ(Stock(), "900.0");
    EXPECT_EQ(Charters(), "1");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT flight_status FROM tb_flight"), "20");
}

INSTANTIATE_TEST_SUITE_P(Causes, DiskFailureTest,
                         testing::Values(DiskCase{"DiskFull", FailingDisk::Mode::Full, tablet_message::kSettleDiskFull},
                                         DiskCase{"ReadOnly", FailingDisk::Mode::ReadOnly,
                                                  tablet_message::kSettleNotWritable}),
                         [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

}  // namespace
