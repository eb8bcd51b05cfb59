// The accident scene around a rescue site's smoke, composed from a fixture
// catalogue: thinning, the chain of injured, crew and vehicles, the scene
// code's crash object and fire.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/random.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "flight/flight_fixture.h"
#include "game/settings.h"
#include "simhost/world_host.h"
#include "support/shell_stand_in.h"

namespace {

using flighttest::kLoarLat;
using flighttest::kLoarLon;
namespace world = simhost::world;

// Terrain by local position (flat 100 m unless a test shapes it).
struct TerrainShell : flighttest::FlightShell {
    std::function<double(double, double)> height = [](double, double) { return 100.0; };
    double GetTerrainHeight(double x, double, double z) override { return height(x, z); }
};

class RescueSceneTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        InstallShellStandIn(&terrain_);
        {
            DatabaseHandler handler;
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        world::set_reference(kLoarLat, kLoarLon);
        base_ = world::to_local({kLoarLat, kLoarLon, 0});
        const std::string smoke = global_get_missiondata_path() + "smoke/";
        write(smoke + "sr_fire_smoke.obj", kObj);
        write(smoke + "sr_fire.obj", kObj);
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }

    static constexpr const char* kObj = "I\n800\nOBJ\n";

    // Catalogue entries of a rescue folder with their files on disk.
    void add_objects(const std::string& folder, int count, const std::string& prefix) {
        const std::string dir = root_ + "objects/" + folder;
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i) + ".obj";
            write(dir + name, kObj);
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                           "VALUES (" + std::to_string(next_id_++) + ", 0, '" + name + "', '" + folder + "', 0, '" +
                               dir + "')");
        }
    }
    void add_library(const std::string& folder, const std::string& name) {
        write(global_get_default_scenery_path() + folder + name, kObj);
    }
    void add_full_catalogue() {
        add_objects("Rescue/Injured/", 5, "injured");
        add_objects("Rescue/RescuePersonnel/", 6, "crew");
        add_objects("Rescue/Vehicles/", 6, "vehicle");
        add_objects("Rescue/CrashedCar/", 2, "car");
        add_objects("Rescue/CrashedAircraft/", 2, "plane");
    }
    bool compose(ObjectHandler& handler, bool withCrew, double code) {
        return handler.DrawAdditionalRescueObjects(static_cast<float>(base_.x), static_cast<float>(base_.z), kLoarLat,
                                                   kLoarLon, kLoarLat, kLoarLon, withCrew, code);
    }

    static std::vector<const PlacedObject*> with(const ObjectHandler& h, uint8_t PlacedObject::*flag) {
        std::vector<const PlacedObject*> out;
        for (const PlacedObject& o : h.free_objects)
            if (o.*flag) out.push_back(&o);
        return out;
    }
    static double distance(const PlacedObject& a, double x, double z) { return std::hypot(a.draw.x - x, a.draw.z - z); }
    static bool ends_with(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    TerrainShell terrain_;
    world::Local base_;
    int next_id_ = 1;
};

TEST_F(RescueSceneTest, CountsStayInTheirRangesAndTheSceneIsLaidOutAroundTheChain) {
    add_full_catalogue();
    std::vector<int> injuredSeen(4), crewSeen(6), vehiclesSeen(4);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        global_random_seed(seed);
        ObjectHandler handler;
        ASSERT_TRUE(compose(handler, true, 2020202000.0));
        const auto injured = with(handler, &PlacedObject::remove_on_rescue);
        const auto crew = with(handler, &PlacedObject::second_wave);
        const auto vehicles = with(handler, &PlacedObject::rescue_vehicle);
        ASSERT_GE(injured.size(), 1u);
        ASSERT_LE(injured.size(), 3u);
        ASSERT_GE(crew.size(), 2u);
        ASSERT_LE(crew.size(), 5u);
        ASSERT_GE(vehicles.size(), 1u);
        ASSERT_LE(vehicles.size(), 3u);
        ++injuredSeen[injured.size()];
        ++crewSeen[crew.size()];
        ++vehiclesSeen[vehicles.size()];

        // The injured lead away from the smoke, 8 to 10 m apart.
        double x = base_.x, z = base_.z;
        for (const PlacedObject* o : injured) {
            const double d = distance(*o, x, z);
            EXPECT_GE(d, 8.0 - 1e-3);
            EXPECT_LE(d, 10.0 + 1e-3);
            EXPECT_FLOAT_EQ(o->draw.y, 100.0f);
            x = o->draw.x;
            z = o->draw.z;
        }
        // Crew 3 to 8 m and vehicles 11 to 15 m (3 m farther by the 1.6 m rule) from the last one.
        for (const PlacedObject* o : crew) {
            EXPECT_GE(distance(*o, x, z), 3.0 - 1e-3);
            EXPECT_LE(distance(*o, x, z), 8.0 + 1e-3);
        }
        double previous = 0.0;
        for (size_t i = 0; i < vehicles.size(); ++i) {
            const double d = distance(*vehicles[i], x, z);
            if (i > 0 && d > 15.0 + 1e-3) {
                EXPECT_LT(std::fabs(d - 3.0 - previous), 1.6 + 1e-3) << "pushed only when too close";
            } else if (i > 0) {
                EXPECT_GE(std::fabs(d - previous), 1.6 - 1e-3) << "too close and not pushed";
            }
            EXPECT_GE(d, 11.0 - 1e-3);
            EXPECT_LE(d, 18.0 + 1e-3);
            EXPECT_FLOAT_EQ(vehicles[i]->draw.pitch, 0.0f) << "level ground";
            previous = d;
        }
        // One crash object 14 to 25 m out, its fire 0.2 m farther on the same line.
        const auto crash = with(handler, &PlacedObject::crash_object);
        ASSERT_EQ(crash.size(), 1u);
        const double c = distance(*crash[0], x, z);
        EXPECT_GE(c, 14.0 - 1e-3);
        EXPECT_LE(c, 25.0 + 1e-3);
        for (const PlacedObject* f : with(handler, &PlacedObject::fire_object)) {
            EXPECT_NEAR(distance(*f, x, z), c + 0.2, 1e-2);
            EXPECT_NEAR(distance(*f, crash[0]->draw.x, crash[0]->draw.z), 0.2, 1e-2);
        }
        EXPECT_EQ(static_cast<size_t>(world::instance_count()), handler.free_objects.size());
        for (const PlacedObject& o : handler.free_objects) EXPECT_EQ(o.set_id, 0);
    }
    EXPECT_EQ(world::instance_count(), 0) << "the handler takes its objects along";
    for (int n = 1; n <= 3; ++n) EXPECT_GT(injuredSeen[n], 0) << n << " injured";
    for (int n = 2; n <= 5; ++n) EXPECT_GT(crewSeen[n], 0) << n << " crew";
    for (int n = 1; n <= 3; ++n) EXPECT_GT(vehiclesSeen[n], 0) << n << " vehicles";
}

TEST_F(RescueSceneTest, UnevenGroundKeepsEveryVehicleAndTiltsThem) {
    add_full_catalogue();
    // A slope rising 1 m in 2 m towards the east.
    terrain_.height = [this](double x, double) { return 100.0 + (x - base_.x) * 0.5; };
    global_random_seed(3);
    ObjectHandler handler;
    ASSERT_TRUE(compose(handler, true, 2020202000.0));
    const auto vehicles = with(handler, &PlacedObject::rescue_vehicle);
    ASSERT_EQ(vehicles.size(), 6u);
    // The first vehicle stands 1 to 80 degrees from east: uphill ahead of it.
    EXPECT_GT(vehicles[0]->draw.pitch, 270.0f);
    EXPECT_LT(vehicles[0]->draw.pitch, 360.0f);
}

TEST_F(RescueSceneTest, CrewFallsBackToThePoliceCarAndIsLeftOutForTheSearchKind) {
    add_objects("Rescue/Injured/", 1, "injured");
    add_objects("Rescue/CrashedCar/", 1, "car");
    add_library("1000 roads/objects/cars/dynamic/", "police_car_var1.obj");
    global_random_seed(5);
    {
        ObjectHandler handler;
        ASSERT_TRUE(compose(handler, true, 5020202000.0));
        const auto vehicles = with(handler, &PlacedObject::rescue_vehicle);
        ASSERT_EQ(vehicles.size(), 1u);
        EXPECT_TRUE(ends_with(vehicles[0]->path, "cars/dynamic/police_car_var1.obj")) << vehicles[0]->path;
        EXPECT_TRUE(with(handler, &PlacedObject::second_wave).empty());
    }
    {
        ObjectHandler handler;
        ASSERT_TRUE(compose(handler, false, 5020202000.0));
        EXPECT_TRUE(with(handler, &PlacedObject::rescue_vehicle).empty());
        EXPECT_EQ(with(handler, &PlacedObject::remove_on_rescue).size(), 1u);
    }
}

TEST_F(RescueSceneTest, WithoutInjuredTheSceneStandsAroundTheSmoke) {
    add_objects("Rescue/RescuePersonnel/", 2, "crew");
    add_objects("Rescue/CrashedAircraft/", 1, "plane");
    global_random_seed(9);
    ObjectHandler handler;
    ASSERT_TRUE(compose(handler, true, 5040202000.0));
    for (const PlacedObject* o : with(handler, &PlacedObject::second_wave)) {
        EXPECT_LE(distance(*o, base_.x, base_.z), 8.0 + 1e-3);
    }
    const auto crash = with(handler, &PlacedObject::crash_object);
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_GE(distance(*crash[0], base_.x, base_.z), 14.0 - 1e-3);
}

// What each scene code gives over many draws.
struct SceneCounts {
    int runs = 0;
    int crash = 0;
    int fire_smoke_only = 0;  // SM
    int fire_and_smoke = 0;   // FI
    int none = 0;
    int lying = 0;
};

TEST_F(RescueSceneTest, SceneCodeTable) {
    add_objects("Rescue/Injured/", 1, "injured");
    add_objects("Rescue/CrashedCar/", 2, "car");
    add_objects("Rescue/CrashedAircraft/", 2, "plane");
    auto run = [&](double code) {
        SceneCounts n;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            global_random_seed(seed);
            ObjectHandler handler;
            EXPECT_TRUE(compose(handler, false, code));
            ++n.runs;
            const auto crash = with(handler, &PlacedObject::crash_object);
            const auto fire = with(handler, &PlacedObject::fire_object);
            n.crash += static_cast<int>(crash.size());
            if (fire.empty()) ++n.none;
            if (fire.size() == 1 && ends_with(fire[0]->path, "smoke/sr_fire_smoke.obj")) ++n.fire_smoke_only;
            if (fire.size() == 2 && ends_with(fire[0]->path, "smoke/sr_fire_smoke.obj") &&
                ends_with(fire[1]->path, "smoke/sr_fire.obj"))
                ++n.fire_and_smoke;
            for (const PlacedObject* c : crash) {
                if (c->lying_on_side) {
                    ++n.lying;
                    EXPECT_FLOAT_EQ(c->draw.roll, 90.0f);
                    EXPECT_FLOAT_EQ(c->draw.y, 101.0f) << "a car on its side stands 1 m higher";
                } else {
                    EXPECT_FLOAT_EQ(c->draw.y, 100.0f);
                }
            }
        }
        return n;
    };
    // K = 50: the injured only, whatever F says.
    const SceneCounts k50 = run(4050202000.0);
    EXPECT_EQ(k50.crash, 0);
    EXPECT_EQ(k50.none, k50.runs);
    // F = 20 with K = 20: fire or smoke only when the crash draw succeeded.
    const SceneCounts f20 = run(2020202000.0);
    EXPECT_EQ(f20.crash, f20.runs) << "the crash object is placed either way";
    EXPECT_GT(f20.none, 0);
    EXPECT_GT(f20.fire_smoke_only, 0);
    EXPECT_GT(f20.fire_and_smoke, 0);
    EXPECT_EQ(f20.none + f20.fire_smoke_only + f20.fire_and_smoke, f20.runs);
    // F = 30 and F = 40 give theirs in any case.
    EXPECT_EQ(run(3020202000.0).fire_smoke_only, 30);
    EXPECT_EQ(run(4020202000.0).fire_and_smoke, 30);
    // F = 50 no fire; K = 30 from the catalogue: cars, some lying on their side.
    const SceneCounts cars = run(5030202000.0);
    EXPECT_EQ(cars.none, cars.runs);
    EXPECT_EQ(cars.crash, cars.runs);
    EXPECT_GT(cars.lying, 0);
    EXPECT_LT(cars.lying, cars.runs);
    // K = 40 from the catalogue: aircraft never lie on their side.
    EXPECT_EQ(run(5040202000.0).lying, 0);
    // A code of 0 composes a random scene from any of the three categories.
    add_library("sim objects/apt_aircraft/helo/", "parked.obj");
    EXPECT_EQ(run(0.0).crash, 30);
}

TEST_F(RescueSceneTest, LibraryFoldersFillTheCandidatesOutsideTheCatalogueSource) {
    add_library("1000 roads/objects/cars/static/", "wreck.obj");
    global_random_seed(11);
    ObjectHandler handler;
    ASSERT_TRUE(compose(handler, false, 5030102000.0));
    const auto crash = with(handler, &PlacedObject::crash_object);
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_TRUE(ends_with(crash[0]->path, "cars/static/wreck.obj")) << crash[0]->path;

    // From the catalogue only (S = 20) the library does not count: nothing to place.
    ObjectHandler catalogueOnly;
    ASSERT_TRUE(compose(catalogueOnly, false, 4030202000.0));
    EXPECT_TRUE(catalogueOnly.free_objects.empty()) << "no crash object, so no fire either";
}

TEST_F(RescueSceneTest, MissingFilesAreSkippedAndLoggedOnce) {
    add_objects("Rescue/Injured/", 1, "injured");
    exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) VALUES "
                   "(99, 0, 'gone.obj', 'Rescue/CrashedCar/', 0, '" + root_ + "objects/')");
    global_random_seed(2);
    ObjectHandler handler;
    ASSERT_TRUE(compose(handler, false, 4030202000.0));
    EXPECT_TRUE(with(handler, &PlacedObject::crash_object).empty());
    EXPECT_EQ(with(handler, &PlacedObject::fire_object).size(), 2u) << "the fire stands without its car";
    EXPECT_EQ(error_lines("2612142090"), 1);
    EXPECT_EQ(static_cast<size_t>(world::object_count()), handler.free_objects.size()) << "no object left loaded";
}

// A failure of any kind inside the spawn operations ends them with false and
// logs the operation's code; what was already placed stays.
TEST_F(RescueSceneTest, FailuresEndTheOperationsWithTheirCodes) {
    struct ProbeFault {};
    write(global_get_missiondata_path() + "smoke/sr_smoke.obj", kObj);
    add_objects("Rescue/Injured/", 1, "injured");
    G_WRAPPER::SetSpawnRescueSmoke(true);
    MissionRequirement site;
    site.site_lat = kLoarLat;
    site.site_lon = kLoarLon;
    const std::string smoke = global_get_missiondata_path() + "smoke/sr_fire_smoke.obj";
    struct Case {
        const char* name;
        const char* code;
        std::function<bool(ObjectHandler&)> run;
    };
    const Case cases[] = {
        {"the smoke", "210610725", [&](ObjectHandler& h) { return h.SpawnSmoke(site, 1, false); }},
        {"the lists (terrain test of the vehicles)", "2106092306", [&](ObjectHandler& h) { return compose(h, true, 0.0); }},
        {"the placing of the injured", "2106092307", [&](ObjectHandler& h) { return compose(h, false, 0.0); }},
        {"the crash object and fire", "2303061154",
         [&](ObjectHandler& h) {
             PlacedObject fire;
             fire.fire_object = 1;
             return h.SpawnFireAndObject(fire, kLoarLat, kLoarLon, smoke, 14.0, 90.0, 0.0);
         }},
    };
    terrain_.height = [](double, double) -> double { throw ProbeFault{}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectHandler handler;
        const int before = error_lines(c.code);
        EXPECT_FALSE(c.run(handler));
        EXPECT_EQ(error_lines(c.code), before + 1);
        EXPECT_TRUE(handler.free_objects.empty());
    }
    EXPECT_EQ(world::instance_count(), 0) << "nothing half-placed is left loaded";
}

}  // namespace
