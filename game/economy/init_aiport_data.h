// The start-up refresh pass of the economy on a thread of its own: airport
// fees, fuel prices, parking prices, the aircraft market, job applicants and
// loan offers, with the loading screen's texts and progress.
#pragma once

#include <array>
#include <functional>

#include "game/loader_thread.h"
#include "game/worker_types.h"

class InitAiportData : public PolledWorker {
public:
    // The six steps of the pass, in order.
    using Steps = std::array<std::function<void()>, 6>;

    // Every flag clear, no thread; the steps run CostLogic.
    InitAiportData();
    // The same with other steps (tests).
    explicit InitAiportData(Steps steps);

    // The first call starts the thread; 2.0 while it runs; 0.0 once the pass
    // has ended and the thread is joined.
    float Poll() override;
    static void ThreadMain(InitAiportData* w);
    // The pass; a failing step is logged and the next one runs.
    void Run();

    // The steps as the pass runs them (each contains its failures).
    void RefreshAirportCosts();
    void RefreshFuelCosts();
    void RefreshHangarCosts();
    void CalcPlanePrices();
    void GenerateEmployees();
    void GenerateLoans();

    // The eleven texts one of which ends the pass.
    static const char* const kClosingTexts[11];
    static constexpr float kPollInterval = 2.0f;

private:
    static Steps CostLogicSteps();
    void RunStep(size_t index, uint32_t code, const char* name);

    Steps steps;
    // Last, so that a thread still running is joined before the steps go.
    LoaderThread loader;
};
