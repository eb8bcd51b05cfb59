// The aircraft market: the base price table and the new and used listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/random.h"
#include "economy_fixture.h"
#include "game/economy/cost_logic.h"
#include "game/economy/market_rules.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

const double kNewDiscounts[] = {8.5, 8.0, 9.0, 7.5, 6.5, 7.0, 6.5, 1.8, 3.5, 2.5, 2.8, 2.1, 4.5, 8.2, 7.5, 5.7, 3.2, 8.7};
const double kUsedDiscounts[] = {11.5, 3.0, 2.0, 2.5, 5.2, 1.4, 1.6, 1.7, 1.5, 2.5, 2.8, 2.1, 4.5, 8.2, 7.5, 5.7, 3.2, 8.7};

bool NearOneOf(double value, const double (&list)[18], double tolerance)
{
    return std::any_of(std::begin(list), std::end(list), [&](double d) { return std::fabs(d - value) < tolerance; });
}

class AircraftMarketTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(118);
    }
    void TearDown() override
    {
        global_random_unseed();
        EconomyTest::TearDown();
    }
    void Plane(int id, int level, int engine, int count, double kg, bool heli = false) const
    {
        env.Insert(GAME_DATA, "ts_planes",
                   {{"plane_id", std::to_string(id)}, {"ap_type", std::to_string(level)},
                    {"engine_type", std::to_string(engine)}, {"engine_cnt", std::to_string(count)},
                    {"max_weight", std::to_string(kg)}, {"is_heli", heli ? "1" : "0"}, {"cruise_speed", "150"},
                    {"max_seats", "4"}});
    }
    Table Listing(int sale) const
    {
        return Rows("SELECT price_id, plane_id, buying_sum, date_to, buy_cond_powerplant, buy_cond_fuselage FROM "
                    "tt_planes_to_buy WHERE sale = " + std::to_string(sale) + " ORDER BY price_id");
    }
    std::string Count(int sale) const
    {
        return One("SELECT COUNT(*) FROM tt_planes_to_buy WHERE sale = " + std::to_string(sale));
    }
    double Price(int plane, int sale) const
    {
        return std::stod(One("SELECT buying_sum FROM tt_planes_to_buy WHERE sale = " + std::to_string(sale) +
                             " AND plane_id = " + std::to_string(plane)));
    }
};

TEST_F(AircraftMarketTest, BasePriceTableHasTheTwentySequences)
{
    CostLogic logic;
    logic.CalcBasePlanePrices();
    EXPECT_EQ(One("SELECT COUNT(*) FROM tt_plane_prices"), "506");
    const std::string cols = "SELECT eng_type, engine_cnt, weight_from, weight_to, sum FROM tt_plane_prices WHERE price_id = ";
    EXPECT_EQ(Rows(cols + "1"), (Table{{"0", "1", "0.0", "100.0", "0.0"}}));
    EXPECT_EQ(Rows(cols + "11"), (Table{{"0", "1", "1000.0", "1250.0", "85000.0"}}));
    EXPECT_EQ(Rows(cols + "506"), (Table{{"12", "8", "990000.0", "1010000.0", "841500000.0"}}));
    // Rebuilt, not appended.
    logic.CalcBasePlanePrices();
    EXPECT_EQ(One("SELECT COUNT(*) || '-' || MAX(price_id) FROM tt_plane_prices"), "506-506");
}

TEST_F(AircraftMarketTest, NewListingOffersEveryPricedModelOnceBelowItsBasePrice)
{
    Plane(1, 1, 10, 1, 2000);   // on an edge of both engine-count rows: 2000 x 120
    Plane(2, 4, 11, 2, 3000);   // turboprop rows: 3000 x 135
    Plane(3, 1, 10, 9, 2000);   // more than 8 engines: no price
    Plane(4, 1, 13, 1, 2000);   // unknown engine type
    Plane(5, 1, 10, 1, 50);     // only bands priced 0
    Plane(6, 3, 10, 1, 2000, true);
    env.Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 1 WHERE plane_id = 6");
    CostLogic().CalcPlanePrices();

    EXPECT_EQ(Rows("SELECT plane_id FROM tt_planes_to_buy WHERE sale = 0 ORDER BY plane_id"), (Table{{"1"}, {"2"}}));
    const struct {
        int plane;
        double base;
    } priced[] = {{1, 240000.0}, {2, 405000.0}};
    for (const auto& p : priced) {
        const double percent = (1.0 - Price(p.plane, 0) / p.base) * 100.0;
        EXPECT_TRUE(NearOneOf(percent, kNewDiscounts, 1e-4)) << p.plane << " " << percent;
    }
    for (const auto& row : Rows("SELECT buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, "
                                "buy_cond_cabin, buy_cond_fuselage, flight_hours, owner_id FROM tt_planes_to_buy "
                                "WHERE sale = 0")) {
        for (size_t c = 0; c < 6; ++c) {
            EXPECT_GE(std::stod(row[c]), 95.0);
            EXPECT_LE(std::stod(row[c]), 100.0);
        }
        EXPECT_EQ(row[6], "0");
        EXPECT_EQ(row[7], "0");
    }
}

TEST_F(AircraftMarketTest, UsedPricesFollowTheConditionsAndTheDrawnPercentage)
{
    for (int id = 1; id <= 6; ++id) Plane(id, 1, 10, 1, 2000);
    CostLogic().CalcPlanePrices();
    const Table used = Rows("SELECT buying_sum, buy_cond_powerplant, buy_cond_electric, buy_cond_controls, "
                           "buy_cond_gear, buy_cond_cabin, buy_cond_fuselage FROM tt_planes_to_buy WHERE sale = 1");
    // Six candidates of one level: 1 to 3 entries.
    ASSERT_GE(used.size(), 1u);
    ASSERT_LE(used.size(), 3u);
    for (const auto& row : used) {
        double belowBase = (1.0 - std::stod(row[0]) / 240000.0) * 100.0 - 12.0;
        for (size_t c = 1; c <= 6; ++c) {
            const double cond = std::stod(row[c]);
            EXPECT_GE(cond, 45.0);
            EXPECT_LE(cond, 95.0);
            belowBase -= (95.0 - cond) / 10.0;
        }
        EXPECT_TRUE(NearOneOf(belowBase, kUsedDiscounts, 1e-4)) << belowBase;
    }
}

TEST_F(AircraftMarketTest, OnlyTheExpiredListingIsReplacedAndCurrentOnesStay)
{
    for (int id = 1; id <= 4; ++id) Plane(id, 1, 10, 1, 2000 + id * 100);
    CostLogic().CalcPlanePrices();
    const Table used = Listing(1);
    const Table fresh = Listing(0);
    ASSERT_EQ(fresh.size(), 4u);
    // Used first: their ids come before the new ones.
    EXPECT_LT(std::stoi(used.back()[0]), std::stoi(fresh.front()[0]));

    // Nothing is due: nothing changes.
    CostLogic().CalcPlanePrices();
    EXPECT_EQ(Listing(1), used);
    EXPECT_EQ(Listing(0), fresh);

    // The new listing's earliest entry expires: only it is replaced.
    env.Exec(GAME_DATA, "UPDATE tt_planes_to_buy SET date_to = '2026-03-10 11:59:59' WHERE price_id = " + fresh[0][0]);
    env.Exec(GAME_DATA, "DELETE FROM tt_plane_prices");
    CostLogic().CalcPlanePrices();
    EXPECT_EQ(Listing(1), used);
    EXPECT_EQ(Count(0), "4");
    EXPECT_NE(Listing(0), fresh);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tt_plane_prices"), "506");
    EXPECT_EQ(One("SELECT MIN(date_to) FROM tt_planes_to_buy WHERE sale = 0"), "2026-03-15 12:00:00");
    EXPECT_EQ(One("SELECT MIN(date_to) FROM tt_planes_to_buy WHERE sale = 1"), "2026-03-13 12:00:00");
}

TEST_F(AircraftMarketTest, AFailedListingInsertLeavesTheOldListing)
{
    for (int id = 1; id <= 4; ++id) Plane(id, 1, 10, 1, 2000 + id * 100);
    CostLogic().CalcPlanePrices();
    const Table used = Listing(1);
    env.Exec(GAME_DATA, "UPDATE tt_planes_to_buy SET date_to = '2026-03-01 00:00:00' WHERE sale = 1");
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON tt_planes_to_buy WHEN NEW.sale = 1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(CostLogic().CalcPlanePrices(), ErrorList);
    Table kept = Listing(1);
    ASSERT_EQ(kept.size(), used.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i][0], used[i][0]);
    EXPECT_EQ(One("SELECT MIN(date_to) FROM tt_planes_to_buy WHERE sale = 1"), "2026-03-01 00:00:00");
}

TEST_F(AircraftMarketTest, RecentHelicopterFlightsOnlyOfferUsedHelicopters)
{
    for (int id = 1; id <= 3; ++id) Plane(id, 1, 10, 1, 2000, false);
    for (int id = 4; id <= 6; ++id) Plane(id, 1, 10, 1, 2000, true);
    env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "1"}, {"account_id", "1"}, {"plane_id", "5"},
                                        {"flight_end", "'2026-03-01 10:00:00'"}});
    env.Insert(GAME_DATA, "tb_flight", {{"flight_id", "2"}, {"account_id", "1"}, {"plane_id", "1"},
                                        {"flight_end", "'2026-01-01 10:00:00'"}});
    CostLogic().CalcPlanePrices();
    EXPECT_NE(Count(1), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tt_planes_to_buy INNER JOIN ts_planes ON tt_planes_to_buy.plane_id = "
                  "ts_planes.plane_id WHERE sale = 1 AND is_heli = 0"),
              "0");
}

TEST_F(AircraftMarketTest, UsedListingSizesFollowTheLevelRules)
{
    const struct {
        int n, low, high;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {4, 1, 3}, {10, 2, 5}, {20, 4, 10}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(cost_logic::UsedListingCount(3, c.n));
        EXPECT_EQ(*seen.begin(), c.low) << c.n;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.n;
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.n;
    }
    int empty = 0;
    for (int i = 0; i < 3000; ++i) {
        const int k = cost_logic::UsedListingCount(9, 5);
        ASSERT_TRUE(k == 0 || k == 1);
        empty += k == 0 ? 1 : 0;
    }
    EXPECT_NEAR(empty / 3000.0, 1.0 / 3.0, 0.05);
}

TEST_F(AircraftMarketTest, CharterCostTableHasThreeEngineRowsPerBandAndIsRebuiltOnlyWhenDue)
{
    CostLogic().ReCalcCharterCost();
    const Table rows = Rows("SELECT chc_id, eng_type, engine_cnt, weight_from, weight_to, chc_sum, chc_update FROM "
                            "ts_charter_cost ORDER BY chc_id");
    ASSERT_EQ(rows.size(), 42u);
    const double factor[] = {1.0, 1.15, 1.25};
    const std::string engines[] = {"10", "11", "12"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][1], engines[i % 3]);
        EXPECT_EQ(rows[i][2], "8");
        EXPECT_EQ(rows[i][6], "2026-03-17 12:00:00");
    }
    // First and last band: 0-472.5 kg at 75, 560000-999999 kg at 31000, each varied by 5 to 12 %.
    const struct {
        size_t row;
        const char* from;
        const char* to;
        double base;
    } bands[] = {{0, "0.0", "472.5", 75.0}, {1, "0.0", "472.5", 75.0 * 1.15}, {41, "560000.0", "999999.0", 31000.0 * 1.25}};
    for (const auto& b : bands) {
        EXPECT_EQ(rows[b.row][3], b.from);
        EXPECT_EQ(rows[b.row][4], b.to);
        const double share = std::fabs(std::stod(rows[b.row][5]) / b.base - 1.0);
        EXPECT_GE(share, 0.05 - 1e-9);
        EXPECT_LE(share, 0.12 + 1e-9);
    }
    // Current: left alone; one expired row rebuilds it.
    env.Exec(GAME_DATA, "UPDATE ts_charter_cost SET chc_sum = -1 WHERE chc_id = 2");
    CostLogic().ReCalcCharterCost();
    EXPECT_EQ(One("SELECT chc_sum FROM ts_charter_cost WHERE chc_id = 2"), "-1.0");
    env.Exec(GAME_DATA, "UPDATE ts_charter_cost SET chc_update = '2026-03-10 12:00:00' WHERE chc_id = 5");
    CostLogic().ReCalcCharterCost();
    EXPECT_EQ(One("SELECT COUNT(*) || '-' || MAX(chc_id) || '-' || (MIN(chc_sum) > 0) FROM ts_charter_cost"), "42-42-1");
}

TEST(DateReached, ComparesLocalCalendarFieldsToTheSecond)
{
    EXPECT_TRUE(XDateTime(2026, 3, 10, 12, 0, 0).IsAtOrAfter(XDateTime(2026, 3, 10, 12, 0, 0)));
    EXPECT_TRUE(XDateTime(2026, 3, 10, 12, 0, 1).IsAtOrAfter(XDateTime(2026, 3, 10, 12, 0, 0)));
    EXPECT_FALSE(XDateTime(2026, 3, 10, 11, 59, 59).IsAtOrAfter(XDateTime(2026, 3, 10, 12, 0, 0)));
    EXPECT_FALSE(XDateTime(2025, 12, 31, 23, 0, 0).IsAtOrAfter(XDateTime(2026, 1, 1, 0, 0, 0)));
}

}  // namespace
