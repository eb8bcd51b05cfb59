#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "core/random.h"
#include "economy_fixture.h"
#include "game/aircraft_classes.h"
#include "game/airport_lookups.h"
#include "game/economy/invoice_ledger.h"
#include "game/settings.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class CharterTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(112);
        G_WRAPPER::ClearFBOCache();
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country", {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "5"}, {"icao_nr", "'LOWW'"}, {"icao_city", "'Wien'"},
                                             {"apsz_size", "5"}, {"country_id", "9001"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "6"}, {"icao_nr", "'LOWG'"}, {"icao_city", "'Graz'"},
                                             {"apsz_size", "2"}, {"country_id", "9001"}});
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", "5"}, {"fuel_update", "'2099-01-01 00:00:00'"}, {"price_update", "'2099-01-01 00:00:00'"},
                    {"avga_cost", "1.0"}, {"jeta_cost", "0.6"}, {"avga_vol", "1000"}, {"jeta_vol", "1000"},
                    {"add_avga_vol", "0"}, {"add_jeta_vol", "0"}, {"max_avga_vol", "1000"}, {"max_jeta_vol", "1000"}});
        plane.plane_id = 1;
        plane.plane_name = "Jet";
        plane.engine_type = 12;
        plane.max_weight = 5700.0f;
        plane.max_seats = 8;
        plane.max_payload = 1200.0f;
        plane.cruise_speed = 250.0f;
        plane.max_fuel = 2000.0f;
        plane.max_thrust = 3000.0f;
        plane.sfc_jet = 0.5f;
        plane.engine_cnt = 2;
    }
    void TearDown() override
    {
        global_random_unseed();
        G_WRAPPER::SetAccountCache(0, G_WRAPPER::GetPilotWeight(), XString(), XString());
        G_WRAPPER::StoreUnitSystems(2, G_WRAPPER::GetDistanceUnitSystem());
        G_WRAPPER::ClearFBOCache();
        EconomyTest::TearDown();
    }
    static void Difficulty(uint32_t d) { G_WRAPPER::SetAccountCache(d, G_WRAPPER::GetPilotWeight(), XString(), XString()); }
    void MainFbo()
    {
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'LOWW'"}, {"gesperrt", "0"},
                                         {"main_fbo", "1"}});
        G_WRAPPER::ClearFBOCache();
    }
    Table Positions() const
    {
        return Rows("SELECT ek_pos_txt, printf('%.2f', ek_sum), printf('%.2f', ek_rabatt), printf('%.2f', ek_me), "
                    "ek_me_bez, status FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
    }
    std::string Stock() const { return env.One(LOC_DATA, "SELECT jeta_vol FROM ts_icao_fuel WHERE icao_id = 5"); }
    static std::string F2(double v)
    {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }
    AircraftData plane;
};

TEST_F(CharterTest, ThePriceIsSeatsAndPayloadByTheHoursAtSixtyPerCentPlusTheFuel)
{
    // One seat and no payload above 70 kg a seat: the fuel part alone.
    AircraftData bare = plane;
    bare.max_seats = 1;
    bare.max_payload = 60.0f;
    const double fuel = Einkauf().CalcCharterCost(bare, 60);
    EXPECT_GT(fuel, 0.0);
    EXPECT_DOUBLE_EQ(fuel, static_cast<double>(static_cast<float>(G_WRAPPER::CalcEngineValue(bare)) * 1.25f * 0.5f));
    EXPECT_DOUBLE_EQ(Einkauf().CalcCharterCost(bare, 600), fuel);

    // Seats only (payload exactly 70 kg a seat): 7 x rate x 0.75 x 0.6 an hour.
    AircraftData seats = plane;
    seats.max_payload = 560.0f;
    const double rate = G_WRAPPER::GetRandomCruiseSpeed(seats, false);
    ASSERT_GT(rate, 0.0);
    const double hour = Einkauf().CalcCharterCost(seats, 60) - fuel;
    EXPECT_NEAR(hour, 7 * rate * 0.75 * static_cast<double>(0.6f), 1e-6);
    // At least one hour: -5, 0 and 30 minutes cost an hour; 150 minutes 2.5.
    for (double minutes : {-5.0, 0.0, 30.0}) EXPECT_NEAR(Einkauf().CalcCharterCost(seats, minutes) - fuel, hour, 1e-6);
    EXPECT_NEAR(Einkauf().CalcCharterCost(seats, 150) - fuel, 2.5 * hour, 1e-6);

    // The payload part adds (payload - 70 x seats) x 0.75 x factor.
    const double factor = G_WRAPPER::GetClassCostFactor(plane, false);
    EXPECT_NEAR(Einkauf().CalcCharterCost(plane, 60) - fuel - hour, 640 * 0.75 * factor * static_cast<double>(0.6f),
                1e-6);
    EXPECT_EQ(plane.fast_small_cabin, G_WRAPPER::GetWeightClass(5700.0, 8, 250.0));
}

TEST_F(CharterTest, AnOwnedAircraftOrDifficultyTwoWritesNoFuel)
{
    plane.owner_id = 1;
    double price = 7, discount = 7;
    EXPECT_EQ(Einkauf().SetCharterCost("LOWW", 45, 100, &price, &discount, plane, 5, ""), 0.0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
    EXPECT_EQ(price, 7);
    EXPECT_EQ(discount, 7);

    plane.owner_id = 0;
    Difficulty(2);
    const double charter = Einkauf().SetCharterCost("LOWG", "LOWW", 90, 100, &price, &discount, plane, 5, "Crew");
    EXPECT_GT(charter, 0.0);
    EXPECT_EQ(price, 7);
    EXPECT_EQ(discount, 0);
    EXPECT_EQ(Positions(), (Table{{global_get_text(564) + ": Jet", F2(charter), "0.00", "1.50", "min", "5"}}));
    EXPECT_EQ(Rows("SELECT ek_name, ek_txt, icao_nr, vk_type FROM tb_ek_head"),
              (Table{{global_get_text(564), global_get_text(291) + " - LOWG: Crew", "LOWG", "70"}}));
    EXPECT_EQ(Stock(), "1000.0");
}

TEST_F(CharterTest, FortyFiveMinutesAtDifficultyOneShowTheFuelFree)
{
    Difficulty(1);
    double price = 0, discount = 0;
    // 100 kg of jet fuel: 125 l at 0.6 = 75.00, shown in pounds.
    G_WRAPPER::StoreUnitSystems(1, G_WRAPPER::GetDistanceUnitSystem());
    const double charter = Einkauf().SetCharterCost("LOWW", 45, 100, &price, &discount, plane, 20, "");
    const Table pos = Positions();
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos[0][1], F2(charter));
    EXPECT_EQ(pos[1], (Table::value_type{global_get_text(1247), "75.00", "75.00", "220.50", " LBS", "20"}));
    EXPECT_NEAR(price, 75.0, 1e-9);
    EXPECT_NEAR(discount, 75.0, 1e-9);
    EXPECT_EQ(Stock(), "900.0");
    EXPECT_NEAR(std::stod(Balance()), 1000.0 - std::stod(F2(charter)), 1e-6);
}

TEST_F(CharterTest, TwoHoursAtDifficultyThreeChargeTheSecondHourWithTheMainFboDiscount)
{
    Difficulty(3);
    MainFbo();
    double price = 0, discount = 0;
    Einkauf().SetCharterCost("LOWW", 120, 200, &price, &discount, plane, 5, "");
    const Table pos = Positions();
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(pos[1], (Table::value_type{global_get_text(1247), "75.00", "75.00", "100.00", " KG", "5"}));
    EXPECT_EQ(pos[2], (Table::value_type{global_get_text(293) + " / JETA", "75.00", "11.25", "100.00", " KG", "5"}));
    EXPECT_NEAR(price, 150.0, 1e-6);
    EXPECT_NEAR(discount, 86.25, 1e-6);
    EXPECT_EQ(Stock(), "800.0");
}

TEST_F(CharterTest, AShortStockAddsTheSurchargeLine)
{
    Difficulty(1);
    env.Exec(LOC_DATA, "UPDATE ts_icao_fuel SET jeta_vol = 50");
    double price = 0, discount = 0;
    Einkauf().SetCharterCost("LOWW", 45, 100, &price, &discount, plane, 5, "");
    const Table pos = Positions();
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(pos[2][0], global_get_text(293) + " / JETA - " + global_get_text(1213));
    EXPECT_EQ(pos[2][1], F2(std::stod(pos[1][1]) * static_cast<double>(0.15f)));
    EXPECT_EQ(pos[2][2], "0.00");
    EXPECT_NEAR(price, std::stod(pos[1][1]) * (1 + static_cast<double>(0.15f)), 0.01);
}

TEST_F(CharterTest, AFailedInvoiceTakesNoFuel)
{
    Difficulty(1);
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON tb_ek_pos WHEN NEW.ek_pos_id = 2 BEGIN SELECT RAISE(ABORT, 'no'); END");
    double price = 0, discount = 0;
    EXPECT_THROW(Einkauf().SetCharterCost("LOWW", 45, 100, &price, &discount, plane, 20, ""), ErrorList);
    EXPECT_EQ(Stock(), "1000.0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
    EXPECT_EQ(Balance(), "1000.0");
}

}  // namespace
