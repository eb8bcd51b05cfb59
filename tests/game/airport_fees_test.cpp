#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_ledger.h"
#include "game/airport_fees.h"

namespace {

using ledgertest::LedgerTest;

class AirportFeesTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "1"}, {"icao_nr", "'EDDF'"}, {"apsz_size", "3"}});
        int id = 1;
        auto cost = [&](int size, int kind, double from, double to, double sum) {
            env.Insert(GAME_DATA, "ts_airport_cost",
                       {{"apc_id", std::to_string(id++)}, {"apsz_size", std::to_string(size)},
                        {"cost_type", std::to_string(kind)}, {"from_mtom", std::to_string(from)},
                        {"to_mtom", std::to_string(to)}, {"apc_sum", std::to_string(sum)}});
        };
        cost(3, 3, 10000.0, 20000.0, 4.0);
        cost(3, 1, 0.0, 12500.0, 100.0);
        cost(3, 1, 12500.0, 30000.0, 50.0);
        cost(3, 4, 0.0, 99999.0, 80.0);
        cost(4, 1, 0.0, 99999.0, 999.0);
    }

    void Fbo(int main, int locked)
    {
        env.Insert(GAME_DATA, "ts_fbo",
                   {{"fbo_id", "5"}, {"account_id", "1"}, {"icao", "'EDDF'"}, {"main_fbo", std::to_string(main)},
                    {"gesperrt", std::to_string(locked)}});
    }

    static const FeeRow* Kind(const std::vector<FeeRow>& list, uint32_t kind)
    {
        for (const FeeRow& row : list)
            if (row.cost_type == kind) return &row;
        return nullptr;
    }
};

TEST_F(AirportFeesTest, FeesByWeightWithTheEdgesAndTheMergedKinds)
{
    std::vector<FeeRow> list;
    G_WRAPPER::CalcFees(list, "EDDF", 12500.0);
    ASSERT_EQ(list.size(), 3u);
    // In the order the kinds first appear.
    EXPECT_EQ(list[0].cost_type, 3u);
    EXPECT_DOUBLE_EQ(list[0].fee, 50.0);
    // Both kind-1 bands end or begin at 12,500 kg: merged.
    EXPECT_DOUBLE_EQ(Kind(list, 1)->fee, 150.0);
    EXPECT_DOUBLE_EQ(Kind(list, 4)->fee, 80.0);
    for (const FeeRow& row : list) EXPECT_DOUBLE_EQ(row.discount, 0.0);

    // The lower edge of the kind-3 band, added to the list passed in.
    G_WRAPPER::CalcFees(list, "EDDF", 10000.0);
    EXPECT_DOUBLE_EQ(Kind(list, 3)->fee, 90.0);
    EXPECT_DOUBLE_EQ(Kind(list, 1)->fee, 250.0);

    std::vector<FeeRow> beyond;
    G_WRAPPER::CalcFees(beyond, "EDDF", 20000.5);
    EXPECT_EQ(Kind(beyond, 3), nullptr);
}

TEST_F(AirportFeesTest, TheCompanysFboDiscountsTheFees)
{
    struct Case {
        int main;
        int locked;
        double factor;
        double kind4;
    };
    for (const Case c : {Case{1, 0, static_cast<double>(0.6f), 0.0}, Case{0, 0, 0.25, 80.0},
                         Case{1, 1, 0.0, 80.0}}) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.locked));
        env.Exec(GAME_DATA, "DELETE FROM ts_fbo");
        Fbo(c.main, c.locked);
        std::vector<FeeRow> list;
        AircraftData aircraft;
        aircraft.max_weight = 12500.0f;
        double sum = -1.0;
        G_WRAPPER::GetFeesSum(list, "EDDF", &sum, aircraft);
        double discounts = 0.0;
        for (const FeeRow& row : list) {
            EXPECT_DOUBLE_EQ(row.discount, row.fee * c.factor);
            discounts += row.discount;
        }
        EXPECT_DOUBLE_EQ(Kind(list, 4)->fee, c.kind4);
        EXPECT_DOUBLE_EQ(sum, discounts);
    }
}

TEST_F(AirportFeesTest, FeesWithTheRunwaysAndHelipadsForDisplay)
{
    // A land runway, a helipad and a water runway, in that order.
    env.Exec(LOC_DATA,
             "INSERT INTO ts_icao_runways (rwy_id, icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
             "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) VALUES "
             "(1, 1, 50.0, 8.5, 50.1, 8.6, 45, 225, 1, '07/25', 45, 1, 1), "
             "(2, 1, 50.0, 8.5, 50.0, 8.5, 0, 0, 3, 'H1', 20, 0, 0), "
             "(3, 1, 50.0, 8.5, 50.1, 8.5, 0, 180, 2, '18W/36W', 60, 0, 13)");
    Fbo(0, 0);
    std::vector<FeeRow> list;
    std::vector<RunwayData> runways;
    std::vector<XString> helipads;
    uint32_t runwayCount = 9, helipadCount = 9;
    double sum = -1.0;
    AircraftData aircraft;
    aircraft.max_weight = 12500.0f;
    G_WRAPPER::CalcFees(list, "EDDF", &sum, aircraft, &runwayCount, runways, &helipadCount, helipads);
    EXPECT_EQ(runwayCount, 2u);
    ASSERT_EQ(runways.size(), 2u);
    EXPECT_EQ(runways[0].rwy_bez, "07/25 (Asphalt)");
    EXPECT_EQ(runways[1].rwy_type, 2);
    EXPECT_EQ(helipadCount, 1u);
    EXPECT_EQ(helipads, std::vector<XString>{"H1"});
    EXPECT_DOUBLE_EQ(sum, (50.0 + 150.0 + 80.0) * 0.25);

    // An airport the database does not know: no runways, no fees, no failure.
    std::vector<FeeRow> none;
    std::vector<RunwayData> noRunways;
    std::vector<XString> noHelipads;
    G_WRAPPER::CalcFees(none, "XXXX", &sum, aircraft, &runwayCount, noRunways, &helipadCount, noHelipads);
    EXPECT_EQ(runwayCount + helipadCount + noRunways.size() + noHelipads.size() + none.size(), 0u);
    EXPECT_DOUBLE_EQ(sum, 0.0);
}

TEST_F(AirportFeesTest, FboRentBySize)
{
    const double rent[11] = {0.0, 350.0, 850.0, 1250.0, 1850.0, 1950.0, 2180.0, 2550.0, 150.0, 150.0, 0.0};
    for (int size = 0; size <= 10; ++size) {
        SCOPED_TRACE(size);
        env.Exec(LOC_DATA, "UPDATE ts_icao_loc SET apsz_size = " + std::to_string(size));
        EXPECT_DOUBLE_EQ(G_WRAPPER::GetFBOCost("EDDF"), rent[size]);
    }
    EXPECT_EQ(ErrorLines("2003101706"), 2);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFBOCost("XXXX"), 0.0);
    EXPECT_EQ(ErrorLines("2003101706"), 3);
    EXPECT_NE(env.ErrorLog().find("apsz_size 0nicht bekannt"), std::string::npos);
}

TEST_F(AirportFeesTest, HangarPriceByBandAndTheUnknownBand)
{
    env.Insert(GAME_DATA, "ts_hangar_cost",
               {{"hangar_id", "1"}, {"apsz_size", "3"}, {"parking_type", "2"}, {"from_mtom", "0"},
                {"to_mtom", "5700"}, {"hangar_sum", "120.0"}});
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetHangarCost("EDDF", 5700.0, 2), 120.0);
    EXPECT_EQ(ErrorLines("2006130951"), 0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetHangarCost("EDDF", 5700.0, 1), 0.0);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetHangarCost("EDDF", 5800.0, 2), 0.0);
    EXPECT_EQ(ErrorLines("2006130951"), 2);
    EXPECT_NE(env.ErrorLog().find("hangar_sum 3nicht bekannt"), std::string::npos);
}

}  // namespace
