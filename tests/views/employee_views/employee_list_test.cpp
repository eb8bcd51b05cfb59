// The employee window and its list page: the one-time notice, the rows, the
// combos, the staff limit, saving a pilot's settings and the dismissal.
#include <optional>

#include "employee_views_fixture.h"
#include "support/list_rows.h"

namespace emplview {
namespace {

using ListPageTest = EmployeeViewTest;

TEST_F(ListPageTest, NoticeShowsOnceWhileTheKeyIsMissing) {
    DataCont v;
    ASSERT_FALSE(global_get_ini_value("MISC", "employee_info", &v));
    OpenEmployees(true);
    EXPECT_EQ(Asked().title, T(1132));
    EXPECT_EQ(Asked().text, T(1214));
    ASSERT_TRUE(global_get_ini_value("MISC", "employee_info", &v));
    EXPECT_TRUE(v.GetBool());
    DismissBoxes();
    emplWin_->RequestClose(false);
    Frame();

    // A key, even a false one, shows nothing.
    global_set_ini_value("MISC", "employee_info", DataCont(false));
    OpenEmployees(true);
    EXPECT_EQ(Asked().title, "");
}

TEST_F(ListPageTest, WithoutAPilotTheRowButtonsOpenNothing) {
    OpenEmployees();
    ASSERT_TRUE(Ids(List()).empty());
    for (const char* b : {"raise_income", "send_to_vacation", "flight_shool", "fire_employee"}) {
        List()->OnButtonClicked(b);
        Frame();
        EXPECT_EQ(emplWin_->ActiveDialog(), nullptr) << b;
        EXPECT_EQ(Asked().id, 0u) << b;
    }
}

TEST_F(ListPageTest, ListsHiredPilotsNotLockedNorBeingDismissed) {
    Employee(1);
    Employee(2, {{"status", "0"}});                                // applicant
    Employee(3, {{"status", "666"}, {"gesperrt", "1"}});           // dismissed
    Employee(4, {{"status_to_set", "666"}});                       // dismissal requested
    Employee(5, {{"account_id", "2"}});                            // other company
    Employee(6, {{"status", "50"}, {"fbo_id", "1"}});
    OpenEmployees();
    EXPECT_EQ(Ids(List()), (std::vector<int>{6, 1}));  // by home FBO
}

TEST_F(ListPageTest, EachPagesListShowsItsPilotsAsThePlayerSeesThem) {
    Employee(1, {{"vorname", "'Ansgar'"}, {"nachname", "'Falkenrath'"}, {"flighthours", "6000"},
                 {"salary_per_h", "14.41"}, {"act_icao", "'LSZB'"}});
    Employee(6, {{"status", "30"}, {"fbo_id", "1"}, {"flighthours", "90"}, {"act_speed", "121.7"},
                 {"act_altitude", "4500.9"}});
    Employee(7, {{"status", "0"}});  // an applicant: on neither page
    Owned(5, 1, 1);
    Db().Insert(GAME_DATA, "tb_employee_log", {{"empl_id", "6"}, {"plane_id", "5"}, {"status", "0"}});
    OpenEmployees();
    struct Case {
        int tabPage;
        std::function<XWindow*()> page;
        const char* source;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {1, [this]() -> XWindow* { return emplWin_->ListPage(); }, "the company's hired pilots by home FBO",
         {"3 | Jane | Doe6 | EDDF | Flying | EDDM | 1 | 40.00", "3 | Ansgar | Falkenrath | EDDM | Idle | LSZB | 100 | 14.41"}},
        {2, [this]() -> XWindow* { return emplWin_->MapPage(); }, "the pilots under way, with their aircraft",
         {"3 | Jane | Doe6 | EDDF | Model5 | 121 | 4500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        emplWin_->SelectTabPage("contract_tab", c.tabPage);
        XWindow* page = c.page();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitLoaded({page}));
        auto* list = dynamic_cast<XList*>(page->FindElement("employee_list1"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows);
    }
}

TEST_F(ListPageTest, ReloadsEveryThirtySeconds) {
    Employee(1);
    OpenEmployees();
    Employee(2);
    AdvanceClock(29.0);
    Frame();
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{1});
    AdvanceClock(1.5);
    Frame();
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), (std::vector<int>{1, 2}));
}

// The 30-s reload keeps the chosen pilot (by his key, wherever his row now
// stands) and what the player typed but did not save; the first pilot's
// missing home is not asked for.
TEST_F(ListPageTest, TheThirtySecondReloadKeepsTheChosenPilotAndTheUnsavedEdit) {
    Employee(1);
    Employee(2, {{"fbo_id", "0"}});  // listed first, without a home
    OpenEmployees();
    DismissBoxes();
    Select(List(), 1);
    ASSERT_EQ(Asked().id, 0u);
    List()->SetElementValue("fly_cargo", DataCont(true), "");
    List()->FindElement("fly_cargo")->NotifyValueChanged(DataCont(true));
    ASSERT_TRUE(List()->changed);

    // Meanwhile a pilot is hired ahead of him and his hours grow.
    Employee(3, {{"fbo_id", "0"}});
    Db().Exec(GAME_DATA, "UPDATE ts_employee SET flighthours = 12 WHERE empl_id = 1");
    AdvanceClock(30.5);
    Frame();
    ASSERT_TRUE(WaitLoaded({List()}));
    ASSERT_EQ(Ids(List()), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(ValueToDouble(List()->GetDBValue("empl_id")), 1.0);
    EXPECT_EQ(List()->current, 2);
    EXPECT_EQ(Asked().id, 0u) << "no question for a pilot the player did not choose";
    EXPECT_NE(ValueToDouble(List()->GetElementValue("fly_cargo")), 0.0) << "the unsaved edit";
    EXPECT_TRUE(List()->changed);

    List()->SaveEmployeeSettings();
    EXPECT_EQ(Col(1, "fly_cargo"), "1");
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(ValueToDouble(List()->GetDBValue("empl_id")), 1.0) << "a save keeps him too";
    EXPECT_FALSE(List()->changed);
}

TEST_F(ListPageTest, CombosFlagWhatThePilotCannotUse) {
    Employee(1, {{"max_weight_bracket", "2"}});
    Owned(10, 1, 2, 5000.0);    // class 1
    Owned(11, 2, 2, 30000.0);   // above the limit of class 2
    Owned(12, 3, 2, 6000.0);    // another pilot's
    Owned(13, 4, 1, 6000.0);    // at another FBO
    Employee(2);
    Assign(2, 12, 3);
    OpenEmployees();
    Select(List(), 1);
    DismissBoxes();

    std::vector<ComboRow> items;
    ASSERT_TRUE(List()->OnGetComboData(66, items));
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1].text, "7.00 - 17.00 tons MTOW");
    EXPECT_EQ(items[1].disabled, 0);
    EXPECT_EQ(items[2].text, "17.00 - 40.00 tons MTOW (No jobs found!)");
    EXPECT_EQ(items[2].disabled, 1);

    ASSERT_TRUE(List()->OnGetComboData(68, items));
    ASSERT_EQ(items.size(), 2u);  // the account's own FBOs only
    EXPECT_EQ(items[0].value, 1);
    EXPECT_EQ(items[0].disabled, 1);  // serves neither passenger nor cargo jobs
    EXPECT_EQ(items[1].disabled, 0);

    ASSERT_TRUE(List()->OnGetComboData(610, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "[D-E1] Model10");
    EXPECT_EQ(items[0].disabled, 0);
    EXPECT_EQ(items[1].value, 2);
    EXPECT_EQ(items[1].disabled, 1);

    ASSERT_TRUE(List()->OnGetComboData(67, items));
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[3].value, 40);
    EXPECT_EQ(items[3].back.red, 240);
}

TEST_F(ListPageTest, SelectingAPilotWithoutHomeNorClassAsksForThem) {
    Employee(1, {{"fbo_id", "0"}, {"weight_bracket", "0"}});
    Employee(2, {{"status_to_set", "40"}});
    OpenEmployees();
    Select(List(), 1);
    EXPECT_EQ(Asked().title, T(804));
    Answer(false);
    EXPECT_EQ(Asked().title, T(1151));
    DismissBoxes();
    EXPECT_FALSE(List()->FindElement("send_to_vacation")->IsDisabled());
    Select(List(), 2);
    EXPECT_TRUE(List()->FindElement("send_to_vacation")->IsDisabled());
}

TEST_F(ListPageTest, StaffLimitFollowsTheAirportSize) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 10}, {-1, 10}};
    for (const auto& [size, limit] : cases) EXPECT_EQ(empl_views::StaffLimit(size), limit) << size;
}

TEST_F(ListPageTest, HiringNeedsRoomAtSomeFboOfTheAccount) {
    SetAirportSize(2, 0);
    for (int id : {1, 2}) Employee(id, {{"fbo_id", "1"}});
    for (int id : {3, 4}) Employee(id);
    // None of these count.
    Employee(5, {{"status", "666"}, {"gesperrt", "1"}});
    Employee(6, {{"status", "0"}});
    Employee(7, {{"account_id", "2"}, {"fbo_id", "4"}});
    OpenEmployees();
    EXPECT_FALSE(List()->CheckIfHireAllowed());
    List()->OnButtonClicked("hire_employee");
    EXPECT_EQ(Asked().title, T(1197));
    EXPECT_EQ(Asked().text, T(1318));
    DismissBoxes();

    SetAirportSize(2, 1);  // three at EDDM now
    EXPECT_TRUE(List()->CheckIfHireAllowed());
    List()->OnButtonClicked("hire_employee");
    EXPECT_NE(Dialog<XHireEmployeesView>(), nullptr);
}

// ---- saving ----

class SaveTest : public EmployeeViewTest {
protected:
    void Open(int empl) {
        OpenEmployees();
        Select(List(), empl);
        DismissBoxes();
    }
    void Choose(const char* element, DataCont v) { List()->SetElementValue(element, v, ""); }
    std::string Assignment(int empl) {
        return Db().List(GAME_DATA, "SELECT owner_id FROM ts_employee_plane_zuord WHERE empl_id = " + std::to_string(empl));
    }
    std::string Plane(int owner) {
        auto rows = Db().Rows(GAME_DATA, "SELECT owner_status, act_icao, gesperrt, act_lat FROM ts_planes_ownership "
                                         "WHERE owner_id = " + std::to_string(owner));
        return rows.empty() ? "" : rows[0][0] + " " + rows[0][1] + " " + rows[0][2] + " " + rows[0][3];
    }
};

TEST_F(SaveTest, AssignsAnAircraftAndStartsTheWorker) {
    Employee(1);
    Owned(10, 1, 2);
    Open(1);
    Choose("weight_bracket", DataCont(1));
    Choose("fly_cargo", DataCont(true));
    Choose("owner_id", DataCont(1));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Col(1, "weight_bracket") + Col(1, "fly_cargo"), "11");
    EXPECT_EQ(Assignment(1), "1");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT plane_id FROM ts_employee_plane_zuord WHERE empl_id = 1"), "10");
    EXPECT_EQ(workerStarts.starts, 1);
}

TEST_F(SaveTest, ChangingTheAircraftReleasesTheOldOneAtItsFbo) {
    Employee(1);
    Owned(10, 1, 2, 10000.0, true);
    Owned(11, 2, 2);
    Assign(1, 10, 1);
    Open(1);
    Choose("owner_id", DataCont(2));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Assignment(1), "2");
    EXPECT_EQ(Plane(1).substr(0, 11), "2 EDDM 0 48");  // parked at EDDM, unlocked

    Select(List(), 1);
    DismissBoxes();
    Choose("owner_id", DataCont(0));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Assignment(1), "");
    EXPECT_EQ(Plane(2).substr(0, 11), "2 EDDM 0 48");
}

TEST_F(SaveTest, WithoutParkingRowTheReleasedAircraftStaysWhereItStands) {
    Employee(1);
    Owned(10, 1, 2, 10000.0, true);
    Assign(1, 10, 1);
    Db().Exec(GAME_DATA, "DELETE FROM ts_planes_parking");
    Open(1);
    Choose("owner_id", DataCont(0));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Plane(1), "2 EDDK 0 1.5");
    EXPECT_EQ(Assignment(1), "");
}

TEST_F(SaveTest, AFailingReleaseRollsTheWholeSaveBack) {
    Employee(1);
    Owned(10, 1, 2, 10000.0, true);
    Assign(1, 10, 1);
    Db().Exec(GAME_DATA, "CREATE TRIGGER no_release BEFORE UPDATE ON ts_planes_ownership "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Open(1);
    Choose("weight_bracket", DataCont(1));
    Choose("owner_id", DataCont(0));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Col(1, "weight_bracket"), "2");
    EXPECT_EQ(Assignment(1), "1");
    EXPECT_EQ(Plane(1).substr(0, 8), "3 EDDK 1");
    EXPECT_EQ(workerStarts.starts, 0);
}

TEST_F(SaveTest, RefusesAnAircraftChangeInFlightAndAFullFbo) {
    Employee(1, {{"status", "30"}});
    Employee(2, {{"status", "20"}});
    Employee(3, {{"fbo_id", "1"}});
    Employee(4, {{"fbo_id", "1"}});
    Owned(10, 1, 2, 10000.0, true);
    Owned(11, 2, 2, 10000.0, true);
    Owned(12, 3, 2);
    Assign(1, 10, 1);
    Assign(2, 11, 2);
    Open(1);
    Choose("owner_id", DataCont(3));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Asked().text, T(1540));
    DismissBoxes();
    EXPECT_EQ(Assignment(1), "1");

    Select(List(), 2);  // a job, not airborne: allowed
    DismissBoxes();
    Choose("owner_id", DataCont(3));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Assignment(2), "3");

    // EDDF (size 0) holds two.
    Select(List(), 2);
    DismissBoxes();
    Choose("fbo_id", DataCont(1));
    List()->SaveEmployeeSettings();
    XString full = T(1198);
    global_str_replace_all(full, "#?1", "2");
    EXPECT_EQ(Asked().text, full);
    DismissBoxes();
    EXPECT_EQ(Col(2, "fbo_id"), "2");
}

TEST_F(SaveTest, KeepingTheHomeOfAFullFboSkipsTheLimit) {
    // EDDF (size 0) holds two: both places taken.
    Employee(3, {{"fbo_id", "1"}});
    Employee(4, {{"fbo_id", "1"}});
    Open(3);
    Choose("fbo_id", DataCont(1));
    Choose("weight_bracket", DataCont(1));
    List()->SaveEmployeeSettings();
    EXPECT_EQ(Asked().id, 0u);
    EXPECT_EQ(Asked().title, "");
    EXPECT_EQ(Col(3, "weight_bracket"), "1");
}

// ---- dismissal ----

TEST_F(SaveTest, DismissesAnIdlePilotAtOnceWhileTheWorkerIsStopped) {
    Employee(1);
    Owned(10, 1, 2, 10000.0, true);
    Assign(1, 10, 1);
    Open(1);
    List()->OnButtonClicked("fire_employee");
    EXPECT_EQ(Asked().id, 10u);
    Answer(true);
    EXPECT_EQ(Col(1, "status") + " " + Col(1, "gesperrt") + " " + Col(1, "per_id") + " " + Col(1, "abrech_minutes"),
              "666 1 7 120");
    EXPECT_EQ(Plane(1).substr(0, 11), "2 EDDM 0 48");
    EXPECT_EQ(Assignment(1), "1");  // the billing removes it with the pilot
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{});
}

// All or nothing: a release that fails keeps the pilot, his aircraft and
// its assignment as they were.
TEST_F(SaveTest, AFailingReleaseRollsTheDismissalBack) {
    Employee(1);
    Owned(10, 1, 2, 10000.0, true);
    Assign(1, 10, 1);
    Db().Exec(GAME_DATA, "CREATE TRIGGER no_release BEFORE UPDATE ON ts_planes_ownership "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Open(1);
    List()->OnButtonClicked("fire_employee");
    Answer(true);
    EXPECT_EQ(Col(1, "status") + " " + Col(1, "gesperrt"), "10 0");
    EXPECT_EQ(Plane(1).substr(0, 8), "3 EDDK 1");
    EXPECT_EQ(Assignment(1), "1");
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{1}) << "still listed";
}

// A dismissal refused, the box closed, and the button pressed again without
// choosing again: it dismisses the pilot chosen, not the one listed first.
class RefusedDismissalTest : public SaveTest, public testing::WithParamInterface<bool> {};

TEST_P(RefusedDismissalTest, PressedAgainItDismissesTheChosenPilot) {
    const bool held = GetParam();  // else a statement fails
    Employee(1);
    Employee(2);
    Open(2);
    ASSERT_EQ(Ids(List()), (std::vector<int>{1, 2}));
    {
        std::optional<mainwin::HeldRead> reader;
        if (held) {
            reader.emplace(GAME_DATA);
            ASSERT_TRUE(reader->Held());
        } else {
            Db().Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON ts_employee "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        }
        List()->OnButtonClicked("fire_employee");
        Answer(true);
        EXPECT_EQ(Asked().title, T(1145));
    }
    if (!held) Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
    EXPECT_EQ(Col(1, "status") + " " + Col(2, "status"), "10 10");
    DismissBoxes();
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(static_cast<int>(ValueToDouble(List()->GetDBValue("empl_id"))), 2);

    List()->OnButtonClicked("fire_employee");
    Answer(true);
    EXPECT_EQ(Col(1, "status") + " " + Col(2, "status"), "10 666");
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(HeldOrFailing, RefusedDismissalTest, testing::Bool());

TEST_F(SaveTest, OnlyRequestsTheDismissalWhileTheWorkerRunsOrThePilotHasAJob) {
    Employee(1, {{"status", "20"}});
    Employee(2);
    Employee(3, {{"status", "30"}});
    Open(1);
    List()->OnButtonClicked("fire_employee");
    Answer(true);
    EXPECT_EQ(Col(1, "status") + " " + Col(1, "status_to_set") + " " + Col(1, "gesperrt"), "20 666 0");
    ASSERT_TRUE(WaitLoaded({List()}));
    Select(List(), 3);  // airborne
    DismissBoxes();
    List()->OnButtonClicked("fire_employee");
    Answer(true);
    EXPECT_EQ(Col(3, "status") + " " + Col(3, "status_to_set") + " " + Col(3, "gesperrt"), "30 666 0");

    RunWorker();
    Select(List(), 2);
    DismissBoxes();
    List()->OnButtonClicked("fire_employee");
    Answer(true);
    EXPECT_EQ(Col(2, "status") + " " + Col(2, "status_to_set") + " " + Col(2, "gesperrt"), "10 666 0");
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{});  // gone from the list at once
}

}  // namespace
}  // namespace emplview
