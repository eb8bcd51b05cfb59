// The aircraft pages of the main company window in the stand-in simulator:
// the owned list with its status panel, parking, registration and actions,
// the repair view, the chartered and ferry lists and the flight lists, on a
// game database with owned, chartered and ferry aircraft.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include <thread>
#include <chrono>
#include <functional>

#include "core/paths.h"
#include "database/table_defs.h"
#include "game/aircraft_position.h"
#include "game/economy/economy_services.h"
#include "main_window_fixture.h"
#include "simhost/input_host.h"
#include "support/list_rows.h"
#include "support/seams.h"
#include "support/wait_until.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/list.h"
#include "ui/widgets/tab.h"
#include "views/company/airplane_views.h"
#include "views/dialogs/busy_notice.h"
#include "support/copy_name_edits.h"
#include "support/blocked_ini.h"
#include "ui/setting_write.h"

namespace mainwin {
namespace {

// The simulator-facing calls of the aircraft pages, recorded.
struct AircraftShell : missiontest::MissionShell {
    std::vector<std::string> sim;
    void ApplyAirplaneState(uint32_t ownerId, uint32_t value, bool refresh) override {
        sim.push_back("apply " + std::to_string(ownerId) + " " + std::to_string(value) + (refresh ? " refresh" : ""));
    }
    void SetTailNumber(const XString& registration) override { sim.push_back("tail " + registration); }
    void LoadUserAircraftAt(const XString& path, double lat, double lon, double, uint32_t ownerId) override {
        char at[64];
        std::snprintf(at, sizeof at, " %.3f %.3f ", lat, lon);
        sim.push_back("load " + path + at + std::to_string(ownerId));
    }
};

// The billing clock at period 7, minute 345.
struct ClockEconomy : EconomyServices {
    int GetActPeriode() override { return 7; }
    double GetActAbrechMinute() override { return 345.0; }
};

// What a modal window was opened with.
struct Opened {
    std::string type;
    std::vector<std::string> values;
};

class AirplanePages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        economy_.emplace(clock_);
        InstallShellStandIn(&shell_);
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableDefInfo& t : AllTableDefs())
                if (t.db == GAME_DATA && Db().One(GAME_DATA, "SELECT COUNT(*) FROM sqlite_master WHERE name = '" +
                                                                std::string(t.table) + "'") == "0")
                    handler.CreateTable(game, t.fields);
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_rampstarts);
        }
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET icao_name = 'Main', lat = 50.03, lon = 8.57 WHERE fbo_id = 1; "
                             "UPDATE ts_fbo SET icao_name = 'South', lat = 48.35, lon = 11.78 WHERE fbo_id = 2");
        // EDDM with one ramp start.
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_lat = 48.35, icao_lon = 11.78 WHERE icao_nr = 'EDDM'");
        Db().Insert(LOC_DATA, "ts_icao_rampstarts",
                    {{"icao_id", "2"}, {"rst_lat", "48.3512"}, {"rst_lon", "11.7834"}, {"rst_heading", "270"}});

        // Models: 1 (loaded, light), 2 (above the pilot level, picture outside
        // the Aircraft folder), 3 (outside maintenance), 4 (locked).
        Db().Exec(GAME_DATA, "UPDATE ts_planes SET pic_file = 'Cub/cub_thumb.png', max_weight = 2000 WHERE plane_id = 1; "
                             "UPDATE ts_planes SET pic_file = '../../secret.png', max_weight = 900 WHERE plane_id = 2");
        testsupport::AddPlaneRow(3, {{"is_rep", "1"}, {"max_weight", "3000"}, {"folder_name", "'Rep/'"}});
        testsupport::AddPlaneRow(4, {{"gesperrt", "1"}, {"max_weight", "500"}});
        Owned(1, 11, {{"act_icao", "'EDDF'"}, {"act_lat", "50.0"}, {"act_lon", "8.5"}, {"tail_number", "'D-EABC'"},
                      {"flighthours", "600"}},
              {{"per_id", "3"}, {"abrech_minutes", "100"}, {"fbo_id", "1"}, {"parking_type", "1"}});
        Owned(2, 12, {}, {});
        Owned(3, 13, {{"act_icao", "'EDDM'"}, {"act_lat", "48.3"}, {"act_lon", "11.7"}},
              {{"per_id", "2"}, {"fbo_id", "2"}, {"parking_type", "2"}});
        Failure(1, 11, 2, 1);
        Failure(2, 11, 1, 2);  // repaired
        Failure(3, 13, 1, 1);
        Db().Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "5"}, {"plane_id", "3"}, {"owner_id", "13"}});
        Db().Insert(GAME_DATA, "tt_charter",
                    {{"charter_id", "1"}, {"plane_id", "2"}, {"account_id", "1"}, {"act_lat", "47.1"}, {"act_lon", "9.1"}});
        Db().Insert(GAME_DATA, "tt_ferry",
                    {{"plane_id", "1"}, {"account_id", "1"}, {"mission_id", "9"}, {"act_lat", "45.5"}, {"act_lon", "7.5"}});
        Db().Insert(GAME_DATA, "tt_ferry",
                    {{"plane_id", "4"}, {"account_id", "1"}, {"mission_id", "10"}, {"act_lat", "45.0"}, {"act_lon", "7.0"}});

        global_game_aircraft().owner_id = 11;
        G_WRAPPER::SetAircraftPosition({50.0, 8.5, 0.0});
        for (const char* type : {"Inspection", "BuyAPlane", "SellAPlane"}) {
            RegisterModalType(type, [this, type](XWindow*, Int_RECT, ModalResultCallback, DataCont v[5]) -> XSubView* {
                Opened o{type, {}};
                for (int i = 0; i < 5; ++i) o.values.push_back(v[i].GetType() == DC_UNDEFINED ? "-" : v[i].GetText(0));
                opened_.push_back(o);
                return nullptr;
            });
        }
    }
    void TearDown() override {
        global_game_aircraft() = AircraftData();
        G_WRAPPER::ResetAircraftPositionState();
        InstallShellStandIn(&Db().shell);
        economy_.reset();
        MainWindowTest::TearDown();
    }

    void Owned(int plane, int owner, std::map<std::string, std::string> own, std::map<std::string, std::string> park) {
        own["plane_id"] = std::to_string(plane);
        own["owner_id"] = std::to_string(owner);
        own["account_id"] = "1";
        Db().Insert(GAME_DATA, "ts_planes_ownership", own);
        Db().Insert(GAME_DATA, "ts_planes_condition",
                    {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                     {"cond_powerplant", "90"}, {"cond_controls", "90"}, {"cond_gear", "90"}, {"cond_cabin", "90"},
                     {"cond_fuselage", "90"}, {"cond_electric", "90"}});
        park["plane_id"] = std::to_string(plane);
        park["owner_id"] = std::to_string(owner);
        park["account_id"] = "1";
        Db().Insert(GAME_DATA, "ts_planes_parking", park);
    }
    void Failure(int id, int owner, int type, int status) {
        const int plane = owner - 10;
        Db().Insert(GAME_DATA, "tb_planes_failures",
                    {{"failure_id", std::to_string(id)}, {"owner_id", std::to_string(owner)},
                     {"plane_id", std::to_string(plane)}, {"account_id", "1"}, {"failure", "'Fault " + std::to_string(id) + "'"},
                     {"failure_type", std::to_string(type)}, {"condition_type", "1"}, {"repair_price", "100"},
                     {"status", std::to_string(status)}, {"fail_row_id", std::to_string(id)}});
    }

    // Presses the tab entry of a page as the player does.
    void Press(XWindow* w, const char* tab, int page) {
        auto* t = dynamic_cast<XTab*>(w->FindElement(tab));
        ASSERT_NE(t, nullptr) << tab;
        for (const XTab::Entry& e : t->entries) {
            if (e.page == page) {
                const Int_POINT p = uitest::Center(e.rect);
                simhost::input::click(p.x, p.y);
                Frame();
                return;
            }
        }
        FAIL() << "no entry " << page;
    }
    // The aircraft page of the main window: one of the three lists.
    template <class View>
    View* Page(const char* element, int page) {
        Open();
        Press(win_, "main_tab", 3);
        Press(win_, "aircraft_tab", page);
        auto* view = dynamic_cast<View*>(win_->FindElement(element));
        EXPECT_NE(view, nullptr) << element;
        if (view) EXPECT_TRUE(WaitLoaded({view}));
        return view;
    }
    // The owned list with every list of the window read: the page's writes
    // then meet no reader.
    AirplanesSubView* Owned() {
        AirplanesSubView* v = Page<AirplanesSubView>("airplanes_subview", 3);
        if (v) EXPECT_TRUE(WaitFor([] { return true; }, {v, v->RepairView(), v->LogbookView()}));
        if (v) EXPECT_TRUE(WaitQuiet(win_));
        return v;
    }
    // Selects the row of the owned list as the player does.
    void Select(AirplanesSubView* v, uint32_t plane, const char* column = "plane_id") {
        std::vector<DBRow>* rows = v->GetDBRows();
        ASSERT_NE(rows, nullptr);
        for (size_t i = 0; i < rows->size(); ++i) {
            if (FindCell((*rows)[i], column)->value.ConvertTo(DC_INT).GetInt() == static_cast<int>(plane)) {
                v->SelectListRow("airplane_list", static_cast<int>(i), true);
                EXPECT_TRUE(WaitFor([] { return true; }, {v, v->RepairView(), v->LogbookView()}));
                EXPECT_TRUE(WaitQuiet(win_));
                return;
            }
        }
        FAIL() << "no row of " << plane;
    }
    static std::vector<int> Ids(XWindow* w, const char* column) {
        std::vector<int> ids;
        if (std::vector<DBRow>* rows = w->GetDBRows())
            for (const DBRow& r : *rows) ids.push_back(FindCell(r, column)->value.ConvertTo(DC_INT).GetInt());
        return ids;
    }
    static bool Disabled(XWindow* w, const char* element) { return w->FindElement(element)->IsDisabled(); }
    static bool Blinks(XWindow* w, const char* element) { return w->FindElement(element)->blinkOn; }
    std::string Own(const std::string& columns, int owner) {
        return Db().One(GAME_DATA, "SELECT " + columns + " FROM ts_planes_ownership WHERE owner_id = " +
                                       std::to_string(owner));
    }
    std::string Parking(int owner) {
        return Db().One(GAME_DATA, "SELECT per_id || '|' || abrech_minutes || '|' || fbo_id || '|' || parking_type "
                                   "FROM ts_planes_parking WHERE owner_id = " + std::to_string(owner));
    }
    void CloseBox() {
        if (auto* box = dynamic_cast<XMessageBox*>(win_->MessageBox())) box->OnButtonClicked("ok");
        Frame();
        Frame();
    }

    AircraftShell shell_;
    ClockEconomy clock_;
    std::optional<ScopedSeam<EconomyPort>> economy_;
    std::vector<Opened> opened_;
};

// The registration reaches the server copy and the simulator, whose limit
// is the tighter one.
TEST_F(AirplanePages, TheRegistrationTakesNoMoreThanTheSimulatorHolds) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    testsupport::ExpectEditHoldsAtMostBytes(v, "tail_number", G_WRAPPER::kTailNumberBytes);
}

TEST_F(AirplanePages, OwnedListByWeightWithPicturesTintAndTheLoadedAircraftSelected) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    // The locked model 4 has no ownership row; the three owned ones by weight.
    EXPECT_EQ(Ids(v, "plane_id"), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(v->GetDBValue("owner_id").GetText(0), "11");
    EXPECT_EQ(v->RememberedRow(), 1);

    std::vector<texture_info> pics;
    v->OnGetTextureData(0, pics, nullptr);
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_EQ(pics[0].key, 2);
    EXPECT_EQ(pics[0].file, "");  // leaves the Aircraft folder
    EXPECT_EQ(pics[1].file, global_get_aircraft_path() + "Cub/cub_thumb.png");

    auto* list = dynamic_cast<XList*>(v->FindElement("airplane_list"));
    ASSERT_NE(list, nullptr);
    Int_COLOR tint;
    ASSERT_TRUE(list->CellColour(0, 0, tint));
    EXPECT_EQ(tint.red, 80);
    EXPECT_FALSE(list->CellColour(1, 0, tint));

    std::vector<ComboRow> fbos;
    v->OnGetComboData(1211, fbos);
    ASSERT_EQ(fbos.size(), 2u);
    EXPECT_EQ(fbos[0].value, 1);
    EXPECT_EQ(fbos[0].text, "EDDF Main");
    std::vector<ComboRow> status;
    v->OnGetComboData(320, status);
    ASSERT_EQ(status.size(), 5u);
    EXPECT_EQ(status[0].text, status[1].text);

    // No unsold offer: the buy button does not blink; maintenance is on.
    EXPECT_FALSE(Blinks(v, "buy_airplane"));
    EXPECT_FALSE(Disabled(v, "failure_enabled"));
}

TEST_F(AirplanePages, ReloadKeepsTheRowWhenTheLoadedAircraftIsNotListed) {
    Db().Insert(GAME_DATA, "tt_planes_to_buy", {{"price_id", "1"}, {"plane_id", "1"}, {"sale", "0"}});
    G_WRAPPER::SetMaintenanceEnabled(false);
    G_WRAPPER::ChangeAirplane(4u);
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Blinks(v, "buy_airplane"));
    EXPECT_TRUE(Disabled(v, "failure_enabled"));
    EXPECT_TRUE(Disabled(v, "failure_disabled"));
    // The toolkit's first row: model 2, without a home FBO.
    EXPECT_EQ(v->RememberedRow(), 0);
    CloseBox();
    Select(v, 3);
    v->LoadDBData(false, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(v->GetDBValue("plane_id").GetText(0), "3");
}

TEST_F(AirplanePages, StatusPanelOfTheSelectedAircraft) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    // Model 1: 10 h flown, a type 2 failure stored, loaded where it stands.
    EXPECT_EQ(v->GetElementValue("ap_status").GetInt(), 2);
    EXPECT_EQ(v->GetElementValue("ap_info").GetString(), T(1261));
    EXPECT_TRUE(Blinks(v, "ap_status"));
    EXPECT_TRUE(Blinks(v, "check_aircraft"));
    EXPECT_EQ(v->GetElementValue("h_till_maintenance").AsDouble(), 90.0);
    EXPECT_TRUE(Disabled(v, "set_annual"));
    EXPECT_FALSE(Disabled(v, "check_aircraft"));
    EXPECT_TRUE(Disabled(v, "load_plane"));
    EXPECT_EQ(v->GetElementValue("ap_info2").GetString(), "");
    EXPECT_EQ(Box(win_).first, "<none>");

    // Model 3 is held by an employee, stands elsewhere, and the plug-in
    // maintains it: 0 h and the annual button.
    Select(v, 3);
    EXPECT_EQ(v->GetElementValue("ap_info2").GetString(), T(1394));
    EXPECT_FALSE(Disabled(v, "load_plane"));
    EXPECT_EQ(v->GetElementValue("h_till_maintenance").AsDouble(), 0.0);
    EXPECT_FALSE(Disabled(v, "set_annual"));
    EXPECT_FALSE(Blinks(v, "ap_status"));

    // Model 2 has no home FBO: the reminder and the red blink.
    Select(v, 2);
    EXPECT_EQ(Box(win_), std::make_pair(T(804), T(805)));
    EXPECT_TRUE(Blinks(v, "fbo_id"));
    EXPECT_EQ(v->GetElementValue("ap_status").GetInt(), 0);
}

TEST_F(AirplanePages, ModalWindowsGetTheSelectedAircraft) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    v->OnButtonClicked("check_aircraft");
    v->OnButtonClicked("set_annual");
    v->OnButtonClicked("buy_airplane");
    v->OnButtonClicked("sell_airplane");
    const std::string pic = global_get_aircraft_path() + "Cub/cub_thumb.png";
    ASSERT_EQ(opened_.size(), 4u);
    EXPECT_EQ(opened_[0].type, "Inspection");
    EXPECT_EQ(opened_[0].values, (std::vector<std::string>{"1", "11", pic, "Plane 1 [D-EABC]", "0"}));
    EXPECT_EQ(opened_[1].values, (std::vector<std::string>{"1", "11", pic, "Plane 1 [D-EABC]", "1"}));
    EXPECT_EQ(opened_[2].type, "BuyAPlane");
    EXPECT_EQ(opened_[2].values, (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    EXPECT_EQ(opened_[3].type, "SellAPlane");
    EXPECT_EQ(opened_[3].values, (std::vector<std::string>{"1", "11", "-", "-", "-"}));

    // Without registration the title ends in " []"; the picture outside the
    // Aircraft folder is not handed on.
    Select(v, 2);
    CloseBox();
    v->OnButtonClicked("check_aircraft");
    ASSERT_EQ(opened_.size(), 5u);
    EXPECT_EQ(opened_[4].values[2], "");
    EXPECT_EQ(opened_[4].values[3], "Plane 2 []");
}

TEST_F(AirplanePages, SellingNeedsASelectedAircraft) {
    Db().Exec(GAME_DATA, "DELETE FROM ts_planes_ownership");
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    v->OnButtonClicked("sell_airplane");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(AirplanePages, LoadingReappliesHereOrAsksAndLoadsWhereItStands) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    // The loaded aircraft where it stands: its stored state again, no question.
    v->OnButtonClicked("load_plane");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"apply 11 0 refresh"});
    EXPECT_EQ(Box(win_).first, "<none>");

    // Another aircraft: message 50; no does nothing, yes loads it.
    shell_.sim.clear();
    Select(v, 3);
    v->OnButtonClicked("load_plane");
    auto* box = dynamic_cast<XMessageBox*>(win_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 50u);
    EXPECT_EQ(box->Title(), T(820));
    box->OnButtonClicked("nein");
    Frame();
    EXPECT_TRUE(shell_.sim.empty());
    v->OnMessageBoxRet(6, DataCont(0), 50);
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"load Aircraft/Rep/ 48.300 11.700 13"});

    // Without a stored position yes loads nothing.
    shell_.sim.clear();
    Select(v, 2);
    CloseBox();
    v->OnMessageBoxRet(6, DataCont(0), 50);
    EXPECT_TRUE(shell_.sim.empty());
}

TEST_F(AirplanePages, FailureSwitchWritesTheSettingAndRecolours) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    v->OnButtonClicked("failure_enabled");
    EXPECT_TRUE(G_WRAPPER::GetEnableXPlaneFailures());
    EXPECT_EQ(Db().Ini("SETTINGS", "enable_xplane_failures"), "1");
    v->OnButtonClicked("failure_disabled");
    EXPECT_FALSE(G_WRAPPER::GetEnableXPlaneFailures());
    EXPECT_EQ(Db().Ini("SETTINGS", "enable_xplane_failures"), "0");
    EXPECT_EQ(Box(win_).first, "<none>");

    // A file that cannot be written: the switch applies for now and says so.
    {
        testsupport::BlockedIni blocked;
        v->OnButtonClicked("failure_enabled");
        EXPECT_TRUE(G_WRAPPER::GetEnableXPlaneFailures());
        EXPECT_EQ(Box(win_), std::make_pair(T(static_cast<int>(2612198804u)),
                                            T(static_cast<int>(setting_write::kNotKeptText))));
        EXPECT_EQ(Db().Ini("SETTINGS", "enable_xplane_failures"), "0");
        CloseBox();
    }
    v->OnButtonClicked("failure_enabled");
    EXPECT_EQ(Db().Ini("SETTINGS", "enable_xplane_failures"), "1");
    EXPECT_EQ(Box(win_).first, "<none>");
}

TEST_F(AirplanePages, FirstParkingPlacesRegistersAndStartsBilling) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    Select(v, 2);
    CloseBox();
    v->SetElementValue("fbo_id", DataCont(2));
    v->SetElementValue("parking_type", DataCont(2));
    v->SetElementValue("tail_number", DataCont("d-enew"));
    v->OnButtonClicked("change");
    // On the ramp start of the FBO's airport, available, billed from now.
    EXPECT_EQ(Own("act_icao || '|' || act_lat || '|' || act_lon || '|' || act_bearing || '|' || owner_status || '|' || "
                  "tail_number",
                  12),
              "EDDM|48.3512|11.7834|270.0|2|D-ENEW");
    EXPECT_EQ(Parking(12), "7|345|2|2");
    // Not the loaded aircraft: the simulator keeps its registration.
    EXPECT_TRUE(shell_.sim.empty());
}

// The registration field takes no more bytes than the simulator holds,
// and no letter in part.
TEST_F(AirplanePages, RegistrationFieldKeepsToTheSimulatorsBytes) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    auto* edit = dynamic_cast<XEdit*>(v->FindElement("tail_number"));
    ASSERT_NE(edit, nullptr);
    v->SetElementValue("tail_number", DataCont(std::string(38, 'B')));
    edit->OnKeyDown(static_cast<char>(0xC3), 8, 0);  // "Ä" as UTF-8
    edit->OnKeyDown(static_cast<char>(0x84), 8, 0);
    EXPECT_EQ(edit->text, std::string(38, 'B'));
    edit->OnKeyDown('C', 8, 'C');
    edit->OnKeyDown('D', 8, 'D');
    EXPECT_EQ(edit->text, std::string(38, 'B') + "C");
}

TEST_F(AirplanePages, LaterChangesKeepBillingAndPlaceAndReachTheLoadedAircraft) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    v->SetElementValue("fbo_id", DataCont(2));
    v->SetElementValue("parking_type", DataCont(2));
    v->SetElementValue("tail_number", DataCont("d-eabx"));
    v->OnButtonClicked("change");
    EXPECT_EQ(Parking(11), "3|100|2|2");
    EXPECT_EQ(Own("act_icao || '|' || act_lat || '|' || owner_status || '|' || tail_number", 11),
              "EDDF|50.0|0|D-EABX");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"tail D-EABX"});

    // The stored registration again, or none, writes nothing.
    shell_.sim.clear();
    ASSERT_TRUE(WaitQuiet(win_));
    for (const char* typed : {"D-EABX", ""}) {
        v->SetElementValue("tail_number", DataCont(typed));
        v->OnButtonClicked("change");
        EXPECT_EQ(Own("tail_number", 11), "D-EABX");
    }
    EXPECT_TRUE(shell_.sim.empty());
}

// A press while the page reads is taken: stored, and the page reads again
// after it, as its running read may have read the rows before the change.
// While a reader holds the database the write is refused: the player is
// told, nothing changes, and the next press stores it.
TEST_F(AirplanePages, APressWhileAListReadsIsStoredOrAnswered) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    v->LoadDBData(false, true);
    ASSERT_TRUE(v->busy);
    // The rows are read (the reader has let the database go) but not yet shown.
    ASSERT_TRUE(testsupport::RunUntilReal([v] { return !v->readLink->running; },
                                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }));
    ASSERT_TRUE(v->busy);
    v->SetElementValue("fbo_id", DataCont(2));
    v->SetElementValue("parking_type", DataCont(2));
    v->SetElementValue("tail_number", DataCont("d-eabx"));
    v->OnButtonClicked("change");
    EXPECT_EQ(Parking(11), "3|100|2|2");
    EXPECT_EQ(Own("tail_number", 11), "D-EABX");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"tail D-EABX"});
    ASSERT_TRUE(WaitQuiet(win_));
    EXPECT_EQ(v->GetDBValue("tail_number").GetString(), "D-EABX");
    EXPECT_EQ(Box(win_).first, "<none>");

    shell_.sim.clear();
    {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        v->SetElementValue("fbo_id", DataCont(1));
        v->SetElementValue("parking_type", DataCont(1));
        v->SetElementValue("tail_number", DataCont("d-eaby"));
        v->OnButtonClicked("change");
        EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
        EXPECT_EQ(Box(win_).second.rfind("The game database is busy", 0), 0u) << Box(win_).second;
        EXPECT_EQ(Parking(11), "3|100|2|2");
        EXPECT_EQ(Own("tail_number", 11), "D-EABX");
        EXPECT_TRUE(shell_.sim.empty());
    }

    CloseBox();
    v->SetElementValue("fbo_id", DataCont(1));
    v->SetElementValue("parking_type", DataCont(1));
    v->SetElementValue("tail_number", DataCont("d-eaby"));
    v->OnButtonClicked("change");
    EXPECT_EQ(Parking(11), "3|100|1|1");
    EXPECT_EQ(Own("tail_number", 11), "D-EABY");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"tail D-EABY"});
}

// Another owned copy of the loaded model is not the loaded aircraft: its
// new registration stays in the database.
TEST_F(AirplanePages, AnotherCopyOfTheLoadedModelKeepsTheSimulatorsRegistration) {
    Owned(1, 14, {{"act_icao", "'EDDF'"}, {"act_lat", "50.1"}, {"act_lon", "8.6"}, {"tail_number", "'D-ECOP'"}},
          {{"per_id", "3"}, {"abrech_minutes", "100"}, {"fbo_id", "1"}, {"parking_type", "1"}});
    ASSERT_EQ(global_game_aircraft().plane_id, 1);
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    Select(v, 14, "owner_id");
    CloseBox();
    ASSERT_EQ(v->GetDBValue("owner_id").ConvertTo(DC_INT).GetInt(), 14);
    v->SetElementValue("fbo_id", DataCont(1));
    v->SetElementValue("parking_type", DataCont(1));
    v->SetElementValue("tail_number", DataCont("d-enew"));
    v->OnButtonClicked("change");
    EXPECT_EQ(Own("tail_number", 14), "D-ENEW");
    EXPECT_EQ(Own("tail_number", 11), "D-EABC");
    EXPECT_TRUE(shell_.sim.empty());
}

// After a parking change the changed aircraft stays selected, not the loaded
// one nor the row it stood in, while aircraft listed before it come and go;
// what was stored is no longer an unsaved edit.
TEST_F(AirplanePages, AParkingChangeKeepsTheChangedAircraftSelected) {
    testsupport::AddPlaneRow(5, {{"max_weight", "100"}});
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    Select(v, 13, "owner_id");
    ASSERT_EQ(v->current, 2);
    struct Case {
        const char* change;
        std::function<void()> meanwhile;
        std::vector<int> owners;
        int row;  // aircraft 13's row after the reload
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"a lighter aircraft bought",
         [this] {
             Owned(5, 15, {{"act_icao", "'EDDF'"}, {"act_lat", "50.2"}, {"act_lon", "8.7"}},
                   {{"per_id", "3"}, {"fbo_id", "1"}, {"parking_type", "1"}});
         },
         {15, 12, 11, 13}, 3, "d-emuc", "D-EMUC"},
        {"two aircraft before it sold",
         [this] {
             Db().Exec(GAME_DATA, "DELETE FROM ts_planes_ownership WHERE owner_id IN (12, 15); "
                                  "DELETE FROM ts_planes_parking WHERE owner_id IN (12, 15)");
         },
         {11, 13}, 1, "d-emud", "D-EMUD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.meanwhile();
        v->SetElementValue("fbo_id", DataCont(1));
        v->SetElementValue("parking_type", DataCont(1));
        v->SetElementValue("tail_number", DataCont(c.typed));
        v->FindElement("tail_number")->NotifyValueChanged(DataCont(c.typed));
        ASSERT_TRUE(v->changed);
        v->OnButtonClicked("change");
        ASSERT_TRUE(WaitFor([] { return true; }, {v, v->RepairView(), v->LogbookView()}));
        EXPECT_EQ(Parking(13), "2|0|1|1");
        EXPECT_EQ(Ids(v, "owner_id"), c.owners);
        EXPECT_EQ(v->current, c.row);
        EXPECT_EQ(v->GetDBValue("owner_id").ConvertTo(DC_INT).GetInt(), 13);
        EXPECT_EQ(v->GetElementValue("tail_number").GetString(), c.stored);
        EXPECT_FALSE(v->changed);
        // The failures shown are those of aircraft 13.
        EXPECT_EQ(Ids(v->RepairView(), "failure_id"), std::vector<int>{3});
    }
}

// A reload after a dialog (the loaded aircraft not listed) selects the
// aircraft chosen before, not the row it stood in.
TEST_F(AirplanePages, AReloadFindsTheChosenAircraftBehindANewOne) {
    testsupport::AddPlaneRow(5, {{"max_weight", "100"}});
    G_WRAPPER::ChangeAirplane(4u);
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    CloseBox();
    Select(v, 13, "owner_id");
    Owned(5, 15, {}, {{"per_id", "3"}, {"fbo_id", "1"}, {"parking_type", "1"}});
    v->LoadDBData(false, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_EQ(Ids(v, "owner_id"), (std::vector<int>{15, 12, 11, 13}));
    EXPECT_EQ(v->GetDBValue("owner_id").ConvertTo(DC_INT).GetInt(), 13);
}

TEST_F(AirplanePages, MissingFboOrParkingTypeStoresNothing) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    v->SetElementValue("fbo_id", DataCont(0));
    v->OnButtonClicked("change");
    EXPECT_EQ(Box(win_), std::make_pair(T(804), T(805)));
    CloseBox();
    v->SetElementValue("fbo_id", DataCont(1));
    v->SetElementValue("parking_type", DataCont(0));
    v->OnButtonClicked("change");
    EXPECT_EQ(Box(win_), std::make_pair(T(1392), T(1393)));
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(AirplanePages, AFailedParkingStartLeavesTheAircraftUnavailable) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    Select(v, 2);
    CloseBox();
    // The second update of the parking step fails.
    Db().Exec(GAME_DATA, "CREATE TRIGGER fail_parking BEFORE UPDATE ON ts_planes_parking BEGIN "
                         "SELECT RAISE(ABORT, 'disk gone'); END");
    v->SetElementValue("fbo_id", DataCont(1));
    v->SetElementValue("parking_type", DataCont(1));
    v->OnButtonClicked("change");
    EXPECT_EQ(Own("owner_status", 12), "0");
    EXPECT_EQ(Parking(12), "0|0|0|0");
}

TEST_F(AirplanePages, RepairViewListsAndRepairsTheSelectedAircraftsFailures) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    AirplanesRepairSubView* repair = v->RepairView();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(Ids(repair, "failure_id"), std::vector<int>{1});
    auto* frame = dynamic_cast<XGroupBox*>(repair->FindElement("ap_fail_gp"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->boxColor.red, 200);
    EXPECT_FALSE(Disabled(repair, "repair"));

    // Repair-all needs a selected failure row.
    repair->SelectRecord(-1, false);
    repair->OnButtonClicked("repair_all");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT status FROM tb_planes_failures WHERE failure_id = 1"), "1");
    repair->SelectListRow("airplane_failures_list", 0, true);
    repair->OnButtonClicked("repair");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM tb_planes_failures WHERE failure_id = 1 AND status = 1"), "0");
    // The parent reloads and with it the repair view: nothing open, theme frame.
    ASSERT_TRUE(WaitFor([&] { return Ids(repair, "failure_id").empty(); }, {v, repair}));
    EXPECT_EQ(frame->boxColor.red, GetColorGroupBox().red);

    // A failure of the plug-in's model cannot be repaired here.
    Select(v, 3);
    ASSERT_EQ(Ids(repair, "failure_id"), std::vector<int>{3});
    repair->SelectListRow("airplane_failures_list", 0, true);
    EXPECT_TRUE(repair->IsRep());
    EXPECT_TRUE(Disabled(repair, "repair"));
    EXPECT_TRUE(Disabled(repair, "repair_all"));
}

// A repair a busy database refuses is told and repairs and books nothing;
// the list is read again, and the same press repairs once the hold ends.
TEST_F(AirplanePages, ARefusedRepairIsToldAndTheListReadAgain) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    AirplanesRepairSubView* repair = v->RepairView();
    ASSERT_NE(repair, nullptr);
    const auto open = [&] {
        return Db().One(GAME_DATA, "SELECT COALESCE(group_concat(failure_id), '') FROM (SELECT failure_id FROM tb_planes_failures "
                                   "WHERE owner_id = 11 AND status = 1 ORDER BY failure_id)");
    };
    const auto balance = [&] { return Db().One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"); };
    int next = 4;
    for (const char* press : {"repair", "repair_all"}) {
        SCOPED_TRACE(press);
        // A failure the list has not read yet: the read after the press shows it.
        const size_t listedBefore = Ids(repair, "failure_id").size();
        Failure(next++, 11, 1, 1);
        const std::string failures = open(), money = balance();
        {
            HeldRead reader(GAME_DATA);
            ASSERT_TRUE(reader.Held());
            repair->SelectListRow("airplane_failures_list", 0, true);
            repair->OnButtonClicked(press);
            EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
            EXPECT_EQ(open(), failures);
            EXPECT_EQ(balance(), money);
        }
        ASSERT_TRUE(WaitFor([&] { return Ids(repair, "failure_id").size() == listedBefore + 1; }, {v, repair}));
        CloseBox();
        // Pressed again as the player does, without choosing again.
        repair->OnButtonClicked(press);
        EXPECT_EQ(Box(win_).first, "<none>");
        ASSERT_TRUE(WaitFor([] { return true; }, {v, repair}));
    }
    EXPECT_EQ(open(), "");
}

// A repair of the aircraft the player chose (not the loaded one) refused,
// the box closed, and the same button pressed again without choosing
// again: it repairs and bills the chosen aircraft, never the loaded one.
struct RefusedRepair {
    const char* press;
    bool held;  // else a statement of the repair fails
};

void PrintTo(const RefusedRepair& c, std::ostream* os) { *os << c.press << (c.held ? " held" : " failing"); }

class RefusedRepairTest : public AirplanePages, public testing::WithParamInterface<RefusedRepair> {};

TEST_P(RefusedRepairTest, PressedAgainItRepairsTheChosenAircraft) {
    const RefusedRepair& c = GetParam();
    Db().Exec(GAME_DATA, "DELETE FROM tb_planes_failures");
    Failure(1, 11, 1, 1);
    Failure(4, 12, 1, 1);
    Failure(5, 12, 1, 1);
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    AirplanesRepairSubView* repair = v->RepairView();
    ASSERT_NE(repair, nullptr);
    CloseBox();
    ASSERT_EQ(v->GetDBValue("owner_id").ConvertTo(DC_INT).GetInt(), 11);  // the loaded aircraft
    Select(v, 2);
    CloseBox();  // it has no home FBO
    ASSERT_EQ(Ids(repair, "failure_id"), (std::vector<int>{4, 5}));
    // The second of its failures.
    repair->SelectListRow("airplane_failures_list", 1, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v, repair}));
    const auto open = [&](int owner) {
        return Db().One(GAME_DATA, "SELECT COALESCE(group_concat(failure_id), '') FROM (SELECT failure_id FROM "
                                   "tb_planes_failures WHERE owner_id = " + std::to_string(owner) +
                                   " AND status = 1 ORDER BY failure_id)");
    };
    const auto balance = [&] {
        return std::stod(Db().One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"));
    };
    const double money = balance();
    if (c.held) {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        repair->OnButtonClicked(c.press);
    } else {
        Db().Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON tb_planes_failures BEGIN "
                             "SELECT RAISE(ABORT, 'no'); END");
        repair->OnButtonClicked(c.press);
        Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
    }
    EXPECT_EQ(Box(win_).first, T(1145));
    CloseBox();
    ASSERT_TRUE(WaitFor([] { return true; }, {v, repair}));
    ASSERT_TRUE(WaitQuiet(win_));
    EXPECT_EQ(open(12), "4,5");
    EXPECT_DOUBLE_EQ(balance(), money);
    EXPECT_EQ(v->GetDBValue("owner_id").ConvertTo(DC_INT).GetInt(), 12);
    EXPECT_EQ(repair->GetDBValue("failure_id").ConvertTo(DC_INT).GetInt(), 5);

    repair->OnButtonClicked(c.press);
    EXPECT_EQ(Box(win_).first, "<none>");
    ASSERT_TRUE(WaitFor([] { return true; }, {v, repair}));
    EXPECT_EQ(open(11), "1");
    EXPECT_EQ(open(12), std::string(c.press) == "repair" ? "4" : "");
    EXPECT_LT(balance(), money);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedRepairTest,
                         testing::Values(RefusedRepair{"repair", true}, RefusedRepair{"repair", false},
                                         RefusedRepair{"repair_all", true}, RefusedRepair{"repair_all", false}));

TEST_F(AirplanePages, WithoutSelectionRepairAndLogbookListNothing) {
    Db().Insert(GAME_DATA, "tb_flight", {{"flight_id", "1"}, {"plane_id", "1"}, {"owner_id", "11"},
                                         {"account_id", "1"}, {"flight_status", "20"}});
    Db().Exec(GAME_DATA, "DELETE FROM ts_planes_ownership");
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->RememberedRow(), -1);
    for (XWindow* sub : {static_cast<XWindow*>(v->RepairView()), static_cast<XWindow*>(v->LogbookView())}) {
        sub->LoadDBData(false, true);
        ASSERT_TRUE(WaitLoaded({sub}));
        EXPECT_TRUE(Ids(sub, sub == v->RepairView() ? "failure_id" : "flight_id").empty());
    }
    v->RepairView()->OnButtonClicked("repair_all");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM tb_planes_failures WHERE status = 1"), "2");
}

TEST_F(AirplanePages, FlightsPageAndTheAircraftLogbook) {
    // Flight 3's ownership row is gone: listed on the flights page only.
    for (auto [id, owner, status, costs] :
         {std::tuple{1, 11, 20, -50}, {2, 11, 10, -1}, {3, 99, 20, -70}, {4, 11, 20, -60}}) {
        Db().Insert(GAME_DATA, "tb_flight",
                    {{"flight_id", std::to_string(id)}, {"plane_id", "1"}, {"owner_id", std::to_string(owner)},
                     {"account_id", "1"}, {"flight_status", std::to_string(status)}, {"costs", std::to_string(costs)}});
    }
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Ids(v->LogbookView(), "flight_id"), (std::vector<int>{4, 1}));

    Press(win_, "main_tab", 4);
    Press(win_, "logbook_tab", 1);
    auto* flights = dynamic_cast<FlightsSubView*>(win_->FindElement("flights_subview"));
    ASSERT_NE(flights, nullptr);
    ASSERT_TRUE(WaitLoaded({flights}));
    EXPECT_EQ(Ids(flights, "flight_id"), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(Ids(flights, "costs"), (std::vector<int>{60, 70, 50}));
}

// Each aircraft list as the player reads it on its page; the repair and the
// logbook lists are those of the loaded aircraft (owner 11).
TEST_F(AirplanePages, EachListShowsItsAircraftFailuresOrFlights) {
    for (auto [id, owner] : {std::pair{1, 11}, {2, 13}})
        Db().Insert(GAME_DATA, "tb_flight",
                    {{"flight_id", std::to_string(id)}, {"plane_id", std::to_string(owner - 10)},
                     {"owner_id", std::to_string(owner)}, {"account_id", "1"}, {"flight_status", "20"},
                     {"icao_from", "'EDDF'"}, {"icao_to", "'EDDM'"}, {"costs", "-50"}, {"distance", "120"},
                     {"flight_start", "'2026-05-04 10:0" + std::to_string(id) + ":00'"},
                     {"flight_end", "'2026-05-04 11:30:00'"}});
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> tabs;  // the window's tab entries pressed
        const char* view;                                // the sub-view that holds the list
        int infoPage;                                    // its aircraft_info page (0: none)
        const char* subView;                             // the sub-view of that page
        const char* list;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"owned", {{"main_tab", 3}, {"aircraft_tab", 3}}, "airplanes_subview", 0, "", "airplane_list",
         {"Plane 2 | Not parked yet | 4 | 0,00 | 0,00 | 0,00",
          "Plane 1 | D-EABC | Not parked yet | EDDF | 4 | 0,00 | 0,00 | 10,00",
          "Plane 3 | Not parked yet | EDDM | 0 | 0,00 | 0,00 | 0,00"}},
        {"failures of the selected", {{"main_tab", 3}, {"aircraft_tab", 3}}, "airplanes_subview", 2, "ap_failures",
         "airplane_failures_list", {"Powerplant | Fault 1 | 100,00 | Failure in flight"}},
        {"logbook of the selected", {{"main_tab", 3}, {"aircraft_tab", 3}}, "airplanes_subview", 4, "ap_logbook",
         "airplane_logbook_list", {"04-05-2026 10:01:00 | 04-05-2026 11:30:00 | EDDF | EDDM | Plane 1 | 120,00"}},
        {"chartered", {{"main_tab", 3}, {"aircraft_tab", 1}}, "chartered_airplanes_subview", 0, "", "airplane_list",
         {"Plane 2 | 4 | 0,00"}},
        {"ferried", {{"main_tab", 3}, {"aircraft_tab", 2}}, "ferry_airplanes_subview", 0, "", "airplane_list",
         {"Plane 1 | 4 | 0,00"}},
        {"flights", {{"main_tab", 4}, {"logbook_tab", 1}}, "flights_subview", 0, "", "flights_list",
         {"04-05-2026 10:02:00 | 11:30:00 | EDDF | EDDM | Plane 3 | 120,00 | 0,00 | 50,00 | 0,00 | 0,00",
          "04-05-2026 10:01:00 | 11:30:00 | EDDF | EDDM | Plane 1 | 120,00 | 0,00 | 50,00 | 0,00 | 0,00"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [tab, page] : c.tabs) Press(win_, tab, page);
        auto* view = dynamic_cast<XWindow*>(win_->FindElement(c.view));
        ASSERT_NE(view, nullptr);
        if (c.infoPage) {
            Press(view, "aircraft_info", c.infoPage);
            view = dynamic_cast<XWindow*>(view->FindElement(c.subView));
            ASSERT_NE(view, nullptr);
        }
        ASSERT_TRUE(WaitAllLoaded(win_));
        auto* list = dynamic_cast<XList*>(view->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows);
    }
}

TEST_F(AirplanePages, InsurancePageIsNeverLoadedAndItsButtonDoesNothing) {
    AirplanesSubView* v = Owned();
    ASSERT_NE(v, nullptr);
    Press(v, "aircraft_info", 3);
    InsuranceSubView* insurance = v->InsuranceView();
    ASSERT_NE(insurance, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    insurance->OnButtonClicked("choose_insurance");
    Frame();
    EXPECT_TRUE(Ids(insurance, "failure_id").empty());
    EXPECT_FALSE(insurance->busy);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(AirplanePages, CharteredAircraftLoadAskingOrReapplying) {
    auto* chartered = Page<CharteredAirplanesSubView>("chartered_airplanes_subview", 1);
    ASSERT_NE(chartered, nullptr);
    EXPECT_EQ(Ids(chartered, "plane_id"), std::vector<int>{2});
    chartered->SelectListRow("airplane_list", 0, true);
    chartered->OnButtonClicked("load_plane");
    auto* box = dynamic_cast<XMessageBox*>(win_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 50u);
    box->OnButtonClicked("ja");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"load Aircraft/ 47.100 9.100 0"});

    // The chartered model loaded where its row stands: re-applied, no question.
    Frame();
    shell_.sim.clear();
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(2u));
    G_WRAPPER::SetAircraftPosition({47.1, 9.1, 0.0});
    chartered->OnButtonClicked("load_plane");
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"apply 0 0 refresh"});
}

TEST_F(AirplanePages, FerryAircraftLoadFromTheFerryRow) {
    auto* ferry = Page<FerryAirplanesSubView>("ferry_airplanes_subview", 2);
    ASSERT_NE(ferry, nullptr);
    // Model 4 is locked and not listed.
    EXPECT_EQ(Ids(ferry, "plane_id"), std::vector<int>{1});
    ferry->SelectListRow("airplane_list", 0, true);
    ferry->OnButtonClicked("load_plane");  // 45.5/7.5 is far from here
    ASSERT_NE(win_->MessageBox(), nullptr);
    dynamic_cast<XMessageBox*>(win_->MessageBox())->OnButtonClicked("ja");
    // The current model: its file is not loaded again.
    EXPECT_EQ(shell_.sim, std::vector<std::string>{"load  45.500 7.500 0"});
}

// Two accepted ferry jobs of one model, 500 km apart: "yes" puts the
// aircraft where the picked job's row says.
TEST_F(AirplanePages, FerryLoadTakesThePickedJobsRowOfTheModel) {
    Db().Insert(GAME_DATA, "tt_ferry", {{"plane_id", "1"}, {"account_id", "1"}, {"mission_id", "11"},
                                        {"act_lat", "50.0"}, {"act_lon", "7.5"}, {"act_bearing", "90"}});
    auto* ferry = Page<FerryAirplanesSubView>("ferry_airplanes_subview", 2);
    ASSERT_NE(ferry, nullptr);
    const std::vector<int> missions = Ids(ferry, "mission_id");
    ASSERT_EQ(missions.size(), 2u);
    const std::pair<int, const char*> cases[] = {{11, "load  50.000 7.500 0"}, {9, "load  45.500 7.500 0"}};
    for (const auto& [mission, load] : cases) {
        SCOPED_TRACE(mission);
        shell_.sim.clear();
        const int row = static_cast<int>(std::find(missions.begin(), missions.end(), mission) - missions.begin());
        ferry->SelectListRow("airplane_list", row, true);
        ferry->OnButtonClicked("load_plane");
        auto* box = dynamic_cast<XMessageBox*>(win_->MessageBox());
        ASSERT_NE(box, nullptr);
        box->OnButtonClicked("ja");
        EXPECT_EQ(shell_.sim, std::vector<std::string>{load});
        Frame();
    }
}

}  // namespace
}  // namespace mainwin
