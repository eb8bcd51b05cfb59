#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "database/unit_of_work.h"
#include "game/economy/economy_services.h"
#include "game/session_state.h"
#include "fake_ledger.h"
#include "game/invoice_entry_points.h"
#include "game/nearby_locations.h"

namespace {

using ledgertest::Call;
using ledgertest::LedgerTest;

class InvoiceEntryPointsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        airport_location frankfurt;
        frankfurt.icao_nr = "EDDF";
        G_WRAPPER::SetCurrentAirport(frankfurt);
    }
};

TEST_F(InvoiceEntryPointsTest, EachEntryPointPassesItsTargetStateKindAndAirport)
{
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* method;
        int kind;
        int target;
        const char* airport;  // "EDDF": a copy of the current airport; "": empty
    };
    AircraftData aircraft;
    std::vector<FeeRow> fees;
    double a = 0.0, b = 0.0, c = 0.0;
    const std::vector<uint32_t> missions{4, 5};
    const std::vector<Row> rows = {
        {"BuchEKFineAltitude", [] { G_WRAPPER::BuchEKFineAltitude("EDDM", 1, 2); }, "SetEKFineAltitude", 90, 20, ""},
        {"BuchEKFineService", [] { G_WRAPPER::BuchEKFineService(1, 2); }, "BuchEKFineService", 90, 20, ""},
        {"BuchEKFineSpeed", [] { G_WRAPPER::BuchEKFineSpeed(30.0, 1, 2); }, "SetEKFineSpeed", 90, 20, ""},
        {"BuchEKRepair", [] { G_WRAPPER::BuchEKRepair(1, 2); }, "BuchEKRepair", 20, 20, ""},
        {"SetAirplaneInvoice purchase", [] { G_WRAPPER::SetAirplaneInvoice(1.0, "C172", false); },
         "SetAirplaneInvoiceEK", 80, 20, ""},
        {"SetAirplaneInvoice sale", [] { G_WRAPPER::SetAirplaneInvoice(1.0, "C172", true); }, "SetAirplaneInvoiceVK",
         80, 20, ""},
        {"SetCharterRetrievalInvoice", [&] { G_WRAPPER::SetCharterRetrievalInvoice(aircraft, "EDDF", "EDDM"); },
         "SetCharterRetrievalInvoice", 60, 20, "EDDF"},
        {"SetFuelInvoice order", [] { G_WRAPPER::SetFuelInvoice(7, 100.0, 200.0); }, "SetFuelOrderInvoice", 10, 20,
         "EDDF"},
        {"SetFuelInvoice refuel", [&] { G_WRAPPER::SetFuelInvoice(7, "EDDF", 1.5, 80.0, 12, &a, 0); },
         "SetFuelInvoice", 10, 20, "EDDF"},
        {"SetInspectionInvoice", [] { G_WRAPPER::SetInspectionInvoice(1, 2, "check", 9.0, 0.0); },
         "SetInspectionInvoice", 20, 20, "EDDF"},
        {"SetShoolInvoice", [] { G_WRAPPER::SetShoolInvoice(3, 500.0); }, "SetShoolInvoice", 110, 20, "EDDF"},
        {"SetVKInvoice", [] { G_WRAPPER::SetVKInvoice(5.0, "x"); }, "SetVKInvoice", 80, 20, ""},
        {"SetAPFeesInvoice first",
         [&] { G_WRAPPER::SetAPFeesInvoice(aircraft, 1u, "EDDF", 3, fees, 1, &a, &b, &c); }, "SetAirportFeesInvoice",
         40, 5, "EDDF"},
        {"SetAPFeesInvoice second",
         [&] { G_WRAPPER::SetAPFeesInvoice(aircraft, XString("id"), "EDDF", 3, fees, 0, &a, &b, &c); },
         "SetAirportFeesInvoice2", 40, 5, "EDDF"},
        {"SetCharterCost first",
         [&] { G_WRAPPER::SetCharterCost("EDDF", "EDDF", aircraft, 60.0, 10.0, &a, &b, "pilot"); }, "SetCharterCost",
         70, 5, "EDDF"},
        {"SetCharterCost second", [&] { G_WRAPPER::SetCharterCost("EDDF", 60.0, 10.0, &a, &b, ""); },
         "SetCharterCost2", 70, 5, "EDDF"},
        {"SetContractInvoice", [&] { G_WRAPPER::SetContractInvoice(missions, &a, 1); }, "SetContractInvoice", 50, 5,
         ""},
        {"SetEmployeeJobInvoice", [&] { G_WRAPPER::SetEmployeeJobInvoice(missions, "pilot"); },
         "SetContractInvoice", 50, 5, ""},
        {"SetIncomeTaxInvoice", [] { G_WRAPPER::SetIncomeTaxInvoice(12.0, ""); }, "SetIncomeTaxInvoice", 80, 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = ledger.Calls().size();
        row.call();
        const std::vector<Call> calls = ledger.Calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().method, row.method);
        EXPECT_EQ(calls.back().kind, row.kind);
        EXPECT_EQ(calls.back().target, row.target);
        EXPECT_EQ(calls.back().airport, row.airport);
    }
    // Ten purchases and two sales of 10.0 were booked at once.
    EXPECT_EQ(Balance(), "920.0");

    // The airport of the moment of the call.
    airport_location munich;
    munich.icao_nr = "EDDM";
    G_WRAPPER::SetCurrentAirport(munich);
    G_WRAPPER::SetFuelInvoice(7, 100.0, 200.0);
    EXPECT_EQ(ledger.Calls().back().airport, "EDDM");
    G_WRAPPER::SetCurrentAirport(airport_location());
    G_WRAPPER::SetFuelInvoice(7, 100.0, 200.0);
    EXPECT_EQ(ledger.Calls().back().airport, "");
}

TEST_F(InvoiceEntryPointsTest, ANonErrorListFailureIsLoggedOnceWithTheEntryPointsCode)
{
    struct Row {
        const char* code;
        const char* text;
        std::function<void()> call;
    };
    const std::vector<Row> rows = {
        {"2005131109", "BuchInvoices(...)", [] { G_WRAPPER::BuchInvoices(); }},
        {"2005072216", "AbrechOpenEKs(...)", [] { G_WRAPPER::AbrechOpenEKs(); }},
    };
    class Throwing : public ledgertest::FakeLedger {
    public:
        void AbrechOpenEKs(const airport_location&) override { throw std::runtime_error("plain"); }
    } throwing;
    ScopedSeam<EconomyPort> seam(throwing);
    throwing.Write("SetAirportFeesInvoice", true, 40, airport_location(), 5);
    throwing.failOnBookedInvoice = 1;
    // A settled purchase for the booking to meet.
    env.Exec(GAME_DATA, "UPDATE tb_ek_head SET ek_status = 10, ek_brut = 10.0; UPDATE tb_ek_pos SET status = 10");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            row.call();
            ADD_FAILURE() << "no failure reported";
        } catch (const ErrorList& e) {
            EXPECT_EQ(std::to_string(e.GetErrorCode()), row.code);
            EXPECT_NE(e.GetErrorText().find(row.text), std::string::npos);
        }
        EXPECT_EQ(ErrorLines(row.code), 1);
    }
    EXPECT_EQ(HeadStates(true), "10");
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(InvoiceEntryPointsTest, LegEndBooksTheIncomeBeforeTheCosts)
{
    AircraftData aircraft;
    std::vector<FeeRow> fees;
    double a = 0.0, b = 0.0, c = 0.0;
    ledger.amount = 300.0;
    G_WRAPPER::SetContractInvoice({1, 2}, &a, 1);
    ledger.amount = 40.0;
    G_WRAPPER::SetAPFeesInvoice(aircraft, 1u, "EDDF", 2, fees, 1, &a, &b, &c);
    G_WRAPPER::SetAPFeesInvoice(aircraft, 1u, "EDDM", 2, fees, 0, &a, &b, &c);
    EXPECT_TRUE(shell.Balances().empty());
    EXPECT_EQ(Balance(), "1000.0");

    G_WRAPPER::AbrechOpenVKs();
    G_WRAPPER::AbrechOpenEKs();
    G_WRAPPER::BuchOpenVKs();
    G_WRAPPER::BuchOpenEKs();
    EXPECT_EQ(shell.Balances(), (std::vector<double>{1300.0, 1220.0}));
    EXPECT_EQ(HeadStates(true), "20,20");
    EXPECT_EQ(HeadStates(false), "20");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_pos WHERE status != 20"), "0");
    EXPECT_EQ(Balance(), "1220.0");

    // Nothing settled: no balance change, no notice.
    G_WRAPPER::BuchOpenVKs();
    G_WRAPPER::BuchOpenEKs();
    EXPECT_EQ(shell.Balances().size(), 2u);
}

TEST_F(InvoiceEntryPointsTest, AFailedBalanceChangeLeavesNoBookedInvoice)
{
    ledger.failBalance = true;
    EXPECT_THROW(G_WRAPPER::BuchEKFineAltitude("EDDF", 1, 2), ErrorList);
    EXPECT_THROW(G_WRAPPER::SetVKInvoice(50.0, "refund"), ErrorList);
    EXPECT_EQ(HeadStates(true), "");
    EXPECT_EQ(HeadStates(false), "");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_TRUE(shell.Balances().empty());
}

TEST_F(InvoiceEntryPointsTest, AFailedBookingLeavesTheInvoicesSettledAndTheBalanceUnmoved)
{
    env.Exec(LOC_DATA, "CREATE TABLE probe (v INTEGER)");
    ledger.Write("SetAirportFeesInvoice", true, 40, airport_location(), 5);
    ledger.Write("SetCharterCost", true, 70, airport_location(), 5);
    ledger.Write("SetContractInvoice", false, 50, airport_location(), 5);
    G_WRAPPER::AbrechOpenEKs();
    G_WRAPPER::AbrechOpenVKs();

    ledger.failBooking = true;
    EXPECT_THROW(G_WRAPPER::BuchOpenEKs(), ErrorList);
    ledger.failBooking = false;
    // Book-all fails on its second purchase invoice.
    ledger.failOnBookedInvoice = 2;
    EXPECT_THROW(G_WRAPPER::BuchInvoices(), ErrorList);
    EXPECT_EQ(ErrorLines("2005131109"), 1);
    // And the same with a location unit around the entry point: both roll back.
    EXPECT_THROW(
        {
            UnitOfWork location(LOC_DATA);
            LocalDBData loc(LOC_DATA, true);
            loc.DoSQL("INSERT INTO probe (v) VALUES (99)");
            G_WRAPPER::BuchInvoices();
        },
        ErrorList);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT COUNT(*) FROM probe"), "0");

    EXPECT_EQ(HeadStates(true), "10,10");
    EXPECT_EQ(HeadStates(false), "10");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_TRUE(shell.Balances().empty());

    ledger.failOnBookedInvoice = 0;
    // The sale's balance change fails after the purchases' went through:
    // all of it rolls back and the first notice is not sent.
    ledger.balanceCalls = 0;
    ledger.failBalanceAt = 2;
    EXPECT_THROW(G_WRAPPER::BuchInvoices(), ErrorList);
    EXPECT_EQ(HeadStates(true), "10,10");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_TRUE(shell.Balances().empty());
    ledger.failBalanceAt = 0;

    G_WRAPPER::BuchInvoices();
    EXPECT_EQ(HeadStates(true), "20,20");
    EXPECT_EQ(HeadStates(false), "20");
    // Purchases first.
    EXPECT_EQ(shell.Balances(), (std::vector<double>{980.0, 990.0}));
}

TEST_F(InvoiceEntryPointsTest, PendingInvoicesOfEveryAccountAreErasedAtGameStart)
{
    ledger.Write("SetAirportFeesInvoice", true, 40, airport_location(), 5);
    ledger.Write("BuchEKRepair", true, 20, airport_location(), 20);
    ledger.Write("SetContractInvoice", false, 50, airport_location(), 5);
    env.Exec(GAME_DATA, "UPDATE tb_re_head SET account_id = 2");
    // The economy deletes them.
    EconomyServices economy;
    ScopedSeam<EconomyPort> real(economy);
    EXPECT_TRUE(G_WRAPPER::ErasePendingInvoices());
    EXPECT_EQ(HeadStates(true), "20");
    EXPECT_EQ(HeadStates(false), "");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_pos") + "/" +
                  env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos"),
              "1/0");
}

TEST_F(InvoiceEntryPointsTest, BookedInvoicesAreMergedPerMonthOutsideTheWritersRuns)
{
    const char* tz = std::getenv("TZ");
    const std::string savedTz = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    zclock::SetWallSecondsForTest(XDateTime(2026, 3, 10, 12, 0, 0).GetSeconds());
    int id = 1;
    for (const char* date : {"2024-05-10", "2025-02-10", "2025-03-10", "2026-01-10"}) {
        const std::string key = std::to_string(id++);
        env.Insert(GAME_DATA, "tb_ek_head",
                   {{"ek_id", key}, {"account_id", "1"}, {"ek_date", std::string("'") + date + " 10:00:00'"},
                    {"waeh_id", "1"}, {"ek_brut", "10.0"}, {"vk_type", "40"}, {"ek_status", "20"}});
        env.Insert(GAME_DATA, "tb_ek_pos",
                   {{"ek_id", key}, {"ek_pos_id", "1"}, {"ek_pos_txt", "'fees'"}, {"ek_sum", "10.0"}, {"status", "20"}});
    }
    EconomyServices economy;
    ScopedSeam<EconomyPort> real(economy);
    auto kinds = [&] {
        return env.One(GAME_DATA, "SELECT group_concat(k) FROM (SELECT vk_type || ':' || ek_status || ':' || "
                                  "strftime('%Y-%m', ek_date) AS k FROM tb_ek_head ORDER BY ek_date)");
    };

    // Not while an employee pass writes invoices.
    G_WRAPPER::SetEmployeeUpdateRunning(true);
    G_WRAPPER::CreateEKSammelRech(false);
    G_WRAPPER::SetEmployeeUpdateRunning(false);
    EXPECT_EQ(kinds(), "40:20:2024-05,40:20:2025-02,40:20:2025-03,40:20:2026-01");

    // The last twelve months stay.
    G_WRAPPER::CreateAllSammelRech();
    EXPECT_EQ(kinds(), "100:30:2024-05,100:30:2025-02,40:20:2025-03,40:20:2026-01");
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
    G_WRAPPER::CreateEKSammelRech(false);
    EXPECT_EQ(kinds(), "100:30:2024-05,100:30:2025-02,100:30:2025-03,100:30:2026-01");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) || '/' || TOTAL(ek_sum) FROM tb_ek_pos WHERE status = 30"),
              "4/40.0");

    zclock::UseSystemClocks();
    if (tz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(InvoiceEntryPointsTest, AccountEntryPointsFailInTheirStyleAndReleaseTheBusyCount)
{
    class Throwing : public ledgertest::FakeLedger {
    public:
        int GetAccount() override { throw std::runtime_error("plain"); }
        void CheckAbrechPeriode() override { throw std::runtime_error("plain"); }
        void AbrechFBO(uint32_t) override { throw std::runtime_error("plain"); }
        void AbrechEmployee(uint32_t) override { throw std::runtime_error("plain"); }
        void AbrechParkingFees(uint32_t, uint32_t) override { throw std::runtime_error("plain"); }
        double CalcRating(int, int) override { throw std::runtime_error("plain"); }
    } throwing;
    ScopedSeam<EconomyPort> seam(throwing);
    struct Row {
        const char* code;
        bool rethrows;
        std::function<void()> call;
    };
    const std::vector<Row> rows = {
        {"2105311517", false, [] { G_WRAPPER::SetCheckAbrechPeriode(); }},
        {"2105311518", false, [] { G_WRAPPER::SetFBOGU(3); }},
        {"2105311527", false, [] { EXPECT_FALSE(G_WRAPPER::CheckSetAccount()); }},
        {"2105131735", true, [] { G_WRAPPER::AbrechEmployee(3); }},
        {"2005102257", true, [] { G_WRAPPER::AbrechParkingFees(1, 2); }},
        {"2005252201", true, [] { G_WRAPPER::CalcRating(1, 2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        bool thrown = false;
        try {
            row.call();
        } catch (const ErrorList& e) {
            thrown = true;
            EXPECT_EQ(std::to_string(e.GetErrorCode()), row.code);
        }
        EXPECT_EQ(thrown, row.rethrows);
        EXPECT_EQ(ErrorLines(row.code), 1);
        EXPECT_FALSE(G_WRAPPER::IsAccountBusy());
    }
}

TEST_F(InvoiceEntryPointsTest, CheckSetAccountStoresTheActiveAccount)
{
    EconomyServices economy;
    ScopedSeam<EconomyPort> real(economy);
    G_WRAPPER::SetActiveAccountId(0);
    EXPECT_TRUE(G_WRAPPER::CheckSetAccount());
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
}

}  // namespace
