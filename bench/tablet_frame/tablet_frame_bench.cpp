// CPU time of one tablet frame on page 1 (the rating lines, sixteen of them
// filled) during the flight (state 14, the fields set) plus one flight-data
// call, against the frame of an empty window of the tablet's size, in the
// stand-in simulator's GL context. Counter "vs_empty" (bar: at most 8);
// "refresh_vs_empty" is the same for a frame that also rebuilds the rating
// lines (every 5 s). Neither reads the database.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_tables_env.h"
#include "plugin/flight_session.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "support/idle_game_object.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"
#include "support/thread_cpu.h"
#include "test_shell.h"
#include "ui/draw_functions.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "ui/reader.h"
#include "ui/subview.h"
#include "ui/toolkit_state.h"
#include "views/tablet/mission_tablet.h"

namespace {

WindowDesc Desc(const char* name) {
    WindowDesc r;
    r.name = name;
    r.left = 100;
    r.top = 700;
    r.width = 255;
    r.height = 440;
    return r;
}

// Sixteen rated events of an aeroplane and the catalogue.
struct FlightShell : missiontest::MissionShell {
    std::vector<FlightEvent> GetFlightSessionList() override {
        std::vector<FlightEvent> out;
        for (int key : {1, 2, 29, 30, 3, 27, 6, 31, 13, 19, 32, 4, 5, 9, 10, 16}) {
            FlightEvent e;
            e.rating_type = key;
            e.count = 1;
            out.push_back(e);
        }
        return out;
    }
    std::vector<RatingCatalogItem> GetRatingItems() override {
        std::vector<RatingCatalogItem> items;
        for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d)
            items.push_back({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id});
        return items;
    }
};

// A game past the departure: state 14 goes on without a question.
class FlyingGame : public testsupport::IdleGameObject {
public:
    int32_t GetGameState() const override { return 14; }
    bool IsDeparturePhaseReached() const override { return true; }
};

// The tablet's layout on the same pages without the tablet: what the
// toolkit's drawing of its elements costs.
class LayoutOnly : public XWindow {
public:
    explicit LayoutOnly(WindowDesc rec) : XWindow(rec, true, true, false, false) {}
    void OnCreateWindow(Int_RECT area) override {
        CreateElements(area, layouts::XMissionTabletElements, layouts::XMissionTabletSubElements, 0, false);
    }
};

class Scene {
public:
    Scene()
        : factory_([] { return std::make_unique<FlyingGame>(); }) {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        env_ = std::make_unique<missiontest::MissionTablesEnv>();
        InstallShellStandIn(&shell_);
        seam_ = std::make_unique<ScopedSeam<GameObjectFactory>>(factory_);
        G_WRAPPER::MarkRequirement14Done();  // makes the game object
        global_set_ini_value("MISC", "music_info", DataCont(true));
        // The English texts, as the lines show them.
        std::error_code ec;
        std::filesystem::create_directories(std::string(global_get_64_path()), ec);
        std::filesystem::copy_file(std::filesystem::path(ZOLTAIR_BINARY_DIR) / "Zoltair/64/ZOLTENG.dll",
                                   std::string(global_get_64_path()) + "ZOLTENG.dll",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        global_load_language_library(2);
        empty_ = new XWindow(Desc("Empty"), true, true, true, true);
        testshell::Open(empty_);
        layout_ = new LayoutOnly(Desc("Layout"));
        testshell::Open(layout_);
        tablet_ = new XMissionTablet(Desc("XTablet"));
        testshell::Open(tablet_);
        for (int i = 0; i < 20; ++i) {
            if (tablet_->MessageBox()) tablet_->MessageBox()->CloseNow();
            simhost::step_frame();
        }
        layout_->SelectTabPage("main_tab", 1);
        layout_->SelectTabPage("sub_main_tab", 3);
        for (int n = 1; n <= 16; ++n) {
            const XString name = "rating_info_text" + std::to_string(n);
            layout_->SetElementValue(name, DataCont(global_get_text(410)), "");
        }
        tablet_->SelectTabPage("main_tab", 1);
        tablet_->SelectTabPage("sub_main_tab", 3);
        tablet_->OnTabChanged("main_tab", 1, 0);
        tablet_->OnTabChanged("sub_main_tab", 3, 0);
        tablet_->SetMissionType(1, 0);
        tablet_->SetPassengerCount(4);
        tablet_->DepartureAirport().latitude = 46.9;
        tablet_->DepartureAirport().longitude = 7.5;
        tablet_->ArrivalAirport().latitude = 46.2;
        tablet_->ArrivalAirport().longitude = 7.3;
        Update();
        simhost::step_frame();  // fills the rating lines
    }
    ~Scene() {
        global_free_language_library();
        testshell::Uninstall();
        JoinRetiredReaders();
        seam_.reset();
        G_WRAPPER::ResetGameControlState();
        env_.reset();
        zclock::UseSystemClocks();
    }
    bool ok() const {
        return tablet_->MessageBox() == nullptr && !tablet_->GetElementValue("rating_info_text16").GetText(0).empty();
    }
    void Update() {
        LiveFlightData data;
        data.progress = 30.0;
        data.progress_max = 60.0;
        data.requirement_value = 30.0;
        data.height_agl_ft = 2500.0;
        data.elevation_ft = 4200.0;
        data.ground_speed = 60.0;
        data.true_airspeed = 118.0;
        data.state = flight_state::kAirborne;
        data.latitude = 46.6;
        data.longitude = 7.4;
        data.yaw_string_airspeed = 112.0;
        tablet_->UpdateFlightData(data);
    }
    // CPU seconds of one frame (and, with update, one flight-data call), best of n.
    // CPU seconds of one flight-data call, best of n.
    double UpdateCpu(int n) {
        double best = 1e9;
        for (int i = 0; i < n; ++i) {
            const double t0 = testsupport::ThreadCpuSeconds();
            Update();
            best = std::min(best, testsupport::ThreadCpuSeconds() - t0);
        }
        return best;
    }
    double FrameCpu(XWindow* w, int n, bool update, int64_t stepNs = 0) {
        double best = 1e9;
        for (int i = 0; i < n; ++i) {
            if (stepNs) zclock::AdvanceSteadyNsForTest(stepNs);
            const double t0 = testsupport::ThreadCpuSeconds();
            if (update) Update();
            Int_RECT out;
            w->Render(out, false);
            EndDrawing();
            best = std::min(best, testsupport::ThreadCpuSeconds() - t0);
        }
        return best;
    }

    XWindow* empty_ = nullptr;
    XWindow* layout_ = nullptr;
    XMissionTablet* tablet_ = nullptr;

private:
    testsupport::GameFactoryOf factory_;
    FlightShell shell_;
    std::unique_ptr<missiontest::MissionTablesEnv> env_;
    std::unique_ptr<ScopedSeam<GameObjectFactory>> seam_;
};

void BM_TabletFrame(benchmark::State& state) {
    double cpu = 0.0, empty = 0.0, layout = 0.0, refresh = 0.0, update = 0.0, drawOnly = 0.0;
    {
        Scene scene;
        if (!simhost::gfx::ensure_current()) {
            state.SkipWithError("no GL context");
            return;
        }
        simhost::gfx::begin_frame();
        scene.FrameCpu(scene.tablet_, 5, true);  // glyphs and textures once
        if (!scene.ok()) {
            std::fprintf(stderr, "box %d, line 16 '%s', line 1 '%s', page %d/%d\n", scene.tablet_->MessageBox() != nullptr,
                         scene.tablet_->GetElementValue("rating_info_text16").GetText(0).c_str(),
                         scene.tablet_->GetElementValue("rating_info_text1").GetText(0).c_str(), scene.tablet_->MainPage(),
                         scene.tablet_->SubPage());
            simhost::gfx::end_frame();
            state.SkipWithError("tablet not ready");
            return;
        }
        for (auto _ : state) {
            cpu = scene.FrameCpu(scene.tablet_, 20, true);
            empty = scene.FrameCpu(scene.empty_, 20, false);
            layout = scene.FrameCpu(scene.layout_, 20, false);
            refresh = scene.FrameCpu(scene.tablet_, 20, true, 5'000'000'000LL);
            update = scene.UpdateCpu(20);
            drawOnly = scene.FrameCpu(scene.tablet_, 20, false);
            state.SetIterationTime(cpu);
        }
        simhost::gfx::end_frame();
    }
    state.counters["frame_us"] = cpu * 1e6;
    state.counters["empty_us"] = empty * 1e6;
    state.counters["update_us"] = update * 1e6;
    state.counters["draw_us"] = drawOnly * 1e6;
    state.counters["vs_empty"] = cpu / std::max(empty, 1e-9);
    // Against the bare layout: what the tablet's own code adds.
    state.counters["vs_layout"] = cpu / std::max(layout, 1e-9);
    state.counters["refresh_vs_empty"] = refresh / std::max(empty, 1e-9);
}
BENCHMARK(BM_TabletFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
