// The job helper: started with its inputs, polled without waiting, taken
// once; a dropped job is told to stop and its thread joined by the reaper.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/job.h"
#include "support/worker_nice.h"

namespace {

template <class R>
R WaitAndTake(Job<R>& job) {
    while (!job.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::optional<R> r = job.Take();
    EXPECT_TRUE(r.has_value());
    return r ? *r : R{};
}

TEST(Job, RunsOnAThreadOfItsOwnAndGivesItsResultOnce) {
    Job<std::string> job;
    EXPECT_TRUE(job.Idle());
    std::atomic<bool> release{false};
    const std::thread::id caller = std::this_thread::get_id();
    ASSERT_TRUE(job.Start([&release, caller, input = std::string("in")](const JobStop&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return input + (std::this_thread::get_id() == caller ? ":caller" : ":worker");
    }));
    EXPECT_TRUE(job.Running());
    EXPECT_FALSE(job.Take().has_value()) << "a running job gives nothing and does not wait";
    EXPECT_FALSE(job.Start([](const JobStop&) { return std::string("second"); })) << "one at a time";
    release = true;
    EXPECT_EQ(WaitAndTake(job), "in:worker");
    EXPECT_TRUE(job.Idle());
    EXPECT_FALSE(job.Take().has_value());

    // A throwing work ends with the default result.
    ASSERT_TRUE(job.Start([](const JobStop&) -> std::string { throw 1; }));
    EXPECT_EQ(WaitAndTake(job), "");
}

TEST(Job, ADroppedJobIsToldToStopAndJoinedByTheReaper) {
    std::atomic<bool> stopped{false};
    const int before = RetiredThreadsHandedOver();
    {
        Job<int> job;
        ASSERT_TRUE(job.Start([&stopped](const JobStop& stop) {
            while (!stop.Requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
            return 1;
        }));
    }  // dropped with its owner, without waiting
    EXPECT_EQ(RetiredThreadsHandedOver(), before + 1);
    JoinRetiredThreads();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(RetiredThreadCount(), 0);
    EXPECT_FALSE(ThreadReaperRunning());
}

TEST(Job, AJobAndTheReaperRunBelowTheStartersPriorityAndAJobsOwnJobStaysThere) {
    const int own = testsupport::ThreadNice();
    ASSERT_LT(own, worker_thread::kLowestNice) << "the test needs room to lower a thread";
    const int lowered = std::min(own + worker_thread::kWorkerNiceStep, worker_thread::kLowestNice);

    Job<std::pair<int, int>> job;
    ASSERT_TRUE(job.Start([](const JobStop&) {
        // A job started by a job runs at the nice value it inherits, not lower.
        Job<int> inner;
        inner.Start([](const JobStop&) { return testsupport::ThreadNice(); });
        while (!inner.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_pair(testsupport::ThreadNice(), inner.Take().value_or(-100));
    }));
    const std::pair<int, int> nices = WaitAndTake(job);
    EXPECT_EQ(nices.first, lowered);
    EXPECT_EQ(nices.second, lowered);
    EXPECT_EQ(testsupport::ThreadNice(), own) << "the starter keeps its priority";

    // The reaper, started by the first retired thread: a plain thread that
    // has ended, so the one new thread is the reaper; looked at once it has
    // joined that thread.
    JoinRetiredThreads();
    std::atomic<int> plainTid{0};
    std::thread plain([&plainTid] { plainTid = static_cast<int>(gettid()); });
    while (plainTid == 0 || std::filesystem::exists("/proc/self/task/" + std::to_string(plainTid.load())))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto before = testsupport::LiveThreadNices();
    RetireThread(std::move(plain));
    ASSERT_TRUE(ThreadReaperRunning());
    while (RetiredThreadCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // joined: it ran
    const auto added = testsupport::NewThreads(before, testsupport::LiveThreadNices());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.begin()->second, lowered);
    JoinRetiredThreads();
}

// A job the player waits for keeps its starter's priority; a job it starts
// is lowered as any other.
TEST(Job, AWaitedJobKeepsTheStartersPriorityAndTheJobsItStartsAreLowered) {
    const int own = testsupport::ThreadNice();
    ASSERT_LT(own, worker_thread::kLowestNice) << "the test needs room to lower a thread";
    const int lowered = std::min(own + worker_thread::kWorkerNiceStep, worker_thread::kLowestNice);
    Job<std::pair<int, int>> job;
    ASSERT_TRUE(job.Start(
        [](const JobStop&) {
            Job<int> inner;
            inner.Start([](const JobStop&) { return testsupport::ThreadNice(); });
            while (!inner.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::make_pair(testsupport::ThreadNice(), inner.Take().value_or(-100));
        },
        JobPriority::Waited));
    const std::pair<int, int> nices = WaitAndTake(job);
    EXPECT_EQ(nices.first, own);
    EXPECT_EQ(nices.second, lowered);
    JoinRetiredThreads();
}

}  // namespace
