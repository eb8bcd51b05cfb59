// The backup download stopped by its caller while it turns rows into
// records, and the multiplayer download waiting for a running upload job.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "company_world.h"
#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/mpl_user_data_com.h"
#include "online/search_data_thread.h"
#include "online/set_user_data_com.h"
#include "support/seams.h"

namespace {

using onlinetest::run_job;

// Stops the download when it reports the conversion step.
class StoppingTarget : public SearchDataTarget {
public:
    void SetSearchProgress(const XString&, uint32_t step, uint32_t) override {
        if (step == 3) search_stop = true;
        last = step;
    }
    std::atomic<uint32_t> last{0};
};

// A DataSync job that runs until released.
class HeldJob : public PolledWorker {
public:
    explicit HeldJob(std::atomic<bool>& release) : release_(release) {}
    float Poll() override { return release_ ? 0.0f : 1.0f; }

private:
    std::atomic<bool>& release_;
};

class HeldJobs : public WorkerFactory {
public:
    std::unique_ptr<PolledWorker> MakeDataSync(uint32_t) override { return std::make_unique<HeldJob>(release); }
    std::atomic<bool> release{false};
};


class CompanySyncThreads : public onlinetest::CompanyWorld {};

TEST_F(CompanySyncThreads, BackupStoppedDuringConversionWritesNothing) {
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    StoppingTarget view;
    std::thread search(SearchDataThread, &view);
    while (!view.search_done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    search.join();
    EXPECT_EQ(view.last.load(), 5u);
    EXPECT_EQ(onlinetest::local_copies(), 0);
}

TEST_F(CompanySyncThreads, MultiplayerDownloadWaitsForTheUploadJob) {
    loopback::ServerFixture fx;
    HeldJobs jobs;
    ScopedSeam<WorkerFactory> seam(jobs);
    MplUserDataCom::SetPollWaitMs(10);
    static uint32_t code = 100;
    G_WRAPPER::DataSync(0, 0, 0, &code);
    ASSERT_TRUE(G_WRAPPER::IsDataSyncRunning());

    MplUserDataCom download(0);
    download.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(download.IsDone());
    EXPECT_TRUE(fx.server().Requests().empty());

    jobs.release = true;
    // Polled until it ends (its job is made on a thread of its own).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (G_WRAPPER::DataSync(0, 0, 0, &code) > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(G_WRAPPER::IsDataSyncRunning());
    while (download.Poll() > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(download.IsDone());
    ASSERT_EQ(fx.server().Requests().size(), 1u);
    EXPECT_EQ(fx.server().Requests()[0].command, "GETDAT");
    MplUserDataCom::SetPollWaitMs(250);
}

}  // namespace
