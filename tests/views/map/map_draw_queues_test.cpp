// The map's draw queues: label placement, clipped lines, and the one flush
// per frame into the toolkit's batches.
#include <gtest/gtest.h>

#include "map_draw_support.h"

namespace {

using namespace maptest;

std::vector<int> Edges(const Int_RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class MapDrawQueuesTest : public ::testing::Test {
protected:
    void SetUp() override { map = FixedView(window); }  // element (100, 500, 500, 200)
    RecordingWindow window;
    std::unique_ptr<XMap> map;
};

TEST_F(MapDrawQueuesTest, PlacementCases) {
    struct Case {
        const char* name;
        std::vector<Int_RECT> placed;
        Int_RECT box;
        bool fits;
        std::vector<int> result;
    };
    const std::vector<Case> cases = {
        {"free box stays", {Int_RECT(300, 400, 340, 390)}, Int_RECT(150, 400, 190, 390), true, {150, 400, 190, 390}},
        // Hits A, moves to 387..377, which hits B; ends 6 px under B at B's left.
        {"chain of hits",
         {Int_RECT(150, 400, 200, 390), Int_RECT(120, 385, 170, 375)},
         Int_RECT(160, 402, 200, 392),
         true,
         {120, 369, 160, 359}},
        // The first move takes it clear of B: only A is remembered.
        {"move clears a later box",
         {Int_RECT(150, 400, 200, 390), Int_RECT(160, 360, 200, 350)},
         Int_RECT(160, 402, 200, 392),
         true,
         {150, 384, 190, 374}},
        {"cut at the right edge", {}, Int_RECT(480, 300, 540, 290), true, {480, 300, 500, 290}},
        {"starts at the right edge", {}, Int_RECT(500, 300, 540, 290), false, {}},
        {"below the bottom", {}, Int_RECT(150, 199, 190, 189), false, {}},
        {"pushed below the bottom", {Int_RECT(150, 212, 200, 202)}, Int_RECT(150, 210, 190, 200), false, {}},
        // A box inside a placed one overlaps it too.
        {"small box inside a larger one", {Int_RECT(150, 400, 300, 350)}, Int_RECT(200, 390, 240, 380), true,
         {150, 344, 190, 334}},
        // A wide box whose top strip meets a narrow one above its middle: no
        // diagonal crosses it, the boxes still share pixels.
        {"top strip hit", {Int_RECT(240, 404, 260, 398)}, Int_RECT(200, 400, 300, 386), true,
         {240, 392, 340, 378}},
        // Under the last box hit it lands on one it had passed: it moves on.
        {"landing spot taken",
         {Int_RECT(100, 388, 140, 378), Int_RECT(100, 374, 115, 364)},
         Int_RECT(120, 390, 170, 380),
         true,
         {100, 358, 150, 348}},
    };
    for (const Case& c : cases) {
        map->label_boxes = c.placed;
        map->text_queue.clear();
        const Int_RECT got = map->QueueText("EDMO", c.box, Int_COLOR(1, 2, 3, 1.0f), 2, 1, 0, 40);
        if (c.fits) {
            EXPECT_EQ(Edges(got), c.result) << c.name;
            ASSERT_EQ(map->text_queue.size(), 1u) << c.name;
            EXPECT_EQ(Edges(map->text_queue[0].box), c.result) << c.name;
            EXPECT_EQ(map->label_boxes.size(), c.placed.size() + 1) << c.name;
        } else {
            EXPECT_TRUE(got.IsEmpty()) << c.name;
            EXPECT_TRUE(map->text_queue.empty()) << c.name;
            EXPECT_EQ(map->label_boxes.size(), c.placed.size()) << c.name;
        }
    }
}

TEST_F(MapDrawQueuesTest, PlacedBoxesStaySortedByTopWithEqualTopsInOrder) {
    for (Int_RECT r : {Int_RECT(110, 300, 130, 290), Int_RECT(200, 450, 220, 440), Int_RECT(300, 300, 320, 290),
                       Int_RECT(400, 350, 420, 340)}) {
        ASSERT_TRUE(map->PlaceLabel(r));
    }
    std::vector<int> lefts;
    for (const Int_RECT& r : map->label_boxes) lefts.push_back(r.left);
    EXPECT_EQ(lefts, (std::vector<int>{200, 400, 110, 300}));
}

TEST_F(MapDrawQueuesTest, ClippedLinesAreCutAtTheElementsEdge) {
    map->QueueClippedLine(150.7, 250.2, 450.0, 450.9, Int_COLOR(), 2);  // both inside
    map->QueueClippedLine(300.0, 300.0, 700.0, 300.0, Int_COLOR(), 2);  // leaves on the right
    map->QueueClippedLine(0.0, 300.0, 300.0, 300.0, Int_COLOR(), 2);    // comes in from the left
    ASSERT_EQ(map->line_queue.size(), 3u);
    auto ends = [](const MapLineItem& l) { return std::vector<int>{l.x1, l.y1, l.x2, l.y2}; };
    EXPECT_EQ(ends(map->line_queue[0]), (std::vector<int>{150, 250, 450, 450}));
    EXPECT_EQ(ends(map->line_queue[1]), (std::vector<int>{300, 300, 500, 300}));
    EXPECT_EQ(ends(map->line_queue[2]), (std::vector<int>{100, 300, 300, 300}));
}

TEST_F(MapDrawQueuesTest, FlushHandsEveryQueueToItsBatchOnceAndRebuildsWhenNeeded) {
    BatchRecording rec;
    const Int_COLOR red(255, 0, 0, 1.0f);
    map->QueueTopTexture(Int_RECT(10, 30, 30, 10), 7, 90.0);
    map->QueueTexture(Int_RECT(40, 60, 60, 40), 8, 0.0);
    map->QueueText("LOWI", Int_RECT(150, 300, 190, 290), red, 2, 1, 0, 40);
    map->QueuePoint(Int_RECT(200, 300, 200, 300), red, 5);
    map->QueuePoint(Int_RECT(210, 311, 215, 300), red, 6);
    map->QueueLine(1, 2, 3, 4, red, 2);
    map->QueueFrame(Int_RECT(100, 500, 500, 200), red);
    map->QueueFill(Int_RECT(5, 6, 7, 8), red);
    map->cities = {map_location()};
    map->rebuild_needed = true;

    map->FlushDrawQueues();

    std::vector<int> kinds;
    for (const auto& e : rec.entries) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<int>{QueuedPrimitive::Fill, QueuedPrimitive::Outline, QueuedPrimitive::Line,
                                       QueuedPrimitive::Point, QueuedPrimitive::Point, BatchRecording::kText,
                                       QueuedPrimitive::Texture, QueuedPrimitive::Texture}));
    const auto points = rec.Of(QueuedPrimitive::Point);
    EXPECT_EQ(points[0].size, 5);
    EXPECT_EQ(points[1].size, 6);
    EXPECT_EQ(points[1].r.left, 212);  // centre, halves truncated
    EXPECT_EQ(points[1].r.top, 306);
    const auto texs = rec.Of(QueuedPrimitive::Texture);
    EXPECT_EQ(texs[0].layer, DrawLayer::Main);
    EXPECT_EQ(texs[0].tex, 8);
    EXPECT_EQ(texs[1].layer, DrawLayer::Upper);
    EXPECT_EQ(texs[1].angle, 90.0f);
    EXPECT_EQ(rec.Of(BatchRecording::kText)[0].layer, DrawLayer::Main);
    EXPECT_EQ(rec.Of(QueuedPrimitive::Outline)[0].size, 1);

    EXPECT_TRUE(map->fill_queue.empty() && map->frame_queue.empty() && map->line_queue.empty() &&
                map->point_queue.empty() && map->text_queue.empty() && map->icon_queue.empty() &&
                map->top_icon_queue.empty());
    EXPECT_EQ(map->screen_cities.size(), 1u);
    EXPECT_FALSE(map->rebuild_needed.load());

    // A second flush draws nothing again.
    rec.entries.clear();
    map->FlushDrawQueues();
    EXPECT_TRUE(rec.entries.empty());
}

}  // namespace
