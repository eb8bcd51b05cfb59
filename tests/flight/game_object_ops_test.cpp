// The game object's operations for the driver: skipping the passenger car,
// the scene and preview forwarders and the ramp objects' setting.
#include <algorithm>

#include "core/paths.h"
#include "flight/world_scene_fixture.h"
#include "game/aircraft_position.h"
#include "game/game_control.h"
#include "support/seams.h"

namespace {

namespace world = simhost::world;

class GameObjectOpsTest : public flighttest::WorldSceneTest {};

TEST_F(GameObjectOpsTest, SkippingThePassengerCarOnlyWhileItIsAwaited) {
    for (int32_t state : {5, 6, 7, 8, 10}) {
        GameLogic& g = *game_;
        g.state = state;
        g.car_spawned = true;
        g.car_moving = true;
        g.car_speed = 20.0;
        ObjectGroup car;
        car.name = "MovingCar";
        g.EnsureObjectHandler()->groups = {car};
        g.SkipPassengerVehicle();
        const bool skipped = state == 6 || state == 7;
        EXPECT_EQ(g.state, skipped ? 8 : state) << state;
        EXPECT_EQ(g.car_spawned, !skipped) << state;
        EXPECT_EQ(g.car_moving, !skipped) << state;
        EXPECT_EQ(g.object_handler->groups.empty(), skipped) << state;
    }
}

TEST_F(GameObjectOpsTest, WithoutTheRampStaticsSettingThePassengerOperationsMakeNoHandler) {
    const std::vector<int> pax = add_objects("RampStarts/Pax/Casual/", 3);
    G_WRAPPER::StoreLoaderFlags(false, false, true, true);
    std::vector<PlacedObject> out;
    EXPECT_FALSE(game_->SpawnPaxAndCargo(out, 1, 3, 0, false));
    EXPECT_FALSE(game_->SpawnPaxAndCargoAtRamp(false));
    std::vector<int32_t> ids{99};
    game_->PlacePaxAndCargo("", 1, 3, 0, 0, ids);
    EXPECT_TRUE(ids.empty());
    game_->PlaceRampStatics(1);
    EXPECT_EQ(game_->object_handler, nullptr);

    G_WRAPPER::StoreLoaderFlags(true, false, true, true);
    game_->PlacePaxAndCargo("", 1, 3, 0, 0, ids);
    ASSERT_NE(game_->object_handler, nullptr);
    ASSERT_EQ(ids.size(), 3u) << "the placed objects' catalogue ids";
    for (int32_t id : ids) EXPECT_NE(std::find(pax.begin(), pax.end(), id), pax.end()) << id;
    EXPECT_EQ(world::instance_count(), 3);
    // The refresh places the same group again.
    game_->SetObjectData(DataCont(), 0);
    EXPECT_EQ(world::instance_count(), 3);
}

TEST_F(GameObjectOpsTest, SceneForwardersNeedOrMakeTheHandler) {
    EXPECT_FALSE(game_->LoadNextSceneObject());
    EXPECT_FALSE(game_->LoadNextScene());
    game_->SpawnSceneById(3);
    game_->UpdateSceneGroup(3);
    EXPECT_EQ(game_->object_handler, nullptr) << "none of them makes the handler";

    // The aircraft preview goes through the one that makes it.
    write(global_get_objects_path() + "previews/truck.obj", "I\n800\nOBJ\n");
    G_WRAPPER::SetAircraftPosition({flighttest::kLoarLat, flighttest::kLoarLon, 0.0});
    game_->PreviewSceneFile("truck", 0.0f);
    ASSERT_NE(game_->object_handler, nullptr);
    ASSERT_NE(game_->object_handler->preview_aircraft_object.instance, nullptr);
    const world::Local a = world::to_local({flighttest::kLoarLat, flighttest::kLoarLon, 0});
    const world::InstanceRecord rec = world::instance(game_->object_handler->preview_aircraft_object.instance);
    EXPECT_NEAR(rec.position.z, a.z - 20.0, 0.05);
}

TEST_F(GameObjectOpsTest, TheDriverRefreshesAPlacedSceneThroughTheGameObject) {
    GameLogicFactory factory;
    ScopedSeam<GameObjectFactory> seam(factory);
    G_WRAPPER::UpdateSceneGroup(5);  // no game object: nothing
    EXPECT_FALSE(G_WRAPPER::HasGameObject());

    const std::vector<int> ids = add_objects("Scenes/", 1);
    exec(USR_DATA, "INSERT INTO ts_object_scenes (scene_id, scene_name) VALUES (5, 's');"
                   "INSERT INTO ts_scene_locations (loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, "
                   "spawn_random_scene) VALUES (1, " + std::to_string(flighttest::kLoarLat) + ", " +
                       std::to_string(flighttest::kLoarLon) + ", 'x', 1, 0);"
                       "INSERT INTO ts_loc_scene_zuord (scene_id, loc_id) VALUES (5, 1);"
                       "INSERT INTO ts_object_scenes_zuord (zuord_id, scene_id, obj_id, x_offset, y_offset, "
                       "z_offset, rotate_by) VALUES (1, 5, " + std::to_string(ids[0]) + ", 0, 0, 0, 0);");
    ASSERT_TRUE(G_WRAPPER::SpawnScene(5));
    ASSERT_TRUE(G_WRAPPER::LoadNextScene());
    EXPECT_FALSE(G_WRAPPER::LoadNextScene());
    ASSERT_EQ(world::instance_count(), 1);
    const int moves = world::instances()[0].moves;
    G_WRAPPER::UpdateSceneGroup(5);
    EXPECT_EQ(world::instances()[0].moves, moves + 1);
    G_WRAPPER::DestroyGameObject();
    EXPECT_EQ(world::instance_count(), 0);
}

}  // namespace
