// The screen lists: what the rebuild keeps, merges and leaves out, and when
// it runs, waits or keeps last frame's lists.
#include <gtest/gtest.h>

#include "map_draw_support.h"

namespace {

using namespace maptest;

map_location Place(const std::string& icao, double lat, double lon) {
    map_location l;
    l.icao = icao;
    l.lat = lat;
    l.lon = lon;
    return l;
}

route Line(uint32_t id, double fLat, double fLon, double tLat, double tLon) {
    route r;
    r.route_id = id;
    r.kind = 5;
    r.from_lat = fLat;
    r.from_lon = fLon;
    r.to_lat = tLat;
    r.to_lon = tLon;
    return r;
}

class MapScreenListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = FixedView(window);
        map->rebuild_needed = true;
    }
    RecordingWindow window;
    std::unique_ptr<XMap> map;
};

TEST_F(MapScreenListsTest, RoutesThatTouchOrCrossTheViewAreKept) {
    map->built_routes = {
        Line(1, 47.0, 9.0, 47.0, 13.0),   // both ends outside, crosses
        Line(2, 49.5, 9.0, 49.5, 13.0),   // north of the view
        Line(3, 47.0, 11.0, 47.0, 14.0),  // starts inside
        Line(4, 45.0, 8.0, 45.5, 8.5),    // south-west, apart
    };
    map->RebuildScreenLists();
    ASSERT_EQ(map->screen_routes.size(), 2u);
    EXPECT_EQ(map->screen_routes[0].route_id, 1u);
    EXPECT_EQ(map->screen_routes[1].route_id, 3u);
    const route& r = map->screen_routes[1];
    EXPECT_EQ(r.from_box.left, 200);
    EXPECT_EQ(r.from_box.top, 150);
    EXPECT_EQ(r.from_box.right, 200);
    EXPECT_EQ(r.to_box.left, 200 + 3 * 175);
    EXPECT_NEAR(r.bearing, 90.0, 1.5);
    EXPECT_FALSE(map->rebuild_needed.load());
}

TEST_F(MapScreenListsTest, PlayersAtOneIcaoMergeAndEmployeePlacesAreLeftOut) {
    map_location a = Place("LOWI", 47.26, 11.34), b = Place("LOWI", 47.26, 11.34), c = Place("LOWS", 47.79, 13.0);
    a.name = "Alpine Air";
    b.name = "Berg Cargo";
    c.name = "Salt Jet";
    a.extra_text = "alpine.png";
    map->player_fbos = {a, b, c};

    map_location land = Place("LOWI", 47.26, 11.34), water = Place("LSZA", 46.0, 8.9), both = Place("EDMO", 47.5, 11.0);
    land.land = true;
    water.water = true;
    both.land = both.heli = true;
    both.avga_vol = 40.0;
    both.max_avga_vol = 100.0;
    map_location fbo = Place("EDDM", 48.35, 11.78);
    fbo.is_fbo = fbo.land = true;
    map->airports = {land, water, both, fbo};
    map->route_airports = {Place("LOWI", 47.26, 11.34), Place("LOWK", 46.64, 14.33)};
    map_location employee = Place("LOWI", 47.26, 11.34);
    map->employee_locations = {employee};

    map->RebuildScreenLists();

    ASSERT_EQ(map->screen_player_fbos.size(), 3u);
    EXPECT_EQ(map->screen_player_fbos[0].name, "Alpine Air#|#Berg Cargo");
    EXPECT_EQ(map->screen_player_fbos[0].city, "Alpine Air");
    EXPECT_EQ(map->screen_player_fbos[0].extra_text, "alpine.png");
    EXPECT_FALSE(map->screen_player_fbos[0].merged);
    EXPECT_TRUE(map->screen_player_fbos[1].merged);
    EXPECT_EQ(map->screen_player_fbos[1].city, "Berg Cargo");
    EXPECT_EQ(map->screen_player_fbos[2].name, "Salt Jet");
    EXPECT_FALSE(map->screen_player_fbos[2].merged);

    // LOWI is an employee place: in no airport list.
    ASSERT_EQ(map->screen_land_airports.size(), 1u);
    EXPECT_EQ(map->screen_land_airports[0].icao, "EDMO");
    EXPECT_EQ(map->screen_land_airports[0].avga_vol, 40.0);
    EXPECT_EQ(map->screen_land_airports[0].max_avga_vol, 100.0);
    ASSERT_EQ(map->screen_heliports.size(), 1u);
    ASSERT_EQ(map->screen_water_airports.size(), 1u);
    ASSERT_EQ(map->screen_fbo_airports.size(), 1u);
    EXPECT_EQ(map->screen_fbo_airports[0].icao, "EDDM");
    ASSERT_EQ(map->screen_route_airports.size(), 1u);
    EXPECT_EQ(map->screen_route_airports[0].icao, "LOWK");
    EXPECT_TRUE(map->screen_route_airports[0].from_route);
}

TEST_F(MapScreenListsTest, BordersBecomeSegmentsOfOnePixelBoxes) {
    border_line single, three;
    single.points = {{47.0, 11.0, {}, {}, {}}};
    three.points = {{47.0, 11.0, {}, {}, {}}, {47.0, 11.5, {}, {}, {}}, {47.2, 11.5, {}, {}, {}}};
    map->country_borders = {single, three};
    map->RebuildScreenLists();
    ASSERT_EQ(map->screen_borders.size(), 2u);
    EXPECT_TRUE(map->screen_borders[0].points.empty());
    const auto& seg = map->screen_borders[1].points;
    ASSERT_EQ(seg.size(), 2u);
    auto box = [](const Int_RECT& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(box(seg[0].start_box), (std::vector<int>{200, 151, 201, 150}));
    EXPECT_EQ(box(seg[0].end_box), (std::vector<int>{288, 151, 289, 150}));
    EXPECT_EQ(box(seg[1].start_box), box(seg[0].end_box));
    EXPECT_EQ(box(seg[1].end_box), (std::vector<int>{288, 186, 289, 185}));
}

// When the rebuild runs, waits for the next frame, or keeps last frame's lists.
TEST_F(MapScreenListsTest, RebuildRunsOnlyWhenNeededAndNeverWaits) {
    map->cities = {Place("", 47.0, 11.0)};
    map->rebuild_needed = false;
    map->RebuildScreenLists();
    EXPECT_TRUE(map->screen_cities.empty()) << "no rebuild without the flag";

    // Routes being built and no data load: the rebuild waits a frame.
    map->rebuild_needed = true;
    map->routes_ready = false;
    map->RebuildScreenLists();
    EXPECT_TRUE(map->screen_cities.empty());
    EXPECT_TRUE(map->rebuild_needed.load());
    map->routes_ready = true;

    // A hand-over holding the lists: try-lock only, the flag stays.
    {
        HeldLock handOver(map->rebuild_mutex);
        map->RebuildScreenLists();
        EXPECT_TRUE(map->screen_cities.empty());
        EXPECT_TRUE(map->rebuild_needed.load());
    }
    map->RebuildScreenLists();
    EXPECT_EQ(map->screen_cities.size(), 1u);
    EXPECT_FALSE(map->rebuild_needed.load());
}

TEST_F(MapScreenListsTest, BusyAirportLockKeepsLastFramesAirports) {
    map_location a = Place("EDMO", 47.5, 11.0);
    a.land = true;
    map->airports = {a};
    map->RebuildScreenLists();
    ASSERT_EQ(map->screen_land_airports.size(), 1u);

    map->airports.clear();
    map->route_airports = {Place("LOWK", 46.64, 14.33)};
    map->rebuild_needed = true;
    {
        HeldLock thread(map->airport_mutex);
        map->RebuildScreenLists();
    }
    EXPECT_EQ(map->screen_land_airports.size(), 1u);
    EXPECT_TRUE(map->screen_route_airports.empty());
    EXPECT_TRUE(map->rebuild_needed.load()) << "route airports wait for the lock";
    map->RebuildScreenLists();
    EXPECT_TRUE(map->screen_land_airports.empty());
    EXPECT_EQ(map->screen_route_airports.size(), 1u);
}

TEST_F(MapScreenListsTest, DuringALoadOnlyBordersAndAirportsAreProjected) {
    map->map_data_loading = true;
    map_location a = Place("EDMO", 47.5, 11.0);
    a.land = true;
    map->airports = {a};
    map->cities = {Place("", 47.0, 11.0)};
    {
        HeldLock thread(map->border_mutex);
        map->RebuildScreenLists();
    }
    EXPECT_EQ(map->screen_land_airports.size(), 1u);
    EXPECT_TRUE(map->screen_cities.empty());
    EXPECT_TRUE(map->rebuild_needed.load()) << "the borders were busy";
    map->RebuildScreenLists();
    EXPECT_FALSE(map->rebuild_needed.load());
    EXPECT_TRUE(map->screen_cities.empty());
    map->map_data_loading = false;
}

}  // namespace
