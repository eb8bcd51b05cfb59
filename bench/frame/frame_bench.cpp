// Frame time of the plug-in: main-thread CPU time inside its callbacks per
// frame, in the stand-in simulator on a copy of the sample world, with the
// built module started from the menu as in the demo. Scenarios: the started
// game idle, the main window open, flying the sample single LSZB to LSGS.
// Each reports median, 99th percentile and maximum in ms as counters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "XPLMPlugin.h"
#include "simhost/host.h"
#include "simhost/window_host.h"
#include "support/install_data.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 60.0;  // simulated time of the idle and window runs

class World {
public:
    // The game started once for the whole program; null when it did not start.
    static World* Get() {
        static std::unique_ptr<World> world = Start();
        return world.get();
    }

    ~World() { simhost::shutdown_plugins(); }

    bool MainWindowOpen() const {
        const XPLMWindowID w = simhost::windows::find_by_title("Main Window");
        return w && simhost::windows::info(w).visible;
    }
    // Toggles the main window by its command until it is as wanted.
    bool SetMainWindow(bool open) {
        if (MainWindowOpen() != open) {
            simhost::run_command("Zoltair/Menu/MainWindow");
            simhost::advance_seconds(2);
        }
        return MainWindowOpen() == open;
    }

private:
    static std::unique_ptr<World> Start() {
        auto w = std::make_unique<World>();
        return w->Setup() ? std::move(w) : nullptr;
    }

    bool Setup() {
        const fs::path root = dir_.path() / "sim";
        const fs::path plugin = root / "Resources/plugins/Zoltair";
        fs::copy(testsupport::source_dir() / "resources/sample-world", root, fs::copy_options::recursive);
        fs::create_directories(plugin);
        fs::copy(testsupport::build_dir() / "Zoltair", plugin,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(plugin / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
        const fs::path data = dir_.path() / "data";
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        global_set_xp_version(12000);
        testsupport::use_sim_root(root.string() + "/", data.string());
        // The copied build folder carries the built install database.
        testsupport::forget_path_caches();

        simhost::Config cfg;
        cfg.root = root;
        simhost::init(cfg);
        const XPLMPluginID id = simhost::load_plugin_module(plugin / "64/lin.xpl");
        if (id == XPLM_NO_PLUGIN_ID || !simhost::enable_plugin(id)) {
            std::fprintf(stderr, "the plug-in did not start\n");
            return false;
        }
        simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr);
        simhost::send_message(XPLM_MSG_AIRPORT_LOADED, nullptr);
        simhost::send_message(XPLM_MSG_SCENERY_LOADED, nullptr);
        try {
            simhost::run_script(
                "wait 2\n"
                "menu Plugins/Zoltair/Start Zoltair\n"
                "wait-log event.log \"Zoltair is ready\" 300\n"
                "wait 2\n");
        } catch (const simhost::ScriptError& e) {
            std::fprintf(stderr, "the game did not start: %s\n", e.what());
            return false;
        }
        return true;
    }

    testsupport::MemoryTempFolder memory_;
    testsupport::TempDir dir_;
};

void Report(benchmark::State& state, const simhost::FrameStats& s) {
    state.counters["median_ms"] = s.median_ms;
    state.counters["p99_ms"] = s.p99_ms;
    state.counters["max_ms"] = s.max_ms;
    state.counters["frames"] = static_cast<double>(s.frames);
}

// Runs `run` once per iteration and reports the frames it made.
template <typename Run>
void Measure(benchmark::State& state, Run run) {
    simhost::FrameStats s;
    for (auto _ : state) {
        simhost::reset_frame_stats();
        run();
        s = simhost::frame_stats();
    }
    Report(state, s);
}

void BM_Idle(benchmark::State& state) {
    World* world = World::Get();
    if (!world || !world->SetMainWindow(false)) return state.SkipWithError("no started game");
    Measure(state, [] { simhost::advance_seconds(kSeconds); });
}

void BM_MainWindow(benchmark::State& state) {
    World* world = World::Get();
    if (!world || !world->SetMainWindow(true)) return state.SkipWithError("the main window did not open");
    Measure(state, [] { simhost::advance_seconds(kSeconds); });
    world->SetMainWindow(false);
}

void BM_FlyingSampleLeg(benchmark::State& state) {
    World* world = World::Get();
    if (!world || !world->SetMainWindow(false)) return state.SkipWithError("no started game");
    try {
        simhost::run_script(
            "load-aircraft \"Aircraft/Zephyr 180/Zephyr180.acf\"\n"
            "place LSZB\n"
            "wait 5\n");
        Measure(state, [] { simhost::run_script("fly-start LSZB LSGS\nflight-idle\n"); });
    } catch (const simhost::ScriptError& e) {
        state.SkipWithError(e.what());
    }
}

BENCHMARK(BM_Idle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyingSampleLeg)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
