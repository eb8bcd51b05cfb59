// Stored fuel, refuelling and employee fuel bills, fuel prices and the saved
// payload of the owned aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "aircraft_state_fixture.h"
#include "database/cppsqlite3.h"
#include "game/kept_events.h"
#include "game/payload_fuel.h"
#include "support/held_read.h"
#include "database/unit_of_work.h"
#include "core/errorlist.h"

namespace {

using statetest::AircraftStateTest;

class PayloadFuelTest : public AircraftStateTest {
protected:
    void StoredFuel(const std::string& kg)
    {
        env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_fuel = " + kg + " WHERE owner_id = 7");
    }
    std::string ActFuel() const { return GameOne("SELECT act_fuel FROM ts_planes_ownership WHERE owner_id = 7"); }
    std::string Tanks() const
    {
        return GameOne("SELECT COALESCE(group_concat(fuel_weight, ' '), '') FROM (SELECT fuel_weight FROM "
                       "ts_plane_fuel WHERE owner_id = 7 ORDER BY tank_idx)");
    }
    std::string AvgasStock() const { return One(LOC_DATA, "SELECT avga_vol FROM ts_icao_fuel WHERE icao_id = 5"); }
    std::string Invoices() const { return GameOne("SELECT COUNT(*) FROM tb_ek_head"); }
    // The simulator holds total kg in two tanks of half each.
    void SimFuel(float total)
    {
        shell.total = total;
        shell.tanks = {total / 2, total / 2};
    }
    bool Refuel(double simFuel, int32_t engine = 1)
    {
        std::vector<float> tanks;
        return G_WRAPPER::SetRefuelInvoice(kPlane, kOwner, simFuel, engine, tanks);
    }
};

TEST_F(PayloadFuelTest, RefuellingIsBilledOnlyWhenTheWholeKilogramsDiffer)
{
    StoredFuel("500.4");
    SimFuel(500.9f);
    EXPECT_TRUE(Refuel(500.9));
    EXPECT_EQ(Invoices(), "0");
    EXPECT_EQ(ActFuel(), "500.4");

    StoredFuel("500.9");
    SimFuel(501.1f);
    EXPECT_TRUE(Refuel(501.1));
    const auto calls = ledger.FuelCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].kg, 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(calls[0].price, 0.39);  // 0.2 x 1.25 x 1.57607999 away from an airport
    EXPECT_EQ(calls[0].icaoId, 0);
    EXPECT_EQ(ActFuel(), "501.1");
    EXPECT_EQ(Tanks(), "250.55 250.55");
    EXPECT_EQ(Balance(), "990.0");
}

TEST_F(PayloadFuelTest, AnAircraftWithoutStoredFuelIsNotBilledUntilItsFuelIsStored)
{
    SimFuel(300.0f);
    EXPECT_TRUE(Refuel(300.0));
    EXPECT_EQ(Invoices(), "0");

    // Its first leg's end stores the fuel; the next refuelling is billed.
    std::vector<float> tanks;
    EXPECT_EQ(G_WRAPPER::UpdateAirplaneFuel(tanks), 300.0f);
    EXPECT_EQ(tanks, (std::vector<float>{150.0f, 150.0f}));
    EXPECT_EQ(ActFuel(), "300.0");
    SimFuel(400.0f);
    EXPECT_TRUE(Refuel(400.0));
    ASSERT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[0].price, 197.01);
}

// Empty tanks are a reading like any other: the next fill is billed, whether
// the fuel was handed back or the leg ended with nothing in the tanks.
TEST_F(PayloadFuelTest, AFillAfterTheTanksWereEmptiedIsBilled)
{
    for (const bool handedBack : {true, false}) {
        SCOPED_TRACE(handedBack ? "handed back" : "stored at a leg's end");
        StoredFuel(handedBack ? "500.0" : "0");  // 0: no reading yet
        ledger.fuelCalls.clear();
        SimFuel(0.0f);
        if (handedBack) {
            EXPECT_TRUE(Refuel(0.0));
        } else {
            std::vector<float> tanks;
            EXPECT_EQ(G_WRAPPER::UpdateAirplaneFuel(tanks), 0.0f);
        }
        const size_t before = ledger.FuelCalls().size();
        const std::string balance = Balance();
        SimFuel(1000.0f);
        EXPECT_TRUE(Refuel(1000.0));
        const auto calls = ledger.FuelCalls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_NEAR(calls.back().kg, 1000.0, 0.01);
        EXPECT_NEAR(calls.back().price, 1970.1, 0.02);  // 1000 x 1.25 x 1.57607999 away from an airport
        EXPECT_LT(std::stod(Balance()), std::stod(balance));
        EXPECT_EQ(ActFuel(), "1000.0");
    }
}

TEST_F(PayloadFuelTest, AtAnAirportTheStockIsPricedAndTakenForAvgasAndJetFuel)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0, 1.5, 2000.0, 0.0);
    StoredFuel("400.0");
    SimFuel(500.0f);
    EXPECT_TRUE(Refuel(500.0, 1));
    ASSERT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[0].price, 278.16);  // 100 x 1.390820026397705 x 2.0
    EXPECT_EQ(ledger.FuelCalls()[0].icaoId, 5);
    EXPECT_EQ(ledger.FuelCalls()[0].icao, "LSZH");
    EXPECT_EQ(AvgasStock(), "900.0");
    EXPECT_TRUE(shell.fuelLoads.empty());

    SimFuel(600.0f);
    EXPECT_TRUE(Refuel(600.0, 12));
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[1].price, 187.5);  // 100 x 1.25 x 1.5
    EXPECT_EQ(One(LOC_DATA, "SELECT jeta_vol FROM ts_icao_fuel WHERE icao_id = 5"), "1900.0");
}

// Fuel handed back is invoiced at 0 (neither charged nor credited) and stored;
// at an airport it goes back into the stock, even where the fuel has no price.
TEST_F(PayloadFuelTest, FuelHandedBackIsInvoicedAtNothingAndGoesBackIntoTheStock)
{
    const struct {
        int airport;  // 0: away from any airport
        double avgasPrice;
        const char* stock;
    } cases[] = {{5, 2.0, "1100.0"}, {5, 0.0, "1100.0"}, {0, 0.0, "1000.0"}};
    AtAirport(5, "LSZH");
    const airport_location lszh = *G_WRAPPER::CurrentAirport();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.airport) + " " + std::to_string(c.avgasPrice));
        ledger.fuelCalls.clear();
        env.Exec(LOC_DATA, "DELETE FROM ts_icao_fuel");
        FuelRow(5, c.avgasPrice, 1000.0, 0.0);
        G_WRAPPER::SetCurrentAirport(c.airport != 0 ? lszh : airport_location());
        StoredFuel("500.0");
        SimFuel(400.0f);
        EXPECT_TRUE(Refuel(400.0));
        const auto calls = ledger.FuelCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_DOUBLE_EQ(calls[0].kg, -100.0);
        EXPECT_EQ(calls[0].price, 0.0);
        EXPECT_EQ(calls[0].icaoId, c.airport);
        EXPECT_EQ(AvgasStock(), c.stock);
        EXPECT_TRUE(shell.fuelLoads.empty());
        EXPECT_EQ(ActFuel(), "400.0");
    }
}

TEST_F(PayloadFuelTest, AQuantityTheEconomyLeavesUnbilledStaysInTheTanks)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    ledger.lowered = 30.0;
    ledger.setShortage = true;
    StoredFuel("400.0");
    SimFuel(500.0f);
    std::vector<float> tanks;
    EXPECT_TRUE(G_WRAPPER::SetRefuelInvoice(kPlane, kOwner, 500.0, 1, tanks));
    ASSERT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[0].kg, 70.0);
    EXPECT_EQ(ledger.FuelCalls()[0].shortage, 1);
    EXPECT_TRUE(shell.fuelLoads.empty());
    EXPECT_EQ(ActFuel(), "500.0");
    EXPECT_EQ(Tanks(), "250.0 250.0");
    EXPECT_EQ(tanks, (std::vector<float>{250.0f, 250.0f}));
}

TEST_F(PayloadFuelTest, ARefuellingWhileTheDatabaseIsHeldIsBilledOnceAtItsAirportWithItsFuel)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    FuelRow(6, 2.0, 1000.0, 0.0);
    StoredFuel("400.0");
    SimFuel(500.0f);
    G_WRAPPER::ResetKeptRecords();
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        std::vector<float> tanks;
        // Kept, not refused: no warning, the tanks are the simulator's.
        EXPECT_TRUE(G_WRAPPER::SetRefuelInvoice(kPlane, kOwner, 500.0, 1, tanks));
        EXPECT_EQ(tanks, (std::vector<float>{250.0f, 250.0f}));
        for (int frame = 0; frame < 4; ++frame) G_WRAPPER::OfferKeptRecords();
        // The aircraft moves on and burns fuel before the hold ends.
        AtAirport(6, "EDDF");
        SimFuel(480.0f);
    }
    for (int frame = 0; frame < 3; ++frame) G_WRAPPER::OfferKeptRecords();
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
    const auto calls = ledger.FuelCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].icao, "LSZH");
    EXPECT_DOUBLE_EQ(calls[0].kg, 100.0);
    EXPECT_EQ(Invoices(), "1");
    EXPECT_EQ(ActFuel(), "500.0");
    EXPECT_EQ(Tanks(), "250.0 250.0");
    EXPECT_EQ(AvgasStock(), "900.0");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
}

// Fuel ordered in advance at the airport is paid: a refuelling takes it first,
// bills only the rest and leaves all of it in the aircraft.
TEST_F(PayloadFuelTest, FuelPaidInAdvanceIsTakenFirstAndStaysInTheTanks)
{
    AtAirport(5, "LSZH");
    const auto advance = [this] { return One(LOC_DATA, "SELECT add_avga_vol FROM ts_icao_fuel WHERE icao_id = 5"); };

    FuelRow(5, 2.0, 1000.0, 30.0);
    StoredFuel("400.0");
    SimFuel(500.0f);
    EXPECT_TRUE(Refuel(500.0));
    ASSERT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[0].kg, 70.0);
    EXPECT_DOUBLE_EQ(ledger.FuelCalls()[0].price, 194.71);  // 70 x 1.390820026397705 x 2.0
    EXPECT_EQ(advance(), "0.0");
    EXPECT_EQ(AvgasStock(), "930.0");
    EXPECT_TRUE(shell.fuelLoads.empty());
    EXPECT_EQ(ActFuel(), "500.0");
    EXPECT_EQ(Tanks(), "250.0 250.0");

    // Covered in full: nothing to bill, the advance shrinks once and the fuel is stored.
    env.Exec(LOC_DATA, "UPDATE ts_icao_fuel SET add_avga_vol = 200.0 WHERE icao_id = 5");
    SimFuel(600.0f);
    EXPECT_TRUE(Refuel(600.0));
    EXPECT_TRUE(Refuel(600.0));
    EXPECT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_EQ(advance(), "100.0");
    EXPECT_EQ(AvgasStock(), "930.0");
    EXPECT_TRUE(shell.fuelLoads.empty());
    EXPECT_EQ(ActFuel(), "600.0");
    EXPECT_EQ(Tanks(), "300.0 300.0");
    EXPECT_EQ(Balance(), "990.0");  // the fake ledger's one invoice
}

TEST_F(PayloadFuelTest, APriceOfNothingBillsNothingAndKeepsTheStoredFuelAndTheStock)
{
    StoredFuel("500.999");
    SimFuel(501.001f);
    EXPECT_FALSE(Refuel(501.001));  // 0.002 kg away from an airport: 0.00
    EXPECT_EQ(ActFuel(), "500.999");

    AtAirport(5, "LSZH");
    FuelRow(5, 0.0, 1000.0, 0.0);  // no AVGAS price here
    SimFuel(600.0f);
    EXPECT_FALSE(Refuel(600.0));
    EXPECT_EQ(AvgasStock(), "1000.0");
    EXPECT_EQ(Invoices(), "0");
    EXPECT_EQ(ActFuel(), "500.999");
}

TEST_F(PayloadFuelTest, AFailureAfterTheInvoiceUndoesTheStockTheInvoiceTheBalanceAndTheStoredFuel)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    ledger.lowered = 30.0;
    StoredFuel("400.0");
    SimFuel(500.0f);
    env.Exec(GAME_DATA, "CREATE TRIGGER no_fuel BEFORE UPDATE OF act_fuel ON ts_planes_ownership "
                        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_FALSE(Refuel(500.0));
    env.Exec(GAME_DATA, "DROP TRIGGER no_fuel");
    shell.failCheckFuel = true;
    EXPECT_FALSE(Refuel(500.0));

    // The simulator's fuel is read first, as it is at the refuelling: its
    // failed read writes no invoice at all.
    EXPECT_EQ(ledger.FuelCalls().size(), 1u) << "the invoice was written the first time only";
    EXPECT_EQ(AvgasStock(), "1000.0");
    EXPECT_EQ(Invoices(), "0");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(ActFuel(), "400.0");
    EXPECT_EQ(Tanks(), "");
    EXPECT_TRUE(shell.fuelLoads.empty());
    EXPECT_NE(env.ErrorLog().find("injected"), std::string::npos);
}

TEST_F(PayloadFuelTest, AnAircraftTheCompanyDoesNotOwnStoresNoFuel)
{
    global_game_aircraft().owner_id = 0;
    SimFuel(300.0f);
    std::vector<float> tanks{1.0f};
    EXPECT_EQ(G_WRAPPER::UpdateAirplaneFuel(tanks), 0.0f);
    EXPECT_EQ(tanks, std::vector<float>{1.0f});
    EXPECT_EQ(ActFuel(), "0.0");
    EXPECT_EQ(Tanks(), "");
}

TEST_F(PayloadFuelTest, StoringFewerTanksLeavesTheRowsOfTheOthersAndReadsThemBack)
{
    G_WRAPPER::SetFuelDelta(51.555f, {10.0f, 20.0f, 21.555f, 1.0f, 2.0f}, kPlane, kOwner);
    EXPECT_EQ(Tanks(), "10.0 20.0 21.56 1.0 2.0");
    G_WRAPPER::SetFuelDelta(6.0f, {1.0f, 2.0f, 3.0f}, kPlane, kOwner);
    EXPECT_EQ(Tanks(), "1.0 2.0 3.0 1.0 2.0");
    EXPECT_EQ(ActFuel(), "6.0");

    AircraftData aircraft = global_game_aircraft();
    std::vector<float> tanks{9.0f};
    G_WRAPPER::ResetAirplaneFuel(aircraft, kOwner, tanks);
    std::sort(tanks.begin(), tanks.end());
    EXPECT_EQ(tanks, (std::vector<float>{1.0f, 1.0f, 2.0f, 2.0f, 3.0f}));
    G_WRAPPER::ResetAirplaneFuel(aircraft, 99, tanks);
    EXPECT_TRUE(tanks.empty());
}

TEST_F(PayloadFuelTest, AnEmployeesFuelIsPricedTakenFromTheStockAndBilled)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    double out = -1.0;
    bool shortage = true;
    EXPECT_NEAR(G_WRAPPER::SetEmployeeFuelInvoice("LSZH", 100.0, 1, &out, &shortage), 100.0 * 1.390820026397705 * 2.0,
                1e-9);
    EXPECT_EQ(out, 0.0);
    EXPECT_FALSE(shortage);
    EXPECT_EQ(AvgasStock(), "900.0");
    ASSERT_EQ(ledger.FuelCalls().size(), 1u);
    EXPECT_EQ(ledger.FuelCalls()[0].icaoId, 5);

    // A failed invoice: nothing billed, nothing taken.
    ledger.failBalance = true;
    EXPECT_EQ(G_WRAPPER::SetEmployeeFuelInvoice("LSZH", 100.0, 1, &out, &shortage), 0.0);
    EXPECT_EQ(AvgasStock(), "900.0");
    EXPECT_EQ(Invoices(), "1");
    EXPECT_EQ(ErrorLines("1"), 1);
}

TEST_F(PayloadFuelTest, AnEmployeesFuelAtAnUnknownAirportIsNotBilled)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    double out = -1.0;
    bool shortage = false;
    EXPECT_EQ(G_WRAPPER::SetEmployeeFuelInvoice("XXXX", 100.0, 1, &out, &shortage), 0.0);
    EXPECT_EQ(out, 0.0);
    EXPECT_TRUE(ledger.FuelCalls().empty());
    EXPECT_EQ(Invoices(), "0");
    EXPECT_EQ(AvgasStock(), "1000.0");
    EXPECT_EQ(ErrorLines("2612141661"), 1);
}

// Inside the caller's units (an employee's leg) a failed bill fails the
// caller's booking with it; an unknown airport leaves the caller's units free
// to commit.
TEST_F(PayloadFuelTest, AnEmployeesFuelBillInsideTheCallersUnitFailsWithIt)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 0.0);
    double out = 0.0;
    bool shortage = false;
    {
        UnitOfWork location(LOC_DATA);
        UnitOfWork game(GAME_DATA);
        EXPECT_EQ(G_WRAPPER::SetEmployeeFuelInvoice("XXXX", 100.0, 1, &out, &shortage), 0.0);
        EXPECT_NO_THROW(game.Commit());
        EXPECT_NO_THROW(location.Commit());
    }
    EXPECT_EQ(ErrorLines("2612141661"), 1);

    ledger.failBalance = true;
    EXPECT_THROW(
        {
            UnitOfWork location(LOC_DATA);
            UnitOfWork game(GAME_DATA);
            G_WRAPPER::SetEmployeeFuelInvoice("LSZH", 100.0, 1, &out, &shortage);
            game.Commit();
            location.Commit();
        },
        ErrorList);
    EXPECT_EQ(AvgasStock(), "1000.0");
    EXPECT_EQ(Invoices(), "0");
}

TEST_F(PayloadFuelTest, FuelCostSplitsTheFirstHourAndReportsTheFboDiscount)
{
    AtAirport(5, "LSZH");
    AtAirport(6, "LSZB");
    FuelRow(5, 2.0, 1000.0, 0.0);
    FuelRow(6, 2.0, 1000.0, 0.0);
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"icao", "'LSZH'"}, {"account_id", "1"}, {"main_fbo", "1"}});
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "2"}, {"icao", "'LSZB'"}, {"account_id", "1"}, {"main_fbo", "0"}});
    const AircraftData aircraft = global_game_aircraft();
    const double price100 = 100.0 * 1.390820026397705 * 2.0;
    struct Case {
        const char* icao;
        uint32_t icaoId;
        bool split;
        double minutes;
        double discount;
        double firstHour;
    };
    const Case cases[] = {
        {"LSZH", 5, false, 120.0, price100 * static_cast<double>(0.15f), 0.0},
        {"LSZB", 6, false, 120.0, price100 * static_cast<double>(0.10f), 0.0},
        {"EDDF", 5, false, 120.0, 0.0, 0.0},
        {"LSZH", 5, true, 60.0, 0.0, price100},
        {"LSZH", 5, true, 120.0, price100 / 2 * static_cast<double>(0.15f), price100 / 2},
        {"EDDF", 5, true, 120.0, 0.0, price100 / 2},
    };
    for (const Case& c : cases) {
        double discount = -1.0;
        double firstHour = -1.0;
        const double cost =
            G_WRAPPER::GetFuelCost(aircraft, c.split, c.minutes, 100.0, c.icao, c.icaoId, &discount, &firstHour);
        EXPECT_NEAR(cost, price100, 1e-9) << c.icao << c.split << c.minutes;
        EXPECT_NEAR(discount, c.discount, 1e-9) << c.icao << c.split << c.minutes;
        EXPECT_NEAR(firstHour, c.firstHour, 1e-9) << c.icao << c.split << c.minutes;
    }
    EXPECT_EQ(AvgasStock(), "1000.0");
}

TEST_F(PayloadFuelTest, PricesAndQuantitiesOfAnAirport)
{
    AtAirport(5, "LSZH");
    FuelRow(5, 2.0, 1000.0, 150.0, 1.5, 2000.0, 250.0);
    double jeta = -1.0, avga = -1.0;
    G_WRAPPER::GetFuelPrice(5, &jeta, &avga);
    EXPECT_EQ(jeta, 1.5);
    EXPECT_EQ(avga, 2.0);
    double a[6] = {-1, -1, -1, -1, -1, -1};
    G_WRAPPER::GetIcaoFuelData("LSZH", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    EXPECT_EQ(std::vector<double>(a, a + 6), (std::vector<double>{2.0, 1.5, 1150.0, 2250.0, 5000.0, 8000.0}));

    // Unknown airports leave the outs alone.
    double b[6] = {-1, -1, -1, -1, -1, -1};
    G_WRAPPER::GetFuelPrice(99, &b[0], &b[1]);
    G_WRAPPER::GetIcaoFuelData("XXXX", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(std::vector<double>(b, b + 6), std::vector<double>(6, -1.0));
}

TEST_F(PayloadFuelTest, ThePayloadIsSavedRestoredAndCleared)
{
    shell.payload = 250.0;
    G_WRAPPER::GetSetAPPayload();
    G_WRAPPER::GetSetAPPayload();
    EXPECT_EQ(GameOne("SELECT COUNT(*) || ' ' || plane_id || ' ' || weight FROM tt_planes_weights"), "1 42 250.0");

    double old = 0.0;
    G_WRAPPER::SetAPPayloadWeight(80.0, &old);
    EXPECT_EQ(old, 250.0);
    EXPECT_EQ(shell.payload, 80.0);
    G_WRAPPER::GetSetAPPayload(true);
    EXPECT_EQ(shell.payload, 250.0);

    G_WRAPPER::ClearOrgAPPayload();
    EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tt_planes_weights"), "0");
    shell.payload = 80.0;
    G_WRAPPER::GetSetAPPayload(true);
    EXPECT_EQ(shell.payload, 80.0) << "nothing saved: nothing set";
}

TEST(TakeFuelFromTanks, EvenSharesFromTheTanksThatHoldFuelNoneBelowZero)
{
    struct Case {
        std::vector<float> tanks;
        double kg;
        std::vector<float> after;
        double taken;
    };
    const Case cases[] = {
        {{50.0f, 50.0f}, 30.0, {35.0f, 35.0f}, 30.0},
        {{10.0f, 0.0f, 30.0f}, 30.0, {0.0f, 0.0f, 10.0f}, 30.0},
        {{5.0f, 5.0f}, 20.0, {0.0f, 0.0f}, 10.0},
        {{}, 5.0, {}, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<float> tanks = c.tanks;
        EXPECT_DOUBLE_EQ(G_WRAPPER::TakeFuelFromTanks(tanks, c.kg), c.taken);
        EXPECT_EQ(tanks, c.after);
    }
}

}  // namespace
