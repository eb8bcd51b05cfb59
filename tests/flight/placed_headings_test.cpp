// Where the game places an object, a vehicle or a passenger, the heading the
// simulator gets follows the aircraft's heading and the object's rotation,
// and the object stands level: a table of both, read back from the
// stand-in's instances.
#include <cmath>
#include <string>

#include "core/random.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/flight/objects/object_handler.h"
#include "simhost/world_host.h"

namespace placed_headings {

constexpr double kLat = flighttest::kLoarLat;
constexpr double kLon = flighttest::kLoarLon;
namespace world = simhost::world;

const double kAircraftHeadings[] = {0.0, 75.0, 200.0, 330.0};
const double kRotations[] = {0.0, 30.0, 180.0, 270.0};

double Norm(double h) {
    h = std::fmod(h, 360.0);
    return h < 0.0 ? h + 360.0 : h;
}

// Degrees between two headings, 0 to 180.
double Apart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class PlacedHeadingsTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        world::set_reference(kLat, kLon);
        world::set_flat_elevation(100.0);
        write(global_get_objects_path() + "scene/tree.obj", "I\n800\nOBJ\n");
        global_random_seed(4711);
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }

    // Catalogue entries with object files on disk.
    void add_objects(const std::string& zoltFolder, int count, double rotate) {
        const std::string dir = root_ + "objects/" + zoltFolder;
        for (int i = 0; i < count; ++i) {
            const std::string name = "o" + std::to_string(next_id_) + ".obj";
            write(dir + name, "I\n800\nOBJ\n");
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                           "VALUES (" + std::to_string(next_id_++) + ", " + std::to_string(rotate) + ", '" + name +
                               "', '" + zoltFolder + "', 0, '" + dir + "')");
        }
    }

    // Where an instance stands from the aircraft: distance (m) and bearing.
    static std::pair<double, double> FromAircraft(const world::InstanceRecord& rec) {
        const world::Local a = world::to_local({kLat, kLon, 0});
        const double dx = rec.position.x - a.x, dz = rec.position.z - a.z;
        return {std::hypot(dx, dz), Norm(std::atan2(dx, -dz) * 180.0 / M_PI)};
    }

    static void ExpectLevelFacing(const world::InstanceRecord& rec, double heading, const std::string& what) {
        EXPECT_LT(Apart(rec.position.heading, heading), 0.05)
            << what << ": heading " << rec.position.heading << ", expected " << heading;
        EXPECT_EQ(rec.position.pitch, 0.0f) << what;
        EXPECT_EQ(rec.position.roll, 0.0f) << what;
    }

    int next_id_ = 1;
};

// The scene editor's preview stands 20 m ahead of the aircraft and faces
// back to it, turned by the chosen rotation and 180 degrees.
TEST_F(PlacedHeadingsTest, TheAircraftPreviewStandsAheadAndFacesByItsRotation) {
    for (double h : kAircraftHeadings) {
        for (double r : kRotations) {
            const std::string what = "aircraft " + std::to_string(h) + ", rotation " + std::to_string(r);
            G_WRAPPER::SetAircraftPosition({kLat, kLon, h});
            ObjectHandler handler;
            handler.ShowAircraftPreviewObject("tree", r);
            ASSERT_NE(handler.preview_aircraft_object.instance, nullptr) << what;
            const world::InstanceRecord rec = world::instance(handler.preview_aircraft_object.instance);
            const auto [distance, bearing] = FromAircraft(rec);
            EXPECT_NEAR(distance, 20.0, 0.05) << what;
            EXPECT_LT(Apart(bearing, h), 0.05) << what;
            ExpectLevelFacing(rec, Norm((h + 180.0) - (r + 180.0)), what);
        }
    }
}

// Scene objects keep their rotation's heading whatever the aircraft does;
// an emergency vehicle drives on its heading turned back by its rotation.
TEST_F(PlacedHeadingsTest, SceneObjectsAndEmergencyVehiclesFaceByTheirRotation) {
    for (double r : kRotations) {
        ObjectHandler handler;
        ObjectGroup group;
        group.name = "EmergencyScene";
        group.id = 9;
        PlacedObject o;
        o.path = global_get_objects_path() + "scene/tree.obj";
        o.entry_id = 1;
        o.obj_id = 5;
        o.lat = kLat;
        o.lon = kLon;
        group.objects.push_back(o);
        handler.scene_groups.push_back(group);
        ASSERT_TRUE(handler.LoadNextSceneObject());
        handler.SetSceneObjectOffsets(9, 1, r, 1.0, 2.0, 0.0);
        handler.PlaceSceneGroup(9);
        const PlacedObject& placed = handler.scene_groups[0].objects[0];
        // North turned back by the rotation and 180 degrees: rotation 0 faces
        // south, 90 east, 180 north, 270 west.
        const double scene = Norm(0.0 - (r + 180.0));
        ExpectLevelFacing(world::instance(placed.instance), scene, "scene rotation " + std::to_string(r));

        for (double h : kAircraftHeadings) {
            PlacedObject vehicle;
            vehicle.obj_id = 5;
            handler.MoveEmergencyObject(10.0, 100.0, -10.0, h, 8.0, vehicle);
            ExpectLevelFacing(world::instance(placed.instance), Norm(h - r),
                              "emergency heading " + std::to_string(h) + ", rotation " + std::to_string(r));
        }
    }
}

// Passengers stand in a row beside the aircraft: leaving, they face away
// from it, turned by their catalogue rotation; arriving, they face their
// place's angle beside it, turned the same way. The ramp car drives on its
// heading.
TEST_F(PlacedHeadingsTest, PassengersAndTheRampCarFollowTheAircraftsHeading) {
    for (double r : kRotations) {
        const int first = next_id_;
        add_objects("RampStarts/Pax/Business/", 2, r);
        add_objects("RampStarts/Vehicles/Limo/", 1, 0.0);
        for (double h : kAircraftHeadings) {
            for (bool arrival : {false, true}) {
                const std::string what = std::string(arrival ? "arriving" : "leaving") + ", aircraft " +
                                         std::to_string(h) + ", rotation " + std::to_string(r);
                G_WRAPPER::SetAircraftPosition({kLat, kLon, h});
                ObjectHandler handler;
                handler.SetPaxData(7, 2, 0);  // a charter: business passengers, a limousine
                std::vector<PlacedObject> saved;
                handler.SpawnPaxAndCargoAtRamp(arrival, saved);
                ASSERT_FALSE(handler.groups.empty()) << what;
                int placed = 0;
                for (const PlacedObject& o : handler.groups[0].objects) {
                    if (!o.instance) continue;
                    ++placed;
                    const world::InstanceRecord rec = world::instance(o.instance);
                    const double at = FromAircraft(rec).second;
                    // The place's angle beside the aircraft: bearing less the aircraft's heading.
                    const double side = Norm(at - h);
                    const double facing = arrival ? Norm(at + 180.0 + (side - 360.0) + r) : Norm(at + r);
                    ExpectLevelFacing(rec, facing, what);
                }
                EXPECT_EQ(placed, 2) << what;

                bool bus = false;
                ASSERT_TRUE(handler.PrepareMovingCar(kLat, kLon, bus)) << what;
                handler.PlaceMovingCar(5.0, 100.0, 5.0, h, bus, 10.0);
                const PlacedObject& car = handler.groups.back().objects.at(0);
                ASSERT_NE(car.instance, nullptr) << what;
                ExpectLevelFacing(world::instance(car.instance), h, "car, " + what);
            }
        }
        // The next rotation's passengers only.
        exec(USR_DATA, "DELETE FROM ts_objects WHERE obj_id >= " + std::to_string(first));
    }
}

}  // namespace placed_headings
