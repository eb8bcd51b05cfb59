#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry.h"

namespace {

TEST(Geometry, AngleLengthAndPointAt)
{
    EXPECT_DOUBLE_EQ(global_get_angle(Int_POINT(0, 0), Int_POINT(0, 5)), M_PI / 2);
    EXPECT_DOUBLE_EQ(global_get_point_length(Int_POINT(1, 1), Int_POINT(4, 5)), 5.0);
    Int_POINT p = global_get_point_at(Int_POINT(100, 100), 10, 0);
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 100);
    p = global_get_point_at(Int_POINT(100, 100), 10, M_PI / 2);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 110);
    p = global_get_point_at(Int_POINT(0, 0), 10, M_PI);  // truncates towards zero
    EXPECT_EQ(p.x, -10);
    EXPECT_EQ(p.y, 0);
}

TEST(Geometry, SegmentIntersection)
{
    struct Case {
        int c[8];
        bool hit;
        float x, y;
    } table[] = {
        {{0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5},
        {{0, 0, 10, 0, 0, 1, 10, 1}, false, 0, 0},   // parallel
        {{0, 0, 5, 5, 5, 5, 10, 0}, true, 5, 5},     // touching ends
        {{0, 0, 4, 4, 0, 10, 10, 0}, false, 0, 0},   // would cross beyond the end
        {{0, 0, 0, 0, 0, 0, 1, 1}, false, 0, 0},     // degenerate
    };
    for (const Case& c : table) {
        float x = -1, y = -1;
        EXPECT_EQ(global_get_line_intersection(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5],
                                               c.c[6], c.c[7], x, y),
                  c.hit);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_EQ(global_lines_intersect(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6],
                                         c.c[7]),
                  c.hit);
    }
    // Large coordinates do not overflow.
    float x, y;
    EXPECT_TRUE(global_get_line_intersection(-100000, 0, 100000, 0, 0, -100000, 0, 100000, x, y));
    EXPECT_FLOAT_EQ(x, 0);
}

TEST(Geometry, SegmentAgainstRectangle)
{
    std::vector<Int_POINT> pts;
    ASSERT_TRUE(global_get_line_rect_intersections(Int_POINT(-5, 5), Int_POINT(15, 5),
                                                   Int_RECT(0, 0, 10, 10), pts));
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[0].y, 5);
    EXPECT_EQ(pts[1].x, 10);
    EXPECT_EQ(pts[1].y, 5);

    EXPECT_FALSE(global_get_line_rect_intersections(Int_POINT(2, 2), Int_POINT(8, 8),
                                                    Int_RECT(0, 0, 10, 10), pts));
    EXPECT_TRUE(pts.empty());
    EXPECT_FALSE(global_line_crosses_rect(Int_POINT(2, 2), Int_POINT(8, 8), Int_RECT(0, 0, 10, 10)));
    // Through a corner: the corner twice.
    global_get_line_rect_intersections(Int_POINT(-5, -5), Int_POINT(5, 5), Int_RECT(0, 0, 10, 10), pts);
    EXPECT_EQ(pts.size(), 2u);
    EXPECT_TRUE(global_line_crosses_rect(Int_POINT(5, -5), Int_POINT(5, 5), Int_RECT(0, 0, 10, 10)));
}

TEST(Geometry, PointInQuad)
{
    Int_fPOINT c0(0, 0), c1(10, 0), c2(10, 10), c3(0, 10);
    EXPECT_TRUE(global_point_in_quad(c0, c1, c2, c3, Int_fPOINT(5, 5)));
    EXPECT_TRUE(global_point_in_quad(c0, c1, c2, c3, Int_fPOINT(10, 5)));
    EXPECT_FALSE(global_point_in_quad(c0, c1, c2, c3, Int_fPOINT(15, 5)));
    // A skewed quadrilateral in metres.
    EXPECT_TRUE(global_point_in_quad_coords(0, 0, 40, 5, 45, 30, -5, 25, 20, 15));
    EXPECT_FALSE(global_point_in_quad_coords(0, 0, 40, 5, 45, 30, -5, 25, 20, 40));
}

TEST(Geometry, SlopeAngle)
{
    EXPECT_NEAR(global_get_slope_angle(0, 10, 0, 0, 5, 5), 0.000005, 1e-6);
    EXPECT_NEAR(global_get_slope_angle(0, 0, 0, 0, 5, 5), 270.000005, 1e-6);
    EXPECT_NEAR(global_get_slope_angle(0, 10, 0, 0, 0, 10), 315.0, 1e-4);
    EXPECT_NEAR(global_get_slope_angle(0, 10, 0, 0, 10, 0), 45.0, 1e-4);
}

}  // namespace

TEST(Geometry, MoveRectIntoLimits)
{
    const Int_RECT limits(0, 600, 800, 0);
    struct Case {
        Int_RECT r, expected;
    };
    for (const Case& c : std::vector<Case>{
             {Int_RECT(10, 500, 110, 400), Int_RECT(10, 500, 110, 400)},    // inside: unchanged
             {Int_RECT(750, 500, 850, 400), Int_RECT(700, 500, 800, 400)},  // past the right edge
             {Int_RECT(-30, 500, 70, 400), Int_RECT(0, 500, 100, 400)},     // past the left edge
             {Int_RECT(10, 50, 110, -50), Int_RECT(10, 100, 110, 0)},       // below the bottom
             {Int_RECT(10, 650, 110, 550), Int_RECT(10, 600, 110, 500)},    // above the top
             {Int_RECT(0, 900, 1000, -100), Int_RECT(0, 600, 1000, -400)},  // too large: left and top win
         }) {
        const Int_RECT got = global_move_rect_into(c.r, limits);
        EXPECT_EQ(std::vector<int>({got.left, got.top, got.right, got.bottom}),
                  std::vector<int>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
}
