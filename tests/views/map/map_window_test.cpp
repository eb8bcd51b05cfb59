// A window carrying a map element in the stand-in simulator: the player's
// click on the hovered route reaches the window, a drag reports nothing and
// pans the map.
#include <gtest/gtest.h>

#include <optional>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "map_fixture.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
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

MapWindow* g_window = nullptr;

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
    bool SetWindowTimer(XWindow*) override { return true; }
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
    g_window = new MapWindow();
    g_window->center_lat = MapEnv::kLat;
    g_window->center_lon = MapEnv::kLon;
    g_window->CreateXPLMWindow();
    simhost::step_frame();
    auto* map = dynamic_cast<XMap*>(g_window->FindElement("map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->range_km, 350) << "positioned before the first show";
    ASSERT_TRUE(Settle(*map));
    ASSERT_FALSE(g_window->positions.empty());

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
    simhost::input::click(midX, midY + 1);
    ASSERT_EQ(g_window->clicks.size(), 1u);
    EXPECT_EQ(g_window->clicks[0].clicked.route_id, 9u);
    EXPECT_EQ(g_window->clicks[0].anchor.left, midX + 10);
    EXPECT_EQ(sounds.played, std::vector<std::string>({"butt_down.wav", "butt_up.wav"}));

    zclock::AdvanceSteadyNsForTest(2'000'000'000LL);  // past the double-click time
    hover();
    const double lon = map->center_lon;
    simhost::input::drag({{midX, midY}, {midX - 20, midY}, {midX - 40, midY}});
    EXPECT_EQ(g_window->clicks.size(), 1u) << "a drag reports nothing";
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
    g_window = new MapWindow();
    g_window->center_lat = MapEnv::kLat;
    g_window->center_lon = MapEnv::kLon;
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

}  // namespace
