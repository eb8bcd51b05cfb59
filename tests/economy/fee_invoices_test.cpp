#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "economy_fixture.h"
#include "game/airport_lookups.h"
#include "game/economy/invoice_ledger.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class FeeInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        G_WRAPPER::ClearFBOCache();
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country", {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "5"}, {"icao_nr", "'LOWW'"}, {"icao_city", "'Wien'"},
                                             {"apsz_size", "5"}, {"country_id", "9001"}});
        env.Exec(GAME_DATA, "DELETE FROM ts_airport_cost");
        // Size 5, 0 to 5700 kg: start 100.00, emission 10.00 a tonne, hourly 40.00, 5.23 a passenger.
        int id = 1;
        for (const auto& [type, sum] : std::vector<std::pair<int, const char*>>{{1, "100"}, {3, "10"}, {4, "40"}, {5, "5.23"}})
            env.Insert(GAME_DATA, "ts_airport_cost",
                       {{"apc_id", std::to_string(id++)}, {"apc_update", "'2099-01-01 00:00:00'"}, {"apsz_size", "5"},
                        {"cost_type", std::to_string(type)}, {"from_mtom", "0"}, {"to_mtom", "5700"}, {"apc_sum", sum}});
        plane.plane_id = 1;
        plane.max_weight = 2000.0f;
    }
    void TearDown() override
    {
        G_WRAPPER::ClearFBOCache();
        EconomyTest::TearDown();
    }
    void Fbo(bool main)
    {
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", main ? "1" : "2"}, {"account_id", "1"}, {"icao", "'LOWW'"},
                                         {"gesperrt", "0"}, {"main_fbo", main ? "1" : "0"}});
        G_WRAPPER::ClearFBOCache();
    }
    Table Positions() const
    {
        return Rows("SELECT ek_pos_txt, printf('%.2f', ek_sum), printf('%.2f', ek_rabatt), printf('%.2f', ek_me), "
                    "ek_me_bez, ek_pos_id FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
    }
    static std::string T(int id) { return global_get_text(id); }
    AircraftData plane;
};

TEST_F(FeeInvoicesTest, NoFeeRowsWriteNothing)
{
    env.Exec(GAME_DATA, "DELETE FROM ts_airport_cost");
    std::vector<FeeRow> rows{{1, 5.0, 0.0}};
    double discount = 9, hourly = 9, pax = 9;
    EXPECT_EQ(Einkauf().SetAirportFeesInvoice(plane, "LOWW", 3, 20, rows, true, &discount, &hourly, &pax), 0.0);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(discount + hourly + pax, 0.0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(FeeInvoicesTest, ThePlayersInvoiceChargesHalfAnHourAndThePassengers)
{
    std::vector<FeeRow> rows;
    double discount = 0, hourly = 0, pax = 0;
    EXPECT_DOUBLE_EQ(Einkauf().SetAirportFeesInvoice(plane, "LOWW", 3, 5, rows, true, &discount, &hourly, &pax),
                     155.69);
    EXPECT_EQ(Positions(), (Table{{T(300), "100.00", "0.00", "1.00", "", "1"},
                                  {T(301), "20.00", "0.00", "1.00", "", "2"},
                                  {T(302), "20.00", "0.00", "0.50", "h", "3"},
                                  {T(303), "15.69", "0.00", "1.00", "", "4"}}));
    EXPECT_EQ(Rows("SELECT ek_name, ek_txt, icao_nr, vk_type FROM tb_ek_head"),
              (Table{{T(299), T(292) + " - LOWW Wien", "LOWW", "40"}}));
    EXPECT_DOUBLE_EQ(hourly, 20.0);
    EXPECT_DOUBLE_EQ(pax, 15.69);
    EXPECT_EQ(Balance(), "1000.0");

    // Without the flag no hourly fee; a second invoice this month joins the
    // open head, and booking it books both.
    Einkauf().SetAirportFeesInvoice(plane, "LOWW", 1, 20, rows, false, &discount, &hourly, &pax);
    EXPECT_EQ(hourly, 0.0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "1");
    const Table pos = Positions();
    ASSERT_EQ(pos.size(), 7u);
    EXPECT_EQ(pos[6], (Table::value_type{T(303), "5.23", "0.00", "1.00", "", "7"}));
    EXPECT_DOUBLE_EQ(std::stod(Balance()), 1000.0 - 155.69 - 125.23);
}

TEST_F(FeeInvoicesTest, FboDiscountsAndTheEmployeesInvoice)
{
    struct {
        bool main;
        const char* start;
        const char* pax;
        size_t count;
    } cases[] = {{true, "60.00", "3.14", 3u}, {false, "25.00", "1.31", 4u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; DELETE FROM ts_fbo");
        Fbo(c.main);
        std::vector<FeeRow> rows;
        double discount = 0, hourly = 0, pax = 0;
        Einkauf().SetAirportFeesInvoice(plane, "LOWW", 3, 5, rows, true, &discount, &hourly, &pax);
        const Table pos = Positions();
        ASSERT_EQ(pos.size(), c.count);
        EXPECT_EQ(pos[0][2], c.start);
        EXPECT_EQ(pos.back()[2], c.pax);
        double sum = 0;
        for (const auto& p : pos) sum += std::stod(p[2]);
        EXPECT_NEAR(discount, sum, 0.01);
        // Settled and booked, the head's net is the fees before the FBO
        // discount and its gross what the account pays: net - discount + tax.
        Einkauf e;
        e.AbrechOpenEKs();
        const double paid = e.BuchOpenEKs();
        EXPECT_EQ(One("SELECT printf('%.2f|%.2f|%.2f|%.2f', ek_net, ek_rab, ek_tax, ek_brut) FROM tb_ek_head"),
                  c.main ? "135.69|75.14|0.00|60.55" : "155.69|36.31|0.00|119.38");
        EXPECT_NEAR(paid, std::stod(One("SELECT ek_brut FROM tb_ek_head")), 1e-9);
    }

    // The employee's invoice: the remark in the head, no hourly fee.
    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; DELETE FROM ts_fbo");
    G_WRAPPER::ClearFBOCache();
    std::vector<FeeRow> rows;
    double discount = 0, hourly = 0, pax = 0;
    EXPECT_DOUBLE_EQ(Einkauf().SetAirportFeesInvoice(plane, "Crew", "LOWW", 2, 5, rows, true, &discount, &hourly, &pax),
                     130.46);
    EXPECT_EQ(One("SELECT ek_txt FROM tb_ek_head"), T(292) + " - LOWW : Crew");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_pos WHERE ek_me_bez = 'h'"), "0");
}

}  // namespace
