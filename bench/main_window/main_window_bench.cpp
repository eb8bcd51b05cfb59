// CPU time of one frame of the main company window on its contracts page
// (list page shown, offers loaded, the queue panel filled) against an empty
// window of the same size, in the stand-in simulator's GL context: the
// window's Render and the flush of the draw batches. Counters:
// "vs_empty" (bar: at most 10) and, for 20 offers, "vs_1000" (bar: at most
// 1.2). The timed frames read nothing from the database.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "core/clock.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/aircraft_records.h"
#include "game/mission_tables_env.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/mission_types.h"
#include "support/plane_rows.h"
#include "support/thread_cpu.h"
#include "test_shell.h"
#include "ui/draw_functions.h"
#include "ui/layouts/zoltair_view_layout.h"
#include "ui/reader.h"
#include "ui/toolkit_state.h"
#include "ui/widgets/tab.h"
#include "views/main/contracts_sub_view.h"
#include "views/main/queue_views.h"
#include "views/main/zoltair_view.h"

namespace {

WindowDesc Desc(const char* name) {
    WindowDesc r;
    r.name = name;
    r.left = 0;
    r.top = 780;
    r.width = 925;
    r.height = 780;
    return r;
}

void Frame() { simhost::step_frame(); }

bool WaitIdle(std::initializer_list<XWindow*> ws) {
    for (int i = 0; i < 5000; ++i) {
        Frame();
        bool idle = true;
        for (XWindow* w : ws) idle = idle && !w->busy && w->pendingSelectRow < 0;
        if (idle) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The same layout without the views: plain sub-views and no rows.
class LayoutOnly : public XWindow {
public:
    explicit LayoutOnly(WindowDesc rec) : XWindow(rec, true, true, true, true) {}
    void OnCreateWindow(Int_RECT area) override {
        CreateElements(area, layouts::XZoltairViewElements, layouts::XZoltairViewSubElements, 0, false);
    }
};

// The game database with the offers, the main window on its list page and
// an empty window beside it.
class Scene {
public:
    explicit Scene(int offers) {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        env_ = std::make_unique<missiontest::MissionTablesEnv>();
        testsupport::AddMissionTypes(15);
        env_->Fbo(1, "EDDF");
        testsupport::AddPlaneRow(1, {{"max_seats", "9"}, {"max_weight", "5000"}, {"empty_weight", "2000"}});
        G_WRAPPER::ChangeAirplane(1u);
        {
            LocalDBData game(GAME_DATA, true);
            game.BeginTrans();
            for (int i = 1; i <= offers + 3; ++i) {
                const std::string to = "ED" + std::string(1, static_cast<char>('A' + i % 26)) +
                                       std::string(1, static_cast<char>('A' + (i / 26) % 26));
                game.DoSQL(
                    "INSERT INTO tb_missions (mission_id, flight_id, custom_id, account_id, miss_type_id, "
                    "miss_gen_type, plane_id, leg_id, unit_idx, ap_type, dist_bracket, weight_bracket, is_heli, "
                    "fbo_id, fbo_id_to, route_id, route_idx, date_to, event_type, passangers, passangers_weight, "
                    "cargo_weight, icao_from, icao_id_from, lat_from, lon_from, departure_time, arrival_time, "
                    "wayp_name, wayp_lat, wayp_lon, icao_to, icao_id_to, lat_to, lon_to, distance, amount, is_vip, "
                    "status) VALUES (" +
                    std::to_string(i) + ", 0, 0, 1, " + std::to_string(1 + i % 2) +
                    ", 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, '2999-01-01 00:00:00', 0, 1, 80, 40, 'EDDF', 0, 50.0, "
                    "8.5, '', '', '', 0, 0, '" +
                    to + "', 0, 51.0, 9.0, 150, 1200, 0, " + (i <= 3 ? "2" : "1") + ")");
            }
            game.CommitTrans();
        }
        // The empty window first: the main window lies above it.
        empty_ = new XWindow(Desc("Empty"), true, true, true, true);
        testshell::Open(empty_);
        layout_ = new LayoutOnly(Desc("Layout"));
        testshell::Open(layout_);
        main_ = new XZoltairView(Desc("Zoltair"));
        testshell::Open(main_);
        Frame();
        // The list page, as the player switches to it.
        auto* tab = dynamic_cast<XTab*>(main_->FindElement("map_switch_tab"));
        const Int_RECT r = tab->entries[1].rect;
        simhost::input::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frame();
        main_->ReloadSubViews(true, "EDDF", 0, false);
        ok_ = WaitIdle({main_, main_->ContractList(), main_->QueueView()}) &&
              WaitIdle({main_->QueuePositions()}) && main_->ContractList()->GetDBRows() &&
              static_cast<int>(main_->ContractList()->GetDBRows()->size()) == offers;
        if (!ok_) {
            std::fprintf(stderr, "not ready: page %u, list rows %d, queue rows %d\n", main_->ContractPage(),
                         main_->ContractList()->GetDBRows() ? static_cast<int>(main_->ContractList()->GetDBRows()->size()) : -1,
                         main_->QueuePositions()->GetDBRows() ? static_cast<int>(main_->QueuePositions()->GetDBRows()->size()) : -1);
        }
    }
    ~Scene() {
        testshell::Uninstall();
        JoinRetiredReaders();
        env_.reset();
        zclock::UseSystemClocks();
    }
    bool ok() const { return ok_; }

    // CPU seconds of one frame of the window, best of n.
    static double FrameCpu(XWindow* w, int n) {
        double best = 1e9;
        for (int i = 0; i < n; ++i) {
            const double t0 = testsupport::ThreadCpuSeconds();
            Int_RECT out;
            w->Render(out, false);
            EndDrawing();
            best = std::min(best, testsupport::ThreadCpuSeconds() - t0);
        }
        return best;
    }

    XZoltairView* main_ = nullptr;
    XWindow* empty_ = nullptr;
    XWindow* layout_ = nullptr;

private:
    std::unique_ptr<missiontest::MissionTablesEnv> env_;
    bool ok_ = false;
};

bool StartGl() {
    if (!simhost::gfx::ensure_current()) {
        std::fprintf(stderr, "no GL context: %s\n", simhost::gfx::last_error().c_str());
        return false;
    }
    simhost::gfx::begin_frame();
    return true;
}

void BM_MainWindowFrame(benchmark::State& state) {
    const int offers = static_cast<int>(state.range(0));
    double ratioEmpty = 0.0, cpu = 0.0, ratioLayout = 0.0;
    {
        Scene scene(offers);
        if (!scene.ok() || !StartGl()) {
            state.SkipWithError("scene not ready");
            return;
        }
        Scene::FrameCpu(scene.main_, 5);  // glyphs and textures once
        for (auto _ : state) {
            cpu = Scene::FrameCpu(scene.main_, 20);
            const double empty = Scene::FrameCpu(scene.empty_, 20);
            ratioEmpty = cpu / std::max(empty, 1e-9);
            ratioLayout = cpu / std::max(Scene::FrameCpu(scene.layout_, 20), 1e-9);
            state.SetIterationTime(cpu);
        }
        simhost::gfx::end_frame();
    }
    state.counters["frame_us"] = cpu * 1e6;
    state.counters["vs_empty"] = ratioEmpty;
    // Against the bare layout: what the views and their rows add.
    state.counters["vs_layout"] = ratioLayout;
    static double cpu1000 = 0.0;
    if (offers == 1000) cpu1000 = cpu;
    if (offers == 20 && cpu1000 > 0.0) state.counters["vs_1000"] = cpu / cpu1000;
}
BENCHMARK(BM_MainWindowFrame)->Arg(1000)->Arg(20)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
