// The simulator thread's share of the tablet's start of a leg: the leg's
// load (its reads, the flight row and the mission states) run in the call,
// as it was, against the call that starts it on its own thread and the later
// draw that takes its end (the load in between is not timed). Each
// iteration loads one staged leg of four missions on a fresh database.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "flight_fixture.h"
#include "game/game_control.h"

namespace {

class Staged : public flighttest::FlightTest {
public:
    void TestBody() override {}
    void Begin() {
        SetUp();
        G_WRAPPER::SetRealTimeSchedule(true);
        add_leg(3, zclock::WallSeconds());
        for (uint32_t m = 30; m < 34; ++m) add_mission(m, 3, 2, 160, 40, 1);
        Seam<GameObjectFactory>::Install(&factory_);
    }
    void End() {
        G_WRAPPER::ResetGameControlState();
        Seam<GameObjectFactory>::Install(nullptr);
        TearDown();
    }

    std::vector<uint32_t> ids;
    airport_location departure, destination;

private:
    GameLogicFactory factory_;
};

void BM_LoadInCall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Staged s;
        s.Begin();
        state.ResumeTiming();
        const uint32_t flight = G_WRAPPER::StartGame(s.ids, s.departure, s.destination);
        state.PauseTiming();
        if (flight == 0) state.SkipWithError("nothing loaded");
        s.End();
        state.ResumeTiming();
    }
}

// The call that starts the load.
void BM_LoadStarted(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Staged s;
        s.Begin();
        state.ResumeTiming();
        if (!G_WRAPPER::StartGameLoad(s.ids, s.departure, s.destination)) state.SkipWithError("not started");
        state.PauseTiming();
        uint32_t flight = 0;
        while (!G_WRAPPER::TakeGameLoad(flight, s.ids, s.departure, s.destination))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (flight == 0) state.SkipWithError("nothing loaded");
        s.End();
        state.ResumeTiming();
    }
}

// The draw that takes its end.
void BM_LoadTaken(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Staged s;
        s.Begin();
        if (!G_WRAPPER::StartGameLoad(s.ids, s.departure, s.destination)) state.SkipWithError("not started");
        uint32_t flight = 0;
        // The load's own end, without taking it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.ResumeTiming();
        const bool taken = G_WRAPPER::TakeGameLoad(flight, s.ids, s.departure, s.destination);
        state.PauseTiming();
        if (!taken || flight == 0) state.SkipWithError("the load had not ended or loaded nothing");
        s.End();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LoadInCall)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStarted)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTaken)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
