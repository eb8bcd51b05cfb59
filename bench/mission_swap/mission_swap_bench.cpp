// The simulator thread's share of taking the staged offers (the main
// window's "Yes"): the swap run in the handler, as it was, against starting
// it on its own thread, as the window does now (the wait for its end is not
// timed: the window takes the result in a later frame). Each iteration
// stages the given number of offers with a requirement each over as many
// live ones.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/mission_maintenance.h"
#include "game/worker_callbacks.h"
#include "mission_tables_env.h"

namespace {

using missiontest::MissionTablesEnv;

void Stage(const MissionTablesEnv& env, int offers, int& nextId) {
    for (int i = 0; i < offers; ++i, ++nextId)
        env.Mission("tt_missions", nextId, {{"status", "0"}}, 1000000 + nextId);
}

void BM_SwapInHandler(benchmark::State& state) {
    MissionTablesEnv env;
    int nextId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stage(env, static_cast<int>(state.range(0)), nextId);
        state.ResumeTiming();
        G_WRAPPER::SwapMissionData();
    }
}

void BM_SwapStarted(benchmark::State& state) {
    MissionTablesEnv env;
    int nextId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stage(env, static_cast<int>(state.range(0)), nextId);
        state.ResumeTiming();
        if (!G_WRAPPER::StartMissionSwap()) state.SkipWithError("the swap did not start");
        state.PauseTiming();
        while (!G_WRAPPER::TakeMissionSwapDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_SwapInHandler)->Arg(50)->Arg(300)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapStarted)->Arg(50)->Arg(300)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
