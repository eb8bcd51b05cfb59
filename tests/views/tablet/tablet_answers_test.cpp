// The answers of the tablet's questions: "no" changes nothing, the ferry
// mission replaces the schedule in one step, a failure leaves it as it was.
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "game/flight_plan.h"
#include "plugin/window_classes.h"
#include "support/list_rows.h"
#include "support/sim_root.h"
#include "tablet_fixture.h"
#include "ui/message_box.h"
#include "views/dialogs/busy_notice.h"
#include "views/tablet/airplane_choice.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

class TabletAnswerTest : public TabletFixture {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        handler.CreateTable(db, table_def::tt_miss_legs_parking);
        AddRow("tt_missions_legs", table_def::tt_missions_legs, {{"leg_id", "4"}, {"leg_pos_id", "1"}});
        AddRow("tt_missions_legs", table_def::tt_missions_legs, {{"leg_id", "5"}, {"leg_pos_id", "2"}});
        AddRow("tt_miss_legs_parking", table_def::tt_miss_legs_parking, {});
    }
    static int Count(const std::string& table) {
        return Value("SELECT COUNT(*) FROM " + table).GetInt();
    }
};

TEST_F(TabletAnswerTest, NoChangesNothing) {
    XMissionTablet tablet(Rec());
    tablet.SetSkipNextCheck(false);
    for (int id : {100, 120, 121, 122, 123}) tablet.OnTabletQuestion(7, DataCont(0), id);
    EXPECT_EQ(Count("tt_missions_legs"), 2);
    EXPECT_EQ(Count("tb_missions"), 0);
    EXPECT_FALSE(tablet.SkipNextCheck());
    EXPECT_FALSE(tablet.AircraftConfirmed());
}

TEST_F(TabletAnswerTest, FerryMissionLeavesItsSingleLeg) {
    XMissionTablet tablet(Rec());
    global_game_aircraft().plane_id = 6;
    ASSERT_TRUE(tablet.AddFerryMission("FERRY", 0.0, 0.0));
    EXPECT_EQ(Count("tt_miss_legs_parking"), 0);
    EXPECT_EQ(Count("tt_missions_legs"), 1);
    EXPECT_EQ(Value("SELECT leg_id || '/' || leg_pos_id || '/' || is_ferry FROM tt_missions_legs").GetString(),
              "1/1/1");
    EXPECT_EQ(Value("SELECT miss_type_id || '/' || leg_id || '/' || icao_to || '/' || plane_id FROM tb_missions")
                  .GetString(),
              "13/1/FERRY/6");
}

TEST_F(TabletAnswerTest, FailedFerryMissionLeavesTheScheduleUntouched) {
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON tb_missions BEGIN SELECT RAISE(ABORT, 'refused'); END");
    XMissionTablet tablet(Rec());
    EXPECT_FALSE(tablet.AddFerryMission("FERRY", 0.0, 0.0));
    EXPECT_EQ(Count("tt_missions_legs"), 2);
    EXPECT_EQ(Count("tt_miss_legs_parking"), 1);
    EXPECT_EQ(Count("tb_missions"), 0);
}

// "Yes" to the ferry flight that the database refuses is told and changes
// nothing; the flight is added once the database takes it.
TEST_F(TabletAnswerTest, ARefusedFerryFlightIsToldAndAddedOnceTheDatabaseTakesIt) {
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON tb_missions BEGIN SELECT RAISE(ABORT, 'refused'); END");
    XMissionTablet tablet(Rec());
    global_game_aircraft().plane_id = 6;
    tablet.OnTabletQuestion(6, DataCont(0), 120);
    auto* box = dynamic_cast<XMessageBox*>(tablet.MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
    EXPECT_EQ(Count("tb_missions"), 0);
    EXPECT_EQ(Count("tt_missions_legs"), 2);
    box->OnButtonClicked("ok");
    Frame();

    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(tablet.AddFerryMission("FERRY", 0.0, 0.0));
    EXPECT_EQ(tablet.MessageBox(), nullptr);
    EXPECT_EQ(Count("tb_missions"), 1);
}

TEST_F(TabletAnswerTest, FinishMissionPassesAnErrorOnAndTurnsAnyOtherFailureIntoOne) {
    struct Failing : ShellWindows {
        bool asErrorList = false;
        void CreateWindowByName(const XString&, int, const DataCont&, const XString&) override {
            if (asErrorList) throw ErrorList(77u, "own");
            throw std::runtime_error("refused");
        }
    } windows;
    ScopedSeam<ShellWindows> seam{windows};
    XMissionTablet tablet(Rec());
    for (const bool asErrorList : {false, true}) {
        windows.asErrorList = asErrorList;
        try {
            tablet.FinishMission();
            ADD_FAILURE() << "no error";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), asErrorList ? 77u : 2004021619u);
        }
    }
    EXPECT_NE(ErrorLog().find("FinishMission(...)"), std::string::npos) << ErrorLog();
}

TEST_F(TabletAnswerTest, SelectionActsOnlyWhileAChoiceIsPending) {
    XMissionTablet tablet(Rec());
    tablet.OnAircraftSelected(DataCont(3u), true);
    EXPECT_FALSE(tablet.AircraftConfirmed());
}

// The aircraft choice confirmed without an own aircraft (owner 0) tells the
// player, confirms nothing, applies no aircraft and presses nothing again;
// a choice with an owner applies it and presses the mission button again.
TEST_F(TabletAnswerTest, ChoiceConfirmedWithOwnerZeroTellsAndConfirmsNothing) {
    struct AppliedLink : Link {
        std::vector<uint32_t> owners;
        void ApplyAirplaneState(uint32_t owner, uint32_t, bool) override { owners.push_back(owner); }
    } link;
    InstallShellStandIn(&link);
    RegisterGameWindowClasses();
    {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_charter);
        handler.CreateTable(db, table_def::ts_planes_ownership);
        handler.CreateTable(db, table_def::ts_employee_plane_zuord);
    }
    // A chartered aircraft standing where the player is: the choice opens.
    AddRow("tt_charter", table_def::tt_charter,
           {{"charter_id", "31"}, {"plane_id", "6"}, {"account_id", "1"}, {"act_lat", "47.0"}, {"act_lon", "7.0"}});
    global_game_aircraft().plane_id = 6;
    global_game_aircraft().lights_set = 0;  // a press of the mission button would ask for the lights
    G_WRAPPER::SetAircraftPosition({47.0, 7.0, 0.0});
    global_set_ini_value("MISC", "music_info", DataCont(true));
    auto* tablet = new XMissionTablet(Rec());
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    Frame();
    ASSERT_EQ(tablet->MessageBox(), nullptr);
    tablet->SetMissionType(1, 0);
    // The selection window answers, then closes.
    const auto choose = [&](uint32_t owner) {
        auto* dlg = Dialog<XAirplaneAuswahl>(tablet);
        ASSERT_NE(dlg, nullptr);
        tablet->OnAircraftSelected(DataCont(owner), true);
        dlg->OnButtonClicked("close");
        for (int i = 0; i < 3; ++i) Frame();
    };

    // Yes to the ferry question: the mission is made and the choice opens,
    // to press the mission button again once it is made.
    tablet->OnTabletQuestion(6, DataCont(0), 120);
    ASSERT_TRUE(tablet->ChoicePending());
    ASSERT_TRUE(tablet->RepeatMissionButton());

    choose(0u);
    auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1528));
    EXPECT_EQ(box->Text(), global_get_text(1529));
    EXPECT_FALSE(tablet->ChoicePending());
    EXPECT_FALSE(tablet->AircraftConfirmed());
    EXPECT_TRUE(link.owners.empty()) << "no aircraft applied";
    EXPECT_FALSE(tablet->LightsAsked()) << "the mission button was pressed again";
    // A later answer of the same window changes nothing.
    tablet->OnAircraftSelected(DataCont(4u), true);
    EXPECT_FALSE(tablet->AircraftConfirmed());
    box->OnButtonClicked("ok");
    Frame();

    // Chosen again, now with an own aircraft.
    EXPECT_FALSE(tablet->CheckPlaneAvailability());
    ASSERT_TRUE(tablet->ChoicePending());
    choose(4u);
    EXPECT_TRUE(tablet->AircraftConfirmed());
    EXPECT_FALSE(tablet->ChoicePending());
    EXPECT_EQ(link.owners, std::vector<uint32_t>{4u});
    EXPECT_TRUE(tablet->LightsAsked());
    EXPECT_FALSE(tablet->RepeatMissionButton());
    InstallShellStandIn(&link_);
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

TEST_F(TabletAnswerTest, FlightPlanLegListsARepeatedWaypointOnce) {
    {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tb_missions_req);
    }
    Exec("DELETE FROM tt_missions_legs");
    AddRow("tt_missions_legs", table_def::tt_missions_legs,
           {{"leg_id", "4"}, {"leg_pos_id", "1"}, {"icao_from", "'LSZB'"}, {"icao_to", "'LSGS'"},
            {"lat_from", "46.9375"}, {"lon_from", "7.4375"}, {"lat_to", "46.21875"}, {"lon_to", "7.3125"},
            {"time_from", "'2026-05-04 10:15:00'"}, {"time_to", "'2026-05-04 11:45:00'"}});
    AddRow("tb_missions", table_def::tb_missions, {{"mission_id", "9"}, {"leg_id", "4"}, {"account_id", "1"}});
    AddRow("tb_missions_req", table_def::tb_missions_req,
           {{"req_id", "1"}, {"mission_id", "9"}, {"req_type_id", "6"}, {"wayp_name", "'A'"}, {"wayp_lat", "46.5"}, {"wayp_lon", "7.5"}});
    AddRow("tb_missions_req", table_def::tb_missions_req,
           {{"req_id", "2"}, {"mission_id", "9"}, {"req_type_id", "6"}, {"wayp_name", "'A2'"}, {"wayp_lat", "46.50005"},
            {"wayp_lon", "7.5"}});
    AddRow("tb_missions_req", table_def::tb_missions_req,
           {{"req_id", "3"}, {"mission_id", "9"}, {"req_type_id", "6"}, {"wayp_name", "'B'"}, {"wayp_lat", "46.6"}, {"wayp_lon", "7.5"}});

    auto* tablet = new XMissionTablet(Rec());
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    ASSERT_TRUE(WaitForLegRow(tablet));
    ASSERT_EQ(tablet->GetDBValue("leg_id").GetUInt(), 4u);
    // The queue page lists the leg.
    tablet->SelectTabPage("main_tab", 2);
    auto* list = dynamic_cast<XList*>(tablet->FindElement("contr_queue_list"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown = testsupport::ShownListRows(list);
    EXPECT_EQ(shown, (std::vector<std::string>{"LSGS | 10:15:00 | 11:45:00"}));
    tablet->SelectTabPage("main_tab", 1);

    std::vector<TabletLeg> legs;
    tablet->AddLeg(legs);
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].icao_from, "LSZB");
    EXPECT_EQ(legs[0].icao_to, "LSGS");
    EXPECT_DOUBLE_EQ(legs[0].lat_from, 46.9375);
    EXPECT_DOUBLE_EQ(legs[0].lon_from, 7.4375);
    EXPECT_DOUBLE_EQ(legs[0].lat_to, 46.21875);
    EXPECT_DOUBLE_EQ(legs[0].lon_to, 7.3125);
    // The exported plan starts where the leg does.
    const XString planPath = G_WRAPPER::CreateFlightPlan(legs);
    const std::string plan = testsupport::read_file(planPath);
    EXPECT_NE(plan.find("1 LSZB DEP 0.000000 46.937500 7.437500"), std::string::npos) << plan;
    ASSERT_EQ(legs[0].waypoints.size(), 2u);
    EXPECT_EQ(legs[0].waypoints[0].icao_to, "A");
    EXPECT_EQ(legs[0].waypoints[1].icao_to, "B");
}

// With no leg selected (and no rescue mission) the flight plan button writes
// nothing and tells nothing; once a leg is selected it writes and names it.
TEST_F(TabletAnswerTest, FlightPlanButtonWithoutALegDoesNothing) {
    {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tb_missions_req);
    }
    Exec("DELETE FROM tt_missions_legs");
    auto* tablet = new XMissionTablet(Rec());
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_EQ(tablet->GetDBValue("leg_id").GetUInt(), 0u);
    const auto plans = [&] {
        int n = 0;
        for (const auto& f : std::filesystem::recursive_directory_iterator(root_))
            if (f.path().extension() == ".fms") ++n;
        return n;
    };
    // The music page's notice of an empty music folder is closed first.
    if (auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox())) {
        box->OnButtonClicked("ok");
        Frame();
    }
    ASSERT_EQ(tablet->MessageBox(), nullptr);
    tablet->OnButtonClicked("create_flight_plan");
    Frame();
    if (auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox())) ADD_FAILURE() << box->Title() << ": " << box->Text();
    EXPECT_EQ(plans(), 0);

    AddRow("tt_missions_legs", table_def::tt_missions_legs,
           {{"leg_id", "4"}, {"leg_pos_id", "1"}, {"icao_from", "'LSZB'"}, {"icao_to", "'LSGS'"},
            {"lat_from", "46.9375"}, {"lon_from", "7.4375"}, {"lat_to", "46.21875"}, {"lon_to", "7.3125"}});
    AddRow("tb_missions", table_def::tb_missions, {{"mission_id", "9"}, {"leg_id", "4"}, {"account_id", "1"}});
    auto* withLeg = new XMissionTablet(Rec());
    Shell::Windows().push_back(withLeg);
    withLeg->CreateXPLMWindow();
    ASSERT_TRUE(WaitForLegRow(withLeg));
    if (auto* box = dynamic_cast<XMessageBox*>(withLeg->MessageBox())) {
        box->OnButtonClicked("ok");
        Frame();
    }
    withLeg->OnButtonClicked("create_flight_plan");
    Frame();
    EXPECT_NE(withLeg->MessageBox(), nullptr);
    EXPECT_EQ(plans(), 1);
}

}  // namespace
}  // namespace dialogtest
