// CPU time of one draw of the menu bar column (six icons with their
// pictures, the mouse over the column), its GL calls included, in frames of
// the stand-in simulator's GL context without rasterising, each ended as
// the host ends its frames. Counter: the draw calls of one column.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/paths.h"
#include "core/units.h"
#include "game/settings.h"
#include "plugin/menu_bar.h"
#include "plugin/startup_chain.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"
#include "support/thread_cpu.h"
#include "ui/draw_functions.h"

namespace {

namespace fs = std::filesystem;

// A simulator root with the plug-in's built pictures and the column made;
// null when there is no GL context.
XPLMWindowID StartColumn(testsupport::TempDir& dir) {
    simhost::Config cfg;
    cfg.root = dir.path() / "sim";
    simhost::init(cfg);
    const std::string root = cfg.root.string() + "/";
    const fs::path plugin = fs::path(root) / "Resources/plugins/Zoltair";
    fs::create_directories(plugin);
    fs::copy(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "textures", plugin / "textures",
             fs::copy_options::recursive);
    global_set_xp_version(simhost::xp_version());
    testsupport::use_sim_root(root, dir.str() + "/xdg");
    if (!simhost::gfx::ensure_current()) {
        std::fprintf(stderr, "no GL context: %s\n", simhost::gfx::last_error().c_str());
        return nullptr;
    }
    G_WRAPPER::SetMenuPlacement(1);
    StartupChain().game_running = true;
    create_notify_window();
    simhost::input::move_mouse(10, 700);
    return MenuBarWindow();
}

void BM_MenuBarColumn(benchmark::State& state) {
    testsupport::TempDir dir;
    const XPLMWindowID column = StartColumn(dir);
    if (!column) {
        state.SkipWithError("no GL context");
        return;
    }
    // The pictures are decoded and uploaded in the first frames.
    for (int i = 0; i < 50 && (MenuBarIcons().empty() || MenuBarIcons().front().texture <= 0); ++i)
        simhost::advance_frames(1);
    if (MenuBarIcons().size() != 6) {
        state.SkipWithError("the column shows no icons");
        return;
    }
    ResetDrawStats();
    for (auto _ : state) {
        simhost::gfx::begin_frame(false);
        const double t0 = testsupport::ThreadCpuSeconds();
        MenuBarDraw(column, nullptr);
        state.SetIterationTime(testsupport::ThreadCpuSeconds() - t0);
        simhost::gfx::end_frame_pixels();
    }
    state.counters["draw_calls"] =
        static_cast<double>(GetDrawStats().drawCalls) / static_cast<double>(state.iterations());
    simhost::gfx::end_frame();
    DestroyMenuBarWindow();
    simhost::shutdown_plugins();
}
BENCHMARK(BM_MenuBarColumn)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
