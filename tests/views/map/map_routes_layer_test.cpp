// The routes layer: styles by kind, palette colours per id, the pulse of
// selected routes, two-way dashes, end circles and the hovered route.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "map_draw_support.h"

namespace {

using namespace maptest;

class MapRoutesLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = FixedView(window);  // element (100, 500, 500, 200), 150 km wide
        map->mouse_point = Int_POINT(1, 1);
        zclock::SetSteadyNsForTest(1'000'000'000'000);
    }
    void TearDown() override {
        zclock::UseSystemClocks();
        ReleaseRouteColours();
    }
    // A route across the element, relative boxes from (50, 100) to (350, 100).
    static route Across(int kind, uint32_t id = 1) {
        route r;
        r.kind = kind;
        r.route_id = id;
        r.from_text = "A";
        r.to_text = "B";
        r.from_box = Int_RECT(50, 100, 50, 100);
        r.to_box = Int_RECT(350, 100, 350, 100);
        return r;
    }
    std::vector<MapLineItem> Draw(std::vector<route>& list) {
        map->line_queue.clear();
        map->DrawRoutes(list);
        return map->line_queue;
    }

    RecordingWindow window;
    std::unique_ptr<XMap> map;
};

TEST_F(MapRoutesLayerTest, StyleByKind) {
    struct Case {
        int kind;
        std::vector<int> rgb;  // empty: nothing drawn
        uint32_t width;
    };
    for (const Case& c : std::vector<Case>{{1, {0, 113, 0}, 2},
                                           {7, {250, 0, 250}, 2},
                                           {8, {125, 125, 125}, 2},
                                           {12, {150, 150, 150}, 2},
                                           {5, {127, 127, 127}, 2},
                                           {10, {255, 242, 0}, 2},
                                           {2, {173, 78, 173}, 3},
                                           {11, {255, 242, 0}, 3},
                                           {13, {255, 127, 39}, 3},
                                           {3, {}, 0},
                                           {16, {}, 0},
                                           {14, {}, 0}}) {
        std::vector<route> list{Across(c.kind)};
        list[0].to_box = Int_RECT(600, 100, 600, 100);  // end outside: no circle
        const auto lines = Draw(list);
        if (c.rgb.empty()) {
            EXPECT_TRUE(lines.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.kind;
        EXPECT_EQ(Rgb(lines[0].colour), c.rgb) << c.kind;
        EXPECT_EQ(lines[0].width, c.width) << c.kind;
        EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].x2}), std::vector<int>({150, 500})) << "cut at the edge";
    }
}

TEST_F(MapRoutesLayerTest, PaletteColoursArePerIdAndRunOut) {
    std::vector<route> list;
    for (uint32_t id : {2999u, 10000u, 3000u, 3001u, 3000u}) list.push_back(Across(5, id));
    auto lines = Draw(list);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Rgb(lines[0].colour), (std::vector<int>{127, 127, 127}));
    EXPECT_EQ(Rgb(lines[1].colour), (std::vector<int>{0, 85, 0}));
    EXPECT_EQ(Rgb(lines[2].colour), (std::vector<int>{57, 73, 181}));
    EXPECT_EQ(Rgb(lines[3].colour), (std::vector<int>{37, 201, 185}));
    EXPECT_EQ(Rgb(lines[4].colour), Rgb(lines[2].colour)) << "an id keeps its colour";

    std::vector<route> many;
    for (uint32_t id = 4000; id < 4022; ++id) many.push_back(Across(5, id));  // 2 + 21 = 23 in use
    many.push_back(Across(5, 5000));
    lines = Draw(many);
    EXPECT_EQ(Rgb(lines[20].colour), (std::vector<int>{172, 164, 170}));
    EXPECT_EQ(Rgb(lines.back().colour), (std::vector<int>{25, 255, 255}));

    // Freed entries go to new ids; known ids keep theirs.
    ReleaseRouteColours();
    std::vector<route> again{Across(5, 3001), Across(5, 6000)};
    lines = Draw(again);
    EXPECT_EQ(Rgb(lines[0].colour), (std::vector<int>{37, 201, 185}));
    EXPECT_EQ(Rgb(lines[1].colour), (std::vector<int>{57, 73, 181}));
}

TEST_F(MapRoutesLayerTest, SelectedRoutesPulseEveryTwelveHundredthsOfASecond) {
    std::vector<route> list{Across(5, 20000)};
    list[0].selected = true;
    std::vector<std::vector<int>> colours;
    std::vector<float> glow;
    for (int frame = 0; frame < 4; ++frame) {
        const auto lines = Draw(list);
        ASSERT_EQ(lines.size(), 2u);
        glow.push_back(lines[0].colour.alpha);
        EXPECT_EQ(lines[0].width, 4u);
        colours.push_back(Rgb(lines[1].colour));
        zclock::AdvanceSteadyNsForTest(frame == 1 ? 60'000'000 : 120'000'000);
    }
    EXPECT_EQ(colours, (std::vector<std::vector<int>>{{140, 132, 1}, {155, 144, 2}, {155, 144, 2}, {170, 156, 3}}));
    EXPECT_FLOAT_EQ(glow[0], 0.02f);
    EXPECT_FLOAT_EQ(glow[3], 0.06f);

    // At step 15 it turns and falls back.
    map->pulse_step = 14;
    zclock::AdvanceSteadyNsForTest(120'000'000);
    Draw(list);
    EXPECT_TRUE(map->pulse_falling);
    const int red = map->pulse_colour.red;
    zclock::AdvanceSteadyNsForTest(120'000'000);
    Draw(list);
    EXPECT_EQ(map->pulse_colour.red, red - 15);
}

TEST_F(MapRoutesLayerTest, TwoWayRoutesAreDashedGreyFirst) {
    std::vector<route> list{Across(5, 20000)};
    list[0].two_way = true;
    list[0].from_box = Int_RECT(100, 100, 100, 100);
    list[0].to_box = Int_RECT(150, 100, 150, 100);  // 50 px: 3 pieces
    const auto lines = Draw(list);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Rgb(lines[1].colour), (std::vector<int>{70, 70, 70}));
    EXPECT_EQ(lines[1].x1, 200);
    EXPECT_EQ(lines[1].x2, 220);
    EXPECT_EQ(Rgb(lines[2].colour), (std::vector<int>{0, 85, 0}));
    EXPECT_EQ(Rgb(lines[3].colour), (std::vector<int>{70, 70, 70}));
    EXPECT_EQ(lines[3].x2, 250);
}

TEST_F(MapRoutesLayerTest, RequirementCircleShrinksThenHoldsThenGoes) {
    std::vector<route> list{Across(15)};
    EXPECT_TRUE(Draw(list).empty()) << "only while animating";
    map->StartAnimation();
    ASSERT_EQ(map->anim_steps_left, 100);
    map->anim_last_ns = zclock::SteadyNs();
    EXPECT_EQ(Draw(list).size(), 20u);
    for (int i = 0; i < 99; ++i) {
        zclock::AdvanceSteadyNsForTest(35'000'000);
        Draw(list);
    }
    EXPECT_EQ(map->anim_steps_left, 1);  // about 3.5 s
    zclock::AdvanceSteadyNsForTest(3'900'000'000);
    EXPECT_FALSE(Draw(list).empty());
    zclock::AdvanceSteadyNsForTest(100'000'000);
    EXPECT_TRUE(Draw(list).empty());
    EXPECT_FALSE(map->anim_running);

    // Kind 14: a dashed circle of 10 km, every other chord.
    std::vector<route> search{Across(14)};
    EXPECT_EQ(Draw(search).size(), 10u);
}

TEST_F(MapRoutesLayerTest, HoveredRouteIsKeptAndHighlightedNeverWhileDragging) {
    std::vector<route> list{Across(5, 20000), Across(6, 20001)};
    list[1].from_box = Int_RECT(200, 0, 200, 0);
    list[1].to_box = Int_RECT(200, 250, 200, 250);  // crosses the first at (300, 300)
    map->mouse_point = Int_POINT(300, 300);
    map->dragging = true;
    Draw(list);
    EXPECT_TRUE(map->hover_route.IsEmpty());

    map->dragging = false;
    auto lines = Draw(list);
    EXPECT_EQ(map->hover_route.route_id, 20000u);
    EXPECT_EQ(Rgb(lines[0].colour), (std::vector<int>{225, 225, 225}));
    EXPECT_EQ(Rgb(lines[1].colour), (std::vector<int>{0, 85, 0}));

    // Leaving the line frees the hover; plain lines never take it.
    map->mouse_point = Int_POINT(450, 450);
    Draw(list);
    EXPECT_TRUE(map->hover_route.IsEmpty());
    std::vector<route> plain{Across(1)};
    map->mouse_point = Int_POINT(300, 300);
    Draw(plain);
    EXPECT_TRUE(map->hover_route.IsEmpty());
}

}  // namespace
