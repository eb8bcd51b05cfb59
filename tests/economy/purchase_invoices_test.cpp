#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/invoice_entry_points.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class PurchaseInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"plane_name", "'Cub'"}, {"max_weight", "472.5"}});
        env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "3"}, {"plane_id", "7"}, {"account_id", "1"},
                                                      {"act_icao", "''"}, {"tail_number", "'D-EZOL'"}});
    }
    void Failure(const char* text, double price, int status = 2)
    {
        env.Insert(GAME_DATA, "tb_planes_failures",
                   {{"fail_row_id", std::to_string(++failRows_)}, {"owner_id", "3"}, {"plane_id", "7"},
                    {"account_id", "1"}, {"failure", std::string("'") + text + "'"},
                    {"repair_price", std::to_string(price)}, {"status", std::to_string(status)}});
    }
    // Sums at full precision, in position order.
    std::vector<double> Sums() const
    {
        std::vector<double> sums;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT ek_sum FROM tb_ek_pos ORDER BY ek_id, ek_pos_id");
        for (uint32_t r = 0; db.HasRow(r); ++r) sums.push_back(db.GetValue(0, static_cast<int32_t>(r)).GetDouble());
        return sums;
    }
    std::string Head() const
    {
        return One("SELECT ek_name || '|' || ek_txt || '|' || icao_nr || '|' || vk_type || '|' || ek_status "
                   "FROM tb_ek_head");
    }
    void Clear() const { env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head"); }

private:
    int failRows_ = 0;
};

TEST_F(PurchaseInvoicesTest, ARepairAwayFromAnAirportAddsTheSurchargeAndTheFixedCharge)
{
    Failure("Engine", 100.0);
    Failure("Engine", 100.0);  // the same failure twice: invoiced once
    Failure("Gear", 50.0);
    Failure("Flaps", 70.0, 1);  // not repaired yet
    const double expected = 110.00000014901161 + 55.000000074505806 + 280.0;
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKRepair(7, 3), expected);
    const std::vector<double> sums = Sums();
    ASSERT_EQ(sums.size(), 3u);
    EXPECT_EQ(sums[0], 110.00000014901161);
    EXPECT_EQ(sums[1], 55.000000074505806);
    EXPECT_EQ(sums[2], 280.0);
    EXPECT_EQ(One("SELECT group_concat(ek_pos_txt) FROM tb_ek_pos"), "Engine,Gear," + global_get_text(1107));
    EXPECT_EQ(Head(), global_get_text(1104) + "|" + global_get_text(1106) + "||20|20");
    EXPECT_EQ(One("SELECT group_concat(status) FROM (SELECT status FROM tb_planes_failures ORDER BY fail_row_id)"),
              "3,3,3,1");
    EXPECT_EQ(Balance(), "555.0");
    // Nothing repaired any more: nothing written.
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKRepair(7, 3), 0.0);
    EXPECT_EQ(env.Count(GAME_DATA, "tb_ek_head"), 1);
}

TEST_F(PurchaseInvoicesTest, ARepairAtAnAirportNamesItAndAReportedRepairTurnsTheSign)
{
    env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_icao = 'EDDF'");
    Failure("Engine", 100.004);
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKRepair(7, 3), 100.0);
    EXPECT_EQ(Head(), global_get_text(1104) + "|" + global_get_text(1272) + " EDDF|EDDF|20|20");
    Clear();

    env.Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_icao = ''");
    Failure("Gear", 10.0);
    Failure("Flaps", 20.0);
    AircraftData aircraft;
    aircraft.plane_id = 7;
    aircraft.owner_id = 3;
    EXPECT_DOUBLE_EQ(Einkauf().BuchEKRepair(aircraft, "Gear", -438.6, posting::kBook), 438.6);
    EXPECT_EQ(Sums(), std::vector<double>{438.6});
    EXPECT_EQ(Head(), global_get_text(1104) + "|" + global_get_text(1106) + "||20|20");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_planes_failures WHERE status = 3"), "3");
    EXPECT_EQ(Balance(), "461.4");
}

TEST_F(PurchaseInvoicesTest, AFailedRepairInvoiceLeavesTheFailuresWaiting)
{
    Failure("Engine", 100.0);
    Failure("Gear", 50.0);
    // The booking, the last step, is refused: nothing of the repair stays.
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE OF ek_status ON tb_ek_head WHEN NEW.ek_status = 20 "
                        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(Einkauf().BuchEKRepair(7, 3, posting::kBook), ErrorList);
    EXPECT_EQ(One("SELECT group_concat(status) FROM tb_planes_failures"), "2,2");
    EXPECT_EQ(env.Count(GAME_DATA, "tb_ek_head"), 0);
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(PurchaseInvoicesTest, FinesTakeTheBaseOfTheAircraftsWeight)
{
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKFineAltitude("EDDF", 7, 3), 350.5);
    EXPECT_EQ(One("SELECT ek_pos_txt FROM tb_ek_pos"), global_get_text(817) + " EDDF");
    EXPECT_EQ(Head(), global_get_text(818) + "|" + global_get_text(290) + "||90|20");
    Clear();
    env.Exec(GAME_DATA, "UPDATE ts_planes SET max_weight = 35000.1");
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKFineService(7, 3), 2800.199951171875);
    EXPECT_EQ(One("SELECT ek_pos_txt FROM tb_ek_pos"), global_get_text(1116) + " - Cub (D-EZOL)");
    Clear();
    // A speed fine of 0 is written and booked as well.
    EXPECT_DOUBLE_EQ(G_WRAPPER::BuchEKFineSpeed(0.0, 7, 3), 0.0);
    EXPECT_EQ(One("SELECT ek_pos_txt || '|' || ek_sum || '|' || status FROM tb_ek_pos"),
              global_get_text(974) + "|0.0|20");
    Clear();
    // A weight that is no number: no fine, nothing written.
    AircraftData aircraft;
    aircraft.max_weight = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Einkauf().SetEKFineAltitude("EDDF", aircraft, posting::kBook), 0.0);
    EXPECT_EQ(Einkauf().BuchEKFineService(aircraft, posting::kBook), 0.0);
    EXPECT_EQ(env.Count(GAME_DATA, "tb_ek_head"), 0);
    EXPECT_EQ(Balance(), "-2150.7");
}

TEST_F(PurchaseInvoicesTest, AnAircraftBoughtLowersTheBalance)
{
    G_WRAPPER::StoreCurrency(3);
    G_WRAPPER::SetAirplaneInvoice(250.0, "Cub", false);
    EXPECT_EQ(Head(), global_get_text(596) + "|Cub||80|20");
    EXPECT_EQ(One("SELECT ek_pos_txt || '|' || ek_sum || '|' || status FROM tb_ek_pos"),
              global_get_text(721) + " - Cub|250.0|20");
    EXPECT_EQ(One("SELECT waeh_id FROM tb_ek_head"), "3");
    EXPECT_EQ(Balance(), "750.0");
}

}  // namespace
