// CPU time on the simulator thread of opening a window (creating its
// simulator window and its elements from the layout table) and of its first
// frames, in the stand-in simulator's GL context. Counters: "open_ms" (the
// creation), "first_ms" (the slowest of the first frames up to the window's
// rows being shown; "first_wall_ms" the same on the wall clock) and
// "statements" (statements run on this thread from the creation to the end
// of those frames). Each figure is the best of the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "core/clock.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/statement_hook.h"
#include "database/table_defs.h"
#include "core/seam.h"
#include "game/aircraft_records.h"
#include "game/mission_tables_env.h"
#include "game/sound_services.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "support/mission_types.h"
#include "support/plane_rows.h"
#include "support/thread_cpu.h"
#include "test_shell.h"
#include "ui/draw_functions.h"
#include "ui/reader.h"
#include "ui/toolkit_state.h"
#include "views/employees/employee_window.h"
#include "views/main/zoltair_view.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/settings_view.h"

namespace {

WindowDesc Desc(const char* name, int w, int h) {
    WindowDesc r;
    r.name = name;
    r.left = 0;
    r.top = h;
    r.width = w;
    r.height = h;
    return r;
}

// A game database with the mission types, two FBOs, an aircraft and a few
// offers.
class Scene {
public:
    Scene() {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        env_ = std::make_unique<missiontest::MissionTablesEnv>();
        testsupport::AddMissionTypes(15);
        env_->Fbo(1, "EDDF");
        env_->Fbo(2, "EDDM");
        testsupport::AddPlaneRow(1, {{"max_seats", "9"}, {"max_weight", "5000"}, {"empty_weight", "2000"}});
        G_WRAPPER::ChangeAirplane(1u);
        G_WRAPPER::SetUpdInfoDone(true);
        global_set_ini_value("MISC", "contr_tutorial", DataCont(true));
    }
    ~Scene() {
        testshell::Uninstall();
        JoinRetiredReaders();
        env_.reset();
        zclock::UseSystemClocks();
    }

private:
    std::unique_ptr<missiontest::MissionTablesEnv> env_;
};

struct OpenFigures {
    double open = 0.0;
    double first = 0.0;
    double firstWall = 0.0;
    int statements = 0;
};

// Opens the window that make builds and draws frames until its reads have
// ended (at most 200 frames).
OpenFigures OpenOnce(const std::function<XWindow*()>& make) {
    OpenFigures f;
    std::atomic<int> statements{0};
    const std::thread::id self = std::this_thread::get_id();
    static const bool show = std::getenv("BENCH_SHOW_SQL") != nullptr;
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (std::this_thread::get_id() != self) return;
        ++statements;
        if (show) std::fprintf(stderr, "sql: %s\n", sql.substr(0, 160).c_str());
    });
    XWindow* w = make();
    double t0 = testsupport::ThreadCpuSeconds();
    testshell::Open(w);
    f.open = testsupport::ThreadCpuSeconds() - t0;
    for (int i = 0; i < 200; ++i) {
        t0 = testsupport::ThreadCpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        simhost::step_frame();
        f.first = std::max(f.first, testsupport::ThreadCpuSeconds() - t0);
        f.firstWall = std::max(f.firstWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
        if (i >= 3 && !w->busy) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dbhook::SetStatementHook({});
    f.statements = statements.load();
    w->RequestClose(false);
    for (int i = 0; i < 60; ++i) simhost::step_frame();
    JoinRetiredReaders();
    return f;
}

void RunOpen(benchmark::State& state, const std::function<XWindow*()>& make) {
    if (!simhost::gfx::ensure_current()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene;
    OpenOnce(make);  // glyphs, textures and one-time caches once
    OpenFigures best{1e9, 1e9, 1e9, 0};
    for (auto _ : state) {
        const OpenFigures f = OpenOnce(make);
        best.open = std::min(best.open, f.open);
        best.first = std::min(best.first, f.first);
        best.firstWall = std::min(best.firstWall, f.firstWall);
        best.statements = f.statements;
        state.SetIterationTime(f.open + f.first);
    }
    state.counters["open_ms"] = best.open * 1e3;
    state.counters["first_ms"] = best.first * 1e3;
    state.counters["first_wall_ms"] = best.firstWall * 1e3;
    state.counters["statements"] = best.statements;
}

void BM_MainWindowOpen(benchmark::State& state) {
    RunOpen(state, [] { return new XZoltairView(Desc("Main Window", 925, 780)); });
}
BENCHMARK(BM_MainWindowOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SettingsWindowOpen(benchmark::State& state) {
    RunOpen(state, [] { return new XSettingsView(Desc("Settings", 810, 820)); });
}
BENCHMARK(BM_SettingsWindowOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same with the game's sound side, whose output devices the general page
// lists (through the loopback output).
void BM_SettingsWindowOpenWithSound(benchmark::State& state) {
    setenv("ZOLTAIR_AUDIO", "null", 0);
    static SoundServices sound;
    Seam<SoundPort>::Install(&sound);
    RunOpen(state, [] { return new XSettingsView(Desc("Settings", 810, 820)); });
    Seam<SoundPort>::Install(nullptr);
}
BENCHMARK(BM_SettingsWindowOpenWithSound)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SceneEditorOpen(benchmark::State& state) {
    RunOpen(state, [] { return new XCustomMission(Desc("Scene editor", 720, 750)); });
}
BENCHMARK(BM_SceneEditorOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_EmployeeWindowOpen(benchmark::State& state) {
    RunOpen(state, [] { return new XEmployeeView(Desc("Employees", 750, 810)); });
}
BENCHMARK(BM_EmployeeWindowOpen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
