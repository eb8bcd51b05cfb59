// The map page of the employee window, the employee logbook and the
// employee page of the main window.
#include "employee_views_fixture.h"
#include "game/aircraft_position.h"
#include "support/list_rows.h"
#include "ui/layouts/layout_rows.h"
#include "views/employees/employee_pages.h"

namespace emplview {
namespace {

class PagesTest : public EmployeeViewTest {
protected:
    void Leg(int log, int empl, int status, const std::string& date, int plane = 1) {
        Db().Insert(GAME_DATA, "tb_employee_log",
                    {{"log_id", std::to_string(log)}, {"empl_id", std::to_string(empl)}, {"plane_id", std::to_string(plane)},
                     {"icao_from", "'EDDM'"}, {"icao_to", "'EDDF'"}, {"income", "100"}, {"cost", "-40"},
                     {"sum_brut", "60"}, {"status", std::to_string(status)}, {"log_date", "'" + date + "'"}});
    }
};

TEST_F(PagesTest, MapListsThePilotsWithALegUnderWay) {
    Employee(1, {{"status", "20"}});
    Employee(2, {{"status", "30"}});  // no leg under way
    Employee(3, {{"status", "10"}});  // idle, an old row left
    Employee(4, {{"status", "30"}});
    Employee(5, {{"status", "30"}, {"account_id", "2"}});
    Leg(1, 1, 0, "2026-06-10 10:00:00");
    Leg(2, 1, 10, "2026-06-09 10:00:00");
    Leg(3, 3, 0, "2026-06-10 10:00:00");
    Leg(4, 4, 0, "2026-06-10 10:00:00");
    Leg(5, 2, 10, "2026-06-10 10:00:00");
    Leg(6, 5, 0, "2026-06-10 10:00:00");
    OpenEmployees();
    std::vector<int> ids = Ids(emplWin_->MapPage());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 4}));
}

// The map page's 30-s reload keeps the chosen pilot, not the first row.
TEST_F(PagesTest, MapReloadKeepsTheChosenPilot) {
    Employee(1, {{"status", "30"}, {"fbo_id", "2"}});
    Employee(4, {{"status", "30"}, {"fbo_id", "1"}});
    Leg(1, 1, 0, "2026-06-10 10:00:00");
    Leg(2, 4, 0, "2026-06-10 10:00:00");
    OpenEmployees();
    emplWin_->SelectTabPage("contract_tab", 2);
    EmployeeMapSubView* map = emplWin_->MapPage();
    ASSERT_EQ(Ids(map), (std::vector<int>{4, 1}));
    Select(map, 1);
    Employee(6, {{"status", "30"}, {"fbo_id", "1"}});
    Leg(3, 6, 0, "2026-06-10 10:00:00");
    AdvanceClock(30.5);
    Frame();
    ASSERT_TRUE(WaitLoaded({map}));
    ASSERT_EQ(Ids(map).size(), 3u) << "reloaded";
    EXPECT_EQ(ValueToDouble(map->GetDBValue("empl_id")), 1.0);
}

TEST_F(PagesTest, MapCentresOnTheNearestFbo) {
    OpenEmployees();
    EmployeeMapSubView* map = emplWin_->MapPage();
    double lat = 0.0, lon = 0.0;

    G_WRAPPER::SetAircraftPosition({48.35, 11.78, 0.0});  // at EDDM
    map->OnGetMapCenter(lat, lon);
    EXPECT_EQ(map->CentredFbo(), 2u);
    EXPECT_DOUBLE_EQ(lat, 48.35);

    // Both at the same distance: the first of the list wins.
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET lat = 50.03, lon = 8.57 WHERE fbo_id = 2");
    G_WRAPPER::ClearFBOCache();
    G_WRAPPER::SetAircraftPosition({49.0, 9.0, 0.0});
    map->OnGetMapCenter(lat, lon);
    EXPECT_EQ(map->CentredFbo(), 1u);

    // Without an FBO the map is told nothing: it takes the aircraft.
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET gesperrt = 1");
    G_WRAPPER::ClearFBOCache();
    map->OnGetMapCenter(lat, lon);
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
}

TEST_F(PagesTest, ClickingAPilotCentresTheMapOnHimWhenHisPositionIsKnown) {
    Employee(1, {{"status", "30"}, {"act_lat", "47.25"}, {"act_lon", "10.5"}});
    Employee(2, {{"status", "30"}, {"act_lat", "0"}, {"act_lon", "11.5"}});
    Employee(3, {{"status", "30"}, {"act_lat", "46.5"}, {"act_lon", "0"}});
    for (int empl : {1, 2, 3}) Leg(empl, empl, 0, "2026-06-10 10:00:00");
    OpenEmployees();
    EmployeeMapSubView* page = emplWin_->MapPage();
    auto* map = dynamic_cast<XMap*>(page->FindElement("contr_map"));
    ASSERT_NE(map, nullptr);

    Select(page, 1);
    page->OnListClicked("employee_list1");
    EXPECT_DOUBLE_EQ(map->center_lat, 47.25);
    EXPECT_DOUBLE_EQ(map->center_lon, 10.5);

    // A latitude or a longitude of exactly 0 leaves the map where it is.
    for (int empl : {2, 3}) {
        Select(page, empl);
        page->OnListClicked("employee_list1");
        EXPECT_DOUBLE_EQ(map->center_lat, 47.25) << empl;
        EXPECT_DOUBLE_EQ(map->center_lon, 10.5) << empl;
    }
}

TEST_F(PagesTest, MapLayerSwitchesStartAnewWithEachOpening) {
    OpenEmployees();
    const std::vector<bool> start{false, false, false, false, false, true, true, true};
    EXPECT_EQ(emplWin_->MapPage()->Layers(), start);
    emplWin_->MapPage()->OnValueChanged("caption", DataCont(false));
    EXPECT_FALSE(emplWin_->MapPage()->Layers()[5]);
    emplWin_->RequestClose(false);
    Frame();
    OpenEmployees();
    EXPECT_EQ(emplWin_->MapPage()->Layers(), start);
}

// ---- the logbook of the main window ----

TEST_F(PagesTest, LogbookListsCompletedLegsNewestFirstNarrowedByEmployee) {
    Employee(1);
    Employee(2);
    Employee(3, {{"account_id", "2"}});
    Employee(4, {{"status", "666"}, {"gesperrt", "1"}});
    Leg(1, 1, 10, "2026-06-01 10:00:00");
    Leg(2, 2, 10, "2026-06-03 10:00:00");
    Leg(3, 1, 10, "2026-06-02 10:00:00");
    Leg(4, 1, 0, "2026-06-04 10:00:00");  // under way
    Leg(5, 3, 10, "2026-06-05 10:00:00");
    Open();
    win_->SelectTabPage("main_tab", 4);
    Frame();
    win_->SelectTabPage("logbook_tab", 2);
    Frame();
    auto* log = dynamic_cast<EmployeeLogbookSubView*>(win_->FindElement("empl_logbook"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(WaitFor([&] { return log->GetDBRows() != nullptr; }, {log}));
    auto names = [&] {
        std::string out;
        for (const DBRow& r : *log->GetDBRows()) out += std::string(FindCell(r, "nachname")->value.GetString()) + " ";
        return out;
    };
    EXPECT_EQ(names(), "Doe2 Doe1 Doe1 ");
    EXPECT_DOUBLE_EQ(ValueToDouble(FindCell((*log->GetDBRows())[0], "costs")->value), 40.0);
    auto* list = dynamic_cast<XList*>(log->FindElement("empl_logbook_list"));
    ASSERT_NE(list, nullptr);
    const std::string leg = " | EDDM | EDDF | Plane 1 | 60.00 | 40.00 | 100.00";
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Jane | Doe2" + leg, "Jane | Doe1" + leg, "Jane | Doe1" + leg}));

    std::vector<ComboRow> items;
    ASSERT_TRUE(log->OnGetComboData(2112, items));
    // Every account's employees, not the dismissed one.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Doe1, Jane");
    EXPECT_EQ(items[2].value, 3);

    log->SetElementValue("empl_id", DataCont(2), "");
    log->OnValueChanged("empl_id", DataCont(2));
    ASSERT_TRUE(WaitLoaded({log}));
    EXPECT_EQ(names(), "Doe2 ");
}

// ---- the employee page of the main window, from a table of its own ----

// clang-format off
ElementDesc PageTable[] = {
    layouts::Row("vedovovaactor_view", ELEM_SUBVIEW, 700, 0, 0, 0, 0, 600, 600, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("employee_list", ELEM_MULTI_LIST, 701, 700, 0, 0, 5, 500, 200, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("status", ELEM_COMBO, 903, 700, 0, 0, 210, 200, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("hire_contr", ELEM_BUTTON, 702, 700, 0, 510, 5, 80, 30, 0, 0, layouts::F_NONE, ALIGN_CENTER, "", 2),
    layouts::Row("employee_routes_view", ELEM_SUBVIEW, 710, 700, 0, 0, 250, 600, 300, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("route_id", ELEM_COMBO, 919, 710, 0, 0, 5, 300, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("plane_id", ELEM_COMBO, 918, 710, 0, 0, 35, 300, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2),
    layouts::Row("erase_subcntr_miss", ELEM_BUTTON, 711, 710, 0, 310, 5, 80, 30, 0, 0, layouts::F_NONE, ALIGN_CENTER, "", 2),
    layouts::EndRow(),
};
const SubElementDesc PageColumns[] = {
    layouts::SubRow(701, 1, 0, "face_idx", "", ALIGN_LEFT),
    layouts::SubRow(701, 2, 0, "nachname", "", ALIGN_LEFT),
    layouts::SubRow(701, 3, 0, "status", "", ALIGN_LEFT),
    layouts::SubEndRow(),
};
// clang-format on

// A window that holds the employee page.
class PageHost : public XWindow {
public:
    PageHost() : XWindow(mainwin::MainDesc(), true, true, true, false) {}
    void OnCreateWindow(Int_RECT area) override { CreateElements(area, PageTable, PageColumns, 0, false); }
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override {
        if (XString(d.name) != "vedovovaactor_view") return false;
        page = new XEmployeeSubView(d, this, area);
        out = page;
        return true;
    }
    XEmployeeSubView* page = nullptr;
};

TEST_F(PagesTest, MainWindowPageShowsEveryEmployeeWithHisRouteView) {
    Employee(1, {{"route_id", "0"}});
    Employee(2, {{"status", "666"}, {"gesperrt", "1"}, {"route_id", "5"}});
    Employee(3, {{"status", "0"}});
    Db().Insert(GAME_DATA, "ts_routes", {{"route_id", "5"}, {"fbo_id", "2"}, {"route_bez", "'Alps'"},
                                         {"icao_from", "'EDDM'"}, {"icao_to", "'EDDF'"}});
    Db().Insert(GAME_DATA, "ts_routes", {{"route_id", "6"}, {"fbo_id", "4"}, {"route_bez", "'Other'"},
                                         {"icao_from", "'EGLL'"}, {"icao_to", "'EDDF'"}});
    Owned(10, 1, 2);
    auto* host = new PageHost();
    testshell::Open(host);
    Frame();
    ASSERT_NE(host->page, nullptr);
    ASSERT_TRUE(WaitLoaded({host->page}));
    std::vector<int> ids = Ids(host->page);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));

    std::vector<texture_info> pictures;
    host->page->OnGetTextureData(701, pictures, nullptr);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::string(pictures[0].file), std::string(global_get_textures_path() + "pilot.png"));

    std::vector<ComboRow> items;
    host->page->OnGetComboData(903, items);
    EXPECT_EQ(items.size(), 4u);

    EmployeeRouteSubView* routes = host->page->RouteView();
    ASSERT_NE(routes, nullptr);
    routes->OnGetComboData(919, items);
    ASSERT_EQ(items.size(), 2u);  // the routes of every FBO, by FBO
    EXPECT_EQ(items[0].text, "Alps: EDDM - EDDF");
    EXPECT_EQ(items[1].text, "Other: EGLL - EDDF");
    items.clear();
    routes->OnGetComboData(918, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].value, 10);

    // The selected employee has no route: the warning.
    Select(host->page, 1, "employee_list");
    ASSERT_TRUE(WaitFor([&] { return ValueToDouble(routes->GetDBValue("empl_id")) == 1.0; }, {routes}));
    auto* box = dynamic_cast<XMessageBox*>(host->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), T(1046));
    XElement* route = routes->FindElement("route_id");
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->blinkOn && route->colour.red == 183 && route->colour.green == 15) << "the route is marked";

    // The warning and the question of "erase_subcntr_miss" change nothing,
    // whatever the answer; "hire_contr" opens the hiring view.
    const std::string before = Db().List(GAME_DATA, "SELECT * FROM ts_employee ORDER BY empl_id");
    box_probe::Press(host, true);
    Frame();
    routes->OnButtonClicked("erase_subcntr_miss");
    const box_probe::Shown asked = box_probe::Asked(host);
    EXPECT_EQ(asked.id, 40u);
    EXPECT_EQ(asked.title, T(341));
    EXPECT_EQ(asked.text, T(342));
    box_probe::Press(host, true);
    Frame();
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT * FROM ts_employee ORDER BY empl_id"), before);
    host->page->OnButtonClicked("hire_contr");
    ASSERT_EQ(host->DialogCount(), 1u);
    EXPECT_EQ(std::string(host->dialogs[0].first), "HireEmployee");
    host->RequestClose(false);
    Frame();
}

}  // namespace
}  // namespace emplview
