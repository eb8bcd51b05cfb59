#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/records.h"
#include "core/units.h"
#include "database/unit_of_work.h"
#include "fake_ledger.h"
#include "game/economy/economy_services.h"
#include "game/invoice_entry_points.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

using ledgertest::LedgerTest;

class AccountBalanceTest : public LedgerTest {};

TEST_F(AccountBalanceTest, BookingReturnsAndNotifiesTheBalanceInTheDisplayCurrency)
{
    struct Case {
        int currency;
        double shown;
    };
    for (const Case c : {Case{2, 1026.0}, Case{3, 783.0}, Case{1, 900.0}, Case{0, 900.0}}) {
        SCOPED_TRACE(c.currency);
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000.0");
        G_WRAPPER::StoreCurrency(c.currency);
        const size_t before = shell.Balances().size();
        EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateAccountAmount(-100.0), c.shown);
        EXPECT_EQ(Balance(), "900.0");
        ASSERT_EQ(shell.Balances().size(), before + 1);
        EXPECT_DOUBLE_EQ(shell.Balances().back(), c.shown);
    }
}

TEST_F(AccountBalanceTest, BalanceReadsAndTheirConversions)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000.0");
    G_WRAPPER::StoreCurrency(3);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetAccountAmout(true), 1140.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetAccountAmout(false), 1000.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetAccountAmoutRaw(true), 1000.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetAccountAmountInCurrency(false), 870.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetAccountAmountInCurrency(true), 1000.0);
    G_WRAPPER::RefreshBalanceDisplay();
    G_WRAPPER::SetBalanceDisplay(12.5);
    EXPECT_EQ(shell.Balances(), (std::vector<double>{870.0, 12.5}));
}

TEST_F(AccountBalanceTest, WithoutTheAccountRowEveryCallerFailsAsTheAccountLogicDoes)
{
    // The account logic: a balance change raises its code and books nothing;
    // the reads give 0 without a log line.
    constexpr uint32_t kBalanceChange = 2002201056u;
    struct Case {
        const char* caller;
        std::function<double()> call;
        bool raises;     // an ErrorList with kBalanceChange reaches the caller
        int errorLines;  // lines of kBalanceChange in the error log
    };
    const std::vector<Case> cases = {
        {"UpdateAccountAmount alone", [] { return G_WRAPPER::UpdateAccountAmount(-5.0); }, false, 1},
        {"UpdateAccountAmount in a unit",
         [] {
             UnitOfWork unit(GAME_DATA);
             const double balance = G_WRAPPER::UpdateAccountAmount(-5.0);
             unit.Commit();
             return balance;
         },
         true, 1},
        {"a booked invoice", [] { return G_WRAPPER::BuchEKFineAltitude("EDDF", 1, 1); }, true, 1},
        {"GetAccountAmout", [] { return G_WRAPPER::GetAccountAmout(false); }, false, 0},
        {"GetAccountAmountInCurrency", [] { return G_WRAPPER::GetAccountAmountInCurrency(false); }, false, 0},
        {"GetFlighthours", [] { return G_WRAPPER::GetFlighthours(false, false); }, false, 0},
        {"GetRatings",
         [] {
             double pilot = -1.0, contr = -1.0;
             G_WRAPPER::GetRatings(&pilot, &contr);
             return pilot + contr;
         },
         false, 0},
    };
    G_WRAPPER::SetActiveAccountId(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        const int linesBefore = ErrorLines(std::to_string(kBalanceChange));
        try {
            EXPECT_DOUBLE_EQ(c.call(), 0.0);
            EXPECT_FALSE(c.raises);
        } catch (const ErrorList& e) {
            EXPECT_TRUE(c.raises);
            EXPECT_EQ(e.GetErrorCode(), kBalanceChange);
        }
        EXPECT_EQ(ErrorLines(std::to_string(kBalanceChange)) - linesBefore, c.errorLines);
        EXPECT_FALSE(G_WRAPPER::IsAccountBusy());
    }
    // Nothing was booked or sent.
    EXPECT_EQ(HeadStates(true), "");
    EXPECT_TRUE(shell.Balances().empty());
    EXPECT_EQ(Balance(), "1000.0");
    // Inside a caller's unit the failure passes on and the caller's write goes too.
    env.Exec(GAME_DATA, "CREATE TABLE probe (v INTEGER)");
    EXPECT_THROW(
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("INSERT INTO probe (v) VALUES (1)");
            G_WRAPPER::UpdateAccountAmount(-5.0);
        },
        ErrorList);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM probe"), "0");
}

TEST_F(AccountBalanceTest, TheBalanceStatementRoundsLikeGlobalRoundWhereTheHalfIsExact)
{
    // Halves that a double holds exactly: SQLite's ROUND and global_round
    // both take them away from zero.
    for (double amount : {0.125, -0.125, 2.375, -2.375, 1234567.625, -7.875}) {
        SCOPED_TRACE(amount);
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 0.0");
        G_WRAPPER::UpdateAccountAmount(amount);
        EXPECT_EQ(std::stod(Balance()), global_round(amount, 2));
    }
    // Halves a double holds just below the decimal half: SQLite rounds the
    // decimal text (1.005 gives 1.01), global_round the binary value (1.00).
    struct Inexact {
        double amount;
        double stored;
        double rounded;
    };
    for (const Inexact c : {Inexact{1.005, 1.01, 1.0}, Inexact{20835.315, 20835.32, 20835.31},
                            Inexact{-18662.045, -18662.05, -18662.04}}) {
        SCOPED_TRACE(c.amount);
        env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 0.0");
        G_WRAPPER::UpdateAccountAmount(c.amount);
        EXPECT_EQ(std::stod(Balance()), c.stored);
        EXPECT_EQ(global_round(c.amount, 2), c.rounded);
    }
}

TEST_F(AccountBalanceTest, RatingsReadAndAdd)
{
    env.Exec(GAME_DATA,
             "UPDATE ts_account SET pilotpnts = 40, pilotpnts_from = 50, contrpts = 0, contrpts_from = 0");
    uint32_t p = 9, pf = 9, c = 9, cf = 9;
    G_WRAPPER::GetRatings(&p, &pf, &c, &cf);
    EXPECT_EQ(std::vector<uint32_t>({p, pf, c, cf}), std::vector<uint32_t>({40, 50, 0, 0}));
    double pilot = -1.0, contr = -1.0;
    G_WRAPPER::GetRatings(&pilot, &contr);
    EXPECT_DOUBLE_EQ(pilot, 4.0);
    EXPECT_DOUBLE_EQ(contr, 0.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateAccountPilotRating(7, 9), 3.89);
    G_WRAPPER::UpdateAccountContrRating(3, 5);
    G_WRAPPER::GetRatings(&p, &pf, &c, &cf);
    EXPECT_EQ(std::vector<uint32_t>({p, pf, c, cf}), std::vector<uint32_t>({47, 59, 3, 5}));
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcRating(3, 0), 0.0);
}

TEST_F(AccountBalanceTest, BookValueAndBillingPointOfTheFleet)
{
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetBestandSum(), 0.0);
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "1"}, {"account_id", "1"}, {"buying_sum", "100.0"}});
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "2"}, {"account_id", "1"}, {"buying_sum", "50.5"}});
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "3"}, {"account_id", "2"}, {"buying_sum", "7.0"}});
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetBestandSum(), 150.5);

    env.Insert(GAME_DATA, "tb_abrech_periode",
               {{"per_id", "3"}, {"account_id", "1"}, {"per_act_minutes", "1500"}, {"per_status", "0"}});
    EXPECT_EQ(G_WRAPPER::GetActPeriode(), 3);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetActAbrechMinute(), 1200.0);
    // The current aircraft record is the empty one: plane 0 of owner 0.
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "0"}, {"plane_id", "0"}, {"account_id", "1"}});
    G_WRAPPER::SetPeriode();
    EXPECT_EQ(env.One(GAME_DATA, "SELECT per_id || '/' || abrech_minutes FROM ts_planes_ownership WHERE owner_id = 0"),
              "3/1200");
}

class FlightHoursTest : public AccountBalanceTest {
protected:
    void SetUp() override
    {
        AccountBalanceTest::SetUp();
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        zclock::SetWallSecondsForTest(XDateTime(2026, 3, 10, 12, 30, 0).GetSeconds());
        G_WRAPPER::SetNoWeightLock(false);
        G_WRAPPER::SetMainViewFlag(false);
    }
    void TearDown() override
    {
        global_game_aircraft() = AircraftData();
        G_WRAPPER::SetNoWeightLock(false);
        G_WRAPPER::SetMainViewFlag(false);
        zclock::UseSystemClocks();
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        AccountBalanceTest::TearDown();
    }
    // [MISC] next_load_data as stored.
    static std::string NextOfferDue()
    {
        return starttest::StartupEnv::Ini("MISC", "next_load_data");
    }
    static std::string Stamp(int day, int hour, int minute)
    {
        return DataCont(XDateTime(2026, 3, day, hour, minute, 0)).ConvertTo(DC_TEXT).GetString();
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(FlightHoursTest, CachedHoursAreKeptUntilFlightTimeIsAdded)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 12.75, heli_flighthours = 0.0");
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 13.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(true, true), 0.0);
    env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 20.0, heli_flighthours = 2.0");
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 13.0);
    // 0.0 keeps nothing: the helicopter hours are read again.
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(true, true), 2.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, false), 20.0);

    // Both caches are stale now; the flight empties them.
    env.Exec(GAME_DATA, "UPDATE ts_account SET heli_flighthours = 3.0");
    G_WRAPPER::UpdateFlighthours(30.0);
    EXPECT_EQ(shell.hours.load(), 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT plane_flighthours FROM ts_account"), "20.5");
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 20.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(true, true), 3.0);
    // Level 2 before (13 cached hours) and after (20 hours): nothing is written.
    EXPECT_FALSE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), "<missing>");
}

TEST_F(FlightHoursTest, ANewPilotLevelOfTheAircraftsKindMakesTheNextOfferDueAtOnce)
{
    // Airplane level 1 (9 hours), helicopter level 2 (19 hours).
    env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 9.5, heli_flighthours = 19.5");

    // Without the weight lock every level is the unlocked one.
    G_WRAPPER::SetNoWeightLock(true);
    G_WRAPPER::UpdateFlighthours(60.0);
    G_WRAPPER::SetNoWeightLock(false);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT plane_flighthours FROM ts_account"), "10.5");
    EXPECT_FALSE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), "<missing>");

    // A helicopter flight lifts the helicopter level (19 to 20 hours: 2 to 3)
    // while the airplane level stays.
    global_game_aircraft().is_heli = true;
    G_WRAPPER::UpdateFlighthours(60.0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT heli_flighthours FROM ts_account"), "20.5");
    EXPECT_TRUE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), Stamp(10, 8, 30));

    // An airplane flight from 10 to 30 hours: level 2 to 3; four hours back
    // crosses midnight.
    G_WRAPPER::SetMainViewFlag(false);
    zclock::SetWallSecondsForTest(XDateTime(2026, 3, 11, 2, 15, 0).GetSeconds());
    global_game_aircraft().is_heli = false;
    G_WRAPPER::UpdateFlighthours(1170.0);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT plane_flighthours FROM ts_account"), "30.0");
    EXPECT_TRUE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), Stamp(10, 22, 15));
    EXPECT_EQ(shell.hours.load(), 3);
}

// A leg whose booking rolls back took no hours: the kept hours are the
// stored ones, no level-up waits and no offer is made due; the booking's
// retry then finds the new level.
TEST_F(FlightHoursTest, ABookingThatRollsBackLeavesTheKeptHoursTheLevelAndTheOfferMark)
{
    // 10.5 hours: level 2; 19.5 hours more reach level 3.
    env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 10.5, heli_flighthours = 0.0");
    const double stored = G_WRAPPER::GetFlighthours(false, true);
    const auto book = [](bool commit) {
        UnitOfWork unit(GAME_DATA);
        G_WRAPPER::UpdateFlighthours(1170.0);
        if (commit)
            unit.Commit();
        else
            unit.Rollback();
    };
    book(false);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT plane_flighthours FROM ts_account"), "10.5");
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), stored);
    EXPECT_FALSE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), "<missing>");
    EXPECT_EQ(shell.hours.load(), 0);

    book(true);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT plane_flighthours FROM ts_account"), "30.0");
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), G_WRAPPER::GetFlighthours(false, false));
    EXPECT_TRUE(G_WRAPPER::GetMainViewFlag());
    EXPECT_EQ(NextOfferDue(), Stamp(10, 8, 30));
    EXPECT_EQ(shell.hours.load(), 1);
}

TEST_F(AccountBalanceTest, TheBusyCountIsReleasedAfterARethrowStyleFailure)
{
    class Failing : public ledgertest::FakeLedger {
    public:
        double UpdateAccountPilotRating(uint32_t, uint32_t) override { throw std::runtime_error("plain"); }
        void UpdateGameTime(double seconds) override { booked += seconds; }
        double booked = 0.0;
    } failing;
    ScopedSeam<EconomyPort> seam(failing);
    try {
        G_WRAPPER::UpdateAccountPilotRating(1, 1);
        ADD_FAILURE() << "no failure reported";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 2005102305u);
    }
    EXPECT_FALSE(G_WRAPPER::IsAccountBusy());
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(90.0), 0.0);
    EXPECT_DOUBLE_EQ(failing.booked, 90.0);
    // While an account operation runs, the seconds come back.
    {
        G_WRAPPER::AccountBusyScope busy;
        EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(30.0), 30.0);
    }
    EXPECT_DOUBLE_EQ(failing.booked, 90.0);
}

// The account logic changes the balance in one statement and reads it back;
// it never writes back a balance it read.
void ExpectOneStatementBalanceChange(EconomyPort& economy, starttest::StartupEnv& env)
{
    LocalDBData::SetSqlLogDefault(true);
    env.ClearSqlLog();
    EXPECT_DOUBLE_EQ(economy.UpdateAccountAmount(-12.5), 987.5);
    LocalDBData::SetSqlLogDefault(false);
    int updates = 0;
    for (const std::string& line : env.SqlLog()) {
        if (line.find("UPDATE ts_account") == std::string::npos) continue;
        ++updates;
        EXPECT_NE(line.find("ROUND(account_amount + "), std::string::npos) << line;
    }
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"), "987.5");
}

TEST_F(AccountBalanceTest, TheEconomysAccountLogicChangesTheBalanceInOneStatement)
{
    EconomyServices economy;
    ExpectOneStatementBalanceChange(economy, env);
}

}  // namespace
