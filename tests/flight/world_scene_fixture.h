// A flight test whose shell answers with flat ground, the aircraft's local
// position, a settable weather record and a log of status texts and scene
// loader starts; an object catalogue of the user database with files on
// disk; the stand-in world anchored at Altlichtenwarth.
#pragma once

#include <string>
#include <vector>

#include "core/random.h"
#include "flight/flight_fixture.h"
#include "simhost/world_host.h"
#include "support/shell_stand_in.h"

namespace flighttest {

struct WorldShell : FlightShell {
    double ground = 100.0;  // local y of the terrain
    double plane_x = 0.0, plane_y = 0.0, plane_z = 0.0;
    WeatherData weather;
    std::vector<std::string> infos;
    int scene_loader_starts = 0;
    int stop_game_loop = 0;

    double GetTerrainHeight(double, double, double) override { return ground; }
    void GetPlaneLocalPosition(double* x, double* y, double* z) override {
        *x = plane_x;
        *y = plane_y;
        *z = plane_z;
    }
    void GetWeatherData(WeatherData& out) override { out = weather; }
    void SetInfoMessage(const XString& text) override { infos.push_back(text); }
    void StartSceneLoader() override { ++scene_loader_starts; }
    void StopGameLoop() override {
        ++stop_game_loop;
        loop_running = false;
        FlightShell::StopGameLoop();
    }
};

class WorldSceneTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_objects, table_def::ts_emergency_zuord, table_def::ts_object_scenes,
                  table_def::ts_object_scenes_zuord, table_def::ts_scene_locations, table_def::ts_loc_scene_zuord}) {
                handler.CreateTable(user, defs);
            }
        }
        simhost::world::set_reference(kLoarLat, kLoarLon);
        InstallShellStandIn(&shell_);
        global_random_seed(4711);
    }
    void TearDown() override {
        global_random_unseed();
        FlightTest::TearDown();
    }

    // Catalogue entries in the folder; returns their obj_ids.
    std::vector<int> add_objects(const std::string& zoltFolder, int count, bool onDisk = true) {
        std::vector<int> ids;
        const std::string dir = root_ + "objects/" + zoltFolder;
        for (int i = 0; i < count; ++i) {
            const std::string name = "o" + std::to_string(next_id_) + ".obj";
            if (onDisk) write(dir + name, "I\n800\nOBJ\n");
            exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                           "VALUES (" + std::to_string(next_id_) + ", 0, '" + name + "', '" + zoltFolder +
                               "', 0, '" + dir + "')");
            ids.push_back(next_id_++);
        }
        return ids;
    }

    WorldShell shell_;
    int next_id_ = 1;
};

}  // namespace flighttest
