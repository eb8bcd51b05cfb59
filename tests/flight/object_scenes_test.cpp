// The emergency scene and the object scenes read from the user database's
// fixture rows into scene groups, their reload and the scene loader.
#include "flight/world_scene_fixture.h"

namespace {

namespace world = simhost::world;

class ObjectScenesTest : public flighttest::WorldSceneTest {
protected:
    // A scene at one location with objects of the catalogue at offsets.
    void add_scene(int sceneId, int locId, double lat, double lon, const std::vector<int>& objIds) {
        exec(USR_DATA, "INSERT INTO ts_object_scenes (scene_id, scene_name, scene_sound_wav) VALUES (" +
                           std::to_string(sceneId) + ", 'scene', '')");
        exec(USR_DATA, "INSERT INTO ts_scene_locations (loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, "
                       "spawn_random_scene) VALUES (" + std::to_string(locId) + ", " + std::to_string(lat) + ", " +
                           std::to_string(lon) + ", 'here', 1, 0)");
        exec(USR_DATA, "INSERT INTO ts_loc_scene_zuord (scene_id, loc_id) VALUES (" + std::to_string(sceneId) +
                           ", " + std::to_string(locId) + ")");
        for (int id : objIds) add_entry(sceneId, id);
    }
    void add_entry(int sceneId, int objId) {
        const int n = zuord_++;
        exec(USR_DATA, "INSERT INTO ts_object_scenes_zuord (zuord_id, scene_id, obj_id, x_offset, y_offset, "
                       "z_offset, rotate_by) VALUES (" + std::to_string(n) + ", " + std::to_string(sceneId) + ", " +
                           std::to_string(objId) + ", " + std::to_string(n) + ", 0.5, " + std::to_string(-n) +
                           ", 90)");
    }
    int zuord_ = 1;
};

TEST_F(ObjectScenesTest, TheEmergencySceneIsReadOnceWhileItsGroupExists) {
    const std::vector<int> ids = add_objects("Emergency/", 2);
    exec(USR_DATA, "INSERT INTO ts_emergency_zuord (emerg_id, obj_id, x_offset, z_offset, rotate_by) VALUES "
                   "(7, " + std::to_string(ids[0]) + ", 1.5, -2.5, 180), (8, " + std::to_string(ids[1]) +
                       ", 0, 0, 0)");
    ObjectHandler handler;
    std::vector<PlacedObject> out;
    ASSERT_TRUE(handler.SpawnEmergencyObjects(out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].number, 0);
    EXPECT_EQ(out[1].number, 1);
    EXPECT_EQ(out[0].entry_id, 7);
    EXPECT_EQ(out[0].obj_id, ids[0]);
    EXPECT_EQ(out[0].path, root_ + "objects/Emergency/" + out[0].file_name);
    EXPECT_EQ(out[0].offset_x, 1.5);
    EXPECT_EQ(out[0].offset_z, -2.5);
    EXPECT_EQ(out[0].offset_y, 0.0);
    EXPECT_EQ(out[0].rotation, 180.0);
    EXPECT_EQ(out[0].lat, 0.0);
    EXPECT_EQ(out[0].object, nullptr) << "nothing is loaded here";
    ASSERT_EQ(handler.scene_groups.size(), 1u);
    EXPECT_EQ(handler.scene_groups[0].name, "EmergencyScene");

    // While the group exists the table is not read again.
    exec(USR_DATA, "DELETE FROM ts_emergency_zuord WHERE emerg_id = 8");
    out.clear();
    ASSERT_TRUE(handler.SpawnEmergencyObjects(out));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(handler.scene_groups.size(), 1u);
    // Removed, it is read anew; an empty table makes no group.
    handler.RemoveEmergencyScene();
    ASSERT_TRUE(handler.SpawnEmergencyObjects(out));
    EXPECT_EQ(out.size(), 1u);
    handler.RemoveEmergencyScene();
    exec(USR_DATA, "DELETE FROM ts_emergency_zuord");
    EXPECT_FALSE(handler.SpawnEmergencyObjects(out));
    EXPECT_TRUE(handler.scene_groups.empty());
}

TEST_F(ObjectScenesTest, AnObjectSceneBecomesADynamicSceneGroupForTheLoader) {
    const std::vector<int> ids = add_objects("Scenes/", 3);
    add_scene(12, 4, flighttest::kLoarLat, flighttest::kLoarLon, ids);
    ObjectHandler handler;
    EXPECT_TRUE(handler.SpawnScene(12));
    EXPECT_EQ(shell_.scene_loader_starts, 1);
    ASSERT_EQ(handler.scene_groups.size(), 1u);
    const ObjectGroup& g = handler.scene_groups[0];
    EXPECT_EQ(g.name, "DynamicScene");
    EXPECT_EQ(g.id, 12u);
    ASSERT_EQ(g.objects.size(), 3u);
    EXPECT_EQ(g.objects[2].entry_id, 3);
    EXPECT_EQ(g.objects[2].offset_x, 3.0);
    EXPECT_EQ(g.objects[2].offset_z, -3.0);
    EXPECT_EQ(g.objects[2].offset_y, 0.5);
    EXPECT_EQ(g.objects[2].rotation, 90.0);
    EXPECT_EQ(g.objects[2].obj_id, 0);
    EXPECT_NEAR(g.objects[2].lat, flighttest::kLoarLat, 1e-6);
    EXPECT_EQ(world::instance_count(), 0) << "placed by the loader, one per call";
    while (handler.LoadNextSceneObject()) {
    }
    EXPECT_EQ(world::instance_count(), 3);

    // A scene that has a group is reloaded from the database, not added twice.
    add_entry(12, add_objects("Scenes/", 1, false)[0]);
    EXPECT_TRUE(handler.SpawnScene(12));
    ASSERT_EQ(handler.scene_groups.size(), 1u);
    ASSERT_EQ(handler.scene_groups[0].objects.size(), 4u);
    EXPECT_EQ(shell_.scene_loader_starts, 1);
    EXPECT_EQ(world::instance_count(), 3) << "loaded and placed at once";
    EXPECT_EQ(handler.scene_groups[0].objects[3].load_failed, 1);
    const world::Local a = world::to_local({flighttest::kLoarLat, flighttest::kLoarLon, 0});
    const world::InstanceRecord first = world::instance(handler.scene_groups[0].objects[0].instance);
    EXPECT_NEAR(first.position.x, a.x + 1.0, 0.01);
    EXPECT_NEAR(first.position.z, a.z - 20.0 - 1.0, 0.01);
}

TEST_F(ObjectScenesTest, ASceneWithoutObjectsStillGetsItsGroupAndTheLoader) {
    ObjectHandler handler;
    EXPECT_FALSE(handler.SpawnScene(99));
    ASSERT_EQ(handler.scene_groups.size(), 1u);
    EXPECT_TRUE(handler.scene_groups[0].objects.empty());
    EXPECT_EQ(shell_.scene_loader_starts, 1);
    EXPECT_FALSE(handler.LoadNextSceneObject());

    // A failing query (the table is gone) adds no group and starts no loader.
    exec(USR_DATA, "DROP TABLE ts_object_scenes_zuord");
    EXPECT_FALSE(handler.SpawnScene(100));
    EXPECT_EQ(handler.scene_groups.size(), 1u);
    EXPECT_EQ(shell_.scene_loader_starts, 1);
}

}  // namespace
