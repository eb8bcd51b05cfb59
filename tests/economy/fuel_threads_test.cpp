#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <string>
#include <thread>

#include "database/cppsqlite3.h"
#include "economy_fixture.h"
#include "game/economy/cost_logic.h"

namespace {

using economytest::EconomyTest;

class FuelThreadsTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        CppSQLite3DB::SetDefaultBusyTimeout(20000);
    }
    bool WantsTexts() const override { return false; }
};

// Both pilots take fuel at one airport at once: the paid fuel and the stock are
// each used exactly once.
TEST_F(FuelThreadsTest, TwoWithdrawalsNeverTakeTheSamePaidFuel)
{
    env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "1"}, {"icao_nr", "'A1'"}, {"apsz_size", "3"}});
    const int rounds = 40;
    env.Insert(LOC_DATA, "ts_icao_fuel",
               {{"icao_id", "1"}, {"fuel_update", "'2099-01-01 00:00:00'"}, {"price_update", "'2099-01-01 00:00:00'"},
                {"avga_cost", "1"}, {"jeta_cost", "1"}, {"avga_vol", "100000"}, {"jeta_vol", "100000"},
                {"add_avga_vol", "0"}, {"add_jeta_vol", std::to_string(rounds * 150)}, {"max_avga_vol", "0"},
                {"max_jeta_vol", "0"}});
    std::latch start(2);
    std::string failures;
    std::mutex failuresMutex;
    double left[2] = {0.0, 0.0};
    auto run = [&](int index) {
        start.arrive_and_wait();
        try {
            for (int i = 0; i < rounds; ++i) {
                double kg = 100.0;
                bool shortage = false;
                CostLogic().CalcFuelPrice(1, &kg, 12, &shortage);
                left[index] += kg;
            }
        } catch (const ErrorList& e) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures += e.GetErrorText() + "\n";
        }
    };
    std::thread employee([&] { run(1); });
    run(0);
    employee.join();
    ASSERT_EQ(failures, "");
    // 8000 kg taken: 6000 from paid fuel, the rest from the stock.
    EXPECT_DOUBLE_EQ(left[0] + left[1], 2.0 * rounds * 100.0 - rounds * 150.0);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT add_jeta_vol FROM ts_icao_fuel"), "0.0");
    EXPECT_DOUBLE_EQ(std::stod(env.One(LOC_DATA, "SELECT jeta_vol FROM ts_icao_fuel")),
                     100000.0 - (2.0 * rounds * 100.0 - rounds * 150.0));
}

}  // namespace
