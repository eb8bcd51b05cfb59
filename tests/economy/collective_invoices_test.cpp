#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/invoice_entry_points.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "support/time_zone.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class CollectiveInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        SetClock(2025, 5, 15);
    }
    // A head of the side with one position per text (each of amount sum).
    void Head(const char* side, int id, const std::string& date, int currency, const std::vector<std::string>& texts,
              double sum, int status = 20, int account = 1)
    {
        const std::string p = side;
        const std::string key = std::to_string(id);
        const double total = sum * static_cast<double>(texts.size());
        env.Insert(GAME_DATA, "tb_" + p + "_head",
                   {{p + "_id", key}, {"account_id", std::to_string(account)}, {p + "_date", "'" + date + " 10:00:00'"},
                    {"waeh_id", std::to_string(currency)}, {p + "_brut", std::to_string(total)},
                    {p + "_net", std::to_string(total)}, {p + "_tax", "1.0"}, {p + "_rab", "0.5"}, {"vk_type", "40"},
                    {p + "_status", std::to_string(status)}});
        int n = 0;
        for (const std::string& text : texts)
            env.Insert(GAME_DATA, "tb_" + p + "_pos",
                       {{p + "_id", key}, {p + "_pos_id", std::to_string(++n)}, {p + "_pos_txt", "'" + text + "'"},
                        {side == std::string("ek") ? "ek_sum" : "re_sum", std::to_string(sum)},
                        {p + "_pos_tax", "0.25"}, {"status", std::to_string(status)}});
    }
    Table Heads(const std::string& p = "ek") const
    {
        return Rows("SELECT " + p + "_id, vk_type, " + p + "_status, waeh_id, " + p + "_date, " + p + "_txt, " + p +
                    "_brut, " + p + "_tax, " + p + "_rab FROM tb_" + p + "_head ORDER BY " + p + "_id");
    }
    Table Positions(const std::string& p = "ek") const
    {
        const std::string sum = p == "ek" ? "ek_sum" : "re_sum";
        return Rows("SELECT " + p + "_id, " + p + "_pos_id, " + p + "_pos_txt, " + sum + ", " + p + "_pos_tax, typeof(" +
                    p + "_me) || ':' || " + p + "_me, status FROM tb_" + p + "_pos ORDER BY " + p + "_id, " + p +
                    "_pos_id");
    }
    static std::string Text(const char* year, const char* month)
    {
        return global_get_text(1225) + " " + year + " - " + global_get_text(1226) + " " + month;
    }
};

TEST_F(CollectiveInvoicesTest, KeepRecentMergesOnlyMonthsMoreThanAYearBack)
{
    Head("ek", 1, "2024-01-20", 1, {"Fuel"}, 10.0);
    Head("ek", 2, "2024-02-03", 1, {"Fuel"}, 10.0);
    Head("ek", 3, "2024-04-30", 1, {"Fees"}, 10.0);
    Head("ek", 4, "2024-05-01", 1, {"Fees"}, 10.0);
    Head("ek", 5, "2025-05-02", 1, {"Fees"}, 10.0);
    G_WRAPPER::CreateEKSammelRech(true);
    // Dated the last day of the month at the time of day now.
    EXPECT_EQ(Heads(), (Table{{"4", "40", "20", "1", "2024-05-01 10:00:00", "", "10.0", "1.0", "0.5"},
                              {"5", "40", "20", "1", "2025-05-02 10:00:00", "", "10.0", "1.0", "0.5"},
                              {"6", "100", "30", "1", "2024-01-31 12:00:00", Text("2024", "01"), "10.0", "1.0", "0.5"},
                              {"7", "100", "30", "1", "2024-02-29 12:00:00", Text("2024", "02"), "10.0", "1.0", "0.5"},
                              {"8", "100", "30", "1", "2024-04-30 12:00:00", Text("2024", "04"), "10.0", "1.0", "0.5"}}));
    EXPECT_EQ(One("SELECT group_concat(ek_name) FROM tb_ek_head WHERE vk_type = 100"),
              global_get_text(1223) + "," + global_get_text(1223) + "," + global_get_text(1223));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());

    // Without keep recent the current month goes too.
    G_WRAPPER::CreateEKSammelRech(false);
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_head WHERE ek_status = 20"), "0");
    EXPECT_EQ(One("SELECT date(ek_date) FROM tb_ek_head WHERE ek_id = 10"), "2025-05-31");
}

TEST_F(CollectiveInvoicesTest, TheLastDayKeepsItsMonthAndTimeAcrossADaylightSavingChange)
{
    // Central European rules written out, so no zone files are needed.
    const testsupport::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    SetClock(2025, 5, 15, 23);
    // March 1 is winter time and April 1 summer time; October the other way.
    Head("ek", 1, "2024-03-05", 1, {"Fuel"}, 10.0);
    Head("ek", 2, "2024-10-05", 1, {"Fuel"}, 10.0);
    Head("ek", 3, "2024-06-05", 1, {"Fuel"}, 10.0);
    Einkauf().CreateSammelRech(false);
    EXPECT_EQ(Rows("SELECT ek_date, ek_txt FROM tb_ek_head WHERE vk_type = 100 ORDER BY ek_date"),
              (Table{{"2024-03-31 23:00:00", Text("2024", "03")},
                     {"2024-06-30 23:00:00", Text("2024", "06")},
                     {"2024-10-31 23:00:00", Text("2024", "10")}}));
    EXPECT_EQ(One("SELECT group_concat(DISTINCT ek_pos_date) FROM tb_ek_pos WHERE ek_id IN (SELECT ek_id FROM "
                  "tb_ek_head WHERE ek_txt = '" + Text("2024", "03") + "')"),
              "2024-03-31 23:00:00");
}

TEST_F(CollectiveInvoicesTest, OneHeadPerCurrencyAndOnePositionPerText)
{
    G_WRAPPER::StoreCurrency(3);
    Head("ek", 1, "2024-03-05", 1, {"Fuel", "Fees"}, 10.0);
    Head("ek", 2, "2024-03-09", 1, {"Fuel"}, 2.5);
    Head("ek", 3, "2024-03-10", 2, {"Fuel"}, 7.0);
    Head("ek", 4, "2024-03-11", 0, {"Parking"}, 4.0);
    // Not booked, another account, an earlier collective invoice: untouched.
    Head("ek", 5, "2024-03-12", 1, {"Fuel"}, 1.0, 1);
    Head("ek", 6, "2024-03-12", 1, {"Fuel"}, 1.0, 20, 2);
    Head("ek", 7, "2024-03-31", 1, {"Fuel"}, 1.0, 30);
    Einkauf().CreateSammelRech(false);
    EXPECT_EQ(Rows("SELECT ek_id, waeh_id, ek_brut, ek_tax, ek_net, ek_rab, ek_status FROM tb_ek_head WHERE ek_id > 7 "
                   "ORDER BY ek_id"),
              (Table{{"8", "1", "22.5", "2.0", "22.5", "1.0", "30"},
                     {"9", "2", "7.0", "1.0", "7.0", "0.5", "30"},
                     {"10", "3", "4.0", "1.0", "4.0", "0.5", "30"}}));
    EXPECT_EQ(Positions(), (Table{{"5", "1", "Fuel", "1.0", "0.25", "real:0.0", "1"},
                                  {"6", "1", "Fuel", "1.0", "0.25", "real:0.0", "20"},
                                  {"7", "1", "Fuel", "1.0", "0.25", "real:0.0", "30"},
                                  {"8", "1", "Fees", "10.0", "0.25", "text:", "30"},
                                  {"8", "2", "Fuel", "12.5", "0.5", "text:", "30"},
                                  {"9", "1", "Fuel", "7.0", "0.25", "text:", "30"},
                                  {"10", "1", "Parking", "4.0", "0.25", "text:", "30"}}));

    // A second run changes nothing.
    const Table heads = Heads();
    const Table positions = Positions();
    Einkauf().CreateSammelRech(false);
    EXPECT_EQ(Heads(), heads);
    EXPECT_EQ(Positions(), positions);
}

TEST_F(CollectiveInvoicesTest, TheSaleSideMergesItsOwnTables)
{
    Head("re", 1, "2024-03-05", 1, {"Contract", "Contract"}, 10.0);
    Head("ek", 1, "2024-03-05", 1, {"Fuel"}, 10.0);
    G_WRAPPER::CreateRESammelRech(false);
    EXPECT_EQ(Rows("SELECT re_id, vk_type, re_status, re_brut FROM tb_re_head"), (Table{{"2", "100", "30", "20.0"}}));
    EXPECT_EQ(Rows("SELECT re_pos_txt, re_sum, status FROM tb_re_pos"), (Table{{"Contract", "20.0", "30"}}));
    EXPECT_EQ(One("SELECT ek_status FROM tb_ek_head"), "20");
}

TEST_F(CollectiveInvoicesTest, NothingRunsWhileAWriterHoldsItsFlag)
{
    Head("ek", 1, "2024-03-05", 1, {"Fuel"}, 10.0);
    G_WRAPPER::SetInvoiceUpdateRunning(true);
    EXPECT_FALSE(Einkauf().CreateSammelRech(false)) << "not done";
    EXPECT_TRUE(G_WRAPPER::IsInvoiceUpdateRunning());
    G_WRAPPER::SetInvoiceUpdateRunning(false);
    G_WRAPPER::SetEmployeeUpdateRunning(true);
    EXPECT_FALSE(Einkauf().CreateSammelRech(false));
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
    G_WRAPPER::SetEmployeeUpdateRunning(false);
    EXPECT_EQ(One("SELECT ek_status FROM tb_ek_head"), "20");
    // The flag is taken once: a second taker is refused until it is cleared.
    EXPECT_TRUE(G_WRAPPER::TrySetInvoiceUpdateRunning());
    EXPECT_FALSE(G_WRAPPER::TrySetInvoiceUpdateRunning());
    G_WRAPPER::SetInvoiceUpdateRunning(false);
}

TEST_F(CollectiveInvoicesTest, AFailingMonthStaysAsItWasAndTheMonthsBeforeStayMerged)
{
    Head("ek", 1, "2024-01-05", 1, {"Fuel"}, 10.0);
    Head("ek", 2, "2024-02-05", 1, {"Fuel"}, 10.0);
    Head("ek", 3, "2024-03-05", 1, {"Fuel"}, 10.0);
    // The February positions cannot be deleted.
    env.Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE DELETE ON tb_ek_pos WHEN OLD.ek_id = 2 BEGIN SELECT "
                        "RAISE(ABORT, 'injected'); END");
    EXPECT_FALSE(G_WRAPPER::CreateEKSammelRech(false)) << "a failed month is no merge done";
    EXPECT_FALSE(G_WRAPPER::IsInvoiceUpdateRunning());
    EXPECT_EQ(Rows("SELECT ek_id, vk_type, ek_status, strftime('%m', ek_date) FROM tb_ek_head ORDER BY ek_id"),
              (Table{{"2", "40", "20", "02"}, {"3", "40", "20", "03"}, {"4", "100", "30", "01"}}));
    EXPECT_EQ(One("SELECT COUNT(*) || '/' || TOTAL(ek_sum) FROM tb_ek_pos"), "3/30.0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_ek_pos WHERE ek_id = 2 AND status = 20"), "1");

    env.Exec(GAME_DATA, "DROP TRIGGER refuse");
    EXPECT_TRUE(G_WRAPPER::CreateEKSammelRech(false));
    EXPECT_EQ(One("SELECT COUNT(*) || '/' || TOTAL(ek_brut) FROM tb_ek_head WHERE ek_status = 30"), "3/30.0");
}

}  // namespace
