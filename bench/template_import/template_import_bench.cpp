// The import of a file of n mission templates through the custom contract
// page's job, in the stand-in simulator: with a frame every 10 ms while the
// job runs (the main window on the page, which takes the outcome in its
// draw), against the same import whose outcome is only polled every 10 ms,
// with no frame drawn; and the same file imported in the calling thread.
// Each run starts from an empty template table; with frames and without
// alternate, best of the runs.
//
// Counters: "frames_s", "no_frames_s", "ratio" (bar: at most 1.2),
// "in_place_s", and the frames' wall time while the import runs,
// "frame_ms_p50", "frame_ms_p99" and "frame_ms_max". Beside them the same
// import with frames on a job of lowered priority, as every background job
// runs: "lowered_frames_s", "lowered_ratio", "lowered_frame_ms_p99".
// The full size (99,999 templates) follows a small file to iterate on; each
// with the frames rasterised in software (pixels:1, the stand-in's default,
// its renderer's threads taking most of the machine) and without
// (pixels:0: every draw runs, nothing is rasterised, as on a graphics card).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/job.h"
#include "core/paths.h"
#include "main_window_fixture.h"
#include "simhost/input_host.h"
#include "ui/widgets/tab.h"
#include "views/main/custom_contract_view.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kHeader =
    "[ts_custom_missions; loc_name; custom_bez; icao_from; icao_to; pax_cnt; payload_weight;req_max_timelimit; "
    "max_timelimit;req_min_timelimit; min_timelimit;req_altitude; altitude;req_overflight; overflight_dest; "
    "poi_bez; ovrfl_loc_name;miss_type_id]";

class Scene : public mainwin::MainWindowTest {
public:
    void TestBody() override {}

    // The main window on its custom contract page and the file of n
    // charters from ORIG to DEST, each with its own name. Without pixels the
    // frames run every draw but rasterise nothing, as on a graphics card.
    bool Begin(int templates, bool pixels) {
        SetUp();
        simhost::set_pixels(pixels);
        zclock::UseSystemClocks();  // the frames' timers run as in the simulator
        templates_ = templates;
        AddGeneratorTables();
        {
            DatabaseHandler handler;
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_custom_missions);
        }
        Airport(11, "ORIG", 47.0, 8.0);
        Airport(12, "DEST", 47.5, 8.5);
        Open();
        auto* tab = dynamic_cast<XTab*>(win_->FindElement("main_tab"));
        if (!tab) return Fail("no main tab");
        for (const XTab::Entry& e : tab->entries) {
            if (e.page != 2) continue;
            const Int_POINT p = uitest::Center(e.rect);
            simhost::input::click(p.x, p.y);
            Frame();
        }
        page_ = dynamic_cast<CustomContractSubView*>(win_->FindElement("custom_contract", true));
        if (!page_ || win_->MainPage() != 2u) return Fail("the custom contract page is not on show");
        page_->LoadDBData(false, true);
        if (!WaitLoaded({page_, win_})) return Fail("the page did not load");

        path_ = std::string(global_get_import_path()) + "bench_templates.xmission";
        std::ofstream out(path_, std::ios::binary);
        out << kHeader << "\n";
        for (int i = 1; i <= templates; ++i) out << ";Tour " << i << ";ORIG;DEST;2;0;0;0;0;0;0;0;0;;;;1\n";
        return static_cast<bool>(out);
    }
    void End() {
        std::remove(path_.c_str());
        TearDown();
    }

    // Wall seconds from the choice of the file to the outcome taken: every
    // 10 ms a frame (frames) or a poll of the page alone. The frames' wall
    // times go to frameMs.
    double Import(bool frames, std::vector<double>& frameMs) {
        if (!Clear()) return -1.0;
        const Clock::time_point start = Clock::now();
        page_->OnImportFileChosen(DataCont(path_));
        Clock::time_point next = start;
        while (page_->ImportRunning()) {
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
            if (frames) {
                const Clock::time_point f0 = Clock::now();
                Frame();  // the page takes the outcome in its draw
                frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
            } else {
                page_->PollImport();
            }
            // A frame late does not make the next ones come faster.
            next = std::max(next, Clock::now() - std::chrono::milliseconds(10));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return Stored() == templates_ ? seconds : -1.0;
    }

    // The same import on a job of the bench's own at the given priority,
    // with a frame every 10 ms: what the page's job would take at it.
    double OnJob(JobPriority priority, std::vector<double>& frameMs) {
        if (!Clear()) return -1.0;
        const Clock::time_point start = Clock::now();
        Job<customcontract::ImportOutcome> job;
        const std::string path = path_;
        job.Start([path](const JobStop& stop) { return customcontract::ImportFile(path, 1, &stop); }, priority);
        Clock::time_point next = start;
        while (job.Running()) {
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
            const Clock::time_point f0 = Clock::now();
            Frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
            next = std::max(next, Clock::now() - std::chrono::milliseconds(10));
        }
        const std::optional<customcontract::ImportOutcome> out = job.Take();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return out && out->result == customcontract::ImportOutcome::Imported && Stored() == templates_ ? seconds : -1.0;
    }

    // The same file read, checked and written in the calling thread.
    double InPlace() {
        if (!Clear()) return -1.0;
        const Clock::time_point start = Clock::now();
        const customcontract::ImportOutcome out = customcontract::ImportFile(path_, 1);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return out.result == customcontract::ImportOutcome::Imported && Stored() == templates_ ? seconds : -1.0;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    void Airport(int id, const std::string& icao, double lat, double lon) {
        Db().Insert(LOC_DATA, "ts_icao_loc",
                    {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"},
                     {"icao_lat", std::to_string(lat)}, {"icao_lon", std::to_string(lon)}});
    }
    int Stored() { return std::stoi(Db().One(USR_DATA, "SELECT COUNT(*) FROM ts_custom_missions")); }
    // No box, no template, the page's reload of the last import done.
    bool Clear() {
        if (win_->MessageBox()) win_->MessageBox()->CloseNow();
        Frame();
        // The reload of a large import's rows may take a while on a busy machine.
        bool loaded = false;
        for (int i = 0; i < 40 && !loaded; ++i) loaded = WaitLoaded({page_, win_});
        if (!loaded) return Fail("the page's reload did not end");
        LocalDBData user(USR_DATA, true);
        user.DoSQL("DELETE FROM ts_custom_missions");
        return true;
    }

    CustomContractSubView* page_ = nullptr;
    std::string path_;
    std::string error_;
    int templates_ = 0;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_TemplateImportFrames(benchmark::State& state) {
    const int templates = static_cast<int>(state.range(0));
    const int runs = static_cast<int>(state.range(1));
    Scene scene;
    if (!scene.Begin(templates, state.range(2) != 0)) {
        state.SkipWithError(("not ready: " + scene.Error()).c_str());
        scene.End();
        return;
    }
    for (auto _ : state) {
        double withFrames = 1e9, without = 1e9, lowered = 1e9;
        std::vector<double> frameMs, loweredFrameMs;
        for (int r = 0; r < runs; ++r) {
            const double a = scene.Import(false, frameMs);
            const double b = scene.Import(true, frameMs);
            const double c = scene.OnJob(JobPriority::Background, loweredFrameMs);
            if (a < 0.0 || b < 0.0 || c < 0.0) {
                state.SkipWithError(("an import did not store every template " + scene.Error()).c_str());
                break;
            }
            without = std::min(without, a);
            withFrames = std::min(withFrames, b);
            lowered = std::min(lowered, c);
        }
        const double inPlace = scene.InPlace();
        state.SetIterationTime(withFrames);
        state.counters["frames_s"] = withFrames;
        state.counters["no_frames_s"] = without;
        state.counters["ratio"] = withFrames / without;
        state.counters["bar_1_2x_met"] = withFrames <= 1.2 * without ? 1 : 0;
        state.counters["in_place_s"] = inPlace;
        state.counters["lowered_frames_s"] = lowered;
        state.counters["lowered_ratio"] = lowered / without;
        state.counters["lowered_frame_ms_p99"] = Percentile(loweredFrameMs, 0.99);
        state.counters["frames"] = static_cast<double>(frameMs.size());
        state.counters["frame_ms_p50"] = Percentile(frameMs, 0.5);
        state.counters["frame_ms_p99"] = Percentile(frameMs, 0.99);
        state.counters["frame_ms_max"] = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());
    }
    scene.End();
}

BENCHMARK(BM_TemplateImportFrames)
    ->ArgNames({"templates", "runs", "pixels"})
    ->Args({5000, 2, 0})
    ->Args({5000, 2, 1})
    ->Args({99999, 1, 0})
    ->Args({99999, 1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
