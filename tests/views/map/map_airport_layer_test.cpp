// The airport and FBO layer against a recording of the map's queues and
// the toolkit's batches: dot colours and sizes, labels, circles and the
// one-second hover of the information box.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "map_draw_support.h"

namespace {

using namespace maptest;

class MapAirportLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = FixedView(window);
        map->show_caption = false;
        map->mouse_point = Int_POINT(10, 10);  // far from everything
        zclock::SetSteadyNsForTest(1'000'000'000'000);
    }
    void TearDown() override { zclock::UseSystemClocks(); }

    // An airport whose dot sits at (300, 350) on screen.
    static map_location Airport(const std::string& icao) {
        map_location l;
        l.icao = icao;
        l.lat = 47.0;
        l.lon = 11.0;
        l.screen_box = Int_RECT(200, 150, 200, 150);
        l.label_w = 30;
        l.label_h = 10;
        return l;
    }
    void Frame(std::vector<map_location>& list, bool markedOnly = false) {
        map->label_boxes.clear();
        map->DrawAirports(aircraft, list, markedOnly, shared, infoDrawn);
    }

    RecordingWindow window;
    std::unique_ptr<XMap> map;
    AircraftData aircraft;
    Int_RECT shared;
    bool infoDrawn = false;
};

TEST_F(MapAirportLayerTest, DotColourFollowsTheFuelTheAircraftBurns) {
    const Int_COLOR red(255, 0, 0, 1.0f), orange(255, 127, 39, 1.0f), yellow(202, 202, 0, 1.0f),
        green(0, 202, 0, 1.0f);
    struct Case {
        double jet, avgas;  // percent of a 1000 kg maximum
        int engine;
        Int_COLOR expected;
    };
    for (const Case& c : std::vector<Case>{{10, 90, 12, red},
                                           {35, 90, 12, orange},
                                           {40, 90, 12, orange},
                                           {60, 90, 12, yellow},
                                           {60.5, 0, 12, green},
                                           {35, 90, 1, green},
                                           {90, 10.5, 1, orange}}) {
        std::vector<map_location> list{Airport("EDMO")};
        list[0].jeta_vol = c.jet * 10.0;
        list[0].max_jeta_vol = 1000.0;
        list[0].avga_vol = c.avgas * 10.0;
        list[0].max_avga_vol = 1000.0;
        aircraft.engine_type = c.engine;
        map->point_queue.clear();
        Frame(list);
        ASSERT_EQ(map->point_queue.size(), 1u);
        const Int_COLOR got = map->point_queue[0].colour;
        EXPECT_EQ(std::vector<int>({got.red, got.green, got.blue}),
                  std::vector<int>({c.expected.red, c.expected.green, c.expected.blue}))
            << c.jet << " " << c.avgas << " " << c.engine;
        EXPECT_EQ(map->point_queue[0].size, 2u);
    }
    // No fuel data at all: green.
    std::vector<map_location> empty{Airport("EDMO")};
    map->point_queue.clear();
    Frame(empty);
    EXPECT_EQ(map->point_queue[0].colour.green, 202);
    EXPECT_EQ(map->point_queue[0].colour.red, 0);
}

TEST_F(MapAirportLayerTest, MouseNearADotEnlargesItAndShowsItsLabel) {
    std::vector<map_location> list{Airport("EDMO")};
    Frame(list);
    EXPECT_TRUE(map->text_queue.empty()) << "no captions, mouse away";

    map->mouse_point = Int_POINT(315, 350);  // beside the dot, inside the widened box
    map->point_queue.clear();
    Frame(list);
    ASSERT_EQ(map->point_queue.size(), 1u);
    EXPECT_EQ(map->point_queue[0].size, 7u);
    ASSERT_EQ(map->text_queue.size(), 1u);
    EXPECT_EQ(map->text_queue[0].text, "EDMO");
    EXPECT_EQ(map->text_queue[0].box.left, 300 + 8 + 3);
    EXPECT_EQ(map->text_queue[0].box.top, 353);

    // An entry whose label would straddle the left edge is left out whole.
    std::vector<map_location> edge{Airport("LOWI")};
    edge[0].screen_box = Int_RECT(-20, 150, -20, 150);
    map->point_queue.clear();
    map->text_queue.clear();
    map->show_caption = true;
    Frame(edge);
    EXPECT_TRUE(map->point_queue.empty() && map->text_queue.empty());
}

TEST_F(MapAirportLayerTest, InformationBoxAfterOneSecondOfHoverOnePerFrame) {
    std::vector<map_location> list{Airport("EDMO"), Airport("EDDM")};
    for (map_location& l : list) {
        l.info_sections.resize(1);  // text ready
        l.info_width = 50;
    }
    map->mouse_point = Int_POINT(301, 349);
    BatchRecording rec;
    auto boxesThisFrame = [&] {
        rec.entries.clear();
        infoDrawn = false;
        shared = Int_RECT();
        Frame(list);
        return rec.Of(QueuedPrimitive::Fill).size();
    };
    EXPECT_EQ(boxesThisFrame(), 0u);  // hover starts
    zclock::AdvanceSteadyNsForTest(900'000'000);
    EXPECT_EQ(boxesThisFrame(), 0u);
    zclock::AdvanceSteadyNsForTest(100'000'000);
    EXPECT_EQ(boxesThisFrame(), 1u) << "both under the mouse, the first only";
    EXPECT_TRUE(infoDrawn);
    EXPECT_EQ(shared.left, 301);

    // Leaving and coming back restarts the second.
    map->mouse_point = Int_POINT(10, 10);
    EXPECT_EQ(boxesThisFrame(), 0u);
    map->mouse_point = Int_POINT(301, 349);
    EXPECT_EQ(boxesThisFrame(), 0u);
    zclock::AdvanceSteadyNsForTest(999'000'000);
    EXPECT_EQ(boxesThisFrame(), 0u);
}

TEST_F(MapAirportLayerTest, IconsCirclesAndMarkedOnlyLists) {
    map_location own = Airport(""), charter = Airport(""), plain = Airport("EDMO"), place = Airport("");
    own.has_planes = true;
    own.owner_id = 7;
    charter.has_planes = charter.is_charter = true;
    charter.screen_box = Int_RECT(100, 100, 100, 100);
    aircraft.owner_id = 7;
    place.employee_mark = true;
    place.screen_box = Int_RECT(250, 100, 250, 100);
    map->range_km = 100;  // 400 px wide: a radius of 1 px
    map->tex_charter = 5;  // pictures loaded before
    map->tex_own_ap = 6;
    std::vector<map_location> list{own, charter, plain, place};
    Frame(list, true);
    // The flown aircraft has no icon; the plain airport is not marked.
    ASSERT_EQ(map->top_icon_queue.size(), 1u);
    EXPECT_EQ(map->top_icon_queue[0].tex, 5u);
    EXPECT_EQ(map->top_icon_queue[0].box.left, 100 + 100 - 3 - 20);
    EXPECT_TRUE(map->point_queue.empty());
    ASSERT_EQ(map->line_queue.size(), 20u);
    for (const MapLineItem& l : map->line_queue) {
        EXPECT_LE(std::abs(l.x1 - 350), 1);
        EXPECT_LE(std::abs(l.y1 - 300), 1);
    }
}

TEST_F(MapAirportLayerTest, FboLabelsStarsAndRouteEnds) {
    map_location fbo = Airport("EDMO");
    fbo.is_fbo = fbo.is_addon = true;
    fbo.info_sections.resize(1);
    fbo.info_width = 50;
    map_location end = Airport("LOWI");  // a crop-dusting field's airport
    end.route_kind = 9;
    end.from_route = true;
    end.screen_box = Int_RECT(200, 50, 200, 50);
    end.info_sections.resize(1);
    end.info_width = 50;
    map->tex_star = 9;

    // Near the FBO: its code in a blue box grown by 5, the star beside it.
    std::vector<map_location> fbos{fbo};
    map->mouse_point = Int_POINT(310, 352);
    Frame(fbos);
    ASSERT_EQ(map->text_queue.size(), 1u);
    const Int_RECT P = map->text_queue[0].box;
    EXPECT_EQ(Box(P), Box(Int_RECT(306, 358, 336, 348)));
    EXPECT_EQ(Rgb(map->text_queue[0].colour), Rgb(Int_COLOR(250, 250, 250, 1.0f)));
    ASSERT_EQ(map->fill_queue.size(), 1u);
    EXPECT_EQ(Rgb(map->fill_queue[0].colour), Rgb(Int_COLOR(22, 120, 181, 1.0f)));
    ASSERT_EQ(map->icon_queue.size(), 1u);
    EXPECT_EQ(Box(map->icon_queue[0].box), Box(Int_RECT(P.right + 2, P.top, P.right + 20, P.top - 15)));
    EXPECT_TRUE(map->point_queue.empty()) << "an FBO has no dot";
    // Its label is its hover box: a second later the information box.
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    Frame(fbos);
    EXPECT_TRUE(infoDrawn);

    // A route end of a waypoint kind: a fixed green dot of size 3, even with
    // the mouse on it, and never an information box.
    infoDrawn = false;
    std::vector<map_location> ends{end};
    map->mouse_point = Int_POINT(300, 250);
    map->point_queue.clear();
    Frame(ends, true);
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    Frame(ends, true);
    ASSERT_EQ(map->point_queue.size(), 2u);
    EXPECT_EQ(Rgb(map->point_queue[1].colour), Rgb(Int_COLOR(0, 255, 0, 1.0f)));
    EXPECT_EQ(map->point_queue[1].size, 3u);
    EXPECT_FALSE(infoDrawn);
}

}  // namespace
