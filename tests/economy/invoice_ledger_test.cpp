#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "database/unit_of_work.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/invoice_entry_points.h"

namespace {

using economytest::EconomyTest;

struct Pos {
    double sum;
    double discount;
    double tax;
};

// One issue of positions through the issue procedure; returns the invoice id.
template <class Ledger>
uint32_t IssueOn(Ledger& l, const std::vector<Pos>& positions, int mode, const std::string& airport = "",
                 uint32_t kind = 20, uint32_t currency = 0)
{
    InvoiceHead head;
    CreateInvoiceRecord(head);
    head.name = "name";
    head.text = "text";
    head.airport = airport;
    head.currencyId = currency;
    return ledger::Issue(l, head, kind, mode, kind, [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
        for (const Pos& p : positions) {
            InvoicePos pos = ledger::Position(counter, "pos", p.sum);
            pos.discount = p.discount;
            pos.tax = p.tax;
            l.SetInvoicePos(writer, id, pos, invoice_status::kPending);
        }
    });
}

uint32_t Purchase(const std::vector<Pos>& positions, int mode, const std::string& airport = "", uint32_t kind = 20,
                  uint32_t currency = 0)
{
    Einkauf ek;
    return IssueOn(ek, positions, mode, airport, kind, currency);
}

uint32_t Sale(const std::vector<Pos>& positions, int mode)
{
    Verkauf vk;
    return IssueOn(vk, positions, mode, "", 80);
}

class InvoiceLedgerTest : public EconomyTest {};

TEST_F(InvoiceLedgerTest, AHeadIsReusedOnlyByItsFullKey)
{
    struct Case {
        const char* name;
        const char* change;  // applied to the first head before the second issue
        int nextMonth;
        bool reused;
    };
    const Case cases[] = {
        {"same month", "", 0, true},
        {"next month", "", 1, false},
        {"booked head", "UPDATE tb_ek_head SET ek_status = 20", 0, false},
        {"other account", "UPDATE tb_ek_head SET account_id = 2", 0, false},
        {"other airport text", "UPDATE tb_ek_head SET icao_nr = 'EDDF'", 0, false},
        {"other vk_type", "UPDATE tb_ek_head SET vk_type = 30", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head");
        SetClock(2026, 3, 31, 23);
        EXPECT_EQ(Purchase({{1.0, 0, 0}, {2.0, 0, 0}}, posting::kPending), 1u);
        if (*c.change) env.Exec(GAME_DATA, c.change);
        if (c.nextMonth) SetClock(2026, 4, 1, 0);
        const uint32_t second = Purchase({{3.0, 0, 0}}, posting::kPending);
        EXPECT_EQ(second, c.reused ? 1u : 2u);
        EXPECT_EQ(One("SELECT group_concat(ek_id || '/' || ek_pos_id) FROM tb_ek_pos WHERE ek_sum = 3.0"),
                  c.reused ? "1/3" : "2/1");
    }
    SetClock(2026, 3, 10);

    // A new head takes the currency setting only while its currency id is 0.
    G_WRAPPER::StoreCurrency(3);
    env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head");
    Purchase({{1.0, 0, 0}}, posting::kPending, "", 20, 0);
    Purchase({{1.0, 0, 0}}, posting::kPending, "", 30, 2);
    EXPECT_EQ(One("SELECT group_concat(waeh_id) FROM (SELECT waeh_id FROM tb_ek_head ORDER BY ek_id)"), "3,2");
    EXPECT_EQ(One("SELECT ek_date || '|' || account_id || '|' || ek_status || '|' || ek_name FROM tb_ek_head "
                  "WHERE ek_id = 1"),
              "2026-03-10 12:00:00|1|1|name");
    // Ids run over all accounts.
    env.Exec(GAME_DATA, "UPDATE tb_ek_head SET account_id = 5 WHERE ek_id = 2");
    EXPECT_EQ(Einkauf().GetMaxEKHeadId(), 3);
    EXPECT_EQ(Verkauf().GetMaxREHeadId(), 1);
}

TEST_F(InvoiceLedgerTest, SettleAndBookFollowEachSidesFormulas)
{
    struct Case {
        const char* name;
        bool purchase;
        std::vector<Pos> positions;
        std::string settled;  // brut|tax|net|rab after settling
        std::string booked;   // after booking
        double result;
    };
    const Case cases[] = {
        // Settle rounds sum and tax first: 1.0 + 1.0; book rounds once: 2.008.
        {"rounding order", true, {{1.004, 0.0, 1.004}}, "2.0|1.0|1.0|0.0", "2.01|1.0|1.0|0.0", 2.01},
        {"purchase discount and tax", true, {{60.0, 10.5, 2.0}, {40.0, 0.0, 3.0}}, "94.5|5.0|100.0|10.5",
         "94.5|5.0|100.0|10.5", 94.5},
        // A sale's positions carry tax 0: settling adds 19 % on top, booking
        // keeps net equal to gross.
        {"sale with zero position tax", false, {{100.0, 0.0, 0.0}}, "119.0|19.0|100.0|0.0", "100.0|0.0|100.0|0.0",
         100.0},
        {"sale with position tax", false, {{100.0, 0.0, 19.0}}, "119.0|19.0|100.0|0.0", "100.0|19.0|81.0|0.0", 81.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string h = c.purchase ? "ek" : "re";
        const std::string head = c.purchase ? "tb_ek_head" : "tb_re_head";
        const std::string sql = "SELECT " + h + "_brut || '|' || " + h + "_tax || '|' || " + h + "_net || '|' || " +
                                h + "_rab FROM " + head + " WHERE " + h + "_id = ";
        const uint32_t id = c.purchase ? Purchase(c.positions, posting::kSettle) : Sale(c.positions, posting::kSettle);
        EXPECT_EQ(One(sql + std::to_string(id)), c.settled);
        const double result = c.purchase ? Einkauf().BuchEKInvoice(id) : Verkauf().BuchVKInvoice(id);
        EXPECT_DOUBLE_EQ(result, c.result);
        EXPECT_EQ(One(sql + std::to_string(id)), c.booked);
        // Booked: nothing left to book.
        EXPECT_DOUBLE_EQ(c.purchase ? Einkauf().BuchEKInvoice(id) : Verkauf().BuchVKInvoice(id), 0.0);
    }
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(InvoiceLedgerTest, PostingModesLeaveSettleOrBookAndMoveTheBalance)
{
    struct Case {
        bool purchase;
        int mode;
        std::string states;  // head status / position status
        std::string balance;
    };
    const Case cases[] = {
        {true, posting::kPending, "1/5", "1000.0"},  {true, posting::kSettle, "1/10", "1000.0"},
        {true, posting::kBook, "20/20", "950.0"},    {false, posting::kPending, "1/5", "950.0"},
        {false, posting::kBook, "20/20", "1000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.purchase) + " " + std::to_string(c.mode));
        env.Exec(GAME_DATA, "DELETE FROM tb_ek_pos; DELETE FROM tb_ek_head; DELETE FROM tb_re_pos; "
                            "DELETE FROM tb_re_head");
        if (c.purchase) {
            Purchase({{50.0, 0, 0}}, c.mode);
            EXPECT_EQ(One("SELECT ek_status || '/' || status FROM tb_ek_head JOIN tb_ek_pos USING (ek_id)"), c.states);
        } else {
            Sale({{50.0, 0, 0}}, c.mode);
            EXPECT_EQ(One("SELECT re_status || '/' || status FROM tb_re_head JOIN tb_re_pos USING (re_id)"), c.states);
        }
        EXPECT_EQ(Balance(), c.balance);
    }
}

TEST_F(InvoiceLedgerTest, SettleAllAndBookAllTakeTheActiveAccountsInvoices)
{
    Purchase({{10.0, 1.0, 5.0}}, posting::kPending, "A");
    Purchase({{20.0, 0.0, 0.0}}, posting::kPending, "B");
    Sale({{100.0, 0, 0}}, posting::kPending);
    env.Exec(GAME_DATA, "UPDATE tb_ek_head SET account_id = 2 WHERE ek_id = 2");

    Einkauf().AbrechOpenEKs();
    Verkauf().AbrechOpenVKs();
    // Purchase: gross = sum less discount, tax 0; sale: 19 % taken out of the sum.
    EXPECT_EQ(One("SELECT ek_brut || '|' || ek_tax || '|' || ek_net || '|' || ek_rab FROM tb_ek_head WHERE ek_id = 1"),
              "9.0|0.0|10.0|1.0");
    EXPECT_EQ(One("SELECT status FROM tb_ek_pos WHERE ek_id = 2"), "5");
    EXPECT_EQ(One("SELECT re_brut || '|' || re_tax || '|' || re_net FROM tb_re_head"), "100.0|19.0|81.0");
    // Booking adds the position's own tax.
    EXPECT_DOUBLE_EQ(Einkauf().BuchOpenEKs(), 14.0);
    EXPECT_DOUBLE_EQ(Verkauf().BuchOpenVKs(), 100.0);
    EXPECT_EQ(One("SELECT ek_status FROM tb_ek_head WHERE ek_id = 1"), "20");
    EXPECT_DOUBLE_EQ(Einkauf().BuchOpenEKs(), 0.0);
}

TEST_F(InvoiceLedgerTest, EverySettleEndsWithTheSoundAndTheNoticeFlag)
{
    // Nothing pending at all.
    Einkauf().AbrechEKInvoice(99, 20);
    EXPECT_EQ(recorder.sounds, std::vector<std::string>{"paperwork.wav"});
    EXPECT_TRUE(G_WRAPPER::GetNotifyEK());
    EXPECT_FALSE(G_WRAPPER::GetNotifyRE());
    Verkauf().AbrechOpenVKs();
    EXPECT_TRUE(G_WRAPPER::GetNotifyRE());
    EXPECT_EQ(recorder.sounds.size(), 2u);
    // With sound off only the flag.
    SetSound(false);
    G_WRAPPER::StoreNotifyFlags(false, false);
    Einkauf().AbrechOpenEKs();
    EXPECT_EQ(recorder.sounds.size(), 2u);
    EXPECT_TRUE(G_WRAPPER::GetNotifyEK());
    // A settle of the wrong vk_type changes nothing.
    const uint32_t id = Purchase({{5.0, 0, 0}}, posting::kPending);
    Einkauf().AbrechEKInvoice(id, 90);
    EXPECT_EQ(One("SELECT status FROM tb_ek_pos"), "5");
}

TEST_F(InvoiceLedgerTest, EraseTakesPendingPositionsOfEveryAccountAndTheEmptyHeads)
{
    Purchase({{1.0, 0, 0}}, posting::kPending, "A");
    Purchase({{2.0, 0, 0}}, posting::kPending, "B");
    Purchase({{3.0, 0, 0}}, posting::kBook, "C");
    Purchase({{4.0, 0, 0}}, posting::kPending, "C");  // reuses no booked head: head 4
    env.Exec(GAME_DATA, "UPDATE tb_ek_head SET account_id = 2 WHERE ek_id = 2; "
                        "UPDATE tb_ek_pos SET status = 1 WHERE ek_id = 2; "
                        "INSERT INTO tb_ek_pos SELECT 4, 2, ek_pos_date, 'settled', 6.0, 0, 0, 1, '', 10 "
                        "FROM tb_ek_pos WHERE ek_id = 4");
    Sale({{7.0, 0, 0}}, posting::kPending);
    Einkauf().ErasePendingInvoices();
    Verkauf().ErasePendingInvoices();
    EXPECT_EQ(One("SELECT group_concat(ek_id) FROM (SELECT ek_id FROM tb_ek_head ORDER BY ek_id)"), "3,4");
    EXPECT_EQ(One("SELECT group_concat(ek_id || '/' || ek_pos_id) FROM tb_ek_pos"), "3/1,4/2");
    EXPECT_EQ(env.Count(GAME_DATA, "tb_re_head"), 0);
}

TEST_F(InvoiceLedgerTest, FineBaseBandsInSinglePrecision)
{
    struct Case {
        float weight;
        double fine;
    };
    const Case cases[] = {{472.5f, 350.5},
                          {472.6f, 420.3999938964844},
                          {2000.0f, 420.3999938964844},
                          {5700.0f, 580.7999877929688},
                          {35000.0f, 2500.199951171875},
                          {35000.1f, 2800.199951171875},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0}};
    for (const Case& c : cases) {
        AircraftData a;
        a.max_weight = c.weight;
        EXPECT_EQ(Einkauf::GetFineAmount(a), c.fine) << c.weight;
    }
}

// Raises on any change of the table's rows that match when.
void FailOnUpdate(starttest::StartupEnv& env, const std::string& table, const std::string& when = "1")
{
    env.Exec(GAME_DATA, "CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table + " WHEN " + when +
                            " BEGIN SELECT RAISE(ABORT, 'injected'); END");
}

TEST_F(InvoiceLedgerTest, AFailedBookingLeavesNoHeadPositionOrBalanceChange)
{
    for (const std::string table : {"tb_ek_head", "ts_account"}) {
        SCOPED_TRACE(table);
        FailOnUpdate(env, table, table == "tb_ek_head" ? "NEW.ek_status = 20" : "1");
        EXPECT_THROW(Purchase({{25.0, 0, 0}}, posting::kBook), ErrorList);
        EXPECT_EQ(env.Count(GAME_DATA, "tb_ek_head"), 0);
        EXPECT_EQ(env.Count(GAME_DATA, "tb_ek_pos"), 0);
        EXPECT_EQ(Balance(), "1000.0");
        env.Exec(GAME_DATA, "DROP TRIGGER fail_" + table);
    }
    // A book-all whose second invoice fails inside the entry point's unit books nothing.
    Purchase({{10.0, 0, 0}}, posting::kSettle, "A");
    Purchase({{20.0, 0, 0}}, posting::kSettle, "B");
    FailOnUpdate(env, "tb_ek_head", "NEW.ek_id = 2 AND NEW.ek_status = 20");
    EXPECT_THROW(G_WRAPPER::BuchOpenEKs(), ErrorList);
    EXPECT_EQ(One("SELECT group_concat(ek_status || '/' || status) FROM tb_ek_head JOIN tb_ek_pos USING (ek_id)"),
              "1/10,1/10");
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(InvoiceLedgerTest, AFailedSettleGivesNoSoundOrNotice)
{
    env.Exec(GAME_DATA, "DROP TABLE tb_re_pos");
    try {
        Verkauf().AbrechOpenVKs();
        ADD_FAILURE() << "no failure";
    } catch (const ErrorList&) {
    }
    // The database failure was logged and passed on unchanged: no sound.
    EXPECT_TRUE(recorder.sounds.empty());
    EXPECT_FALSE(G_WRAPPER::GetNotifyRE());
}

}  // namespace
