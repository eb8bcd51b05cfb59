// The worker's cycle: which passes run at which time, and the wait after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "views/employees/employee_thread.h"

namespace {

class SpyThread : public EmployeeThread {
public:
    std::vector<std::string> ran;
    bool loaded = false;  // LoadEmployeeFlights' answer
    bool flying = false;  // MoveEmployeeFlights' answer
    double last_step = -1.0;

    void Init() override { ran.push_back("init"); }
    void RepairEmployees() override { ran.push_back("repair"); }
    void SetCheckVacation() override { ran.push_back("vacation"); }
    void SetCheckIll() override { ran.push_back("ill"); }
    void SetCheckFired() override { ran.push_back("fired"); }
    bool LoadEmployeeFlights() override
    {
        ran.push_back("load");
        return loaded;
    }
    void SearchEmployeeJobs() override { ran.push_back("search"); }
    bool MoveEmployeeFlights(double sinceStep, double, bool*) override
    {
        ran.push_back("move");
        last_step = sinceStep;
        return flying;
    }

    std::string Cycle(double now, double* wait)
    {
        ran.clear();
        *wait = RunCycle(now);
        std::string out;
        for (const std::string& r : ran) out += (out.empty() ? "" : " ") + r;
        return out;
    }
};

struct Step {
    double at;
    bool flying;
    const char* passes;
    double wait;
};

class Schedule : public testing::Test {
protected:
    void TearDown() override
    {
        G_WRAPPER::ClearMissionGeneratorRunning();
        G_WRAPPER::ClearMissionSwapDone();
    }
    void Run(const std::vector<Step>& steps)
    {
        SpyThread spy;
        for (const Step& s : steps) {
            spy.flying = s.flying;
            double wait = 0.0;
            EXPECT_EQ(spy.Cycle(s.at, &wait), s.passes) << "cycle at " << s.at;
            EXPECT_EQ(wait, s.wait) << "cycle at " << s.at;
        }
    }
};

TEST_F(Schedule, FirstCycleRunsEveryPassAndReportsOnce)
{
    SpyThread spy;
    EXPECT_FALSE(spy.FirstCycleDone());
    double wait = 0.0;
    EXPECT_EQ(spy.Cycle(100.0, &wait), "init repair vacation ill fired load search move");
    EXPECT_TRUE(spy.FirstCycleDone());
    EXPECT_EQ(spy.last_step, 0.0);
    EXPECT_EQ(spy.Cycle(130.0, &wait), "move") << "init runs once";
}

TEST_F(Schedule, IdleCyclesAreThirtySecondsApartWithLongerPassIntervals)
{
    Run({
        {100.0, false, "init repair vacation ill fired load search move", 30.0},
        {130.0, false, "move", 30.0},
        {335.0, false, "move", 30.0},
        {340.0, false, "load move", 30.0},  // 240 s after the last load
        {400.0, false, "search move", 30.0},  // 300 s after the last search
        {700.0, false, "vacation ill fired load search move", 30.0},
    });
}

TEST_F(Schedule, FlyingCyclesAreFiveSecondsApart)
{
    Run({
        {100.0, true, "init repair vacation ill fired load search move", 5.0},
        {105.0, true, "move", 5.0},
        {275.0, true, "move", 5.0},
        {280.0, true, "load move", 5.0},  // 180 s
        {340.0, true, "search move", 5.0},  // 240 s
    });
}

TEST_F(Schedule, RepairRunsAfterALongPauseOrAMissionSwap)
{
    SpyThread spy;
    double wait = 0.0;
    spy.Cycle(100.0, &wait);
    G_WRAPPER::SetEmployeeControlPending();
    EXPECT_EQ(spy.Cycle(130.0, &wait), "repair move");
    EXPECT_FALSE(G_WRAPPER::IsMissionSwapDone()) << "the report is taken";
    EXPECT_EQ(spy.Cycle(160.0, &wait), "move");
    // Status checks at 700; a cycle 1260 s after them repairs first.
    spy.Cycle(700.0, &wait);
    EXPECT_EQ(spy.Cycle(1960.0, &wait), "repair vacation ill fired load search move");
}

TEST_F(Schedule, NothingIsLoadedSearchedOrMovedWhileMissionsAreGenerated)
{
    SpyThread spy;
    spy.flying = true;
    G_WRAPPER::SetMissionGeneratorRunning();
    double wait = 0.0;
    EXPECT_EQ(spy.Cycle(100.0, &wait), "init repair vacation ill fired");
    EXPECT_EQ(wait, 30.0);
    EXPECT_TRUE(spy.FirstCycleDone());
    EXPECT_EQ(spy.Cycle(370.0, &wait), "");
    EXPECT_EQ(wait, 30.0);
    G_WRAPPER::ClearMissionGeneratorRunning();
    EXPECT_EQ(spy.Cycle(400.0, &wait), "load search move");
    EXPECT_EQ(spy.last_step, 30.0) << "the flights held still while the missions were replaced";
    EXPECT_EQ(wait, 5.0);
}

}  // namespace
