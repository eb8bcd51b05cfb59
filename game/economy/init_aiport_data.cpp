#include "game/economy/init_aiport_data.h"

#include <memory>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "game/economy/cost_logic.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"

const char* const InitAiportData::kClosingTexts[11] = {
    "Calculate space-time continuum ...",
    "Throwing out some bugs ...",
    "Waiting for a fax from Ormand to get some weather data ...",
    "Try to not crash ...",
    "Dub dub di dub dub ... still waiting ...",
    "Doing ... things ...",
    "I was thinking ... Is it airplane or aeroplane? ...",
    "Calibrate transistors ...",
    "Enrich plasma warp field electrolytes ...",
    "Initialize artificial intelligence ...",
    "Throw out all bugs ...",
};

namespace {

// One CostLogic for one operation.
template <void (CostLogic::*Op)()>
void WithCostLogic()
{
    std::unique_ptr<CostLogic> logic(new CostLogic());
    ((*logic).*Op)();
}

}  // namespace

InitAiportData::Steps InitAiportData::CostLogicSteps()
{
    return {WithCostLogic<&CostLogic::RefreshAirportCosts>, WithCostLogic<&CostLogic::CalcIcaoFuelCost>,
            WithCostLogic<&CostLogic::RefreshHangarCosts>,  WithCostLogic<&CostLogic::CalcPlanePrices>,
            WithCostLogic<&CostLogic::GenerateEmployees>,   WithCostLogic<&CostLogic::GenerateLoans>};
}

InitAiportData::InitAiportData() : steps(CostLogicSteps()) {}

InitAiportData::InitAiportData(Steps steps) : steps(std::move(steps)) {}

float InitAiportData::Poll()
{
    return loader.Poll([this] { ThreadMain(this); }, kPollInterval);
}

void InitAiportData::ThreadMain(InitAiportData* w)
{
    // The pass runs on the polled worker itself: it reads nothing of it but
    // its steps, and the thread is joined before the worker goes.
    try {
        w->Run();
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        G_WRAPPER::DebugMessage("LoadCities(...)");
        ErrorList logged(1911260843u, global_get_text(1) + "LoadCities(...)");
    }
    w->loader.MarkDone();
}

void InitAiportData::RunStep(size_t index, uint32_t code, const char* name)
{
    try {
        if (steps[index]) steps[index]();
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        ErrorList logged(code, global_get_text(1) + name);
    }
}

void InitAiportData::RefreshAirportCosts() { RunStep(0, 2002131016u, "RefreshAirportCosts(...)"); }
void InitAiportData::RefreshFuelCosts() { RunStep(1, 2002181638u, "RefreshFuelCosts(...)"); }
void InitAiportData::RefreshHangarCosts() { RunStep(2, 2005041438u, "RefreshHangarCosts(...)"); }
void InitAiportData::CalcPlanePrices() { RunStep(3, 2005010126u, "CalcPlanePrices(...)"); }
void InitAiportData::GenerateEmployees() { RunStep(4, 2009031614u, "GenerateEmployees(...)"); }
void InitAiportData::GenerateLoans() { RunStep(5, 2202171017u, "GenerateLoans(...)"); }

void InitAiportData::Run()
{
    try {
        G_WRAPPER::SetStatusText("Refresh fees ...");
        RefreshAirportCosts();
        G_WRAPPER::SetLoadProgress(1.0, 7.0);
        G_WRAPPER::SetLoadProgress(2.0, 7.0);
        G_WRAPPER::SetStatusText("Refresh fuel prices ...");
        RefreshFuelCosts();
        G_WRAPPER::SetLoadProgress(3.0, 7.0);
        G_WRAPPER::SetStatusText("Refresh hangar cost ...");
        RefreshHangarCosts();
        G_WRAPPER::SetLoadProgress(4.0, 7.0);
        G_WRAPPER::SetStatusText("Set aircraft market ...");
        CalcPlanePrices();
        G_WRAPPER::SetLoadProgress(5.0, 7.0);
        G_WRAPPER::SetStatusText("Search employees ...");
        GenerateEmployees();
        G_WRAPPER::SetLoadProgress(6.0, 7.0);
        GenerateLoans();
        G_WRAPPER::SetLoadProgress(7.0, 7.0);
        G_WRAPPER::SetStatusText(kClosingTexts[global_get_random(1, 11) - 1]);
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        G_WRAPPER::DebugMessage("LoadMissions(...)");
        ErrorList logged(1912201829u, global_get_text(1) + "LoadMissions(...)");
    }
}
