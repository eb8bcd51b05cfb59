// The employee thread bills fuel while the simulator thread bills a
// refuelling at the same airport: no withdrawal, invoice or balance change is
// lost or repeated.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "aircraft_state_fixture.h"
#include "database/cppsqlite3.h"
#include "game/payload_fuel.h"

namespace {

using statetest::AircraftStateTest;

class PayloadFuelThreadsTest : public AircraftStateTest {
protected:
    void SetUp() override
    {
        AircraftStateTest::SetUp();
        // The threads take turns on the write locks: real waits here.
        CppSQLite3DB::SetDefaultBusyTimeout(20000);
        AtAirport(5, "LSZH");
        FuelRow(5, 2.0, 100000.0, 0.0);
    }
};

TEST_F(PayloadFuelThreadsTest, EmployeeAndPlayerFuelBillsAtOnceAreEachBookedOnce)
{
    constexpr int kBills = 40;
    env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_fuel = 400 WHERE owner_id = 7");
    const AircraftData aircraft = global_game_aircraft();
    std::latch start(2);
    std::vector<double> prices;
    std::vector<double> costs;
    std::thread employee([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kBills; ++i) {
            double out = 0.0;
            bool shortage = false;
            prices.push_back(G_WRAPPER::SetEmployeeFuelInvoice("LSZH", 10.0, 1, &out, &shortage));
            double discount = 0.0, firstHour = 0.0;
            costs.push_back(G_WRAPPER::GetFuelCost(aircraft, false, 30.0, 10.0, "LSZH", 5, &discount, &firstHour));
        }
    });
    int billed = 0;
    start.arrive_and_wait();
    for (int i = 0; i < kBills; ++i) {
        const float fuel = 400.0f + 10.0f * static_cast<float>(i + 1);
        shell.total = fuel;
        shell.tanks = {fuel};
        std::vector<float> tanks;
        billed += G_WRAPPER::SetRefuelInvoice(kPlane, kOwner, fuel, 1, tanks) ? 1 : 0;
    }
    employee.join();

    const double price10 = 10.0 * 1.390820026397705 * 2.0;
    EXPECT_EQ(billed, kBills);
    for (double p : prices) EXPECT_NEAR(p, price10, 1e-9);
    for (double c : costs) EXPECT_NEAR(c, price10, 1e-9);
    EXPECT_EQ(One(LOC_DATA, "SELECT avga_vol FROM ts_icao_fuel WHERE icao_id = 5"),
              std::to_string(100000 - 2 * kBills * 10) + ".0");
    EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tb_ek_head"), std::to_string(2 * kBills));
    EXPECT_EQ(Balance(), std::to_string(1000 - 2 * kBills * 10) + ".0");
    EXPECT_EQ(GameOne("SELECT act_fuel FROM ts_planes_ownership WHERE owner_id = 7"),
              std::to_string(400 + 10 * kBills) + ".0");
    EXPECT_EQ(env.ErrorLog(), "");
}

}  // namespace
