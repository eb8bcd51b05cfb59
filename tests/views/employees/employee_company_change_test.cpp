// An employee in flight while the active company changes: a leg books only
// to its own company, else goes on later from its stored row; a restored
// company's employees are as the copy says, and nothing of an old leg is
// booked.
#include <functional>

#include "core/account_scope.h"
#include "employee_fixture.h"

namespace {

// The shipped economy; the tax invoice, written inside the leg's booking,
// first runs a hook.
class HookedEconomy : public EconomyServices {
public:
    std::function<void()> on_tax;
    double SetIncomeTaxInvoice(const airport_location& airport, double amount, XString text, int mode) override
    {
        if (on_tax) {
            auto hook = std::move(on_tax);
            on_tax = nullptr;
            hook();
        }
        return EconomyServices::SetIncomeTaxInvoice(airport, amount, text, mode);
    }
};

class CompanyChange : public testing::Test, public empltest::EmployeeEnv {
protected:
    HookedEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeThread worker;

    void SetUp() override
    {
        Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"active", "0"}, {"difficulty", "1"}});
        Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000");
        // The first cycle's passes run on an empty company.
        Tick();
    }
    void TearDown() override
    {
        if (G_WRAPPER::GetActAccountCached() != 1) G_WRAPPER::SetActiveAccountId(1);
    }

    // Employee 1 of company 1 in flight with jobs 1 and 2 of a chartered
    // trainer, stored at the destination EDFZ.
    void InFlight()
    {
        Employee(1, {{"status", "30"}, {"plane_id", "10"}, {"owner_id", "0"}, {"act_lat", "50.5"},
                     {"act_lon", "8.5"}, {"act_altitude", "3000"}, {"act_speed", "100"}});
        for (int m : {1, 2}) {
            Job(m, {{"status", "510"}, {"leg_id", "1"}});
            Insert(GAME_DATA, "tb_employee_miss_zuord",
                   {{"empl_id", "1"}, {"mission_id", std::to_string(m)}, {"status", "510"}});
        }
        ASSERT_TRUE(worker.LoadEmployeeFlights());
        ASSERT_EQ(EmployeeFlights().size(), 1u);
    }

    // The change as every change site makes it.
    void MakeActive(int account, AccountChange why)
    {
        Exec(GAME_DATA, "UPDATE ts_account SET active = (account_id = " + std::to_string(account) + ")");
        G_WRAPPER::SetActiveAccountId(static_cast<uint32_t>(account));
        ResetAccountStates(why);
    }

    // One cycle, the moves due.
    void Tick()
    {
        zclock::AdvanceSteadyNsForTest(6'000'000'000);
        worker.RunCycle(zclock::SteadySeconds());
    }

    // Invoice heads and balance of each company: "id:sales/purchases/balance".
    std::string Books() const
    {
        return List(GAME_DATA,
                    "SELECT account_id || ':' || (SELECT COUNT(*) FROM tb_re_head h WHERE h.account_id = "
                    "a.account_id) || '/' || (SELECT COUNT(*) FROM tb_ek_head h WHERE h.account_id = "
                    "a.account_id) || '/' || account_amount FROM ts_account a ORDER BY account_id");
    }
    bool Listed(uint32_t empl) const
    {
        for (const EmployeeFlightData& f : EmployeeFlights())
            if (f.empl_id == empl) return true;
        return false;
    }
};

TEST_F(CompanyChange, ALegAcrossASwitchGoesOnLaterAndBooksToItsOwnCompany)
{
    InFlight();
    const std::string before = Books();
    MakeActive(2, AccountChange::Switch);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Books(), before) << "nothing booked while another company is active";
    EXPECT_FALSE(Listed(1));
    EXPECT_EQ(Status(1), "30");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "510,510");

    // Its company again: the flight goes on from its stored row and books there.
    MakeActive(1, AccountChange::Switch);
    Tick();
    EXPECT_EQ(Status(1), "10");
    EXPECT_EQ(Col(1, "act_icao"), "EDFZ");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "20,20");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_head WHERE account_id <> 1"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_head WHERE account_id <> 1"), "0");
    EXPECT_NE(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_head WHERE account_id = 1"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 2"), "1000.0");
    EXPECT_NE(One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"), "1000.0");
}

// The switch lands while the leg is being booked: the booking is undone
// whole, and the leg books later to its own company.
TEST_F(CompanyChange, ASwitchDuringTheBookingUndoesItWhole)
{
    InFlight();
    const std::string before = Books();
    economy.on_tax = [] {
        G_WRAPPER::SetActiveAccountId(2);
        ResetAccountStates(AccountChange::Switch);
    };
    Tick();
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos") + "/" + One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_pos"),
              "0/0");
    EXPECT_EQ(Status(1), "30");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "510,510");
    EXPECT_FALSE(G_WRAPPER::IsEmployeeUpdateRunning());

    G_WRAPPER::SetActiveAccountId(1);
    ResetAccountStates(AccountChange::Switch);
    Tick();
    EXPECT_EQ(Status(1), "10");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_head WHERE account_id <> 1"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 2"), "1000.0");
}

// A restore of the same company replaces its employees: the kept flight of
// an employee whose id the copy reuses books nothing, and the employee is
// as the copy says.
TEST_F(CompanyChange, AcrossARestoreNothingOfTheOldLegIsBooked)
{
    InFlight();
    const std::string before = Books();
    // What the restore writes: the copy's employee 1, idle at EDFN, no jobs.
    Exec(GAME_DATA,
         "DELETE FROM ts_employee; DELETE FROM tb_missions; DELETE FROM tb_employee_miss_zuord; "
         "DELETE FROM tb_employee_log");
    Employee(1, {{"act_icao", "'EDFN'"}, {"vorname", "'Ina'"}});
    MakeActive(1, AccountChange::Restore);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Books(), before);
    EXPECT_FALSE(Listed(1));
    EXPECT_EQ(Status(1) + "/" + Col(1, "act_icao") + "/" + Col(1, "vorname"), "10/EDFN/Ina");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_log"), "0");
}

}  // namespace
