// One tick of the fast ground-services loop (UpdateGroundServices) with the
// passenger car driving, five emergency vehicles driving and twenty
// parachutists descending, in the stand-in simulator through the plug-in's
// own shell (terrain probe, data references, instances). Sound requests go
// to a queue; the sound player is not run.
//
// Floor, in the same run: only the simulator calls such a frame needs - per
// moving object one instance position and one terrain probe, per vehicle one
// local-to-world conversion. Bar: the tick within 3 times the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "XPLMGraphics.h"
#include "XPLMInstance.h"
#include "XPLMScenery.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "game/flight/game_logic.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "plugin/datarefs.h"
#include "plugin/seams.h"
#include "plugin/sim_wrappers.h"
#include "simhost/host.h"
#include "simhost/world_host.h"

namespace {

constexpr double kLat = 48.6672, kLon = 16.8255;
constexpr int kVehicles = 5;
constexpr int kJumpers = 20;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTicks = 6000;  // 100 s of simulator time per run

// The sound requests, queued as the sound player would receive them.
struct SoundQueue : SoundPort {
    struct Request {
        Int_3FPOINT point;
        XString file;
        double volume;
    };
    std::vector<Request> queued;
    void PlaySound(Int_3FPOINT point, bool, const XString& file, double volume, bool, double, int32_t, bool, bool,
                   bool, bool, bool, float) override {
        if (queued.size() >= 4096) queued.clear();
        queued.push_back({point, file, volume});
    }
};

// A path of 4 km southwards with a kink every 150 m; element 0 is the far end.
std::vector<TaxiNode> Zigzag() {
    std::vector<TaxiNode> path;
    for (int i = 26; i >= 0; --i) {
        TaxiNode n;
        double lat = 0.0, lon = 0.0;
        global_get_destination(kLat, kLon, 0.15 * i, 180.0, lat, lon);
        global_get_destination(lat, lon, (i % 2) ? 0.03 : 0.0, 90.0, n.tr_lat, n.tr_lon);
        path.push_back(n);
    }
    path.front().tr_bez = "#FinalNode";
    return path;
}

class Scene {
public:
    Scene() {
        char pattern[] = "/tmp/zoltair-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) std::abort();
        dir_ = dir;
        const std::string root = dir_ + "/sim/";
        simhost::Config cfg;
        cfg.root = root;
        simhost::init(cfg);
        std::filesystem::create_directories(root + "Resources/plugins/Zoltair/64/data");
        G_WRAPPER::SetSystemPath(root);
        G_WRAPPER::SetDirSeparator("/");
        error_log_set_folder(global_get_plugin_path());
        global_set_xp_version(12000);
        global_random_seed(1);
        simhost::world::set_reference(kLat, kLon);
        simhost::world::set_flat_elevation(180.0);
        FindSimDataRefs();
        ResetSimWrapperState();
        CreateTerrainProbe();
        static const bool installed = (InstallSeams(), true);
        (void)installed;
        Seam<SoundPort>::Install(&sound_);

        game_ = std::make_unique<GameLogic>(false);
        GameLogic& g = *game_;
        ObjectHandler& h = *g.EnsureObjectHandler();
        const std::string objects = dir_ + "/objects/";
        std::filesystem::create_directories(objects);
        auto file = [&](const std::string& name) {
            std::ofstream(objects + name) << "I\n800\nOBJ\n";
            return objects + name;
        };

        // The car on its way.
        ObjectGroup car;
        car.name = "MovingCar";
        car.objects.emplace_back();
        car.objects.back().path = file("car.obj");
        h.groups.push_back(car);
        g.mission_type = 1;
        g.car_path = Zigzag();
        g.car_target_lat = g.car_path.front().tr_lat;
        g.car_target_lon = g.car_path.front().tr_lon;
        g.car_speed = 35.0;
        g.car_node_index = 1;
        g.car_moving = true;
        g.StartCar(false);

        // The emergency vehicles, all started.
        ObjectGroup scene;
        scene.name = "EmergencyScene";
        for (int i = 0; i < kVehicles; ++i) {
            PlacedObject v;
            v.obj_id = i + 1;
            v.entry_id = i + 1;
            v.path = file("vehicle" + std::to_string(i) + ".obj");
            scene.objects.push_back(v);
        }
        h.scene_groups.push_back(scene);
        g.emergency_path = Zigzag();
        g.emergency_target_lat = g.emergency_path.front().tr_lat;
        g.emergency_target_lon = g.emergency_path.front().tr_lon;
        g.emergency_vehicles = scene.objects;
        g.emergency_park_points.assign(kVehicles, TaxiNode());
        for (int i = 0; i < kVehicles; ++i) {
            PlacedObject& v = g.emergency_vehicles[static_cast<size_t>(i)];
            v.started = 1;
            v.sound_file = "siren1.wav";
            v.lateral_offset = -0.015 + 0.015 * i;
            g.StartEmergencyVehicle(v, false);
        }
        g.departed_count = kVehicles;
        g.emergency_active = true;

        // The parachutists, released and on their way down.
        ObjectGroup jumpers;
        jumpers.name = "Parachute";
        double px = 0.0, py = 0.0, pz = 0.0;
        G_WRAPPER::WorldToLocal(kLat, kLon, &px, &py, &pz);
        for (int i = 0; i < kJumpers; ++i) {
            PlacedObject o;
            o.number = i;
            o.path = file("jumper" + std::to_string(i) + ".obj");
            jumpers.objects.push_back(o);
            ParachutistRec r;
            r.object_number = static_cast<uint32_t>(i);
            r.x = px + 3.0 * i;
            r.y = 3000.0 + 20.0 * i;
            r.z = pz - 2.0 * i;
            r.heading = 200.0;
            g.parachutists.push_back(r);
        }
        h.groups.push_back(jumpers);
        g.parachute_target = kJumpers;
        g.parachutes_active = true;
        g.parachute_deadline = 1e9;

        g.UpdateGroundServices(0.0f);  // the first tick after the reset starts the services
        g.UpdateGroundServices(kFrame);  // loads every object
        for (const ObjectGroup& group : h.groups)
            for (const PlacedObject& o : group.objects) instances_.push_back(o.instance);
        for (const PlacedObject& o : h.scene_groups[0].objects) instances_.push_back(o.instance);
        for (XPLMInstanceRef ref : instances_)
            if (!ref) std::abort();
        probe_ = TerrainProbe();
    }

    ~Scene() {
        game_.reset();
        Seam<SoundPort>::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameLogic& game() { return *game_; }
    const std::vector<XPLMInstanceRef>& instances() const { return instances_; }
    XPLMProbeRef probe() const { return probe_; }
    // Everything still moves.
    bool Moving() const {
        int driving = 0;
        for (const PlacedObject& v : game_->emergency_vehicles) driving += v.arrived ? 0 : 1;
        int falling = 0;
        for (const ParachutistRec& r : game_->parachutists) falling += r.landed ? 0 : 1;
        return game_->car_moving && driving == kVehicles && falling == kJumpers && game_->emergency_active;
    }

private:
    std::string dir_;
    SoundQueue sound_;
    std::unique_ptr<GameLogic> game_;
    std::vector<XPLMInstanceRef> instances_;
    XPLMProbeRef probe_ = nullptr;
};

void BM_Floor_SimulatorCalls(benchmark::State& state) {
    Scene scene;
    const std::vector<XPLMInstanceRef>& refs = scene.instances();
    XPLMDrawInfo_t draw{};
    draw.structSize = sizeof(draw);
    const float data[1] = {0.0f};
    XPLMProbeInfo_t info{};
    info.structSize = sizeof(info);
    double lat = 0.0, lon = 0.0, alt = 0.0;
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.1f;
        for (XPLMInstanceRef ref : refs) {
            XPLMProbeTerrainXYZ(scene.probe(), step, 0.0f, -step, &info);
            draw.x = step;
            draw.y = info.locationY;
            draw.z = -step;
            XPLMInstanceSetPosition(ref, &draw, data);
        }
        for (int v = 0; v < kVehicles + 1; ++v) XPLMLocalToWorld(step + v, 180.0, -step, &lat, &lon, &alt);
        benchmark::DoNotOptimize(lat);
    }
    state.counters["instances"] = static_cast<double>(refs.size());
}

void BM_Tick(benchmark::State& state) {
    Scene scene;
    GameLogic& g = scene.game();
    auto moves = [] {
        int n = 0;
        for (const simhost::world::InstanceRecord& r : simhost::world::instances()) n += r.moves;
        return n;
    };
    const int before = moves();
    for (auto _ : state) {
        zclock::AdvanceSteadyNsForTest(16666667);
        g.UpdateGroundServices(kFrame);
    }
    if (!scene.Moving()) state.SkipWithError("not everything was moving to the end");
    state.counters["objects"] = static_cast<double>(scene.instances().size());
    state.counters["moves_per_tick"] = static_cast<double>(moves() - before) / kTicks;
}

}  // namespace

BENCHMARK(BM_Floor_SimulatorCalls)->Unit(benchmark::kMicrosecond)->Iterations(kTicks)->Repetitions(3);
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond)->Iterations(kTicks)->Repetitions(3);

int main(int argc, char** argv) {
    zclock::SetSteadyNsForTest(int64_t{1000} * 1000000000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
