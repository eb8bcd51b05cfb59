// The employee window in the stand-in simulator as a player uses it: opened
// by its name, an applicant hired, his settings saved and a vacation asked
// for, each by pressing the elements.
#include "employee_views_fixture.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "simhost/input_host.h"

namespace emplview {
namespace {

class PlayerTest : public EmployeeViewTest {
protected:
    // The game started and ready: windows open by name.
    void SetUp() override {
        EmployeeViewTest::SetUp();
        ChainState& c = StartupChain();
        c.game_running = true;
        c.game_ready = true;
        c.chain_active = false;
    }
    void TearDown() override {
        StopStartupChain();
        StartupChain() = ChainState{};
        EmployeeViewTest::TearDown();
    }
    // Presses an element where it is drawn; the player waits past the
    // double-click time of the press before.
    void Press(XWindow* view, const char* name) {
        XElement* e = view->FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        AdvanceClock(0.5);
        const Int_POINT p = uitest::Center(e->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    // Presses the answer of the open box.
    void PressBox(const char* name) {
        XSubView* box = emplWin_->MessageBox();
        ASSERT_NE(box, nullptr);
        Frame();
        Press(box, name);
    }
};

TEST_F(PlayerTest, HiresConfiguresAndSendsAPilotOnVacation) {
    Employee(20, {{"status", "0"}, {"fbo_id", "0"}, {"weight_bracket", "0"}, {"request_salary_per_h", "42"},
                  {"salary_per_h", "0"}, {"motivation", "50"}});
    global_set_ini_value("MISC", "employee_info", DataCont(true));
    // The name builds the employee window; the player then works in one
    // that the test's simulator shell draws.
    XWindow* byName = g_create_window("ZOLT-Employee", 0, DataCont(), "");
    ASSERT_NE(dynamic_cast<XEmployeeView*>(byName), nullptr);
    EXPECT_EQ(byName->windowName, "ZOLT-Employee");
    DestroyAllWindows();
    OpenEmployees();
    EXPECT_EQ(Ids(List()), std::vector<int>{});

    // The market, its first applicant selected, and the question answered.
    Press(List(), "hire_employee");
    auto* market = Dialog<XHireEmployeesView>();
    ASSERT_NE(market, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ValueToDouble(market->GetDBValue("empl_id")) == 20.0; }, {market}));
    Press(market, "hire_emoloyee");
    ASSERT_EQ(Asked().id, 310u);
    PressBox("ja");
    EXPECT_EQ(Col(20, "status") + " " + Col(20, "salary_per_h"), "10 42.0");
    ASSERT_TRUE(WaitFor([&] { return Ids(List()) == std::vector<int>{20}; }, {List()}));

    // Without home and class he is asked for both; the player sets them.
    Select(List(), 20);
    for (int i = 0; i < 6 && emplWin_->MessageBox(); ++i) PressBox("ok");
    EXPECT_EQ(emplWin_->MessageBox(), nullptr);
    List()->SetElementValue("fbo_id", DataCont(2), "");
    List()->SetElementValue("weight_bracket", DataCont(1), "");
    Press(List(), "change");
    EXPECT_EQ(Col(20, "fbo_id") + " " + Col(20, "weight_bracket"), "2 1");
    EXPECT_EQ(workerStarts.starts, 1);

    // Two days off.
    ASSERT_TRUE(WaitLoaded({List()}));
    Select(List(), 20);
    Press(List(), "send_to_vacation");
    auto* vacation = Dialog<XEmployeeVacation>();
    ASSERT_NE(vacation, nullptr);
    vacation->SetElementValue("vac_days", DataCont(2), "");
    Press(vacation, "shedule_accept");
    EXPECT_EQ(Col(20, "status_to_set"), "40");
    EXPECT_DOUBLE_EQ(Num(20, "motivation"), 60.0);
    EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
}

}  // namespace
}  // namespace emplview
