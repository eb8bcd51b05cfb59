// One pass of the sound player over 32 listed 3-D sounds, eight of them
// through the radio chain, against a floor of one update of the same 32
// channels for one frame of audio (the mixing a pass cannot avoid). The run
// ends with the ratio of the two; the bar is 1.5.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/core_state.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "platform/fmod/fmod_core.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"
#include "source/threads/sound_player.h"

namespace {

constexpr int kSounds = 32;
constexpr int kRate = 48000;
constexpr std::int64_t kFrameNs = 1'000'000'000 / 60;
std::atomic<std::int64_t> g_now{1'000'000'000};
std::int64_t Now() { return g_now.load(); }

class BenchReader final : public SoundReader {
public:
    void GetCameraPosition(double* x, double* y, double* z) override { *x = 1.0, *y = 2.0, *z = 3.0; }
    void GetPilotHeadPosition(double* x, double* y, double* z) override { *x = 0.5, *y = 2.0, *z = 2.5; }
    bool IsEngineRunning() override { return true; }
    bool IsExternalView() override { return false; }
    bool IsAnyDoorOpen() override { return false; }
    bool IsCanopyOpen() override { return false; }
    bool IsHeadsetOn() override { return false; }
    double GetMasterVolume() override { return 1.0; }
    float GetChatterLoudness() override { return 0.8f; }
    int32_t GetChatterOutput() override { return 0; }
};

// The game's sounds folder in a temporary root, with a bank of 32 tones.
class Stage {
public:
    Stage() {
        setenv("ZOLTAIR_AUDIO", "null", 1);
        zfmod::SetClockHook(Now);
        root_ = std::filesystem::temp_directory_path() / ("bench_sound_pass_" + std::to_string(getpid()));
        global_set_system_path(root_.string() + "/");
        global_set_dir_separator("/");
        std::filesystem::create_directories(global_get_sounds_path());
        error_log_set_folder(global_get_plugin_path());
        std::vector<zfmod::BankEntry> entries(kSounds);
        for (int c = 0; c < kSounds; ++c) {
            entries[c].name = "s" + std::to_string(c);
            entries[c].pcm.resize(kRate);
            for (int i = 0; i < kRate; ++i)
                entries[c].pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * (200 + 37 * c) * i / kRate));
        }
        zfmod::WriteBank(global_get_sounds_path() + "zolt_sounds.fsb", entries, nullptr);
        InitSoundSystems();
        for (int c = 0; c < kSounds; ++c) {
            const Int_3FPOINT at(std::sin(c * 0.7f) * (2 + c), 0.5f, std::cos(c * 0.7f) * (2 + c));
            SoundThread::PlaySound(at, "s" + std::to_string(c) + ".wav", false, 0.0f, true, false, 5.0, c, false,
                                   c % 4 == 0, c < 8, 1.0f, false, reader);
        }
        // The first pass attaches the radio chains: the floor mixes them too.
        SoundThread::RunThread(1.0f, reader);
    }
    ~Stage() {
        KillFMOD();
        zfmod::SetClockHook(nullptr);
        std::filesystem::remove_all(root_);
    }
    // The main system, the first of the two made.
    static FMOD::System* Main() {
        FMOD::System* first = nullptr;
        int serial = 1 << 30;
        for (const auto& s : zfmod::ProbeSystems())
            if (s.serial < serial) serial = s.serial, first = s.handle;
        return first;
    }
    BenchReader reader;

private:
    std::filesystem::path root_;
};

void BM_PlayerPass(benchmark::State& state) {
    Stage stage;
    if (SoundThread::ListedCount() != kSounds) state.SkipWithError("sounds not listed");
    for (auto _ : state) {
        g_now += kFrameNs;
        SoundThread::RunThread(1.0f, stage.reader);
    }
}
BENCHMARK(BM_PlayerPass)->Unit(benchmark::kMicrosecond);

void BM_UpdateFloor(benchmark::State& state) {
    Stage stage;
    FMOD::System* main = Stage::Main();
    for (auto _ : state) {
        g_now += kFrameNs;
        main->update();
    }
}
BENCHMARK(BM_UpdateFloor)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double pass = reporter.times["BM_PlayerPass"];
    const double floor = reporter.times["BM_UpdateFloor"];
    if (pass > 0 && floor > 0)
        std::printf("pass / floor: %.2f (bar 1.50)%s\n", pass / floor, pass / floor <= 1.5 ? "" : "  OVER THE BAR");
    benchmark::Shutdown();
    return 0;
}
