// The size class of an imported airport from its runways, ramp starts and
// taxi network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/import/airport_loader.h"

namespace {

constexpr double kKmPerDegree = 6371.0 * 3.14159265358979323846 / 180.0;

RunwayData Runway(double lengthKm, double width, int surface, int type = 1)
{
    RunwayData r;
    r.rwy_type = type;
    r.rwy_lat_a = 46.0;
    r.rwy_lon_a = 7.0;
    r.rwy_lat_b = type == 3 ? 0.0 : 46.0 + lengthKm / kKmPerDegree;
    r.rwy_lon_b = type == 3 ? 0.0 : 7.0;
    r.rwy_width = width;
    r.surface_type = surface;
    return r;
}

RampStartData Ramp(const std::string& types)
{
    RampStartData r;
    r.aircraft_types = types;
    return r;
}

struct SizeCase {
    const char* label;
    std::vector<RunwayData> runways;
    std::vector<std::string> rampTypes;
    bool global;
    int size;
};

TEST(AirportSize, Classes)
{
    const std::vector<SizeCase> cases = {
        {"3.5 km x 45 m, heavy and turboprops: class 5 capped to 4 (one runway)",
         {Runway(3.5, 45, 1)}, {"heavy|jets", "turboprops"}, false, 5},
        {"the same without heavy: class 3", {Runway(3.5, 45, 1)}, {"jets|turboprops"}, false, 4},
        {"without heavy and turboprops: class 2", {Runway(3.5, 45, 1)}, {"jets|props"}, false, 3},
        {"a second runway lifts the cap", {Runway(3.5, 45, 1), Runway(1.0, 10, 1)},
         {"heavy|turboprops"}, false, 6},
        {"a helipad counts as a second runway record", {Runway(3.5, 45, 1), Runway(0, 0, 1, 3)},
         {"heavy|turboprops"}, false, 6},
        {"longer than 4 km and exactly 30 m wide: class 3", {Runway(4.5, 30, 2), Runway(1.0, 10, 2)},
         {"heavy|turboprops"}, false, 4},
        {"2 km and 20 m: class 2", {Runway(2.0, 20, 1)}, {}, false, 3},
        {"grass only: unpaved", {Runway(1.5, 30, 3), Runway(0.8, 20, 5)}, {}, false, 1},
        {"no runway at all", {}, {}, false, 1},
        {"helipads only", {Runway(0, 0, 1, 3)}, {}, false, 1},
        {"global without features, unpaved", {Runway(1.5, 30, 3)}, {}, true, 8},
        {"global without features, paved and shorter than 0.8 km", {Runway(0.7, 20, 1)}, {}, true, 9},
        {"global without features, paved and longer: its runway class", {Runway(1.0, 20, 1)}, {}, true, 3},
        {"global with ramp starts keeps its class", {Runway(0.7, 20, 1)}, {"props"}, true, 3},
        {"global with a helipad: no 8 or 9", {Runway(1.5, 30, 3), Runway(0, 0, 1, 3)}, {}, true, 1},
        {"an asphalt code of the 1200 format is paved", {Runway(2.5, 45, 21)}, {"heavy|turboprops"}, false, 5},
        {"a concrete code of the 1200 format is paved", {Runway(2.5, 20, 52)}, {}, false, 3},
    };
    for (const SizeCase& c : cases) {
        AptAirport ap;
        ap.runways = c.runways;
        for (const std::string& types : c.rampTypes) {
            ap.ramp_starts.push_back(Ramp(types));
        }
        ap.global = c.global;
        EXPECT_EQ(AirportLoader::CalcAirportSize(ap), c.size) << c.label;
        EXPECT_EQ(ap.size, c.size) << c.label;
    }
}

TEST(AirportSize, GlobalRulesNeedNoTaxiNodesOrLinearFeatures)
{
    AptAirport ap;
    ap.global = true;
    ap.runways = {Runway(0.7, 20, 1)};
    ap.taxi_nodes.emplace_back();
    EXPECT_EQ(AirportLoader::CalcAirportSize(ap), 3);
    ap.taxi_nodes.clear();
    ap.has_linear_features = true;
    EXPECT_EQ(AirportLoader::CalcAirportSize(ap), 3);
}

TEST(AirportSize, PavedSurfaces)
{
    for (int code : {0, 1, 2, 13, 15, 20, 27, 38, 50, 53, 57}) {
        EXPECT_TRUE(AirportLoader::IsPavedSurface(code)) << code;
    }
    for (int code : {3, 4, 5, 12, 14, 19, 39, 49, 58}) {
        EXPECT_FALSE(AirportLoader::IsPavedSurface(code)) << code;
    }
}

}  // namespace
