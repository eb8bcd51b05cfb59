// A departure from Altlichtenwarth with the ramp objects and boarding sounds
// on: the car drives the taxi network to the aircraft, stops at its stop
// distance, the passengers stand beside the aircraft, and no object is left
// once the game object is gone.
#include <cmath>

#include "core/geo.h"
#include "core/random.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/nearby_locations.h"
#include "simhost/world_host.h"

namespace {

namespace world = simhost::world;

constexpr double kRampLat = 48.66721705, kRampLon = 16.82551152;  // LOAR Ramp 1

class RampDepartureTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        global_random_seed(3);
        world::set_reference(kRampLat, kRampLon);
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        int id = 1;
        for (const std::string folder : {"RampStarts/Vehicles/Car/", "RampStarts/Pax/Casual/", "RampStarts/Luggage/Casual/"}) {
            const std::string dir = root_ + "objects/" + folder;
            for (int i = 0; i < 4; ++i, ++id) {
                const std::string name = "o" + std::to_string(id) + ".obj";
                write(dir + name, "I\n800\nOBJ\n");
                exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                               "VALUES (" + std::to_string(id) + ", 0, '" + name + "', '" + folder + "', 0, '" + dir +
                                   "')");
            }
        }
        G_WRAPPER::StoreLoaderFlags(true, false, true, true);
        airport_location loar;
        loar.icao_nr = "LOAR";
        ASSERT_TRUE(G_WRAPPER::SetIcaoData(loar, true, true));
        G_WRAPPER::SetCurrentAirport(loar);
        G_WRAPPER::SetAircraftPosition({kRampLat, kRampLon, 130.0});

        G_WRAPPER::SetTimeMashineOffset(15);
        add_leg(3, zclock::WallSeconds() + 1215);
        add_mission(30, 3, 3, 240, 60, 1);
        std::vector<uint32_t> ids;
        airport_location dep, dest;
        ASSERT_EQ(game_->Load(ids, dep, dest), 1u);
        ActiveLegInfo leg;
        FlightCallback callback = game_->flight_callback;
        ASSERT_TRUE(game_->StartLeg(callback, leg));
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }
};

TEST_F(RampDepartureTest, TheCarDrivesTheNetworkAndThePassengersStandAtTheRamp) {
    tick();
    ASSERT_EQ(game_->state, 499);
    start_route();
    tick();
    ASSERT_EQ(game_->state, 6) << "a route over the network was found";
    ASSERT_GE(game_->car_path.size(), 3u);
    tick();
    ASSERT_EQ(game_->state, 7);
    ASSERT_TRUE(game_->car_spawned);
    EXPECT_EQ(world::instance_count(), 1) << "the car";
    double closest = 1e9;
    int frames = 0;
    game_->UpdateGroundServices(0.0f);  // the first tick after the reset
    for (; frames < 20000 && game_->state == 7; ++frames) {
        game_->UpdateGroundServices(0.05f);
        closest = std::min(closest, global_get_distance(game_->car_pos_node.tr_lat, game_->car_pos_node.tr_lon,
                                                        kRampLat, kRampLon));
    }
    ASSERT_EQ(game_->state, 8) << "after " << frames << " frames";
    EXPECT_FALSE(game_->car_moving);
    EXPECT_GT(game_->car_driven, 0.05);
    const double stop = game_->stop_distance / 1000.0;
    EXPECT_LE(closest, stop + 0.003) << "stopped at its stop distance";
    EXPECT_GT(closest, stop - 0.003);
    const auto cars = world::instances();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_GT(cars[0].moves, 10);

    tick();
    EXPECT_TRUE(game_->pax_objects_placed);
    EXPECT_EQ(game_->pax_objects.size(), 5u) << "three passengers, two pieces of luggage for 300 kg";
    EXPECT_EQ(world::instance_count(), 6);

    // Sent back: it turns away at its return node and is removed at the far end.
    ASSERT_EQ(game_->car_path.front().tr_bez, "#ReturnNode");
    game_->car_moving = true;
    game_->StartCar(true);
    for (frames = 0; frames < 20000 && game_->car_spawned; ++frames) game_->UpdateGroundServices(0.05f);
    EXPECT_FALSE(game_->car_spawned);
    EXPECT_EQ(world::instance_count(), 5) << "the passengers and luggage only";

    game_->ResetFlight();
    EXPECT_EQ(world::instance_count(), 0) << "a reset removes the ramp objects";
    game_.reset();
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);
}

}  // namespace
