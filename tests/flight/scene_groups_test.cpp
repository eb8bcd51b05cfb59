// Scene groups at fixed places, the smoke sets, the unevenness test and the
// preview objects against the stand-in's objects and terrain.
#include <cmath>
#include <stdexcept>

#include "core/paths.h"
#include "flight/flight_fixture.h"
#include "game/shell_link.h"
#include "support/seams.h"
#include "simhost/world_host.h"

namespace {

using flighttest::kLoarLat;
using flighttest::kLoarLon;
namespace world = simhost::world;

class SceneGroupsTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        world::set_reference(kLoarLat, kLoarLon);
        world::set_flat_elevation(100.0);
        write(global_get_objects_path() + "scene/tree.obj", "I\n800\nOBJ\n");
    }

    ObjectGroup& add_group(ObjectHandler& handler, const XString& name, uint32_t id, int count) {
        ObjectGroup group;
        group.name = name;
        group.id = id;
        for (int i = 0; i < count; ++i) {
            PlacedObject o;
            o.path = global_get_objects_path() + "scene/tree.obj";
            o.entry_id = i + 1;
            o.lat = kLoarLat;
            o.lon = kLoarLon;
            group.objects.push_back(o);
        }
        handler.scene_groups.push_back(group);
        return handler.scene_groups.back();
    }
};

TEST_F(SceneGroupsTest, RotationGivesHeadingAndAnchorLiesNorth) {
    struct Case {
        double rotation;
        float heading;
    };
    for (const Case c : {Case{0, 180}, Case{90, 90}, Case{180, 0}, Case{270, 270}}) {
        ObjectHandler handler;
        add_group(handler, "DynamicScene", 7, 1).objects[0].rotation = c.rotation;
        handler.scene_groups[0].objects[0].offset_x = 3.0;
        ASSERT_TRUE(handler.LoadNextSceneObject());
        const PlacedObject& o = handler.scene_groups[0].objects[0];
        const world::InstanceRecord rec = world::instance(o.instance);
        EXPECT_FLOAT_EQ(rec.position.heading, c.heading) << c.rotation;
        const world::Local a = world::to_local({kLoarLat, kLoarLon, 0});
        EXPECT_NEAR(rec.position.x, a.x + 3.0, 0.01);
        EXPECT_NEAR(rec.position.z, a.z - 20.0, 0.01);
    }
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(SceneGroupsTest, ThirtyObjectsLoadOnePerCallAndBlockRemovalWhileLoading) {
    ObjectHandler handler;
    add_group(handler, "DynamicScene", 3, 30);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(handler.LoadNextSceneObject()) << i;
        EXPECT_EQ(world::instance_count(), i + 1);
        handler.RemoveSceneGroups(0);
        ASSERT_EQ(handler.scene_groups.size(), 1u);
    }
    EXPECT_TRUE(handler.scene_loading);
    EXPECT_FALSE(handler.LoadNextSceneObject());
    EXPECT_FALSE(handler.scene_loading);
    handler.RemoveSceneGroups(0);
    EXPECT_TRUE(handler.scene_groups.empty());
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(SceneGroupsTest, MissingFileIsMarkedAndSkipped) {
    ObjectHandler handler;
    add_group(handler, "DynamicScene", 3, 2).objects[0].path = global_get_objects_path() + "none.obj";
    EXPECT_TRUE(handler.LoadNextSceneObject());
    EXPECT_EQ(handler.scene_groups[0].objects[0].load_failed, 1);
    EXPECT_TRUE(handler.LoadNextSceneObject());
    EXPECT_FALSE(handler.LoadNextSceneObject());
    EXPECT_EQ(world::instance_count(), 1);
}

TEST_F(SceneGroupsTest, OffsetsKeepAndEmergencyMove) {
    ObjectHandler handler;
    add_group(handler, "EmergencyScene", 9, 3);
    handler.scene_groups[0].objects[1].obj_id = 42;
    handler.scene_groups[0].objects[1].rotation = 90.0;
    handler.scene_groups[0].objects[2].file_name = "keep.obj";
    while (handler.LoadNextSceneObject()) {
    }
    handler.SetSceneObjectOffsets(9, 3, 0.0, 5.0, 6.0, 2.0);
    const world::Local a = world::to_local({kLoarLat, kLoarLon, 0});
    const world::InstanceRecord moved = world::instance(handler.scene_groups[0].objects[2].instance);
    EXPECT_NEAR(moved.position.x, a.x + 5.0, 0.01);
    EXPECT_NEAR(moved.position.z, a.z - 14.0, 0.01);

    PlacedObject vehicle;
    vehicle.obj_id = 42;
    handler.MoveEmergencyObject(10.0, 1.0, 20.0, 100.0, 30.0, vehicle);
    const PlacedObject& e = handler.scene_groups[0].objects[1];
    EXPECT_FLOAT_EQ(world::instance(e.instance).position.heading, 10.0f);
    EXPECT_FLOAT_EQ(e.speed, 30.0f);
    EXPECT_DOUBLE_EQ(e.last_z, 20.0);

    PlacedObject keep;
    keep.file_name = "keep.obj";
    handler.RemoveSceneObjectsNotIn(9, {keep});
    ASSERT_EQ(handler.scene_groups[0].objects.size(), 1u);
    EXPECT_EQ(world::instance_count(), 1);
}

TEST_F(SceneGroupsTest, OlderSmokeSetIsRemovedOnce) {
    ObjectHandler handler;
    for (int set : {1, 2}) {
        PlacedObject o;
        o.set_id = set;
        handler.free_objects.push_back(o);
    }
    handler.last_smoke_set_one = false;  // set 2 newest
    handler.smoke_set_one_removed = false;
    handler.RemoveOlderSmokeSet();
    ASSERT_EQ(handler.free_objects.size(), 1u);
    EXPECT_EQ(handler.free_objects[0].set_id, 2);
    handler.free_objects.push_back(handler.free_objects[0]);
    handler.free_objects.back().set_id = 1;
    handler.RemoveOlderSmokeSet();
    EXPECT_EQ(handler.free_objects.size(), 2u);
}

// Terrain that counts its probes; a mountain east of the anchor when asked.
class ProbeShell : public ShellSimData {
public:
    double GetTerrainHeight(double x, double, double) override {
        ++probes;
        return mountain_east && x > east_of ? 3000.0 : 100.0;
    }
    int probes = 0;
    bool mountain_east = false;
    double east_of = 0.0;
};

TEST_F(SceneGroupsTest, TerrainUnevenProbes) {
    ProbeShell shell;
    ScopedSeam<ShellSimData> seam(shell);
    ObjectHandler handler;
    EXPECT_FALSE(handler.IsTerrainUneven(kLoarLat, kLoarLon));
    EXPECT_EQ(shell.probes, 60);

    // The first ten probes to the east already spread over 2000 m.
    shell.probes = 0;
    shell.mountain_east = true;
    shell.east_of = world::to_local({kLoarLat, kLoarLon, 0}).x + 2000.0;
    EXPECT_TRUE(handler.IsTerrainUneven(kLoarLat, kLoarLon));
    EXPECT_EQ(shell.probes, 10);
}

// Terrain whose probe fails.
class FailingProbeShell : public ShellSimData {
public:
    double GetTerrainHeight(double, double, double) override { throw std::runtime_error("probe"); }
};

TEST_F(SceneGroupsTest, AFailingProbeEndsThePlacementQuietly) {
    ObjectHandler handler;
    add_group(handler, "DynamicScene", 4, 2);
    FailingProbeShell shell;
    ScopedSeam<ShellSimData> seam(shell);
    EXPECT_NO_THROW(EXPECT_TRUE(handler.LoadNextSceneObject()));
    EXPECT_NO_THROW(handler.SetSceneObjectOffsets(4, 1, 90.0, 1.0, 1.0, 0.0));
    EXPECT_NO_THROW(handler.ShowAircraftPreviewObject("tree", 0.0));
    EXPECT_NO_THROW(EXPECT_TRUE(handler.LoadNextSceneObject()));
    EXPECT_NO_THROW(EXPECT_FALSE(handler.LoadNextSceneObject()));
    EXPECT_FALSE(handler.scene_loading);
    EXPECT_EQ(world::instance_count(), 3);
}

TEST_F(SceneGroupsTest, PreviewTakesMatchingFileAndKeepsItWhenNoneMatches) {
    ObjectHandler handler;
    handler.ShowPreviewObject("tree", 1.0, 2.0, 3.0, 45.0);
    ASSERT_NE(handler.preview_object.instance, nullptr);
    EXPECT_FLOAT_EQ(world::instance(handler.preview_object.instance).position.heading, 45.0f);
    handler.ShowPreviewObject("nothing-like-it", 4.0, 2.0, 3.0, 0.0);
    ASSERT_NE(handler.preview_object.instance, nullptr);
    EXPECT_NE(handler.preview_object.path.find("tree.obj"), XString::npos);
    EXPECT_EQ(world::instance_count(), 1);
    handler.RemovePreviewObject();
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);
}

}  // namespace
