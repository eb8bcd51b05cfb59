// The moving car's kinematics and arrival, and the sounds of the ground
// services recorded through the sound port.
#include <cmath>

#include "core/geo.h"
#include "core/random.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/sim_services.h"
#include "simhost/world_host.h"
#include "support/seams.h"

namespace {

namespace world = simhost::world;

constexpr double kLat = 48.0, kLon = 16.0;

TaxiNode At(double km, double bearing, const char* name = "") {
    TaxiNode n;
    global_get_destination(kLat, kLon, km, bearing, n.tr_lat, n.tr_lon);
    n.tr_bez = name;
    return n;
}

class CarTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        world::set_reference(kLat, kLon);
        GameLogic& g = *game_;
        g.car_pos_node = At(0, 0);
        g.car_x = g.car_y = g.car_z = 0.0;
        g.car_final_leg = false;
        g.car_turn_span = 0.008;
    }
};

TEST_F(CarTest, AHeadingLessThanADegreeOffSnapsAndTheCarSpeedsUp) {
    GameLogic& g = *game_;
    g.car_next_node = At(0.2, 45.0);
    for (double speed : {30.0, 35.0}) {
        g.car_pos_node = At(0, 0);
        g.car_x = g.car_y = g.car_z = 0.0;
        g.car_speed = speed;
        double heading = 45.0 - 0.9;
        EXPECT_TRUE(g.StepCar(0.015f, g.car_pos_node, heading));
        EXPECT_NEAR(heading, global_get_bearing(kLat, kLon, g.car_next_node.tr_lat, g.car_next_node.tr_lon), 1e-6);
        EXPECT_DOUBLE_EQ(g.car_speed, speed == 30.0 ? 32.0 : 35.0);
    }
}

TEST_F(CarTest, ASharpTurnSlowsTheCarByHalfAKilometrePerHourPerFrame) {
    GameLogic& g = *game_;
    g.car_next_node = At(0.1, 90.0);
    g.car_speed = 35.0;
    double heading = 0.0;
    std::vector<double> speeds;
    for (int frame = 0; frame < 80 && heading < 80.0; ++frame) {
        ASSERT_TRUE(g.StepCar(0.015f, g.car_pos_node, heading));
        speeds.push_back(g.car_speed);
    }
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_DOUBLE_EQ(speeds[0], 34.5);
    EXPECT_DOUBLE_EQ(speeds[1], 34.0);
    EXPECT_GE(*std::min_element(speeds.begin(), speeds.end()), 5.0);
    EXPECT_GT(heading, 0.0) << "turned right, the shorter way";
}

TEST_F(CarTest, TurnsTakeTheShorterWayRound) {
    GameLogic& g = *game_;
    struct Case {
        double from, course;
        bool right;
    };
    for (const Case& c : {Case{350, 10, true}, Case{10, 350, false}}) {
        g.car_pos_node = At(0, 0);
        g.car_x = g.car_y = g.car_z = 0.0;
        g.car_speed = 35.0;
        g.car_next_node = At(0.1, c.course);
        double heading = c.from;
        g.StepCar(0.015f, g.car_pos_node, heading);
        const double moved = std::remainder(heading - c.from, 360.0);
        EXPECT_EQ(moved > 0, c.right) << c.from << " -> " << c.course << ": " << heading;
    }
}

TEST_F(CarTest, ArrivalAtTheStopDistanceParksTheCarAndBoardingStarts) {
    GameLogic& g = *game_;
    g.car_target_lat = kLat;
    g.car_target_lon = kLon;
    g.car_pos_node = At(0.008, 180.0);
    g.stop_distance = 10.0;
    g.car_path = {At(0, 90, "#FinalNode"), At(0.01, 180), At(0.05, 180), At(0.1, 180), At(0.2, 180)};
    g.car_node_index = 3;
    g.car_next_node = g.car_path[2];
    g.car_moving = true;
    g.car_speed = 20.0;
    g.frame_time = 0.015f;
    g.state = 7;
    g.MoveCar();
    EXPECT_EQ(g.state, 8);
    EXPECT_FALSE(g.car_moving);
    EXPECT_DOUBLE_EQ(g.car_speed, 0.0);
    ASSERT_EQ(g.car_path.size(), 3u) << "cut back to the nodes driven through";
    EXPECT_EQ(g.car_path.back().tr_lat, At(0.2, 180).tr_lat);
}

TEST_F(CarTest, AFinishedDeliveryTurnsAwayToAReturnNodeOnTheRight) {
    GameLogic& g = *game_;
    G_WRAPPER::SetAircraftPosition({kLat, kLon, 0.0});
    g.car_target_lat = kLat;
    g.car_target_lon = kLon;
    g.car_pos_node = At(0.005, 180.0);
    g.car_path = {At(0.005, 180.0, "#FinalNode"), At(0.0052, 180.0, "#FinalNode"), At(0.05, 180), At(0.1, 180),
                  At(0.2, 180)};
    g.stop_distance = 2.0;  // not arrived by distance: the path runs out
    g.car_node_index = 5;
    g.car_next_node = g.car_path[0];
    g.car_moving = true;
    g.frame_time = 0.0f;
    g.state = 7;
    g.MoveCar();
    EXPECT_FALSE(g.car_moving);
    ASSERT_EQ(g.car_path.size(), 4u);
    EXPECT_EQ(g.car_path[0].tr_bez, "#ReturnNode");
    EXPECT_EQ(g.car_path[1].tr_bez, "");
    const double d = global_get_distance(g.car_pos_node.tr_lat, g.car_pos_node.tr_lon, g.car_path[0].tr_lat,
                                         g.car_path[0].tr_lon);
    EXPECT_NEAR(d, 0.010, 0.0002);
    EXPECT_NEAR(global_get_bearing(g.car_pos_node.tr_lat, g.car_pos_node.tr_lon, g.car_path[0].tr_lat,
                                   g.car_path[0].tr_lon),
                90.0, 1.0);

    // Sent back: a trip starts with the final-leg flag cleared.
    g.EnsureObjectHandler();
    g.mission_type = 1;
    g.car_final_leg = true;
    EXPECT_TRUE(g.StartCar(true));
    EXPECT_FALSE(g.car_final_leg);
    EXPECT_TRUE(g.car_returning);
    EXPECT_EQ(g.car_next_node.tr_bez, "#ReturnNode");
}

// The sound requests, as the sound port receives them.
struct RecordedSound : SoundPort {
    struct Request {
        Int_3FPOINT point;
        std::string file;
        double a, b, pitch;
        int32_t id;
        bool loop;
    };
    std::vector<Request> played;
    std::vector<std::string> stopped;
    void PlaySound(Int_3FPOINT point, bool, const XString& file, double volume, bool, double pitch, int32_t id,
                   bool, bool, bool, bool, bool loop, float) override {
        played.push_back({point, file, volume, 0.0, pitch, id, loop});
    }
    void StopWav(const XString& file) override { stopped.push_back(file); }
};

class SoundsTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        G_WRAPPER::StoreLoaderFlags(false, false, true, true);
        G_WRAPPER::SetPlayChatterSounds(true);
        G_WRAPPER::SetAircraftPosition({kLat, kLon, 0.0});
        global_random_seed(7);
    }
    void TearDown() override {
        global_random_unseed();
        CarTest::TearDown();
    }
    RecordedSound sound_;
    ScopedSeam<SoundPort> seam_{sound_};
};

TEST_F(SoundsTest, TwelvePassengersClickSevenBeltsAtTheirSeatsAndFiveAtTheAircraft) {
    game_->passenger_count = 12;
    for (int i = 0; i < 13; ++i) game_->PlayBeltSound();
    EXPECT_TRUE(game_->belts_done);
    ASSERT_EQ(sound_.played.size(), 12u);
    const double seats[][2] = {{90, 0.1}, {270, 2.0}, {90, 2.5}, {270, 2.7}, {90, 2.9}, {270, 3.2}, {90, 3.2}};
    for (size_t i = 0; i < 12; ++i) {
        const auto& r = sound_.played[i];
        const double h = i < 7 ? seats[i][0] : 180.0;
        const double k = i < 7 ? seats[i][1] : 0.0;
        EXPECT_NEAR(r.point.x, std::sin(global_deg_to_rad(h)) * k, 1e-3) << i;
        EXPECT_NEAR(r.point.z, std::cos(global_deg_to_rad(h)) * k, 1e-3) << i;
        EXPECT_NEAR(r.point.y, 1.0, 1e-3) << i;
        EXPECT_EQ(r.file, "belt" + std::to_string(r.id) + ".wav") << i;
    }

    // With the boarding sounds off the first call counts every passenger as done.
    G_WRAPPER::StoreLoaderFlags(false, false, false, true);
    game_->belts_played = 0;
    game_->PlayBeltSound();
    EXPECT_EQ(game_->belts_played, 12);
    EXPECT_EQ(sound_.played.size(), 12u);
}

TEST_F(SoundsTest, ChatterOnlyForTwoToNinePassengersAndStopsAll) {
    for (int pax : {1, 10}) {
        game_->passenger_count = pax;
        game_->PlayCabinChatter(false);
    }
    EXPECT_TRUE(sound_.played.empty());
    game_->passenger_count = 6;
    game_->PlayCabinChatter(false);
    ASSERT_EQ(sound_.played.size(), 1u);
    EXPECT_NEAR(sound_.played[0].point.x, 0.0, 1e-6) << "six passengers: at the pilot";
    EXPECT_DOUBLE_EQ(sound_.played[0].a, -0.4) << "three or more: the second value";
    EXPECT_GE(game_->chatter_interval, 600.0);
    game_->PlayCabinChatter(false);
    EXPECT_EQ(sound_.played.size(), 1u) << "the interval holds";
    game_->StopCabinChatter();
    EXPECT_EQ(sound_.stopped.size(), 8u);
    game_->StopCabinChatter();
    EXPECT_EQ(sound_.stopped.size(), 8u);
}

TEST_F(SoundsTest, TheFastTickDrivesTheCarAndItsEngine) {
    GameLogic& g = *game_;
    g.car_spawned = true;
    g.car_moving = false;
    g.car_object_is_bus = true;
    g.ground_services_started = false;
    g.UpdateGroundServices(0.015f);
    EXPECT_TRUE(sound_.played.empty()) << "the first tick after a reset does nothing else";
    g.UpdateGroundServices(0.015f);
    g.UpdateGroundServices(0.015f);
    ASSERT_EQ(sound_.played.size(), 2u);
    EXPECT_EQ(sound_.played[0].file, "bus.wav");
    EXPECT_TRUE(sound_.played[0].loop) << "the engine loops while the car drives";
    EXPECT_TRUE(g.sound_player_ran);
    g.car_spawned = false;
    g.UpdateGroundServices(0.015f);
    EXPECT_EQ(sound_.stopped, (std::vector<std::string>{"bus.wav"}));
    g.StopAllServiceSounds();
    EXPECT_EQ(sound_.stopped.size(), 11u);
}

}  // namespace
