#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "economy_fixture.h"
#include "game/economy/cost_logic.h"

namespace {

using economytest::EconomyTest;

struct FeeRow {
    unsigned id;
    int size;
    int type;
    double from;
    double to;
    double sum;
};

class CostTablesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(33);
    }
    void TearDown() override
    {
        global_random_unseed();
        EconomyTest::TearDown();
    }
    static std::vector<FeeRow> Fees()
    {
        std::vector<FeeRow> rows;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT apc_id, apsz_size, cost_type, from_mtom, to_mtom, apc_sum FROM ts_airport_cost ORDER BY apc_id");
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r)
            rows.push_back({static_cast<unsigned>(db.GetValue(0, r).GetInt()), db.GetValue(1, r).GetInt(),
                            db.GetValue(2, r).GetInt(), db.GetValue(3, r).GetDouble(), db.GetValue(4, r).GetDouble(),
                            db.GetValue(5, r).GetDouble()});
        return rows;
    }
    // Rows the readers' closed band look-up finds.
    static std::vector<double> Matches(const char* sql, std::vector<DataCont> args)
    {
        std::vector<double> sums;
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        for (DataCont& a : args) params.Add(a);
        db.DoSQL(sql, &params, false);
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) sums.push_back(db.GetValue(0, r).GetDouble());
        return sums;
    }
    static void ExpireOne(const char* sql)
    {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(XDateTime(2026, 3, 1, 0, 0, 0))});
        db.DoSQL(sql, &params, false);
    }
};

// The block's band that ends at the given upper edge in kilograms.
const FeeRow* Band(const std::vector<FeeRow>& rows, int size, int type, double to)
{
    for (const FeeRow& r : rows)
        if (r.size == size && r.type == type && r.to == to) return &r;
    return nullptr;
}

TEST_F(CostTablesTest, AirportFeesAreBuiltInBlockOrderWithExactEdgesAndVariedSums)
{
    CostLogic().RefreshAirportCosts();
    const std::vector<FeeRow> rows = Fees();
    ASSERT_EQ(rows.size(), 778u);
    std::map<std::pair<int, int>, int> counts;
    std::vector<std::pair<int, int>> order;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, i + 1);
        const auto key = std::make_pair(rows[i].size, rows[i].type);
        if (counts[key]++ == 0) order.push_back(key);
    }
    const std::vector<std::pair<int, int>> blocks = {{1, 2}, {1, 4}, {2, 2}, {2, 4}, {3, 2}, {3, 4}, {4, 2},
                                                     {4, 4}, {5, 2}, {5, 4}, {5, 3}, {5, 5}, {6, 2}, {6, 4},
                                                     {6, 3}, {6, 5}, {7, 2}, {7, 4}, {7, 3}, {7, 5}};
    EXPECT_EQ(order, blocks);
    const std::map<std::pair<int, int>, int> expected = {
        {{1, 2}, 25},  {{1, 4}, 24}, {{2, 2}, 45}, {{2, 4}, 44}, {{3, 2}, 83}, {{3, 4}, 30}, {{4, 2}, 22},
        {{4, 4}, 47},  {{5, 2}, 141}, {{5, 4}, 47}, {{5, 3}, 1}, {{5, 5}, 1}, {{6, 2}, 141}, {{6, 4}, 47},
        {{6, 3}, 1},   {{6, 5}, 1},  {{7, 2}, 4},  {{7, 4}, 72}, {{7, 3}, 1}, {{7, 5}, 1}};
    EXPECT_EQ(counts, expected);

    // upper edge in kg -> base sum, for first, regular and closing bands
    const struct {
        int size, type;
        double to, base;
    } cases[] = {
        {1, 2, 600, 4.0f},         {1, 2, 1200, 12.2f},      {1, 2, 3000, 22.4},      {1, 2, 19000, 60.8},
        {1, 2, 1000000, 60.8},     {1, 4, 1000, 0.95f},      {1, 4, 3000, 2.128},     {2, 4, 39000, 10.336},
        {3, 2, 6200, 110.0f},      {3, 2, 79200, 110.0f},    {3, 4, 14000, 43.904},   {3, 4, 10000000, 119.168},
        {4, 2, 40000, 360},        {4, 4, 146000, 199.136},  {5, 2, 36000, 54},       {5, 2, 149000, 167},
        {5, 3, 10000000, 0.9f},    {6, 2, 36000, 61},        {6, 5, 10000000, 5.23f}, {7, 2, 15000, 226.36f},
        {7, 4, 246000, 316.736},   {7, 5, 10000000, 6.93f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.type) + " to " + std::to_string(c.to));
        const FeeRow* r = Band(rows, c.size, c.type, c.to);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->sum, c.base);
        EXPECT_LE(std::fabs(r->sum - c.base), 0.038 * c.base + 1e-6);
    }
    // Size 7 above 65 t pays no flat fee.
    const FeeRow* closing = Band(rows, 7, 2, 10000000);
    ASSERT_NE(closing, nullptr);
    EXPECT_DOUBLE_EQ(closing->from, std::nextafter(65000.0, HUGE_VAL));
    EXPECT_EQ(closing->sum, 0.0);

    for (const FeeRow& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_LT(r.from, r.to);
        EXPECT_EQ(r.to, std::round(r.to * 100) / 100);
    }
}

TEST_F(CostTablesTest, AMassOnABandEdgeFindsOneRowPerFeeType)
{
    CostLogic logic;
    logic.RefreshAirportCosts();
    logic.RefreshHangarCosts();
    const char* fees = "SELECT cost_type FROM ts_airport_cost WHERE apsz_size = ? AND ? BETWEEN from_mtom AND to_mtom ";
    for (int size = 1; size <= 7; ++size) {
        for (double mass : {0.0, 600.0, 1200.0, 2000.0, 5700.0, 10000.0}) {
            SCOPED_TRACE(std::to_string(size) + " at " + std::to_string(mass));
            std::vector<double> types = Matches(fees, {DataCont(size), DataCont(mass)});
            std::sort(types.begin(), types.end());
            const std::vector<double> want = size >= 5 ? std::vector<double>{2, 3, 4, 5} : std::vector<double>{2, 4};
            EXPECT_EQ(types, want);
        }
    }
    const char* parking = "SELECT hangar_sum FROM ts_hangar_cost WHERE apsz_size = ? AND parking_type = ? AND ? "
                          "BETWEEN from_mtom AND to_mtom ";
    EXPECT_EQ(Matches(parking, {DataCont(1), DataCont(1), DataCont(0.0)}), std::vector<double>{140.0});
    EXPECT_EQ(Matches(parking, {DataCont(1), DataCont(1), DataCont(1000.0)}), std::vector<double>{218.75});
    EXPECT_EQ(Matches(parking, {DataCont(1), DataCont(1), DataCont(2000.0)}), std::vector<double>{218.75});
    EXPECT_EQ(Matches(parking, {DataCont(1), DataCont(1), DataCont(5700.0)}), std::vector<double>{140 * std::pow(1.25, 3)});
    EXPECT_NEAR(Matches(parking, {DataCont(6), DataCont(2), DataCont(600000.0)}).at(0), 30559.02, 0.01);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_hangar_cost"), "234");
    EXPECT_EQ(One("SELECT MIN(hangar_id) || '-' || MAX(hangar_id) FROM ts_hangar_cost"), "1-234");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_hangar_cost WHERE apsz_size = 9 AND parking_type = 2"), "13");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_airport_cost WHERE apsz_size > 7"), "0");
}

TEST_F(CostTablesTest, ATableIsRebuiltOnlyWhenEmptyOrARowHasExpired)
{
    CostLogic logic;
    logic.RefreshAirportCosts();
    logic.RefreshHangarCosts();
    const std::string fees = One("SELECT SUM(apc_sum) FROM ts_airport_cost");
    // 4 days on, both are current and stay as they are.
    SetClock(2026, 3, 14);
    logic.RefreshAirportCosts();
    logic.RefreshHangarCosts();
    EXPECT_EQ(One("SELECT SUM(apc_sum) FROM ts_airport_cost"), fees);

    // One expired row rebuilds the whole table anew.
    ExpireOne("UPDATE ts_airport_cost SET apc_update = ? WHERE apc_id = 400");
    logic.RefreshAirportCosts();
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_airport_cost"), "778");
    EXPECT_EQ(One("SELECT MIN(apc_id) || '-' || MAX(apc_id) FROM ts_airport_cost"), "1-778");
    EXPECT_NE(One("SELECT SUM(apc_sum) FROM ts_airport_cost"), fees);

    // Hangar rows live 20 days.
    const std::string parking = One("SELECT MAX(hangar_update) FROM ts_hangar_cost");
    SetClock(2026, 3, 29);
    logic.RefreshHangarCosts();
    EXPECT_EQ(One("SELECT MAX(hangar_update) FROM ts_hangar_cost"), parking);
    SetClock(2026, 3, 31);
    logic.RefreshHangarCosts();
    EXPECT_NE(One("SELECT MAX(hangar_update) FROM ts_hangar_cost"), parking);
}

TEST_F(CostTablesTest, AFailedRebuildLeavesTheOldTable)
{
    CostLogic logic;
    logic.RefreshAirportCosts();
    const std::string fees = One("SELECT SUM(apc_sum) FROM ts_airport_cost");
    ExpireOne("UPDATE ts_airport_cost SET apc_update = ? WHERE apc_id = 1");
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("CREATE TRIGGER fail_row BEFORE INSERT ON ts_airport_cost WHEN NEW.apc_id = 500 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(logic.RefreshAirportCosts(), ErrorList);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_airport_cost"), "778");
    EXPECT_EQ(One("SELECT SUM(apc_sum) FROM ts_airport_cost"), fees);
    db.DoSQL("DROP TRIGGER fail_row");
    logic.RefreshAirportCosts();
    EXPECT_NE(One("SELECT SUM(apc_sum) FROM ts_airport_cost"), fees);
}

TEST_F(CostTablesTest, TheFuelCostTableHoldsEighteenRowsForADay)
{
    CostLogic logic;
    logic.RefreshFuelCostTable();
    EXPECT_EQ(One("SELECT COUNT(*) || ' ' || MIN(fuel_id) || '-' || MAX(fuel_id) FROM ts_fuel_cost"), "18 1-18");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_fuel_cost WHERE fuel_cost < 1.98 OR fuel_cost > 1.98 * 1.1"), "0");
    const std::string sum = One("SELECT SUM(fuel_cost) FROM ts_fuel_cost");
    SetClock(2026, 3, 11, 11);
    logic.RefreshFuelCostTable();
    EXPECT_EQ(One("SELECT SUM(fuel_cost) FROM ts_fuel_cost"), sum);
    SetClock(2026, 3, 11, 12);
    logic.RefreshFuelCostTable();
    EXPECT_NE(One("SELECT SUM(fuel_cost) FROM ts_fuel_cost"), sum);
}

}  // namespace
