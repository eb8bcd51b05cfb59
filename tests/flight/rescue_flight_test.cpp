// A scripted helicopter rescue in the stand-in simulator: the sample
// helicopter takes a search-and-rescue leg from Altlichtenwarth, is set
// frame by frame towards the site, hovers there until the injured are on
// board and flies away; the site's smoke objects are the plug-in's own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "XPLMGraphics.h"
#include "XPLMPlanes.h"
#include "core/clock.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/random.h"
#include "flight_fixture.h"
#include "recorded_leg_fixture.h"
#include "game/economy/economy_services.h"
#include "game/game_control.h"
#include "plugin/datarefs.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/recorder_status.h"
#include "simhost/flight_host.h"
#include "simhost/world_host.h"
#include "support/shell_stand_in.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace world = simhost::world;
namespace flight = simhost::flight;

constexpr double kLoarLat = flighttest::kLoarLat, kLoarLon = flighttest::kLoarLon;

// The recorder's shell with the stand-in's terrain and the published smoke values.
struct RescueShell : flighttest::RecorderShell {
    float smoke = 0.0f;
    double GetTerrainHeight(double x, double y, double z) override {
        double lat = 0.0, lon = 0.0, alt = 0.0;
        XPLMLocalToWorld(x, y, z, &lat, &lon, &alt);
        double lx = 0.0, ly = 0.0, lz = 0.0;
        XPLMWorldToLocal(lat, lon, world::elevation_at(lat, lon), &lx, &ly, &lz);
        return ly;
    }
    void SetSmoke(float value) override { smoke = value; }
};

class RescueFlightTest : public flighttest::FlightTest {
protected:
    void SetUp() override {
        fs::copy(testsupport::source_dir() / "resources/sample-world", dir_.path() / "sim",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        FlightTest::SetUp();
        {
            exec(GAME_DATA, "DROP TABLE ts_planes;");
            DatabaseHandler handler;
            LocalDBData game(GAME_DATA, true);
            for (const TableDefInfo& t : AllTableDefs()) {
                if (t.db != GAME_DATA) continue;
                game.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                           std::string(t.table) + "'");
                if (game.GetValue(0u, 0).GetInt() == 0) handler.CreateTable(game, t.fields);
            }
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
        }
        insert_row(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"},
                                             {"difficulty", "2"}});
        G_WRAPPER::SetAccountCache(2, 0, "", "");
        insert_row(GAME_DATA, "ts_planes", {{"plane_id", "7"}, {"weight_working", "1"}});
        insert_row(GAME_DATA, "ts_planes_ownership",
                   {{"plane_id", "7"}, {"owner_id", "1"}, {"account_id", "1"}, {"act_icao", "'LOAR'"}});

        // The plug-in's smoke objects as the build lays them out, and a rescue catalogue.
        const fs::path smoke = fs::path(global_get_missiondata_path()) / "smoke";
        fs::create_directories(smoke);
        for (const char* name : {"sr_smoke.obj", "sr_fire_smoke.obj", "sr_fire.obj"})
            fs::copy_file(testsupport::build_dir() / "Zoltair/missiondata/smoke" / name, smoke / name);
        int id = 1;
        for (const auto& [folder, prefix, count] : std::vector<std::tuple<std::string, std::string, int>>{
                 {"Rescue/Injured/", "injured", 3},
                 {"Rescue/RescuePersonnel/", "crew", 5},
                 {"Rescue/Vehicles/", "ambulance", 2},
                 {"Rescue/CrashedCar/", "wreck", 1},
                 {"Rescue/CrashedAircraft/", "plane", 1}}) {
            const std::string dir = root_ + "objects/" + folder;
            for (int i = 0; i < count; ++i) {
                const std::string name = prefix + std::to_string(i) + ".obj";
                write(dir + name, "I\n800\nOBJ\n");
                exec(USR_DATA, "INSERT INTO ts_objects (obj_id, rotate_by, file_name, zolt_folder, favorite, folder) "
                               "VALUES (" + std::to_string(id++) + ", 0, '" + name + "', '" + folder + "', 0, '" +
                                   dir + "')");
            }
        }

        FindSimDataRefs();
        InstallShellStandIn(&shell_);
        G_WRAPPER::SetRealTimeSchedule(true);
        G_WRAPPER::SetSpawnRescueSmoke(true);
        XPLMSetUsersAircraft((simhost::root() / "Aircraft/Dragonfly H2/DragonflyH2.acf").c_str());
        AircraftData& a = global_sim_aircraft();
        a = AircraftData();
        a.plane_id = 7;
        a.owner_id = 1;
        a.is_heli = true;
        a.max_weight = simhost::get_float("sim/aircraft/weight/acf_m_max");
        a.weight_working = true;
        global_game_aircraft() = a;

        // A rescue leg from Altlichtenwarth and back: a search area of 10 miles
        // around a point 60 km to the south-west, a helicopter rescue with a
    // crash object from the catalogue.
        insert_row(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", "1"},
                    {"leg_pos_id", "1"},
                    {"icao_from", "'LOAR'"},
                    {"lat_from", "48.6662"},
                    {"lon_from", "16.8252"},
                    {"icao_to", "'LOAR'"},
                    {"lat_to", "48.6662"},
                    {"lon_to", "16.8252"}});
        add_mission(30, 1, 2, 160, 0, 14);
        double wlat = 0.0, wlon = 0.0;
        global_get_destination(kLoarLat, kLoarLon, 60.0, 225.0, wlat, wlon);
        insert_row(GAME_DATA, "tb_missions_req",
                   {{"req_id", "1"},
                    {"mission_id", "30"},
                    {"req_type_id", "6"},
                    {"value", "2020202010"},
                    {"wayp_name", "'SITE'"},
                    {"wayp_lat", std::to_string(wlat)},
                    {"wayp_lon", std::to_string(wlon)}});
        global_random_seed(42);
        game_.Start();
    }
    void TearDown() override {
        game_.Stop();
        global_random_unseed();
        zclock::UseSystemClocks();
        FlightTest::TearDown();
    }

    MissionRequirement rescue() const {
        std::vector<MissionRequirement> list;
        G_WRAPPER::GetRequirements(list);
        for (const MissionRequirement& r : list)
            if (r.mission_kind == 14) return r;
        ADD_FAILURE() << "no rescue requirement";
        return {};
    }
    // Live instances by the file name of their object.
    static std::map<std::string, int> placed() {
        std::map<XPLMObjectRef, std::string> files;
        for (const world::ObjectRecord& o : world::objects()) files[o.ref] = fs::path(o.path).filename().string();
        std::map<std::string, int> out;
        for (const world::InstanceRecord& i : world::instances()) ++out[files[i.object]];
        return out;
    }
    static int placed_like(const std::string& prefix) {
        int n = 0;
        for (const auto& [file, count] : placed())
            if (file.rfind(prefix, 0) == 0) n += count;
        return n;
    }
    // Sets the helicopter h metres above the ground, frame by frame for the
    // seconds, moving towards the point at speed m/s (0: where it is).
    void fly(double lat, double lon, double h, double speed, double seconds) {
        const double frame = simhost::config().frame_seconds;
        for (double t = 0; t < seconds; t += frame) {
            flight::State s = flight::state();
            double nlat = s.lat, nlon = s.lon;
            const double km = global_get_distance(s.lat, s.lon, lat, lon);
            const double course = global_get_bearing(s.lat, s.lon, lat, lon);
            const double step = std::min(km, speed * frame / 1000.0);
            if (step > 0.0) global_get_destination(s.lat, s.lon, step, course, nlat, nlon);
            // The model itself stands still: each frame sets the position.
            flight::place(nlat, nlon, world::elevation_at(nlat, nlon) + h, course, 0.0);
            simhost::advance_seconds(frame);
        }
    }
    double distance_to(const MissionRequirement& r) const {
        const flight::State s = flight::state();
        return global_get_distance(s.lat, s.lon, r.site_lat, r.site_lon);
    }

    RescueShell shell_;
    flighttest::FlownGame game_;
    EconomyServices economy_;
    ScopedSeam<EconomyPort> economy_seam_{economy_};
};

TEST_F(RescueFlightTest, AHoverRescuesTheInjuredAndTheSceneGoesAsTheHelicopterLeaves) {
    ASSERT_TRUE(flight::place_at_airport("LOAR"));
    flight::run_until_idle(1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    ASSERT_EQ(G_WRAPPER::StartGame(ids, dep, dest), 1u);
    ASSERT_TRUE(G_WRAPPER::StartLegService([](const LiveFlightData&) {}));
    // A rescue leg has no boarding: it is ready at once.
    flighttest::RunUntilState(11, 30);

    // Lift off and head for the site; nothing stands there yet.
    fly(kLoarLat, kLoarLon, 60.0, 0.0, 10.0);
    flighttest::RunUntilState(14, 10);
    MissionRequirement site = rescue();
    ASSERT_TRUE(site.heli_rescue);
    const double reach = 2.0 * site.search_radius + 10.0;
    ASSERT_GT(distance_to(site), reach + 1.0) << "the site lies beyond reach of the airport";
    EXPECT_EQ(world::instance_count(), 0);

    // Within reach the smoke and the scene appear (the loop checks every 2 s).
    fly(site.site_lat, site.site_lon, 300.0, 70.0, (distance_to(site) - reach) * 1000.0 / 70.0 - 5.0);
    EXPECT_EQ(placed_like("sr_smoke"), 0);
    fly(site.site_lat, site.site_lon, 300.0, 70.0, 10.0);
    ASSERT_EQ(placed_like("sr_smoke"), 1) << testing::PrintToString(placed());
    const int injured = placed_like("injured");
    EXPECT_GE(injured, 1);
    EXPECT_LE(injured, 3);
    EXPECT_GE(placed_like("crew"), 2);
    EXPECT_GE(placed_like("ambulance"), 1);
    EXPECT_EQ(placed_like("wreck") + placed_like("plane"), 1);

    // Over the site: a hover 20 m above the ground for 30 s rescues the injured.
    fly(site.site_lat, site.site_lon, 300.0, 70.0, distance_to(site) * 1000.0 / 70.0 + 1.0);
    ASSERT_LT(distance_to(site), 0.001);
    fly(site.site_lat, site.site_lon, 20.0, 0.0, 20.0);
    EXPECT_FLOAT_EQ(shell_.smoke, 1.0f) << "the smoke at its strongest right above it";
    EXPECT_FALSE(rescue().rescued);
    EXPECT_EQ(placed_like("injured"), injured);
    fly(site.site_lat, site.site_lon, 20.0, 0.0, 17.0);
    site = rescue();
    EXPECT_TRUE(site.rescued);
    EXPECT_TRUE(site.done);
    EXPECT_EQ(placed_like("injured"), 0);
    EXPECT_GE(placed_like("crew"), 2);
    EXPECT_NE(G_WRAPPER::GetGameState(), 666);

    // Flying home: the crew goes at 3 km, the whole scene at 10 km.
    fly(kLoarLat, kLoarLon, 300.0, 70.0, 2.7 * 1000.0 / 70.0);
    EXPECT_GE(placed_like("crew"), 2);
    fly(kLoarLat, kLoarLon, 300.0, 70.0, 0.3 * 1000.0 / 70.0 + 5.0);
    EXPECT_EQ(placed_like("crew"), 0);
    EXPECT_GE(placed_like("sr_smoke"), 1);
    fly(kLoarLat, kLoarLon, 300.0, 70.0, 7.0 * 1000.0 / 70.0 + 5.0);
    EXPECT_GT(distance_to(site), 10.0);
    EXPECT_EQ(world::instance_count(), 0) << testing::PrintToString(placed());
    EXPECT_EQ(world::object_count(), 0);
    EXPECT_EQ(error_lines("2106101729"), 0);
}

}  // namespace
