// The landing-site checks of the tablet over the arrival airport's own
// reference point and runway ends.
#include <gtest/gtest.h>

#include "views/tablet/mission_tablet.h"

namespace {

// A point km kilometres north of (lat, lon).
double North(double lat, double km) { return lat + km / 111.195; }

WindowDesc TabletRec() {
    WindowDesc r;
    r.name = "XTablet";
    r.width = 255;
    r.height = 440;
    return r;
}

TEST(TabletProximity, ArrivalAirportPointAndRunwayEnds) {
    XMissionTablet tablet(TabletRec());
    airport_location& ap = tablet.ArrivalAirport();
    ap.icao_nr = "";  // no neighbour search
    ap.latitude = 47.0;
    ap.longitude = 8.0;
    RunwayData rwy;
    rwy.rwy_lat_a = North(47.0, -5.1);
    rwy.rwy_lon_a = 8.0;
    rwy.rwy_lat_b = North(47.0, -3.0);
    rwy.rwy_lon_b = 8.0;
    ap.runways.push_back(rwy);

    struct Case { double km; bool at; };
    const Case cases[] = {
        {3.9, true},   // reference point
        {4.1, false},  // north: far from the point and the runway
        {-4.1, true},  // south: 1.1 km from runway end b
        {-9.2, false}, // 4.1 km past runway end a
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tablet.IsNearDestination(North(47.0, c.km), 8.0), c.at) << c.km;
    }
    tablet.SetFerryLeg(true);
    EXPECT_TRUE(tablet.IsNearDestination(10.0, 10.0));
}

}  // namespace
