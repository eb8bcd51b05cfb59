#include "core/geo.h"
#include "plugin/navaid_search.h"
#include "plugin_fixture.h"
#include "simhost/nav_host.h"

namespace {

using plugintest::BridgeTest;

class NavaidSearchTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        Write(root_ + "Custom Scenery/Test/Earth nav data/apt.dat",
              "I\n1100 Version\n\n"
              "1 400 0 0 KAAA Near Field\n1302 datum_lat 47.0000\n1302 datum_lon 8.0000\n"
              "1 400 0 0 KFAR Far Field\n1302 datum_lat 48.0000\n1302 datum_lon 8.0000\n"
              "1 400 0 0 KBBB Second Field\n1302 datum_lat 47.0500\n1302 datum_lon 8.0500\n"
              "99\n");
        Write(root_ + "Resources/default data/earth_nav.dat",
              "I\n1100 Version\n"
              "3 47.0100 8.0100 1000 11500 130 0.0 ABC Some VOR\n"
              "99\n");
        simhost::nav::reload();
    }
};

TEST_F(NavaidSearchTest, AirportsWithinTheRadiusInTheSimulatorsOrder) {
    const double lat = 47.0, lon = 8.0;
    std::vector<airport_location> out(3);  // earlier content goes
    ASSERT_TRUE(GetNearbyAirportNavaids(&lat, &lon, out, 20.0));
    ASSERT_EQ(out.size(), 2u);  // the VOR is skipped, KFAR is 111 km away
    EXPECT_EQ(out[0].icao_nr, "KAAA");
    EXPECT_EQ(out[1].icao_nr, "KBBB");
    EXPECT_EQ(out[1].latitude, static_cast<double>(47.05f));
    EXPECT_EQ(out[1].longitude, static_cast<double>(8.05f));
    EXPECT_NEAR(out[1].distance, global_get_distance(lat, lon, 47.05f, 8.05f), 1e-9);
    EXPECT_EQ(out[0].distance, 0.0);
}

TEST_F(NavaidSearchTest, BoundaryAndEmptyResults) {
    const double lat = 47.0, lon = 8.0;
    std::vector<airport_location> out(2);
    EXPECT_FALSE(GetNearbyAirportNavaids(&lat, &lon, out, 0.0));
    EXPECT_TRUE(out.empty());

    // An airport exactly at the radius is not taken.
    const double d = global_get_distance(lat, lon, 47.05f, 8.05f);
    ASSERT_TRUE(GetNearbyAirportNavaids(&lat, &lon, out, d));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].icao_nr, "KAAA");

    const double seaLat = 0.0, seaLon = -30.0;
    EXPECT_FALSE(GetNearbyAirportNavaids(&seaLat, &seaLon, out, 50.0));
    EXPECT_TRUE(out.empty());
}

}  // namespace
