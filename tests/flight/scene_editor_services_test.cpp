// The driver's scene entries the scene editor and the scene-location check
// use, with the real game object: removing placed scenes, moving one
// object of a scene, and reading a placed scene again.
#include "flight/world_scene_fixture.h"
#include "game/game_control.h"
#include "plugin/datarefs.h"
#include "plugin/game_update.h"
#include "simhost/host.h"
#include "support/seams.h"

namespace {

namespace world = simhost::world;

class SceneEditorServices : public flighttest::WorldSceneTest {
protected:
    void SetUp() override {
        flighttest::WorldSceneTest::SetUp();
        ids_ = add_objects("Custom/", 3);
        exec(USR_DATA, "INSERT INTO ts_scene_locations (loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, "
                       "spawn_random_scene) VALUES (1, " + std::to_string(flighttest::kLoarLat) + ", " +
                           std::to_string(flighttest::kLoarLon) + ", 'x', 1, 0)");
        for (int scene : {5, 6}) {
            exec(USR_DATA, "INSERT INTO ts_object_scenes (scene_id, scene_name) VALUES (" + std::to_string(scene) +
                               ", 's'); INSERT INTO ts_loc_scene_zuord (scene_id, loc_id) VALUES (" +
                               std::to_string(scene) + ", 1)");
        }
        Assign(1, 5, ids_[0]);
        Assign(2, 5, ids_[1]);
        Assign(3, 6, ids_[2]);
    }
    void TearDown() override {
        G_WRAPPER::DestroyGameObject();
        flighttest::WorldSceneTest::TearDown();
    }
    void Assign(int zuord, int scene, int obj) {
        exec(USR_DATA, "INSERT INTO ts_object_scenes_zuord (zuord_id, scene_id, obj_id, x_offset, y_offset, z_offset, "
                       "rotate_by) VALUES (" + std::to_string(zuord) + ", " + std::to_string(scene) + ", " +
                           std::to_string(obj) + ", 0, 0, 0, 0)");
    }
    static void Place(uint32_t scene) {
        ASSERT_TRUE(G_WRAPPER::SpawnScene(scene));
        while (G_WRAPPER::LoadNextScene()) {
        }
    }

    GameLogicFactory factory_;
    ScopedSeam<GameObjectFactory> seam_{factory_};
    std::vector<int> ids_;
};

TEST_F(SceneEditorServices, RemovingScenesDestroysTheirInstances) {
    G_WRAPPER::RemoveSceneGroup(0);  // no game object: nothing, and none is made
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    Place(5);
    Place(6);
    ASSERT_EQ(world::instance_count(), 3);
    G_WRAPPER::RemoveSceneGroup(6);
    EXPECT_EQ(world::instance_count(), 2);
    Place(6);
    G_WRAPPER::RemoveSceneGroup(0);
    EXPECT_EQ(world::instance_count(), 0) << "id 0 removes every placed scene";
}

TEST_F(SceneEditorServices, OneObjectMovesAndAPlacedSceneIsReadAgain) {
    Place(5);
    const world::Local anchor = world::to_local({flighttest::kLoarLat, flighttest::kLoarLon, 0});
    ASSERT_EQ(world::instance_count(), 2);
    // Assignment 2: 3 m east, 1 m up, 4 m south, heading 90.
    G_WRAPPER::PlaceSceneObject(5, 2, 3.0, 1.0, 4.0, 90.0);
    const auto& handler = *static_cast<GameLogic*>(G_WRAPPER::CurrentGameObject())->object_handler;
    const PlacedObject* moved = nullptr;
    const PlacedObject* kept = nullptr;
    for (const PlacedObject& o : handler.scene_groups[0].objects) (o.entry_id == 2 ? moved : kept) = &o;
    ASSERT_TRUE(moved && kept);
    const world::InstanceRecord m = world::instance(moved->instance);
    const world::InstanceRecord k = world::instance(kept->instance);
    EXPECT_NEAR(m.position.x - k.position.x, 3.0, 0.01);
    EXPECT_NEAR(m.position.z - k.position.z, 4.0, 0.01);
    EXPECT_NEAR(m.position.y - k.position.y, 1.0, 0.01);
    EXPECT_NE(m.position.heading, k.position.heading);
    EXPECT_NEAR(k.position.x, anchor.x, 0.01);

    // An object added in the database shows after the scene is read again;
    // a scene that is not placed stays unplaced.
    Assign(4, 5, ids_[2]);
    G_WRAPPER::UpdateSceneObjects(5);
    EXPECT_EQ(world::instance_count(), 3);
    G_WRAPPER::UpdateSceneObjects(6);
    EXPECT_EQ(world::instance_count(), 3);
}

TEST_F(SceneEditorServices, TheSceneCheckRemovesItsScenesWhenTheAircraftLeavesTheRange) {
    FindSimDataRefs();
    ResetGameUpdateState();
    const auto fly_to = [](double lat) {
        simhost::set_double("sim/flightmodel/position/latitude", lat);
        simhost::set_double("sim/flightmodel/position/longitude", flighttest::kLoarLon);
        CheckSceneLocations();
        while (G_WRAPPER::LoadNextScene()) {
        }
    };
    // While the editor is open the check places nothing.
    SetSceneEditorActive(true);
    fly_to(flighttest::kLoarLat + 0.01);
    EXPECT_EQ(world::instance_count(), 0);
    SetSceneEditorActive(false);

    fly_to(flighttest::kLoarLat + 0.01);
    EXPECT_EQ(world::instance_count(), 3) << "both scenes of the location in range";
    fly_to(flighttest::kLoarLat + 0.2);  // about 22 km north
    EXPECT_EQ(world::instance_count(), 0);
    fly_to(flighttest::kLoarLat);
    EXPECT_EQ(world::instance_count(), 3) << "placed again on the way back";
    ResetGameUpdateState();
}

}  // namespace
