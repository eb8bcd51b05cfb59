// Vehicle paths: the taxi network of Altlichtenwarth (LOAR, 10 nodes and 10
// links of the fixture world), the runway-side route, the helipad row, the
// cut and the stop distances.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/geo.h"
#include "core/random.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/airport_flight_data.h"
#include "game/nearby_locations.h"
#include "simhost/world_host.h"

namespace {

namespace world = simhost::world;

constexpr double kRampLat = 48.66721705, kRampLon = 16.82551152;  // LOAR Ramp 1

class VehicleRoutesTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        world::set_reference(kRampLat, kRampLon);
        global_random_seed(99);
        loar_.icao_nr = "LOAR";
        ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar_, true, true));
        inputs_.position = {kRampLat, kRampLon, 130.0};
        inputs_.aircraft.max_weight = 1200.0f;
        inputs_.current = loar_;
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }

    bool is_network_node(const TaxiNode& n) const {
        for (const TaxiNode& node : loar_.taxi_nodes)
            if (!PositionDiffers(node, n)) return true;
        return false;
    }

    airport_location loar_;
    RouteInputs inputs_;
};

TEST_F(VehicleRoutesTest, TheNetworkKeepsLinkedNodesAndLinksStandAtTheirFirstNode) {
    ASSERT_EQ(loar_.taxi_nodes.size(), 10u);
    ASSERT_EQ(loar_.taxi_links.size(), 10u);
    std::vector<TaxiNode> links = loar_.taxi_links;
    PositionLinks(loar_.taxi_nodes, links);
    for (const TaxiNode& link : links) {
        const auto first = std::find_if(loar_.taxi_nodes.begin(), loar_.taxi_nodes.end(),
                                        [&](const TaxiNode& n) { return n.node_index == link.first_index; });
        ASSERT_NE(first, loar_.taxi_nodes.end());
        EXPECT_FALSE(PositionDiffers(*first, link));
    }
    // A missing first node stops the positioning: later links stay at 0/0.
    std::vector<TaxiNode> broken = loar_.taxi_links;
    broken[3].first_index = 99999;
    PositionLinks(loar_.taxi_nodes, broken);
    EXPECT_NE(broken[2].tr_lat, 0.0);
    EXPECT_EQ(broken[3].tr_lat, 0.0);
    EXPECT_EQ(broken[9].tr_lon, 0.0);

    TaxiNode a, b;
    a.tr_lat = 48.0;
    a.tr_lon = 16.0;
    b.tr_lat = 48.00005;
    b.tr_lon = 16.00005;
    EXPECT_FALSE(PositionDiffers(a, b));
    b.tr_lon = 16.00011;
    EXPECT_TRUE(PositionDiffers(a, b));
}

TEST_F(VehicleRoutesTest, StartNodesAreTheThreeNearestAndRoutesFollowTheNetwork) {
    GameLogic game(true);
    TaxiNode target;
    target.tr_lat = kRampLat;
    target.tr_lon = kRampLon;
    std::vector<TaxiNode> starts;
    game.FindStartNodes(starts, target, loar_);
    ASSERT_EQ(starts.size(), 3u);
    double last = 0.0;
    for (const TaxiNode& s : starts) {
        EXPECT_EQ(s.tr_bez, "#Taxinode_1");
        EXPECT_GE(s.value, last);
        last = s.value;
    }
    for (const TaxiNode& n : loar_.taxi_nodes) {
        if (std::none_of(starts.begin(), starts.end(), [&](const TaxiNode& s) { return s.node_index == n.node_index; })) {
            EXPECT_GE(global_get_distance(kRampLat, kRampLon, n.tr_lat, n.tr_lon), last);
        }
    }
    EXPECT_EQ(starts[0].node_index, 837) << "A_start lies at the ramp";

    std::vector<RouteCandidate> found;
    airport_location work = loar_;
    game.EnumerateRoutes(starts[0], work, found);
    ASSERT_FALSE(found.empty());
    for (const RouteCandidate& r : found) {
        for (const TaxiNode& n : r.nodes) EXPECT_TRUE(is_network_node(n));
    }

    TaxiNode start;
    std::vector<TaxiNode> path;
    ASSERT_TRUE(game.ChooseTaxiRoute(start, target, loar_, path));
    EXPECT_EQ(start.tr_bez, "#Taxinode_1");
    for (const TaxiNode& n : path) EXPECT_TRUE(is_network_node(n));
}

TEST_F(VehicleRoutesTest, ACarPathEndsBesideTheAircraftAndIsCutAtSixHundredMetres) {
    GameLogic game(true);
    std::vector<TaxiNode> path;
    double length = 0.0, stop = 0.0;
    ASSERT_TRUE(game.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop, &inputs_));
    EXPECT_DOUBLE_EQ(stop, 10.0);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0].tr_bez, "#FinalNode");
    const double d = global_get_distance(kRampLat, kRampLon, path[0].tr_lat, path[0].tr_lon) * 1e6;  // mm
    EXPECT_NEAR(d, 10.0, 0.5);
    EXPECT_NEAR(global_get_bearing(kRampLat, kRampLon, path[0].tr_lat, path[0].tr_lon), 40.0, 1.0) << "to the left";
    double sum = 0.0;
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].value, global_get_distance(path[i - 1].tr_lat, path[i - 1].tr_lon, path[i].tr_lat,
                                                       path[i].tr_lon), 1e-9);
        sum += path[i].value;
    }
    EXPECT_NEAR(length, sum, 1e-9);
    // Cut beyond 0.6 km: the generated end lies (total - 0.6) beyond the last node kept.
    EXPECT_TRUE(path.back().tr_bez.empty());
    EXPECT_TRUE(path.back().route_value_1 > 0.0);
    EXPECT_LE(length - path.back().value, 0.6);
    // The start node: a network node, or one within 15 m of the aircraft moved 20 m toward the route.
    const size_t s = path[1].tr_bez == "#FinalNode" ? 2 : 1;
    EXPECT_TRUE(path[s].tr_bez == "#Taxinode_1") << path[s].tr_bez;
    if (!is_network_node(path[s])) {
        const TaxiNode& near = loar_.taxi_nodes.at(7);  // A_start, 9 m from the ramp
        ASSERT_EQ(near.node_index, 837);
        EXPECT_NEAR(global_get_distance(near.tr_lat, near.tr_lon, path[s].tr_lat, path[s].tr_lon), 0.02, 1e-4);
    }
    for (size_t i = s + 1; i + 1 < path.size(); ++i) EXPECT_TRUE(is_network_node(path[i])) << i;
    EXPECT_EQ(game.car_target_lat, kRampLat);
}

TEST_F(VehicleRoutesTest, CutPathEndsInAGeneratedNode) {
    GameLogic game(true);
    std::vector<TaxiNode> path(4);
    for (size_t i = 0; i < path.size(); ++i) {
        global_get_destination(48.0, 16.0, 0.25 * static_cast<double>(i), 90.0, path[i].tr_lat, path[i].tr_lon);
        path[i].tr_bez = "n" + std::to_string(i);
    }
    std::vector<TaxiNode> car = path;
    game.CutPath(car, false);
    ASSERT_EQ(car.size(), 4u);
    EXPECT_EQ(car[2].tr_bez, "n2");
    EXPECT_TRUE(car[3].tr_bez.empty());
    // At (total - maximum) = 0.15 km beyond the last node kept, as the cut is defined.
    EXPECT_NEAR(global_get_distance(48.0, 16.0, car[3].tr_lat, car[3].tr_lon), 0.65, 3e-3);
    EXPECT_NEAR(car[3].route_value_1, 0.15, 3e-3);
    std::vector<TaxiNode> emergency = path;
    game.CutPath(emergency, true);
    EXPECT_EQ(emergency.size(), 4u);
    EXPECT_EQ(emergency[3].tr_bez, "n3") << "0.75 km stays whole in emergency mode";
    std::vector<TaxiNode> one(1, path[0]);
    game.CutPath(one, false);
    EXPECT_TRUE(one.empty());
}

// The aircraft stands at LOAR while the player's airport is another one (a
// location run behind, or a network to be found elsewhere): the car's route
// must run over the network of the airport around the aircraft.
TEST_F(VehicleRoutesTest, TheCarTakesTheAirportAroundTheAircraftNotThePlayers) {
    airport_location bern;
    bern.icao_nr = "LSZB";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(bern, true, true));
    ASSERT_GT(global_get_distance(kRampLat, kRampLon, bern.latitude, bern.longitude), 100.0);
    const auto overLoar = [&](const std::vector<TaxiNode>& path) {
        ASSERT_GE(path.size(), 4u);
        EXPECT_EQ(path[0].tr_bez, "#FinalNode");
        const size_t s = path[1].tr_bez == "#FinalNode" ? 2 : 1;
        EXPECT_EQ(path[s].tr_bez, "#Taxinode_1");
        ASSERT_LT(s + 2, path.size());
        for (size_t i = s + 1; i + 1 < path.size(); ++i) EXPECT_TRUE(is_network_node(path[i])) << i;
    };

    // Through the game's own state: the player's airport is Bern, the
    // location run found LOAR around the aircraft.
    {
        SCOPED_TRACE("the game's state");
        std::vector<airport_location> found(1);
        found[0].icao_nr = "LOAR";
        found[0].latitude = loar_.latitude;
        found[0].longitude = loar_.longitude;
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(kRampLat, kRampLon, found));
        ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
        ASSERT_TRUE(G_WRAPPER::SetCalcLocData(kRampLat, kRampLon, found));
        G_WRAPPER::SetCurrentAirport(bern);
        G_WRAPPER::SetAircraftPosition({kRampLat, kRampLon, 130.0});
        GameLogic game(true);
        std::vector<TaxiNode> path;
        double length = 0.0, stop = 0.0;
        ASSERT_TRUE(game.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop));
        overLoar(path);
    }

    // The search: LOAR found by its reference point alone (its runways taken
    // away), or by one runway end alone (its reference point 5 km off, the
    // other end moved 10 km); the player's airport is kept only when within
    // 4 km and with a network.
    airport_location bare = loar_;
    bare.runways.clear();
    const auto byEnd = [&](bool endA) {
        airport_location a = loar_;
        global_get_destination(loar_.latitude, loar_.longitude, 5.0, 0.0, a.latitude, a.longitude);
        RunwayData& r = a.runways.at(0);
        double& lat = endA ? r.rwy_lat_b : r.rwy_lat_a;
        double& lon = endA ? r.rwy_lon_b : r.rwy_lon_a;
        global_get_destination(lat, lon, 10.0, 0.0, lat, lon);
        return a;
    };
    airport_location elsewhere = loar_;  // far away, with a network of its own
    elsewhere.latitude += 1.0;
    for (auto* nodes : {&elsewhere.taxi_nodes, &elsewhere.taxi_links})
        for (TaxiNode& n : *nodes) n.tr_lat += 1.0;
    for (RunwayData& r : elsewhere.runways) r.rwy_lat_a += 1.0, r.rwy_lat_b += 1.0;
    // Fields without a network or runway: one nearer than LOAR's reference
    // point, one 3 km away.
    airport_location field, strip;
    field.icao_nr = "ZZFD";
    global_get_destination(kRampLat, kRampLon, 0.05, 200.0, field.latitude, field.longitude);
    strip.icao_nr = "ZZST";
    global_get_destination(kRampLat, kRampLon, 3.0, 200.0, strip.latitude, strip.longitude);
    struct Case {
        const char* name;
        airport_location current;
        std::vector<airport_location> near;
    };
    const Case cases[] = {
        {"by the reference point", bern, {bare}},
        {"by runway end A", bern, {byEnd(true)}},
        {"by runway end B", bern, {byEnd(false)}},
        {"the player's airport far, with a network", elsewhere, {loar_}},
        {"the player's airport near, without a network", strip, {loar_, strip}},
        {"the player's airport here, with a network", loar_, {field, loar_}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteInputs in = inputs_;
        in.current = c.current;
        in.near = c.near;
        GameLogic game(true);
        std::vector<TaxiNode> path;
        double length = 0.0, stop = 0.0;
        ASSERT_TRUE(game.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop, &in));
        overLoar(path);
    }
}

TEST(StopDistance, ByWeightClass) {
    struct Case {
        float kg;
        bool heli;
        double metres;
    };
    for (const Case& c : {Case{480, false, 8}, Case{481, false, 10}, Case{2000, false, 40}, Case{2001, false, 11},
                          Case{5700, false, 40}, Case{6000, false, 15}, Case{14000, false, 40},
                          Case{15000, false, 20}, Case{20000, false, 40}, Case{30000, false, 35},
                          Case{80000, false, 40}, Case{90000, true, 15}, Case{300, true, 15}}) {
        AircraftData plane;
        plane.max_weight = c.kg;
        plane.is_heli = c.heli;
        EXPECT_DOUBLE_EQ(GameLogic::StopDistanceFor(plane), c.metres) << c.kg;
    }
}

// An airport without a network: one runway 04/22 of 25 m, the aircraft
// abeam its middle 100 m to the side.
TEST_F(VehicleRoutesTest, WithoutANetworkTheCarComesAlongTheRunway) {
    airport_location field;
    field.icao_nr = "ZZRW";
    RunwayData rwy;
    global_get_destination(48.0, 16.0, 0.6, 220.0, rwy.rwy_lat_a, rwy.rwy_lon_a);
    global_get_destination(48.0, 16.0, 0.6, 40.0, rwy.rwy_lat_b, rwy.rwy_lon_b);
    rwy.rwy_bearing_a_b = 40.0;
    rwy.rwy_bearing_b_a = 220.0;
    rwy.rwy_width = 25.0;
    field.runways.push_back(rwy);
    field.latitude = 48.0;
    field.longitude = 16.0;
    RouteInputs in;
    global_get_destination(48.0, 16.0, 0.1, 130.0, in.position.latitude, in.position.longitude);
    in.position.heading = 300.0;
    in.aircraft.max_weight = 1000.0f;
    in.current = field;
    in.near = {field};
    world::set_reference(48.0, 16.0);
    GameLogic game(true);
    game.plane_local = true;
    std::vector<TaxiNode> path;
    double length = 0.0, stop = 0.0;
    ASSERT_TRUE(game.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop, &in));
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path[0].tr_bez, "#FinalNode");
    // Every node lies on the aircraft's side of the runway, 14.5 m from its centre line.
    for (size_t i = 2; i < path.size(); ++i) {
        const double along = global_get_bearing(48.0, 16.0, path[i].tr_lat, path[i].tr_lon);
        const double d = global_get_distance(48.0, 16.0, path[i].tr_lat, path[i].tr_lon);
        const double side = d * std::sin(global_deg_to_rad(along - 40.0)) * 1000.0;
        EXPECT_NEAR(side, 14.5, 0.5) << i;
    }
    // The far end comes last; the node nearest the aircraft next to the target.
    const auto dist = [&](const TaxiNode& n) {
        return global_get_distance(in.position.latitude, in.position.longitude, n.tr_lat, n.tr_lon);
    };
    EXPECT_LT(dist(path[1]), dist(path.back()));

    // A runway too far away gives nothing.
    RouteInputs far = in;
    global_get_destination(48.0, 16.0, 5.0, 130.0, far.position.latitude, far.position.longitude);
    GameLogic other(true);
    other.plane_local = true;
    EXPECT_FALSE(other.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop, &far));
}

TEST_F(VehicleRoutesTest, AHelicopterOnAHelipadGetsARowToItsLeft) {
    airport_location heliport;
    heliport.icao_nr = "ZZHP";
    heliport.latitude = 48.0;
    heliport.longitude = 16.0;
    RunwayData pad;
    global_get_destination(48.0, 16.0, 0.05, 0.0, pad.rwy_lat_a, pad.rwy_lon_a);
    heliport.runways.push_back(pad);
    GameLogic game(true);
    game.route_position = {48.0, 16.0, 10.0};
    game.aircraft.is_heli = true;
    game.near_airports = {heliport};
    std::vector<TaxiNode> row;
    ASSERT_TRUE(game.BuildRunwaySidePath(row));
    ASSERT_EQ(row.size(), 10u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_NEAR(global_get_distance(48.0, 16.0, row[i].tr_lat, row[i].tr_lon), 0.015 * (10 - i), 3e-4);
        EXPECT_NEAR(global_get_bearing(48.0, 16.0, row[i].tr_lat, row[i].tr_lon), 340.0, 0.01);
    }
    game.aircraft.is_heli = false;
    row.clear();
    EXPECT_FALSE(game.BuildRunwaySidePath(row)) << "an aeroplane skips a helipad";
}

// Wien-Schwechat (LOWW) has runways but no taxi network in the world data:
// its runway 11/29 and 16/34 as the airport file gives them.
TEST_F(VehicleRoutesTest, LowwGivesTheRunwaySideRoute) {
    add_airport(900, "LOWW", 48.1103, 16.5697);
    exec(LOC_DATA,
         "INSERT INTO ts_icao_runways VALUES (900, 900, 48.122815, 16.53337475, 48.109047, 16.57563875, " +
             std::to_string(global_get_bearing(48.122815, 16.53337475, 48.109047, 16.57563875)) + ", " +
             std::to_string(global_get_bearing(48.109047, 16.57563875, 48.122815, 16.53337475)) +
             ", 1, '11', 45.11, 1, 1);"
             "INSERT INTO ts_icao_runways VALUES (901, 900, 48.119781, 16.57818373, 48.088631, 16.59135173, " +
             std::to_string(global_get_bearing(48.119781, 16.57818373, 48.088631, 16.59135173)) + ", " +
             std::to_string(global_get_bearing(48.088631, 16.59135173, 48.119781, 16.57818373)) +
             ", 1, '16', 45.11, 1, 1);");
    airport_location loww;
    loww.icao_nr = "LOWW";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loww, true, true));
    ASSERT_TRUE(loww.taxi_nodes.empty());
    ASSERT_EQ(loww.runways.size(), 2u);
    // The aircraft 150 m north-east of 11/29, 0.8 of its length from the 11 end.
    const double midLat = 48.122815 + (48.109047 - 48.122815) * 0.8;
    const double midLon = 16.53337475 + (16.57563875 - 16.53337475) * 0.8;
    const double course = global_get_bearing(48.122815, 16.53337475, 48.109047, 16.57563875);
    RouteInputs in;
    global_get_destination(midLat, midLon, 0.15, course - 90.0, in.position.latitude, in.position.longitude);
    in.position.heading = 200.0;
    in.aircraft.max_weight = 1500.0f;
    in.current = loww;
    in.near = {loww};
    GameLogic game(true);
    game.plane_local = true;
    std::vector<TaxiNode> path;
    double length = 0.0, stop = 0.0;
    ASSERT_TRUE(game.BuildVehiclePath(nullptr, false, "", "", false, path, length, stop, &in));
    ASSERT_GE(path.size(), 4u);
    for (size_t i = 2; i < path.size(); ++i) {
        const double b = global_get_bearing(48.122815, 16.53337475, path[i].tr_lat, path[i].tr_lon);
        const double d = global_get_distance(48.122815, 16.53337475, path[i].tr_lat, path[i].tr_lon);
        EXPECT_NEAR(d * std::sin(global_deg_to_rad(b - course)) * 1000.0, -(45.11 / 2 + 2.0), 1.0)
            << i << ": beside 11/29 on the aircraft's side";
    }
}

}  // namespace

// In emergency mode an aircraft in the air sends the vehicles to the first end
// of the named runway to wait; a name no runway of the airport has makes no path.
TEST_F(VehicleRoutesTest, EmergencyVehiclesWaitAtTheFirstEndOfTheNamedRunway) {
    ASSERT_FALSE(loar_.runways.empty());
    const RunwayData rwy = loar_.runways.back();
    fshell_.agl = 300.0f;
    GameLogic game(true);
    std::vector<TaxiNode> path;
    double length = 0.0, stop = 0.0;
    ASSERT_TRUE(game.BuildVehiclePath(nullptr, true, "", rwy.rwy_bez, false, path, length, stop, &inputs_));
    EXPECT_TRUE(path.empty()) << "the emergency path stays on the object";
    EXPECT_DOUBLE_EQ(stop, 10.0);
    EXPECT_DOUBLE_EQ(game.emergency_stop_distance, 18.0);
    EXPECT_TRUE(game.wait_for_landing);
    EXPECT_EQ(game.emergency_target_lat, rwy.rwy_lat_a);
    EXPECT_EQ(game.emergency_target_lon, rwy.rwy_lon_a);
    ASSERT_GE(game.emergency_path.size(), 2u);
    EXPECT_EQ(game.emergency_path[0].tr_bez, "#FinalNode");
    EXPECT_LT(global_get_distance(rwy.rwy_lat_a, rwy.rwy_lon_a, game.emergency_path[0].tr_lat,
                                  game.emergency_path[0].tr_lon),
              0.0001);
    EXPECT_GT(length, 0.0);

    GameLogic other(true);
    EXPECT_FALSE(other.BuildVehiclePath(nullptr, true, "", "no such runway", false, path, length, stop, &inputs_));
    EXPECT_TRUE(other.emergency_path.empty());
    EXPECT_FALSE(other.wait_for_landing);
}

namespace {

// A straight row of nodes 30 m apart northwards, linked one to the next.
airport_location ChainNetwork(int count) {
    airport_location ap;
    for (int i = 1; i <= count; ++i) {
        TaxiNode n;
        n.node_index = n.first_index = i;
        global_get_destination(kRampLat, kRampLon, 0.03 * (i - 1), 0.0, n.tr_lat, n.tr_lon);
        ap.taxi_nodes.push_back(n);
        if (i > 1) {
            TaxiNode link;
            link.first_index = i - 1;
            link.second_index = i;
            ap.taxi_links.push_back(link);
        }
    }
    return ap;
}

// A square grid of nodes 30 m apart, linked to their east and north neighbours.
airport_location GridNetwork(int side) {
    airport_location ap;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            TaxiNode n;
            n.node_index = n.first_index = r * side + c + 1;
            double lat = 0.0, lon = 0.0;
            global_get_destination(kRampLat, kRampLon, 0.03 * r, 0.0, lat, lon);
            global_get_destination(lat, lon, 0.03 * c, 90.0, n.tr_lat, n.tr_lon);
            ap.taxi_nodes.push_back(n);
            TaxiNode link;
            link.first_index = n.node_index;
            if (c + 1 < side) {
                link.second_index = n.node_index + 1;
                ap.taxi_links.push_back(link);
            }
            if (r + 1 < side) {
                link.second_index = n.node_index + side;
                ap.taxi_links.push_back(link);
            }
        }
    }
    return ap;
}

double RouteKm(const std::vector<TaxiNode>& nodes, size_t count) {
    double km = 0.0;
    for (size_t i = 1; i < count; ++i)
        km += global_get_distance(nodes[i - 1].tr_lat, nodes[i - 1].tr_lon, nodes[i].tr_lat, nodes[i].tr_lon);
    return km;
}

}  // namespace

// A vehicle path never runs beyond 1 km of route, so a route keeps its nodes
// only up to the first one past 1 km: on large networks the routes found stay
// small while every link is still followed once.
TEST(RouteEnumeration, RoutesKeepTheirNodesUpToOneKilometre) {
    GameLogic game(true);
    airport_location chain = ChainNetwork(200);
    std::vector<RouteCandidate> found;
    game.EnumerateRoutes(chain.taxi_nodes.front(), chain, found);
    ASSERT_EQ(found.size(), 1u);
    const std::vector<TaxiNode>& row = found[0].nodes;
    ASSERT_EQ(row.size(), 35u) << "34 steps of 30 m: the first node past 1 km is the last kept";
    EXPECT_EQ(row.back().node_index, 36);
    EXPECT_GT(RouteKm(row, row.size()), 1.0);
    EXPECT_LE(RouteKm(row, row.size() - 1), 1.0);

    airport_location grid = GridNetwork(30);
    found.clear();
    game.EnumerateRoutes(grid.taxi_nodes[15 * 30 + 15], grid, found);
    ASSERT_GT(found.size(), 10u);
    size_t longRoutes = 0;
    for (const RouteCandidate& r : found) {
        ASSERT_FALSE(r.nodes.empty());
        EXPECT_LE(RouteKm(r.nodes, r.nodes.size() - 1), 1.0) << r.id;
        if (RouteKm(r.nodes, r.nodes.size()) > 0.5) ++longRoutes;
    }
    EXPECT_GT(longRoutes, 0u);

    // A long route is still chosen.
    TaxiNode target = grid.taxi_nodes[15 * 30 + 15];
    TaxiNode start;
    std::vector<TaxiNode> path;
    ASSERT_TRUE(game.ChooseTaxiRoute(start, target, grid, path));
    EXPECT_GT(RouteKm(path, path.size()), 0.5);
    EXPECT_LE(RouteKm(path, path.size() - 1), 1.0);
}

namespace {

// The network node of an index.
const TaxiNode& NodeById(const airport_location& ap, int32_t id) {
    const auto it = std::find_if(ap.taxi_nodes.begin(), ap.taxi_nodes.end(),
                                 [&](const TaxiNode& n) { return n.node_index == id; });
    if (it == ap.taxi_nodes.end()) throw std::runtime_error("no node " + std::to_string(id));
    return *it;
}

bool Linked(const airport_location& ap, int32_t a, int32_t b) {
    return std::any_of(ap.taxi_links.begin(), ap.taxi_links.end(), [&](const TaxiNode& l) {
        return (l.first_index == a && l.second_index == b) || (l.first_index == b && l.second_index == a);
    });
}

// Every node of a route is joined by a link to the node before it (the
// start node before the first) and stands at one of that link's ends.
void ExpectChain(const airport_location& ap, const TaxiNode& start, const std::vector<TaxiNode>& nodes) {
    int32_t prev = start.node_index;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int32_t id = nodes[i].node_index;
        EXPECT_TRUE(Linked(ap, prev, id)) << "node " << i << ": " << prev << " - " << id;
        EXPECT_TRUE(!PositionDiffers(NodeById(ap, id), nodes[i]) || !PositionDiffers(NodeById(ap, prev), nodes[i]))
            << "node " << i << " (" << id << ") stands off its link";
        prev = id;
    }
}

// Nodes 30 m apart: a row north from the ramp (1..spine), and spurs east
// from some of its nodes (spur s: ids 100 * s + 1 ...). The row's links come
// first, each link listed from the node nearer node 1.
struct Spur {
    int at;
    int count;
};
airport_location CombNetwork(int spine, std::initializer_list<Spur> spurs) {
    airport_location ap = ChainNetwork(spine);
    int s = 0;
    for (const Spur& spur : spurs) {
        ++s;
        int32_t prev = spur.at;
        for (int k = 1; k <= spur.count; ++k) {
            const TaxiNode& from = NodeById(ap, prev);
            TaxiNode n;
            n.node_index = n.first_index = 100 * s + k;
            global_get_destination(from.tr_lat, from.tr_lon, 0.03, 90.0, n.tr_lat, n.tr_lon);
            TaxiNode link;
            link.first_index = prev;
            link.second_index = n.node_index;
            ap.taxi_nodes.push_back(n);
            ap.taxi_links.push_back(link);
            prev = n.node_index;
        }
    }
    return ap;
}

std::vector<int32_t> Ids(const std::vector<TaxiNode>& nodes) {
    std::vector<int32_t> ids;
    for (const TaxiNode& n : nodes) ids.push_back(n.node_index);
    return ids;
}

std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> ids;
    for (int32_t i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

std::vector<int32_t> operator+(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A branch leaves the route at a node: it holds the route's nodes up to that
// node and goes on from it, so a vehicle driving it follows the links.
TEST(RouteEnumeration, EveryRouteAndEveryBranchIsAChainOfLinkedNodes) {
    GameLogic game(true);
    // A row of 12 with a spur of 15 at node 5, and one of 3 off the spur.
    airport_location tee = CombNetwork(12, {{5, 15}, {104, 3}});
    std::vector<RouteCandidate> found;
    game.EnumerateRoutes(tee.taxi_nodes.front(), tee, found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(Ids(found[0].nodes), Range(2, 5) + Range(101, 104) + Range(201, 203)) << "the spur's own branch";
    EXPECT_EQ(Ids(found[1].nodes), Range(2, 5) + Range(101, 115));
    EXPECT_EQ(Ids(found[2].nodes), Range(2, 12));
    for (const RouteCandidate& r : found) {
        SCOPED_TRACE(r.id);
        ExpectChain(tee, r.start, r.nodes);
    }

    // Every route from the middle of a grid, where most routes are branches.
    airport_location grid = GridNetwork(8);
    found.clear();
    game.EnumerateRoutes(grid.taxi_nodes[3 * 8 + 4], grid, found);
    ASSERT_GT(found.size(), 5u);
    for (const RouteCandidate& r : found) {
        SCOPED_TRACE(r.id);
        ASSERT_FALSE(r.nodes.empty());
        ExpectChain(grid, r.start, r.nodes);
    }

    // The chosen route: on the row with its spur only the spur's branches
    // run beyond 0.5 km, so each choice is a branch.
    TaxiNode target = tee.taxi_nodes.front();
    global_get_destination(target.tr_lat, target.tr_lon, 0.01, 180.0, target.tr_lat, target.tr_lon);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        global_random_seed(seed);
        TaxiNode start;
        std::vector<TaxiNode> path;
        ASSERT_TRUE(game.ChooseTaxiRoute(start, target, tee, path));
        EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](const TaxiNode& n) { return n.node_index > 100; }));
        ExpectChain(tee, start, path);
    }
    global_random_unseed();
}

// The routes keep their nodes only up to the first one past 1 km; the path a
// vehicle drives, cut to 1 km (emergency) or 0.6 km, is still the one the
// whole route gives, whichever route is chosen.
TEST(RouteEnumeration, KeepingNodesToOneKilometreLeavesTheVehiclePathAsTheWholeRouteGives) {
    GameLogic game(true);
    // A row of 60 (1.77 km) with a spur of 30 at 0.3 km and one of 10 at 1.5 km.
    airport_location comb = CombNetwork(60, {{11, 30}, {51, 10}});
    const TaxiNode& start = comb.taxi_nodes.front();
    // The whole routes: a branch is listed before the route it leaves.
    const std::vector<std::vector<int32_t>> whole = {
        Range(2, 51) + Range(201, 210),
        Range(2, 11) + Range(101, 130),
        Range(2, 60),
    };
    std::vector<RouteCandidate> found;
    game.EnumerateRoutes(start, comb, found);
    ASSERT_EQ(found.size(), whole.size());

    // The target 7 m beside the start node, as the path builder puts it.
    TaxiNode target;
    global_get_destination(start.tr_lat, start.tr_lon, 0.007, 270.0, target.tr_lat, target.tr_lon);
    target.tr_bez = "#FinalNode";
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        // Each node of the whole route stands where its link's first node
        // stands: the node it is reached from.
        std::vector<TaxiNode> all;
        int32_t prev = start.node_index;
        for (int32_t id : whole[i]) {
            TaxiNode n = NodeById(comb, prev);
            n.node_index = id;
            n.first_index = prev;
            n.second_index = id;
            all.push_back(n);
            prev = id;
        }
        ASSERT_GT(RouteKm(all, all.size()), 1.0);
        const std::vector<TaxiNode>& kept = found[i].nodes;
        ASSERT_LT(kept.size(), all.size());
        ASSERT_EQ(Ids(kept), std::vector<int32_t>(whole[i].begin(), whole[i].begin() + kept.size()));
        EXPECT_GT(RouteKm(kept, kept.size()), 1.0);
        EXPECT_LE(RouteKm(kept, kept.size() - 1), 1.0);

        for (bool emergency : {false, true}) {
            SCOPED_TRACE(emergency ? "emergency" : "car");
            std::vector<TaxiNode> fromKept = {target, start}, fromAll = {target, start};
            fromKept.insert(fromKept.end(), kept.begin(), kept.end());
            fromAll.insert(fromAll.end(), all.begin(), all.end());
            game.CutPath(fromKept, emergency);
            game.CutPath(fromAll, emergency);
            ASSERT_EQ(fromKept.size(), fromAll.size());
            for (size_t k = 0; k < fromAll.size(); ++k) {
                EXPECT_EQ(fromKept[k].node_index, fromAll[k].node_index) << k;
                EXPECT_EQ(fromKept[k].tr_lat, fromAll[k].tr_lat) << k;
                EXPECT_EQ(fromKept[k].tr_lon, fromAll[k].tr_lon) << k;
                EXPECT_EQ(fromKept[k].route_value_1, fromAll[k].route_value_1) << k;
            }
            ASSERT_GE(fromAll.size(), 3u);
            EXPECT_EQ(fromAll.back().node_index, 0) << "the route runs beyond the cut: it ends in a generated node";
            EXPECT_GT(fromAll.back().route_value_1, 0.0);
        }
    }
}
