#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <string>
#include <thread>

#include "database/cppsqlite3.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"

namespace {

using economytest::EconomyTest;

class LedgerThreadsTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The two threads take turns on the write lock: real waits here.
        CppSQLite3DB::SetDefaultBusyTimeout(20000);
    }
    bool WantsTexts() const override { return false; }
};

// Each thread books purchases (a new head each) and adds pending sales to the
// one open sale head of the month; returns the purchases' sum.
double IssueMany(int first, int count)
{
    double sum = 0.0;
    for (int i = first; i < first + count; ++i) {
        Einkauf().SetAirplaneInvoice(i, "plane " + std::to_string(i), posting::kBook);
        Verkauf().SetVKInvoice(i, "sale " + std::to_string(i), posting::kPending);
        sum += i;
    }
    return sum;
}

TEST_F(LedgerThreadsTest, TwoWritersNeverTakeTheSameIdOrPositionNumber)
{
    std::latch start(2);
    std::string failures;
    std::mutex failuresMutex;
    double sums[2] = {0.0, 0.0};
    auto run = [&](int index) {
        start.arrive_and_wait();
        try {
            sums[index] = IssueMany(1 + index * 40, 40);
        } catch (const ErrorList& e) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures += e.GetErrorText() + "\n";
        }
    };
    std::thread employee([&] { run(1); });
    run(0);
    employee.join();
    ASSERT_EQ(failures, "");

    EXPECT_EQ(One("SELECT COUNT(*) || '/' || MIN(ek_id) || '/' || MAX(ek_id) FROM tb_ek_head WHERE ek_status = 20"),
              "80/1/80");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head h WHERE (SELECT COUNT(*) FROM tb_ek_pos p "
                  "WHERE p.ek_id = h.ek_id) != 1 OR ek_brut != (SELECT ek_sum FROM tb_ek_pos p WHERE p.ek_id = h.ek_id)"),
              "0");
    // One open sale head, its positions numbered 1 to 80 without a gap.
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_re_head"), "1");
    EXPECT_EQ(One("SELECT COUNT(DISTINCT re_pos_id) || '/' || MIN(re_pos_id) || '/' || MAX(re_pos_id) || '/' || "
                  "SUM(re_sum) FROM tb_re_pos"),
              "80/1/80/3240.0");
    EXPECT_DOUBLE_EQ(std::stod(Balance()), 1000.0 - sums[0] - sums[1]);
}

}  // namespace
