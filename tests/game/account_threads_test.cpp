#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "database/cppsqlite3.h"
#include "fake_ledger.h"
#include "game/invoice_entry_points.h"

namespace {

using ledgertest::LedgerTest;

class AccountThreadsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The two threads take turns on the write lock: real waits here.
        CppSQLite3DB::SetDefaultBusyTimeout(20000);
    }
};

// One thread's share: direct balance changes and open invoices, settled and
// booked every few steps; returns the sum of its changes in cents.
int64_t BookRandomly(unsigned seed, int steps)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cents(-50000, 50000);
    std::uniform_int_distribution<int> invoiceCents(1, 50000);
    std::uniform_int_distribution<int> kind(0, 2);
    int64_t total = 0;
    AircraftData aircraft;
    std::vector<FeeRow> fees;
    for (int i = 0; i < steps; ++i) {
        const int amount = cents(random);
        switch (kind(random)) {
            case 0:
                G_WRAPPER::UpdateAccountAmount(amount / 100.0);
                total += amount;
                break;
            case 1:
                ledgertest::FakeLedger::ThreadAmount() = invoiceCents(random) / 100.0;
                G_WRAPPER::SetContractInvoice({1}, nullptr, 1);
                break;
            default:
                ledgertest::FakeLedger::ThreadAmount() = invoiceCents(random) / 100.0;
                G_WRAPPER::SetAPFeesInvoice(aircraft, 1u, "EDDF", 1, fees, 1, nullptr, nullptr, nullptr);
                break;
        }
        if (i % 10 == 9) {
            G_WRAPPER::AbrechOpenVKs();
            G_WRAPPER::AbrechOpenEKs();
            G_WRAPPER::BuchOpenVKs();
            G_WRAPPER::BuchOpenEKs();
        }
    }
    return total;
}

TEST_F(AccountThreadsTest, TwoThreadsBookingAtOnceLoseAndRepeatNothing)
{
    int64_t first = 0;
    int64_t second = 0;
    std::string failures;
    std::mutex failuresMutex;
    auto run = [&](unsigned seed, int64_t& total) {
        try {
            total = BookRandomly(seed, 1000);
        } catch (const ErrorList& e) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures += e.GetErrorText() + "\n";
        }
    };
    std::thread employee([&] { run(2, second); });
    run(1, first);
    employee.join();
    ASSERT_EQ(failures, "");
    // Whatever the last settle-all of either thread left open.
    G_WRAPPER::AbrechOpenVKs();
    G_WRAPPER::AbrechOpenEKs();
    G_WRAPPER::BuchOpenVKs();
    G_WRAPPER::BuchOpenEKs();

    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_head WHERE ek_status != 20") + "/" +
                  env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_head WHERE re_status != 20") + "/" +
                  env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_pos WHERE status != 20") + "/" +
                  env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos WHERE status != 20"),
              "0/0/0/0");
    // Each head was settled once: it carries its one position's amount.
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_head h WHERE ek_brut != (SELECT SUM(ek_sum) FROM "
                                 "tb_ek_pos p WHERE p.ek_id = h.ek_id)"),
              "0");
    EXPECT_EQ(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_head h WHERE re_brut != (SELECT SUM(re_sum) FROM "
                                 "tb_re_pos p WHERE p.re_id = h.re_id)"),
              "0");
    // And booked once: the balance moved by exactly the invoices and the direct changes.
    const int64_t sales = std::llround(std::stod(env.One(GAME_DATA, "SELECT TOTAL(re_brut) FROM tb_re_head")) * 100.0);
    const int64_t purchases =
        std::llround(std::stod(env.One(GAME_DATA, "SELECT TOTAL(ek_brut) FROM tb_ek_head")) * 100.0);
    EXPECT_GT(sales, 0);
    EXPECT_GT(purchases, 0);
    const int64_t expected = 100000 + first + second + sales - purchases;
    EXPECT_EQ(std::llround(std::stod(Balance()) * 100.0), expected);
}

TEST_F(AccountThreadsTest, GameTimeIsHandedBackWhileAnAccountCallRunsElsewhere)
{
    class Blocking : public ledgertest::FakeLedger {
    public:
        double UpdateAccountAmount(double delta) override
        {
            entered.set_value();
            release.get_future().wait();
            return FakeLedger::UpdateAccountAmount(delta);
        }
        void UpdateGameTime(double seconds) override { booked += seconds; }
        std::promise<void> entered;
        std::promise<void> release;
        double booked = 0.0;
    } blocking;
    ScopedSeam<EconomyPort> seam(blocking);
    std::future<void> inside = blocking.entered.get_future();
    std::thread worker([] { G_WRAPPER::UpdateAccountAmount(5.0); });
    inside.wait();
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(45.0), 45.0);
    EXPECT_DOUBLE_EQ(blocking.booked, 0.0);
    blocking.release.set_value();
    worker.join();
    EXPECT_DOUBLE_EQ(G_WRAPPER::UpdateGameTime(45.0), 0.0);
    EXPECT_DOUBLE_EQ(blocking.booked, 45.0);
    EXPECT_EQ(Balance(), "1005.0");
}

TEST_F(AccountThreadsTest, WorkerNoticesReachTheShellOnTheSimulatorThreadWithTheLastBalance)
{
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    std::thread worker([] {
        G_WRAPPER::UpdateAccountAmount(-100.0);
        G_WRAPPER::UpdateAccountAmount(-50.0);
        G_WRAPPER::UpdateFlighthours(30.0);
    });
    worker.join();
    EXPECT_TRUE(shell.Balances().empty());
    EXPECT_EQ(shell.hours.load(), 0);
    G_WRAPPER::DeliverWorkerNotices();
    EXPECT_EQ(shell.Balances(), std::vector<double>{850.0});
    EXPECT_EQ(shell.hours.load(), 1);
    G_WRAPPER::DeliverWorkerNotices();
    EXPECT_EQ(shell.Balances().size(), 1u);
    // On the simulator thread itself the notice goes out at once.
    G_WRAPPER::UpdateAccountAmount(10.0);
    EXPECT_EQ(shell.Balances(), (std::vector<double>{850.0, 860.0}));
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
}

}  // namespace
