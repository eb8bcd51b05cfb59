#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "game/driver_links.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/map_layer.h"
#include "plugin_fixture.h"
#include "simhost/gfx_context.h"
#include "simhost/map_host.h"
#include "simhost/screenshot_host.h"
#include "support/seams.h"

namespace {

using plugintest::BridgeTest;
namespace map = simhost::map;

constexpr int64_t kSecond = 1'000'000'000;

MapRouteMarker Marker(int kind, double fLat, double fLon, double tLat, double tLon, const char* to) {
    MapRouteMarker m;
    m.marker_type = kind;
    m.from_lat = fLat;
    m.from_lon = fLon;
    m.to_lat = tLat;
    m.to_lon = tLon;
    m.icao_to = to;
    return m;
}

class MapLayerTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        ResetMapLayerState();
        zclock::SetSteadyNsForTest(1000 * kSecond);
        G_WRAPPER::SetLegsChanged(false, 0);
        routeReads_ = 0;
    }
    void TearDown() override {
        ResetMapLayerState();
        G_WRAPPER::SetLegsChanged(false, 0);
        zclock::UseSystemClocks();
        BridgeTest::TearDown();
    }
    static int LayerCount() {
        int n = 0;
        for (const auto& l : map::layers())
            if (l.name == "Markings") ++n;
        return n;
    }
    static void Draw(map::View view = {}) { ASSERT_TRUE(map::draw(XPLM_MAP_USER_INTERFACE, view)); }
    static std::vector<std::string> LabelTexts() {
        std::vector<std::string> out;
        for (const auto& l : map::labels()) out.push_back(l.text);
        return out;
    }

    std::vector<MapRouteMarker> routes_;
    std::vector<MapEmployeePosition> employees_;
    bool failRoutes_ = false;
    bool employeesBusy_ = false;
    int routeReads_ = 0;
    // The game driver's route markers and employee flights.
    struct Sources : DriverOps {
        MapLayerTest* t = nullptr;
        explicit Sources(MapLayerTest* test) : t(test) {}
        // As the driver's read: a failure is logged and gives false.
        bool GetRoutes(std::vector<MapRouteMarker>& out) override {
            ++t->routeReads_;
            if (t->failRoutes_) {
                ErrorList(4712, "Routen nicht lesbar");
                return false;
            }
            out = t->routes_;
            return true;
        }
        void GetEmployeePositions(std::vector<MapEmployeePosition>& out) override {
            if (!t->employeesBusy_) out = t->employees_;
        }
    } sources_{this};
    ScopedSeam<DriverOps> sources_seam_{sources_};
};

TEST_F(MapLayerTest, CreatedOnceAtEnableOrByTheCreationHook) {
    // A map opened before the plug-in is enabled gets the layer at enable.
    map::open(XPLM_MAP_USER_INTERFACE);
    AddMapLayerAtEnable();
    ASSERT_EQ(LayerCount(), 1);
    auto info = map::layers().front();
    EXPECT_EQ(info.map, XPLM_MAP_USER_INTERFACE);
    EXPECT_EQ(info.type, xplm_MapLayer_Markings);
    EXPECT_EQ(info.id, GetMapLayer());

    // A second creation while the layer exists adds nothing; other maps get none.
    g_map_created(XPLM_MAP_USER_INTERFACE, nullptr);
    map::open(XPLM_MAP_IOS);
    EXPECT_EQ(LayerCount(), 1);

    // Closed by the simulator: the layer is forgotten, and the map opened
    // again gets it from the hook.
    map::close(XPLM_MAP_USER_INTERFACE);
    EXPECT_EQ(GetMapLayer(), nullptr);
    EXPECT_EQ(LayerCount(), 0);
    map::open(XPLM_MAP_USER_INTERFACE);
    EXPECT_EQ(LayerCount(), 1);
    EXPECT_NE(GetMapLayer(), nullptr);
}

TEST_F(MapLayerTest, LabelsAndIconsFromDataRefreshedEveryFiveSeconds) {
    AddMapLayerAtEnable();  // map not open yet: the hook adds it later
    map::open(XPLM_MAP_USER_INTERFACE);
    SetMapIconSheetPath("/tex/plane.png");

    routes_ = {Marker(7, 0.0, 0.0, 0.1, 0.2, "EDDF"), Marker(14, 0.1, 0.2, 0.15, 0.25, "SAR")};
    MapEmployeePosition e;
    e.latitude = -0.1;
    e.longitude = 0.1;
    e.heading = 135.5;
    e.label = "J. Hansen";
    e.departure = "EDDF";
    e.destination = "EDDM";
    employees_ = {e};
    G_WRAPPER::SetLegsChanged(true, 0);

    Draw();
    EXPECT_EQ(routeReads_, 1);
    EXPECT_FALSE(G_WRAPPER::GetLegsChanged(0));
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"EDDF", "SAR", "J. Hansen", "EDDF - EDDM"}));
    float x = 0, y = 0;
    const auto& labels = map::labels();
    ASSERT_EQ(labels.size(), 4u);
    // Projected with the map's projection (about 111 map units per degree here).
    EXPECT_NEAR(labels[0].x, 22.26, 0.05);
    EXPECT_NEAR(labels[0].y, 11.13, 0.05);
    x = labels[2].x;
    y = labels[2].y + 30.0f;
    EXPECT_FLOAT_EQ(labels[3].x, x);
    EXPECT_FLOAT_EQ(labels[3].y, y - 47.0f);
    ASSERT_EQ(map::icons().size(), 1u);
    const auto& icon = map::icons().front();
    EXPECT_EQ(icon.sheet, "/tex/plane.png");
    EXPECT_EQ(icon.ds, 1);
    EXPECT_EQ(icon.dt, 1);
    EXPECT_FLOAT_EQ(icon.x, x);
    EXPECT_FLOAT_EQ(icon.y, y);
    EXPECT_FLOAT_EQ(icon.rotation, 135.5f);
    EXPECT_FLOAT_EQ(icon.width, 60.0f);

    // Within 5 s a moved map keeps the old projections and data.
    map::View moved;
    moved.center_lon = 0.1;
    employees_.clear();
    zclock::AdvanceSteadyNsForTest(4 * kSecond);
    Draw(moved);
    EXPECT_NEAR(map::labels()[0].x, 22.26, 0.05);
    EXPECT_EQ(map::labels().size(), 4u);

    // After 5 s: projections renewed, markers not read again without a
    // legs change, employees refilled.
    zclock::AdvanceSteadyNsForTest(1 * kSecond);
    Draw(moved);
    EXPECT_EQ(routeReads_, 1);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"EDDF", "SAR"}));
    EXPECT_NEAR(map::labels()[0].x, 11.13, 0.05);
    EXPECT_TRUE(map::icons().empty());

    // A busy employee list keeps the last copy.
    employees_ = {e};
    zclock::AdvanceSteadyNsForTest(5 * kSecond);
    Draw();
    EXPECT_EQ(map::icons().size(), 1u);
    employees_.clear();
    employeesBusy_ = true;
    zclock::AdvanceSteadyNsForTest(5 * kSecond);
    Draw();
    EXPECT_EQ(map::icons().size(), 1u);
}

TEST_F(MapLayerTest, AFailingRouteReadKeepsTheLastGoodMarkersAndTriesAgainLater) {
    map::open(XPLM_MAP_USER_INTERFACE);
    AddMapLayerAtEnable();
    routes_ = {Marker(8, 0.0, 0.0, 0.1, 0.1, "LOWI")};
    G_WRAPPER::SetLegsChanged(true, 0);
    Draw();
    ASSERT_EQ(LabelTexts(), (std::vector<std::string>{"LOWI"}));

    routes_ = {Marker(8, 0.0, 0.0, 0.1, 0.1, "LSZH")};
    failRoutes_ = true;
    G_WRAPPER::SetLegsChanged(true, 0);
    zclock::AdvanceSteadyNsForTest(5 * kSecond);
    Draw();
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"LOWI"}));
    EXPECT_TRUE(G_WRAPPER::GetLegsChanged(0));
    // Not every frame: the next read waits for the next refresh.
    Draw();
    Draw();
    EXPECT_EQ(routeReads_, 2);
    const std::string log = Read(PluginFile("error.log"));
    EXPECT_NE(log.find("[4712] - Routen nicht lesbar"), std::string::npos);

    failRoutes_ = false;
    zclock::AdvanceSteadyNsForTest(5 * kSecond);
    Draw();
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"LSZH"}));
    EXPECT_FALSE(G_WRAPPER::GetLegsChanged(0));
}

// The simulator deletes the layer with its map; the map opened again shows
// the same lines at once, projected for the new map, with no legs change.
TEST_F(MapLayerTest, TheMissionLinesComeBackWhenTheMapIsOpenedAgain) {
    AddMapLayerAtEnable();
    map::open(XPLM_MAP_USER_INTERFACE);
    routes_ = {Marker(7, 0.0, 0.0, 0.1, 0.2, "EDDF")};
    G_WRAPPER::SetLegsChanged(true, 0);
    Draw();
    ASSERT_EQ(LabelTexts(), (std::vector<std::string>{"EDDF"}));

    map::close(XPLM_MAP_USER_INTERFACE);
    zclock::AdvanceSteadyNsForTest(1 * kSecond);
    map::open(XPLM_MAP_USER_INTERFACE);
    map::View moved;
    moved.center_lon = 0.1;
    Draw(moved);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"EDDF"}));
    ASSERT_EQ(map::labels().size(), 1u);
    EXPECT_NEAR(map::labels()[0].x, 11.13, 0.05) << "projected for the new map";
    EXPECT_EQ(routeReads_, 1) << "no read without a legs change";
}

TEST_F(MapLayerTest, CircleSegmentsInsideTheBounds) {
    const float bounds[4] = {-500.0f, 400.0f, 500.0f, -400.0f};
    // A full circle has 20 segments; a dashed one (kind 14) the nine that
    // end at the 3rd, 5th ... 19th point and the closing one.
    EXPECT_EQ(CircleSegments(0.0f, 0.0f, 100.0f, bounds, false).size(), 20u);
    auto dashed = CircleSegments(0.0f, 0.0f, 100.0f, bounds, true);
    ASSERT_EQ(dashed.size(), 10u);
    // The closing segment runs from the last point (at 0.314 rad) to the first (6.28).
    EXPECT_NEAR(dashed.back().x1, std::cos(0.314) * 100.0, 0.05);
    EXPECT_NEAR(dashed.back().y1, std::sin(0.314) * 100.0, 0.05);
    EXPECT_NEAR(dashed.back().x2, std::cos(6.28) * 100.0, 0.05);
    EXPECT_NEAR(dashed.back().y2, std::sin(6.28) * 100.0, 0.05);

    // All points outside: nothing, even though the circle surrounds the map.
    EXPECT_TRUE(CircleSegments(0.0f, 0.0f, 5000.0f, bounds, false).empty());
    // Half inside: the segments with an end inside.
    auto half = CircleSegments(500.0f, 0.0f, 100.0f, bounds, false);
    EXPECT_GT(half.size(), 8u);
    EXPECT_LT(half.size(), 20u);
    for (const auto& s : half) EXPECT_TRUE(s.x1 <= 500.0 || s.x2 <= 500.0);
}

// What the layer drew, read back from the screen: the map's bounds
// (-500, 400, 500, -400) fill the 1920 x 1080 screen.
TEST_F(MapLayerTest, LinesAndTheDashedCircleInTheDrawnMap) {
    map::open(XPLM_MAP_USER_INTERFACE);
    AddMapLayerAtEnable();
    routes_ = {Marker(1, 0.0, -0.1, 0.0, 0.1, "LINE"), Marker(14, 0.0, 0.0, 0.0, 0.0, "SAR")};
    G_WRAPPER::SetLegsChanged(true, 0);
    map::View view;
    view.units_per_meter = 0.03;  // the 10 km circle: radius 150 map units
    // A clear screen: windows and map draws of earlier tests may still be in
    // the frame buffer (the stand-in skips clearing frames without windows).
    simhost::gfx::begin_frame();
    Draw(view);

    auto at = [](double mx, double my) {
        const int px = static_cast<int>((mx + 500.0) / 1000.0 * 1920.0);
        const int py = static_cast<int>((my + 400.0) / 800.0 * 1080.0);
        return simhost::screenshot::pixel(px, py);
    };
    auto green = [](uint32_t p) { return (p >> 16) & 0xff; };
    auto red = [](uint32_t p) { return p >> 24; };

    // Kind 1: a green line (0, 113, 0) between the two ends.
    const uint32_t onLine = at(-150.0, 0.0);
    EXPECT_GT(green(onLine), 60u);
    EXPECT_LT(red(onLine), 30u);
    EXPECT_EQ(green(at(-150.0, 40.0)), 0u);

    // Kind 14: of the 20 chords the 10 that end at an odd-numbered point
    // (the closing one included) are drawn in (0, 200, 0).
    std::vector<int> drawn;
    float a = 6.28f;
    double px[20], py[20];
    for (int i = 0; i < 20; ++i, a -= 0.314f) {
        px[i] = std::cos(a) * 150.0;
        py[i] = std::sin(a) * 150.0;
    }
    for (int i = 1; i <= 20; ++i) {
        const int from = i - 1, to = i % 20;
        const uint32_t p = at((px[from] + px[to]) / 2.0, (py[from] + py[to]) / 2.0);
        // The point it ends at, counted from 1; 21 is the closing chord.
        if (green(p) > 100u) drawn.push_back(i + 1);
    }
    EXPECT_EQ(drawn, (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
}

// Every line kind drawn where its route runs: ends that differ in latitude
// and longitude give a slanted line, read back from the screen along it, and
// nothing where a level or upright line between the ends would pass.
TEST_F(MapLayerTest, EachRouteKindIsDrawnAlongItsSlantedLine) {
    map::open(XPLM_MAP_USER_INTERFACE);
    AddMapLayerAtEnable();
    struct Kind {
        int type;
        int r, g, b;
    };
    const Kind kinds[] = {{1, 0, 113, 0},   {7, 250, 0, 250},  {8, 125, 125, 125},
                          {4, 173, 78, 173}, {9, 173, 78, 173}};
    map::View view;
    view.units_per_meter = 0.03;  // 0.1 degree of longitude: about 334 map units
    auto at = [](double mx, double my) {
        const int px = static_cast<int>((mx + 500.0) / 1000.0 * 1920.0);
        const int py = static_cast<int>((my + 400.0) / 800.0 * 1080.0);
        return simhost::screenshot::pixel(px, py);
    };
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        routes_ = {Marker(k.type, -0.05, -0.1, 0.05, 0.1, "")};
        G_WRAPPER::SetLegsChanged(true, 0);
        zclock::AdvanceSteadyNsForTest(5 * kSecond);
        simhost::gfx::begin_frame();
        Draw(view);
        ASSERT_EQ(map::labels().size(), 1u);
        const double fx = -0.1 * 111319.5 * 0.03, fy = -0.05 * 111319.5 * 0.03;
        const double tx = -fx, ty = -fy;
        // The ends as the map projected them.
        EXPECT_NEAR(map::labels()[0].x, tx, 2.0);
        EXPECT_NEAR(map::labels()[0].y, ty, 2.0);
        for (double t : {0.2, 0.4, 0.6}) {
            const uint32_t p = at(fx + (tx - fx) * t, fy + (ty - fy) * t);
            EXPECT_NEAR(channel(p, 24), k.r, 40) << "on the line at " << t;
            EXPECT_NEAR(channel(p, 16), k.g, 40) << "on the line at " << t;
            EXPECT_NEAR(channel(p, 8), k.b, 40) << "on the line at " << t;
        }
        // A level line at either end's latitude or between them, an upright one
        // at either end's longitude: nothing drawn there.
        const std::pair<double, double> off[] = {{fx * 0.4, fy}, {tx * 0.4, ty}, {tx * 0.4, 0.0},
                                                 {fx, fy * 0.2}, {tx, ty * 0.2}};
        for (const auto& [x, y] : off) EXPECT_EQ(at(x, y) >> 8, 0u) << x << ", " << y;
    }
}

TEST_F(MapLayerTest, TheHighlightShrinksAndEndsFourSecondsAfterTheLastTick) {
    map::open(XPLM_MAP_USER_INTERFACE);
    AddMapLayerAtEnable();
    routes_ = {Marker(15, 0.0, 0.0, 0.01, 0.01, "")};
    G_WRAPPER::SetLegsChanged(true, 0);
    Draw();
    int counter = 0;
    EXPECT_FALSE(GetMapHighlight(&counter));  // not drawn without a refresh

    // With no "XMap" window open the highlight still starts.
    RefreshMapWindow();
    ASSERT_TRUE(GetMapHighlight(&counter));
    EXPECT_EQ(counter, 100);
    Draw();  // less than 0.035 s since the start: no step
    GetMapHighlight(&counter);
    EXPECT_EQ(counter, 100);
    for (int i = 0; i < 120; ++i) {
        zclock::AdvanceSteadyNsForTest(35'000'000);  // one step per draw
        Draw();
    }
    ASSERT_TRUE(GetMapHighlight(&counter));
    EXPECT_EQ(counter, 1);  // the smallest circle stays while the map is drawn

    zclock::AdvanceSteadyNsForTest(3 * kSecond);
    Draw();  // a tick at counter 1 moves the start forward
    EXPECT_TRUE(GetMapHighlight(nullptr));
    zclock::AdvanceSteadyNsForTest(4 * kSecond);
    Draw();
    EXPECT_FALSE(GetMapHighlight(nullptr));
}

}  // namespace
