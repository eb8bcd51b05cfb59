// The map's lines, routes and shapes as they reach the stand-in's screen:
// ends apart in both coordinates, the pixels between them probed, so a line
// drawn level, with its ends' coordinates mixed or from the wrong end fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "map_draw_support.h"
#include "simhost/host.h"
#include "simhost/screenshot_host.h"

namespace {

using namespace maptest;

struct Rgb3 {
    int r, g, b;
};

class MapLinePixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::init();
        zclock::SetSteadyNsForTest(1'000'000'000'000);
        map = FixedView(window);  // element (100, 500, 500, 200), 150 km wide
        map->mouse_point = Int_POINT(1, 1);
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = 50;
        p.top = 550;
        p.right = 550;
        p.bottom = 150;
        p.visible = 1;
        p.refcon = this;
        p.drawWindowFunc = [](XPLMWindowID, void* ref) {
            auto* self = static_cast<MapLinePixelsTest*>(ref);
            if (!self->queue) return;
            self->queue();
            self->map->FlushDrawQueues();
            EndDrawing();
        };
        p.handleMouseClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
        p.handleRightClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
        p.handleKeyFunc = [](XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {};
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) -> XPLMCursorStatus { return xplm_CursorDefault; };
        p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 0; };
        id = XPLMCreateWindowEx(&p);
    }
    void TearDown() override {
        XPLMDestroyWindow(id);
        ReleaseRouteColours();
        zclock::UseSystemClocks();
    }

    // One frame in which the window draws what `draw` queues on the map.
    void Frame(std::function<void()> draw) {
        queue = std::move(draw);
        simhost::step_frame();
        queue = nullptr;
    }

    // The colour within a pixel of p (lines are drawn on whole pixels).
    static bool Shows(Int_POINT p, Rgb3 c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t px = simhost::screenshot::pixel(p.x + dx, p.y + dy);
                if (std::abs(static_cast<int>(px >> 24) - c.r) < 16 &&
                    std::abs(static_cast<int>((px >> 16) & 255) - c.g) < 16 &&
                    std::abs(static_cast<int>((px >> 8) & 255) - c.b) < 16)
                    return true;
            }
        return false;
    }
    static Int_POINT At(Int_POINT a, Int_POINT b, double t) {
        return Int_POINT(static_cast<int32_t>(std::lround(a.x + (b.x - a.x) * t)),
                         static_cast<int32_t>(std::lround(a.y + (b.y - a.y) * t)));
    }
    // Drawn at a quarter and three quarters from a to b, and not where the
    // line with its ends' y swapped, or a level one from a, would pass.
    static void ExpectLine(Int_POINT a, Int_POINT b, Rgb3 c, const std::string& what) {
        SCOPED_TRACE(what);
        for (double t : {0.25, 0.75}) {
            const Int_POINT on = At(a, b, t);
            EXPECT_TRUE(Shows(on, c)) << "nothing at " << on.x << "," << on.y;
            const Int_POINT crossed(on.x, a.y + (b.y - on.y));
            EXPECT_FALSE(Shows(crossed, c)) << "drawn at " << crossed.x << "," << crossed.y;
            EXPECT_FALSE(Shows(Int_POINT(on.x, a.y), c)) << "drawn level at " << on.x << "," << a.y;
        }
    }
    // A route between two points relative to the element's left and bottom.
    static route Route(int kind, Int_POINT from, Int_POINT to, uint32_t id = 1) {
        route r;
        r.kind = kind;
        r.route_id = id;
        r.from_text = "A";
        r.to_text = "B";
        r.from_box = Int_RECT(from.x, from.y, from.x, from.y);
        r.to_box = Int_RECT(to.x, to.y, to.x, to.y);
        return r;
    }
    Int_POINT Screen(Int_POINT relative) const {
        return Int_POINT(map->rect.left + relative.x, map->rect.bottom + relative.y);
    }

    RecordingWindow window;
    std::unique_ptr<XMap> map;
    std::function<void()> queue;
    XPLMWindowID id = nullptr;
};

// Relative ends used throughout: up and to the right, 240 by 180 px apart.
const Int_POINT kFrom(60, 40);
const Int_POINT kTo(300, 220);

TEST_F(MapLinePixelsTest, RoutesOfEveryKindRunBetweenTheirEnds) {
    struct Case {
        int kind;
        Rgb3 colour;
    };
    for (const Case& c : {Case{1, {0, 113, 0}}, Case{7, {250, 0, 250}}, Case{8, {125, 125, 125}},
                          Case{12, {150, 150, 150}}, Case{5, {127, 127, 127}}, Case{10, {255, 242, 0}},
                          Case{2, {173, 78, 173}}, Case{11, {255, 242, 0}}, Case{13, {255, 127, 39}}}) {
        std::vector<route> list{Route(c.kind, kFrom, kTo)};
        Frame([&] { map->DrawRoutes(list); });
        ExpectLine(Screen(kFrom), Screen(kTo), c.colour, "kind " + std::to_string(c.kind));
    }
}

TEST_F(MapLinePixelsTest, BordersAndRunwaysRunBetweenTheirEnds) {
    border_line border;
    border_point pt;
    pt.start_box = Int_RECT(kFrom.x, kFrom.y, kFrom.x + 1, kFrom.y - 1);
    pt.end_box = Int_RECT(kTo.x, kTo.y, kTo.x + 1, kTo.y - 1);
    border.points.push_back(pt);
    std::vector<border_line> borders{border};
    Frame([&] { map->DrawBorders(borders); });
    ExpectLine(Screen(kFrom), Screen(kTo), {220, 220, 220}, "border");

    MapLabel runway;
    runway.box_a = pt.start_box;
    runway.box_b = pt.end_box;
    std::vector<MapLabel> runways{runway};
    Frame([&] { map->DrawRunways(runways); });
    ExpectLine(Screen(kFrom), Screen(kTo), {230, 230, 230}, "runway");
}

// The dashes of a two-way route start grey at its first end: 280 px give 14
// pieces, grey at the start, the route's colour at the end.
TEST_F(MapLinePixelsTest, TwoWayDashesStartGreyAtTheFirstEnd) {
    const Int_POINT to(kFrom.x + 224, kFrom.y + 168);
    std::vector<route> list{Route(5, kFrom, to, 20000)};
    list[0].two_way = true;
    Frame([&] { map->DrawRoutes(list); });
    const Int_POINT a = Screen(kFrom), b = Screen(to);
    const double near = 10.0 / 280.0;
    EXPECT_TRUE(Shows(At(a, b, near), {70, 70, 70}));
    EXPECT_FALSE(Shows(At(a, b, near), {0, 85, 0}));
    EXPECT_TRUE(Shows(At(a, b, 1.0 - near), {0, 85, 0}));
    EXPECT_FALSE(Shows(At(a, b, 1.0 - near), {70, 70, 70}));
}

// The circle of a waypoint requirement stands at the route's second end:
// 5 km (10 px across) for kind 4, the key's kilometres for kind 13.
TEST_F(MapLinePixelsTest, EndCirclesStandAtTheSecondEnd) {
    struct Case {
        int kind;
        double key;
        int radius;  // px: km times 400 / 150 (whole px per km), halved
    };
    for (const Case& c : {Case{4, 0.0, 5}, Case{13, 30.0, 30}}) {
        SCOPED_TRACE(c.kind);
        std::vector<route> list{Route(c.kind, kFrom, kTo)};
        list[0].key = DataCont(c.key);
        Frame([&] { map->DrawRoutes(list); });
        const Rgb3 purple{173, 78, 173};
        for (const Int_POINT& end : {Screen(kTo), Screen(kFrom)}) {
            const bool second = end.x == Screen(kTo).x;
            EXPECT_EQ(Shows(Int_POINT(end.x - c.radius, end.y), purple), second) << (second ? "second" : "first");
            EXPECT_EQ(Shows(Int_POINT(end.x, end.y + c.radius), purple), second) << (second ? "second" : "first");
        }
    }
}

// An employee's flight: 10-px dashes toward the destination, a gap first.
TEST_F(MapLinePixelsTest, AnEmployeesDashesRunTowardTheDestinationGapFirst) {
    EmployeeFlightData e;
    e.latitude = 46.3;
    e.longitude = 10.4;
    e.lat_to = 47.4;
    e.lon_to = 11.8;
    e.screen_point = Int_POINT(-1000, -1000);  // the aircraft itself off the map
    const Int_POINT a0 = map->LatLonToMapPoint(map->rect, e.latitude, e.longitude);
    const Int_POINT d0 = map->LatLonToMapPoint(map->rect, e.lat_to, e.lon_to);
    const Int_POINT a = Screen(a0), d = Screen(d0);
    ASSERT_TRUE(a.x != d.x && a.y != d.y);
    Frame([&] { map->DrawEmployeeFlight(map->rect, e); });
    const double len = std::hypot(d.x - a.x, d.y - a.y);
    const Rgb3 green{0, 113, 0};
    EXPECT_FALSE(Shows(At(a, d, 5.0 / len), green)) << "the gap at the aircraft";
    EXPECT_TRUE(Shows(At(a, d, 15.0 / len), green)) << "the first dash";
    EXPECT_TRUE(Shows(At(a, d, 35.0 / len), green));
    const Int_POINT mid = At(a, d, 35.0 / len);
    EXPECT_FALSE(Shows(Int_POINT(mid.x, a.y), green)) << "drawn level";
}

}  // namespace
