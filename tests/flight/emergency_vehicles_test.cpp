// The emergency vehicles: departures, parking side by side, the scene clock
// while they wait for the landing, the start on the Altlichtenwarth network
// and a failed start while the passenger car drives.
#include <cmath>
#include <set>

#include "core/clock.h"
#include "core/geo.h"
#include "flight/world_scene_fixture.h"
#include "game/aircraft_position.h"
#include "game/airport_flight_data.h"
#include "game/nearby_locations.h"
#include "game/sim_services.h"
#include "support/seams.h"

namespace {

namespace world = simhost::world;

constexpr double kRampLat = 48.66721705, kRampLon = 16.82551152;  // LOAR Ramp 1
// Their turns depend on the frame time: frames as the simulator makes them.
constexpr float kFrame = 1.0f / 60.0f;

TaxiNode Node(double lat, double lon, double km, double bearing, const char* name = "") {
    TaxiNode n;
    global_get_destination(lat, lon, km, bearing, n.tr_lat, n.tr_lon);
    n.tr_bez = name;
    return n;
}

struct Sirens : SoundPort {
    std::vector<std::string> played;
    std::vector<bool> looped;
    void PlaySound(Int_3FPOINT, bool, const XString& file, double, bool, double, int32_t, bool, bool, bool,
                   bool, bool loop, float) override {
        played.push_back(file);
        looped.push_back(loop);
    }
};

class EmergencyVehiclesTest : public flighttest::WorldSceneTest {
protected:
    void SetUp() override {
        WorldSceneTest::SetUp();
        world::set_reference(kRampLat, kRampLon);
        zclock::SetSteadyNsForTest(int64_t{1000} * 1000000000);
        G_WRAPPER::StoreLoaderFlags(true, false, true, true);
        G_WRAPPER::SetAircraftPosition({kRampLat, kRampLon, 0.0});
    }

    void add_vehicles(int n) {
        const std::vector<int> ids = add_objects("Emergency/", n);
        for (int i = 0; i < n; ++i) {
            exec(USR_DATA, "INSERT INTO ts_emergency_zuord (emerg_id, obj_id, x_offset, z_offset, rotate_by) VALUES (" +
                               std::to_string(i + 1) + ", " + std::to_string(ids[static_cast<size_t>(i)]) +
                               ", 0, 0, 0)");
        }
    }
    // Five vehicles coming from 200 m south to a final node 10 m north of the aircraft.
    void stage_straight_path() {
        add_vehicles(5);
        GameLogic& g = *game_;
        g.emergency_path = {Node(kRampLat, kRampLon, 0.010, 0.0, "#FinalNode"), Node(kRampLat, kRampLon, 0.1, 180.0),
                            Node(kRampLat, kRampLon, 0.2, 180.0)};
        g.emergency_target_lat = kRampLat;
        g.emergency_target_lon = kRampLon;
        ASSERT_TRUE(g.EnsureObjectHandler()->SpawnEmergencyObjects(g.emergency_vehicles));
        g.emergency_active = true;
        g.car_spawned = false;  // no passenger car here
    }
    void frame(float seconds) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(static_cast<double>(seconds) * 1e9));
        game_->UpdateGroundServices(seconds);
    }
    bool all_arrived() const {
        for (const PlacedObject& v : game_->emergency_vehicles)
            if (!v.arrived) return false;
        return !game_->emergency_vehicles.empty();
    }
    // Local offset in metres (east, north) of a point from the aircraft.
    static std::pair<double, double> from_aircraft(double lat, double lon) {
        const world::Local a = world::to_local({kRampLat, kRampLon, 0});
        const world::Local p = world::to_local({lat, lon, 0});
        return {p.x - a.x, a.z - p.z};
    }

    Sirens sirens_;
    ScopedSeam<SoundPort> sound_{sirens_};
};

TEST_F(EmergencyVehiclesTest, TheyLeaveOneByOneAndParkSideBySide) {
    stage_straight_path();
    std::vector<double> departures;
    std::vector<size_t> order;  // vehicles in the order they left
    double t = 0.0;
    for (; t < 200.0 && !all_arrived(); t += kFrame) {
        std::vector<uint8_t> before;
        for (const PlacedObject& v : game_->emergency_vehicles) before.push_back(v.started);
        frame(kFrame);
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] || !game_->emergency_vehicles[i].started) continue;
            departures.push_back(t);
            order.push_back(i);
        }
    }
    ASSERT_TRUE(all_arrived()) << "after " << t << " s";
    ASSERT_EQ(departures.size(), 5u);
    EXPECT_EQ(departures[0], 0.0) << "the first leaves at once";
    for (size_t i = 1; i < departures.size(); ++i) {
        const double gap = departures[i] - departures[i - 1];
        EXPECT_GE(gap, 6.5 - 1e-6) << i;
        EXPECT_LE(gap, 10.0 + 2 * kFrame) << i;
    }
    const double offsets[] = {-15.0, 0.0, 15.0, 28.0, 41.0};
    const auto final = from_aircraft(game_->emergency_path[0].tr_lat, game_->emergency_path[0].tr_lon);
    std::set<std::string> sirenNames(sirens_.played.begin(), sirens_.played.end());
    double east = 1e9;
    for (size_t k = 0; k < 5; ++k) {
        const size_t i = order[k];
        const PlacedObject& v = game_->emergency_vehicles[i];
        EXPECT_NEAR(v.lateral_offset * 1000.0, offsets[k], 1e-9) << k;
        // Coming in northwards, the left is west.
        const auto place = from_aircraft(v.next_node.tr_lat, v.next_node.tr_lon);
        EXPECT_NEAR(place.first - final.first, -offsets[k], 0.05) << k;
        EXPECT_NEAR(place.second - final.second, 0.0, 0.05) << k;
        // Parked in a row from east to west, each short of its own place.
        const auto parked = from_aircraft(v.lat, v.lon);
        EXPECT_LT(parked.first, east - 5.0) << k;
        east = parked.first;
        EXPECT_LT(std::hypot(parked.first + offsets[k], parked.second), 18.5) << k;
        EXPECT_TRUE(sirenNames.count(v.sound_file)) << i;
        const PlacedObject& shown = game_->object_handler->scene_groups[0].objects[i];
        ASSERT_NE(shown.instance, nullptr) << i;
        EXPECT_NEAR(world::instance(shown.instance).position.x, v.last_x, 1e-3) << i;
    }
    for (size_t i = 0; i < sirens_.played.size(); ++i) {
        const std::string& s = sirens_.played[i];
        const bool known = s == "siren1.wav" || s == "siren2.wav" || s == "siren3.wav" || s == "siren4_long.wav" ||
                           s == "small_siren.wav" || s == "siren_horn.wav";
        EXPECT_TRUE(known) << s;
        EXPECT_EQ(sirens_.looped[i], s != "siren_horn.wav") << s << ": sirens loop, the horn sounds once";
    }
    EXPECT_TRUE(game_->emergency_hold);
}

TEST_F(EmergencyVehiclesTest, TheSceneClockStandsWhileTheyWaitForTheLanding) {
    stage_straight_path();
    game_->wait_for_landing = true;
    shell_.agl = 300.0f;  // airborne
    for (int i = 0; i < 24000; ++i) frame(kFrame);
    EXPECT_EQ(game_->emergency_elapsed, 0.0);
    EXPECT_TRUE(game_->emergency_active);
    EXPECT_TRUE(all_arrived());
    EXPECT_TRUE(game_->emergency_hold);

    // Landed: from the wait node they leave again, one after another, to the aircraft.
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    shell_.agl = 0.0f;
    frame(kFrame);
    EXPECT_FALSE(game_->wait_for_landing);
    ASSERT_EQ(game_->emergency_path.size(), 2u);
    EXPECT_EQ(game_->emergency_path[0].tr_bez, "#WaitNode");
    EXPECT_EQ(game_->emergency_path[1].tr_bez, "#FinalNode");
    EXPECT_EQ(game_->departed_count, 1u);
    EXPECT_FALSE(all_arrived());
    for (int i = 0; i < 3600 && !all_arrived(); ++i) frame(kFrame);
    EXPECT_TRUE(all_arrived());
    EXPECT_EQ(game_->departed_count, 5u);
    for (int i = 0; i < 18000 && game_->emergency_elapsed < 299.0; ++i) frame(kFrame);
    EXPECT_TRUE(game_->emergency_active);
    EXPECT_GT(game_->emergency_elapsed, 298.0);
    for (int i = 0; i < 120 && game_->emergency_active; ++i) frame(kFrame);
    EXPECT_FALSE(game_->emergency_active) << "removed after five minutes";
    EXPECT_TRUE(game_->emergency_vehicles.empty());
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(EmergencyVehiclesTest, ASceneOnTheNetworkStartsAndASecondStartRemovesIt) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    add_vehicles(3);
    ASSERT_TRUE(game_->ToggleEmergencyScene("", ""));
    EXPECT_TRUE(game_->emergency_active);
    EXPECT_EQ(shell_.count("StartGameLoop"), 1u);
    ASSERT_GE(game_->emergency_path.size(), 3u);
    EXPECT_EQ(game_->emergency_path[0].tr_bez, "#FinalNode");
    EXPECT_FALSE(game_->wait_for_landing) << "on the ground at the airport they drive to the aircraft";
    game_->UpdateGroundServices(0.0f);
    for (int i = 0; i < 18000 && !all_arrived(); ++i) frame(kFrame);
    ASSERT_TRUE(all_arrived());
    EXPECT_EQ(world::instance_count(), 3);
    for (const PlacedObject& v : game_->emergency_vehicles)
        EXPECT_LT(global_get_distance(v.lat, v.lon, kRampLat, kRampLon), 0.06);

    EXPECT_TRUE(game_->ToggleEmergencyScene("", ""));
    EXPECT_FALSE(game_->emergency_active);
    EXPECT_TRUE(game_->emergency_vehicles.empty());
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_TRUE(game_->object_handler->scene_groups.empty());
}

TEST_F(EmergencyVehiclesTest, AFlightResetRemovesTheVehiclesAndTheJumpers) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    add_vehicles(3);
    add_objects("Parachute/", 4);
    ASSERT_TRUE(game_->ToggleEmergencyScene("", ""));
    game_->UpdateGroundServices(0.0f);
    shell_.plane_y = 1100.0;
    game_->parachute_target = 2;
    game_->parachutes_active = true;
    // The vehicles show up as they leave, one after another.
    for (int i = 0; i < 3600 && world::instance_count() < 5; ++i) frame(kFrame);
    ASSERT_EQ(game_->parachutists.size(), 2u);
    EXPECT_TRUE(game_->emergency_active);
    ASSERT_EQ(world::instance_count(), 5);

    game_->ResetFlight();
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_TRUE(game_->emergency_vehicles.empty());
    EXPECT_TRUE(game_->object_handler->scene_groups.empty());
    for (const ObjectGroup& g : game_->object_handler->groups) EXPECT_NE(g.name, "Parachute");
}

TEST_F(EmergencyVehiclesTest, AFailedStartWhileTheCarDrivesLetsTheCarArrive) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    add_objects("RampStarts/Vehicles/Car/", 2);
    GameLogic& g = *game_;
    g.mission_type = 1;
    g.EnsureObjectHandler()->SetPaxData(1, 3, 300);
    ASSERT_TRUE(g.CalcWayToDriveNow(false, "", "", false));
    const std::vector<TaxiNode> path = g.car_path;
    g.car_moving = true;
    g.state = 7;
    g.car_node_index = 1;
    g.StartCar(false);
    ASSERT_TRUE(g.car_spawned);
    g.UpdateGroundServices(0.0f);
    for (int i = 0; i < 40; ++i) g.UpdateGroundServices(0.05f);
    ASSERT_EQ(g.state, 7);

    // No emergency objects; then objects but no airport of that name.
    EXPECT_FALSE(g.ToggleEmergencyScene("", ""));
    add_vehicles(2);
    EXPECT_FALSE(g.ToggleEmergencyScene("ZZZZ", "09"));
    EXPECT_FALSE(g.emergency_active);
    EXPECT_EQ(shell_.stop_game_loop, 0) << "the car still needs the fast loop";
    EXPECT_EQ(g.car_path.size(), path.size());
    EXPECT_TRUE(g.object_handler->scene_groups.empty());

    int frames = 0;
    for (; frames < 20000 && g.state == 7; ++frames) g.UpdateGroundServices(0.05f);
    ASSERT_EQ(g.state, 8) << "the car arrived";
    EXPECT_LE(global_get_distance(g.car_pos_node.tr_lat, g.car_pos_node.tr_lon, kRampLat, kRampLon),
              g.stop_distance / 1000.0 + 0.003);

    // Once the car is gone, a failed start stops the fast loop.
    g.object_handler->RemoveGroup("MovingCar");
    g.car_spawned = false;
    EXPECT_FALSE(g.ToggleEmergencyScene("ZZZZ", "09"));
    EXPECT_EQ(shell_.stop_game_loop, 1);
}

// A location database that fails while the named airport loads: the scene
// does not start and leaves nothing behind.
TEST_F(EmergencyVehiclesTest, AnAirportThatFailsToLoadStartsNoScene) {
    add_vehicles(2);
    exec(LOC_DATA, "DROP TABLE ts_icao_taxi_nodes");
    bool started = true;
    EXPECT_NO_THROW(started = game_->ToggleEmergencyScene("LOAR", "09"));
    EXPECT_FALSE(started);
    EXPECT_FALSE(game_->emergency_active);
    EXPECT_TRUE(game_->emergency_vehicles.empty());
    EXPECT_TRUE(game_->emergency_path.empty());
    ASSERT_NE(game_->object_handler, nullptr);
    EXPECT_TRUE(game_->object_handler->scene_groups.empty());
    EXPECT_EQ(world::instance_count(), 0);
}

// The landing sends the waiting vehicles on to the aircraft; the passenger
// car already on its way keeps its path and stop distance and arrives.
TEST_F(EmergencyVehiclesTest, TheLandingLeavesTheDrivingCarOnItsWay) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    add_objects("RampStarts/Vehicles/Car/", 2);
    add_vehicles(2);
    GameLogic& g = *game_;
    g.mission_type = 1;
    g.EnsureObjectHandler()->SetPaxData(1, 3, 300);
    ASSERT_TRUE(g.CalcWayToDriveNow(false, "", "", false));
    const std::vector<TaxiNode> path = g.car_path;
    const double stop = g.stop_distance;
    g.car_moving = true;
    g.state = 7;
    g.car_node_index = 1;
    g.StartCar(false);
    ASSERT_TRUE(g.car_spawned);
    g.UpdateGroundServices(0.0f);
    for (int i = 0; i < 40; ++i) g.UpdateGroundServices(0.05f);
    ASSERT_EQ(g.state, 7);

    // The vehicles wait at a runway end 400 m away; the aircraft is on the ground.
    g.emergency_path = {Node(kRampLat, kRampLon, 0.4, 90.0, "#FinalNode"), Node(kRampLat, kRampLon, 0.5, 90.0),
                        Node(kRampLat, kRampLon, 0.6, 90.0)};
    global_get_destination(kRampLat, kRampLon, 0.4, 90.0, g.emergency_target_lat, g.emergency_target_lon);
    ASSERT_TRUE(g.object_handler->SpawnEmergencyObjects(g.emergency_vehicles));
    g.emergency_active = true;
    g.wait_for_landing = true;
    g.emergency_hold = true;
    g.UpdateGroundServices(0.05f);
    ASSERT_FALSE(g.wait_for_landing);
    ASSERT_EQ(g.emergency_path.size(), 2u);
    EXPECT_EQ(g.emergency_path[0].tr_bez, "#WaitNode");
    EXPECT_EQ(g.car_path.size(), path.size());
    EXPECT_EQ(g.stop_distance, stop);

    for (int frames = 0; frames < 20000 && g.state == 7; ++frames) g.UpdateGroundServices(0.05f);
    ASSERT_EQ(g.state, 8) << "the car arrived";
    EXPECT_LE(global_get_distance(g.car_pos_node.tr_lat, g.car_pos_node.tr_lon, kRampLat, kRampLon),
              stop / 1000.0 + 0.003);
}

TEST_F(EmergencyVehiclesTest, JumpersLeaveTheDrivingCarOnItsWay) {
    airport_location loar;
    loar.icao_nr = "LOAR";
    ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
    G_WRAPPER::SetCurrentAirport(loar);
    add_objects("RampStarts/Vehicles/Car/", 2);
    add_objects("Parachute/", 2);
    GameLogic& g = *game_;
    g.mission_type = 1;
    g.EnsureObjectHandler()->SetPaxData(1, 3, 300);
    ASSERT_TRUE(g.CalcWayToDriveNow(false, "", "", false));
    g.car_moving = true;
    g.state = 7;
    g.car_node_index = 1;
    g.StartCar(false);
    g.UpdateGroundServices(0.0f);
    // Jumpers 3 km east of the car, 1000 m above the ground.
    shell_.plane_x = 3000.0;
    shell_.plane_y = 1100.0;
    g.parachute_target = 2;
    g.parachutes_active = true;
    double step = 0.0;
    int frames = 0;
    for (; frames < 20000 && g.state == 7; ++frames) {
        const double x = g.car_x, z = g.car_z;
        g.UpdateGroundServices(0.05f);
        step = std::max(step, std::hypot(g.car_x - x, g.car_z - z));
    }
    ASSERT_EQ(g.parachutists.size(), 2u);
    ASSERT_EQ(g.state, 8) << "the car arrived";
    EXPECT_LT(step, 2.0) << "the car never leaps";
    EXPECT_LT(g.car_y, 200.0);
    EXPECT_LE(global_get_distance(g.car_pos_node.tr_lat, g.car_pos_node.tr_lon, kRampLat, kRampLon),
              g.stop_distance / 1000.0 + 0.003);

    // Once the car is gone the camera follows the last jumper.
    g.object_handler->RemoveGroup("MovingCar");
    g.car_spawned = false;
    ASSERT_FALSE(g.parachutists.back().landed);
    g.UpdateGroundServices(0.05f);
    EXPECT_EQ(g.car_x, g.parachutists.back().x);
    EXPECT_EQ(g.car_y, g.parachutists.back().y);
}

}  // namespace
