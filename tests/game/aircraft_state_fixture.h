// The owned aircraft's stored state (fuel, failures, condition) over a fresh
// game and location database: the fake ledger, a shell that stands in for the
// simulator's fuel, payload and failures, and aircraft 42 of ownership row 7
// (account 1) as the current aircraft.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "fake_ledger.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "support/game_threads.h"
#include "support/shell_stand_in.h"

namespace statetest {

// The simulator side of the fuel, payload and failures.
class SimShell : public ledgertest::NoticeShell {
public:
    float total = 0.0f;
    std::vector<float> tanks;
    std::vector<double> fuelLoads;  // AddFuelLoad calls
    std::vector<std::pair<int, int>> failuresSet;  // (code, value), never recorded
    std::vector<int> randomFailures;  // systems
    bool paused = false;
    double payload = 0.0;
    bool failCheckFuel = false;

    float CheckFuelData(float& t, std::vector<float>& out) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failCheckFuel) throw ErrorList(3, "injected fuel read failure");
        t = total;
        out = tanks;
        return total;
    }
    void AddFuelLoad(double kg) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fuelLoads.push_back(kg);
    }
    void SetSimFailureByCode(AircraftData&, int code, int value, bool record) override
    {
        EXPECT_FALSE(record);
        failuresSet.emplace_back(code, value);
    }
    void SetRandomFailure(int system, AircraftData&) override { randomFailures.push_back(system); }
    bool IsSimPaused() override { return paused; }
    double GetPayloadWeight() override { return payload; }
    void ExchangePayloadWeight(double kg, double& previous) override
    {
        previous = payload;
        payload = kg;
    }

private:
    std::mutex mutex_;
};

// The fake ledger with the fuel invoices' arguments kept and the price of
// the economy replaceable: lowered = kg the economy leaves unbilled.
class FuelLedger : public ledgertest::FakeLedger {
public:
    struct FuelCall {
        int32_t icaoId;
        std::string icao;
        double price;
        double kg;
        uint8_t shortage;
    };
    std::vector<FuelCall> fuelCalls;
    double lowered = 0.0;
    bool setShortage = false;

    double CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage) override
    {
        const double price = EconomyAccounts::CalcFuelPrice(icaoId, kg, engineType, shortage);
        if (lowered == 0.0 || *kg <= 0.0) return price;
        const double requested = *kg;
        *kg = requested - lowered;
        if (shortage) *shortage = setShortage;
        return price * (*kg / requested);
    }
    void SetFuelInvoice(const airport_location& a, int32_t icaoId, XString icao, double price, double kg,
                        uint32_t engineType, double* out, uint8_t shortage, int target) override
    {
        {
            std::lock_guard<std::mutex> lock(fuelMutex_);
            fuelCalls.push_back({icaoId, icao, price, kg, shortage});
        }
        FakeLedger::SetFuelInvoice(a, icaoId, icao, price, kg, engineType, out, shortage, target);
    }
    std::vector<FuelCall> FuelCalls()
    {
        std::lock_guard<std::mutex> lock(fuelMutex_);
        return fuelCalls;
    }

private:
    std::mutex fuelMutex_;
};

class AircraftStateTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPlane = 42;
    static constexpr uint32_t kOwner = 7;

    void SetUp() override
    {
        env.FreshInstall();
        G_WRAPPER::ResetDriverState();
        env.Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"}});
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::StoreCurrency(1);
        InstallShellStandIn(&shell);
        ledgertest::FakeLedger::ThreadAmount() = -1.0;
        zclock::SetWallSecondsForTest(1781600000);  // 2026-06-16
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "42"}, {"plane_name", "'Zephyr'"}});
        env.Insert(GAME_DATA, "ts_planes_ownership",
                   {{"owner_id", "7"}, {"plane_id", "42"}, {"account_id", "1"}, {"act_fuel", "0"}});
        AircraftData current;
        current.plane_id = kPlane;
        current.owner_id = kOwner;
        current.engine_type = 1;
        global_game_aircraft() = current;
    }
    void TearDown() override
    {
        global_game_aircraft() = AircraftData();
        InstallShellStandIn(nullptr);
        ledgertest::FakeLedger::ThreadAmount() = -1.0;
        global_random_unseed();
        testsupport::end_game_threads();
    }

    std::string One(int kind, const std::string& sql) const { return env.One(kind, sql); }
    std::string GameOne(const std::string& sql) const { return env.One(GAME_DATA, sql); }
    std::string Balance() const { return GameOne("SELECT account_amount FROM ts_account WHERE account_id = 1"); }
    int ErrorLines(const std::string& code) const
    {
        const std::string log = env.ErrorLog();
        int n = 0;
        for (size_t at = log.find("[" + code + "]"); at != std::string::npos; at = log.find("[" + code + "]", at + 1))
            ++n;
        return n;
    }

    // The player stands at an airport of the location database.
    void AtAirport(uint32_t icaoId, const std::string& icao)
    {
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", std::to_string(icaoId)}, {"icao_nr", "'" + icao + "'"}});
        airport_location here;
        here.icao_nr = icao;
        here.icao_id = icaoId;
        G_WRAPPER::SetCurrentAirport(here);
    }
    void FuelRow(uint32_t icaoId, double avgaCost, double avgaVol, double addAvga, double jetaCost = 0.0,
                 double jetaVol = 0.0, double addJeta = 0.0)
    {
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", std::to_string(icaoId)}, {"avga_cost", std::to_string(avgaCost)},
                    {"avga_vol", std::to_string(avgaVol)}, {"add_avga_vol", std::to_string(addAvga)},
                    {"jeta_cost", std::to_string(jetaCost)}, {"jeta_vol", std::to_string(jetaVol)},
                    {"add_jeta_vol", std::to_string(addJeta)}, {"max_avga_vol", "5000"}, {"max_jeta_vol", "8000"}});
    }

    starttest::StartupEnv env;
    FuelLedger ledger;
    ScopedSeam<EconomyPort> ledgerSeam{ledger};
    SimShell shell;
};

}  // namespace statetest
