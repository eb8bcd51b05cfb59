// A change of the active company: memory takes the company the database
// made active, only once that is committed, and nothing kept of the old
// company answers a read after it.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "core/account_scope.h"
#include "core/records.h"
#include "database/cppsqlite3.h"
#include "database/unit_of_work.h"
#include "fake_ledger.h"
#include "game/account_change.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/invoice_entry_points.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "support/held_read.h"
#include "ui/busy_notice.h"

namespace {

using ledgertest::LedgerTest;

// The economy whose next hours read first runs `during` (a change of company
// while a worker reads).
class ReadingLedger : public ledgertest::FakeLedger {
public:
    double GetFlighthours(bool heli) override
    {
        const double hours = FakeLedger::GetFlighthours(heli);
        if (during) {
            const std::function<void()> run = std::move(during);
            during = nullptr;
            run();
        }
        return hours;
    }
    std::function<void()> during;
};

class AccountChangeTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = 30.0, logo_file_path = 'one.png', "
                            "manager_name = 'Ann', difficulty = 2 WHERE account_id = 1");
        env.Insert(GAME_DATA, "ts_account",
                   {{"account_id", "2"}, {"active", "0"}, {"account_amount", "250.0"}, {"plane_flighthours", "5.0"},
                    {"logo_file_path", "'two.png'"}, {"manager_name", "'Bo'"}, {"difficulty", "3"}});
        Back1();
    }
    // Account 1 active and held, with its aircraft of owner 7 loaded.
    void Back1()
    {
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("UPDATE ts_account SET active = (account_id = 1) ", nullptr, false);
            G_WRAPPER::ActiveAccountChanging(AccountChange::Switch);
            unit.Commit();
        }
        AircraftData loaded;
        loaded.owner_id = 7;
        G_WRAPPER::SetActAirplane(loaded);
    }
    void TearDown() override
    {
        G_WRAPPER::SetActAirplane(AircraftData());
        G_WRAPPER::SetMainViewFlag(false);
        G_WRAPPER::ResetAccountChangeState();
        LedgerTest::TearDown();
    }
    // Account 2 made active in one unit, as every change writes it.
    static void Activate2(AccountChange why)
    {
        UnitOfWork unit(GAME_DATA);
        MakeActive2();
        G_WRAPPER::ActiveAccountChanging(why);
        unit.Commit();
    }
    // On this thread's connection (inside its unit, if one is open).
    static void MakeActive2()
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE ts_account SET active = (account_id = 2) ", nullptr, false);
    }
    // What memory holds of the company, as a start on these databases
    // reads it.
    struct Seen {
        int account;
        double hours;
        std::string logo;
        std::string manager;
        uint32_t difficulty;
        uint32_t owner;
        bool operator==(const Seen&) const = default;
    };
    static Seen Held()
    {
        return {G_WRAPPER::GetActAccountCached(), G_WRAPPER::GetFlighthours(false, true),
                std::string(G_WRAPPER::GetAccountLogo()), std::string(G_WRAPPER::GetManagerName()),
                G_WRAPPER::GetDifficulty(), G_WRAPPER::ActOwnerId()};
    }
};

TEST_F(AccountChangeTest, EveryChangeLeavesWhatAStartOnTheSameDatabaseReads)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"switch", [this] { Activate2(AccountChange::Switch); }},
        {"restore", [this] { Activate2(AccountChange::Restore); }},
        {"first company founded", [this] { Activate2(AccountChange::Founded); }},
        {"set at the start",
         [this] {
             // Made active while the game was stopped; the start reads it.
             env.Exec(GAME_DATA, "UPDATE ts_account SET active = (account_id = 2)");
             G_WRAPPER::SetActAccount();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Back1();
        // The old company's hours are kept, its balance shown, its aircraft loaded.
        ASSERT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 30.0);
        G_WRAPPER::SetMainViewFlag(true);
        const uint64_t changes = AccountChangeCount();
        const size_t balances = shell.Balances().size();

        c.change();

        EXPECT_GT(AccountChangeCount(), changes);
        EXPECT_EQ(Held(), (Seen{2, 5.0, "two.png", "Bo", 3, 0}));
        EXPECT_FALSE(G_WRAPPER::GetMainViewFlag()) << "the old company's level-up";
        ASSERT_GT(shell.Balances().size(), balances);
        EXPECT_DOUBLE_EQ(shell.Balances().back(), 250.0);
    }
}

// The start's first load while no company is held takes the whole
// company, not only its id.
TEST_F(AccountChangeTest, TheStartsCheckTakesTheWholeCompany)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET active = (account_id = 2)");
    G_WRAPPER::SetActiveAccountId(0);
    EXPECT_TRUE(G_WRAPPER::CheckSetAccount());
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 2);
    EXPECT_EQ(std::string(G_WRAPPER::GetAccountLogo()), "two.png");
    EXPECT_EQ(std::string(G_WRAPPER::GetManagerName()), "Bo");
    EXPECT_EQ(G_WRAPPER::GetDifficulty(), 3u);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 5.0);
}

TEST_F(AccountChangeTest, AUnitThatRollsBackLeavesMemoryWithTheCompanyStillActive)
{
    ASSERT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 30.0);
    const uint64_t changes = AccountChangeCount();
    try {
        UnitOfWork unit(GAME_DATA);
        MakeActive2();
        G_WRAPPER::ActiveAccountChanging(AccountChange::Switch);
        throw ErrorList(1u, "refused");
    } catch (const ErrorList&) {
    }
    EXPECT_EQ(env.One(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "1");
    EXPECT_EQ(AccountChangeCount(), changes);
    EXPECT_EQ(Held(), (Seen{1, 30.0, "one.png", "Ann", 2, 7}));
}

// A worker's read of the hours that began before a change hands back what
// it read but keeps nothing: the next read is the new company's.
TEST_F(AccountChangeTest, HoursReadBeforeAChangeAreNotKeptAfterIt)
{
    ReadingLedger reading;
    ScopedSeam<EconomyPort> seam(reading);
    reading.during = [] { Activate2(AccountChange::Switch); };
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 30.0);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 2);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 5.0);
}

// A read of the company that finds the database held: memory stays, the
// player is told, and the next ticks read again until memory follows.
TEST_F(AccountChangeTest, AFollowThatMeetsAHeldDatabaseIsToldAndTriedAgainUntilMemoryFollows)
{
    struct InfoShell : ledgertest::NoticeShell {
        void SetInfoMessage(const XString& text) override { infos.push_back(std::string(text)); }
        std::vector<std::string> infos;
    } told;
    InstallShellStandIn(&told);
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    struct Reset {
        ledgertest::NoticeShell& shell;
        ~Reset()
        {
            CppSQLite3DB::SetSimulatorThread(std::thread::id());
            InstallShellStandIn(&shell);
        }
    } reset{shell};
    env.Exec(GAME_DATA, "UPDATE ts_account SET active = (account_id = 2)");
    {
        testsupport::HeldWrite held(GAME_DATA);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(G_WRAPPER::FollowActiveAccount(AccountChange::Start));
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
        EXPECT_EQ(told.infos, (std::vector<std::string>{std::string(global_get_text(
                                  static_cast<int>(busy_notice::kBusyText)))}));
        G_WRAPPER::DeliverAccountChange();
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
        EXPECT_EQ(told.infos.size(), 1u) << "told once, not each tick";
    }
    G_WRAPPER::DeliverAccountChange();
    EXPECT_EQ(Held(), (Seen{2, 5.0, "two.png", "Bo", 3, 0}));
    const uint64_t changes = AccountChangeCount();
    G_WRAPPER::DeliverAccountChange();
    EXPECT_EQ(AccountChangeCount(), changes) << "nothing is due once memory follows";
}

}  // namespace
