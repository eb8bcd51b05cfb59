// The contract map page of the main window with the real map element: the
// routes it asks the map for, its filters, layer switches, the fuel price
// view and the contract pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <string>
#include <tuple>
#include <vector>

#include "core/ini.h"
#include "database/statement_hook.h"
#include "core/units.h"
#include "game/aircraft_classes.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "main_window_fixture.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"
#include "ui/registry.h"
#include "views/main/contracts_map_view.h"
#include "views/map/map_element.h"
#include "views/map/map_fuel_info.h"

namespace {

using namespace mainwin;

class ContractMapTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterMapTypes();
        RegisterMapFuelInfo([](XWindow* p, Int_RECT a, int v) -> XSubView* {
            fuelValue_ = v;
            return new XMapFuelInfo(p, a, v);
        });
        RegisterMapContrView([](XWindow* owner, Int_RECT area, const route& r) -> XSubView* {
            popupOwner_ = owner;
            popupRoute_ = r;
            ElementDesc d;
            d.name = "popup";
            return new XSubView(d, owner, area, true, false, true);
        });
        popupOwner_ = nullptr;
        fuelValue_ = 0;
    }
    void TearDown() override {
        G_WRAPPER::SetSarPosition(0.0, 0.0);
        G_WRAPPER::SetRequirementPosition(0.0, 0.0);
        G_WRAPPER::SetAccountCache(0, 0, XString(), XString());
        MainWindowTest::TearDown();
    }

    // The main window shown on the map page with the map's rows read.
    ContractsMapSubView* MapPage() {
        Open();
        win_->OnShowWindow(true);
        ContractsMapSubView* page = win_->ContractMap();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        EXPECT_TRUE(WaitLoaded({page, win_}));
        return page;
    }
    static XMap* MapOf(ContractsMapSubView* page) { return dynamic_cast<XMap*>(page->FindElement("contr_map")); }

    struct Drawn {
        std::string from, to;
        int kind;
        bool highlight;
        uint32_t index;
        bool operator<(const Drawn& o) const { return std::tie(to, kind) < std::tie(o.to, o.kind); }
        bool operator==(const Drawn& o) const {
            return std::tie(from, to, kind, highlight, index) == std::tie(o.from, o.to, o.kind, o.highlight, o.index);
        }
    };
    static std::vector<Drawn> Requests(XMap* map) {
        std::vector<Drawn> out;
        for (const route& r : map->pending_routes)
            out.push_back({r.from_text, r.to_text, r.kind, r.selected, r.route_id});
        std::sort(out.begin(), out.end());
        return out;
    }

    // An offer of account 1 from EDDF to the airport `to`.
    void MapOffer(int id, const std::string& to, std::map<std::string, std::string> v) {
        v["icao_to"] = "'" + to + "'";
        v.emplace("lat_from", "50.0");
        v.emplace("lon_from", "8.5");
        v.emplace("lat_to", "48.7");
        v.emplace("lon_to", "9.2");
        Offer(id, v);
    }

    static inline XWindow* popupOwner_ = nullptr;
    static inline route popupRoute_;
    static inline int fuelValue_ = 0;
};

TEST_F(ContractMapTest, RowsBecomeRoutesByKindOncePerRouteLeg) {
    MapOffer(1, "OFFR", {});
    MapOffer(2, "QUED", {{"status", "5"}});
    MapOffer(3, "DONE", {{"status", "20"}});
    MapOffer(4, "GEN2", {{"miss_gen_type", "2"}});
    MapOffer(5, "CUST", {{"custom_id", "3"}});
    MapOffer(6, "R200", {{"route_idx", "2000"}});
    MapOffer(7, "R200", {{"route_idx", "2000"}, {"status", "5"}});
    MapOffer(8, "R471", {{"route_idx", "4711"}});
    MapOffer(9, "R471", {{"route_idx", "4711"}, {"status", "5"}});
    MapOffer(10, "EDDF", {});
    MapOffer(11, "PHAR", {{"miss_type_id", "8"}});
    // Custom missions of another account or finished ones stay off the map.
    MapOffer(12, "OTHR", {{"custom_id", "4"}, {"account_id", "2"}});
    MapOffer(13, "CDNE", {{"custom_id", "5"}, {"status", "20"}});

    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    XMap* map = MapOf(page);
    ASSERT_NE(map, nullptr);
    const std::vector<Drawn> expected = {
        {"EDDF", "CUST", 10, false, 0},    {"EDDF", "GEN2", 2, false, 0},  {"EDDF", "OFFR", 6, false, 0},
        {"EDDF", "PHAR", 6, true, 0},      {"EDDF", "QUED", 5, false, 0},  {"EDDF", "R200", 5, false, 2000},
        {"EDDF", "R200", 6, false, 2000},  {"EDDF", "R471", 5, false, 4711},
    };
    EXPECT_EQ(Requests(map), expected);
    const route& any = map->pending_routes.front();
    EXPECT_EQ(any.from_lat, 50.0);
    EXPECT_EQ(any.to_lon, 9.2);
    // Rows were found: no filter blinks, no notice.
    EXPECT_EQ(Box(win_).first, "<none>");
}

TEST_F(ContractMapTest, OffersOfTypesSevenToNineAreHighlightedRescueOffersNoRoute) {
    const std::vector<std::pair<int, bool>> types = {{5, false}, {7, true}, {8, true}, {9, true}, {10, false}};
    int id = 1;
    for (const auto& [type, highlighted] : types)
        MapOffer(id++, "T" + std::to_string(100 + type), {{"miss_type_id", std::to_string(type)}});
    // Rescue offers draw their areas, never a plain route.
    MapOffer(id++, "T114", {{"miss_type_id", "14"}});
    MapOffer(id++, "T115", {{"miss_type_id", "15"}});
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    XMap* map = MapOf(page);
    ASSERT_NE(map, nullptr);
    std::vector<Drawn> expected;
    for (const auto& [type, highlighted] : types)
        expected.push_back({"EDDF", "T" + std::to_string(100 + type), 6, highlighted, 0});
    EXPECT_EQ(Requests(map), expected);
}

TEST_F(ContractMapTest, EmptyResultNoticeOnlyOnTheMapPage) {
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Box(win_).first, T(1170));
    EXPECT_TRUE(MapOf(page)->pending_routes.empty());
    // On the list page: no notice, the map is still redrawn.
    win_->OnTabChanged("main_tab", 2, 1);
    if (XWindow* box = win_->MessageBox()) box->CloseNow();
    Frame();
    MapOffer(1, "OFFR", {{"status", "20"}});
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Box(win_).first, "<none>");
}

TEST_F(ContractMapTest, RescueOfferGivesThreeRoutesWithOneDiameter) {
    MapOffer(1, "OFFR", {});
    Db().Insert(GAME_DATA, "tb_missions",
                {{"mission_id", "2"}, {"account_id", "1"}, {"status", "1"}, {"miss_type_id", "14"}, {"fbo_id", "1"},
                 {"icao_from", "'LSZB'"}, {"lat_from", "46.9"}, {"lon_from", "7.5"}});
    // The value's last two digits are the radius in miles.
    Db().Insert(GAME_DATA, "tb_missions_req",
                {{"req_id", "1"}, {"mission_id", "2"}, {"req_type_id", "6"}, {"done", "0"}, {"wayp_name", "'WP'"},
                 {"wayp_lat", "46.0"}, {"wayp_lon", "7.0"}, {"value", "1234567825"}});
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    XMap* map = MapOf(page);
    G_WRAPPER::SetAccountCache(2, 0, XString(), XString());
    G_WRAPPER::SetSarPosition(46.1, 7.1);
    G_WRAPPER::SetRequirementPosition(46.2, 7.2);
    // The map's rows never hold a rescue offer: their overlay is the one
    // read without a type list.
    std::vector<uint32_t> none;
    page->ClearMapRoutes("contr_map", 0);
    page->AddWaypointRoutes(none);
    ASSERT_EQ(map->pending_routes.size(), 3u);
    const double diameter = global_mi_to_km(25.0) * 2.0;
    const std::vector<std::tuple<int, double, double, std::string>> want = {
        {13, 46.0, 7.0, "WP"}, {14, 46.1, 7.1, ""}, {15, 46.2, 7.2, ""}};
    for (size_t i = 0; i < want.size(); ++i) {
        const route& r = map->pending_routes[i];
        EXPECT_EQ(r.kind, std::get<0>(want[i]));
        EXPECT_EQ(r.to_lat, std::get<1>(want[i]));
        EXPECT_EQ(r.to_lon, std::get<2>(want[i]));
        EXPECT_EQ(std::string(r.to_text), std::get<3>(want[i]));
        EXPECT_EQ(r.from_text, "LSZB");
        EXPECT_DOUBLE_EQ(r.key.AsDouble(), diameter);
    }
    // With the drawn types the rescue waypoint is not read.
    std::vector<uint32_t> drawn = {1};
    page->ClearMapRoutes("contr_map", 0);
    page->AddWaypointRoutes(drawn);
    EXPECT_TRUE(map->pending_routes.empty());
}

TEST_F(ContractMapTest, WaypointsOfOffersByKind) {
    MapOffer(1, "OFFR", {});
    MapOffer(2, "CROP", {{"miss_type_id", "12"}});
    MapOffer(3, "CUST", {{"custom_id", "9"}});
    int req = 1;
    for (int m : {1, 2, 3}) {
        Db().Insert(GAME_DATA, "tb_missions_req",
                    {{"req_id", std::to_string(req++)}, {"mission_id", std::to_string(m)}, {"req_type_id", "6"},
                     {"wayp_name", "'W" + std::to_string(m) + "'"}, {"wayp_lat", "47.0"}, {"wayp_lon", "8.0"}});
    }
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    auto kinds = [&] {
        std::map<std::string, int> out;
        for (const route& r : MapOf(page)->pending_routes)
            if (std::string(r.to_text).front() == 'W') out[r.to_text] = r.kind;
        return out;
    };
    EXPECT_EQ(kinds(), (std::map<std::string, int>{{"W1", 4}, {"W2", 9}, {"W3", 11}}));

    // The overlay is read beside the rows on the reader thread: a load runs
    // no statement of it on the main thread.
    std::mutex m;
    std::vector<std::string> onMain;
    const std::thread::id main = std::this_thread::get_id();
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (std::this_thread::get_id() != main || sql.find("tb_missions_req") == std::string::npos) return;
        std::lock_guard<std::mutex> lock(m);
        onMain.push_back(sql);
    });
    page->OnComboSelected("miss_type_id_to_find", DataCont(0));
    const bool loaded = WaitLoaded({page});
    dbhook::SetStatementHook({});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(kinds(), (std::map<std::string, int>{{"W1", 4}, {"W2", 9}, {"W3", 11}}));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_TRUE(onMain.empty()) << onMain.front();
}

TEST_F(ContractMapTest, PicksResetFiltersAndAPickedBracketLastsOneBuild) {
    // Offers of distance brackets 1 and 3; the aircraft (no cruise speed)
    // sits in bracket 1 and weight bracket 1.
    MapOffer(1, "OFFR", {{"dist_bracket", "1"}, {"weight_bracket", "1"}, {"route_idx", "3005"}});
    MapOffer(2, "MULT", {{"dist_bracket", "1"}, {"weight_bracket", "1"}, {"route_idx", "7000"}});
    MapOffer(3, "FAR", {{"dist_bracket", "3"}, {"weight_bracket", "1"}});
    G_WRAPPER::ClearLegitCache();
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    auto value = [&](const char* n) { return page->GetElementValue(n).GetInt(); };
    EXPECT_EQ(value("weight_bracket_to_find"), 1);
    EXPECT_EQ(value("dist_bracket_to_find"), 1);
    EXPECT_EQ(page->CenterFbo(), 1u);

    struct Case {
        int route;
        const char* pick;
        int kept;
    };
    const Case cases[] = {{3005, "dist_bracket_to_find", 0},  {7000, "weight_bracket_to_find", 0},
                          {6000, "dist_bracket_to_find", 6000}, {10000, "fbo_id_to_find", 0},
                          {6000, "fbo_id_to_find", 6000},       {3000, "fbo_id_to_find", 3000}};
    for (const Case& c : cases) {
        page->SetElementValue("route_idx_to_find", DataCont(c.route), "");
        ASSERT_EQ(value("route_idx_to_find"), c.route);
        page->OnComboSelected(c.pick, DataCont(2));
        EXPECT_EQ(value("route_idx_to_find"), c.kept) << c.route << " " << c.pick;
        ASSERT_TRUE(WaitLoaded({page}));
    }
    EXPECT_EQ(page->CenterFbo(), 2u);
    page->SetElementValue("route_idx_to_find", DataCont(0), "");

    // A picked distance bracket holds for the next build only.
    page->SetElementValue("dist_bracket_to_find", DataCont(3), "");
    page->OnComboSelected("dist_bracket_to_find", DataCont(3));
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(value("dist_bracket_to_find"), 3);
    page->LoadDBData(false, 0);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(value("dist_bracket_to_find"), 1);

    // The FBO route group clears the generator type.
    page->SetElementValue("miss_gen_type_to_find", DataCont(2), "");
    page->OnComboSelected("route_idx_to_find", DataCont(3000));
    EXPECT_EQ(value("miss_gen_type_to_find"), 0);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(missiontest::MissionTablesEnv::Ini("MISC-HANDLING", "show_only_own_routes"), "0");
}

// The page keeps the stored "only own routes" mark off without rewriting
// the settings file on every read of its rows: only a mark that is not off
// is written back.
std::atomic<int> g_ini_writes{0};
void CountIniWrites(IniTestPoint at) {
    if (at == IniTestPoint::WriteFileHeld) ++g_ini_writes;
}

TEST_F(ContractMapTest, ReadsOfTheRowsRewriteTheSettingsOnlyForAMarkNotOff) {
    MapOffer(1, "OFFR", {});
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(missiontest::MissionTablesEnv::Ini("MISC-HANDLING", "show_only_own_routes"), "0");
    g_ini_writes = 0;
    global_ini_set_test_hook(&CountIniWrites);
    for (int i = 0; i < 3; ++i) {
        page->LoadDBData(false, 0);
        ASSERT_TRUE(WaitLoaded({page}));
    }
    EXPECT_EQ(g_ini_writes.load(), 0);

    global_set_ini_value("MISC-HANDLING", "show_only_own_routes", DataCont(true));
    g_ini_writes = 0;
    page->LoadDBData(false, 0);
    ASSERT_TRUE(WaitLoaded({page}));
    global_ini_set_test_hook(nullptr);
    EXPECT_EQ(g_ini_writes.load(), 1);
    EXPECT_EQ(missiontest::MissionTablesEnv::Ini("MISC-HANDLING", "show_only_own_routes"), "0");
}

TEST_F(ContractMapTest, RouteComboListsGroupsThenNumberedRoutes) {
    MapOffer(1, "A", {{"route_idx", "3005"}});
    MapOffer(2, "B", {{"route_idx", "3007"}});
    MapOffer(3, "C", {{"route_idx", "7000"}});
    MapOffer(4, "D", {{"route_idx", "12000"}});
    MapOffer(5, "E", {{"route_idx", "3009"}, {"is_heli", "1"}});
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    std::vector<ComboRow> rows;
    EXPECT_TRUE(page->OnGetComboData(86, rows));
    std::vector<std::pair<int, std::string>> got;
    for (const ComboRow& r : rows) got.emplace_back(r.value, r.text);
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{10000, "Single legs"},
                                                             {6000, "Multi legs"},
                                                             {3000, T(1101)},
                                                             {3005, "FBO route - 1"},
                                                             {3007, "FBO route - 2"},
                                                             {7000, "Multi leg - 1"}}));
}

TEST_F(ContractMapTest, TypeComboListsTheTypesOfTheAccountsOpenOffers) {
    MapOffer(1, "A", {{"miss_type_id", "1"}, {"fbo_id", "1"}});
    MapOffer(2, "B", {{"miss_type_id", "2"}, {"fbo_id", "2"}});
    MapOffer(3, "C", {{"miss_type_id", "14"}, {"fbo_id", "1"}});                        // rescue: never
    MapOffer(4, "D", {{"miss_type_id", "5"}, {"account_id", "2"}});                     // another account
    MapOffer(5, "E", {{"miss_type_id", "7"}, {"status", "2"}});                         // queued
    MapOffer(6, "F", {{"miss_type_id", "8"}, {"weight_bracket", "5"}});                 // another weight class
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetElementValue("weight_bracket_to_find").GetInt(), 1);
    auto types = [&] {
        std::vector<ComboRow> rows;
        EXPECT_TRUE(page->OnGetComboData(85, rows));
        std::set<int> got;
        for (const ComboRow& r : rows) {
            EXPECT_FALSE(r.text.empty()) << r.value;
            got.insert(r.value);
        }
        return got;
    };
    ASSERT_EQ(page->GetElementValue("fbo_id_to_find").GetUInt(), 1u);
    EXPECT_EQ(types(), (std::set<int>{1}));
    page->SetElementValue("fbo_id_to_find", DataCont(0), "");
    EXPECT_EQ(types(), (std::set<int>{1, 2}));
}

TEST_F(ContractMapTest, SwitchesFuelViewAndPopup) {
    MapOffer(1, "OFFR", {});
    ContractsMapSubView* page = MapPage();
    ASSERT_NE(page, nullptr);
    XMap* map = MapOf(page);
    // Missing setting written as true; layers sent with their defaults.
    EXPECT_EQ(missiontest::MissionTablesEnv::Ini("MISC-HANDLING", "center_on_ac"), "1");
    EXPECT_EQ(std::vector<bool>({map->show_waterways, map->show_helipads, map->show_land, map->show_cities,
                                 map->show_runways, map->show_caption, map->show_airplanes, map->show_players}),
              std::vector<bool>({false, false, false, false, false, true, true, true}));

    page->OnValueChanged("cities", DataCont(true));
    page->OnValueChanged("caption", DataCont(false));
    EXPECT_TRUE(map->show_cities);
    EXPECT_FALSE(map->show_caption);
    // Any change re-sends the switches.
    map->show_cities = false;
    page->OnValueChanged("no_such_element", DataCont(1));
    EXPECT_TRUE(map->show_cities);

    page->OnValueChanged("center_on_ac", DataCont(false));
    EXPECT_FALSE(page->CenterOnAircraft());
    EXPECT_EQ(missiontest::MissionTablesEnv::Ini("MISC-HANDLING", "center_on_ac"), "0");

    // The fuel view opens with 1000 and the map's last position.
    page->OnMapPosition(120, 47.5, 8.25);
    page->SetElementValue("fuel", DataCont(1), "");
    page->OnValueChanged("fuel", DataCont(1));
    ASSERT_NE(page->FuelView(), nullptr);
    EXPECT_EQ(fuelValue_, 1000);
    EXPECT_EQ(page->FuelView()->RadiusKm(), 120);
    EXPECT_EQ(page->FuelView()->CenterLat(), 47.5);
    page->OnMapPosition(200, 46.0, 7.0);
    EXPECT_EQ(page->FuelView()->CenterLon(), 7.0);
    // Unchecked: closed.
    page->OnValueChanged("fuel", DataCont(0));
    EXPECT_EQ(page->FuelView(), nullptr);
    Frame();
    // Closed by its frame: the switch goes off.
    page->SetElementValue("fuel", DataCont(1), "");
    page->OnValueChanged("fuel", DataCont(1));
    ASSERT_NE(page->FuelView(), nullptr);
    page->FuelView()->CloseNow();
    EXPECT_EQ(page->FuelView(), nullptr);
    EXPECT_EQ(page->GetElementValue("fuel").GetInt(), 0);
    Frame();
    // Leaving the page closes it too.
    page->OnValueChanged("fuel", DataCont(1));
    ASSERT_NE(page->FuelView(), nullptr);
    win_->SelectTabPage("map_switch_tab", 2);
    win_->OnTabChanged("map_switch_tab", 2, 1);
    EXPECT_EQ(page->FuelView(), nullptr);
    EXPECT_EQ(page->GetElementValue("fuel").GetInt(), 0);
    Frame();

    // A click on a route opens the contract pop-up owned by the page.
    route clicked;
    clicked.from_text = "EDDF";
    clicked.to_text = "OFFR";
    page->NotifyMapClick(Int_RECT(10, 300, 20, 290), &clicked);
    EXPECT_EQ(popupOwner_, page);
    EXPECT_EQ(popupRoute_.to_text, "OFFR");
}

TEST_F(ContractMapTest, MapPageScreenshotShowsTheRoutes) {
    // A route near the aircraft, which the map centres on.
    MapOffer(1, "EDDS", {{"lat_from", "0.2"}, {"lon_from", "0.2"}, {"lat_to", "0.9"}, {"lon_to", "0.8"}});
    G_WRAPPER::SetUpdInfoDone(true);
    global_set_ini_value("MISC", "contr_tutorial", DataCont(true));
    win_ = new XZoltairView(MainDesc());
    const XPLMWindowID id = testshell::Open(win_);
    Frame();
    ContractsMapSubView* page = win_->ContractMap();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitLoaded({page, win_}));
    XMap* map = MapOf(page);
    auto built = [&] {
        for (int i = 0; i < 3000; ++i) {
            Frame();
            if (map->routes_ready.load() && !map->route_thread_running.load() &&
                map->map_data_ready.load() && !map->data_thread_running.load())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    ASSERT_TRUE(built());
    ASSERT_EQ(map->pending_routes.size(), 1u);
    Frame();
    const simhost::screenshot::Image withRoute = simhost::screenshot::capture_window(id);
    ASSERT_GT(withRoute.width, 0);
    // The same page without its route differs in the map's area.
    page->ClearMapRoutes("contr_map", 0);
    page->StartMapRoutes("contr_map");
    ASSERT_TRUE(built());
    Frame();
    const simhost::screenshot::Image without = simhost::screenshot::capture_window(id);
    EXPECT_NE(withRoute.rgba, without.rgba);
}

}  // namespace
