#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "economy_fixture.h"
#include "game/airport_lookups.h"
#include "game/economy/cost_logic.h"
#include "game/settings.h"

namespace {

using economytest::EconomyTest;

struct FuelRow {
    double avgaCost = 0, jetaCost = 0, avgaVol = 0, jetaVol = 0, maxAvga = 0, maxJeta = 0, addAvga = 0, addJeta = 0;
};

class AirportFuelTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(114);
        G_WRAPPER::ClearFBOCache();
    }
    void TearDown() override
    {
        global_random_unseed();
        G_WRAPPER::SetAccountCache(0, G_WRAPPER::GetPilotWeight(), XString(), XString());
        G_WRAPPER::ClearFBOCache();
        EconomyTest::TearDown();
    }
    static void Difficulty(uint32_t d) { G_WRAPPER::SetAccountCache(d, G_WRAPPER::GetPilotWeight(), XString(), XString()); }
    void Airport(int id, int size)
    {
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", std::to_string(id)}, {"icao_nr", "'A" + std::to_string(id) + "'"},
                                             {"apsz_size", std::to_string(size)}});
    }
    void Fuel(int id, double price, double vol, double add, const char* due = "'2099-01-01 00:00:00'")
    {
        const std::string p = std::to_string(price), v = std::to_string(vol), a = std::to_string(add);
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", std::to_string(id)}, {"fuel_update", due}, {"price_update", due},
                    {"avga_cost", p}, {"jeta_cost", p}, {"avga_vol", v}, {"jeta_vol", v}, {"add_avga_vol", a},
                    {"add_jeta_vol", a}, {"max_avga_vol", "1000"}, {"max_jeta_vol", "1000"}});
    }
    static bool Has(int id)
    {
        LocalDBData db(LOC_DATA, true);
        db.DoSQL("SELECT icao_id FROM ts_icao_fuel WHERE icao_id = " + std::to_string(id));
        return db.HasRow(0);
    }
    static FuelRow Row(int id)
    {
        LocalDBData db(LOC_DATA, true);
        db.DoSQL("SELECT avga_cost, jeta_cost, avga_vol, jeta_vol, max_avga_vol, max_jeta_vol, add_avga_vol, "
                 "add_jeta_vol FROM ts_icao_fuel WHERE icao_id = " + std::to_string(id));
        EXPECT_TRUE(db.HasRow(0));
        auto v = [&](uint32_t c) { return db.GetValue(c, 0).ConvertTo(DC_DOUBLE).GetDouble(); };
        return {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7)};
    }
};

TEST_F(AirportFuelTest, ANewAirportGetsCapacitiesAndStocksBySizeFboAndDifficulty)
{
    env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'A4'"}, {"gesperrt", "0"},
                                     {"main_fbo", "1"}});
    const struct {
        int id, size;
        uint32_t difficulty;
        double maxAvga, maxJeta, low;
    } cases[] = {
        {3, 3, 2, 35000, 25000, 80},    {4, 4, 1, 60200, 95000, 50}, {5, 4, 1, 100000, 80000, 50},
        {6, 1, 3, 9000, 4500, 35},      {7, 0, 2, 0, 0, 0},          {8, 10, 2, 0, 0, 0},
    };
    for (const auto& c : cases) Airport(c.id, c.size);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        env.Exec(LOC_DATA, "DELETE FROM ts_icao_fuel");
        Difficulty(c.difficulty);
        CostLogic().CalcIcaoFuelCost();
        const FuelRow r = Row(c.id);
        EXPECT_NEAR(r.maxAvga, c.maxAvga, 0.01);
        EXPECT_NEAR(r.maxJeta, c.maxJeta, 0.01);
        EXPECT_GE(r.avgaVol, c.maxAvga * c.low / 100 - 1e-6);
        EXPECT_LE(r.avgaVol, c.maxAvga + 1e-6);
        EXPECT_GE(r.jetaVol, c.maxJeta * c.low / 100 - 1e-6);
        EXPECT_LE(r.jetaVol, c.maxJeta + 1e-6);
        EXPECT_EQ(r.addAvga + r.addJeta, 0.0);
        // Same size fraction on both prices; March weekday market, within -1.5..1.8 %.
        EXPECT_NEAR(r.avgaCost / 1.4f, r.jetaCost / 0.5f, 1e-6);
        EXPECT_GE(r.jetaCost, 0.5f * 0.985 * 0.78 - 1e-9);
        EXPECT_LE(r.jetaCost, 0.5f * 1.018 * 1.16 + 1e-9);
        if (c.size == 0 || c.size == 10) {
            EXPECT_NEAR(r.avgaCost, 1.4f * (r.jetaCost / 0.5f), 1e-6);
        }
    }
}

TEST_F(AirportFuelTest, TheMarketPercentFollowsMonthAndWeekday)
{
    // 14 March 2026 is a Saturday (weekend, 4.1..8.9 %), 13 July a Monday (summer, 5.1..6.7 %),
    // 14 September a Monday (summer for prices only).
    Difficulty(1);
    Airport(1, 0);
    const struct {
        int month, day;
        double low, high;
    } refill[] = {{3, 14, 4.1, 8.9}, {7, 13, 5.1, 6.7}, {9, 14, -1.5, 1.8}, {11, 16, -12.2, -5.2}};
    for (const auto& c : refill) {
        SCOPED_TRACE(c.month);
        env.Exec(LOC_DATA, "DELETE FROM ts_icao_fuel");
        SetClock(2026, c.month, c.day);
        CostLogic().CalcIcaoFuelCost();
        const double p = (Row(1).avgaCost / static_cast<double>(1.4f) - 1) * 100;
        EXPECT_GE(p, c.low - 1e-4);
        EXPECT_LE(p, c.high + 1e-4);
    }
    const struct {
        int month, day;
        double low, high;
    } recalc[] = {{9, 14, 5.1, 6.7}, {8, 17, -1.5, 1.8}};
    for (const auto& c : recalc) {
        SCOPED_TRACE(c.month);
        env.Exec(LOC_DATA, "DELETE FROM ts_icao_fuel");
        SetClock(2026, c.month, c.day);
        Fuel(1, 1.0, 0, 0, "'2000-01-01 00:00:00'");
        CostLogic().RecalcPrices();
        const FuelRow r = Row(1);
        EXPECT_NEAR(r.jetaCost / static_cast<double>(1.76f), r.avgaCost / static_cast<double>(1.98f), 1e-6);
        const double p = (r.avgaCost / static_cast<double>(1.98f) - 1) * 100;
        EXPECT_GE(p, c.low - 1e-4);
        EXPECT_LE(p, c.high + 1e-4);
    }
}

TEST_F(AirportFuelTest, ARefillTakesDueAirportsOnlyAndNeverLowersAStock)
{
    Difficulty(2);
    Airport(1, 3);
    Airport(2, 3);
    Airport(3, 3);
    Fuel(1, 1.0, 99999, 7);                            // current
    Fuel(2, 1.0, 99999, 7, "'2000-01-01 00:00:00'");   // due, stock above any draw
    Fuel(3, 1.0, 0, 0);                                // empty
    Fuel(9, 1.0, 5, 0);                                // orphan
    CostLogic().CalcIcaoFuelCost();
    EXPECT_FALSE(Has(9));
    EXPECT_EQ(Row(1).avgaCost, 1.0);
    const FuelRow kept = Row(2);
    EXPECT_EQ(kept.avgaVol, 99999);
    EXPECT_EQ(kept.addAvga, 7);
    EXPECT_EQ(kept.maxAvga, 1000);
    EXPECT_NE(kept.avgaCost, 1.0);
    const FuelRow refilled = Row(3);
    // Stocks come from the size table; the stored capacity stays.
    EXPECT_GE(refilled.avgaVol, 28000);
    EXPECT_LE(refilled.avgaVol, 35000);
    EXPECT_EQ(refilled.maxAvga, 1000);
    // Refreshed in place, each fuel gets its own price: AVGAS on the 1.40
    // base, Jet-A on the 0.50 one, the same size fraction on both.
    for (const FuelRow& r : {kept, refilled}) {
        EXPECT_NEAR(r.avgaCost / static_cast<double>(1.4f), r.jetaCost / static_cast<double>(0.5f), 1e-6);
        EXPECT_GT(r.avgaCost, r.jetaCost);
    }
    const std::string dates = env.One(LOC_DATA, "SELECT fuel_update || '|' || price_update FROM ts_icao_fuel WHERE icao_id = 2");
    EXPECT_NE(dates, "2000-01-01 00:00:00|2000-01-01 00:00:00");
    // Nothing is due any more: a second pass leaves the rows alone.
    const std::string all = env.One(LOC_DATA, "SELECT group_concat(avga_cost || avga_vol || fuel_update) FROM ts_icao_fuel");
    CostLogic().CalcIcaoFuelCost();
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(avga_cost || avga_vol || fuel_update) FROM ts_icao_fuel"), all);
}

TEST_F(AirportFuelTest, AFailedRefillWritesNoStockButKeepsTheCleanUpAndTheNewPrices)
{
    Difficulty(1);
    Airport(1, 3);
    Airport(2, 3);
    Fuel(1, 1.0, 0, 0, "'2000-01-01 00:00:00'");  // due, prices due as well
    Fuel(9, 1.0, 5, 0);                           // orphan
    env.Exec(LOC_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON ts_icao_fuel BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(CostLogic().CalcIcaoFuelCost(), ErrorList);
    EXPECT_FALSE(Has(9));
    EXPECT_FALSE(Has(2));
    const FuelRow r = Row(1);
    EXPECT_EQ(r.avgaVol, 0.0);
    EXPECT_NEAR(r.avgaCost / static_cast<double>(1.98f), r.jetaCost / static_cast<double>(1.76f), 1e-6);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT fuel_update FROM ts_icao_fuel WHERE icao_id = 1"), "2000-01-01 00:00:00");
}

TEST_F(AirportFuelTest, AWithdrawalTakesAdvancePaidFuelFirstThenTheStock)
{
    Airport(1, 3);
    const struct {
        double paid, stock, kg;
        uint32_t engine;
        double leftKg, leftPaid, leftStock;
        bool shortage;
    } cases[] = {
        {150, 1000, 100, 12, 0, 50, 1000, false},
        {30, 500, 100, 12, 70, 0, 430, false},
        {0, 60, 100, 12, 100, 0, 0, true},
        {0, 60, -20, 12, -20, 0, 80, false},
        {30, 500, 100, 11, 70, 0, 430, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kg);
        env.Exec(LOC_DATA, "DELETE FROM ts_icao_fuel");
        Fuel(1, 0.8, c.stock, c.paid);
        env.Exec(LOC_DATA, "UPDATE ts_icao_fuel SET avga_cost = 2.0");
        double kg = c.kg;
        bool shortage = !c.shortage;
        double quoteKg = c.kg;
        bool quoteShort = true;
        const double quote = CostLogic().GetFuelPrice(1, &quoteKg, c.engine, &quoteShort);
        EXPECT_EQ(quoteKg, c.kg);
        EXPECT_FALSE(quoteShort);
        const double price = G_WRAPPER::Economy().CalcFuelPrice(1, &kg, c.engine, &shortage);
        const bool jet = c.engine == 12;
        const double perLitre = jet ? 0.8 : 2.0;
        const double litres = jet ? global_jet_kg_to_ltr(c.leftKg) : global_avgas_kg_to_ltr(c.leftKg);
        EXPECT_NEAR(quote, perLitre * (jet ? global_jet_kg_to_ltr(c.kg) : global_avgas_kg_to_ltr(c.kg)), 1e-9);
        EXPECT_EQ(kg, c.leftKg);
        EXPECT_EQ(shortage, c.shortage);
        EXPECT_NEAR(price, perLitre * litres, 1e-9);
        const FuelRow r = Row(1);
        EXPECT_EQ(jet ? r.addJeta : r.addAvga, c.leftPaid);
        EXPECT_EQ(jet ? r.jetaVol : r.avgaVol, c.leftStock);
        EXPECT_EQ(jet ? r.avgaVol : r.jetaVol, c.stock);
    }
    // No fuel row: free, and short on a withdrawal.
    double kg = 10;
    bool shortage = false;
    EXPECT_EQ(CostLogic().CalcFuelPrice(77, &kg, 12, &shortage), 0.0);
    EXPECT_TRUE(shortage);
}

}  // namespace
