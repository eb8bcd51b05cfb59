// CPU time of one frame of the moving map (XMap::Draw with the flush of its
// queues into the toolkit's batches) in steady state: 800 x 600 px, centred
// on 47.0 N 11.5 E at 200 km, land airports, heliports and captions on, over
// the 230 airports of the Alps sample imported by the world import, with
// twenty routes. The same element with half of the airports, and without
// any data, give the growth and the floor.
// Counters: "vs_empty" (bar: at most 300) and "vs_half" (bar: at most 2.5).
// BM_BorderClip: clipping the country-border segments of one frame to the
// map (arg 0: by the four edge tests for every segment, as before; arg 1:
// XMap::ClipSegment, which answers segments wholly inside or wholly beyond
// one edge at once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/geometry.h"
#include "core/language.h"
#include "core/paths.h"
#include "real_pass_env.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/thread_cpu.h"
#include "test_shell.h"
#include "ui/draw_functions.h"
#include "ui/toolkit_state.h"
#include "views/map/map_element.h"

namespace {

namespace fs = std::filesystem;

const Int_RECT kClip(100, 700, 900, 100);

ElementDesc MapDesc() {
    ElementDesc d;
    d.id = 1;
    d.type = ELEM_MAP;
    d.name = "map";
    d.w = 800;
    d.h = 600;
    return d;
}

WindowDesc WinDesc() {
    WindowDesc r;
    r.name = "MapBench";
    r.left = 100;
    r.top = 700;
    r.width = 800;
    r.height = 600;
    return r;
}

class Scene {
public:
    Scene() {
        simhost::init();
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000'000LL);
        env_ = std::make_unique<chartertest::CharterEnv>();
        missing_ = realpass::BuildWorld(*env_, realpass::ImportedLocation(fs::path(ZOLTAIR_SOURCE_DIR)));
        if (!missing_.empty()) return;
        CreateMissing();
        window_ = std::make_unique<XWindow>(WinDesc(), true, true, true, true);
        simhost::input::move_mouse(5, 5);  // no hover box
        full_ = Positioned();
        half_ = Positioned();
        empty_ = std::make_unique<XMap>(MapDesc(), window_.get(), kClip, ELEM_MAP);
        if (!Settle(*full_) || !Settle(*half_)) {
            missing_ = "the map's data did not arrive";
            return;
        }
        {
            std::lock_guard<std::mutex> lock(half_->airport_mutex);
            std::vector<map_location> kept;
            for (std::size_t i = 0; i < half_->airports.size(); i += 2) kept.push_back(half_->airports[i]);
            half_->airports = std::move(kept);
        }
        half_->rebuild_needed = true;
        for (XMap* m : {full_.get(), half_.get(), empty_.get()}) Frame(*m);  // rebuild, glyphs, textures
    }
    ~Scene() {
        full_.reset();
        half_.reset();
        empty_.reset();
        window_.reset();
        testshell::Uninstall();
        env_.reset();
        zclock::UseSystemClocks();
    }
    const std::string& missing() const { return missing_; }
    std::size_t Airports(const XMap& m) const { return m.screen_land_airports.size() + m.screen_heliports.size(); }

    // CPU seconds of one frame, best of n; the batches are drawn outside.
    double FrameCpu(XMap& m, int n) {
        double best = 1e9;
        for (int i = 0; i < n; ++i) {
            const double t0 = testsupport::ThreadCpuSeconds();
            m.Draw(kClip);
            best = std::min(best, testsupport::ThreadCpuSeconds() - t0);
            EndDrawing();
        }
        return best;
    }

    std::unique_ptr<XMap> full_, half_, empty_;

private:
    static void Frame(XMap& m) {
        m.Draw(kClip);
        EndDrawing();
    }
    void CreateMissing() {
        DatabaseHandler handler;
        auto create = [&](int kind, const char* name, const TableFieldDef* defs) {
            if (fs::exists(chartertest::CharterEnv::DbFile(kind)) &&
                !env_->Rows(kind, std::string("SELECT name FROM sqlite_master WHERE name = '") + name + "'").empty())
                return;
            LocalDBData db(kind, true);
            handler.CreateTable(db, defs);
        };
        // Tables the start-up makes when missing.
        create(LOC_DATA, "tt_icao_ref_loc", table_def::tt_icao_ref_loc);
        create(LOC_DATA, "ts_icao_fuel", table_def::ts_icao_fuel);
        create(LOC_DATA, "ts_borders", table_def::ts_borders);
        create(LOC_DATA, "ts_citie_cities", table_def::ts_citie_cities);
        create(GAME_DATA, "ts_mission_type", table_def::ts_mission_type);
        create(SYNC_DATA, "tb_mpl_fbos", table_def::tb_mpl_fbos);
        create(SYNC_DATA, "tb_mpl_user", table_def::tb_mpl_user);
        create(SYNC_DATA, "tb_usr_img_data", table_def::tb_usr_img_data);
    }
    std::unique_ptr<XMap> Positioned() {
        auto m = std::make_unique<XMap>(MapDesc(), window_.get(), kClip, ELEM_MAP);
        m->PlaceIn(kClip);
        m->range_km = 200;
        m->show_land = true;
        m->show_helipads = true;
        m->show_caption = true;
        m->SetMapCenter(47.0, 11.5);
        const char* icaos[] = {"LOWI", "LSZB", "LSGG", "LSZH", "LOWS", "EDDM", "LIPB", "LSGS"};
        for (int i = 0; i < 20; ++i) {
            const int a = i % 8, b = (i * 3 + 1) % 8;
            m->AddRoute(46.5 + a * 0.2, 9.0 + a * 0.6, icaos[a], 46.4 + b * 0.25, 8.8 + b * 0.7, icaos[b], 1 + i % 5,
                        i % 4 == 0, static_cast<uint32_t>(3000 + i), DataCont(i));
        }
        m->AddRoutes();
        return m;
    }
    static bool Settle(XMap& m) {
        for (int i = 0; i < 60000; ++i) {
            if (m.map_data_ready.load() && m.routes_ready.load() && !m.map_data_loading.load()) {
                m.JoinFinishedThreads();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::unique_ptr<chartertest::CharterEnv> env_;
    std::unique_ptr<XWindow> window_;
    std::string missing_;
};

void BM_MapFrame(benchmark::State& state) {
    if (!fs::exists(realpass::SampleApt(fs::path(ZOLTAIR_SOURCE_DIR)))) {
        state.SkipWithError("the Alps sample (../shared/data/xplane-alps) is absent");
        return;
    }
    // Imported before any environment of the scene exists.
    if (realpass::ImportedLocation(fs::path(ZOLTAIR_SOURCE_DIR)).empty()) {
        state.SkipWithError("the airport import of the Alps sample failed (install database missing?)");
        return;
    }
    double full = 0.0, half = 0.0, empty = 0.0;
    std::size_t airports = 0, halfAirports = 0;
    {
        Scene scene;
        if (!scene.missing().empty()) {
            state.SkipWithError(scene.missing().c_str());
            return;
        }
        if (!simhost::gfx::ensure_current()) {
            state.SkipWithError("no GL context");
            return;
        }
        simhost::gfx::begin_frame();
        airports = scene.Airports(*scene.full_);
        halfAirports = scene.Airports(*scene.half_);
        for (auto _ : state) {
            full = scene.FrameCpu(*scene.full_, 30);
            half = scene.FrameCpu(*scene.half_, 30);
            empty = scene.FrameCpu(*scene.empty_, 30);
            state.SetIterationTime(full);
        }
        simhost::gfx::end_frame();
    }
    state.counters["airports"] = static_cast<double>(airports);
    state.counters["half_airports"] = static_cast<double>(halfAirports);
    state.counters["full_us"] = full * 1e6;
    state.counters["half_us"] = half * 1e6;
    state.counters["empty_us"] = empty * 1e6;
    state.counters["vs_empty"] = full / std::max(empty, 1e-9);
    state.counters["vs_half"] = full / std::max(half, 1e-9);
}
BENCHMARK(BM_MapFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

void BM_BorderClip(benchmark::State& state) {
    simhost::init();
    ui::ResetToolkitState();
    testshell::Install();
    {
        XWindow window(WinDesc(), true, true, true, true);
        XMap map(MapDesc(), &window, kClip, ELEM_MAP);
        map.PlaceIn(kClip);
        // Borders as a walk of 20 000 steps of up to 12 px over four times the map's area.
        std::vector<std::pair<Int_POINT, Int_POINT>> segments;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> step(-12, 12);
        Int_POINT at(500, 400);
        for (int i = 0; i < 20000; ++i) {
            Int_POINT next(std::clamp(at.x + step(rng), -300, 1300), std::clamp(at.y + step(rng), -200, 1000));
            segments.emplace_back(at, next);
            at = next;
        }
        const bool quick = state.range(0) != 0;
        std::size_t kept = 0;
        for (auto _ : state) {
            kept = 0;
            for (const auto& [a, b] : segments) {
                Int_POINT p1 = a, p2 = b;
                kept += quick ? map.ClipSegment(p1, p2) : XMap::ClipByEdges(map.rect, p1, p2);
                benchmark::DoNotOptimize(p1);
            }
        }
        state.counters["segments"] = static_cast<double>(segments.size());
        state.counters["kept"] = static_cast<double>(kept);
    }
    testshell::Uninstall();
}
BENCHMARK(BM_BorderClip)->ArgName("quick")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
