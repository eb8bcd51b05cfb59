// The simulator thread's share of the contract pages' bracket combos: the
// distance and weight brackets read in the draw that first asks for them
// after the cache was emptied (an aircraft check, the start's last stage, a
// swap of the offers), as it was, against reading the lists a fill started
// on its own thread left in the cache, as the draw does now. The game
// database holds the given number of usable models spread over the weight
// brackets and as many open offers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/records.h"
#include "game/aircraft_classes.h"
#include "mission_tables_env.h"

namespace {

using missiontest::MissionTablesEnv;

void Fill(const MissionTablesEnv& env, int count) {
    for (int i = 1; i <= count; ++i) {
        env.Insert(GAME_DATA, "ts_planes",
                   {{"plane_id", std::to_string(i)}, {"cruise_speed", "150"}, {"ap_type", "1"},
                    {"max_weight", std::to_string(1000 + (i * 7919) % 600000)}});
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(i)}, {"dist_bracket", std::to_string(1 + i % 5)},
                    {"weight_bracket", std::to_string(1 + i % 7)}, {"status", "0"}});
    }
    AircraftData current;
    current.max_weight = 20000;
    current.cruise_speed = 150;
    global_game_aircraft() = current;
}

void ReadBoth(benchmark::State& state) {
    std::vector<int32_t> ranges, weights;
    G_WRAPPER::GetLegitRanges(ranges);
    G_WRAPPER::GetLegitWeights(weights);
    if (weights.empty()) state.SkipWithError("no weight brackets");
    benchmark::DoNotOptimize(ranges.data());
}

void BM_BracketsReadInTheDraw(benchmark::State& state) {
    MissionTablesEnv env;
    Fill(env, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        G_WRAPPER::ClearLegitCache();
        state.ResumeTiming();
        ReadBoth(state);
    }
}

void BM_BracketsFilledBeforeTheDraw(benchmark::State& state) {
    MissionTablesEnv env;
    Fill(env, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        G_WRAPPER::ClearLegitCache();
        G_WRAPPER::StartLegitCacheRefill();
        while (G_WRAPPER::LegitCacheRefilling()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        ReadBoth(state);
    }
    G_WRAPPER::ResetAircraftClassesState();
}

}  // namespace

BENCHMARK(BM_BracketsReadInTheDraw)->Arg(50)->Arg(500)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BracketsFilledBeforeTheDraw)->Arg(50)->Arg(500)->Iterations(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
