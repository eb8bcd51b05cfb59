// The main window's search-and-rescue, ferry and airline route pages: the
// scene code and filters, the folder opener, and each page played in the
// stand-in simulator.
#include <filesystem>
#include <fstream>
#include <set>

#include "core/paths.h"
#include "core/random.h"
#include "game/aircraft_position.h"
#include "game/aircraft_placement.h"
#include "game/airport_lookups.h"
#include "game/session_state.h"
#include "main_window_fixture.h"
#include "platform/win/shell_open.h"
#include "simhost/input_host.h"
#include "support/list_rows.h"
#include "support/shell_stand_in.h"
#include "support/temp_dir.h"
#include "support/blocked_ini.h"
#include "ui/setting_write.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/tab.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/dialog_types.h"
#include "views/dialogs/ferry_message_box.h"
#include "views/main/airline_routes_view.h"
#include "views/main/ferry_missions_view.h"
#include "views/main/offer_pages.h"
#include "views/main/rescue_missions_page.h"

namespace {

using offerpages::RescueSettings;

TEST(RescueSceneCode, SettingsResolvedAndPacked) {
    struct Case {
        const char* what;
        RescueSettings raw;
        bool heli;
        const char* code;
    };
    const Case cases[] = {
        {"the example", {30, 20, false, 30, 7}, false, "3020103007"},
        {"own objects", {40, 50, true, 20, 10}, true, "4050202010"},
        {"radius 3 raised to 5", {20, 20, false, 30, 3}, false, "2020103005"},
        {"radius 12", {20, 20, false, 30, 12}, false, "2020103012"},
        {"an aeroplane searches with kind 30", {20, 30, false, 20, 9}, false, "2030103009"},
        {"zeros to their defaults, aeroplane", {0, 0, false, 0, 0}, false, "5050103005"},
        {"zeros to their defaults, helicopter", {0, 0, false, 0, 0}, true, "5050102005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RescueSettings s = offerpages::ResolveRescueSettings(c.raw, c.heli);
        EXPECT_EQ(offerpages::RescueSceneCode(s), c.code);
        EXPECT_GE(s.radius, 5);
    }
}

TEST(OfferFilters, ValuesAreBoundNeverSpliced) {
    XString where = "tb_missions.status = 1 ";
    DataContList params;
    offerpages::AppendRescueOfferFilter(where, params, false, 12);
    EXPECT_EQ(where,
              "tb_missions.status = 1  AND tb_missions.is_heli = ?  AND (tb_missions.fbo_id = ? OR "
              "tb_missions.fbo_id = 0 OR tb_missions.fbo_id_to = ?)");
    ASSERT_EQ(params.GetCount(), 3u);
    EXPECT_EQ(params.GetValue(0).GetInt(), 0);
    EXPECT_EQ(params.GetValue(1).GetUInt(), 12u);
    EXPECT_EQ(params.GetValue(2).GetUInt(), 12u);

    // A helicopter without a base: no condition at all.
    XString heli = "x";
    DataContList none;
    offerpages::AppendRescueOfferFilter(heli, none, true, 0);
    EXPECT_EQ(heli, "x");
    EXPECT_TRUE(none.IsEmpty());

    XString airline = "ts_airline.account_id = @account@ ";
    DataContList a;
    offerpages::AppendAirlineFilter(airline, a, 0);
    EXPECT_TRUE(a.IsEmpty());
    offerpages::AppendAirlineFilter(airline, a, 7);
    EXPECT_EQ(airline, "ts_airline.account_id = @account@  AND ts_airline_route.airline_id = ? ");
    EXPECT_EQ(a.GetValue(0).GetUInt(), 7u);
}

// One picture per row, in row order: a row without a picture file gets the
// aircraft folder alone, a row without a plane id the key 0.
TEST(OfferPictures, OnePerRowWhateverItsCells) {
    const auto cell = [](const char* name, DataCont v) {
        DBField f;
        f.colName = name;
        f.value = v;
        return f;
    };
    std::vector<DBRow> rows(3);
    rows[0].cells = {cell("plane_id", DataCont(7u)), cell("pic_file", DataCont(XString("a.png")))};
    rows[1].cells = {cell("plane_id", DataCont(8u)), cell("pic_file", DataCont(XString()))};
    rows[2].cells = {cell("pic_file", DataCont(XString("c.png")))};
    std::vector<texture_info> out;
    offerpages::AircraftPictures(&rows, "/ac/", out);
    ASSERT_EQ(out.size(), 3u);
    const std::pair<int32_t, const char*> expected[] = {{7, "/ac/a.png"}, {8, "/ac/"}, {0, "/ac/c.png"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].key, expected[i].first) << i;
        EXPECT_EQ(out[i].column, "plane_id") << i;
        EXPECT_EQ(out[i].file, expected[i].second) << i;
    }
    std::vector<texture_info> none;
    offerpages::AircraftPictures(nullptr, "/ac/", none);
    EXPECT_TRUE(none.empty());
}

// The folder form of the shell's open: an argument list, no shell, and only
// an existing absolute folder.
TEST(OpenFolder, HandsTheFolderAsOneArgument) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "zoltair open folder; $(x)";
    fs::create_directories(dir);
    std::vector<std::vector<std::string>> runs;
    win::SetProgramRunner([&](const std::vector<std::string>& argv) {
        runs.push_back(argv);
        return true;
    });
    EXPECT_TRUE(win::OpenFolder(dir.string()));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", dir.string()}));

    const std::string file = (dir / "file.txt").string();
    { std::ofstream(file) << "x"; }
    for (const std::string& refused : {(dir / "missing").string(), file, std::string("relative"),
                                       std::string("-x"), dir.string() + "\n", std::string()}) {
        EXPECT_FALSE(win::OpenFolder(refused)) << refused;
    }
    EXPECT_EQ(runs.size(), 1u);
    win::SetProgramRunner({});
    fs::remove_all(dir);
}

}  // namespace

namespace mainwin {
namespace {

// What the pages ask of the shell: tablet tabs and aircraft placements.
struct PagesShell : missiontest::MissionShell {
    std::vector<uint32_t> tabletTabs;
    struct Placement {
        std::string path;
        double lat, lon;
    };
    std::vector<Placement> placements;
    void ShowTabletTab(uint32_t tab, bool) override { tabletTabs.push_back(tab); }
    void LoadUserAircraftAt(const XString& path, double lat, double lon, double, uint32_t) override {
        placements.push_back({path, lat, lon});
    }
};

class OfferPages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallShellStandIn(&shell_);
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET main_fbo = 1, lat = 50.0, lon = 8.5 WHERE fbo_id = 1");
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET main_fbo = 0, lat = 48.3, lon = 11.8 WHERE fbo_id = 2");
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_lat = 50.0, icao_lon = 8.5 WHERE icao_id = 1");
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_lat = 48.3, icao_lon = 11.8 WHERE icao_id = 2");
        G_WRAPPER::ResetAirportLookupsState();
    }
    void TearDown() override {
        InstallShellStandIn(&Db().shell);
        MainWindowTest::TearDown();
    }
    // Shows a page of "main_tab" as the player does and waits for its rows.
    template <class View>
    View* ShowPage(const char* name, int page) {
        auto* tab = dynamic_cast<XTab*>(win_->FindElement("main_tab"));
        EXPECT_NE(tab, nullptr);
        if (!tab) return nullptr;
        for (const XTab::Entry& e : tab->entries) {
            if (e.page != page) continue;
            const Int_POINT p = uitest::Center(e.rect);
            simhost::input::click(p.x, p.y);
            Frame();
        }
        EXPECT_EQ(win_->MainPage(), static_cast<uint32_t>(page));
        auto* view = dynamic_cast<View*>(win_->FindElement(name, true));
        EXPECT_NE(view, nullptr) << name;
        if (view) EXPECT_TRUE(WaitLoaded({view, win_}));
        return view;
    }
    static std::set<int> Ids(XWindow* w, const char* column = "mission_id") {
        std::set<int> ids;
        if (std::vector<DBRow>* rows = w->GetDBRows()) {
            for (const DBRow& r : *rows) ids.insert(static_cast<int>(ValueToDouble(FindCell(r, column)->value)));
        }
        return ids;
    }
    static bool Select(XWindow* w, const char* list, const char* column, int id) {
        std::vector<DBRow>* rows = w->GetDBRows();
        for (size_t i = 0; rows && i < rows->size(); ++i) {
            if (static_cast<int>(ValueToDouble(FindCell((*rows)[i], column)->value)) == id) {
                w->SelectListRow(list, static_cast<int>(i), true);
                return true;
            }
        }
        return false;
    }

    PagesShell shell_;
};

TEST_F(OfferPages, RescueOffersFollowTheNearestBaseAndTheAircraftKind) {
    Offer(1, {{"miss_type_id", "14"}, {"fbo_id", "2"}});
    Offer(2, {{"miss_type_id", "14"}, {"fbo_id", "0"}});
    Offer(3, {{"miss_type_id", "14"}, {"fbo_id", "1"}, {"fbo_id_to", "2"}});
    Offer(4, {{"miss_type_id", "14"}, {"fbo_id", "1"}});                       // another base
    Offer(5, {{"miss_type_id", "14"}, {"fbo_id", "2"}, {"is_heli", "1"}});     // for helicopters
    Offer(6, {{"miss_type_id", "14"}, {"fbo_id", "2"}, {"account_id", "2"}});  // another account
    Offer(7, {{"miss_type_id", "1"}, {"fbo_id", "2"}});
    global_set_ini_value("MISC", "sar_type", DataCont(20));
    global_set_ini_value("MISC", "sar_radius", DataCont(25));
    G_WRAPPER::SetActLocationPos(48.3, 11.8, 0.0);  // on base 2, which is no main base
    Open();
    auto* page = ShowPage<SpecialMissionsSubView>("special_missions", 11);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->BaseFilter(), 2u);
    EXPECT_EQ(Ids(page), (std::set<int>{1, 2, 3}));
    std::vector<ComboRow> bases;
    page->OnGetComboData(1011, bases);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases[0].value, 1);
    EXPECT_EQ(page->GetElementValue("special_missions_info").GetString(), T(1541));
    EXPECT_EQ(ValueToDouble(page->GetElementValue("sar_type")), 30.0) << "an aeroplane searches with kind 30";
    EXPECT_EQ(ValueToDouble(page->GetElementValue("sar_radius")), 25.0);
    EXPECT_EQ(ValueToDouble(page->GetElementValue("spawn_effects")), 20.0);

    // Base 1 picked: its own offers, the ones without base and those to it.
    page->OnComboSelected("fbo_id_to_find", DataCont(1));
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Ids(page), (std::set<int>{2, 3, 4}));

    ASSERT_TRUE(Select(page, "contract_list", "mission_id", 4));
    page->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(4), "2");
    EXPECT_EQ(shell_.tabletTabs, (std::vector<uint32_t>{0}));
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Ids(page), (std::set<int>{2, 3}));

    // A second rescue mission is refused by the queue: no tablet.
    ASSERT_TRUE(Select(page, "contract_list", "mission_id", 2));
    page->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(2), "1");
    EXPECT_EQ(shell_.tabletTabs.size(), 1u);
}

TEST_F(OfferPages, EachOfferPagesListShowsItsOffers) {
    Offer(1, {{"miss_type_id", "14"}, {"fbo_id", "2"}, {"amount", "1250.5"}, {"distance", "42"},
              {"passangers", "2"}});
    Offer(2, {{"miss_type_id", "14"}, {"fbo_id", "2"}, {"account_id", "2"}});  // another account
    Offer(3, {{"miss_type_id", "15"}, {"plane_id", "1"}, {"icao_to", "'EDDM'"}, {"amount", "800"},
              {"distance", "300"}});
    Offer(4, {{"miss_type_id", "15"}, {"plane_id", "1"}, {"status", "2"}});  // queued
    global_set_ini_value("MISC", "sar_type", DataCont(20));
    G_WRAPPER::SetActLocationPos(48.3, 11.8, 0.0);  // on base 2
    RegisterDialogTypes();
    Open();
    struct Case {
        const char* view;
        int page;
        const char* source;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"special_missions", 11, "rescue offers of base 2", {"TYPE_14 | 1.250,50 | EDDF | 42,00 | 2"}},
        {"ferry_missions", 12, "ferry offers of the account", {"Plane 1 | EDDF | EDDM | 300,00 | 800,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        XWindow* page = c.page == 11 ? static_cast<XWindow*>(ShowPage<SpecialMissionsSubView>(c.view, c.page))
                                     : static_cast<XWindow*>(ShowPage<FerryMissionsSubView>(c.view, c.page));
        ASSERT_NE(page, nullptr);
        auto* list = dynamic_cast<XList*>(page->FindElement("contract_list"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows) << c.source;
    }
}

// The main window shown again reads the offer pages again: the offer the
// player chose stays chosen while offers listed before it come and go.
TEST_F(OfferPages, ShowingTheWindowAgainKeepsTheChosenOffer) {
    global_set_ini_value("MISC", "sar_type", DataCont(20));
    G_WRAPPER::SetActLocationPos(48.3, 11.8, 0.0);  // on base 2
    RegisterDialogTypes();
    Open();
    struct Case {
        const char* view;
        int page;
        std::map<std::string, std::string> offer;
        int first;  // ids first, first + 1, ... ; the list orders by departure
    };
    const Case cases[] = {
        {"special_missions", 11, {{"miss_type_id", "14"}, {"fbo_id", "2"}}, 10},
        {"ferry_missions", 12, {{"miss_type_id", "15"}, {"plane_id", "1"}}, 20},
    };
    const auto offer = [this](const Case& c, int id, const char* from) {
        std::map<std::string, std::string> v = c.offer;
        v["icao_from"] = std::string("'") + from + "'";
        Offer(id, v);
    };
    const auto listed = [](XWindow* page) {
        std::vector<int> ids;
        for (const DBRow& r : *page->GetDBRows())
            ids.push_back(static_cast<int>(ValueToDouble(FindCell(r, "mission_id")->value)));
        return ids;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        offer(c, c.first, "EDDM");
        offer(c, c.first + 1, "EDDS");
        XWindow* page = c.page == 11 ? static_cast<XWindow*>(ShowPage<SpecialMissionsSubView>(c.view, c.page))
                                     : static_cast<XWindow*>(ShowPage<FerryMissionsSubView>(c.view, c.page));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Select(page, "contract_list", "mission_id", c.first + 1));
        ASSERT_TRUE(WaitLoaded({page, win_}));

        offer(c, c.first + 2, "EDAA");
        win_->SetVisible(true);
        win_->SetVisible(false);
        ASSERT_TRUE(WaitLoaded({page, win_}));
        EXPECT_EQ(listed(page), (std::vector<int>{c.first + 2, c.first, c.first + 1}));
        EXPECT_EQ(page->current, 2);
        EXPECT_EQ(ValueToDouble(page->GetDBValue("mission_id")), c.first + 1.0);

        Db().Exec(GAME_DATA, "DELETE FROM tb_missions WHERE mission_id = " + std::to_string(c.first + 2));
        win_->SetVisible(true);
        win_->SetVisible(false);
        ASSERT_TRUE(WaitLoaded({page, win_}));
        EXPECT_EQ(listed(page), (std::vector<int>{c.first, c.first + 1}));
        EXPECT_EQ(page->current, 1);
        EXPECT_EQ(ValueToDouble(page->GetDBValue("mission_id")), c.first + 1.0);
    }
}

TEST_F(OfferPages, EmptyRescueListTellsOnlyOnItsPageAndBlinksTheBaseCombo) {
    G_WRAPPER::SetPosUnknown(true);
    global_set_ini_value("MISC", "pos_unknown", DataCont(false));
    Open();
    auto* page = dynamic_cast<SpecialMissionsSubView*>(win_->FindElement("special_missions", true));
    ASSERT_NE(page, nullptr);
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Box(win_).first, "<none>");
    XElement* combo = page->FindElement("fbo_id_to_find");
    EXPECT_TRUE(combo->blinkOn || combo->colour.green == 185);
    EXPECT_FALSE(G_WRAPPER::GetPosUnknown()) << "cleared even without the box";

    ShowPage<SpecialMissionsSubView>("special_missions", 11);
    EXPECT_EQ(Box(win_).first, T(1170));
}

TEST_F(OfferPages, RescueMissionMadeOnTheSpotIsQueuedAndItsSettingsKept) {
    AddGeneratorTables();
    G_WRAPPER::SetAircraftPosition({50.0, 8.5, 0.0});
    Open();
    auto* page = ShowPage<SpecialMissionsSubView>("special_missions", 11);
    ASSERT_NE(page, nullptr);
    page->SetElementValue("sar_radius", DataCont(3), "");
    page->SetElementValue("spawn_effects", DataCont(30), "");
    page->SetElementValue("spawn_vehicle", DataCont(0), "");
    page->SetElementValue("sar_type", DataCont(20), "");
    page->OnButtonClicked("create_mission");
    const auto made = Db().Rows(GAME_DATA, "SELECT mission_id, miss_type_id, status FROM tb_missions");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][1], "14");
    EXPECT_EQ(made[0][2], "2") << "queued at once";
    const auto reqs = Db().Rows(GAME_DATA, "SELECT value FROM tb_missions_req");
    ASSERT_FALSE(reqs.empty());
    for (const auto& r : reqs) EXPECT_EQ(std::stod(r[0]), 3050103005.0);
    EXPECT_EQ(shell_.tabletTabs, (std::vector<uint32_t>{0}));
    EXPECT_EQ(ValueToDouble(page->GetElementValue("sar_type")), 30.0);
    EXPECT_EQ(Db().Ini("MISC", "sar_radius"), "5");
    EXPECT_EQ(Db().Ini("MISC", "spawn_effects"), "30");
    EXPECT_EQ(Db().Ini("MISC", "spawn_vehicle"), "50");
    EXPECT_EQ(Db().Ini("MISC", "sar_type"), "30");

    // The queue holds it: the next one is made and kept but not queued.
    // The player presses once the page's lists are shown again.
    ASSERT_TRUE(WaitQuiet(win_));
    page->SetElementValue("sar_radius", DataCont(12), "");
    page->OnButtonClicked("create_mission");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "2,1");
    EXPECT_EQ(Db().Ini("MISC", "sar_radius"), "12");
    EXPECT_EQ(shell_.tabletTabs.size(), 1u);

    // A press the busy database refuses makes nothing and is answered.
    ASSERT_TRUE(WaitQuiet(win_));
    for (int i = 0; i < 5 && win_->MessageBox(); ++i) {
        win_->MessageBox()->OnButtonClicked("ok");
        Frame();
    }
    {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        page->OnButtonClicked("create_mission");
        EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
    }
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "2,1");
}

// The page's rescue settings the file cannot take: the mission is made with
// them, the player is told they will not be kept, and the file keeps all of
// its values; the next press stores them.
TEST_F(OfferPages, RescueSettingsTheFileCannotTakeAreTold) {
    AddGeneratorTables();
    G_WRAPPER::SetAircraftPosition({50.0, 8.5, 0.0});
    global_set_ini_value("MISC", "sar_radius", DataCont(7));
    Open();
    auto* page = ShowPage<SpecialMissionsSubView>("special_missions", 11);
    ASSERT_NE(page, nullptr);
    page->SetElementValue("sar_radius", DataCont(3), "");
    page->SetElementValue("spawn_effects", DataCont(30), "");
    page->SetElementValue("sar_type", DataCont(20), "");
    for (int i = 0; i < 5 && win_->MessageBox(); ++i) {  // notices of the opening
        win_->MessageBox()->OnButtonClicked("ok");
        Frame();
    }
    {
        testsupport::BlockedIni blocked;
        const std::string file = blocked.Text();
        page->OnButtonClicked("create_mission");
        EXPECT_EQ(Db().List(GAME_DATA, "SELECT status FROM tb_missions"), "2") << "made and queued";
        EXPECT_EQ(Box(win_), std::make_pair(T(static_cast<int>(2612198804u)),
                                            T(static_cast<int>(setting_write::kNotKeptText))));
        EXPECT_EQ(blocked.Text(), file);
        EXPECT_EQ(Db().Ini("MISC", "sar_radius"), "7");
        win_->MessageBox()->OnButtonClicked("ok");
        Frame();
    }
    ASSERT_TRUE(WaitQuiet(win_));
    page->OnButtonClicked("create_mission");
    EXPECT_EQ(Db().Ini("MISC", "sar_radius"), "5");
    EXPECT_EQ(Db().Ini("MISC", "spawn_effects"), "30");
    EXPECT_NE(Box(win_).second, T(static_cast<int>(setting_write::kNotKeptText)));
}

// The rescue objects' folder button makes the folder when it is missing and
// opens it; a folder that cannot be made or opened is told in a box.
TEST_F(OfferPages, RescueObjectsFolderIsMadeAndOpenedOrTheFailureTold) {
    namespace fs = std::filesystem;
    const std::string folder = std::string(global_get_objects_path()) + "Rescue";
    fs::remove_all(folder);
    std::vector<std::vector<std::string>> runs;
    bool opens = true;
    win::SetProgramRunner([&](const std::vector<std::string>& argv) {
        runs.push_back(argv);
        return opens;
    });
    struct RunnerReset {
        ~RunnerReset() { win::SetProgramRunner({}); }
    } reset;
    Open();
    auto* page = ShowPage<SpecialMissionsSubView>("special_missions", 11);
    ASSERT_NE(page, nullptr);
    const auto closeBoxes = [&] {
        for (int i = 0; i < 5 && win_->MessageBox(); ++i) {
            win_->MessageBox()->OnButtonClicked("ok");
            Frame();
        }
    };
    const auto text = [&](uint32_t id) {
        std::string t = T(static_cast<int>(id));
        t.replace(t.find("#?1"), 3, folder);
        return t;
    };
    closeBoxes();
    page->OnButtonClicked("resc_obj_path");
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", folder}));
    EXPECT_EQ(Box(win_).first, "<none>");

    opens = false;  // no opener could be started
    page->OnButtonClicked("resc_obj_path");
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(Box(win_), std::make_pair(T(1145), text(2612270603u)));
    closeBoxes();

    // A file in the folder's place: it cannot be made and nothing is run.
    fs::remove_all(folder);
    { std::ofstream(folder) << "x"; }
    page->OnButtonClicked("resc_obj_path");
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(Box(win_), std::make_pair(T(1145), text(2612270602u)));
    fs::remove(folder);
}

TEST_F(OfferPages, FerryOffersOfTheAccountAreConfirmedThenQueued) {
    Db().Exec(GAME_DATA, "UPDATE ts_planes SET pic_file = 'p1.png' WHERE plane_id = 1");
    Db().Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 1 WHERE plane_id = 2");
    Offer(1, {{"miss_type_id", "15"}, {"plane_id", "1"}});
    Offer(2, {{"miss_type_id", "15"}, {"plane_id", "2"}});                       // locked aircraft
    Offer(3, {{"miss_type_id", "15"}, {"plane_id", "1"}, {"account_id", "2"}});  // another account
    Offer(4, {{"miss_type_id", "15"}, {"plane_id", "1"}, {"status", "2"}});
    RegisterDialogTypes();
    Open();
    auto* page = ShowPage<FerryMissionsSubView>("ferry_missions", 12);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Ids(page), (std::set<int>{1}));
    std::vector<texture_info> pictures;
    page->OnGetTextureData(0, pictures, nullptr);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].key, 1);
    EXPECT_EQ(pictures[0].file, global_get_aircraft_path() + "p1.png");

    auto confirm = [&](const char* answer) {
        ASSERT_TRUE(Select(page, "contract_list", "mission_id", 1));
        page->OnButtonClicked("queue_mission");
        XFerryMessageBox* box = nullptr;
        for (auto& d : win_->dialogs) box = box ? box : dynamic_cast<XFerryMessageBox*>(d.second);
        ASSERT_NE(box, nullptr) << "FerryMessage opened";
        box->OnButtonClicked(answer);
        Frame();
    };
    confirm("nein");
    EXPECT_EQ(Status(1), "1");
    // Yes while mission 4 is queued: the queue refuses, the offer stays.
    confirm("ja");
    EXPECT_EQ(Status(1), "1");
    EXPECT_TRUE(shell_.tabletTabs.empty());
    if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    Db().Exec(GAME_DATA, "UPDATE tb_missions SET status = 1 WHERE mission_id = 4");
    confirm("ja");
    EXPECT_EQ(Status(1), "2");
    EXPECT_EQ(shell_.tabletTabs, (std::vector<uint32_t>{0}));
}

// Without a row, the row buttons ask nothing: no ferry question, no erase
// question for an empty queue.
TEST_F(OfferPages, RowButtonsWithoutARowAskNothing) {
    RegisterDialogTypes();
    Open();
    auto* page = ShowPage<FerryMissionsSubView>("ferry_missions", 12);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDBRows(), nullptr);
    if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");  // "No contracts"
    Frame();
    page->OnButtonClicked("queue_mission");
    Frame();
    for (auto& d : win_->dialogs) EXPECT_EQ(dynamic_cast<XFerryMessageBox*>(d.second), nullptr);
    EXPECT_EQ(win_->WaitingDialogs(), 0u);
    win_->OnButtonClicked("erase_queue_mission");
    EXPECT_EQ(Box(win_).first, "<none>");
}

class AirlineOffers : public OfferPages {
protected:
    void SetUp() override {
        OfferPages::SetUp();
        Db().Exec(GAME_DATA,
                  "UPDATE ts_planes SET max_seats = 9, max_fuel = 300, max_payload = 800, folder_name = 'p2' "
                  "WHERE plane_id = 2");
        Db().Insert(GAME_DATA, "ts_airline", {{"airline_id", "1"}, {"account_id", "1"}, {"airline_bez", "'Alpha'"}});
        Db().Insert(GAME_DATA, "ts_airline", {{"airline_id", "2"}, {"account_id", "1"}, {"airline_bez", "'Beta'"}});
        Db().Insert(GAME_DATA, "ts_airline", {{"airline_id", "3"}, {"account_id", "2"}, {"airline_bez", "'Other'"}});
        Route(1, 1, 1, 4000);
        Route(1, 2, 2, 4500);
        Route(2, 1, 2, 5000);
        Route(3, 1, 1, 9000);
        Offer(50, {{"status", "2"}});
        Offer(51, {{"status", "2"}, {"account_id", "2"}});
    }
    void Route(int airline, int pos, int type, int provision) {
        Db().Insert(GAME_DATA, "ts_airline_route",
                    {{"airline_id", std::to_string(airline)}, {"airline_pos_id", std::to_string(pos)},
                     {"plane_id", "2"}, {"icao_from", "'EDDF'"}, {"icao_to", "'EDDM'"},
                     {"miss_type", std::to_string(type)}, {"provision", std::to_string(provision)}});
    }
    AirlineRouteSubView* Page() { return ShowPage<AirlineRouteSubView>("airline_routes_subview", 10); }
    // As a player whose lists are all shown: no reader holds the database
    // when the acceptance writes.
    bool Accept(AirlineRouteSubView* page, int airline, int pos) {
        if (!WaitQuiet(win_)) return false;
        std::vector<DBRow>* rows = page->GetDBRows();
        for (size_t i = 0; rows && i < rows->size(); ++i) {
            const DBRow& r = (*rows)[i];
            if (ValueToDouble(FindCell(r, "airline_id")->value) == airline &&
                ValueToDouble(FindCell(r, "airline_pos_id")->value) == pos) {
                page->SelectListRow("route_list", static_cast<int>(i), true);
                page->OnButtonClicked("accept_offer");
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> NewMission() {
        const auto rows = Db().Rows(GAME_DATA,
                                    "SELECT status, miss_gen_type, amount, miss_type_id, plane_id, passangers, "
                                    "passangers_weight, cargo_weight, icao_from, icao_to, icao_id_from, icao_id_to, "
                                    "account_id FROM tb_missions WHERE mission_id = 52");
        return rows.empty() ? std::vector<std::string>{} : rows[0];
    }
};

TEST_F(AirlineOffers, CargoOfferBecomesTheOneQueuedMission) {
    Open();
    AirlineRouteSubView* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDBRows()->size(), 3u) << "the account's airlines only";
    auto* list = dynamic_cast<XList*>(page->FindElement("route_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Alpha | TYPE_1 | Plane 2 | EDDF | EDDM | 0,00 | 4.000,00",
                                        "Alpha | TYPE_2 | Plane 2 | EDDF | EDDM | 0,00 | 4.500,00",
                                        "Beta | TYPE_2 | Plane 2 | EDDF | EDDM | 0,00 | 5.000,00"}));

    ASSERT_TRUE(Accept(page, 2, 1));
    EXPECT_EQ(Box(win_).first, T(949));
    const std::string before = Db().Dump(GAME_DATA);
    page->OnAcceptAnswer(7, DataCont(0), 80);
    page->OnAcceptAnswer(6, DataCont(0), 81);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);

    global_random_seed(17);
    page->OnAcceptAnswer(6, DataCont(0), 80);
    global_random_seed(17);
    const double r = global_get_random_double(0.7, 0.99);
    global_random_unseed();
    const auto row = NewMission();
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0], "2");
    EXPECT_EQ(row[1], "4");
    EXPECT_EQ(std::stod(row[2]), 5000.0);
    EXPECT_EQ(row[3], "2");
    EXPECT_EQ(row[4], "2");
    EXPECT_EQ(row[5], "0");
    EXPECT_EQ(row[6], "0");
    EXPECT_EQ(row[7], std::to_string(static_cast<int>((300 * 0.3 + 800) * r)));
    EXPECT_EQ(std::vector<std::string>(row.begin() + 8, row.end()),
              (std::vector<std::string>{"EDDF", "EDDM", "1", "2", "1"}));
    EXPECT_EQ(Status(50), "1") << "the queue became offers again";
    EXPECT_EQ(Status(51), "2") << "another account's queue stays";
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT airline_id FROM ts_airline ORDER BY 1"), "1,3") << "Beta had no offer left";
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline_route WHERE airline_id = 2"), "0");

    // The tablet opened and the player moved with that aircraft to EDDF.
    EXPECT_NE(std::find(shell_.calls.begin(), shell_.calls.end(), "CreateWindow XTablet 0 null"),
              shell_.calls.end());
    ASSERT_EQ(shell_.placements.size(), 1u);
    // Behind a ramp start of EDDF (none here: the airport's point).
    EXPECT_NEAR(shell_.placements[0].lat, 50.0, 0.05);
    EXPECT_NEAR(shell_.placements[0].lon, 8.5, 0.05);
}

TEST_F(AirlineOffers, PassengerOfferDrawsItsLoadAndKeepsTheAirline) {
    Open();
    AirlineRouteSubView* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Accept(page, 1, 1));
    page->OnAcceptAnswer(6, DataCont(0), 80);
    const auto row = NewMission();
    ASSERT_FALSE(row.empty());
    const int pax = std::stoi(row[5]);
    const int weight = std::stoi(row[6]);
    EXPECT_GE(pax, 6);  // 9 seats x 0.7 to 0.99
    EXPECT_LE(pax, 8);
    EXPECT_GE(weight, 15 * pax);
    EXPECT_LE(weight, 98 * pax);
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT airline_pos_id FROM ts_airline_route WHERE airline_id = 1"), "2");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT airline_id FROM ts_airline ORDER BY 1"), "1,2,3");
}

// At the departure airport in the offer's aircraft the player stays; in
// another aircraft there the player is moved with the offer's aircraft.
TEST_F(AirlineOffers, AtTheDepartureOnlyAnotherAircraftIsMoved) {
    airport_location eddf;
    eddf.icao_nr = "EDDF";
    eddf.latitude = 50.0;
    eddf.longitude = 8.5;
    G_WRAPPER::SetAirportLocation(eddf);
    Open();
    AirlineRouteSubView* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        int pos;
        int32_t plane;
        size_t moves;
    };
    for (const Case c : {Case{1, 2, 0}, Case{2, 1, 1}}) {
        SCOPED_TRACE(c.plane);
        AircraftData ac = G_WRAPPER::GetActAirplane();
        ac.plane_id = c.plane;
        G_WRAPPER::SetActAirplane(ac);
        ASSERT_TRUE(WaitLoaded({page}));
        ASSERT_TRUE(Accept(page, 1, c.pos));
        page->OnAcceptAnswer(6, DataCont(0), 80);
        EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline_route WHERE airline_id = 1 AND "
                                      "airline_pos_id = " + std::to_string(c.pos)),
                  "0");
        EXPECT_EQ(shell_.placements.size(), c.moves);
    }
}

TEST_F(AirlineOffers, AcceptWithNoRouteSelectedAsksNothingAndBooksNothing) {
    Db().Exec(GAME_DATA, "DELETE FROM ts_airline_route WHERE airline_id IN (1, 2)");
    Open();
    AirlineRouteSubView* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDBRows(), nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    const size_t calls = shell_.calls.size();
    page->OnButtonClicked("accept_offer");
    EXPECT_EQ(Box(win_).first, "<none>");
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    EXPECT_EQ(shell_.calls.size(), calls) << "no tablet";
}

TEST_F(AirlineOffers, FailedAcceptanceChangesNothingAndMovesNobody) {
    Db().Exec(GAME_DATA,
              "CREATE TRIGGER refuse BEFORE INSERT ON tb_missions WHEN NEW.miss_gen_type = 4 "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Open();
    AirlineRouteSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    const size_t calls = shell_.calls.size();
    ASSERT_TRUE(Accept(page, 2, 1));
    page->OnAcceptAnswer(6, DataCont(0), 80);
    EXPECT_EQ(Db().Dump(GAME_DATA), before) << "queue, offer and airline as they were";
    // The question, asked by the press, is still open; the failure box waits behind it.
    win_->MessageBox()->OnButtonClicked("nein");
    Frame();
    EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kFailedText)))) << "told";
    EXPECT_EQ(shell_.calls.size(), calls) << "no tablet";
    EXPECT_TRUE(shell_.placements.empty());
    // The failure is logged once, where it happened.
    const std::string log = testsupport::read_file(std::string(global_get_plugin_path()) + "error.log");
    const size_t first = log.find("refused");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("refused", first + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("2002282345"), std::string::npos) << log;
}

}  // namespace
}  // namespace mainwin
