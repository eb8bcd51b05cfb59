#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geo.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Geo, DistanceKnownPairs)
{
    EXPECT_NEAR(global_get_distance(0, 0, 0, 1), 111.19, 0.01);
    EXPECT_EQ(global_get_distance(48.35, 11.78, 48.35, 11.78), 0.0);
    // Frankfurt (EDDF) to Munich (EDDM).
    EXPECT_NEAR(global_get_distance(50.0333, 8.5706, 48.3538, 11.7861), 299.0, 2.0);
    // London Heathrow (EGLL) to New York JFK (KJFK).
    EXPECT_NEAR(global_get_distance(51.4700, -0.4543, 40.6413, -73.7781), 5540.0, 10.0);
    // Antipodes and NaN inputs give numbers, never NaN.
    EXPECT_FALSE(std::isnan(global_get_distance(0, 0, 0, 180)));
    EXPECT_NEAR(global_get_distance(kNaN, 0, 0, 1), 111.19, 0.01);
}

TEST(Geo, Bearing)
{
    EXPECT_NEAR(global_get_bearing(0, 0, 0, 90), 90.0, 1e-9);
    EXPECT_NEAR(global_get_bearing(0, 0, 0, -90), 270.0, 1e-9);
    EXPECT_NEAR(global_get_bearing(0, 0, 1, 0), 0.0, 1e-9);
    EXPECT_EQ(global_get_bearing(10, 10, 10, 10), 0.0);
    double b = global_get_bearing(50.0333, 8.5706, 48.3538, 11.7861);
    EXPECT_GT(b, 120.0);
    EXPECT_LT(b, 130.0);
    EXPECT_LT(global_get_bearing(0, 0, -1, -0.0001), 360.0);
}

TEST(Geo, DestinationAndRoundTrip)
{
    double lat = 0, lon = 0;
    global_get_destination(0, 0, 111.32, 90, lat, lon);
    EXPECT_NEAR(lat, 0.0, 1e-9);
    EXPECT_NEAR(lon, 1.0, 0.001);

    global_get_destination(0, 0, 100, kNaN, lat, lon);  // NaN bearing: north
    EXPECT_GT(lat, 0.0);
    EXPECT_NEAR(lon, 0.0, 1e-12);

    const double start[2] = {47.26, 11.34};
    for (double brg : {0.0, 45.0, 135.0, 222.0, 300.0}) {
        global_get_destination(start[0], start[1], 250.0, brg, lat, lon);
        // The distance uses a 6371 km Earth, the destination a 6378.1 km one.
        EXPECT_NEAR(global_get_distance(start[0], start[1], lat, lon), 250.0 * 6371.0 / 6378.1,
                    0.01) << brg;
        EXPECT_NEAR(global_get_bearing(start[0], start[1], lat, lon), brg, 0.01) << brg;
    }
    // Across the date line the longitude goes beyond 180.
    global_get_destination(0, 179.9, 100, 90, lat, lon);
    EXPECT_GT(lon, 180.0);
}

TEST(Geo, BoundingBox)
{
    double n, e, s, w;
    global_get_bounding_box(50, 8, 100, n, e, s, w);
    EXPECT_GT(n, 50);
    EXPECT_LT(s, 50);
    EXPECT_GT(e, 8);
    EXPECT_LT(w, 8);
    EXPECT_NEAR(n - 50, 50 - s, 1e-3);
}

TEST(Geo, AngleInRange)
{
    EXPECT_TRUE(global_angle_in_range(10, 350, 20));
    EXPECT_FALSE(global_angle_in_range(30, 350, 20));
    EXPECT_FALSE(global_angle_in_range(20, 10, 20));
    EXPECT_FALSE(global_angle_in_range(10, 10, 20));
    EXPECT_TRUE(global_angle_in_range(15, 10, 20));
    EXPECT_TRUE(global_angle_in_range(355, 350, 20));
}

TEST(Geo, HeadingArithmetic)
{
    EXPECT_DOUBLE_EQ(global_add_angle(350, 20), 10);
    EXPECT_DOUBLE_EQ(global_add_angle(10, -20), 350);
    EXPECT_DOUBLE_EQ(global_add_angle(340, 20), 360);
    EXPECT_DOUBLE_EQ(global_add_angle(0, -720), 0);
    double h = 300;
    global_add_heading(h, 100);
    EXPECT_DOUBLE_EQ(h, 40);

    int ih = 359;
    global_turn_heading(ih, 1);
    EXPECT_EQ(ih, 0);
    global_turn_heading(ih, -1);
    EXPECT_EQ(ih, 359);
    ih = 10;
    global_turn_heading(ih, 0);
    EXPECT_EQ(ih, 10);
    global_turn_heading(ih, 725);
    EXPECT_EQ(ih, 15);

    EXPECT_EQ(global_get_turn_degrees(350, 10), 20.0f);
    EXPECT_EQ(global_get_turn_degrees(10, 10), 0.0f);
    EXPECT_EQ(global_get_turn_degrees(10, 360), 0.0f);
    EXPECT_EQ(global_get_turn_degrees(10.9f, 350.2f), 340.0f);

    double a = 725;
    global_wrap_360(a);
    EXPECT_DOUBLE_EQ(a, 5);
    a = -30;
    global_wrap_360(a);
    EXPECT_DOUBLE_EQ(a, 330);
    a = 360;
    global_wrap_360(a);
    EXPECT_DOUBLE_EQ(a, 360);
}

}  // namespace
