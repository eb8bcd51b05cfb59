// The simulator thread's share of a leg's completion (the update loop's
// call in state 20), the shipped economy booking it: the completion run in
// the call, as it was, against the call that starts it on its own thread
// and the later call that takes its end (the bookings in between are not
// timed). Each iteration completes one leg on a fresh game database.
#include <benchmark/benchmark.h>

#include <optional>
#include <thread>

#include "game/economy/economy_services.h"
#include "leg_completion_fixture.h"

namespace {

class Leg : public completiontest::CompletionTest {
public:
    void TestBody() override {}
    void Begin() {
        SetUp();
        economy_seam_.emplace(economy_);
        clock_shell_.session = game_->session;
        game_->state = flight_state::kCompleteLeg;
    }
    // True when the leg was booked.
    bool End() {
        const bool booked = count("SELECT COUNT(*) FROM tt_missions_legs") == 0;
        economy_seam_.reset();
        TearDown();
        return booked;
    }
    GameLogic& Game() { return *game_; }
    float Tick() { return game_->GameUpdateLoop(0, 0, 0, nullptr); }

private:
    EconomyServices economy_;
    std::optional<ScopedSeam<EconomyPort>> economy_seam_;
};

void BM_CompletionInCall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Leg leg;
        leg.Begin();
        state.ResumeTiming();
        leg.Game().SetMissionDoneData();
        state.PauseTiming();
        if (!leg.End()) state.SkipWithError("the leg was not booked");
        state.ResumeTiming();
    }
}

// The call that starts the completion.
void BM_CompletionStarted(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Leg leg;
        leg.Begin();
        state.ResumeTiming();
        leg.Tick();
        state.PauseTiming();
        while (GameLogic::IsSettlePending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        leg.Tick();
        if (!leg.End()) state.SkipWithError("the leg was not booked");
        state.ResumeTiming();
    }
}

// The call that takes its end.
void BM_CompletionTaken(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Leg leg;
        leg.Begin();
        leg.Tick();
        while (GameLogic::IsSettlePending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        leg.Tick();
        state.PauseTiming();
        if (leg.Game().state != flight_state::kLegRecorded || !leg.End())
            state.SkipWithError("the leg was not booked");
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_CompletionInCall)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionStarted)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionTaken)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
