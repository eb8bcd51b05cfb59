// The aircraft, border, runway, city and player layers against the map's
// queues and the toolkit's batches.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/geometry.h"
#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "map_draw_support.h"

namespace {

using namespace maptest;

class MapLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = FixedView(window);  // element (100, 500, 500, 200); (47, 11) at (300, 350)
        map->mouse_point = Int_POINT(1, 1);
        map->tex_shadow = 3;  // pictures loaded before
        map->tex_own_plane = 4;
        map->tex_employee_plane = 5;
        map->tex_vip = 6;
        zclock::SetSteadyNsForTest(1'000'000'000'000);
    }
    void TearDown() override { zclock::UseSystemClocks(); }

    // Flying east along 47 N; the destination 70 px to the right.
    static EmployeeFlightData Flight(uint32_t id, double lon = 11.0) {
        EmployeeFlightData e;
        e.empl_id = id;
        e.latitude = 47.0;
        e.longitude = lon;
        e.heading = 90.0;
        e.lat_to = 47.0;
        e.lon_to = 11.4;
        e.label = "Doe, Jane";
        e.label_w = 60;
        e.departure = "LSZB";
        e.destination = "LSGS";
        e.pax_text = "3";
        e.payload_text = "250";
        e.act_speed = 120.4;
        e.act_altitude = 550.0;
        return e;
    }

    RecordingWindow window;
    std::unique_ptr<XMap> map;
};

TEST_F(MapLayersTest, OwnAircraftIconAndShadowTurnWithTheHeading) {
    const Int_RECT box = map->DrawOwnAircraft(map->rect, Int_POINT(200, 150), 75.0);
    EXPECT_EQ(Box(box), Box(Int_RECT(280, 370, 320, 330)));
    ASSERT_EQ(map->top_icon_queue.size(), 2u);
    EXPECT_EQ(map->top_icon_queue[0].tex, 3u);
    EXPECT_EQ(Box(map->top_icon_queue[0].box), Box(Int_RECT(285, 365, 325, 325)));
    EXPECT_EQ(map->top_icon_queue[1].tex, 4u);
    for (const MapTextureItem& i : map->top_icon_queue) EXPECT_EQ(i.angle, 75.0);

    map->top_icon_queue.clear();
    const Int_RECT outside = map->DrawOwnAircraft(map->rect, Int_POINT(-10, 150), 75.0);
    EXPECT_EQ(Box(outside), Box(Int_RECT(90, 350, 90, 350)));
    EXPECT_TRUE(map->top_icon_queue.empty());
}

TEST_F(MapLayersTest, EmployeeFlightIconLabelAndDashesTowardTheDestination) {
    EmployeeFlightData e = Flight(1);
    e.screen_point = Int_POINT(200, 150);
    const Int_RECT box = map->DrawEmployeeFlight(map->rect, e);
    EXPECT_EQ(Box(box), Box(Int_RECT(280, 370, 320, 330)));
    ASSERT_EQ(map->top_icon_queue.size(), 2u);
    EXPECT_EQ(Box(map->top_icon_queue[0].box), Box(Int_RECT(288, 362, 328, 322)));
    EXPECT_EQ(map->top_icon_queue[1].tex, 5u);
    EXPECT_EQ(map->top_icon_queue[1].angle, 90.0);
    ASSERT_EQ(map->text_queue.size(), 1u);
    EXPECT_EQ(map->text_queue[0].text, "Doe, Jane");
    EXPECT_EQ(Box(map->text_queue[0].box), Box(Int_RECT(250, 325, 500, 310)));
    EXPECT_TRUE(map->label_boxes.empty()) << "no placement test for the label";
    EXPECT_EQ(e.abs_point.x, 300);
    EXPECT_EQ(e.abs_dest.x, 370);

    // 70 px: 10-px dashes and gaps, the first gap at the aircraft.
    std::vector<std::pair<int, int>> dashes;
    for (const MapLineItem& l : map->line_queue) {
        EXPECT_EQ(Rgb(l.colour), Rgb(Int_COLOR(0, 113, 0, 1.0f)));
        EXPECT_EQ(l.y1, 350);
        EXPECT_EQ(l.y2, 350);
        if (l.x1 != l.x2) dashes.emplace_back(l.x1, l.x2);
    }
    EXPECT_EQ(dashes, (std::vector<std::pair<int, int>>{{310, 320}, {330, 340}, {350, 360}}));

    // Left of the map: no icon and no label, but the line where it crosses.
    map->top_icon_queue.clear();
    map->text_queue.clear();
    map->line_queue.clear();
    EmployeeFlightData west = Flight(2, 9.8);  // 10 px left of the map
    west.screen_point = map->LatLonToMapPoint(map->rect, west.latitude, west.longitude);
    const Int_RECT none = map->DrawEmployeeFlight(map->rect, west);
    EXPECT_EQ(none.left, none.right);
    EXPECT_TRUE(map->top_icon_queue.empty());
    EXPECT_TRUE(map->text_queue.empty());
    ASSERT_FALSE(map->line_queue.empty());
    EXPECT_EQ(map->line_queue.front().x1, 110) << "dashes start at the map's edge";
    for (const MapLineItem& l : map->line_queue) EXPECT_LE(l.x2, 370);
}

TEST_F(MapLayersTest, HoverBoxOfAnEmployeeFlight) {
    map->employee_flights = {Flight(1)};
    map->employee_flights[0].portrait = global_get_textures_path() + "no_such_face.png";
    map->mouse_point = Int_POINT(250, 250);  // away from the icon
    {
        BatchRecording rec;
        map->DrawAircraftLayer(map->rect);
        EXPECT_TRUE(rec.entries.empty()) << "no box away from the icon";
    }
    map->mouse_point = Int_POINT(303, 347);
    BatchRecording rec;
    map->DrawAircraftLayer(map->rect);
    const auto fills = rec.Of(QueuedPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].layer, DrawLayer::Overlay);
    EXPECT_EQ(Box(fills[0].r), Box(Int_RECT(183, 337, 443, 197)));
    std::vector<std::string> texts;
    for (const auto& t : rec.Of(BatchRecording::kText)) {
        texts.push_back(t.text);
        EXPECT_EQ(t.r.left, 303 - 120) << "no picture: the texts start at the box's left";
    }
    const std::vector<std::string> expected = {"Doe, Jane",
                                               "",
                                               "LSZB - LSGS",
                                               "PAX: 3",
                                               "Payload: 250",
                                               global_get_text(960) + " 120",
                                               global_get_text(962) + " 550"};
    std::vector<std::string> shown;
    for (const std::string& t : expected)
        if (!t.empty()) shown.push_back(t);
    EXPECT_EQ(texts, shown);
    EXPECT_EQ(map->employee_flights[0].value_line_1, expected[5]);
    EXPECT_EQ(map->employee_flights[0].pic_tex, 0);
}

TEST_F(MapLayersTest, BordersRunwaysAndCitiesAtTheEdges) {
    // A border piece cutting the lower-left corner: from (80, 230) to (130, 180).
    border_line line;
    border_point p;
    p.start_box = Int_RECT(-20, 30, -19, 29);
    p.end_box = Int_RECT(30, -20, 31, -21);
    line.points = {p};
    std::vector<border_line> borders{line};
    map->DrawBorders(borders);
    ASSERT_EQ(map->line_queue.size(), 1u);
    const MapLineItem& b = map->line_queue[0];
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({100, 210, 110, 200}));
    EXPECT_EQ(Rgb(b.colour), Rgb(Int_COLOR(220, 220, 220, 1.0f)));
    EXPECT_EQ(b.width, 1u);

    // A runway whose first end lies 10 px left of the map.
    map->line_queue.clear();
    MapLabel rwy;
    rwy.box_a = Int_RECT(-10, 100, -9, 99);
    rwy.box_b = Int_RECT(20, 100, 21, 99);
    rwy.text = "09";
    rwy.text_w = 14;
    rwy.text_h = 12;
    std::vector<MapLabel> runways{rwy};
    map->DrawRunways(runways);
    ASSERT_EQ(map->text_queue.size(), 1u);
    EXPECT_EQ(Box(map->text_queue[0].box), Box(Int_RECT(100, 300, 114, 288)));
    ASSERT_EQ(map->line_queue.size(), 1u);
    EXPECT_EQ(map->line_queue[0].x1, 100);
    EXPECT_EQ(map->line_queue[0].x2, 120);
    EXPECT_EQ(map->line_queue[0].width, 3u);

    // A city left of the map: no dot, its name at the left edge; a city
    // inside: a green dot.
    map->text_queue.clear();
    map->label_boxes.clear();
    map_location west, inside;
    west.screen_box = Int_RECT(-50, 50, -50, 50);
    west.extra_text = "Westville";
    west.label_w = 60;
    west.label_h = 12;
    inside.screen_box = Int_RECT(200, 150, 200, 150);
    inside.extra_text = "Middleton";
    inside.label_w = 60;
    inside.label_h = 12;
    std::vector<map_location> cities{west, inside};
    map->DrawCities(cities);
    ASSERT_EQ(map->point_queue.size(), 1u);
    EXPECT_EQ(map->point_queue[0].box.left, 300);
    EXPECT_EQ(map->point_queue[0].size, 5u);
    ASSERT_EQ(map->text_queue.size(), 2u);
    EXPECT_EQ(Box(map->text_queue[0].box), Box(Int_RECT(100, 250, 160, 238)));
    EXPECT_EQ(map->text_queue[1].box.left, 303);

    // A city too far left for any label.
    map->text_queue.clear();
    cities = {west};
    cities[0].screen_box = Int_RECT(-110, 50, -110, 50);
    map->DrawCities(cities);
    EXPECT_TRUE(map->text_queue.empty());
}

TEST_F(MapLayersTest, ClippingAgreesWithTheEdgeTestsForEverySegment) {
    // Ends on, just inside and just outside each edge, and far away.
    const std::vector<int> xs{0, 99, 100, 101, 250, 499, 500, 501, 900};
    const std::vector<int> ys{0, 199, 200, 201, 350, 499, 500, 501, 900};
    std::vector<Int_POINT> points;
    for (int x : xs)
        for (int y : ys) points.emplace_back(x, y);
    int clipped = 0, dropped = 0;
    for (const Int_POINT& a : points) {
        for (const Int_POINT& b : points) {
            Int_POINT q1 = a, q2 = b, r1 = a, r2 = b;
            const bool kept = map->ClipSegment(q1, q2);
            ASSERT_EQ(kept, XMap::ClipByEdges(map->rect, r1, r2)) << a.x << "," << a.y << " - " << b.x << "," << b.y;
            if (!kept) {
                ++dropped;
                continue;
            }
            ASSERT_EQ(std::vector<int>({q1.x, q1.y, q2.x, q2.y}), std::vector<int>({r1.x, r1.y, r2.x, r2.y}))
                << a.x << "," << a.y << " - " << b.x << "," << b.y;
            if (q1.x != a.x || q1.y != a.y || q2.x != b.x || q2.y != b.y) ++clipped;
        }
    }
    EXPECT_GT(clipped, 0);
    EXPECT_GT(dropped, 0);
}

TEST_F(MapLayersTest, ThreePlayersAtOneAirport) {
    auto entry = [](const char* company, bool merged) {
        map_location l;
        l.icao = "LSZB";
        l.name = "Alpha Air#|#Beta Jets#|#Gamma Wings";
        l.city = company;
        l.merged = merged;
        l.screen_box = Int_RECT(200, 150, 200, 150);
        l.kind = 9;  // logo loaded before
        return l;
    };
    map->screen_player_fbos = {entry("Alpha Air", false), entry("Beta Jets", true), entry("Gamma Wings", true)};

    // Mouse away: only the badge.
    map->DrawPlayerFBOs(map->screen_player_fbos);
    ASSERT_EQ(map->fill_queue.size(), 1u);
    EXPECT_EQ(Box(map->fill_queue[0].box), Box(Int_RECT(300, 335, 312, 315)));
    ASSERT_EQ(map->top_icon_queue.size(), 1u);
    EXPECT_EQ(map->top_icon_queue[0].tex, 6u);
    EXPECT_EQ(map->frame_queue.size(), 2u);
    EXPECT_TRUE(map->text_queue.empty());

    // Mouse on the badge: three names stacked, then after a second the box.
    map->mouse_point = Int_POINT(305, 325);
    map->text_queue.clear();
    map->label_boxes.clear();
    map->DrawPlayerFBOs(map->screen_player_fbos);
    ASSERT_EQ(map->text_queue.size(), 3u);
    EXPECT_EQ(map->text_queue[0].text, "Alpha Air");
    EXPECT_EQ(map->text_queue[0].box.left, 313 + 8);
    EXPECT_LT(map->text_queue[1].box.top, map->text_queue[0].box.bottom);
    EXPECT_LT(map->text_queue[2].box.top, map->text_queue[1].box.bottom);

    zclock::AdvanceSteadyNsForTest(999'000'000);
    {
        BatchRecording rec;
        map->DrawPlayerFBOs(map->screen_player_fbos);
        EXPECT_TRUE(rec.entries.empty()) << "not before one second";
    }
    zclock::AdvanceSteadyNsForTest(1'000'000);
    BatchRecording rec;
    map->DrawPlayerFBOs(map->screen_player_fbos);
    const auto panels = rec.Of(QueuedPrimitive::Fill);
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0].r.top, 315);
    EXPECT_EQ(panels[2].r.bottom, 15) << "three panels, 300 px";
    std::vector<std::string> texts;
    for (const auto& t : rec.Of(BatchRecording::kText)) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha Air\nLSZB", "Beta Jets\nLSZB", "Gamma Wings\nLSZB"}));
}

TEST(MapPlayerLogo, OnlyABareFileNameInTheImagesFolder) {
    const XString fallback = global_get_textures_path() + "DURARLogo.jpg";
    const XString images = global_get_tmp_images_path();
    struct Case {
        const char* file;
        XString expected;
    };
    for (const Case& c : std::vector<Case>{{"acme.png", images + "acme.png"},
                                           {"", fallback},
                                           {"../acme.png", fallback},
                                           {"logos/acme.png", fallback},
                                           {"..\\acme.png", fallback},
                                           {"/etc/acme.png", fallback}}) {
        EXPECT_EQ(PlayerLogoPath(c.file), c.expected) << c.file;
    }
}

}  // namespace
