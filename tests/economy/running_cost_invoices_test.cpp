#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "economy_fixture.h"
#include "game/aircraft_classes.h"
#include "game/economy/invoice_ledger.h"
#include "game/settings.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class RunningCostInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        env.Exec(LOC_DATA, "DELETE FROM ts_country WHERE country_id = 9001");
        env.Insert(LOC_DATA, "ts_country", {{"country_id", "9001"}, {"continent_id", "1"}, {"country_bez", "'Austria'"}});
        Airport(5, "LOWW", "Wien", 7);
        Airport(6, "LOWG", "Graz", 8);
        Airport(7, "LOWK", "Klagenfurt", 3);
        Airport(8, "LOWL", "Linz", 4);
    }
    void TearDown() override
    {
        G_WRAPPER::SetAccountCache(0, G_WRAPPER::GetPilotWeight(), XString(), XString());
        EconomyTest::TearDown();
    }
    void Airport(int id, const char* icao, const char* city, int size)
    {
        env.Insert(LOC_DATA, "ts_icao_loc",
                   {{"icao_id", std::to_string(id)}, {"icao_nr", std::string("'") + icao + "'"},
                    {"icao_city", std::string("'") + city + "'"}, {"apsz_size", std::to_string(size)},
                    {"country_id", "9001"}, {"icao_lat", "48.0"}, {"icao_lon", "16.0"}});
    }
    static std::string T(int id) { return global_get_text(id); }
    Table Heads() const
    {
        return Rows("SELECT ek_name, ek_txt, icao_nr, vk_type, ek_status FROM tb_ek_head ORDER BY ek_id");
    }
    // Positions with their sums at full precision.
    Table Positions() const
    {
        return Rows("SELECT ek_id, ek_pos_txt, printf('%.15g', ek_sum), printf('%.15g', ek_me), ek_me_bez, status "
                    "FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
    }
    std::vector<double> Sums() const
    {
        std::vector<double> sums;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT ek_sum FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
        for (uint32_t r = 0; db.HasRow(r); ++r) sums.push_back(db.GetValue(0, static_cast<int32_t>(r)).GetDouble());
        return sums;
    }
    static void Difficulty(uint32_t d)
    {
        G_WRAPPER::SetAccountCache(d, G_WRAPPER::GetPilotWeight(), XString(), XString());
    }
};

TEST_F(RunningCostInvoicesTest, AirportDescriptionsUseTheSizeLimitOfEachIssuer)
{
    // FBO rent: small up to class 7; parking: small up to class 3.
    Einkauf().SetFBOInvoice(100.0, "LOWW", true, 20);
    Einkauf().SetFBOInvoice(100.0, "LOWG", true, 20);
    Einkauf().SetParkingInvoice("LOWK", 10.0, true, 20, "Tie down for Cub \\ D-EZOL");
    Einkauf().SetParkingInvoice("LOWL", 10.0, true, 20, "Hangar for Cub \\ D-EZOL");
    EXPECT_EQ(Heads(), (Table{{T(297), T(291) + " - LOWW Wien", "LOWW", "20", "20"},
                              {T(297), T(292) + " - LOWG Graz", "LOWG", "20", "20"},
                              {T(879), T(291) + " - LOWK Klagenfurt", "LOWK", "30", "20"},
                              {T(879), T(292) + " - LOWL Linz", "LOWL", "30", "20"}}));
    EXPECT_EQ(Positions(), (Table{{"1", T(298), "100", "1", "", "20"},
                                  {"2", T(298), "100", "1", "", "20"},
                                  {"3", "Tie down for Cub \\ D-EZOL", "10", "1", "", "20"},
                                  {"4", "Hangar for Cub \\ D-EZOL", "10", "1", "", "20"}}));
    EXPECT_EQ(Balance(), "780.0");
}

TEST_F(RunningCostInvoicesTest, AnUnknownAirportWritesNoRentAndARefundRaisesTheBalance)
{
    Einkauf().SetFBOInvoice(100.0, "XXXX", true, 20);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
    Einkauf().SetFBOInvoice(-500.004, "LOWW", true, 20);
    EXPECT_EQ(Positions(), (Table{{"1", T(298), "-500", "1", "", "20"}}));
    EXPECT_EQ(Balance(), "1500.0");
}

TEST_F(RunningCostInvoicesTest, LoanRatesCarryTheirNumberAndTheOpenRateSurcharge)
{
    Einkauf().SetLoanInvoice(1000.004, "Bank", 3, 12, 20, false);
    Einkauf().SetLoanInvoice(1000.0, "Bank", 4, 12, 20, true);
    EXPECT_EQ(Heads(), (Table{{T(1380), "", "", "20", "20"}, {T(1387), "Bank", "", "20", "20"}}));
    const Table positions = Positions();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[0][1], "Rate: 3 \\ 12");
    EXPECT_EQ(positions[1][1], "Rate: 4 \\ 12");
    EXPECT_EQ(positions[2][1], T(1386));
    EXPECT_EQ(Sums(), (std::vector<double>{1000.0, 1000.0, 85.00000089406967}));
}

TEST_F(RunningCostInvoicesTest, AnInspectionAwayFromAnAirportAddsTheMobileTeam)
{
    Einkauf().SetInspectionInvoice(1, 2, "", 120.456, 1.5, 20);
    Einkauf().SetInspectionInvoice(1, 2, std::string(1, '\0'), 10.0, 1.0, 20);
    Einkauf().SetInspectionInvoice(1, 2, "LOWW", 50.0, 2.0, 20);
    EXPECT_EQ(Heads(), (Table{{T(1274), T(1106), "", "20", "20"},
                              {T(1274), T(1106), "", "20", "20"},
                              {T(1274), T(1272) + " - LOWW Wien", "LOWW", "20", "20"}}));
    EXPECT_EQ(Positions(), (Table{{"1", T(1274), "120.46", "1.5", "h", "20"},
                                  {"1", T(1107), "280", "1", "", "20"},
                                  {"2", T(1274), "10", "1", "h", "20"},
                                  {"2", T(1107), "280", "1", "", "20"},
                                  {"3", T(1274), "50", "2", "h", "20"}}));
}

TEST_F(RunningCostInvoicesTest, ParkingOfNothingOpensAnEmptyHeadThatTheEraseRemoves)
{
    Einkauf().SetParkingInvoice("LOWK", 0.0, true, 20, "Hangar");
    EXPECT_EQ(Heads(), (Table{{T(879), T(291) + " - LOWK Klagenfurt", "LOWK", "30", "1"}}));
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_pos"), "0");
    EXPECT_EQ(Balance(), "1000.0");
    Einkauf().ErasePendingInvoices();
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
}

TEST_F(RunningCostInvoicesTest, SalaryAndTrainingNameTheEmployee)
{
    env.Insert(GAME_DATA, "ts_employee", {{"empl_id", "4"}, {"account_id", "1"}, {"vorname", "'Anna'"},
                                          {"nachname", "'Berg'"}});
    // The hours as shown with the English separators.
    const uint32_t separator = G_WRAPPER::GetWaehSeperator();
    G_WRAPPER::SetWaehSeperator(2);
    Einkauf().SetEmployeeInvoice(30.004, 1.5, "Berg, Anna", 20);
    G_WRAPPER::SetWaehSeperator(separator);
    Einkauf().SetShoolInvoice(4, 99.999, 20);
    Einkauf().SetShoolInvoice(77, 10.0, 20);
    EXPECT_EQ(Heads(), (Table{{T(1195), "Berg, Anna", "", "20", "20"},
                              {T(294), T(1232), "", "110", "20"},
                              {T(294), T(1232), "", "110", "20"}}));
    EXPECT_EQ(Positions(), (Table{{"1", T(47) + " - 1.50", "30", "1", "", "20"},
                                  {"2", "Anna, Berg", "100", "1", "", "20"},
                                  {"3", ", ", "10", "1", "", "20"}}));
}

TEST_F(RunningCostInvoicesTest, IncomeTaxIsChargedAndNamedAtTheDifficultysRate)
{
    struct Row {
        uint32_t difficulty;
        double tax;
        const char* percent;
    };
    const std::vector<Row> rows = {
        {1, 189.9999976158142, "19"}, {2, 100.00000149011612, "10"}, {3, 219.9999988079071, "22"}, {4, 0.0, "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.difficulty);
        env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head;");
        Difficulty(row.difficulty);
        EXPECT_DOUBLE_EQ(Einkauf().SetIncomeTaxInvoice(1000.0, "", 5), row.tax);
        // The pending tax head takes later tax of the month; the text is appended.
        Einkauf().SetIncomeTaxInvoice(1000.0, "Leg 2", 5);
        EXPECT_EQ(Heads(), (Table{{T(294), T(1535), "", "80", "1"}}));
        const std::string line = T(1534) + " - (Flat) " + row.percent + " Percent";
        const Table positions = Positions();
        ASSERT_EQ(positions.size(), 2u);
        EXPECT_EQ(positions[0][1], line);
        EXPECT_EQ(positions[0][5], "5");
        EXPECT_EQ(Sums(), (std::vector<double>{row.tax, row.tax}));
    }
    EXPECT_EQ(Einkauf().SetIncomeTaxInvoice(0.0, "", 5), 0.0);
    EXPECT_EQ(Einkauf().SetIncomeTaxInvoice(-10.0, "", 5), 0.0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_pos"), "2");
    EXPECT_EQ(Balance(), "1000.0");

    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head;");
    Einkauf().SetIncomeTaxInvoice(1000.0, "Leg 2", 5);
    EXPECT_EQ(One("SELECT ek_txt FROM tb_ek_head"), T(1535) + ": Leg 2");
}

TEST_F(RunningCostInvoicesTest, ACharterRetrievalIsPricedForSixTenthsOfTheFlightTime)
{
    env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "1"}, {"plane_name", "'Jet'"}});
    env.Insert(GAME_DATA, "tt_charter", {{"charter_id", "1"}, {"plane_id", "1"}, {"account_id", "1"},
                                         {"act_icao", "'LOWG'"}, {"home_icao", "'LOWK'"}, {"act_lat", "48.0"},
                                         {"act_lon", "16.0"}, {"home_lat", "50.0"}, {"home_lon", "8.0"}});
    AircraftData plane;
    plane.plane_id = 1;
    plane.engine_type = 12;
    plane.max_weight = 5700.0f;
    plane.max_seats = 8;
    plane.max_payload = 1200.0f;
    plane.cruise_speed = 250.0f;
    plane.max_fuel = 2000.0f;
    plane.max_thrust = 3000.0f;
    plane.sfc_jet = 0.5f;
    plane.engine_cnt = 2;

    // No charter row for this route: nothing.
    Einkauf().SetCharterRetrievalInvoice(plane, "LOWW", "LOWK", 20);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");

    const double flight = G_WRAPPER::CalcFlightTimeBetween(plane, 48.0, 16.0, 50.0, 8.0);
    ASSERT_GT(flight, 100.0);
    AircraftData copy = plane;
    const double expected = Einkauf().CalcCharterCost(copy, flight * 0.6000000238418579);
    copy = plane;
    ASSERT_NE(expected, Einkauf().CalcCharterCost(copy, flight));
    Einkauf().SetCharterRetrievalInvoice(plane, "LOWG", "LOWK", 20);
    EXPECT_EQ(Heads(), (Table{{T(678), T(291) + " - LOWK Klagenfurt", "", "60", "20"}}));
    std::string line = T(679);
    global_str_replace_all(line, "#?1", "Jet");
    global_str_replace_all(line, "#?2", "LOWG");
    global_str_replace_all(line, "#?3", "LOWK");
    EXPECT_EQ(Rows("SELECT ek_pos_txt FROM tb_ek_pos"), (Table{{line}}));
    EXPECT_EQ(Sums(), (std::vector<double>{expected}));
    // Home at a class 4 airport: the large label.
    env.Exec(GAME_DATA, "UPDATE tt_charter SET home_icao = 'LOWL'");
    Einkauf().SetCharterRetrievalInvoice(plane, "LOWG", "LOWL", 20);
    EXPECT_EQ(One("SELECT ek_txt FROM tb_ek_head WHERE ek_id = 2"), T(292) + " - LOWL Linz");
}

TEST_F(RunningCostInvoicesTest, AFailedPositionLeavesNoHeadAndRaisesTheIssuersCode)
{
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON tb_ek_pos BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(Einkauf().SetFBOInvoice(100.0, "LOWW", true, 20), ErrorList);
    EXPECT_THROW(Einkauf().SetLoanInvoice(100.0, "Bank", 1, 2, 20, false), ErrorList);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head"), "0");
    EXPECT_EQ(Balance(), "1000.0");
}

}  // namespace
