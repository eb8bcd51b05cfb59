// The vacation, raise and schooling dialogs: placement, the choices and what
// accepting writes.
#include <cstdlib>
#include <ctime>

#include "employee_views_fixture.h"
#include "support/seams.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/message_box.h"
#include "views/dialogs/busy_notice.h"

namespace emplview {
namespace {

class DialogTest : public EmployeeViewTest {
protected:
    // Opens the dialog of the list page's button for the employee.
    template <class T>
    T* OpenFor(int empl, const char* button) {
        if (!emplWin_) OpenEmployees();
        Select(List(), empl);
        DismissBoxes();
        List()->OnButtonClicked(button);
        return Dialog<T>();
    }
    static std::string Rect(const Int_RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};

TEST_F(DialogTest, CentresOnceOnTheOwnerAndFollowsItWhenItMoves) {
    Employee(1);
    auto* d = OpenFor<XEmployeeVacation>(1, "send_to_vacation");
    ASSERT_NE(d, nullptr);
    struct Case {
        Int_RECT owner;
        const char* placed;
    };
    const Case cases[] = {
        {Int_RECT(100, 600, 500, 350), "100,600,500,350"},  // the dialog's own size
        {Int_RECT(100, 600, 400, 350), "50,600,450,350"},   // narrower: overhangs both sides
        {Int_RECT(100, 600, 500, 400), "100,625,500,375"},  // lower: overhangs top and bottom
        {Int_RECT(100, 600, 399, 399), "50,624,450,374"},   // odd sizes truncate toward zero
    };
    for (const Case& c : cases) {
        d->ClearOffsets();
        EXPECT_EQ(Rect(d->CalcDialogRect(c.owner)), c.placed) << Rect(c.owner);
    }
    // Moved afterwards: the same distance to the owner's left and top edges.
    EXPECT_EQ(Rect(d->CalcDialogRect(Int_RECT(300, 500, 700, 250))), "250,524,650,274");
}

// The lines a dialog's own drawing queues in the accent colour.
class AccentLines : public PrimitiveDrawPort {
public:
    AccentLines() : seam_(*this) {}
    ~AccentLines() override { ClearDrawBatches(); }
    void OnPrimitiveQueued(const QueuedPrimitive& p) override {
        const Int_COLOR a = GetColorAccentLine();
        if (p.kind == QueuedPrimitive::Line && p.c.red == a.red && p.c.green == a.green && p.c.blue == a.blue)
            ++count;
    }
    int count = 0;

private:
    ScopedSeam<PrimitiveDrawPort> seam_;
};

TEST_F(DialogTest, EachDialogHasItsSizeAndFrame) {
    Employee(1);
    OpenEmployees();
    Select(List(), 1);
    DismissBoxes();
    struct Case {
        const char* type;
        int w, h;
        int accentLines;
    };
    const Case cases[] = {{"EmployeeVacation", 400, 250, 0}, {"EmployeeRaise", 400, 250, 0},
                          {"EmployeeShool", 450, 350, 0},    {"HireEmployee", 650, 500, 1},
                          {"OfferEmployee", 300, 230, 1}};
    for (const Case& c : cases) {
        List()->OpenModalWindow(c.type, List(), {}, DataCont(1u));
        Frame();
        XSubView* d = emplWin_->ActiveDialog();
        ASSERT_NE(d, nullptr) << c.type;
        const Int_RECT w = d->GetWindowRect();
        EXPECT_EQ(w.right - w.left, c.w) << c.type;
        EXPECT_EQ(w.top - w.bottom, c.h) << c.type;
        {
            AccentLines lines;
            d->OnDraw(d->clientRect);
            EXPECT_EQ(lines.count, c.accentLines) << c.type;
        }
        d->ClearOffsets();
        const Int_RECT r = d->CalcDialogRect(Int_RECT(0, 1000, 1000, 0));
        EXPECT_EQ(r.right - r.left, c.w) << c.type;
        EXPECT_EQ(r.top - r.bottom, c.h) << c.type;
        d->RequestClose(false);
        Frame();
    }
}

TEST_F(DialogTest, FillsFromTheEmployeesRow) {
    Employee(1, {{"female", "0"}, {"face_idx", "7"}, {"vorname", "'Max'"}, {"nachname", "'Pilot'"}});
    auto* d = OpenFor<XEmployeeVacation>(1, "send_to_vacation");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d->GetElementValue("kivra_picture").GetString()), std::string(global_get_textures_path() + "empl_male7.png"));
    EXPECT_EQ(d->GetElementValue("vac_days").GetInt(), 1);
    XString info = T(1203);
    global_str_replace_all(info, "#?1", "10");
    EXPECT_EQ(d->GetElementValue("vac_info").GetString(), info);
    d->OnValueChanged("vac_days", DataCont(3));
    global_str_replace_all(info, "10", "30");
    EXPECT_EQ(d->GetElementValue("vac_info").GetString(), info);
}

TEST_F(DialogTest, NarrowsToTheEmployeeWhateverFilterTextItIsHanded) {
    Employee(1);
    auto* d = OpenFor<XEmployeeVacation>(1, "send_to_vacation");
    ASSERT_NE(d, nullptr);
    struct Case {
        XString where;
        const char* expected;
    };
    const Case cases[] = {
        {XString(), "WHERE empl_id = ? "},
        {XString(1, '\0'), "WHERE empl_id = ? "},  // a lone NUL counts as no filter
        {XString("WHERE status > 0 "), "WHERE status > 0  AND empl_id = ? "},
    };
    for (const Case& c : cases) {
        XString select, from, where = c.where, order, group;
        DataContList params;
        d->OnGetDBWhere(select, from, where, order, group, params);
        EXPECT_EQ(std::string(where), std::string(c.expected)) << c.where.size();
        ASSERT_EQ(params.GetCount(), 1u);
        EXPECT_EQ(params.GetValue(0).GetInt(), 1);
    }
}

TEST_F(DialogTest, VacationRaisesMotivationAndRequestsTheVacation) {
    struct Case {
        int days;
        double before, after;
    };
    const Case cases[] = {{3, 80.0, 100.0}, {3, 50.0, 65.0}, {1, 0.0, 0.0}, {2, 50.0, 60.0}};
    int id = 0;
    for (const Case& c : cases) {
        Employee(++id, {{"motivation", std::to_string(c.before)}});
    }
    OpenEmployees();
    id = 0;
    for (const Case& c : cases) {
        auto* d = OpenFor<XEmployeeVacation>(++id, "send_to_vacation");
        ASSERT_NE(d, nullptr);
        d->SetElementValue("vac_days", DataCont(c.days), "");
        d->OnButtonClicked("shedule_accept");
        Frame();
        EXPECT_DOUBLE_EQ(Num(id, "motivation"), c.after) << id;
        EXPECT_EQ(Col(id, "status") + " " + Col(id, "status_to_set"), "10 40");
        EXPECT_EQ(Db().One(GAME_DATA, "SELECT CAST(ROUND(julianday(vacation_till) - julianday(vacation_since)) AS "
                                      "INTEGER) FROM ts_employee WHERE empl_id = " + std::to_string(id)),
                  std::to_string(c.days));
        EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
    }
}

TEST_F(DialogTest, VacationEndsByTheLocalCalendar) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    struct Case {
        XDateTime from;
        int days;
        const char* end;
    };
    const Case cases[] = {
        {XDateTime(2026, 1, 31, 22, 0, 0), 1, "2026-02-01 22:00"},  // the month carries over
        {XDateTime(2026, 12, 31, 22, 0, 0), 2, "2027-01-02 22:00"},
        {XDateTime(2026, 3, 28, 22, 0, 0), 1, "2026-03-29 22:00"},  // the clocks change in between
        {XDateTime(2026, 3, 28, 22, 0, 0), 0, "2026-03-28 22:00"},
    };
    for (const Case& c : cases) {
        const std::tm t = empl_dialogs::VacationEnd(c.from, c.days).ToLocal();
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &t);
        EXPECT_STREQ(buf, c.end);
    }
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(DialogTest, DeclineWritesNothing) {
    Employee(1);
    auto* d = OpenFor<XEmployeeRaise>(1, "raise_income");
    ASSERT_NE(d, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    d->OnButtonClicked("shedule_decline");
    Frame();
    EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(DialogTest, RaiseGrowsSalaryUnroundedAndMotivationCapped) {
    struct Case {
        int step;
        double salary, motivation;
        double newSalary, newMotivation;
    };
    const Case cases[] = {{5, 40.0, 50.0, 50.0, 70.0}, {1, 33.33, 50.0, 34.9965, 55.0}, {4, 40.0, 80.0, 48.0, 100.0},
                          {2, 40.0, 0.0, 44.0, 0.0}};
    int id = 0;
    for (const Case& c : cases)
        Employee(++id, {{"salary_per_h", std::to_string(c.salary)}, {"motivation", std::to_string(c.motivation)}});
    OpenEmployees();
    id = 0;
    for (const Case& c : cases) {
        auto* d = OpenFor<XEmployeeRaise>(++id, "raise_income");
        ASSERT_NE(d, nullptr);
        d->SetElementValue("increase", DataCont(c.step), "");
        d->OnButtonClicked("shedule_accept");
        Frame();
        EXPECT_NEAR(Num(id, "salary_per_h"), c.newSalary, 1e-9) << id;
        EXPECT_DOUBLE_EQ(Num(id, "motivation"), c.newMotivation) << id;
    }
}

// A refused accept is told, and the dialog stays for another try.
void ExpectToldAndKept(XWindow* dialog) {
    auto* box = dynamic_cast<XMessageBox*>(dialog->TopLevel()->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(DialogTest, ADatabaseFailureLeavesTheRowAndSkipsTheRefresh) {
    Employee(1);
    auto* d = OpenFor<XEmployeeRaise>(1, "raise_income");
    ASSERT_NE(d, nullptr);
    Db().Exec(GAME_DATA, "CREATE TRIGGER no_raise BEFORE UPDATE ON ts_employee BEGIN SELECT RAISE(ABORT, 'no'); END;");
    d->SetElementValue("increase", DataCont(5), "");
    d->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Col(1, "salary_per_h"), "40.0");
    EXPECT_FALSE(List()->busy);
    ExpectToldAndKept(d);
}

TEST_F(DialogTest, AcceptAfterTheOwnerClosedWritesWithoutRefreshing) {
    Employee(1);
    auto* d = OpenFor<XEmployeeRaise>(1, "raise_income");
    ASSERT_NE(d, nullptr);
    d->OnWindowClosed(List());
    EXPECT_EQ(d->Owner(), nullptr);
    d->SetElementValue("increase", DataCont(1), "");
    d->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Col(1, "salary_per_h"), "42.0");
    EXPECT_FALSE(List()->busy);
}

// ---- schooling ----

TEST_F(DialogTest, SchoolingOffersTheClassesAboveTheCurrentOne) {
    Employee(1, {{"weight_bracket", "1"}});
    Employee(2, {{"weight_bracket", "7"}, {"max_weight_bracket", "7"}});
    auto* d = OpenFor<XEmployeeShooling>(1, "flight_shool");
    ASSERT_NE(d, nullptr);
    const int level = G_WRAPPER::GetMaxWeightClassForLevel();
    std::vector<ComboRow> items;
    ASSERT_TRUE(d->OnGetComboData(5, items));
    ASSERT_EQ(items.size(), 6u);
    for (const ComboRow& item : items) {
        const bool noJobs = item.value > level;
        EXPECT_EQ(item.text.find("(No jobs found!)") != XString::npos, noJobs) << item.value;
        EXPECT_EQ(item.disabled, 0);
    }
    EXPECT_EQ(items[0].value, 2);
    EXPECT_EQ(items[5].text.substr(0, 27), "560.00 - 1,000.00 tons MTOW");
    d->RequestClose(false);
    Frame();

    // Nothing above class 7: accept does nothing and the dialog stays.
    d = OpenFor<XEmployeeShooling>(2, "flight_shool");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->OnGetComboData(5, items));
    EXPECT_TRUE(items.empty());
    d->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(emplWin_->ActiveDialog(), d);
    EXPECT_EQ(Col(2, "weight_bracket"), "7");
}

TEST_F(DialogTest, SchoolingNeedsTheWholePriceOnTheAccount) {
    Employee(1, {{"weight_bracket", "1"}, {"motivation", "50"}});
    economy.balance = 79999.99;
    auto* d = OpenFor<XEmployeeShooling>(1, "flight_shool");
    ASSERT_NE(d, nullptr);
    d->SetElementValue("weight_bracket_to_choose", DataCont(6), "");
    d->OnButtonClicked("shedule_accept");
    EXPECT_EQ(Asked().title, T(1145));
    DismissBoxes();
    EXPECT_EQ(emplWin_->ActiveDialog(), d);
    EXPECT_EQ(Col(1, "weight_bracket"), "1");
    EXPECT_TRUE(economy.invoices.empty());

    economy.balance = 80000.0;
    d->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Col(1, "weight_bracket") + Col(1, "max_weight_bracket"), "66");
    EXPECT_DOUBLE_EQ(Num(1, "motivation"), 60.0);
    ASSERT_EQ(economy.invoices.size(), 1u);
    EXPECT_EQ(economy.invoices[0], (std::pair<uint32_t, double>{1u, 80000.0}));
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"), "20000.0");
    EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
}

TEST_F(DialogTest, SchoolingShowsThePriceInTheDisplayCurrency) {
    Employee(1, {{"weight_bracket", "1"}});
    G_WRAPPER::StoreCurrency(2);
    auto* d = OpenFor<XEmployeeShooling>(1, "flight_shool");
    ASSERT_NE(d, nullptr);
    d->SetElementValue("weight_bracket_to_choose", DataCont(3), "");
    d->OnValueChanged("weight_bracket_to_choose", DataCont(3));
    EXPECT_EQ(std::string(d->GetElementValue("to_pay").GetText(2)), "28,500.00 USD");
    d->OnButtonClicked("shedule_accept");
    Frame();
    ASSERT_EQ(economy.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(economy.invoices[0].second, 25000.0);
}

TEST_F(DialogTest, AFailedTrainingInvoiceKeepsTheOldClass) {
    Employee(1, {{"weight_bracket", "1"}, {"motivation", "50"}});
    economy.failInvoice = true;
    auto* d = OpenFor<XEmployeeShooling>(1, "flight_shool");
    ASSERT_NE(d, nullptr);
    d->SetElementValue("weight_bracket_to_choose", DataCont(3), "");
    d->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Col(1, "weight_bracket") + Col(1, "max_weight_bracket") + " " + Col(1, "motivation"), "13 50.0");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"), "100000.0");
    ExpectToldAndKept(d);
}

}  // namespace
}  // namespace emplview
