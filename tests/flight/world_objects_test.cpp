// The object handler against the stand-in's objects and instances: the ramp
// passengers and luggage, the catalogue picks and the ramp vehicle.
#include <cmath>
#include <set>

#include "core/geo.h"
#include "core/random.h"
#include "flight/flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/flight/objects/ramp_vehicle.h"
#include "simhost/world_host.h"

namespace {

using flighttest::kLoarLat;
using flighttest::kLoarLon;
namespace world = simhost::world;

class WorldObjectsTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        world::set_reference(kLoarLat, kLoarLon);
        G_WRAPPER::SetAircraftPosition({kLoarLat, kLoarLon, 0.0});
        global_random_seed(4711);
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }

    // Catalogue entries with object files on disk; returns the folder.
    std::string add_objects(const std::string& zoltFolder, int count, double rotate = 0.0, bool onDisk = true) {
        const std::string dir = root_ + "objects/" + zoltFolder;
        for (int i = 0; i < count; ++i) {
            const std::string name = "o" + std::to_string(next_id_) + ".obj";
            if (onDisk) write(dir + name, "I\n800\nOBJ\n");
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                           "VALUES (" + std::to_string(next_id_++) + ", " + std::to_string(rotate) + ", '" + name +
                               "', '" + zoltFolder + "', 0, '" + dir + "')");
        }
        return dir;
    }

    // Distance (m) and direction (degrees) of a placed object from the aircraft.
    static std::pair<double, double> polar(const PlacedObject& o) {
        const world::Local a = world::to_local({kLoarLat, kLoarLon, 0});
        const double dx = o.draw.x - a.x, dz = o.draw.z - a.z;
        double angle = std::atan2(dx, -dz) * 180.0 / M_PI;
        if (angle < 0) angle += 360.0;
        return {std::hypot(dx, dz), angle};
    }

    int next_id_ = 1;
};

TEST_F(WorldObjectsTest, NinePassengersStandInRowsOfFourThenFive) {
    add_objects("RampStarts/Pax/Casual/", 9);
    ObjectHandler handler;
    std::vector<PlacedObject> saved;
    handler.SetPaxData(1, 9, 0);
    ASSERT_TRUE(handler.SpawnPaxAndCargoAtRamp(false, saved));
    ASSERT_EQ(saved.size(), 9u);
    EXPECT_EQ(world::instance_count(), 9);
    const std::vector<std::pair<double, double>> expected = {{7.5, 300}, {7.5, 310}, {7.5, 320}, {7.5, 330},
                                                             {8.7, 300}, {8.7, 310}, {8.7, 320}, {8.7, 330},
                                                             {8.7, 340}};
    const std::vector<PlacedObject>& placed = handler.groups.at(0).objects;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto [d, a] = polar(placed[i]);
        EXPECT_NEAR(d, expected[i].first, 0.01) << i;
        EXPECT_NEAR(a, expected[i].second, 0.01) << i;
        // Departing passengers face away from the aircraft.
        EXPECT_NEAR(placed[i].draw.heading, std::fmod(a + 360.0, 360.0), 0.05) << i;
    }
}

TEST_F(WorldObjectsTest, ArrivingPassengersStartAtMinusSeventyAndFaceTheirAngle) {
    add_objects("RampStarts/Pax/Casual/", 2, 30.0);
    ObjectHandler handler;
    handler.SetPaxData(1, 2, 0);
    std::vector<PlacedObject> saved;
    EXPECT_FALSE(handler.SpawnPaxAndCargoAtRamp(true, saved)) << "the arrival side reports false";
    const std::vector<PlacedObject>& placed = handler.groups.at(0).objects;
    ASSERT_EQ(placed.size(), 2u) << "generated anew with an empty saved list";
    EXPECT_NEAR(polar(placed[0]).second, 290.0, 0.01);
    EXPECT_NEAR(polar(placed[1]).second, 300.0, 0.01);
    // Bearing to the aircraft (110) plus the offset (-70) plus the rotation (30).
    EXPECT_NEAR(placed[0].draw.heading, 70.0, 0.05);
}

TEST_F(WorldObjectsTest, CargoAndLuggageByPayload) {
    add_objects("RampStarts/Luggage/Cargo/", 4);
    add_objects("RampStarts/Luggage/Casual/", 4);
    struct Case {
        int type, pax, kg;
        size_t objects;
    };
    for (const Case& c : {Case{2, 0, 420, 2}, Case{2, 0, 90, 1}, Case{2, 0, 0, 0}, Case{12, 3, 700, 4},
                          Case{6, 3, 700, 0}}) {
        ObjectHandler handler;
        std::vector<PlacedObject> out;
        handler.SpawnPaxAndCargo(out, c.type, c.pax, c.kg, false);
        EXPECT_EQ(out.size(), c.objects) << c.type << " " << c.kg;
        for (const PlacedObject& o : out) EXPECT_EQ(o.category, 1);
        const double luggageStart = 210.0;  // -150 from heading 0
        if (!out.empty()) {
            EXPECT_NEAR(polar(handler.groups[0].objects[0]).second, luggageStart, 0.01);
        }
        if (out.size() > 1) {
            EXPECT_NEAR(polar(handler.groups[0].objects[1]).second, luggageStart + 8, 0.01);
        }
    }
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);
}

TEST_F(WorldObjectsTest, ProgressShowsOneMoreObjectPerStep) {
    add_objects("RampStarts/Pax/Casual/", 3);
    ObjectHandler departure;
    departure.SetPaxData(1, 3, 0);
    std::vector<PlacedObject> saved;
    ASSERT_TRUE(departure.SpawnPaxAndCargoAtRamp(false, saved));
    ObjectHandler arrival;
    for (int done = 0; done < 3; ++done) {
        ASSERT_TRUE(arrival.ShowPaxAndCargoProgress(done, 99, saved, true)) << done;
        int shown = 0;
        for (const PlacedObject& o : arrival.groups[0].objects) shown += o.shown && o.instance;
        EXPECT_EQ(shown, std::max(1, done)) << done;
    }
    std::vector<PlacedObject> none;
    EXPECT_FALSE(arrival.ShowPaxAndCargoProgress(1, 1, none, true));
}

TEST_F(WorldObjectsTest, MissingFilesAreLoggedOnceEachAndNeverRetried) {
    add_objects("RampStarts/Pax/Casual/", 2, 0.0, false);
    ObjectHandler handler;
    handler.SetPaxData(1, 2, 0);
    std::vector<PlacedObject> saved;
    handler.SpawnPaxAndCargoAtRamp(false, saved);
    EXPECT_FALSE(handler.pax_placement_failed);
    EXPECT_TRUE(handler.RefreshPaxAndCargo());
    EXPECT_EQ(error_lines("2011212041"), 2);
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);

    // The moving car: a missing library object is logged once with its code, never retried.
    G_WRAPPER::SetXPVersion(12000);
    ObjectHandler cars;
    cars.SetPaxData(7, 4, 0);
    bool bus = false;
    EXPECT_FALSE(cars.PrepareMovingCar(0, 0, bus));
    cars.PlaceMovingCar(0, 0, 0, 90, bus, 10);
    cars.PlaceMovingCar(0, 0, 0, 90, bus, 10);
    EXPECT_EQ(error_lines("2011212044"), 1);
    EXPECT_EQ(error_lines("2011212045"), 0);
    ASSERT_EQ(cars.groups.size(), 1u);
    EXPECT_EQ(cars.groups[0].objects.size(), 1u) << "one vehicle per group";
    EXPECT_EQ(cars.groups[0].objects[0].path, global_get_default_scenery_path() + "sim objects/apt_vehicles/limo/Limo.obj");
}

// The update loop's path: the departure places the others at once, the
// arrival shows them step by step without trying the missing file again.
TEST_F(WorldObjectsTest, AMissingFileOnTheLoopsPathLeavesTheOthersPlaced) {
    add_objects("RampStarts/Pax/Casual/", 1, 0.0, false);
    add_objects("RampStarts/Pax/Casual/", 2);
    ObjectHandler handler;
    handler.SetPaxData(1, 3, 0);
    std::vector<PlacedObject> saved;
    EXPECT_TRUE(handler.SpawnPaxAndCargoAtRamp(false, saved));
    EXPECT_FALSE(handler.pax_placement_failed);
    EXPECT_EQ(world::instance_count(), 2);
    ASSERT_EQ(saved.size(), 3u);
    handler.RemovePaxAndCargo();

    for (int done = 1; done <= 3; ++done) {
        EXPECT_TRUE(handler.ShowPaxAndCargoProgress(done, 3, saved, true)) << done;
        int shown = 0, missing = 0;
        for (const PlacedObject& o : handler.groups.at(0).objects) {
            shown += o.shown && o.instance;
            missing += o.shown && o.load_failed;
        }
        EXPECT_EQ(shown + missing, done) << done;
    }
    EXPECT_EQ(world::instance_count(), 2);
    EXPECT_TRUE(handler.RefreshPaxAndCargo());
    EXPECT_FALSE(handler.pax_placement_failed);
    EXPECT_EQ(error_lines("2011212041"), 1);
}

TEST_F(WorldObjectsTest, AFileMissingAtTheSpawnIsSkippedByTheNextPass) {
    add_objects("RampStarts/Pax/Casual/", 2);
    add_objects("RampStarts/Pax/Casual/", 1, 0.0, false);
    ObjectHandler handler;
    std::vector<PlacedObject> out;
    EXPECT_FALSE(handler.SpawnPaxAndCargo(out, 1, 3, 0, false));
    EXPECT_FALSE(handler.pax_placement_failed) << "the spawn only reports";
    EXPECT_TRUE(handler.RefreshPaxAndCargo());
    EXPECT_FALSE(handler.pax_placement_failed);
    EXPECT_EQ(error_lines("2011212041"), 1);
    EXPECT_EQ(world::instance_count(), 2);
    // The two that load stand on the first two places of the row.
    std::set<long> angles;
    for (const PlacedObject& o : handler.groups[0].objects)
        if (o.instance) angles.insert(std::lround(polar(o).second));
    EXPECT_EQ(angles, (std::set<long>{300, 310}));
}

TEST_F(WorldObjectsTest, DeletingTheHandlerReleasesEveryObjectOnce) {
    add_objects("RampStarts/Pax/Business/", 3);
    add_objects("RampStarts/Luggage/Business/", 2);
    add_objects("RampStarts/Vehicles/Limo/", 1, 90.0);
    {
        auto handler = std::make_unique<ObjectHandler>();
        handler->SetPaxData(7, 3, 300);
        std::vector<PlacedObject> saved;
        ASSERT_TRUE(handler->SpawnPaxAndCargoAtRamp(false, saved));
        bool bus = true;
        EXPECT_TRUE(handler->PrepareMovingCar(0, 0, bus));
        handler->PlaceMovingCar(1, 2, 3, 10.0, bus, 20.0);
        const PlacedObject& car = handler->groups.back().objects.at(0);
        EXPECT_FLOAT_EQ(car.draw.heading, 10.0f) << "the catalogue vehicle keeps rotation 0";
        EXPECT_EQ(world::instance_count(), 6);
        EXPECT_EQ(world::object_count(), 6);
        handler->HidePaxAndCargo(0);
        EXPECT_EQ(world::instance_count(), 5) << "n 0 still hides one";
        PlacedObject smoke;
        const std::string dir = add_objects("Emergency/", 1);
        smoke.path = dir + "o" + std::to_string(next_id_ - 1) + ".obj";
        smoke.set_id = 2;
        ASSERT_TRUE(ObjectHandler::LoadAndInstance(smoke, 1));
        handler->free_objects.push_back(smoke);
        EXPECT_EQ(world::instance_count(), 6);
    }
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_EQ(world::object_count(), 0);
}

TEST_F(WorldObjectsTest, FreeObjectsByModeAndSet) {
    ObjectHandler handler;
    auto make = [](int set, bool rescued, bool second) {
        PlacedObject o;
        o.set_id = set;
        o.remove_on_rescue = rescued;
        o.second_wave = second;
        return o;
    };
    auto fill = [&] {
        handler.free_objects = {make(1, true, false), make(2, false, true), make(2, true, false), make(1, false, false)};
    };
    struct Case {
        int mode, set;
        size_t left;
    };
    for (const Case& c : {Case{1, 0, 2}, Case{2, 0, 3}, Case{0, 2, 2}, Case{0, 0, 0}, Case{3, 5, 4}}) {
        fill();
        handler.RemoveFreeObjects(c.mode, c.set);
        EXPECT_EQ(handler.free_objects.size(), c.left) << c.mode << "/" << c.set;
    }
}

TEST(ObjectHeading, TurnedBackByTheRotation) {
    EXPECT_FLOAT_EQ(ObjectHandler::HeadingByRotation(10, 30), 340.0f);
    EXPECT_FLOAT_EQ(ObjectHandler::HeadingByRotation(30, 30), 0.0f);
    EXPECT_FLOAT_EQ(ObjectHandler::HeadingByRotation(200, 30), 170.0f);
}

TEST_F(WorldObjectsTest, RandomPicksFromTheCatalogue) {
    add_objects("RampStarts/Vehicles/Van/", 3, 12.5);
    ObjectHandler handler;
    struct Case {
        int count;
        size_t picked;
    };
    for (const Case& c : {Case{5, 3}, Case{0, 1}, Case{-1, 3}, Case{2, 2}}) {
        std::vector<PlacedObject> target;
        ASSERT_TRUE(handler.get_random_object(3, c.count, target, "RampStarts/Vehicles/Van/"));
        ASSERT_EQ(target.size(), c.picked) << c.count;
        std::set<std::string> names;
        for (size_t i = 0; i < target.size(); ++i) {
            EXPECT_EQ(target[i].number, static_cast<int32_t>(i));
            EXPECT_EQ(target[i].category, 3);
            names.insert(target[i].file_name);
        }
        EXPECT_EQ(names.size(), target.size()) << "each object at most once";
    }
    std::vector<PlacedObject> target(1);
    EXPECT_TRUE(handler.get_random_object(3, 1, target, "RampStarts/Vehicles/Bus/")) << "target was not empty";
    EXPECT_EQ(target.size(), 1u);
    target.clear();
    EXPECT_FALSE(handler.get_random_object(3, 1, target, "RampStarts\\Vehicles\\Van\\")) << "matched as written";

    ASSERT_TRUE(handler.get_random_object(3, 1, target, "RampStarts/Vehicles/Van/"));
    PlacedObject library;
    library.path = "x.obj";
    target.push_back(library);
    handler.SetObjectData(target);
    EXPECT_DOUBLE_EQ(target[0].rotation, 12.5);
    EXPECT_GT(target[0].obj_id, 0);
    EXPECT_EQ(target[1].obj_id, 0);

    std::vector<XString> list = {"a", "b", "c"};
    handler.PickRandomEntries(list, 5);
    EXPECT_EQ(std::set<XString>(list.begin(), list.end()), (std::set<XString>{"a", "b", "c"}));
    handler.PickRandomEntries(list, 0);
    EXPECT_EQ(list.size(), 1u);
    std::vector<XString> empty;
    handler.PickRandomEntries(empty, 2);
    EXPECT_TRUE(empty.empty());
}

TEST(RampVehicle, KindByMissionPassengersAndPayload) {
    struct Case {
        int type, pax, kg;
        RampVehicleKind kind;
        bool bus;  // as left, starting from true
    };
    using K = RampVehicleKind;
    for (const Case& c : {Case{1, 5, 0, K::Bus, true}, Case{1, 4, 0, K::Car, false}, Case{11, 9, 0, K::Bus, true},
                          Case{2, 0, 59, K::Car, true}, Case{2, 0, 60, K::Transporter, true},
                          Case{8, 0, 61, K::Van, true}, Case{9, 0, 249, K::Van, true},
                          Case{2, 0, 250, K::Transporter, true}, Case{12, 0, 30, K::Transporter, true},
                          Case{12, 0, 100, K::Van, true}, Case{7, 2, 0, K::Limousine, true},
                          Case{14, 1, 0, K::Rescue, true}, Case{13, 9, 0, K::Car, true}}) {
        bool bus = true;
        EXPECT_EQ(ChooseRampVehicleKind(c.type, c.pax, c.kg, bus), c.kind) << c.type << "/" << c.pax << "/" << c.kg;
        EXPECT_EQ(bus, c.bus) << c.type << "/" << c.pax;
    }
}

TEST_F(WorldObjectsTest, RescueVehicleFallsBackToALibraryVan) {
    ObjectHandler handler;
    handler.SetPaxData(14, 1, 0);
    ObjectGroup group;
    bool bus = false;
    handler.ChooseRampVehicle(group, bus);
    ASSERT_EQ(group.objects.size(), 1u);
    EXPECT_EQ(group.objects[0].path.find(global_get_default_scenery_path() + "900 roads/cars/"), 0u);
    EXPECT_EQ(group.objects[0].number, 1);
    EXPECT_EQ(group.objects[0].category, 3);

    add_objects("Rescue/Vehicles/", 1);
    ObjectGroup rescue;
    handler.ChooseRampVehicle(rescue, bus);
    ASSERT_EQ(rescue.objects.size(), 1u);
    EXPECT_NE(rescue.objects[0].path.find("objects/Rescue/Vehicles/o"), std::string::npos);
}

}  // namespace
