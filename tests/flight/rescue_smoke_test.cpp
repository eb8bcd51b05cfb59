// The smoke sets of a rescue site: alternation, replacement of the same set,
// the anchor with the smoke off and a missing smoke object.
#include "core/paths.h"
#include "flight/flight_fixture.h"
#include "game/settings.h"
#include "simhost/world_host.h"

namespace {

using flighttest::kLoarLat;
using flighttest::kLoarLon;
namespace world = simhost::world;

class RescueSmokeTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        world::set_reference(kLoarLat, kLoarLon);
        requirement_.site_lat = kLoarLat + 0.01;
        requirement_.site_lon = kLoarLon;
        G_WRAPPER::SetSpawnRescueSmoke(true);
    }
    void add_smoke() { write(global_get_missiondata_path() + "smoke/sr_smoke.obj", "I\n800\nOBJ\n"); }
    static std::vector<int32_t> sets(const ObjectHandler& handler) {
        std::vector<int32_t> out;
        for (const PlacedObject& o : handler.free_objects) out.push_back(o.set_id);
        return out;
    }
    MissionRequirement requirement_;
};

TEST_F(RescueSmokeTest, SetsAlternateAndTheOlderGoesOnce) {
    add_smoke();
    ObjectHandler handler;
    ASSERT_TRUE(handler.SpawnSmokeSet(requirement_, false));
    ASSERT_TRUE(handler.SpawnSmokeSet(requirement_, false));
    EXPECT_EQ(sets(handler), (std::vector<int32_t>{1, 2}));
    handler.RemoveOlderSmokeSet();
    EXPECT_EQ(sets(handler), (std::vector<int32_t>{2}));
    ASSERT_TRUE(handler.SpawnSmokeSet(requirement_, false));
    EXPECT_EQ(sets(handler), (std::vector<int32_t>{2, 1}));
    handler.RemoveOlderSmokeSet();
    handler.RemoveOlderSmokeSet();
    EXPECT_EQ(sets(handler), (std::vector<int32_t>{1}));
    EXPECT_EQ(world::instance_count(), 1);
    EXPECT_EQ(handler.smoke_counter, 3u);
    const PlacedObject& smoke = handler.free_objects[0];
    const world::Local site = world::to_local({requirement_.site_lat, requirement_.site_lon, 0});
    EXPECT_NEAR(world::instance(smoke.instance).position.z, site.z, 0.01);
    EXPECT_EQ(smoke.smoke_anchor, 1);
}

TEST_F(RescueSmokeTest, SameSetIsReplaced) {
    add_smoke();
    ObjectHandler handler;
    ASSERT_TRUE(handler.SpawnSmoke(requirement_, 1, false));
    ASSERT_TRUE(handler.SpawnSmoke(requirement_, 1, false));
    EXPECT_EQ(handler.free_objects.size(), 1u);
    EXPECT_EQ(world::instance_count(), 1);
}

TEST_F(RescueSmokeTest, SmokeOffPlacesAnAnchorOnce) {
    G_WRAPPER::SetSpawnRescueSmoke(false);
    ObjectHandler handler;
    ASSERT_TRUE(handler.SpawnSmokeSet(requirement_, false));
    ASSERT_EQ(handler.free_objects.size(), 1u);
    EXPECT_EQ(handler.free_objects[0].object, nullptr);
    EXPECT_EQ(handler.free_objects[0].set_id, 1);
    EXPECT_FALSE(handler.SpawnSmokeSet(requirement_, false));
    EXPECT_EQ(world::instance_count(), 0);
}

TEST_F(RescueSmokeTest, MissingSmokeObjectPlacesNothing) {
    ObjectHandler handler;
    EXPECT_FALSE(handler.SpawnSmokeSet(requirement_, true));
    EXPECT_TRUE(handler.free_objects.empty());
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);
}

}  // namespace
