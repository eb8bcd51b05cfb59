#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/account_scope.h"
#include "core/errorlist.h"
#include "core/random.h"
#include "economy_fixture.h"
#include "game/account_balance.h"
#include "game/economy/account_app.h"
#include "game/invoice_entry_points.h"
#include "game/kept_events.h"
#include "game/worker_callbacks.h"
#include "database/unit_of_work.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

// Account 1 with its billing clock, FBOs, employees, parked aircraft and
// loans; Klagenfurt (size 3: rent 1250) with one ramp start, Linz (size 4).
class BillingTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(34);
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country", {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "7"}, {"icao_nr", "'LOWK'"}, {"icao_city", "'Klagenfurt'"},
                                             {"apsz_size", "3"}, {"country_id", "9001"}, {"icao_lat", "46.6"},
                                             {"icao_lon", "14.3"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "8"}, {"icao_nr", "'LOWL'"}, {"icao_city", "'Linz'"},
                                             {"apsz_size", "4"}, {"country_id", "9001"}});
        env.Insert(LOC_DATA, "ts_icao_rampstarts",
                   {{"rst_id", "70"}, {"icao_id", "7"}, {"rst_lat", "46.65"}, {"rst_lon", "14.35"},
                    {"rst_heading", "270.0"}, {"rst_ap_type", "'props'"}, {"rst_type", "'tie_down'"},
                    {"rst_size_type", "'A'"}});
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100000.0");
    }
    void TearDown() override
    {
        global_random_unseed();
        EconomyTest::TearDown();
    }
    void SetPeriod(int period, double minute, int closedBefore = 0)
    {
        env.Exec(GAME_DATA, "DELETE FROM tb_abrech_periode");
        for (int p = period - closedBefore; p < period; ++p)
            env.Insert(GAME_DATA, "tb_abrech_periode", {{"per_id", std::to_string(p)}, {"account_id", "1"},
                                                        {"per_minutes_to", "1200"}, {"per_act_minutes", "1200"},
                                                        {"per_status", "10"}});
        env.Insert(GAME_DATA, "tb_abrech_periode",
                   {{"per_id", std::to_string(period)}, {"account_id", "1"}, {"per_minutes_to", "1200"},
                    {"per_act_minutes", std::to_string(minute)}, {"per_status", "0"}});
    }
    void Fbo(int id, int period, int minute, const char* icao = "LOWK", int main = 0, int locked = 0)
    {
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", std::to_string(id)}, {"account_id", "1"},
                                         {"per_id", std::to_string(period)}, {"abrech_minutes", std::to_string(minute)},
                                         {"icao", std::string("'") + icao + "'"}, {"lat", "46.6"}, {"lon", "14.3"},
                                         {"main_fbo", std::to_string(main)}, {"gesperrt", std::to_string(locked)}});
    }
    void Employee(int id, int period, double salary, double flown, double paid, int status = 2, int locked = 0)
    {
        env.Insert(GAME_DATA, "ts_employee",
                   {{"empl_id", std::to_string(id)}, {"account_id", "1"}, {"vorname", "'Anna'"},
                    {"nachname", "'Berg'"}, {"per_id", std::to_string(period)}, {"abrech_minutes", "100"},
                    {"salary_per_h", std::to_string(salary)}, {"flighthours", std::to_string(flown)},
                    {"abrech_flighthours", std::to_string(paid)}, {"status", std::to_string(status)},
                    {"gesperrt", std::to_string(locked)}});
    }
    void Loan(int id, int period, double amount, double outstanding, double open = 0.0)
    {
        env.Insert(GAME_DATA, "tb_loans",
                   {{"loan_id", std::to_string(id)}, {"account_id", "1"}, {"loan_name", "'Bank'"},
                    {"per_id", std::to_string(period)}, {"abrech_minutes", "100"},
                    {"amount", std::to_string(amount)}, {"outstanding", std::to_string(outstanding)},
                    {"open_rate", std::to_string(open)}, {"curr_rate", "0"}, {"rates", "12"}, {"status", "10"}});
    }
    // Aircraft 7 / owner 3 (Cub, D-EZOL, props), parked at FBO fbo when fbo > 0.
    void Aircraft(int fbo, int parkingType = 2, int period = 1)
    {
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"plane_name", "'Cub'"}, {"max_weight", "500.0"},
                                            {"engine_type", "10"}, {"ap_type", "1"}});
        env.Insert(GAME_DATA, "ts_planes_ownership",
                   {{"owner_id", "3"}, {"plane_id", "7"}, {"account_id", "1"}, {"act_icao", "'LOWL'"},
                    {"act_lat", "48.2"}, {"act_lon", "14.2"}, {"tail_number", "'D-EZOL'"}, {"owner_status", "5"},
                    {"gesperrt", "1"}});
        if (fbo > 0)
            env.Insert(GAME_DATA, "ts_planes_parking",
                       {{"owner_id", "3"}, {"plane_id", "7"}, {"account_id", "1"}, {"fbo_id", std::to_string(fbo)},
                        {"per_id", std::to_string(period)}, {"abrech_minutes", "100"},
                        {"parking_type", std::to_string(parkingType)}});
    }
    Table Clock() const
    {
        return Rows("SELECT per_id, per_minutes_from, per_minutes_to, per_act_minutes, per_status FROM "
                    "tb_abrech_periode ORDER BY per_id");
    }
    Table Invoices() const
    {
        return Rows("SELECT ek_pos_txt, printf('%.2f', ek_sum), status FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
    }
    std::string Invoiced() const { return One("SELECT COUNT(*) FROM tb_ek_head"); }
};

// ---- the clock ----

TEST_F(BillingTest, TheClockAdvancesAndClosesPeriodsAboveTwelveHundredMinutes)
{
    // A new account: the first advance opens period 1.
    AccountApp().UpdateGameTime(900.0);
    EXPECT_EQ(Clock(), (Table{{"1", "0", "1200", "15", "0"}}));

    // 1190 + 10 stays at 1200; the next advance closes.
    SetPeriod(4, 1190);
    AccountApp().UpdateAbrechPeriode(10.0);
    EXPECT_EQ(Clock(), (Table{{"4", "0", "1200", "1200", "0"}}));
    AccountApp().UpdateAbrechPeriode(0.5);
    EXPECT_EQ(Clock(), (Table{{"4", "0", "1200", "1200", "10"}, {"5", "0", "1200", "0", "0"}}));

    // 1190 + 15 bills what falls due at 1200 before the period closes.
    SetPeriod(4, 1190);
    Fbo(2, 4, 1195);
    AccountApp().UpdateAbrechPeriode(15.0);
    EXPECT_EQ(Clock(), (Table{{"4", "0", "1200", "1200", "10"}, {"5", "0", "1200", "5", "0"}}));
    EXPECT_EQ(One("SELECT per_id FROM ts_fbo"), "5");
    EXPECT_EQ(Invoices(), (Table{{"Rent for one billing period", "1250.00", "20"}}));

    // 0 + 3000 carries 1800, read as 1200; the next advance closes again.
    SetPeriod(1, 0);
    AccountApp().UpdateAbrechPeriode(3000.0);
    EXPECT_EQ(Clock(), (Table{{"1", "0", "1200", "1200", "10"}, {"2", "0", "1200", "1800", "0"}}));
    EXPECT_EQ(AccountApp().GetActAbrechMinute(), 1200.0);
    AccountApp().UpdateAbrechPeriode(1.0);
    EXPECT_EQ(Clock().back(), (std::vector<std::string>{"3", "0", "1200", "601", "0"}));

    // A starting minute is truncated.
    EXPECT_EQ(AccountApp().SetNewPeriode(5.9), 4);
    EXPECT_EQ(Clock().back(), (std::vector<std::string>{"4", "0", "1200", "5", "0"}));
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_abrech_periode WHERE per_status = 0"), "1");
}

TEST_F(BillingTest, ActivePeriodReadsWithoutAnActivePeriod)
{
    EXPECT_EQ(AccountApp().GetActAbrechMinute(), 0.0);
    EXPECT_EQ(AccountApp().GetActPeriode(), 1);
    EXPECT_EQ(Clock(), (Table{{"1", "0", "1200", "0", "0"}}));

    // Closed periods only: an advance changes nothing, a read opens the next.
    env.Exec(GAME_DATA, "UPDATE tb_abrech_periode SET per_status = 10, per_act_minutes = 1200");
    AccountApp().UpdateAbrechPeriode(30.0);
    EXPECT_EQ(Clock(), (Table{{"1", "0", "1200", "1200", "10"}}));
    EXPECT_EQ(AccountApp().GetActAbrechMinute(), 0.0);
    EXPECT_EQ(AccountApp().GetActPeriode(), 2);
    EXPECT_EQ(Clock().back(), (std::vector<std::string>{"2", "0", "1200", "0", "0"}));
}

TEST_F(BillingTest, MinutesToABillingPoint)
{
    struct Row {
        double clock;
        int period;
        double minute;
        double remaining;
    };
    // The clock stands in period 5.
    const std::vector<Row> rows = {
        {299.5, 5, 300, 0.5}, {300, 5, 300, 0},  {400, 5, 300, -100}, {1200, 6, 0, 0},
        {1199, 6, 0, 1},      {1000, 6, 300, 500}, {10, 3, 700, 0},      {1200, 3, 700, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.clock) + " " + std::to_string(row.period) + "/" + std::to_string(row.minute));
        SetPeriod(5, row.clock);
        EXPECT_DOUBLE_EQ(AccountApp().GetRemainingMinutes(row.period, row.minute), row.remaining);
    }
}

TEST_F(BillingTest, TheCheckBillsOnlyWhatIsDue)
{
    SetPeriod(5, 299.5);
    Fbo(2, 5, 300);
    Employee(4, 6, 20.0, 90.0, 0.0);  // (P + 1, 100): not due
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoiced(), "0");
    SetPeriod(5, 300);
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoiced(), "1");
    EXPECT_EQ(One("SELECT per_id FROM ts_fbo") + "/" + One("SELECT per_id FROM ts_employee"), "6/6");
}

TEST_F(BillingTest, GameTimeAndTheCheckReachTheClockThroughTheDriver)
{
    SetPeriod(5, 100);
    EXPECT_EQ(G_WRAPPER::UpdateGameTime(600.0), 0.0);
    EXPECT_EQ(Clock(), (Table{{"5", "0", "1200", "110", "0"}}));
    Fbo(2, 4, 0);
    // Not while a generation pass or the mission swap runs.
    G_WRAPPER::SetMissionGeneratorRunning();
    G_WRAPPER::SetCheckAbrechPeriode();
    G_WRAPPER::ClearMissionGeneratorRunning();
    EXPECT_EQ(One("SELECT per_id FROM ts_fbo"), "4");
    EXPECT_EQ(Balance(), "100000.0");
    G_WRAPPER::SetCheckAbrechPeriode();
    EXPECT_EQ(One("SELECT per_id FROM ts_fbo"), "6");
    EXPECT_EQ(Balance(), "97500.0");
    EXPECT_FALSE(G_WRAPPER::IsAccountBusy());
}

// ---- periodic billing ----

TEST_F(BillingTest, FboRentIsPaidOnePeriodAhead)
{
    SetPeriod(5, 100);
    Fbo(1, 1, 0, "LOWK", 1);     // main FBO: no rent
    Fbo(2, 4, 0);                // two periods: 4 and 5
    Fbo(3, 6, 0);                // paid ahead
    Fbo(4, 2, 0, "LOWK", 0, 1);  // locked
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Rows("SELECT fbo_id, per_id FROM ts_fbo ORDER BY fbo_id"),
              (Table{{"1", "1"}, {"2", "6"}, {"3", "6"}, {"4", "2"}}));
    EXPECT_EQ(Invoiced(), "2");
    EXPECT_EQ(Balance(), "97500.0");
}

TEST_F(BillingTest, AGivenUpFboRefundsItsUnusedPrepaidMinutes)
{
    struct Row {
        int period;
        int minute;
        double clock;
        const char* balance;
    };
    // Rate 1250 a period: (1200 - 1000 + 300) minutes unused refund 520.83.
    const std::vector<Row> rows = {{6, 300, 1000, "100520.83"}, {5, 300, 400, "100000.0"},
                                   {5, 300, 100, "100208.33"},  {4, 300, 100, "100000.0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.period);
        env.Exec(GAME_DATA, "DELETE FROM ts_fbo; UPDATE ts_account SET account_amount = 100000.0");
        SetPeriod(5, row.clock);
        Fbo(2, row.period, row.minute);
        G_WRAPPER::SetFBOGU(2);
        EXPECT_EQ(Balance(), row.balance);
        EXPECT_EQ(One("SELECT per_id FROM ts_fbo"), std::to_string(row.period));
    }
}

TEST_F(BillingTest, SalariesPayTheUnpaidHoursOnce)
{
    SetPeriod(5, 1100);
    Employee(1, 5, 20.0, 590.0, 500.0);   // 90 minutes at 20: 30
    Employee(2, 3, 20.0, 590.0, 500.0);   // three periods, paid once
    Employee(3, 5, 0.0, 590.0, 500.0);    // no rate: nothing, the point moves
    Employee(4, 5, 20.0, 590.0, 500.0, 0);  // status 0: not billed
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Rows("SELECT empl_id, per_id, abrech_flighthours FROM ts_employee ORDER BY empl_id"),
              (Table{{"1", "6", "590.0"}, {"2", "6", "590.0"}, {"3", "6", "500.0"}, {"4", "5", "500.0"}}));
    const Table invoices = Invoices();
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_EQ(invoices[0][1], "30.00");
    EXPECT_EQ(invoices[1][1], "30.00");
    EXPECT_EQ(One("SELECT group_concat(ek_txt) FROM tb_ek_head"), "Berg, Anna,Berg, Anna");
    EXPECT_EQ(Balance(), "99940.0");
}

TEST_F(BillingTest, ALeavingEmployeeIsPaidAndRemovedWithTheAircraftReturnedToItsFbo)
{
    SetPeriod(5, 1100);
    Fbo(2, 6, 0);
    Aircraft(2, 2, 6);
    Employee(1, 5, 20.0, 590.0, 500.0, 10, 1);
    env.Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "7"}, {"owner_id", "3"}});
    env.Insert(GAME_DATA, "ts_employee_route_zuord", {{"empl_id", "1"}, {"route_id", "'R'"}});
    env.Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "1"}, {"mission_id", "40"}});
    env.Insert(GAME_DATA, "tb_employee_log", {{"empl_id", "1"}});
    env.Insert(GAME_DATA, "tb_missions", {{"mission_id", "40"}});
    env.Insert(GAME_DATA, "tb_missions_req", {{"mission_id", "40"}});
    env.Insert(GAME_DATA, "tb_missions", {{"mission_id", "41"}});
    AccountApp().CheckAbrechPeriode();
    const Table invoices = Invoices();
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0][1], "30.00");
    EXPECT_EQ(One("SELECT owner_status || '/' || act_icao || '/' || act_lat || '/' || act_lon || '/' || act_bearing || "
                  "'/' || gesperrt FROM ts_planes_ownership"),
              "2/LOWK/46.65/14.35/270.0/0");
    for (const char* table : {"ts_employee", "ts_employee_plane_zuord", "ts_employee_route_zuord",
                              "tb_employee_miss_zuord", "tb_employee_log", "tb_missions_req"})
        EXPECT_EQ(env.Count(GAME_DATA, table), 0) << table;
    EXPECT_EQ(One("SELECT group_concat(mission_id) FROM tb_missions"), "41");
}

TEST_F(BillingTest, ALeavingEmployeesAircraftWithoutAParkingRowStaysWhereItIs)
{
    SetPeriod(5, 1100);
    Aircraft(0);
    Employee(1, 5, 0.0, 590.0, 500.0, 666, 1);
    env.Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "7"}, {"owner_id", "3"}});
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoiced(), "0");
    EXPECT_EQ(One("SELECT owner_status || '/' || act_icao || '/' || act_lat || '/' || gesperrt FROM "
                  "ts_planes_ownership"),
              "5/LOWL/48.2/0");
    EXPECT_EQ(env.Count(GAME_DATA, "ts_employee"), 0);
    EXPECT_NE(env.EventLog().find("Aircraft 7 (owner 3)"), std::string::npos);
}

TEST_F(BillingTest, LoanRatesAreHeldBackBelowTheLimitAndTheLoanEndsWhenRepaid)
{
    // 1000 a period against 2500: 1000, 1000, 500, then the loan is gone.
    SetPeriod(5, 100);
    Loan(1, 3, 1000.0, 2500.0);
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoices(), (Table{{"Rate: 1 \\ 11", "1000.00", "20"},
                                 {"Rate: 2 \\ 10", "1000.00", "20"},
                                 {"Rate: 3 \\ 9", "500.00", "20"}}));
    EXPECT_EQ(env.Count(GAME_DATA, "tb_loans"), 0);
    EXPECT_EQ(Balance(), "97500.0");

    struct Row {
        double balance;
        const char* loan;  // per_id/outstanding/open_rate/curr_rate
        const char* after;
    };
    const std::vector<Row> rows = {
        {-9500.0, "6/2500.0/1000.0/0", "-9500.0"},  // would leave -10500: held back
        {-9000.0, "6/1500.0/0.0/1", "-10000.0"},    // exactly -10000 still pays
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.balance);
        env.Exec(GAME_DATA, "DELETE FROM tb_loans; DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; UPDATE ts_account "
                            "SET account_amount = " + std::to_string(row.balance));
        Loan(1, 5, 1000.0, 2500.0);
        AccountApp().CheckAbrechPeriode();
        EXPECT_EQ(One("SELECT per_id || '/' || outstanding || '/' || open_rate || '/' || curr_rate FROM tb_loans"),
                  row.loan);
        EXPECT_EQ(Balance(), row.after);
    }
}

TEST_F(BillingTest, AnOpenRateIsPaidWithItsSurchargeOnceTheBalanceAllows)
{
    SetPeriod(5, 100);
    Loan(1, 5, 400.0, 1000.0, 1000.0);
    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = -9900.0");
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(One("SELECT per_id || '/' || outstanding || '/' || open_rate || '/' || curr_rate FROM tb_loans"),
              "5/1000.0/1000.0/0");
    EXPECT_EQ(Invoiced(), "0");

    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000.0");
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(One("SELECT per_id || '/' || outstanding || '/' || open_rate || '/' || curr_rate FROM tb_loans"),
              "6/600.0/600.0/1");
    EXPECT_EQ(Invoices(), (Table{{"Rate: 1 \\ 11", "400.00", "20"}, {"Surcharge on an open rate", "34.00", "20"}}));
    EXPECT_EQ(Balance(), "566.0");
}

TEST_F(BillingTest, ParkingIsBilledPerPeriodWithItsText)
{
    for (int type : {2, 3})
        env.Insert(GAME_DATA, "ts_hangar_cost", {{"hangar_id", std::to_string(type)}, {"apsz_size", "3"},
                                                 {"parking_type", std::to_string(type)},
                                                 {"from_mtom", "0"}, {"to_mtom", "10000"}, {"hangar_sum", "40.0"}});
    SetPeriod(5, 100);
    Fbo(2, 6, 0);
    Aircraft(2, 2, 4);
    env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET gesperrt = 0");
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoices(), (Table{{"Hangar for Cub \\ D-EZOL", "40.00", "20"}, {"Hangar for Cub \\ D-EZOL", "40.00", "20"}}));
    EXPECT_EQ(One("SELECT per_id FROM ts_planes_parking"), "6");

    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; UPDATE ts_planes_parking SET per_id = 5, "
                        "parking_type = 3");
    AccountApp().CheckAbrechPeriode();
    EXPECT_EQ(Invoices(), (Table{{"", "40.00", "20"}}));
    EXPECT_EQ(Balance(), "99880.0");
}

// ---- one billed period is one unit ----

TEST_F(BillingTest, AFailedBillingPointLeavesNoInvoiceNoDebitAndTheItemDue)
{
    struct Row {
        const char* table;
        std::function<void()> setup;
        const char* point;
    };
    const std::vector<Row> rows = {
        {"ts_fbo", [this] { Fbo(2, 5, 0); }, "SELECT per_id FROM ts_fbo"},
        {"tb_loans", [this] { Loan(1, 5, 1000.0, 2500.0); },
         "SELECT per_id || '/' || outstanding FROM tb_loans"},
        {"ts_employee", [this] { Employee(1, 5, 20.0, 590.0, 500.0); },
         "SELECT per_id || '/' || abrech_flighthours FROM ts_employee"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table);
        SetPeriod(5, 100);
        row.setup();
        const std::string before = One(row.point);
        env.Exec(GAME_DATA, std::string("CREATE TRIGGER refuse BEFORE UPDATE ON ") + row.table +
                                " BEGIN SELECT RAISE(ABORT, 'injected'); END");
        EXPECT_THROW(AccountApp().CheckAbrechPeriode(), ErrorList);
        EXPECT_EQ(Invoiced(), "0");
        EXPECT_EQ(Balance(), "100000.0");
        EXPECT_EQ(One(row.point), before);
        // Once the update succeeds again, the period is billed once.
        env.Exec(GAME_DATA, "DROP TRIGGER refuse");
        AccountApp().CheckAbrechPeriode();
        EXPECT_EQ(Invoiced(), "1");
        env.Exec(GAME_DATA, "DELETE FROM ts_fbo; DELETE FROM tb_loans; DELETE FROM ts_employee; DELETE FROM tb_ek_pos; "
                            "DELETE FROM tb_ek_head; UPDATE ts_account SET account_amount = 100000.0");
    }
}

TEST_F(BillingTest, AFailedBillingAtThePeriodsEndKeepsThePeriodOpenAtTwelveHundred)
{
    SetPeriod(5, 1190);
    Fbo(2, 5, 1195);
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON ts_fbo BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // Through the driver the whole advance is one unit: nothing moves and the
    // seconds come back unbooked.
    EXPECT_EQ(G_WRAPPER::UpdateGameTime(900.0), 900.0);
    EXPECT_EQ(Clock(), (Table{{"5", "0", "1200", "1190", "0"}}));
    // Alone, the period stays open at 1200 and the overflow is lost.
    AccountApp().UpdateAbrechPeriode(15.0);
    EXPECT_EQ(Clock(), (Table{{"5", "0", "1200", "1200", "0"}}));
    EXPECT_EQ(Invoiced(), "0");
    EXPECT_EQ(Balance(), "100000.0");
    // The next advance bills and closes.
    env.Exec(GAME_DATA, "DROP TRIGGER refuse");
    AccountApp().UpdateAbrechPeriode(15.0);
    EXPECT_EQ(Clock(), (Table{{"5", "0", "1200", "1200", "10"}, {"6", "0", "1200", "15", "0"}}));
    EXPECT_EQ(Invoiced(), "1");
}

TEST_F(BillingTest, AFailedParkingPeriodIsLoggedAndStaysDue)
{
    env.Insert(GAME_DATA, "ts_hangar_cost", {{"apsz_size", "3"}, {"parking_type", "2"}, {"from_mtom", "0"},
                                             {"to_mtom", "10000"}, {"hangar_sum", "40.0"}});
    SetPeriod(5, 100);
    Fbo(2, 6, 0);
    Aircraft(2, 2, 5);
    env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET gesperrt = 0");
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON ts_planes_parking BEGIN SELECT RAISE(ABORT, 'no'); END");
    AccountApp().AbrechParkingFees(7, 3);
    EXPECT_EQ(Invoiced(), "0");
    EXPECT_EQ(Balance(), "100000.0");
    EXPECT_EQ(One("SELECT per_id FROM ts_planes_parking"), "5");
}

// ---- a flight's seconds and the company they came from ----

class HeldSecondsTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        SetPeriod(5, 100);
        env.Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"active", "0"}, {"account_amount", "1000.0"}});
        env.Insert(GAME_DATA, "tb_abrech_periode",
                   {{"per_id", "5"}, {"account_id", "2"}, {"per_minutes_to", "1200"}, {"per_act_minutes", "10"},
                    {"per_status", "0"}});
    }
    void TearDown() override
    {
        G_WRAPPER::SetActiveAccountId(1);
        BillingTest::TearDown();
    }
    static void MakeActive(int account)
    {
        G_WRAPPER::SetActiveAccountId(static_cast<uint32_t>(account));
        ResetAccountStates(AccountChange::Switch);
    }
    // A flight of 90 minutes whose seconds are held: booked inside a unit of work.
    static void HoldAFlight()
    {
        UnitOfWork unit(GAME_DATA);
        G_WRAPPER::BookFlightTime(5400.0);
        unit.Commit();
    }
    // "account:minute" of each open period.
    std::string Clocks() const
    {
        return One("SELECT group_concat(c, '/') FROM (SELECT account_id || ':' || CAST(per_act_minutes AS INTEGER) "
                   "AS c FROM tb_abrech_periode WHERE per_status = 0 ORDER BY account_id)");
    }
};

// Held across a switch, a flight's seconds move neither the new company's
// clock nor are they lost: they reach their own once it is active again.
TEST_F(HeldSecondsTest, HeldAcrossASwitchTheyBookToTheirOwnCompany)
{
    HoldAFlight();
    EXPECT_EQ(Clocks(), "1:100/2:10");
    MakeActive(2);
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(60.0), 0.0);
    EXPECT_EQ(Clocks(), "1:100/2:11");
    MakeActive(1);
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(60.0), 0.0);
    EXPECT_EQ(Clocks(), "1:191/2:11");
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(60.0), 0.0);
    EXPECT_EQ(Clocks(), "1:192/2:11") << "booked once";
}

// A switch that lands while the clock is booked: that booking is undone,
// the flight's seconds stay with their company and the clock's own seconds
// are handed back.
TEST_F(HeldSecondsTest, ASwitchDuringTheBookingMovesNeitherClock)
{
    struct Switching : EconomyServices {
        std::function<void()> during;
        void UpdateGameTime(double seconds) override
        {
            EconomyServices::UpdateGameTime(seconds);
            if (!during) return;
            auto hook = std::move(during);
            during = nullptr;
            hook();
        }
    } switching;
    ScopedSeam<EconomyPort> seam(switching);
    HoldAFlight();
    switching.during = [] { MakeActive(2); };
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(60.0), 60.0);
    EXPECT_EQ(Clocks(), "1:100/2:10");
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(60.0), 0.0);
    EXPECT_EQ(Clocks(), "1:100/2:11");
    MakeActive(1);
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(0.0), 0.0);
    EXPECT_EQ(Clocks(), "1:190/2:11");
}

// The plug-in's stop books the active company's held seconds to its clock;
// another company's are named in the log, never booked to the active one.
TEST_F(HeldSecondsTest, TheStopBooksTheActiveCompanysHeldSecondsAndNamesTheOthers)
{
    HoldAFlight();
    EXPECT_EQ(Clocks(), "1:100/2:10");
    G_WRAPPER::StoreKeptRecordsAtStop(G_WRAPPER::kKeptStopBoundNs);
    EXPECT_EQ(Clocks(), "1:190/2:10");
    EXPECT_TRUE(G_WRAPPER::HeldFlightSeconds().empty());

    HoldAFlight();
    MakeActive(2);
    G_WRAPPER::StoreKeptRecordsAtStop(300'000'000);
    EXPECT_EQ(Clocks(), "1:190/2:10");
    ASSERT_EQ(G_WRAPPER::HeldFlightSeconds().size(), 1u);
    EXPECT_EQ(G_WRAPPER::HeldFlightSeconds()[0].first, 1);
    EXPECT_DOUBLE_EQ(G_WRAPPER::HeldFlightSeconds()[0].second, 5400.0);
}

}  // namespace
