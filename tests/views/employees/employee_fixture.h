// A company for the employee worker: every game and location table, FBO 1 at
// "EDFH" with a ramp start, airports with fuel, plane models, route jobs from
// route_idx 6000 and employees written with sensible defaults; the clock
// pinned in UTC, the random module seeded, and a recording economy.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "database/table_defs.h"
#include "game/aircraft_classes.h"
#include "game/economy/economy_services.h"
#include "game/handover_lists.h"
#include "game/session_state.h"
#include "game/mission_tables_env.h"
#include "support/economy_accounts.h"
#include "support/game_threads.h"
#include "support/time_zone.h"
#include "views/employees/employee_thread.h"

namespace empltest {

// 2026-06-10 12:00:00 UTC, a Wednesday.
constexpr int64_t kNow = 1781092800;

// Records the invoice calls and their amounts; returns fixed prices and a
// fee list of a landing fee (kind 1) and a per-tonne fee (kind 3). No
// invoice is written; settling and booking are only recorded.
class RecordingEconomy : public EconomyAccounts {
public:
    std::vector<std::string> calls;
    std::map<std::string, double> amounts;
    double income = 1000.0;
    double charter_price = 300.0;
    std::string fail_on;  // a call that throws

    double SetAirportFeesInvoice(const airport_location&, const AircraftData&, XString, XString icao, uint32_t,
                                 std::vector<FeeRow>& fees, uint8_t departure, double* discount, double* kind4,
                                 double* perPassenger, int) override
    {
        Record(std::string("fees ") + icao + (departure ? " dep" : " arr"), 0.0);
        fees.push_back({1, 40.0, 0.0});
        fees.push_back({3, 10.0, 0.0});
        *discount = 5.0;
        *kind4 = 1.0;
        *perPassenger = 2.0;
        return 50.0;
    }
    double SetCharterCost(const airport_location&, XString from, XString, const AircraftData&, double minutes,
                          double kg, double* fuelPrice, double* fuelCredit, XString, int) override
    {
        Record("charter " + from, minutes);
        amounts["charter kg"] = kg;
        *fuelPrice = 70.0;
        *fuelCredit = 7.0;
        return charter_price;
    }
    double CalcFuelPrice(int32_t, double* kg, uint32_t, bool*) override
    {
        Record("fuel", *kg);
        return 80.0;
    }
    void SetFuelInvoice(const airport_location&, int32_t, XString, double price, double, uint32_t, double* out,
                        uint8_t, int) override
    {
        *out = 8.0;
        Record("fuel invoice", price);
    }
    double SetContractInvoice(const std::vector<uint32_t>& missions, double*, XString, int, int) override
    {
        Record("income", static_cast<double>(missions.size()));
        return income;
    }
    double SetIncomeTaxInvoice(const airport_location&, double amount, XString, int) override
    {
        Record("tax", amount);
        return 0.0;
    }
    double CalcCharterCost(const airport_location&, const AircraftData&, double) override { return charter_price; }
    double GetFuelPrice(int32_t, double*, uint32_t, bool*) override { return 80.0; }
    void AbrechOpenVKs() override { Record("AbrechOpenVKs", 0.0); }
    void AbrechOpenEKs(const airport_location&) override { Record("AbrechOpenEKs", 0.0); }
    double BuchOpenVKs() override
    {
        Record("BuchOpenVKs", 0.0);
        return 0.0;
    }
    double BuchOpenEKs(const airport_location&) override
    {
        Record("BuchOpenEKs", 0.0);
        return 0.0;
    }

private:
    void Record(const std::string& call, double amount)
    {
        calls.push_back(call);
        amounts[call] = amount;
        if (call == fail_on) throw std::runtime_error("injected failure");
    }
};

// The shipped economy; the income invoice can be made to fail.
class FailingEconomy : public EconomyServices {
public:
    bool fail_income = false;
    double SetContractInvoice(const std::vector<uint32_t>& missions, double* out, XString text, int type,
                              int target) override
    {
        if (fail_income) throw std::runtime_error("injected failure");
        return EconomyServices::SetContractInvoice(missions, out, text, type, target);
    }
};

class EmployeeEnv : public missiontest::MissionTablesEnv {
public:
    EmployeeEnv()
    {
        zclock::SetWallSecondsForTest(kNow);
        zclock::SetSteadyNsForTest(1'000'000'000'000);
        global_random_seed(7);
        G_WRAPPER::SetActiveAccountId(1);
        ResetEmployeeWorkerLists();
        G_WRAPPER::ResetHandoverLists();
        G_WRAPPER::ResetSpeedBrackets();
        DatabaseHandler handler;
        for (int kind : {GAME_DATA, LOC_DATA}) {
            LocalDBData db(static_cast<uint32_t>(kind), true);
            for (const TableDefInfo& t : AllTableDefs()) {
                if (t.db != kind) continue;
                db.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + std::string(t.table) + "'");
                if (db.GetValue(0u, 0).GetInt() == 0) handler.CreateTable(db, t.fields);
            }
        }
        Airport(1, "EDFH", 50.0, 8.0);
        Airport(2, "EDFZ", 50.5, 8.5);
        Airport(3, "EDFN", 49.5, 7.5);
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'EDFH'"}, {"lat", "50.0"}, {"lon", "8.0"},
                {"main_fbo", "1"}});
        Insert(LOC_DATA, "ts_icao_rampstarts",
               {{"icao_id", "1"}, {"rst_lat", "50.001"}, {"rst_lon", "8.002"}, {"rst_heading", "270"}});
        // Speed classes: up to 120 kn, up to 185 kn, above.
        Model(10, {{"cruise_speed", "120"}});
        Model(11, {{"cruise_speed", "250"}, {"max_weight", "900000"}});
    }
    ~EmployeeEnv()
    {
        // Before the zone is restored.
        testsupport::end_game_threads();
        ResetEmployeeWorkerLists();
        G_WRAPPER::ResetHandoverLists();
        G_WRAPPER::ResetSpeedBrackets();
        G_WRAPPER::SetEmployeeUpdateRunning(false);
        G_WRAPPER::SetEmployeeSignal(false);
        G_WRAPPER::SetInvoiceUpdateRunning(false);
        G_WRAPPER::ClearMissionGeneratorRunning();
        G_WRAPPER::ClearMissionSwapDone();
        global_random_unseed();
    }

    void Airport(int id, const std::string& icao, double lat, double lon, double fuel = 1000.0) const
    {
        Insert(LOC_DATA, "ts_icao_loc",
               {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"}, {"icao_lat", std::to_string(lat)},
                {"icao_lon", std::to_string(lon)}});
        Insert(LOC_DATA, "ts_icao_fuel",
               {{"icao_id", std::to_string(id)}, {"avga_vol", std::to_string(fuel)}, {"jeta_vol", std::to_string(fuel)},
                {"avga_cost", "2"}, {"jeta_cost", "2"}});
    }

    // A piston model of weight class 1: 4 seats, 400 kg payload, 120 kn.
    void Model(int id, std::map<std::string, std::string> v) const
    {
        v["plane_id"] = std::to_string(id);
        for (const auto& [key, value] :
             std::map<std::string, std::string>{{"max_seats", "4"}, {"max_payload", "400"}, {"cruise_speed", "120"},
                                                {"engine_type", "10"}, {"engine_cnt", "1"}, {"prop_hp", "200"},
                                                {"sfc_prop", "0.5"}, {"max_weight", "1500"}, {"max_fuel", "200"},
                                                {"plane_name", "'Trainer'"}, {"dmms_speed", "60"}})
            v.emplace(key, value);
        Insert(GAME_DATA, "ts_planes", v);
    }

    // An owned aircraft parked at FBO 1 (tie-down), with its condition row.
    void Owned(int plane, int owner, int ownerStatus = 2, int parkingType = 1) const
    {
        Insert(GAME_DATA, "ts_planes_ownership",
               {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                {"owner_status", std::to_string(ownerStatus)}, {"act_icao", "'EDFH'"}, {"act_lat", "50.0"},
                {"act_lon", "8.0"}, {"gesperrt", "1"}});
        Insert(GAME_DATA, "ts_planes_parking",
               {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                {"fbo_id", "1"}, {"parking_type", std::to_string(parkingType)}});
        Insert(GAME_DATA, "ts_planes_condition",
               {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                {"cond_powerplant", "100"}, {"cond_controls", "100"}, {"cond_gear", "100"}, {"cond_cabin", "100"},
                {"cond_fuselage", "100"}});
    }

    // An idle passenger pilot of FBO 1, weight class 1.
    void Employee(int id, std::map<std::string, std::string> v) const
    {
        v["empl_id"] = std::to_string(id);
        for (const auto& [key, value] : std::map<std::string, std::string>{
                 {"account_id", "1"}, {"fbo_id", "1"}, {"status", "10"}, {"motivation", "80"},
                 {"efficiency", "75"}, {"fly_pax", "1"}, {"fly_plane", "1"}, {"weight_bracket", "1"},
                 {"vorname", "'Jane'"}, {"nachname", "'Doe'"}, {"face_idx", "3"}, {"female", "1"},
                 {"mtv_update", "'2026-06-09 10:00:00'"}, {"act_icao", "'EDFH'"}})
            v.emplace(key, value);
        Insert(GAME_DATA, "ts_employee", v);
    }

    // A passenger job of FBO 1 on route 6000 from EDFH to EDFZ, 2 passengers.
    void Job(int id, std::map<std::string, std::string> v) const
    {
        for (const auto& [key, value] : std::map<std::string, std::string>{
                 {"fbo_id", "1"}, {"route_idx", "6000"}, {"weight_bracket", "1"}, {"dist_bracket", "1"},
                 {"miss_type_id", "1"}, {"passangers", "2"}, {"passangers_weight", "160"}, {"amount", "5000"},
                 {"icao_from", "'EDFH'"}, {"icao_id_from", "1"}, {"lat_from", "50.0"}, {"lon_from", "8.0"},
                 {"icao_to", "'EDFZ'"}, {"icao_id_to", "2"}, {"lat_to", "50.5"}, {"lon_to", "8.5"},
                 {"status", "1"}})
            v.emplace(key, value);
        Mission("tb_missions", id, v);
    }

    // One employee column.
    std::string Col(int empl, const std::string& column) const
    {
        return One(GAME_DATA, "SELECT " + column + " FROM ts_employee WHERE empl_id = " + std::to_string(empl));
    }
    std::string Status(int empl) const { return Col(empl, "status"); }
    double Num(int kind, const std::string& sql) const { return std::stod(One(kind, sql)); }

private:
    testsupport::ScopedTimeZone zone_{"UTC"};
};

}  // namespace empltest
