// The map element's routes: repeats, kind 12 and 15, the end airports with
// their FBO, mission airport and add-on rules, and clearing.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/reset_registry.h"
#include "database/statement_hook.h"
#include "map_draw_support.h"

namespace {

using namespace maptest;

struct R {
    const char* from;
    double fLat, fLon;
    const char* to;
    double tLat, tLon;
    int kind;
    bool selected = false;
};

class MapRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLayerStates(ResetLayer::Views);
        env.Airport(1, "LOWI", 47.26, 11.34, 3, {1}, true);
        env.Airport(2, "LSZH", 47.46, 8.55, 5, {1}, false);
        env.Airport(3, "EDDM", 48.35, 11.78, 5, {1}, true);
        env.Fbo(10, "LOWS");
    }
    void TearDown() override { ResetLayerStates(ResetLayer::Views); }

    // Adds the routes and builds them on this thread.
    void Build(std::initializer_list<R> routes) {
        for (const R& r : routes) {
            map.AddRoute(r.fLat, r.fLon, r.from, r.tLat, r.tLon, r.to, r.kind, r.selected, 0, DataCont());
        }
        AddRoutesThread(&map, map.pending_routes, G_WRAPPER::GetActAccount());
        map.pending_routes.clear();
    }
    std::string Routes() const {
        std::string out;
        for (const route& r : map.built_routes) {
            out += r.from_text + ">" + r.to_text + ":" + std::to_string(r.kind) + (r.two_way ? "w" : "") +
                   (r.selected ? "s" : "") + (r.kind5_mark ? "5" : "") + " ";
        }
        return out;
    }
    std::string Airports() const {
        std::string out;
        for (const map_location& a : map.route_airports) {
            out += "[" + a.icao + "]" + std::to_string(a.route_kind) + (a.is_addon ? "a" : "") + " ";
        }
        return out;
    }

    MapEnv env;
    XMap map{MapRec(), nullptr, Int_RECT(0, 300, 400, 0), ELEM_MAP};
};

TEST_F(MapRoutesTest, BuildKeepsOneRoutePerPairAndTheRightKinds) {
    struct Case {
        const char* name;
        std::vector<R> routes;
        const char* built;
        const char* airports;
    } cases[] = {
        {"reversed by coordinates",
         {{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}, {"X", 47.46, 8.55, "Y", 47.26, 11.34, 2, true}},
         "LOWI>LSZH:1ws ", "[LOWI]1 [LSZH]1a "},
        {"same labels elsewhere",
         {{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}, {"LOWI", 10.0, 10.0, "LSZH", 20.0, 20.0, 5}},
         "LOWI>LSZH:1w5 ", "[LOWI]1 [LSZH]1a "},
        {"reversed labels elsewhere",
         {{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}, {"LSZH", 10.0, 10.0, "LOWI", 20.0, 20.0, 1}},
         "LOWI>LSZH:1w ", "[LOWI]1 [LSZH]1a "},
        {"second kind 12 replaces the first and its airports",
         {{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 12}, {"EDDM", 48.35, 11.78, "LOWI", 40.0, 11.34, 12}},
         "EDDM>LOWI:12 ", "[EDDM]12 [LOWI]12 "},
        {"kind 3 draws no line but keeps its airports, kind 15 skips the repeat test",
         {{"LOWI", 47.26, 11.34, "EDDM", 48.35, 11.78, 3},
          {"LOWI", 47.26, 11.34, "EDDM", 48.35, 11.78, 15},
          {"LOWI", 47.26, 11.34, "EDDM", 48.35, 11.78, 15}},
         "LOWI>EDDM:15 LOWI>EDDM:15 ", "[LOWI]3 [EDDM]3 "},
        {"empty start adds no airport, empty end adds one without a code",
         {{"", 1.0, 1.0, "", 2.0, 2.0, 1}, {"S", 3.0, 3.0, "", 4.0, 4.0, 4}},
         ">:1 S>:4 ", "[]1a [S]4 []4 "},
        {"end kinds without look-up and an unknown code",
         {{"ZZZZ", 5.0, 5.0, "LSZH", 47.46, 8.55, 9}, {"QQQQ", 6.0, 6.0, "LOWI", 47.26, 11.34, 7}},
         "ZZZZ>LSZH:9 QQQQ>LOWI:7 ", "[ZZZZ]9 [LSZH]9 [QQQQ]7a [LOWI]7 "},
        {"FBO end and an end 0.00005 degrees from a known one",
         {{"LOWS", 47.79, 13.0, "LOWI", 47.26, 11.34, 1}, {"EDDM", 48.35, 11.78, "LOWJ", 47.26005, 11.34005, 2}},
         "LOWS>LOWI:1 EDDM>LOWJ:2 ", "[LOWI]1 [EDDM]2 "},
    };
    for (Case& c : cases) {
        map.ClearRoutes(0);
        for (const R& r : c.routes) {
            map.AddRoute(r.fLat, r.fLon, r.from, r.tLat, r.tLon, r.to, r.kind, r.selected, 0, DataCont());
        }
        AddRoutesThread(&map, map.pending_routes, G_WRAPPER::GetActAccount());
        EXPECT_EQ(Routes(), c.built) << c.name;
        EXPECT_EQ(Airports(), c.airports) << c.name;
        EXPECT_TRUE(map.routes_ready.load());
        EXPECT_FALSE(map.routes_loading.load());
    }
}

TEST_F(MapRoutesTest, EndAirportsTakeMissionAirportDataElseLookUpAndFuel) {
    env.Fuel(3, 0.0, 0.0, 250.0);
    map_location mission;
    mission.icao = "LSZH";
    mission.icao_id = 2;
    mission.name = "Kloten";
    mission.avga_vol = 40.0;
    mission.is_addon = false;
    map.mission_airports.push_back(mission);
    Build({{"LSZH", 47.46, 8.55, "EDDM", 48.35, 11.78, 1}});
    ASSERT_EQ(map.route_airports.size(), 2u);
    const map_location& zurich = map.route_airports[0];
    EXPECT_EQ(zurich.name, "Kloten");
    EXPECT_EQ(zurich.avga_vol, 40.0);
    EXPECT_FALSE(zurich.is_addon) << "a known mission airport needs no look-up";
    const map_location& munich = map.route_airports[1];
    EXPECT_TRUE(munich.from_route);
    EXPECT_EQ(munich.avga_vol, 250.0) << "stock and orders read off the simulator thread";
    EXPECT_EQ(munich.avga_cost, 1.5);
}

TEST_F(MapRoutesTest, AddOnAnswersAreCachedAndAFailedLookUpIsNot) {
    struct Case {
        const char* icao;
        bool addon;
    } cases[] = {{"LOWI", false}, {"LSZH", true}, {"NONE", true}};
    for (const Case& c : cases) EXPECT_EQ(IsAddon(c.icao), c.addon) << c.icao;
    env.Exec(LOC_DATA, "UPDATE ts_icao_loc SET standard = 1 - standard");
    for (const Case& c : cases) EXPECT_EQ(IsAddon(c.icao), c.addon) << c.icao << " again";

    env.Exec(LOC_DATA, "ALTER TABLE ts_icao_loc RENAME TO gone");
    EXPECT_FALSE(IsAddon("EDDM"));
    env.Exec(LOC_DATA, "ALTER TABLE gone RENAME TO ts_icao_loc");
    EXPECT_TRUE(IsAddon("EDDM")) << "the failure was not cached: the flipped row answers";
}

TEST_F(MapRoutesTest, ClearRoutesOfKindTwelveKeepsTheRestAndZeroEmptiesAll) {
    Build({{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}, {"EDDM", 48.35, 11.78, "LOWI", 40.0, 11.34, 12}});
    ASSERT_EQ(Routes(), "LOWI>LSZH:1 EDDM>LOWI:12 ");
    const std::string airports = Airports();
    map.ClearRoutes(12);
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 ");
    EXPECT_EQ(Airports(), airports);
    map.ClearRoutes(0);
    EXPECT_EQ(Routes(), "");
    EXPECT_EQ(Airports(), "");
    EXPECT_TRUE(map.pending_routes.empty());
}

TEST_F(MapRoutesTest, ClearWhileTheAirportsAreLockedEmptiesThemAtTheNextHolder) {
    Build({{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}});
    {
        std::lock_guard<std::mutex> held(map.airport_mutex);
        map.ClearRoutes(0);
        EXPECT_FALSE(map.route_airports.empty());
    }
    // The data thread's airports hand-over holds the lock next.
    map_location lszh;
    lszh.icao = "LSZH";
    map.SetIcaoData({lszh});
    EXPECT_TRUE(map.route_airports.empty());
    EXPECT_EQ(map.airports.size(), 1u) << "no route airport hides it any more";
}

// The view of FixedView on this element: (47.0, 11.0) in the middle.
void Position(XMap& map) {
    map.center_lat = 47.0;
    map.center_lon = 11.0;
    map.box_west_lon = 10.0;
    map.box_east_lon = 12.0;
    map.box_south_lat = 46.0;
    map.box_north_lat = 48.0;
    map.range_km = 150;
}

TEST_F(MapRoutesTest, AClearThatWaitedForTheLockLeavesNoRouteAirportOnTheScreen) {
    Build({{"LOWI", 47.26, 11.34, "LSZH", 47.46, 8.55, 1}});
    Position(map);
    map.rebuild_needed = true;
    map.RebuildScreenLists();
    ASSERT_EQ(map.screen_route_airports.size(), 2u);
    {
        HeldLock dataThread(map.airport_mutex);
        map.ClearRoutes(0);
    }
    // The next frame's rebuild gets the lock before anything else does.
    map.RebuildScreenLists();
    EXPECT_TRUE(map.screen_route_airports.empty());
    EXPECT_TRUE(map.route_airports.empty());
}

TEST_F(MapRoutesTest, ClearingARouteThreadThatHandedNothingOverLetsTheScreenListsRebuild) {
    Position(map);
    // The state a route thread leaves when it gave up, or was stopped while
    // its hand-over was refused: it ended without handing over.
    map.route_thread = std::thread([] {});
    map.route_thread_running = true;
    map.routes_loading = true;
    map.routes_ready = false;
    map_location city;
    city.lat = 47.0;
    city.lon = 11.0;
    city.extra_text = "Innsbruck";
    map.cities = {city};
    for (int kind : {12, 0}) {
        SCOPED_TRACE(kind);
        map.ClearRoutes(kind);
        EXPECT_FALSE(map.route_thread_running.load());
        EXPECT_TRUE(map.routes_ready.load());
        EXPECT_FALSE(map.routes_loading.load());
        map.screen_cities.clear();
        map.RebuildScreenLists();
        EXPECT_EQ(map.screen_cities.size(), 1u) << "the rebuild no longer waits for a build";
        map.route_thread = std::thread([] {});
        map.route_thread_running = true;
        map.routes_loading = true;
        map.routes_ready = false;
    }
    map.ClearRoutes(0);
}

// The window's calls run on the simulator thread: the FBO codes are read on
// the route thread.
TEST_F(MapRoutesTest, AddingAndClearingRoutesReadNoDatabaseOnTheCallersThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> here{0};
    dbhook::SetStatementHook([&](const std::string&) {
        if (std::this_thread::get_id() == caller) ++here;
    });
    map.AddRoute(47.79, 13.0, "LOWS", 47.26, 11.34, "LOWI", 1, false, 0, DataCont());
    map.ClearRoutes(12);
    map.AddRoutes();
    map.ClearRoutes(0);
    map.AddRoute(47.79, 13.0, "LOWS", 47.26, 11.34, "LOWI", 1, false, 0, DataCont());
    map.AddRoutes();
    const bool settled = Settle(map);
    dbhook::SetStatementHook({});
    ASSERT_TRUE(settled);
    EXPECT_EQ(here.load(), 0);
    EXPECT_EQ(Airports(), "[LOWI]1 ") << "the FBO end is left out";
}

// A fuel line picked while the window's build runs is built by the build
// that follows the join, with the window's routes.
TEST_F(MapRoutesTest, RoutesBuildOnTheRouteThreadAndALineAddedDuringABuildFollows) {
    map.AddRoute(47.26, 11.34, "LOWI", 47.46, 8.55, "LSZH", 1, false, 5, DataCont(42));
    map.AddRoutes();
    EXPECT_TRUE(map.route_thread_running.load());
    map.AddRoute(48.35, 11.78, "EDDM", 47.26, 11.34, "LOWI", 12, false, 6, DataCont());
    map.AddRoutes();  // still running or not yet joined: built after the join
    EXPECT_FALSE(Settle(map)) << "the join starts the build asked for";
    ASSERT_TRUE(Settle(map));
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 EDDM>LOWI:12 ");
    EXPECT_EQ(map.built_routes[0].key.GetInt(), 42);
    EXPECT_EQ(Airports(), "[LOWI]1 [LSZH]1a [EDDM]12 ") << "the FBO LOWS read on the thread";
}

// The fuel view's close stops a running build of the window's routes and
// removes only the fuel line: the window's lines are drawn, and a line
// picked after reopening joins them.
TEST_F(MapRoutesTest, StoppingABuildKeepsTheWindowsLines) {
    const auto window = [&] {
        map.ClearRoutes(0);
        map.AddRoute(47.26, 11.34, "LOWI", 47.46, 8.55, "LSZH", 1, false, 0, DataCont());
        map.AddRoute(47.79, 13.0, "LOWS", 48.35, 11.78, "EDDM", 2, false, 0, DataCont());
        map.AddRoutes();
    };
    const auto pick = [&](double lat) {
        map.AddRoute(lat, 11.0, "FUEL", 47.0, 11.0, "", 12, false, 0, DataCont());
        map.AddRoutes();
        ASSERT_TRUE(Settle(map));
    };
    window();
    ASSERT_TRUE(Settle(map));
    pick(47.5);
    ASSERT_EQ(Routes(), "LOWI>LSZH:1 LOWS>EDDM:2 FUEL>:12 ");

    map.map_data_loading = true;  // the window's next build waits for the map data
    window();
    map.ClearRoutes(12);
    EXPECT_EQ(Routes(), "") << "the window's own clear";
    map.map_data_loading = false;
    map.Signal();
    ASSERT_TRUE(Settle(map));
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 LOWS>EDDM:2 ");
    EXPECT_EQ(Airports(), "[LOWI]1 [LSZH]1a [EDDM]2 ");

    pick(47.6);
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 LOWS>EDDM:2 FUEL>:12 ");
    map.ClearRoutes(12);
    ASSERT_TRUE(Settle(map));
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 LOWS>EDDM:2 ");
    pick(47.7);
    EXPECT_EQ(Routes(), "LOWI>LSZH:1 LOWS>EDDM:2 FUEL>:12 ");
    EXPECT_DOUBLE_EQ(map.built_routes.back().from_lat, 47.7);
}

}  // namespace
