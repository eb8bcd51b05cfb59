#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/language.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/airport_lookups.h"
#include "game/settings.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class FuelInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        G_WRAPPER::ClearFBOCache();
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country", {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "5"}, {"icao_nr", "'LOWW'"}, {"icao_city", "'Wien'"},
                                             {"apsz_size", "5"}, {"country_id", "9001"}});
        env.Insert(LOC_DATA, "ts_icao_fuel",
                   {{"icao_id", "5"}, {"fuel_update", "'2099-01-01 00:00:00'"}, {"price_update", "'2099-01-01 00:00:00'"},
                    {"avga_cost", "1.215"}, {"jeta_cost", "0.6"}, {"avga_vol", "100"}, {"jeta_vol", "100"},
                    {"add_avga_vol", "0"}, {"add_jeta_vol", "0"}, {"max_avga_vol", "1000"}, {"max_jeta_vol", "1000"}});
    }
    void TearDown() override
    {
        G_WRAPPER::StoreUnitSystems(2, G_WRAPPER::GetDistanceUnitSystem());
        G_WRAPPER::ClearFBOCache();
        EconomyTest::TearDown();
    }
    void Fbo(const char* icao, bool main)
    {
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", main ? "1" : "2"}, {"account_id", "1"},
                                         {"icao", std::string("'") + icao + "'"}, {"gesperrt", "0"},
                                         {"main_fbo", main ? "1" : "0"}});
    }
    Table Positions() const
    {
        return Rows("SELECT ek_pos_txt, printf('%.2f', ek_sum), printf('%.2f', ek_rabatt), printf('%.2f', ek_me), ek_me_bez, status "
                    "FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
    }
    std::string Paid(const char* column) const { return env.One(LOC_DATA, std::string("SELECT ") + column + " FROM ts_icao_fuel"); }
};

TEST_F(FuelInvoicesTest, AnOrderChargesAtFifteenPerCentOffAndAddsThePaidStock)
{
    Einkauf().SetFuelInvoice(5, 0.0, 1000.0, 20);
    const std::string fuel = global_get_text(293);
    EXPECT_EQ(Positions(), (Table{{fuel + " / JETA", "600.00", "90.00", "1000.00", " KG", "20"}}));
    EXPECT_EQ(Rows("SELECT ek_name, ek_txt, icao_nr, vk_type FROM tb_ek_head"),
              (Table{{global_get_text(294), global_get_text(1228) + ": " + global_get_text(292) + " - LOWW Wien", "LOWW",
                      "10"}}));
    EXPECT_EQ(Paid("add_jeta_vol"), "1000.0");
    EXPECT_DOUBLE_EQ(std::stod(Balance()), 490.0);

    // 10 kg avgas at 1.215 is 12.15: charged as 12 (whole numbers round half
    // away from zero); pounds shown, mode 10 leaves the balance.
    G_WRAPPER::StoreUnitSystems(1, G_WRAPPER::GetDistanceUnitSystem());
    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head");
    Einkauf().SetFuelInvoice(5, 10.0, 0.0, 10);
    EXPECT_EQ(Positions(), (Table{{fuel + " / AVGAS", "12.00", "1.80", "22.05", " LBS", "10"}}));
    EXPECT_EQ(Paid("add_avga_vol"), "10.0");
    EXPECT_DOUBLE_EQ(std::stod(Balance()), 490.0);
}

TEST_F(FuelInvoicesTest, AFailedOrderLeavesStockAndBalance)
{
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON tb_ek_pos BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(Einkauf().SetFuelInvoice(5, 0.0, 1000.0, 20), ErrorList);
    EXPECT_EQ(Paid("add_jeta_vol"), "0.0");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
}

TEST_F(FuelInvoicesTest, ARefuellingDoublesWhenShortAndGrantsTheFboDiscount)
{
    const std::string fuel = global_get_text(293);
    const struct {
        const char* fbo;  // "" none, "main", "other"
        double price, kg;
        bool shortage;
        const char* sum;
        const char* rabatt;
        double discount, balance;
        int name;
    } cases[] = {
        {"", 40.0, 50, true, "80.00", "0.00", 0.0, 920.0, 294},
        {"main", 100.0, 50, false, "100.00", "10.00", 10.0, 910.0, 294},
        {"other", 100.0, 50, false, "100.00", "5.00", 5.0, 905.0, 294},
        // Handed back: recorded at 0, neither charged nor credited, no discount.
        {"main", -50.0, -20, false, "0.00", "0.00", 0.0, 1000.0, 295},
        {"", -50.0, -20, false, "0.00", "0.00", 0.0, 1000.0, 295},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; DELETE FROM ts_fbo; "
                            "UPDATE ts_account SET account_amount = 1000.0");
        G_WRAPPER::ClearFBOCache();
        if (std::string(c.fbo) == "main") Fbo("LOWW", true);
        if (std::string(c.fbo) == "other") Fbo("LOWW", false);
        double discount = 99;
        Einkauf().SetFuelInvoice(5, "LOWW", c.price, c.kg, 12, 20, &discount, c.shortage);
        EXPECT_NEAR(discount, c.discount, 1e-6);
        const std::string text = fuel + " / JETA" + (c.shortage ? " - " + global_get_text(1213) : std::string());
        const Table pos = Positions();
        ASSERT_EQ(pos.size(), 1u);
        EXPECT_EQ(pos[0][0], text);
        EXPECT_EQ(pos[0][1], c.sum);
        EXPECT_EQ(pos[0][2], c.rabatt);
        EXPECT_DOUBLE_EQ(std::stod(pos[0][3]), std::fabs(c.kg));  // the quantity, handed back too
        EXPECT_EQ(One("SELECT ek_name FROM tb_ek_head"), global_get_text(c.name));
        EXPECT_EQ(One("SELECT ek_txt FROM tb_ek_head"), global_get_text(292) + " - LOWW Wien");
        EXPECT_DOUBLE_EQ(std::stod(Balance()), c.balance);
    }
    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head");
    double discount = 0;
    Einkauf().SetFuelInvoice(77, "", 10.0, 5, 11, 10, &discount, false);
    EXPECT_EQ(One("SELECT ek_txt FROM tb_ek_head"), global_get_text(1118));
    EXPECT_EQ(Positions().at(0).at(0), fuel + " / AVGAS");
}

}  // namespace
