#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "database/db_state.h"
#include "economy_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/invoice_entry_points.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class SalesInvoicesTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        SetQueryLanguage(2);
        env.Exec(GAME_DATA, "DELETE FROM ts_mission_type_bez; INSERT INTO ts_mission_type_bez (miss_type_id, sprach_id, miss_type_bez) VALUES "
                            "(1, 2, 'Cargo'), (2, 2, 'Passenger'), (3, 1, 'Fracht')");
    }
    void TearDown() override
    {
        SetQueryLanguage(0);
        EconomyTest::TearDown();
    }
    // A mission with done and open requirements.
    void Mission(int id, int type, double amount, int pax, int cargo, int done, int open,
                 const char* from = "EDDF", const char* to = "EDDM")
    {
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(id)}, {"account_id", "1"}, {"amount", std::to_string(amount)},
                    {"icao_from", std::string("'") + from + "'"}, {"icao_to", std::string("'") + to + "'"},
                    {"miss_type_id", std::to_string(type)}, {"passangers", std::to_string(pax)},
                    {"cargo_weight", std::to_string(cargo)}});
        for (int i = 0; i < done + open; ++i)
            env.Insert(GAME_DATA, "tb_missions_req",
                       {{"req_id", std::to_string(i + 1)}, {"mission_id", std::to_string(id)}, {"done", i < done ? "1" : "0"}});
    }
    static std::string Route(const std::string& type)
    {
        return type + " - " + global_get_text(30) + " " + global_get_text(318) + " EDDF " + global_get_text(319) +
               " EDDM";
    }
};

TEST_F(SalesInvoicesTest, TheBonusRewardsTheMetShare)
{
    Mission(1, 1, 1000.0, 0, 10, 9, 1);    // 90 %
    Mission(2, 1, 1000.0, 0, 10, 91, 9);   // 91 %
    Mission(3, 1, 1000.0, 0, 10, 0, 0);    // no requirements
    EXPECT_DOUBLE_EQ(Verkauf().MetRequirements(1), 90.0);
    EXPECT_DOUBLE_EQ(Verkauf().MetRequirements(2), 91.0);
    EXPECT_DOUBLE_EQ(Verkauf().MetRequirements(3), 0.0);
    struct Case {
        std::vector<uint32_t> missions;
        double bonus;
    };
    const Case cases[] = {{{1}, 90.0},
                          {{2}, 91.0 + 1000.0 * 0.05000000074505806},
                          {{3}, 0.0},
                          {{1, 3, 2}, 90.0 + 91.0 + 1000.0 * 0.05000000074505806}};
    for (const Case& c : cases) {
        env.Exec(GAME_DATA, "DELETE FROM tb_re_pos; DELETE FROM tb_re_head");
        double bonus = -1.0;
        const double total = Verkauf().SetContractInvoice(c.missions, posting::kPending, &bonus, "", 0);
        EXPECT_DOUBLE_EQ(bonus, c.bonus);
        EXPECT_DOUBLE_EQ(total, c.bonus + 1000.0 * static_cast<double>(c.missions.size()));
        EXPECT_EQ(One("SELECT COUNT(*) FROM tb_re_pos WHERE re_pos_txt = '" + global_get_text(626) + "'"),
                  c.bonus > 0.0 ? "1" : "0");
    }
}

TEST_F(SalesInvoicesTest, RoutePositionsAreGroupedByRouteAndMissionType)
{
    Mission(1, 1, 500.0, 0, 1000, 2, 0);
    Mission(2, 2, 300.0, 3, 0, 0, 0);
    Mission(3, 2, 200.0, 2, 50, 0, 0);
    Mission(4, 3, 999.0, 1, 0, 0, 0);  // no text in the language: not invoiced
    Mission(5, 2, 50.0, 0, 0, 0, 0, "LFPG", "EDDM");
    const double bonus = 500.0 / 10.0 + 500.0 * 0.05000000074505806;
    double out = 0.0;
    EXPECT_DOUBLE_EQ(Verkauf().SetContractInvoice({1, 2, 3, 4, 5}, posting::kPending, &out, "", 1), bonus + 1050.0);
    EXPECT_DOUBLE_EQ(out, bonus);
    EXPECT_EQ(Rows("SELECT re_id, re_name, re_txt, icao_nr, vk_type, re_status FROM tb_re_head"),
              (Table{{"1", global_get_text(294), "Blue Sky", "", "50", "1"}}));
    EXPECT_EQ(Rows("SELECT re_pos_id, re_pos_txt, re_sum, re_me, re_me_bez, status FROM tb_re_pos "
                   "WHERE re_pos_id > 1 ORDER BY re_pos_id"),
              (Table{{"2", Route("Cargo"), "500.0", "1000.0", "KG", "5"},
                     {"3", Route("Passenger"), "500.0", "5.0", "PAX", "5"},
                     {"4", "Passenger - " + global_get_text(30) + " " + global_get_text(318) + " LFPG " +
                               global_get_text(319) + " EDDM",
                      "50.0", "0.0", "", "5"}}));

    // Pounds, truncated; the same month's open head takes the next numbers.
    G_WRAPPER::StoreUnitSystems(1, G_WRAPPER::GetDistanceUnitSystem());
    Verkauf().SetContractInvoice({1}, posting::kPending, nullptr, "", 1);
    EXPECT_EQ(One("SELECT re_id || '/' || re_pos_id || '/' || re_me || '/' || re_me_bez FROM tb_re_pos "
                  "WHERE re_pos_id = 6"),
              "1/6/2204.0/LBS");
}

TEST_F(SalesInvoicesTest, TheHeadTextNamesTheCompanyOrTheRescue)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET company_name = 'O''Hara Air'");
    Mission(1, 1, 100.0, 1, 0, 0, 0);
    struct Case {
        XString text;
        int type;
        std::string headText;
    };
    const Case cases[] = {{"", 0, "O'Hara Air"},
                          {XString(std::string(1, '\0')), 0, "O'Hara Air"},
                          {"pilot Jones", 0, "O'Hara Air: pilot Jones"},
                          {"pilot Jones", 14, global_get_text(1579)}};
    for (const Case& c : cases) {
        env.Exec(GAME_DATA, "DELETE FROM tb_re_pos; DELETE FROM tb_re_head");
        Verkauf().SetContractInvoice({1}, posting::kPending, nullptr, c.text, c.type);
        EXPECT_EQ(One("SELECT re_txt FROM tb_re_head"), c.headText);
    }
    // An empty list writes nothing.
    double bonus = 7.0;
    EXPECT_DOUBLE_EQ(Verkauf().SetContractInvoice({}, posting::kPending, &bonus, "", 0), 0.0);
    EXPECT_EQ(bonus, 0.0);
    EXPECT_EQ(env.Count(GAME_DATA, "tb_re_head"), 1);
}

TEST_F(SalesInvoicesTest, ContractIncomeSettlesAtModeTenOnly)
{
    Mission(1, 1, 100.0, 1, 0, 0, 0);
    struct Case {
        int mode;
        std::string states;
    };
    for (const Case& c : {Case{posting::kSettle, "1/10/119.0"}, Case{posting::kBook, "1/5/0.0"}}) {
        env.Exec(GAME_DATA, "DELETE FROM tb_re_pos; DELETE FROM tb_re_head");
        Verkauf().SetContractInvoice({1}, static_cast<uint32_t>(c.mode), nullptr, "", 0);
        EXPECT_EQ(One("SELECT re_status || '/' || status || '/' || re_brut FROM tb_re_head JOIN tb_re_pos "
                      "USING (re_id)"),
                  c.states);
    }
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(SalesInvoicesTest, AnAircraftSoldAndAGenericSaleAreBookedAtOnce)
{
    ASSERT_EQ(global_get_text(294), "Income");
    G_WRAPPER::StoreCurrency(2);
    Verkauf().SetAirplaneInvoice(2500.0, "Cub", posting::kBook);
    G_WRAPPER::SetVKInvoice(100.5, "Refund");
    EXPECT_EQ(Rows("SELECT re_id, re_name, re_txt, waeh_id, vk_type, re_status, re_brut, re_net FROM tb_re_head "
                   "ORDER BY re_id"),
              (Table{{"1", global_get_text(294), "Cub", "2", "80", "20", "2500.0", "2500.0"},
                     {"2", global_get_text(294), "Refund", "2", "80", "20", "100.5", "100.5"}}));
    EXPECT_EQ(Rows("SELECT re_pos_txt, re_sum, re_me, status FROM tb_re_pos ORDER BY re_id"),
              (Table{{global_get_text(720) + " - Cub", "2500.0", "1.0", "20"}, {"Refund", "100.5", "1.0", "20"}}));
    EXPECT_EQ(Balance(), "3600.5");
}

}  // namespace
