// The map element's life cycle, projection, zoom, pan, scale text, layer
// switches and clicks, on the fixture databases.
#include <gtest/gtest.h>

#include <memory>

#include "core/geo.h"
#include "core/units.h"
#include "map_fixture.h"
#include "ui/registry.h"
#include "ui/toolkit_state.h"
#include "ui/window_services.h"
#include "support/seams.h"
#include "ui/layouts/employee_view_layout.h"
#include "ui/layouts/map_view_layout.h"
#include "ui/layouts/zoltair_view_layout.h"

namespace {

using namespace maptest;

class SoundRecorder : public ui::GamePort {
public:
    void PlaySoundFile(const char* file) override { sounds.emplace_back(file); }
    std::vector<std::string> sounds;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override { G_WRAPPER::StoreUnitSystems(0, 0); }
    void TearDown() override { G_WRAPPER::StoreUnitSystems(0, 0); }

    // A positioned element of the recording window, idle.
    std::unique_ptr<XMap> Positioned(Int_RECT area = Int_RECT(100, 500, 500, 200)) {
        auto map = std::make_unique<XMap>(MapRec(), &window, area, ELEM_MAP);
        window.center_lat = MapEnv::kLat;
        window.center_lon = MapEnv::kLon;
        map->OnPreCreate();
        EXPECT_TRUE(Settle(*map));
        return map;
    }

    MapEnv env;
    RecordingWindow window;
};

TEST_F(MapViewTest, NewElementOfEitherTypeIsUnpositionedWithTheDefaultLayers) {
    RegisterMapTypes();
    for (int type : {ELEM_MAP, ELEM_EMPL_MAP}) {
        ElementDesc d = MapRec(type);
        std::unique_ptr<XElement> e(BuildElement(d, &window, Int_RECT(0, 300, 400, 0)));
        auto* map = dynamic_cast<XMap*>(e.get());
        ASSERT_NE(map, nullptr) << type;
        EXPECT_EQ(map->type, type);
        EXPECT_EQ(map->range_km, 0);
        EXPECT_FALSE(map->data_thread.joinable());
        EXPECT_FALSE(map->route_thread.joinable());
        EXPECT_TRUE(map->map_data_ready.load());
        EXPECT_TRUE(map->routes_ready.load());
        EXPECT_EQ(std::vector<bool>({map->show_land, map->show_players, map->show_caption, map->show_airplanes,
                                     map->show_runways, map->show_waterways, map->show_helipads, map->show_cities}),
                  std::vector<bool>({true, true, true, true, false, false, false, false}));
        // Unpositioned: a load request only tells the window.
        map->StartMapLoad(100, 1.0, 2.0);
        EXPECT_FALSE(map->data_thread_running.load());
    }
    ASSERT_EQ(window.positions.size(), 2u);
    EXPECT_EQ(window.positions[1].range, 100u);
    EXPECT_EQ(window.positions[1].lon, 2.0);
}

TEST_F(MapViewTest, PreCreateCentresOnTheWindowElseOnTheAircraft) {
    MapEnv::Current(0, 0, 46.5, 7.5);
    struct Case {
        double windowLat, windowLon, lat, lon;
    } cases[] = {{47.0, 11.0, 47.0, 11.0}, {0.0, 0.0, 46.5, 7.5}};
    for (const Case& c : cases) {
        window.center_lat = c.windowLat;
        window.center_lon = c.windowLon;
        XMap map(MapRec(), &window, Int_RECT(0, 300, 400, 0), ELEM_MAP);
        map.OnPreCreate();
        EXPECT_EQ(map.range_km, 350);
        EXPECT_EQ(map.loaded_range_km, 350);
        EXPECT_EQ(map.center_lat, c.lat);
        EXPECT_EQ(map.center_lon, c.lon);
        EXPECT_EQ(map.loaded_center_lon, c.lon);
        EXPECT_TRUE(map.data_thread_running.load());
        EXPECT_EQ(map.load_request.radius_km, 700);
        EXPECT_EQ(map.range_text, "~ 350 km");
        // The window heard the range and centre of the load.
        ASSERT_FALSE(window.positions.empty());
        EXPECT_EQ(window.positions.back().range, 350u);
        EXPECT_EQ(window.positions.back().lat, c.lat);
        EXPECT_TRUE(Settle(map));
    }
}

TEST_F(MapViewTest, ALoadStartsOnlyFromIdleButTheWindowHearsEveryRequest) {
    auto map = Positioned();
    window.positions.clear();
    map->StartMapLoad(350, 47.5, 11.5);
    EXPECT_EQ(map->load_request.center_lat, 47.5);
    // Handed over but not yet joined by a draw pass: still no new load.
    for (int i = 0; i < 20000 && !map->map_data_ready.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(map->map_data_ready.load());
    map->StartMapLoad(200, 46.0, 10.0);
    EXPECT_EQ(map->load_request.center_lat, 47.5);
    EXPECT_EQ(map->load_request.radius_km, 700);
    ASSERT_EQ(window.positions.size(), 2u);
    EXPECT_EQ(window.positions[1].range, 200u);
    EXPECT_EQ(window.positions[1].lat, 46.0);
    map->Draw(map->rect);  // the end of the draw pass joins the thread
    EXPECT_FALSE(map->data_thread_running.load());
    map->StartMapLoad(200, 46.0, 10.0);
    EXPECT_EQ(map->load_request.radius_km, 400);
    EXPECT_TRUE(Settle(*map));
}

TEST_F(MapViewTest, ProjectionPutsTheCentreInTheMiddleAndTheEdgesHalfTheMeasureAway) {
    struct Case {
        Int_RECT rect;
        int hw, hh;
    } cases[] = {
        {Int_RECT(100, 500, 500, 200), 200, 150},
        {Int_RECT(0, 7, 5, 0), 2, 4},  // odd sizes: hh rounds up, hw down
        {Int_RECT(10, 313, 411, 10), 200, 152},
    };
    for (const Case& c : cases) {
        auto map = Positioned(c.rect);
        const Int_POINT centre = map->LatLonToMapPoint(Int_RECT(), map->center_lat, map->center_lon);
        EXPECT_EQ(centre.x, c.hw);
        EXPECT_EQ(centre.y, c.hh);
        const int S = (std::abs(c.rect.right - c.rect.left) + std::abs(c.rect.top - c.rect.bottom)) / 2;
        const Int_POINT west = map->LatLonToMapPoint(Int_RECT(), map->center_lat, map->box_west_lon);
        EXPECT_EQ(west.x, c.hw - S / 2);
        const Int_POINT north = map->LatLonToMapPoint(Int_RECT(), map->box_north_lat, map->center_lon);
        EXPECT_EQ(north.y, c.hh + S / 2);
    }
}

// The map follows its window: width with the stretch flag, the bottom with
// the bottom-anchor flag (the clip's bottom at y 0, else the window's
// growth), the top with the third flag. The three maps' own rows, drawn in a
// window at its size at creation and 200 wider, 100 taller.
TEST_F(MapViewTest, PlacementFollowsTheWindowAtTwoSizes) {
    auto row = [](const ElementDesc* rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (rows[i].name && std::string(rows[i].name) == "contr_map") return rows[i];
        ADD_FAILURE() << "no map row";
        return ElementDesc();
    };
    ElementDesc fixed = MapRec();
    fixed.x = 5;
    fixed.y = 20;
    fixed.w = 200;
    fixed.h = 100;
    ElementDesc moving = fixed;
    moving.H = moving.B = 1;
    struct Case {
        const char* name;
        ElementDesc d;
        std::vector<int> base, grown;
    } cases[] = {
        {"map window", row(layouts::XMapViewElements, layouts::kXMapViewElementCount), {100, 770, 700, 200},
         {100, 770, 900, 100}},
        {"main window tab", row(layouts::XZoltairViewElements, layouts::kXZoltairViewElementCount),
         {0, 685, 650, 350}, {0, 685, 850, 250}},
        {"employee page", row(layouts::XEmployeeViewElements, layouts::kXEmployeeViewElementCount),
         {0, 765, 630, 265}, {0, 765, 830, 165}},
        {"moves down", moving, {5, 750, 205, 650}, {5, 650, 205, 550}},
        {"no flags", fixed, {5, 750, 205, 650}, {5, 750, 205, 650}},
    };
    auto box = [](const Int_RECT& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    WindowDesc rec;
    rec.name = "MapHost";
    rec.left = 0;
    rec.top = 800;
    rec.width = 715;
    rec.height = 600;
    for (const Case& c : cases) {
        RecordingWindow host(rec);
        XMap map(c.d, &host, Int_RECT(), c.d.type);
        map.Draw(Int_RECT(0, 770, 715, 200));
        EXPECT_EQ(box(map.rect), c.base) << c.name;
        host.winRect = Int_RECT(0, 800, 915, 100);
        map.Draw(Int_RECT(0, 770, 915, 100));
        EXPECT_EQ(box(map.rect), c.grown) << c.name;
    }
}

TEST_F(MapViewTest, WheelStepsByTheRangeAndClampsAtBothEnds) {
    auto map = Positioned();
    std::vector<int> in;
    for (int i = 0; i < 40 && map->range_km > 2; ++i) {
        map->OnMouseWheel(0, 0, 0, 3);
        in.push_back(map->range_km);
        Settle(*map);
    }
    const std::vector<int> expected = {325, 300, 275, 250, 240, 230, 220, 210, 200, 190, 180, 170, 160, 150, 140,
                                       130, 120, 110, 100, 90,  80,  70,  60,  50,  40,  39,  34,  29,  24,  19,
                                       14,  9,   8,   7,   6,   5,   4,   3,   2};
    EXPECT_EQ(in, expected);
    map->OnMouseWheel(0, 0, 0, 1);
    EXPECT_EQ(map->range_km, 2);
    struct Case {
        int from, clicks, to;
    } cases[] = {{40, -1, 41}, {2199, -1, 2279}, {2200, -1, 2200}, {2279, -1, 2279}, {1501, 1, 1421},
                 {500, 1, 475},  {11, 1, 6},       {300, 0, 300}};
    for (const Case& c : cases) {
        Settle(*map);
        map->range_km = c.from;
        map->OnMouseWheel(0, 0, 0, c.clicks);
        EXPECT_EQ(map->range_km, c.to) << c.from << " " << c.clicks;
    }
}

TEST_F(MapViewTest, ScaleTextInKilometresAndMiles) {
    auto map = Positioned();
    map->OnMouseWheel(0, 0, 0, 1);
    EXPECT_EQ(map->range_text, " ~ 325 km");
    Settle(*map);
    G_WRAPPER::StoreUnitSystems(0, 1);
    map->range_km = 375;
    map->OnMouseWheel(0, 0, 0, 1);
    EXPECT_EQ(map->range_text, std::to_string(static_cast<int>(global_km_to_mi(350))) + " mi");
    EXPECT_EQ(map->range_text, "217 mi");
    Settle(*map);
    XMap fresh(MapRec(), &window, Int_RECT(0, 300, 400, 0), ELEM_MAP);
    fresh.OnPreCreate();
    EXPECT_EQ(fresh.range_text, "217 mi");
    Settle(fresh);
}

TEST_F(MapViewTest, WheelForcesAReloadOnlyPastAHundredKilometres) {
    auto map = Positioned();
    // The reference of the forced reload moves only past 100 km.
    map->range_km = 460;
    map->OnMouseWheel(0, 0, 0, -1);  // 485: the re-centre starts a load
    EXPECT_TRUE(map->data_thread_running.load());
    EXPECT_EQ(map->loaded_range_km, 485);
    Settle(*map);
    map->OnMouseWheel(0, 0, 0, -1);
    EXPECT_EQ(map->loaded_range_km, 485);
}

TEST_F(MapViewTest, DragMovesTheBoxAndReloadsOnlyPastFortyPercentOfTheRange) {
    auto map = Positioned();
    const double westLon = map->box_west_lon;
    const double eastLon = map->box_east_lon;
    const double lonPerPixel = (eastLon - westLon) / 400.0;
    map->OnDragBegin(200, 200);
    map->OnDrag(190, 200);  // mouse left: the map moves east
    EXPECT_NEAR(map->center_lon, MapEnv::kLon + 10 * lonPerPixel, 1e-9);
    EXPECT_NEAR(map->box_west_lon, westLon + 10 * lonPerPixel, 1e-9);
    EXPECT_FALSE(map->data_thread_running.load());
    map->OnDragEnd(190, 200);
    EXPECT_FALSE(map->dragging);
    EXPECT_FALSE(map->data_thread_running.load()) << "a short drag loads nothing";

    // The next drags add to the same reference point until 40 % of 350 km.
    const double kmPerPixel = global_get_distance(MapEnv::kLat, westLon, MapEnv::kLat, eastLon) / 400.0;
    const int pixels = static_cast<int>(140.0 / kmPerPixel) + 2;
    map->OnDragBegin(300, 200);
    map->OnDrag(300 - pixels, 200);
    map->OnDragEnd(300 - pixels, 200);
    EXPECT_TRUE(map->data_thread_running.load());
    EXPECT_EQ(map->loaded_center_lon, map->center_lon);
    EXPECT_TRUE(Settle(*map));
}

// Panned far away from every border, the load brings none: the lines of the
// last box go with it instead of staying fixed on the screen.
TEST_F(MapViewTest, PanToAnAreaWithoutBordersEmptiesTheScreenBorders) {
    int id = 0;
    for (auto [lat, lon] : {std::pair{46.4, 10.2}, std::pair{47.6, 11.8}}) {
        ++id;
        env.Insert(LOC_DATA, "ts_borders",
                   {{"border_id", std::to_string(id)}, {"border_lat_lon_id", std::to_string(id)}, {"country_id", "1"},
                    {"border_pos_id", "1"}, {"border_lat", Num(lat)}, {"border_lon", Num(lon)}});
    }
    auto map = Positioned();
    map->RebuildScreenLists();
    ASSERT_EQ(map->screen_borders.size(), 1u);
    map->OnDragBegin(300, 200);
    map->OnDrag(-1700, 200);  // five box widths east
    map->OnDragEnd(-1700, 200);
    ASSERT_TRUE(Settle(*map));
    EXPECT_TRUE(map->country_borders.empty());
    map->RebuildScreenLists();
    EXPECT_TRUE(map->screen_borders.empty());
}

TEST_F(MapViewTest, DragOnAnElementWithoutWidthOrHeightKeepsTheCentre) {
    auto map = Positioned(Int_RECT(100, 200, 100, 200));
    map->OnDragBegin(100, 200);
    map->OnDrag(90, 190);
    EXPECT_EQ(map->center_lat, MapEnv::kLat);
    EXPECT_EQ(map->center_lon, MapEnv::kLon);
    map->OnDragEnd(90, 190);
    EXPECT_TRUE(Settle(*map));
}

TEST_F(MapViewTest, SwitchingALayerOnReloadsAndOffDoesNot) {
    auto map = Positioned();
    struct Case {
        bool water, heli, land, cities, runways, caption, planes, players;
        bool reload;
    } cases[] = {
        {false, false, true, false, false, true, true, true, false},
        {true, false, true, false, false, true, true, true, true},
        {false, false, true, false, false, true, true, true, false},  // off again
        {true, false, true, false, false, true, true, true, true},    // on again, data still there
        {true, true, true, true, true, true, true, true, true},
        {true, true, true, true, true, false, false, false, false},
        {false, false, false, false, false, false, false, false, false},
        {false, false, true, false, false, false, false, false, true},
        {false, false, true, false, true, false, false, false, true},
        {false, false, true, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        map->SetMapLayers(c.water, c.heli, c.land, c.cities, c.runways, c.caption, c.planes, c.players);
        EXPECT_EQ(map->data_thread_running.load(), c.reload) << &c - cases;
        EXPECT_EQ(map->show_cities, c.cities);
        EXPECT_EQ(map->show_players, c.players);
        if (c.reload) {
            EXPECT_EQ(map->load_request.show_waterways, c.water);
        }
        ASSERT_TRUE(Settle(*map));
    }
}

TEST_F(MapViewTest, CentreAtZeroZeroIsTheAircraft) {
    MapEnv::Current(0, 0, 45.0, 9.0);
    auto map = Positioned();
    map->SetMapCenter(0.0, 0.0);
    EXPECT_EQ(map->center_lat, 45.0);
    EXPECT_EQ(map->center_lon, 9.0);
    EXPECT_TRUE(Settle(*map));
}

TEST_F(MapViewTest, ReleaseOnTheHoveredRouteReportsItAndADragReportsNothing) {
    SoundRecorder sounds;
    ScopedSeam<ui::GamePort> seam(sounds);
    auto map = Positioned();
    auto hover = [&] {
        map->hover_route.from_text = "LOWI";
        map->hover_route.to_text = "LSZH";
        map->hover_route.route_id = 77;
        map->hover_route.screen_from = Int_POINT(100, 100);
        map->hover_route.screen_to = Int_POINT(300, 100);
    };
    struct Case {
        int x, y;
        bool reported;
    } cases[] = {{200, 102, true}, {200, 98, true}, {200, 104, false}, {200, 95, false}};
    for (const Case& c : cases) {
        window.clicks.clear();
        hover();
        EXPECT_TRUE(map->OnLButtonDown(c.x, c.y));
        map->OnLButtonUp(c.x, c.y);
        ASSERT_EQ(window.clicks.size(), c.reported ? 1u : 0u) << c.y;
        EXPECT_TRUE(map->hover_route.from_text.empty()) << "the hover route is emptied either way";
        if (c.reported) {
            EXPECT_EQ(window.clicks[0].clicked.route_id, 77u);
            EXPECT_EQ(window.clicks[0].anchor.left, c.x + 10);
            EXPECT_EQ(window.clicks[0].anchor.top, c.y + 10);
            EXPECT_EQ(map->clicked_route.to_text, "LSZH");
        }
    }
    // A drag's release: the drag end has emptied the hover route.
    window.clicks.clear();
    hover();
    map->OnLButtonDown(200, 100);
    map->OnDragBegin(200, 100);
    map->OnDrag(201, 100);
    map->OnDragEnd(201, 100);
    map->OnLButtonUp(201, 100);
    EXPECT_TRUE(window.clicks.empty());
    // A double press plays no press sound but tests the release.
    sounds.sounds.clear();
    hover();
    map->OnLButtonDblClk(200, 100);
    map->OnLButtonUp(200, 100);
    EXPECT_EQ(window.clicks.size(), 1u);
    EXPECT_EQ(sounds.sounds, std::vector<std::string>({"butt_up.wav"}));
    Settle(*map);
}

}  // namespace
