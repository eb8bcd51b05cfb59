// A finished leg on a fresh game database: account 1 (balance 1000.0) with
// its aircraft 7 at Bern, one staged leg LSZB-LOAR with two missions and a
// flight row, the fake ledger of the driver tests for the invoices, and a
// game object standing at the leg's destination after 60 minutes of flight.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../game/fake_ledger.h"
#include "core/geo.h"
#include "core/random.h"
#include "core/zone.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/flight/game_logic.h"
#include "game/nearby_locations.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "support/shell_stand_in.h"

namespace completiontest {

constexpr double kBernLat = 46.9135, kBernLon = 7.4990;
constexpr double kLoarLat = 48.6662, kLoarLon = 16.8252;

// The fake ledger, with the loan payments recorded and one writer made to fail.
class LoanLedger : public ledgertest::FakeLedger {
public:
    std::vector<double> loan_payments;
    bool fail_tax = false;
    void SetLoanInvoice(double amount, XString, uint32_t, uint32_t, int target, bool) override {
        loan_payments.push_back(amount);
        Write("SetLoanInvoice", true, 20, airport_location(), target, amount);
    }
    double SetIncomeTaxInvoice(const airport_location& a, double amount, XString text, int target) override {
        if (fail_tax) throw ErrorList(3, "injected tax failure");
        return FakeLedger::SetIncomeTaxInvoice(a, amount, text, target);
    }
};

class ClockShell : public ledgertest::NoticeShell {
public:
    std::vector<bool> holds;
    FlightSessionData session;
    void SetGameClockHold(bool hold) override { holds.push_back(hold); }
    void GetFlightSessionData(FlightSessionData& out) override { out = session; }
    // The threads the recorder was stopped from.
    std::vector<std::thread::id> recorder_stops;
    void StopFlightRecorder(uint64_t) override { recorder_stops.push_back(std::this_thread::get_id()); }
};

class CompletionTest : public ledgertest::LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        G_WRAPPER::ResetSettingsState();
        G_WRAPPER::SetMaintenanceEnabled(false);
        InstallShellStandIn(&clock_shell_);
        global_random_seed(7);
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"weight_working", "1"}});
        env.Insert(GAME_DATA, "ts_planes_ownership",
                   {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"}, {"act_icao", "'LSZB'"},
                    {"flighthours", "30"}});
        env.Insert(GAME_DATA, "ts_planes_condition",
                   {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"}, {"cond_powerplant", "90"},
                    {"cond_controls", "90"}, {"cond_gear", "90"}, {"cond_cabin", "90"}, {"cond_fuselage", "90"},
                    {"cond_electric", "90"}});
        env.Insert(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", "1"}, {"icao_from", "'LSZB'"}, {"icao_to", "'LOAR'"}});
        env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "1"}, {"account_id", "1"}, {"flight_status", "5"}});
        for (int m : {1, 2}) {
            env.Insert(GAME_DATA, "tb_missions",
                       {{"mission_id", std::to_string(m)}, {"account_id", "1"}, {"leg_id", "1"},
                        {"flight_id", "1"}, {"miss_type_id", "1"}, {"miss_gen_type", "1"}, {"status", "5"},
                        {"icao_from", "'LSZB'"}, {"icao_to", "'LOAR'"}, {"lat_to", std::to_string(kLoarLat)},
                        {"lon_to", std::to_string(kLoarLon)}});
        }
        AircraftData plane;
        plane.plane_id = 7;
        plane.owner_id = 1;
        global_game_aircraft() = plane;
        game_ = std::make_unique<GameLogic>(false);
        GameLogic& g = *game_;
        g.aircraft = plane;
        g.active_leg_id = 1;
        g.flight_id = 1;
        g.mission_ids = {1, 2};
        g.mission_type = 1;
        g.miss_gen_type = 1;
        g.passenger_count = 3;
        g.leg.icao_from = "LSZB";
        g.leg.lat_from = kBernLat;
        g.leg.lon_from = kBernLon;
        g.leg.icao_to = "LOAR";
        g.leg.lat_to = kLoarLat;
        g.leg.lon_to = kLoarLon;
        g.departure.icao_nr = "LSZB";
        g.departure.latitude = kBernLat;
        g.departure.longitude = kBernLon;
        g.destination.icao_nr = "LOAR";
        g.destination.latitude = kLoarLat;
        g.destination.longitude = kLoarLon;
        g.session.block_time = 3600.0f;
        g.session.plane_id = 7;
        g.session.owner_id = 1;
        stand_at("LOAR", kLoarLat, kLoarLon);
    }
    void TearDown() override {
        game_.reset();
        global_game_aircraft() = AircraftData();
        global_random_unseed();
        airport_location none;
        G_WRAPPER::SetCurrentAirport(none);
        G_WRAPPER::ResetSettingsState();
        LedgerTest::TearDown();
    }
    // The player at the airport (icao may be empty: no airport).
    void stand_at(const std::string& icao, double lat, double lon) {
        airport_location here;
        here.icao_nr = icao;
        here.latitude = lat;
        here.longitude = lon;
        G_WRAPPER::SetCurrentAirport(here);
        G_WRAPPER::SetAircraftPosition({lat, lon, 90.0});
    }
    double num(const std::string& sql) const { return std::stod(env.One(GAME_DATA, sql)); }
    int count(const std::string& sql) const { return std::stoi(env.One(GAME_DATA, sql)); }

    coretest::CentralEuropeanZone zone_{coretest::kWinterNoon};
    ClockShell clock_shell_;
    LoanLedger loans_;
    ScopedSeam<EconomyPort> loans_seam_{loans_};
    std::unique_ptr<GameLogic> game_;
};

}  // namespace completiontest
