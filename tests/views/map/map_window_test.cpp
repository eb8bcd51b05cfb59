// A window carrying a map element in the stand-in simulator: the player's
// click on the hovered route reaches the window, a drag reports nothing and
// pans the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "map_fixture.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "core/ini.h"
#include "database/statement_hook.h"
#include "game/session_state.h"
#include "views/map/map_fuel_info.h"
#include "views/map/map_view.h"
#include "views/tablet/map_contr_view.h"
#include "support/list_rows.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/registry.h"
#include "ui/toolkit_state.h"
#include "ui/window_services.h"

namespace {

using namespace maptest;

// A window with one map element filling it.
class MapWindow : public RecordingWindow {
public:
    MapWindow() : RecordingWindow(Rec()), table_{MapRec(), End()} {}
    void OnCreateWindow(Int_RECT area) override { CreateElements(area, table_, nullptr, 0, false); }
    // A contract map opens the route's contract list.
    void OnShowMapContrView(Int_RECT anchor, route* r) override {
        RecordingWindow::OnShowMapContrView(anchor, r);
        if (openList && r) OpenMapContrView("MapContrView", this, anchor, *r);
    }
    bool openList = false;

private:
    static WindowDesc Rec() {
        WindowDesc r;
        r.name = "MapWindow";
        r.left = 100;
        r.top = 700;
        r.width = 400;
        r.height = 300;
        return r;
    }
    static ElementDesc End() {
        ElementDesc d;
        d.end = nullptr;
        return d;
    }
    ElementDesc table_[2];
};

XWindow* g_window = nullptr;

class Shell : public ui::ShellPort {
public:
    XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = rec.left;
        p.top = rec.top;
        p.right = rec.left + rec.width;
        p.bottom = rec.top - rec.height;
        p.visible = 1;
        p.drawWindowFunc = [](XPLMWindowID, void*) {
            Int_RECT out;
            if (g_window && g_window->Render(out, false)) EndDrawing();
        };
        p.handleMouseClickFunc = [](XPLMWindowID, int x, int y, XPLMMouseStatus s, void*) {
            return g_window ? g_window->HandleLMouseButt(x, y, static_cast<int>(s), nullptr) : 0;
        };
        p.handleRightClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 1; };
        p.handleKeyFunc = [](XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {};
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) -> XPLMCursorStatus { return xplm_CursorDefault; };
        p.handleMouseWheelFunc = [](XPLMWindowID, int x, int y, int axis, int clicks, void*) {
            if (g_window) g_window->HandleMouseWheel(x, y, axis, clicks);
            return 1;
        };
        p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecoratedResizable;
        p.layer = xplm_WindowLayerFloatingWindows;
        XPLMWindowID id = XPLMCreateWindowEx(&p);
        geo = Int_RECT(p.left, p.top, p.right, p.bottom);
        *minW = 200;
        *minH = 50;
        return id;
    }
    bool SetWindowTimer(XWindow* w) override {
        if (std::find(timers.begin(), timers.end(), w) == timers.end()) timers.push_back(w);
        return true;
    }
    void CloseTimer(XWindow* w) override { timers.erase(std::remove(timers.begin(), timers.end(), w), timers.end()); }
    // The windows' timers, as the simulator's flight loop runs them.
    void Tick() {
        const std::vector<XWindow*> now = timers;
        for (XWindow* w : now)
            if (std::find(timers.begin(), timers.end(), w) != timers.end() && w->OnTimer() == 0.0f)
                timers.erase(std::remove(timers.begin(), timers.end(), w), timers.end());
    }
    std::vector<XWindow*> timers;
    bool CloseSimWindow(XPLMWindowID id) override {
        if (id) XPLMDestroyWindow(id);
        return false;
    }
};

class Sounds : public ui::GamePort {
public:
    void PlaySoundFile(const char* file) override { played.emplace_back(file); }
    std::vector<std::string> played;
};

class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::init();
        ui::ResetToolkitState();
        RegisterMapTypes();
        RegisterMapContrView([](XWindow* owner, Int_RECT area, const route& r) -> XSubView* {
            return new XMapContrView(owner, area, r);
        });
        zclock::SetSteadyNsForTest(1'000'000'000LL);
    }
    void TearDown() override {
        delete g_window;
        g_window = nullptr;
        zclock::UseSystemClocks();
    }

    MapEnv env;
    Shell shell;
    Sounds sounds;
    ScopedSeam<ui::ShellPort> shellSeam{shell};
    ScopedSeam<ui::GamePort> gameSeam{sounds};
};

TEST_F(MapWindowTest, ClickOnTheHoveredRouteReachesTheWindowAndADragPans) {
    auto* w = new MapWindow();
    g_window = w;
    w->center_lat = MapEnv::kLat;
    w->center_lon = MapEnv::kLon;
    g_window->CreateXPLMWindow();
    simhost::step_frame();
    auto* map = dynamic_cast<XMap*>(g_window->FindElement("map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->range_km, 350) << "positioned before the first show";
    ASSERT_TRUE(Settle(*map));
    ASSERT_FALSE(w->positions.empty());

    const int midX = (map->rect.left + map->rect.right) / 2;
    const int midY = (map->rect.top + map->rect.bottom) / 2;
    auto hover = [&] {
        map->hover_route.from_text = "LOWI";
        map->hover_route.to_text = "LSZH";
        map->hover_route.route_id = 9;
        map->hover_route.screen_from = Int_POINT(midX - 50, midY);
        map->hover_route.screen_to = Int_POINT(midX + 50, midY);
    };
    hover();
    w->openList = true;
    simhost::input::click(midX, midY + 1);
    ASSERT_EQ(w->clicks.size(), 1u);
    auto* list = dynamic_cast<XMapContrView*>(w->MapContrView());
    ASSERT_NE(list, nullptr) << "the click opened the contract list";
    // Opened right of the click, near the window's right edge: moved inside
    // the window (the window is lower than the list, so its top stays in).
    const auto inside = [&] {
        const Int_RECT r = list->rect, p = w->winRect;
        return r.left >= p.left && r.right <= p.right && r.top <= p.top;
    };
    EXPECT_TRUE(inside()) << list->rect.left << ".." << list->rect.right << " in " << w->winRect.left << ".."
                          << w->winRect.right;
    simhost::step_frame();
    EXPECT_TRUE(inside()) << "drawn inside the window";
    EXPECT_EQ(list->MapRoute().route_id, 9u);
    EXPECT_EQ(list->MapRoute().from_text, "LOWI");
    list->CloseNow();
    EXPECT_EQ(w->clicks[0].clicked.route_id, 9u);
    EXPECT_EQ(w->clicks[0].anchor.left, midX + 10);
    EXPECT_EQ(sounds.played, std::vector<std::string>({"butt_down.wav", "butt_up.wav"}));

    zclock::AdvanceSteadyNsForTest(2'000'000'000LL);  // past the double-click time
    hover();
    const double lon = map->center_lon;
    simhost::input::drag({{midX, midY}, {midX - 20, midY}, {midX - 40, midY}});
    EXPECT_EQ(w->clicks.size(), 1u) << "a drag reports nothing";
    EXPECT_GT(map->center_lon, lon) << "the map follows the mouse";
    EXPECT_FALSE(map->dragging);
    ASSERT_TRUE(Settle(*map));
}

// The whole map in the stand-in: a fuel-coloured dot with its label at the
// airport's projected point, and the border line between its points.
TEST_F(MapWindowTest, ScreenshotShowsDotsLabelsAndBorders) {
    env.Airport(1, "LOWI", 47.26, 11.34, 3, {1});
    env.Fuel(1, 50.0, 0.0);  // 5 % of AVGAS: a red dot
    env.Exec(LOC_DATA, "UPDATE ts_icao_fuel SET max_avga_vol = 1000, max_jeta_vol = 1000");
    int id = 0;
    for (auto [lat, lon] : {std::pair{46.4, 10.2}, std::pair{47.6, 11.8}}) {
        ++id;
        env.Insert(LOC_DATA, "ts_borders",
                   {{"border_id", std::to_string(id)}, {"border_lat_lon_id", std::to_string(id)}, {"country_id", "1"},
                    {"border_pos_id", "1"}, {"border_lat", Num(lat)}, {"border_lon", Num(lon)},
                    {"border_country_kz", "'AT'"}, {"border_country_bez", "'Austria'"}});
    }
    auto* w = new MapWindow();
    g_window = w;
    w->center_lat = MapEnv::kLat;
    w->center_lon = MapEnv::kLon;
    g_window->CreateXPLMWindow();
    simhost::step_frame();
    auto* map = dynamic_cast<XMap*>(g_window->FindElement("map"));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Settle(*map));
    simhost::input::move_mouse(5, 5);
    for (int i = 0; i < 3; ++i) simhost::step_frame();  // rebuild, then draw
    ASSERT_EQ(map->screen_land_airports.size(), 1u);
    ASSERT_EQ(map->screen_borders.size(), 1u);

    auto screen = [&](double lat, double lon) {
        const Int_POINT p = map->LatLonToMapPoint(map->rect, lat, lon);
        return Int_POINT(map->rect.left + p.x, map->rect.bottom + p.y);
    };
    auto near = [&](Int_POINT at, int reach, auto test) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (test(simhost::screenshot::pixel(at.x + dx, at.y + dy))) return true;
        return false;
    };
    auto rgb = [](std::uint32_t px, int r, int g, int b) {
        // Close enough for a blended edge, and apart from the light ground.
        return std::abs(static_cast<int>(px >> 24) - r) < 12 && std::abs(static_cast<int>((px >> 16) & 255) - g) < 12 &&
               std::abs(static_cast<int>((px >> 8) & 255) - b) < 12;
    };
    const Int_POINT dot = screen(47.26, 11.34);
    EXPECT_TRUE(near(dot, 1, [&](std::uint32_t px) { return rgb(px, 255, 0, 0); })) << "a red dot at LOWI";
    const Int_POINT border = screen(47.0, 11.0);  // half way along the line
    EXPECT_TRUE(near(border, 2, [&](std::uint32_t px) { return rgb(px, 220, 220, 220); })) << "the border";
    const std::uint32_t ground = simhost::screenshot::pixel(map->rect.left + 40, map->rect.top - 40);
    int label = 0;
    for (int x = dot.x + 10; x < dot.x + 40; ++x)
        for (int y = dot.y - 10; y < dot.y + 6; ++y) label += simhost::screenshot::pixel(x, y) != ground;
    EXPECT_GT(label, 10) << "the code next to the dot";
    EXPECT_FALSE(near(screen(46.6, 11.6), 2, [&](std::uint32_t px) { return rgb(px, 220, 220, 220); }))
        << "nothing grey off the line";
    const char* out = std::getenv("ZOLTAIR_SCREENSHOT_DIR");
    if (out) simhost::screenshot::save_screen(std::string(out) + "/map_window.png");
}

// ---- the map window "XMap" ----

class MapWindowViewTest : public MapWindowTest {
protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        zclock::SetSteadyNsForTest(1'000'000'000'000LL);  // the first frame checks the legs flag
        RegisterMapTypes();
        const std::thread::id main = std::this_thread::get_id();
        dbhook::SetStatementHook([this, main](const std::string& sql) {
            if (sql.find("FROM tt_missions_legs") != std::string::npos) ++legReads;
            if (sql.find("FROM tb_missions_req") != std::string::npos && std::this_thread::get_id() == main)
                ++waypointReadsHere;
        });
    }
    void TearDown() override {
        dbhook::SetStatementHook(nullptr);
        G_WRAPPER::SetLegsChanged(false, 1);
        MapWindowTest::TearDown();
    }
    static WindowDesc Rec() {
        WindowDesc r;
        r.name = "XMap";
        r.left = 50;
        r.top = 750;
        r.width = 715;
        r.height = 600;
        return r;
    }
    XMapView* Open() {
        view = new XMapView(Rec(), 0);
        g_window = view;
        view->CreateXPLMWindow();
        map = dynamic_cast<XMap*>(view->FindElement("contr_map"));
        return view;
    }
    // Frames until pred holds (bounded so a broken build cannot hang).
    template <class P>
    bool Until(P pred) {
        for (int i = 0; i < 3000; ++i) {
            simhost::step_frame();
            shell.Tick();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The next read of the legs, through the legs-changed flag.
    bool Reread() {
        const int before = legReads;
        G_WRAPPER::SetLegsChanged(true, 1);
        zclock::AdvanceSteadyNsForTest(5'000'000'000LL);
        // The rows are delivered once the window is no longer busy.
        return Until([&] { return legReads > before && !view->busy.load() && Settle(*map); });
    }
    std::string Kinds() const {
        std::string out;
        for (const route& r : map->pending_routes) out += (out.empty() ? "" : ",") + std::to_string(r.kind);
        return out;
    }
    static std::string Ini(const char* key) {
        DataCont v;
        global_get_ini_value("SETTINGS", key, &v);
        return v.IsNull() ? "missing" : v.GetText(0);
    }
    void Leg(int id, double la1, double lo1, double la2, double lo2) {
        env.Insert(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", std::to_string(id)}, {"icao_from", "'F" + std::to_string(id) + "'"},
                    {"lat_from", Num(la1)}, {"lon_from", Num(lo1)}, {"icao_to", "'T" + std::to_string(id) + "'"},
                    {"lat_to", Num(la2)}, {"lon_to", Num(lo2)}});
    }

    XMapView* view = nullptr;
    XMap* map = nullptr;
    std::atomic<int> legReads{0};
    std::atomic<int> waypointReadsHere{0};  // on the simulator's thread
};

TEST_F(MapWindowViewTest, SwitchesComeFromTheFileReachTheMapAndGoBack) {
    const char* keys[] = {"map_show_land",    "map_show_waterway", "map_show_helipad",   "map_show_runways",
                          "map_show_cities",  "map_show_caption",  "map_show_airplanes", "map_show_players"};
    for (const char* k : keys) ASSERT_EQ(Ini(k), "missing");
    Open();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Ini(keys[i]), i < 5 ? "0" : "1") << keys[i];
    EXPECT_FALSE(view->GetElementValue("land").GetBool());
    EXPECT_TRUE(view->GetElementValue("players").GetBool());
    ASSERT_TRUE(Until([&] { return view->LayersSent(); }));
    EXPECT_FALSE(map->show_land) << "the map's own default was on: the window's switches arrived";
    EXPECT_TRUE(map->show_caption);

    // A change is stored and sent; the other keys stay.
    view->OnValueChanged("players", DataCont(false));
    EXPECT_EQ(Ini("map_show_players"), "0");
    EXPECT_EQ(Ini("map_show_airplanes"), "1");
    EXPECT_FALSE(map->show_players);

    // Later reads of the legs send nothing.
    map->show_caption = false;
    ASSERT_TRUE(Reread());
    EXPECT_FALSE(map->show_caption);

    // The next window starts from the file.
    delete g_window;
    g_window = nullptr;
    Open();
    EXPECT_FALSE(view->GetElementValue("players").GetBool());
    EXPECT_TRUE(view->GetElementValue("airplanes").GetBool());
}

TEST_F(MapWindowViewTest, LegsFlagIsPolledEveryFiveSeconds) {
    Open();
    ASSERT_TRUE(Until([&] { return view->LayersSent() && Settle(*map); }));
    const int first = legReads;
    G_WRAPPER::SetLegsChanged(true, 1);
    zclock::AdvanceSteadyNsForTest(4'900'000'000LL);
    for (int i = 0; i < 5; ++i) simhost::step_frame();
    EXPECT_TRUE(G_WRAPPER::GetLegsChanged(1)) << "not checked before five seconds";
    EXPECT_EQ(legReads, first);
    zclock::AdvanceSteadyNsForTest(100'000'000LL);
    simhost::step_frame();
    EXPECT_FALSE(G_WRAPPER::GetLegsChanged(1));
    ASSERT_TRUE(Until([&] { return legReads == first + 1 && !view->busy.load() && Settle(*map); }));
    zclock::AdvanceSteadyNsForTest(5'000'000'000LL);
    for (int i = 0; i < 5; ++i) simhost::step_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shell.Tick();
    EXPECT_EQ(legReads, first + 1) << "no read while the flag is clear";
}

TEST_F(MapWindowViewTest, ScheduleLegsAndMissionPointsBecomeRoutes) {
    // Leg 1 starts and ends at one airport: the two others are kind 8.
    Leg(1, 47.0, 11.0, 47.0, 11.0);
    Leg(2, 47.0, 11.0, 47.5, 11.5);
    Leg(3, 47.5, 11.5, 46.5, 10.5);
    // Crop dusting on leg 2; on leg 3 a done one and one of another account.
    auto mission = [&](int id, int leg, int type, int done, int account) {
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(id)}, {"leg_id", std::to_string(leg)},
                    {"miss_type_id", std::to_string(type)}, {"account_id", std::to_string(account)},
                    {"fbo_id", "3"}, {"lat_from", "47.1"}, {"lon_from", "11.1"}});
        env.Insert(GAME_DATA, "tb_missions_req",
                   {{"req_id", std::to_string(id)}, {"mission_id", std::to_string(id)}, {"req_type_id", "6"},
                    {"done", std::to_string(done)}, {"value", "1234567812"},
                    {"wayp_name", "'Field " + std::to_string(id) + "'"}, {"wayp_lat", "47.2"}, {"wayp_lon", "11.2"}});
    };
    mission(1, 2, 12, 0, 1);
    mission(2, 3, 5, 1, 1);
    mission(3, 3, 5, 0, 2);
    Open();
    ASSERT_TRUE(Until([&] { return view->LayersSent() && Settle(*map); }));
    EXPECT_EQ(Kinds(), "9,8,8");
    EXPECT_EQ(map->pending_routes[0].to_text, "Field 1");

    // A first row at 0/0 makes the next leg kind 7; a rescue on it adds 13,
    // 14 and 15 with the doubled radius (12 mi) in km.
    env.Exec(GAME_DATA, "DELETE FROM tt_missions_legs");
    G_WRAPPER::SetAccountCache(2, 80, "", "");
    Leg(1, 47.0, 11.0, 0.0, 0.0);
    Leg(2, 47.0, 11.0, 47.5, 11.5);
    mission(4, 1, 14, 0, 1);
    G_WRAPPER::SetSarPosition(47.3, 11.3);
    G_WRAPPER::SetRequirementPosition(47.4, 11.4);
    ASSERT_TRUE(Reread());
    EXPECT_EQ(Kinds(), "13,14,15,9,7") << "the rescue on leg 1, crop dusting on leg 2";
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(map->pending_routes[i].key.GetDouble(), 12.0 * 1.609 * 2.0, 1e-6) << i;
    EXPECT_EQ(waypointReadsHere, 0) << "the waypoints are read beside the legs, on the reader thread";
    // Read on the spot they give the same routes.
    view->RebuildMapRoutes();
    EXPECT_EQ(Kinds(), "13,14,15,9,7");
    EXPECT_GT(waypointReadsHere, 0);
    ASSERT_TRUE(Settle(*map));
    G_WRAPPER::SetSarPosition(0.0, 0.0);
    G_WRAPPER::SetRequirementPosition(0.0, 0.0);
    G_WRAPPER::SetAccountCache(0, 80, "", "");

    // An empty schedule clears the routes and still starts the build.
    env.Exec(GAME_DATA, "DELETE FROM tt_missions_legs");
    ASSERT_TRUE(Reread());
    EXPECT_TRUE(map->pending_routes.empty());
    view->RebuildMapRoutes();
    EXPECT_TRUE(map->route_thread.joinable()) << "the build started";
    ASSERT_TRUE(Settle(*map));
}

TEST_F(MapWindowViewTest, FuelViewFollowsTheMapAndMarksTheChosenAirport) {
    env.Airport(1, "LOWI", 47.26, 11.34, 3, {1});
    env.Fuel(1, 500.0, 800.0);
    env.Airport(2, "LOWS", 47.79, 13.0, 3, {1});
    env.Fuel(2, 300.0, 0.0);
    env.Airport(3, "LOWK", 47.1, 11.1, 3, {1});
    env.Fuel(3, 200.0, 0.0);
    env.Exec(LOC_DATA, "UPDATE ts_icao_fuel SET fuel_update = '2026-06-15 12:00:00'");
    MapEnv::Current(1, 1, 47.0, 11.0);
    Open();
    ASSERT_TRUE(Until([&] { return view->LayersSent() && Settle(*map); }));
    view->OnButtonClicked("fuel_info");
    XMapFuelInfo* fuel = view->FuelView();
    ASSERT_NE(fuel, nullptr);
    // Opened at the window's corner, it stands wholly inside the map window.
    const auto inside = [&] {
        const Int_RECT r = fuel->rect, p = view->winRect;
        return r.left >= p.left && r.right <= p.right && r.top <= p.top && r.bottom >= p.bottom;
    };
    EXPECT_TRUE(inside()) << fuel->rect.left << "," << fuel->rect.top << " " << fuel->rect.right << ","
                          << fuel->rect.bottom;
    view->OnButtonClicked("fuel_info");
    EXPECT_EQ(view->FuelView(), fuel) << "one view at a time";
    ASSERT_TRUE(Until([&] { return fuel->Shown() && fuel->GetDBRows() && !fuel->GetDBRows()->empty(); }));
    EXPECT_TRUE(inside()) << "drawn inside the map window";
    EXPECT_EQ(fuel->GetElementValue("fuel_type").GetInt(), 1) << "an avgas aircraft";
    for (const route& r : map->pending_routes) EXPECT_NE(r.kind, 12) << "the load's own selection marks nothing";

    // The map's position reaches the view.
    view->OnButtonClicked("recenter");
    EXPECT_EQ(fuel->RadiusKm(), map->range_km);
    EXPECT_EQ(fuel->CenterLat(), map->center_lat);

    // Row 0 chosen first marks nothing (the load chose it already); another
    // row marks its airport with a line to the aircraft, once.
    auto kind12 = [&] {
        return std::count_if(map->pending_routes.begin(), map->pending_routes.end(),
                             [](const route& r) { return r.kind == 12; });
    };
    ASSERT_TRUE(Until([&] { return fuel->GetDBRows() && fuel->GetDBRows()->size() >= 2; }));
    // The list shows the airports' avgas stock, price and day of the update.
    auto* list = dynamic_cast<XList*>(fuel->FindElement("contract_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return !fuel->busy && list->RowCount() == 3; }));
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"LOWI | 0,50 t | 1,50 | 15-06", "LOWS | 0,30 t | 1,50 | 15-06",
                                        "LOWK | 0,20 t | 1,50 | 15-06"}));
    fuel->SelectRecord(0, true);
    EXPECT_EQ(kind12(), 0);
    fuel->SelectRecord(1, true);
    ASSERT_EQ(kind12(), 1);
    const route& marked = map->pending_routes.back();
    EXPECT_EQ(marked.kind, 12);
    EXPECT_EQ(marked.to_lat, 47.0);
    EXPECT_EQ(marked.from_text, fuel->GetDBValue("icao_nr").GetText(0));
    fuel->SelectRecord(1, true);
    EXPECT_EQ(kind12(), 1) << "the same row twice adds one route";
    fuel->SelectRecord(0, true);
    EXPECT_EQ(kind12(), 2) << "row 0 once another row was chosen";
    EXPECT_EQ(map->pending_routes.back().from_text, fuel->GetDBValue("icao_nr").GetText(0));
    // Picks made while a build ran are built once it is joined: the last
    // pick's line is drawn.
    ASSERT_TRUE(Until([&] { return Settle(*map); }));
    ASSERT_EQ(std::count_if(map->built_routes.begin(), map->built_routes.end(),
                            [](const route& r) { return r.kind == 12; }),
              1);
    for (const route& r : map->built_routes)
        if (r.kind == 12) EXPECT_EQ(r.from_text, fuel->GetDBValue("icao_nr").GetText(0));

    // Closing removes the line and the window's link; the next click opens anew.
    fuel->CloseNow();
    EXPECT_EQ(view->FuelView(), nullptr);
    for (const route& r : map->pending_routes) EXPECT_NE(r.kind, 12);
    // Opened for a jet, it starts on jet fuel.
    global_game_aircraft().engine_type = 12;
    view->OnButtonClicked("fuel_info");
    fuel = view->FuelView();
    ASSERT_NE(fuel, nullptr);
    ASSERT_TRUE(Until([&] { return fuel->Shown(); }));
    EXPECT_EQ(fuel->GetElementValue("fuel_type").GetInt(), 2) << "a jet aircraft";
    ASSERT_TRUE(Settle(*map));
}

// A reload of the fuel view keeps the picked airport and draws no line of
// its own; a reload asked while one runs replaces it.
TEST_F(MapWindowViewTest, FuelViewReloadsKeepThePickAndTheLatestArea) {
    env.Airport(1, "LOWI", 47.26, 11.34, 3, {1});
    env.Fuel(1, 500.0, 800.0);
    env.Airport(2, "LOWS", 47.79, 13.0, 3, {1});
    env.Fuel(2, 300.0, 0.0);
    env.Airport(3, "LOWK", 47.1, 11.1, 3, {1});
    env.Fuel(3, 200.0, 0.0);
    MapEnv::Current(1, 1, 47.0, 11.0);
    Open();
    ASSERT_TRUE(Until([&] { return view->LayersSent() && Settle(*map); }));
    view->OnButtonClicked("fuel_info");
    XMapFuelInfo* fuel = view->FuelView();
    ASSERT_NE(fuel, nullptr);
    const auto icaos = [&] {
        std::vector<std::string> out;
        if (const std::vector<DBRow>* rows = fuel->GetDBRows())
            for (const DBRow& r : *rows) out.push_back(FindCell(r, "icao_nr")->value.GetText(0));
        return out;
    };
    const auto settled = [&] { return Until([&] { return fuel->Shown() && !fuel->busy; }); };
    const auto lines = [&] {
        return std::count_if(map->pending_routes.begin(), map->pending_routes.end(),
                             [](const route& r) { return r.kind == 12; });
    };
    fuel->SetLocation(500, 47.0, 11.0);
    ASSERT_TRUE(settled());
    std::vector<std::string> listed = icaos();
    ASSERT_EQ(listed.size(), 3u);
    const int lows = static_cast<int>(std::find(listed.begin(), listed.end(), "LOWS") - listed.begin());
    ASSERT_NE(lows, 0) << "the pick is not the first row";
    fuel->SelectRecord(lows, true);
    ASSERT_EQ(lines(), 1);

    // A wheel step: the pick stays, no line from the first row.
    fuel->SetLocation(600, 47.0, 11.0);
    ASSERT_TRUE(settled());
    ASSERT_EQ(icaos().size(), 3u);
    EXPECT_EQ(fuel->GetDBValue("icao_nr").GetText(0), "LOWS");
    EXPECT_EQ(lines(), 1);

    // Two steps in one frame: the list shows the second area.
    fuel->SetLocation(500, 47.0, 11.0);
    fuel->SetLocation(30, 47.1, 11.1);
    ASSERT_TRUE(settled());
    listed = icaos();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"LOWI", "LOWK"}));
    EXPECT_EQ(lines(), 1) << "the first row of the new area is not the player's pick";
    ASSERT_TRUE(Settle(*map));
}

TEST_F(MapWindowViewTest, FuelViewStatement) {
    struct Size {
        int radius, size;
    };
    for (const Size& c : std::vector<Size>{{1, 2}, {400, 2}, {401, 3}, {800, 3}, {801, 4}, {1000, 4}, {1001, 5},
                                              {2500, 5}, {2501, 6}, {0, 6}, {-1, 6}})
        EXPECT_EQ(FuelInfoMinSize(c.radius), c.size) << c.radius;

    Open();
    view->OnButtonClicked("fuel_info");
    XMapFuelInfo* fuel = view->FuelView();
    ASSERT_NE(fuel, nullptr);
    fuel->SetLocation(100, 40.7, -74.0);
    fuel->SetElementValue("fuel_type", DataCont(2), "");
    XString select = "SELECT x ", from = "FROM t ", where = "WHERE icao_nr <> '' ", order, group;
    DataContList params;
    fuel->OnGetDBWhere(select, from, where, order, group, params);
    EXPECT_EQ(select, "SELECT icao_nr, jeta_vol AS vol, jeta_cost AS cost, fuel_update, icao_lat, icao_lon ");
    EXPECT_EQ(where, "WHERE icao_nr <> ''  AND (icao_lat BETWEEN ? AND ?) AND (icao_lon BETWEEN ? AND ?) AND "
                     "apsz_size >= ?");
    ASSERT_EQ(params.GetCount(), 5u);
    EXPECT_NEAR(params.GetValue(0).AsDouble(), 40.7 - 0.9, 0.05);
    EXPECT_NEAR(params.GetValue(1).AsDouble(), 40.7 + 0.9, 0.05);
    EXPECT_LT(params.GetValue(2).AsDouble(), -74.0) << "around the given place, west of Greenwich";
    EXPECT_GT(params.GetValue(3).AsDouble(), -74.0);
    EXPECT_EQ(params.GetValue(4).GetInt(), 2);
    fuel->SetElementValue("fuel_type", DataCont(1), "");
    XString empty;
    params.Clear();
    fuel->OnGetDBWhere(select, from, empty, order, group, params);
    EXPECT_EQ(select.substr(0, 31), "SELECT icao_nr, avga_vol AS vol");
    EXPECT_EQ(empty.substr(0, 7), "WHERE (");
}

}  // namespace
