// Job applicants with their names, and loan offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "economy_fixture.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "game/economy/cost_logic.h"
#include "game/economy/market_rules.h"

namespace {

using economytest::EconomyTest;
using Table = std::vector<std::vector<std::string>>;

class ApplicantsLoansTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        global_random_seed(120);
    }
    void TearDown() override
    {
        global_random_unseed();
        EconomyTest::TearDown();
    }
    void Hours(double airplane, double heli = 0.0) const
    {
        env.Exec(GAME_DATA, "UPDATE ts_account SET plane_flighthours = " + std::to_string(airplane) +
                                ", heli_flighthours = " + std::to_string(heli));
        G_WRAPPER::ResetAccountBalanceState();
    }
    void Fbo(int id, const std::string& icao) const
    {
        env.Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"},
                                             {"apsz_size", "3"}});
        env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", std::to_string(id)}, {"account_id", "1"},
                                         {"icao", "'" + icao + "'"}, {"gesperrt", "0"}});
        G_WRAPPER::ClearFBOCache();
    }
    void Employee(int id, int account, int status, const std::string& applicationDate,
                  const std::string& last = "") const
    {
        env.Insert(GAME_DATA, "ts_employee",
                   {{"empl_id", std::to_string(id)}, {"account_id", std::to_string(account)},
                    {"status", std::to_string(status)}, {"application_date", "'" + applicationDate + "'"},
                    {"vorname", "'X'"}, {"nachname", "'" + (last.empty() ? std::to_string(id) : last) + "'"}});
    }
    void Loan(int id, double principal, int status) const
    {
        env.Insert(GAME_DATA, "tb_loans", {{"loan_id", std::to_string(id)}, {"account_id", "1"},
                                           {"amount_sum", std::to_string(principal)}, {"status", std::to_string(status)},
                                           {"loan_update", "'2026-04-01 00:00:00'"}});
    }
    // Every name pair the tables can give, as employees of another account.
    void TakeAllNames() const
    {
        std::string sql = "BEGIN;";
        int id = 1000;
        const auto add = [&](const std::string& first, const std::string& last) {
            sql += "INSERT INTO ts_employee (empl_id, account_id, vorname, nachname, face_idx, female, "
                   "application_date, employed_since, vacation_since, vacation_till, ill_since, ill_till, "
                   "flighthours, request_salary_per_h, salary_per_h, abrech_minutes, per_id, abrech_flighthours, "
                   "offer_done, motivation, mtv_update, efficiency, fly_pax, fly_cargo, fly_heli, fly_plane, "
                   "weight_bracket, max_weight_bracket, act_icao, act_lat, act_lon, act_altitude, act_speed, "
                   "fbo_id, route_id, owner_id, plane_id, status, status_to_set, gesperrt) VALUES (" +
                   std::to_string(++id) + ", 9, '" + first + "', '" + last +
                   "', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, "
                   "0, 0, 0, 5, 0, 0);";
        };
        for (const auto* table : {&cost_logic::FemaleNames(), &cost_logic::MaleNames()})
            for (const auto& a : *table)
                for (const auto& b : *table) add(a.first, b.last);
        for (const auto& s : cost_logic::SpecialNames()) add(s.first, s.last);
        env.Exec(GAME_DATA, sql + "COMMIT;");
        env.Exec(GAME_DATA, "CREATE INDEX IF NOT EXISTS test_names ON ts_employee (vorname, nachname)");
    }
};

TEST_F(ApplicantsLoansTest, FactorsBracketsAndSalariesFollowTheirTables)
{
    const std::pair<double, int> factors[] = {{0, 1}, {15, 1}, {15.01, 2}, {40, 2}, {100, 3}, {150, 4}, {200, 5}, {201, 6}};
    for (const auto& [hours, factor] : factors) EXPECT_EQ(cost_logic::ApplicantFactor(hours), factor) << hours;

    std::set<int> seen[8];
    for (int i = 0; i < 400; ++i)
        for (int level : {1, 2, 7}) seen[level].insert(cost_logic::ApplicantBracket(level));
    EXPECT_EQ(seen[1], std::set<int>{1});
    EXPECT_EQ(seen[2], std::set<int>{2});
    EXPECT_EQ(seen[7], (std::set<int>{2, 3, 4, 5, 6, 7}));

    double low = 0.0;
    double high = 0.0;
    cost_logic::SalaryBounds(3, 30.0, low, high);
    EXPECT_EQ(low, 3600.0);
    EXPECT_EQ(high, 3700.0);
    cost_logic::SalaryBounds(7, 60.0, low, high);
    EXPECT_EQ(high, 10000.0);
    EXPECT_NEAR(cost_logic::RequestedSalary(3650.0, 0.0, true), 15.2083333, 1e-6);
    EXPECT_NEAR(cost_logic::RequestedSalary(3650.0, 10.0, true), 16.7291667, 1e-6);
    EXPECT_NEAR(cost_logic::RequestedSalary(3650.0, 10.0, false), 13.6875, 1e-9);

    EXPECT_EQ(cost_logic::FemaleNames().size(), 30u);
    EXPECT_EQ(cost_logic::MaleNames().size(), 137u);
    EXPECT_EQ(cost_logic::SpecialNames().size(), 2u);
}

TEST_F(ApplicantsLoansTest, ApplicantsAreToppedUpToTheLimitAndExpiredOnesGo)
{
    Fbo(1, "LSZB");
    Fbo(2, "LSZG");
    Hours(50.0);                                       // factor 3: limit 6
    Employee(1, 1, 0, "2026-03-12 00:00:00");          // open applicant
    Employee(2, 1, 1, "2026-01-01 00:00:00");          // employees
    Employee(3, 1, 10, "2026-01-01 00:00:00");
    Employee(4, 1, 666, "2026-01-01 00:00:00");        // not counted
    Employee(5, 1, 0, "2026-03-01 00:00:00");          // expired applicant
    Employee(6, 0, 5, "2026-04-01 00:00:00");          // account 0
    CostLogic().GenerateEmployees();

    EXPECT_EQ(Rows("SELECT empl_id FROM ts_employee WHERE vorname = 'X' ORDER BY empl_id"),
              (Table{{"1"}, {"2"}, {"3"}, {"4"}}));
    const Table fresh = Rows("SELECT empl_id, account_id, status, application_date, weight_bracket, "
                             "max_weight_bracket, efficiency, request_salary_per_h, female, face_idx, motivation, "
                             "fly_pax, offer_done FROM ts_employee WHERE vorname != 'X' ORDER BY empl_id");
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0][0], "5");  // after the largest id left
    for (const auto& r : fresh) {
        EXPECT_EQ(r[1], "1");
        EXPECT_EQ(r[2], "0");
        EXPECT_EQ(r[3], "2026-03-14 12:00:00");
        EXPECT_EQ(r[4], r[5]);
        EXPECT_EQ(r[6], fresh[0][6]);  // one efficiency per run
        const double salary = std::stod(r[7]);
        EXPECT_GT(salary, 2800.0 / 30 * 0.125 * 0.75 - 0.01);
        EXPECT_LT(salary, 10000.0 / 30 * 0.125 * 1.25 + 0.01);
        const int face = std::stoi(r[9]);
        EXPECT_GE(face, 1);
        EXPECT_LE(face, r[8] == "1" ? 6 : 10);
        EXPECT_GE(std::stod(r[10]), 80.0);
        EXPECT_EQ(r[11], "1");
        EXPECT_EQ(r[12], "0");
    }
    // Full now: a second run adds nothing.
    CostLogic().GenerateEmployees();
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_employee WHERE vorname != 'X'"), "3");

    // Without FBOs no applicant is made, but expired ones still go.
    env.Exec(GAME_DATA, "DELETE FROM ts_fbo");
    G_WRAPPER::ClearFBOCache();
    Employee(20, 1, 0, "2026-03-01 00:00:00");
    CostLogic().GenerateEmployees();
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_employee WHERE empl_id = 20"), "0");
}

TEST_F(ApplicantsLoansTest, TakenNamesAreDrawnAgainAndExhaustedNamesMakeNoApplicant)
{
    CostLogic logic;
    XString first;
    XString last;
    unsigned face = 0;
    bool female = false;
    logic.GetRandomName(first, last, face, female);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(logic.CheckIfExist("X", "1") == false);

    TakeAllNames();
    logic.GetRandomName(first, last, face, female);
    EXPECT_EQ(first, "");
    EXPECT_EQ(last, "");

    Fbo(1, "LSZB");
    Hours(10.0);
    CostLogic().GenerateEmployees();
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_employee WHERE account_id = 1"), "0");
}

// Faces by the list a name came from: women 1 to 6, men (the special
// names' men included) 1 to 10.
TEST_F(ApplicantsLoansTest, FacesFollowTheListTheNameCameFrom)
{
    global_random_seed(20261215u);
    const auto in = [](const std::vector<cost_logic::NameRow>& rows, const XString& first, const XString& last,
                       bool pair) -> const cost_logic::NameRow* {
        for (const cost_logic::NameRow& r : rows)
            if (first == r.first && (!pair || last == r.last)) return &r;
        return nullptr;
    };
    std::set<unsigned> femaleFaces, maleFaces, specialMaleFaces, specialFemaleFaces;
    CostLogic logic;
    for (int i = 0; i < 2000; ++i) {
        XString first, last;
        unsigned face = 0;
        bool female = false;
        logic.GetRandomName(first, last, face, female);
        if (const cost_logic::NameRow* special = in(cost_logic::SpecialNames(), first, last, true)) {
            ASSERT_EQ(female, special->female != 0) << first;
            (female ? specialFemaleFaces : specialMaleFaces).insert(face);
        } else if (in(cost_logic::FemaleNames(), first, last, false)) {
            ASSERT_TRUE(female) << first;
            femaleFaces.insert(face);
        } else {
            ASSERT_NE(in(cost_logic::MaleNames(), first, last, false), nullptr) << first;
            ASSERT_FALSE(female) << first;
            maleFaces.insert(face);
        }
    }
    global_random_unseed();
    const std::set<unsigned> oneToSix = {1, 2, 3, 4, 5, 6};
    const std::set<unsigned> oneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(femaleFaces, oneToSix);
    EXPECT_EQ(maleFaces, oneToTen);
    EXPECT_TRUE(std::includes(oneToSix.begin(), oneToSix.end(), specialFemaleFaces.begin(), specialFemaleFaces.end()));
    EXPECT_FALSE(specialMaleFaces.empty());
    EXPECT_GT(*specialMaleFaces.rbegin(), 6u);
    EXPECT_LE(*specialMaleFaces.rbegin(), 10u);
}

TEST_F(ApplicantsLoansTest, LoanClassesAndTotalsUseTheirExactValues)
{
    const auto& classes = cost_logic::LoanClasses();
    ASSERT_EQ(classes.size(), 12u);
    EXPECT_EQ(classes[0].wealthAtLeast, 7500.0);
    EXPECT_DOUBLE_EQ(classes[7].wealthAtLeast, 375000.0149011612);
    EXPECT_DOUBLE_EQ(classes[11].wealthAtLeast, 5000000.074505806);
    EXPECT_NEAR(cost_logic::LoanTotal(30000.0, 0.032, 5), 31560.0, 0.005);
    EXPECT_NEAR(cost_logic::LoanTotal(30000.0, 0.032, 5) / 5, 6312.0, 0.005);
    const double tenRates = 0.032 + cost_logic::LoanInterestStep();
    EXPECT_NEAR(tenRates, 0.0362, 1e-9);
    EXPECT_NEAR(cost_logic::LoanTotal(30000.0, tenRates, 10) / 10, 3168.6, 0.005);
}

TEST_F(ApplicantsLoansTest, LoanOffersFillTheClassesNotOnOfferOrRunning)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 20000");
    Hours(30.0);
    Loan(1, 50000, 10);
    Loan(2, 30000, 0);
    env.Exec(GAME_DATA, "UPDATE tb_loans SET loan_update = '2026-03-01 00:00:00' WHERE loan_id = 2");
    CostLogic().GenerateLoans();
    // The expired offer went; 30000 and 80000 are offered in four terms each.
    EXPECT_EQ(Rows("SELECT loan_name, amount_sum, rates FROM tb_loans WHERE status = 0 ORDER BY loan_id"),
              (Table{{"Starter small", "30000.0", "5"},
                     {"Starter small", "30000.0", "10"},
                     {"Starter small", "30000.0", "15"},
                     {"Starter small", "30000.0", "20"},
                     {"Starter", "80000.0", "5"},
                     {"Starter", "80000.0", "10"},
                     {"Starter", "80000.0", "15"},
                     {"Starter", "80000.0", "20"}}));
    const Table rows = Rows("SELECT interest_rate, amount, outstanding, rates, loan_update, account_id, loan_id "
                            "FROM tb_loans WHERE status = 0 ORDER BY loan_id");
    EXPECT_EQ(rows[0][6], "2");  // after the deleted offer's id
    for (size_t i = 0; i < rows.size(); ++i) {
        const double interest = std::stod(rows[i][0]);
        if (i % 4 != 0) EXPECT_NEAR(interest - std::stod(rows[i - 1][0]), 0.0042, 1e-6);
        EXPECT_NEAR(std::stod(rows[i][1]) * std::stoi(rows[i][3]), std::stod(rows[i][2]), 1e-6);
        EXPECT_EQ(rows[i][4], "2026-03-17 12:00:00");
        EXPECT_EQ(rows[i][5], "1");
    }
    const double first = std::stod(rows[0][0]);
    EXPECT_GE(first, 0.030);
    EXPECT_LE(first, 0.035);
    // All classes taken now: nothing more.
    CostLogic().GenerateLoans();
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_loans"), "9");
}

TEST_F(ApplicantsLoansTest, NoLoanOffersWithFewHoursOrTwelveRows)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000000");
    Hours(5.0);
    CostLogic().GenerateLoans();
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_loans"), "0");

    Hours(100.0);
    for (int id = 1; id <= 12; ++id) Loan(id, 1234, 10);
    CostLogic().GenerateLoans();
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_loans"), "12");
}

TEST_F(ApplicantsLoansTest, WealthExactlyAtTheThresholdOpensItsClass)
{
    env.Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 375000");
    Hours(81.0);
    CostLogic().GenerateLoans();
    EXPECT_EQ(Rows("SELECT DISTINCT amount_sum FROM tb_loans ORDER BY amount_sum DESC LIMIT 2"),
              (Table{{"1500000.0"}, {"1000000.0"}}));
    EXPECT_EQ(One("SELECT COUNT(*) FROM tb_loans"), "28");
}

}  // namespace
