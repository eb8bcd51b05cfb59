// The finance, bank, invoice and company pages of the main company window
// in the stand-in simulator.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/clock.h"
#include "money_fixture.h"
#include "support/list_rows.h"
#include "simhost/input_host.h"
#include "ui/layouts/layout_rows.h"
#include "ui/widgets/list.h"
#include "views/company/company_logo.h"
#include "views/company/finance_views.h"
#include "views/company/invoice_views.h"
#include "views/dialogs/busy_notice.h"

namespace moneytest {
namespace {

// The list's colour switches, which the list keeps to itself.
struct ListPeek : XList {
    static bool ColorMode(XElement* e) { return static_cast<ListPeek*>(dynamic_cast<XList*>(e))->colorMode; }
    static bool Flagged(XElement* e, const char* column) {
        for (const Column& c : static_cast<ListPeek*>(dynamic_cast<XList*>(e))->columns)
            if (c.field == column) return c.flag;
        return false;
    }
};

class Forecast : public MoneyPages {
protected:
    void SetUp() override {
        MoneyPages::SetUp();
        Employee(1, "Meier", "Anna", 7, 600, 10);
        Employee(2, "Huber", "Max", 7, 50, 0);  // not employed
        Employee(3, "Kurz", "Eva", 8, 30, 10);  // billed in the next period
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET per_id = 7, abrech_minutes = 600");  // EDDF is the main FBO
        Db().Insert(GAME_DATA, "tb_loans",
                    {{"loan_id", "1"},
                     {"account_id", "1"},
                     {"loan_name", "'Start'"},
                     {"per_id", "7"},
                     {"abrech_minutes", "100"},
                     {"amount", "500"},
                     {"curr_rate", "2"},
                     {"rates", "10"},
                     {"status", "10"}});
        Db().Insert(GAME_DATA, "tb_loans",
                    {{"loan_id", "2"},
                     {"account_id", "1"},
                     {"per_id", "7"},
                     {"amount", "900"},
                     {"status", "0"}});  // an offer
        testsupport::AddPlaneRow(3, {{"gesperrt", "1"}});
        Parked(1, 11, 1500);
        Parked(3, 13, 50);  // a locked model
    }
    void Employee(int id, const char* last, const char* first, int period, int minute, int status) {
        Db().Insert(GAME_DATA, "ts_employee",
                    {{"empl_id", std::to_string(id)},
                     {"account_id", "1"},
                     {"nachname", std::string("'") + last + "'"},
                     {"vorname", std::string("'") + first + "'"},
                     {"per_id", std::to_string(period)},
                     {"abrech_minutes", std::to_string(minute)},
                     {"salary_per_h", "30.333"},
                     {"flighthours", "300"},
                     {"abrech_flighthours", "180"},
                     {"status", std::to_string(status)}});
    }
    void Parked(int plane, int owner, int minute) {
        Db().Insert(GAME_DATA, "ts_planes_ownership",
                    {{"plane_id", std::to_string(plane)},
                     {"owner_id", std::to_string(owner)},
                     {"account_id", "1"},
                     {"tail_number", "'D-EABC'"}});
        Db().Insert(GAME_DATA, "ts_planes_parking",
                    {{"plane_id", std::to_string(plane)},
                     {"owner_id", std::to_string(owner)},
                     {"account_id", "1"},
                     {"fbo_id", "2"},
                     {"parking_type", "2"},
                     {"per_id", "7"},
                     {"abrech_minutes", std::to_string(minute)}});
    }
    std::vector<std::string> Table() {
        std::vector<std::string> out;
        for (const auto& r :
             Db().Rows(GAME_DATA,
                       "SELECT cost_id, per_id, abrech_minutes, abrech_info, printf('%.3f', amount), "
                       "printf('%.3f', fut_amount), name, description FROM tt_cost_per_overview "
                       "ORDER BY cost_id")) {
            std::string line;
            for (const std::string& c : r) line += (line.empty() ? "" : "|") + c;
            out.push_back(line);
        }
        return out;
    }
    std::string Due(int hours) { return T(701) + " ~ " + std::to_string(hours) + T(702); }
    static XTimeBar* Bar(FinanzenSubView* v) {
        return dynamic_cast<XTimeBar*>(v->FindElement("cost_oberview_bar"));
    }
};

TEST_F(Forecast, CostsOfThePeriodInOrderWithDueTimesBalancesAndDisplayCurrency) {
    const std::string employee = "Meier, Anna: " + T(47) + " - 2.00";
    const std::string hangar = "Hangar " + T(299) + " EDDM";
    // Currency, then the expected rows: loan, salary, rent and parking; the
    // salary at the rent's minute comes first, the parking above 1200 is at 1200.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {1,
         {"1|0|100|" + Due(0) + "|500.000|9500.000|" + T(1380) + "|Start: 3 \\ 10",
          "2|0|600|" + Due(4) + "|60.666|9439.334|" + T(1195) + "|" + employee,
          "3|0|600|" + Due(4) + "|850.000|8589.334|" + T(266) + "|EDDM",
          "4|0|1200|" + Due(14) + "|40.000|8549.334|" + hangar + "|Plane 1 / D-EABC"}},
        {2,
         {"1|0|100|" + Due(0) + "|570.000|10830.000|" + T(1380) + "|Start: 3 \\ 10",
          "2|0|600|" + Due(4) + "|69.160|10760.840|" + T(1195) + "|" + employee,
          "3|0|600|" + Due(4) + "|969.000|9791.840|" + T(266) + "|EDDM",
          "4|0|1200|" + Due(14) + "|45.600|9746.240|" + hangar + "|Plane 1 / D-EABC"}},
    };
    for (const auto& [currency, rows] : cases) {
        SCOPED_TRACE(currency);
        G_WRAPPER::StoreCurrency(currency);
        FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Table(), rows);
        EXPECT_EQ(Column(v, "cost_id").size(), 4u);
    }
}

TEST_F(Forecast, TheListShowsTheCostsOfThePeriodAsTheTableHoldsThem) {
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(WaitFor([&] { return v->GetDBRows() && v->GetDBRows()->size() == 4; }, {v}));
    auto* list = dynamic_cast<XList*>(v->FindElement("cost_oberview_list"));
    ASSERT_NE(list, nullptr);
    const std::string employee = "Meier, Anna: " + T(47) + " - 2.00";
    const std::string hangar = "Hangar " + T(299) + " EDDM";
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{T(1380) + " | Start: 3 \\ 10 | " + Due(0) + " | 500,00 | 9.500,00",
                                        T(1195) + " | " + employee + " | " + Due(4) + " | 60,67 | 9.439,33",
                                        T(266) + " | EDDM | " + Due(4) + " | 850,00 | 8.589,33",
                                        hangar + " | Plane 1 / D-EABC | " + Due(14) + " | 40,00 | 8.549,33"}));
}

TEST_F(Forecast, ParkedAircraftNamedByTheirParkingType) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Tie down " + T(299) + " EDDM"}, {2, "Hangar " + T(299) + " EDDM"}, {3, T(177)}};
    for (const auto& [type, name] : cases) {
        Db().Exec(GAME_DATA, "UPDATE ts_planes_parking SET parking_type = " + std::to_string(type));
        FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Db().One(GAME_DATA, "SELECT name FROM tt_cost_per_overview WHERE cost_id = 4"), name) << type;
    }
}

TEST_F(Forecast, TimeBarMarksEachCostAndHighlightsTheSelectedRow) {
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    XTimeBar* bar = Bar(v);
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<int, int>> marks;
    for (const TimeBarEntry& e : bar->entries) marks.emplace_back(e.id, e.minute);
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{1, 100}, {2, 600}, {3, 600}, {4, 1200}}));
    EXPECT_DOUBLE_EQ(bar->entries[3].position, 100.0);
    EXPECT_DOUBLE_EQ(bar->barValue, 345.0 / 12.0);

    v->SelectListRow("cost_oberview_list", 2, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(bar->selectedEntry, 3);
    EXPECT_EQ(v->GetElementValue("act_per").GetText(0), "7");
    EXPECT_EQ(v->GetElementValue("sel_per").GetText(0), "7");
}

TEST_F(Forecast, PeriodsPageForwardWithoutBoundAndBackDownToOne) {
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    PressIn(v, "next_butt");
    EXPECT_EQ(v->ShownPeriod(), 8u);
    // A later period: every cost is due after the rest of this one; no progress.
    // The salary is a cost the page has not listed before: a new id.
    EXPECT_EQ(Table(), (std::vector<std::string>{"5|0|30|" + Due(20) + "|60.666|9939.334|" + T(1195) +
                                                 "|Kurz, Eva: " + T(47) + " - 2.00"}));
    EXPECT_DOUBLE_EQ(Bar(v)->barValue, 0.0);
    PressIn(v, "next_butt");
    EXPECT_EQ(v->ShownPeriod(), 9u);
    EXPECT_TRUE(Table().empty());
    EXPECT_TRUE(Bar(v)->entries.empty());

    for (int i = 0; i < 3; ++i) PressIn(v, "prev_butt");
    EXPECT_EQ(v->ShownPeriod(), 6u);
    EXPECT_DOUBLE_EQ(Bar(v)->barValue, 100.0);  // an earlier period is over

    economy.period = 1;
    for (int i = 0; i < 7; ++i) PressIn(v, "prev_butt");
    EXPECT_EQ(v->ShownPeriod(), 1u);
}

TEST_F(Forecast, RebuiltEverySixtySecondsWhileShown) {
    zclock::SetSteadyNsForTest(1'000'000'000'000);
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    Db().Insert(GAME_DATA, "tb_loans",
                {{"loan_id", "3"},
                 {"account_id", "1"},
                 {"per_id", "7"},
                 {"abrech_minutes", "900"},
                 {"amount", "10"},
                 {"status", "10"}});
    zclock::AdvanceSteadyNsForTest(59'000'000'000);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(Table().size(), 4u);
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(Table().size(), 5u);
    EXPECT_EQ(Bar(v)->entries.size(), 5u);
}

// The minute's rebuild keeps the cost the player chose, in the list and on
// the time bar, while costs due before it come and go.
TEST_F(Forecast, TheMinuteRebuildKeepsTheChosenCostWhereverItNowStands) {
    zclock::SetSteadyNsForTest(1'000'000'000'000);
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    auto* list = dynamic_cast<XList*>(v->FindElement("cost_oberview_list"));
    ASSERT_NE(list, nullptr);
    v->SelectListRow("cost_oberview_list", 2, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    ASSERT_EQ(v->GetDBValue("description").GetString(), "EDDM");
    const int rent = v->GetDBValue("cost_id").ConvertTo(DC_INT).GetInt();
    ASSERT_EQ(Bar(v)->selectedEntry, rent);

    const std::string employee = "Meier, Anna: " + T(47) + " - 2.00";
    const std::string hangar = "Plane 1 / D-EABC";
    struct Case {
        const char* change;
        std::function<void()> meanwhile;
        std::vector<std::string> descriptions;
        int row;  // the rent's row after the rebuild
    };
    const Case cases[] = {
        {"a loan due earlier",
         [this] {
             Db().Insert(GAME_DATA, "tb_loans",
                         {{"loan_id", "3"},
                          {"account_id", "1"},
                          {"loan_name", "'Early'"},
                          {"per_id", "7"},
                          {"abrech_minutes", "50"},
                          {"amount", "20"},
                          {"curr_rate", "0"},
                          {"rates", "4"},
                          {"status", "10"}});
         },
         {"Early: 1 \\ 4", "Start: 3 \\ 10", employee, "EDDM", hangar},
         3},
        {"the loans paid off and the pilot's hours grown",
         [this] {
             Db().Exec(GAME_DATA, "DELETE FROM tb_loans; UPDATE ts_employee SET flighthours = 360 WHERE empl_id = 1");
         },
         {"Meier, Anna: " + T(47) + " - 3.00", "EDDM", hangar},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.meanwhile();
        zclock::AdvanceSteadyNsForTest(60'000'000'000);
        ASSERT_TRUE(WaitFor([] { return true; }, {v}));
        EXPECT_EQ(Column(v, "description"), c.descriptions);
        EXPECT_EQ(v->current, c.row);
        EXPECT_EQ(list->Selected(), c.row);
        EXPECT_EQ(v->GetDBValue("description").GetString(), "EDDM");
        EXPECT_EQ(v->GetDBValue("cost_id").ConvertTo(DC_INT).GetInt(), rent);
        EXPECT_EQ(Bar(v)->selectedEntry, rent);
    }
}

// A build that a reader's hold on the database refused leaves the page
// without rows: it is tried again a second later, not a minute.
TEST_F(Forecast, ABuildRefusedByABusyDatabaseIsTriedAgainASecondLater) {
    zclock::SetSteadyNsForTest(1'000'000'000'000);
    std::optional<mainwin::HeldRead> reader(std::in_place, GAME_DATA);
    ASSERT_TRUE(reader->Held());
    FinanzenSubView* v = Page<FinanzenSubView>("finanzen_view", 7);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Table().empty());
    reader.reset();
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(Table().size(), 4u);
    EXPECT_EQ(Column(v, "cost_id").size(), 4u);
}

// ---- bank ----

class Bank : public MoneyPages {
protected:
    void Loan(int id, double outstanding, int status = 10, int account = 1) {
        Db().Insert(GAME_DATA, "tb_loans",
                    {{"loan_id", std::to_string(id)},
                     {"account_id", std::to_string(account)},
                     {"loan_name", "'Loan " + std::to_string(id) + "'"},
                     {"outstanding", std::to_string(outstanding)},
                     {"interest_rate", "0.05"},
                     {"status", std::to_string(status)}});
    }
    std::string Loans() { return Db().List(GAME_DATA, "SELECT loan_id FROM tb_loans ORDER BY loan_id"); }
};

TEST_F(Bank, ListsRunningLoansAndOpensTheLoanDialog) {
    StandInDialogs();
    Loan(1, 1000);
    Loan(2, 500, 0);      // an offer
    Loan(3, 700, 10, 2);  // another account's
    BankSubView* v = Page<BankSubView>("bank_loan_view", 14);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(Column(v, "loan_id"), (std::vector<std::string>{"1"}));
    EXPECT_DOUBLE_EQ(FindCell(v->GetDBRows()->front(), "interest_rate")->value.AsDouble(), 5.0);
    auto* list = dynamic_cast<XList*>(v->FindElement("bank_loan_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list), (std::vector<std::string>{"Loan 1 | 5,00 | 0,00 | 0,00 | 1.000,00 | 0"}));
    PressIn(v, "get_loan");
    EXPECT_EQ(opened, (std::vector<std::string>{"GetLoan  "}));
}

TEST_F(Bank, PayOffAsksWithTheAmountInTheDisplayCurrency) {
    Loan(1, 1000);
    for (const auto& [currency, shown] : std::vector<std::pair<int, std::string>>{
             {1, "1000.00  EUR"}, {2, "1140.00  USD"}, {3, "870.00  GBP"}}) {
        G_WRAPPER::StoreCurrency(currency);
        BankSubView* v = Page<BankSubView>("bank_loan_view", 14);
        ASSERT_NE(v, nullptr);
        PressIn(v, "pay_loan");
        std::string text = T(1381);
        text.replace(text.find("#?1"), 3, shown);
        EXPECT_EQ(Box(win_), std::make_pair(T(1379), text)) << currency;
        Answer(false);
    }
    EXPECT_EQ(Loans(), "1");
    EXPECT_EQ(Balance(), "10000.00");
}

TEST_F(Bank, PayOffKeepsTheBalanceAbove20000Overdraft) {
    // Outstanding, whether it is paid, the balance after.
    for (const auto& [outstanding, paid, balance] : std::vector<std::tuple<double, bool, std::string>>{
             {30000.0, false, "10000.00"}, {29999.99, true, "-19999.99"}}) {
        SCOPED_TRACE(outstanding);
        Db().Exec(GAME_DATA, "DELETE FROM tb_loans; UPDATE ts_account SET account_amount = 10000");
        Loan(1, outstanding);
        BankSubView* v = Page<BankSubView>("bank_loan_view", 14);
        ASSERT_NE(v, nullptr);
        PressIn(v, "pay_loan");
        Answer(true);
        ASSERT_TRUE(WaitFor([] { return true; }, {v}));
        EXPECT_EQ(Loans(), paid ? "" : "1");
        EXPECT_EQ(Balance(), balance);
        EXPECT_EQ(Box(win_), paid ? std::make_pair(std::string("<none>"), std::string())
                                  : std::make_pair(T(1390), T(1146)));
        if (paid) EXPECT_TRUE(Column(v, "loan_id").empty());
    }
}

TEST_F(Bank, RefusedDebitNoAndNoSelectionChangeNothing) {
    Loan(1, 1000);
    Loan(2, 1000, 0);
    BankSubView* v = Page<BankSubView>("bank_loan_view", 14);
    ASSERT_NE(v, nullptr);
    const std::string before = Db().Dump(GAME_DATA);

    PressIn(v, "pay_loan");
    Answer(false);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);

    economy.failDebit = true;  // the debit is refused: the loan stays too, and it is told
    PressIn(v, "pay_loan");
    Answer(true);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kFailedText))));
    Answer(true);
    economy.failDebit = false;

    // A reader holding the database: the busy box, nothing booked; the same
    // press afterwards pays the loan off.
    {
        mainwin::HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        PressIn(v, "pay_loan");
        Answer(true);
        EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
    }
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    Answer(true);
    PressIn(v, "pay_loan");
    Answer(true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(Loans(), "2");
    EXPECT_EQ(Balance(), "9000.00");
    EXPECT_EQ(Box(win_).first, "<none>");

    // Without a running loan nothing is selected: 0.00 is asked, nothing booked.
    Db().Exec(GAME_DATA, "UPDATE tb_loans SET status = 0");
    v->LoadDBData(false, 1);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    const std::string none = Db().Dump(GAME_DATA);
    PressIn(v, "pay_loan");
    EXPECT_NE(Box(win_).second.find("0.00  EUR"), std::string::npos);
    Answer(true);
    EXPECT_EQ(Db().Dump(GAME_DATA), none);
}

// ---- invoices ----

class Invoices : public MoneyPages {
protected:
    void SetUp() override {
        MoneyPages::SetUp();
        for (const char* side : {"ek", "re"}) {
            const std::string s = side;
            Head(s, 1, "2026-01-05 10:00:00", 20);
            Head(s, 2, "2026-03-01 10:00:00", 1);
            Head(s, 3, "2026-02-10 10:00:00", 30);
            Head(s, 4, "2026-04-01 10:00:00", 1, 2);  // another account's
            // Positions show in id order: stored out of it, their texts and
            // dates in the opposite one.
            Pos(s, 22, 2, "Fees", "2026-03-01 09:00:00");
            Pos(s, 21, 2, "Fuel", "2026-03-01 11:00:00");
            Pos(s, 31, 3, "Rent");
        }
    }
    void Head(const std::string& s, int id, const char* date, int status, int account = 1) {
        Db().Insert(GAME_DATA, "tb_" + s + "_head",
                    {{s + "_id", std::to_string(id)},
                     {"account_id", std::to_string(account)},
                     {s + "_date", std::string("'") + date + "'"},
                     {s + "_status", std::to_string(status)}});
    }
    void Pos(const std::string& s, int id, int head, const char* text, const char* date = "2026-01-01 00:00:00") {
        Db().Insert(GAME_DATA, "tb_" + s + "_pos",
                    {{s + "_pos_id", std::to_string(id)},
                     {s + "_id", std::to_string(head)},
                     {s + "_pos_txt", std::string("'") + text + "'"},
                     {s + "_pos_date", std::string("'") + date + "'"}});
    }
    // Selects a head row as the player does and waits for its positions.
    void Select(InvoiceHeadSubView* v, const char* list, int row) {
        v->SelectListRow(list, row, true);
        ASSERT_TRUE(WaitFor([] { return true; }, {v, v->Positions()}));
    }
};

TEST_F(Invoices, HeadsNewestFirstWithThePositionsOfTheSelectedHead) {
    struct Side {
        const char* view;
        int page;
        const char* list;
        const char* prefix;
    };
    for (const Side& s : {Side{"einkauf_head_view", 9, "einkauf_list", "ek"},
                          Side{"verkauf_head_view", 8, "verkauf_list", "re"}}) {
        SCOPED_TRACE(s.view);
        auto* v = Page<InvoiceHeadSubView>(s.view, s.page);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->Positions(), nullptr);
        const std::string prefix = s.prefix;
        EXPECT_EQ(Column(v, (prefix + "_id").c_str()), (std::vector<std::string>{"2", "3", "1"}));
        // The newest head is selected on opening, with its positions.
        ASSERT_TRUE(WaitFor([] { return true; }, {v->Positions()}));
        EXPECT_EQ(Column(v->Positions(), (prefix + "_pos_txt").c_str()),
                  (std::vector<std::string>{"Fuel", "Fees"}));
        Select(v, s.list, 1);
        Select(v, s.list, 0);
        EXPECT_EQ(Column(v->Positions(), (prefix + "_pos_txt").c_str()),
                  (std::vector<std::string>{"Fuel", "Fees"}));
        Select(v, s.list, 1);
        EXPECT_EQ(Column(v->Positions(), (prefix + "_pos_txt").c_str()), (std::vector<std::string>{"Rent"}));
        // No head selected: no positions.
        Select(v, s.list, -1);
        EXPECT_TRUE(Column(v->Positions(), (prefix + "_pos_txt").c_str()).empty());
    }
}

TEST_F(Invoices, EachListShowsItsHeadsOrThePositionsOfTheNewestHead) {
    struct Case {
        const char* view;
        int page;
        bool positions;  // the positions' list of the selected head
        const char* list;
        const char* source;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Newest first; a collective invoice's status 30 has no text.
        {"einkauf_head_view", 9, false, "einkauf_list", "tb_ek_head of account 1",
         {"Open | 01-03-2026 10:00:00 | 0,00", "10-02-2026 10:00:00 | 0,00", "Booked | 05-01-2026 10:00:00 | 0,00"}},
        {"einkauf_head_view", 9, true, "einkauf_pos_list", "tb_ek_pos of head 2",
         {"Fuel | 0,00 | 0,00 | 0,00 | 0,00", "Fees | 0,00 | 0,00 | 0,00 | 0,00"}},
        {"verkauf_head_view", 8, false, "verkauf_list", "tb_re_head of account 1",
         {"Open | 01-03-2026 10:00:00 | 0,00 | 0,00 | 0,00", "10-02-2026 10:00:00 | 0,00 | 0,00 | 0,00",
          "Booked | 05-01-2026 10:00:00 | 0,00 | 0,00 | 0,00"}},
        {"verkauf_head_view", 8, true, "verkauf_pos_list", "tb_re_pos of head 2",
         {"Fuel | 0,00 | 0,00 | 0,00", "Fees | 0,00 | 0,00 | 0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto* v = Page<InvoiceHeadSubView>(c.view, c.page);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->Positions(), nullptr);
        ASSERT_TRUE(WaitFor([] { return true; }, {v, v->Positions()}));
        XWindow* holder = c.positions ? static_cast<XWindow*>(v->Positions()) : v;
        auto* list = dynamic_cast<XList*>(holder->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows) << c.source;
    }
}

TEST_F(Invoices, StatusTextsAndListColours) {
    auto* ek = Page<EinkaufSubView>("einkauf_head_view", 9);
    ASSERT_NE(ek, nullptr);
    std::vector<ComboRow> rows;
    ek->OnGetComboData(915, rows);
    std::vector<std::pair<int, std::string>> texts;
    for (const ComboRow& r : rows) texts.emplace_back(r.value, r.text);
    // A collective invoice's status 30 has no text.
    EXPECT_EQ(texts, (std::vector<std::pair<int, std::string>>{
                         {1, T(598)}, {5, T(599)}, {10, T(600)}, {20, T(601)}}));
    rows.clear();
    ek->OnGetComboData(914, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(ek->FindElement("ek_status")->visible);

    const auto flagged = [](XWindow* w, const char* list, const char* column) {
        return ListPeek::Flagged(w->FindElement(list), column);
    };
    EXPECT_TRUE(ListPeek::ColorMode(ek->FindElement("einkauf_list")));
    EXPECT_TRUE(ListPeek::ColorMode(ek->Positions()->FindElement("einkauf_pos_list")));
    EXPECT_TRUE(flagged(ek->Positions(), "einkauf_pos_list", "ek_rabatt"));
    win_->SelectTabPage("main_tab", 8);
    Frame();
    auto* re = dynamic_cast<VerkaufSubView*>(win_->FindElement("verkauf_head_view"));
    ASSERT_NE(re, nullptr);
    ASSERT_TRUE(WaitFor([] { return true; }, {re}));
    EXPECT_FALSE(ListPeek::ColorMode(re->FindElement("verkauf_list")));
    EXPECT_TRUE(flagged(re, "verkauf_list", "re_tax"));
    EXPECT_TRUE(flagged(re->Positions(), "verkauf_pos_list", "re_pos_tax"));
}

TEST_F(Invoices, MergeAfterYesThenReloadRefreshReloads) {
    auto* v = Page<EinkaufSubView>("einkauf_head_view", 9);
    ASSERT_NE(v, nullptr);
    PressIn(v, "sammel_rech");
    EXPECT_EQ(Box(win_), std::make_pair(T(1223), T(1224)));
    Answer(false);
    EXPECT_TRUE(economy.merges.empty());

    Head("ek", 5, "2026-05-01 10:00:00", 1);
    PressIn(v, "sammel_rech");
    Answer(true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(economy.merges, (std::vector<std::string>{"ek"}));
    EXPECT_EQ(Column(v, "ek_id").front(), "5");

    Head("ek", 6, "2026-06-01 10:00:00", 1);
    PressIn(v, "refresh_ek");
    EXPECT_EQ(Column(v, "ek_id").front(), "6");
}

// Both sides merge their own invoices; a refused merge reaches the box,
// merges nothing and leaves the list as it was.
TEST_F(Invoices, EachSideMergesItsOwnAndARefusedMergeKeepsTheList) {
    struct Side {
        const char* view;
        int page;
        const char* prefix;
    };
    for (const Side& s : {Side{"einkauf_head_view", 9, "ek"}, Side{"verkauf_head_view", 8, "re"}}) {
        SCOPED_TRACE(s.view);
        economy.merges.clear();
        economy.failMerge = false;
        auto* v = Page<InvoiceHeadSubView>(s.view, s.page);
        ASSERT_NE(v, nullptr);
        const std::string id = std::string(s.prefix) + "_id";
        Head(s.prefix, 5, "2026-05-01 10:00:00", 1);
        PressIn(v, "sammel_rech");
        Answer(true);
        ASSERT_TRUE(WaitFor([] { return true; }, {v}));
        EXPECT_EQ(economy.merges, (std::vector<std::string>{s.prefix}));
        EXPECT_EQ(Column(v, id.c_str()).front(), "5");

        // A refused merge is told with the failure box, a merge that did not
        // start (another invoice writer ran) with the busy box; nothing is
        // merged and the list shows the heads as they are.
        Head(s.prefix, 6, "2026-06-01 10:00:00", 1);
        for (const bool refused : {true, false}) {
            economy.failMerge = refused;
            economy.notStarted = !refused;
            economy.refused = 0;
            PressIn(v, "sammel_rech");
            Answer(true);
            ASSERT_TRUE(WaitFor([] { return true; }, {v}));
            EXPECT_EQ(economy.refused, 1);
            EXPECT_EQ(economy.merges, (std::vector<std::string>{s.prefix}));
            EXPECT_EQ(Box(win_),
                      std::make_pair(T(1145), T(static_cast<int>(refused ? busy_notice::kFailedText
                                                                         : busy_notice::kBusyText))));
            EXPECT_EQ(Column(v, id.c_str()).front(), "6");
            Answer(true);
        }
        economy.failMerge = false;
        economy.notStarted = false;
    }
}

// ---- company record ----

// The main window with a table that holds the company page.
ElementDesc gCompanyTable[] = {
    layouts::Row("company_subview", ELEM_SUBVIEW, 9000, 0, 0, 0, 2, 400, 300, 0, 0,
                 layouts::F_W | layouts::F_H | layouts::F_K, ALIGN_LEFT, "", 2),
    layouts::Row("company_logo", ELEM_PICTURE, 9001, 9000, 0, 0, 0, 139, 139, 0, 100, layouts::F_NONE,
                 ALIGN_LEFT, "", 2),
    layouts::Row("erase_logo", ELEM_BUTTON, 9002, 9000, 0, 150, 0, 20, 20, 0, 100, layouts::F_NONE,
                 ALIGN_CENTER, "", 2),
    layouts::Row("company_name", ELEM_EDIT, 9003, 9000, 0, 150, 40, 200, 25, 0, 0, layouts::F_D, ALIGN_LEFT,
                 "", 2),
    layouts::EndRow(),
};
struct CompanyHost : XZoltairView {
    using XZoltairView::XZoltairView;
    void OnCreateWindow(Int_RECT area) override { CreateElements(area, gCompanyTable, nullptr, 0, false); }
};

class CompanyRecord : public MoneyPages {
protected:
    CompanySubView* Open() {
        StandInDialogs();
        // The account "@account@" reads; the main layout's pages set it on the way.
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::SetUpdInfoDone(true);
        global_set_ini_value("MISC", "contr_tutorial", DataCont(true));
        win_ = new CompanyHost(mainwin::MainDesc());
        testshell::Open(win_);
        Frame();
        auto* v = dynamic_cast<CompanySubView*>(win_->FindElement("company_subview"));
        EXPECT_NE(v, nullptr);
        if (v) EXPECT_TRUE(WaitFor([v] { return v->GetDBRows() != nullptr; }, {v}));
        return v;
    }
    std::string Stored() {
        return Db().One(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 1");
    }
    static std::pair<std::string, std::string> Logo(XWindow* v) {
        return {v->GetElementValue("company_logo").GetString(), v->FindElement("company_logo")->caption};
    }
};

TEST_F(CompanyRecord, ShowsTheAccountAndChoosesCancelsAndErasesTheLogo) {
    CompanySubView* v = Open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetElementValue("company_name").GetString(), "Alpine Air");
    EXPECT_EQ(Logo(v).second, T(1325));
    EXPECT_EQ(v->FindElement("erase_logo")->caption, "X");
    PressIn(v, "erase_logo");  // no logo: no question
    EXPECT_EQ(Box(win_).first, "<none>");

    PressIn(v, "company_logo");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "FileDlg " + global_get_import_path() + " .jpg|.bmp|.png");
    dialogAnswer(DataCont("/data/logo.png"), true);
    EXPECT_EQ(Stored(), "/data/logo.png");
    EXPECT_EQ(Logo(v), std::make_pair(std::string("/data/logo.png"), std::string()));

    // A cancelled choice keeps the stored logo under the placeholder caption.
    v->OnButtonClicked("company_logo");
    dialogAnswer(DataCont(""), false);
    EXPECT_EQ(Stored(), "/data/logo.png");
    EXPECT_EQ(Logo(v).second, T(1325));

    PressIn(v, "erase_logo");
    EXPECT_EQ(Box(win_), std::make_pair(T(653), T(1424)));
    Answer(false);
    EXPECT_EQ(Stored(), "/data/logo.png");
    PressIn(v, "erase_logo");
    Answer(true);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Logo(v), std::make_pair(std::string(), T(1325)));
}

// A logo the database does not store is told; the page keeps showing the
// stored one, and the same choice is stored once the hold ends. Removing
// the logo alike.
TEST_F(CompanyRecord, ALogoTheDatabaseRefusesIsToldAndNotShown) {
    CompanySubView* v = Open();
    ASSERT_NE(v, nullptr);
    PressIn(v, "company_logo");
    dialogAnswer(DataCont("/data/old.png"), true);
    ASSERT_EQ(Stored(), "/data/old.png");
    const auto busy = std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText)));
    {
        mainwin::HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        v->OnButtonClicked("company_logo");
        dialogAnswer(DataCont("/data/new.png"), true);
        EXPECT_EQ(Box(win_), busy);
        Answer(true);
        EXPECT_EQ(Stored(), "/data/old.png");
        EXPECT_EQ(Logo(v), std::make_pair(std::string("/data/old.png"), std::string()));
        EXPECT_EQ(G_WRAPPER::GetAccountLogo(), "/data/old.png");

        PressIn(v, "erase_logo");
        Answer(true);
        EXPECT_EQ(Box(win_), busy);
        Answer(true);
        EXPECT_EQ(Stored(), "/data/old.png");
        EXPECT_EQ(Logo(v), std::make_pair(std::string("/data/old.png"), std::string()));
    }
    v->OnButtonClicked("company_logo");
    dialogAnswer(DataCont("/data/new.png"), true);
    EXPECT_EQ(Box(win_).first, "<none>");
    EXPECT_EQ(Stored(), "/data/new.png");
    EXPECT_EQ(Logo(v), std::make_pair(std::string("/data/new.png"), std::string()));
    PressIn(v, "erase_logo");
    Answer(true);
    EXPECT_EQ(Stored(), "");
}

}  // namespace
}  // namespace moneytest
