// The worker on its own thread: the driver's polls, a stop during a wait,
// and a failing pass that ends the worker.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "employee_fixture.h"
#include "support/worker_nice.h"

namespace {

using Clock = std::chrono::steady_clock;

class WorkerThread : public testing::Test, public empltest::EmployeeEnv {
protected:
    // Polls as the driver does until the status or a zero interval; the
    // bound only keeps a broken worker from hanging the test.
    float PollUntil(EmployeeThread& worker, uint32_t want, uint32_t* status)
    {
        const auto give_up = Clock::now() + std::chrono::seconds(30);
        float interval = 0.0f;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            interval = worker.PollStatus(status);
        } while (*status != want && interval > 0.0f && Clock::now() < give_up);
        return interval;
    }
};

TEST_F(WorkerThread, PollsQuicklyUntilTheFirstCycleThenEvery15sAndStopsAtOnce)
{
    Employee(1, {});
    EmployeeThread worker;
    EXPECT_EQ(worker.Poll(), 0.25f);
    uint32_t status = 99;
    EXPECT_EQ(PollUntil(worker, 10, &status), 15.0f);
    EXPECT_EQ(status, 10u);
    EXPECT_EQ(worker.PollStatus(&status), 15.0f);
    EXPECT_EQ(status, 0u) << "reported once";

    // The idle worker now waits 30 s; a stop ends the wait.
    const auto asked = Clock::now();
    worker.StopThread();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 10.0)
        << "joined long before the 30-s wait would have ended";
    EXPECT_EQ(worker.PollStatus(&status), 0.0f);
}

TEST_F(WorkerThread, FailingPassEndsTheWorkerWithItsCode)
{
    Exec(GAME_DATA, "DROP TABLE tb_employee_miss_zuord");
    EmployeeThread worker;
    EXPECT_EQ(worker.Poll(), 0.25f);
    uint32_t status = 0;
    EXPECT_EQ(PollUntil(worker, 99, &status), 0.0f);
    EXPECT_EQ(worker.Poll(), 0.0f);
}

TEST_F(WorkerThread, TheWorkerRunsBelowTheSimulatorThreadsPriority) {
    Employee(1, {});
    testsupport::WorkerNice probe;
    EmployeeThread worker;
    EXPECT_EQ(worker.Poll(), 0.25f);
    uint32_t status = 99;
    EXPECT_EQ(PollUntil(worker, 10, &status), 15.0f);
    worker.StopThread();
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

}  // namespace
