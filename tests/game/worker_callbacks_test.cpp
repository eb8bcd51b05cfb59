// The worker protocol on the stand-in simulator's flight loops.
#include "game/worker_callbacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/job.h"
#include "game/driver_links.h"
#include "game/game_control.h"
#include "game/loader_thread.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"
#include "support/worker_nice.h"

namespace {

using gametest::FakeFactory;
using gametest::GameTest;
using gametest::TestWorkers;

class Workers : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G_WRAPPER::ResetThreadFlags();
        G_WRAPPER::ResetWorkerState();
    }
    // Data-sync jobs of one-second polls that note their codes; the server
    // counts as reachable.
    // They are made on a thread of their own.
    void InstallDataSync(FakeFactory& sync, std::vector<uint32_t>& codes) {
        sync.interval = 1.0f;
        TestWorkers& f = workers_;
        f.data_sync = [&, frames = std::this_thread::get_id()](uint32_t code) {
            EXPECT_NE(std::this_thread::get_id(), frames) << "made on the simulator thread";
            codes.push_back(code);
            std::unique_ptr<PolledWorker> job = sync.make();
            made_.fetch_add(1);
            return job;
        };
        G_WRAPPER::SetSrvConnection(true);
    }
    // Frames, with real time for the making, until the n-th data-sync job
    // was made and polled once.
    void RunUntilMade(FakeFactory& sync, size_t n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (made_.load() >= n && sync.made[n - 1]->polls > 0) return;
            simhost::advance_frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "data-sync job " << n << " not made";
    }
    std::atomic<size_t> made_{0};
};

TEST_F(Workers, LoaderRunsUntilDoneThenEmptiesItsSlotAndRunsAgainOnlyAfterReset) {
    FakeFactory airports;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.airports = [&] { return airports.make(); };

    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::AirportLoaderThread, 0.5f, nullptr);
    simhost::advance_seconds(0.6);
    ASSERT_EQ(airports.made.size(), 1u);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);
    EXPECT_EQ(airports.last().polls, 1);
    simhost::advance_seconds(4.1);  // polled every 2.0 s
    EXPECT_EQ(airports.last().polls, 3);
    EXPECT_FALSE(G_WRAPPER::IsAirportLoaderDone());

    airports.last().done = true;
    simhost::advance_seconds(2.1);
    EXPECT_TRUE(airports.last().destroyed);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    EXPECT_TRUE(G_WRAPPER::IsAirportLoaderDone());
    const int polls = airports.last().polls;
    simhost::advance_seconds(10.0);
    EXPECT_EQ(airports.last().polls, polls) << "the registration ended with 0";

    // Registered again while finished: ends at once, no new worker.
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::AirportLoaderThread, 0.5f, nullptr);
    simhost::advance_seconds(1.0);
    EXPECT_EQ(airports.made.size(), 1u);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);

    G_WRAPPER::ResetThreadFlags();
    EXPECT_FALSE(G_WRAPPER::IsAirportLoaderDone());
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::AirportLoaderThread, 0.5f, nullptr);
    simhost::advance_seconds(1.0);
    EXPECT_EQ(airports.made.size(), 2u);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);
}

TEST(LoaderThreadPriority, TheLoadersBodyRunsBelowThePollersPriority) {
    LoaderThread loader;
    std::atomic<int> nice{-100};
    EXPECT_EQ(loader.Poll(
                  [&] {
                      nice = testsupport::ThreadNice();
                      loader.MarkDone();
                  },
                  2.0f),
              2.0f);
    while (loader.Poll({}, 2.0f) != 0.0f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(nice.load(), testsupport::ThreadNice());
}

TEST_F(Workers, ZeroAndNegativePollResultsEndTheWorkerWithThatResult) {
    for (float final_result : {0.0f, -1.0f}) {
        G_WRAPPER::ResetThreadFlags();
        FakeFactory cities;
        TestWorkers& f = workers_;
        f = TestWorkers();
        f.cities = [&] { return cities.make(); };
        EXPECT_EQ(G_WRAPPER::CitieLoaderThread(0, 0, 0, nullptr), 2.0f);
        cities.last().done = true;
        cities.last().final_result = final_result;
        EXPECT_EQ(G_WRAPPER::CitieLoaderThread(0, 0, 0, nullptr), final_result);
        EXPECT_TRUE(cities.last().destroyed);
        EXPECT_TRUE(G_WRAPPER::IsCitieLoaderDone());
        EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    }
}

TEST_F(Workers, VersionCheckNeverHoldsBusy) {
    FakeFactory version;
    version.interval = 5.0f;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.version_check = [&] { return version.make(); };
    EXPECT_EQ(G_WRAPPER::VersionComThread(0, 0, 0, nullptr), 5.0f);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    G_WRAPPER::SetWorkerBusy(1);
    version.last().done = true;
    EXPECT_EQ(G_WRAPPER::VersionComThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1) << "another job's busy flag stays";
    EXPECT_TRUE(G_WRAPPER::IsVersionCheckDone());
}

// A fake database job whose two result bytes the test sets.
struct DBProbe {
    bool done = false;
    bool destroyed = false;
    uint8_t unusable = 0;
    uint8_t newer = 0;
    bool flight_record_open = true;
    int made = 0;
};

class FakeDBInit : public DBInitWorker {
public:
    explicit FakeDBInit(DBProbe& p) : p_(p) {}
    ~FakeDBInit() override { p_.destroyed = true; }
    float Poll(uint8_t* unusable, uint8_t* newer) override {
        if (!p_.done) return 3.0f;
        *unusable = p_.unusable;
        *newer = p_.newer;
        return 0.0f;
    }

private:
    DBProbe& p_;
};

// The four account set-up steps; each notes its run. A step named in
// missing is not in this build; one named in failing throws.
struct AccountSteps : DriverOps {
    std::vector<std::string> ran;
    std::string missing;
    std::string failing;
    bool step(const std::string& name) {
        if (name == failing) throw std::runtime_error("boom");
        if (name == missing) return false;
        ran.push_back(name);
        return true;
    }
    bool SetActAccount() override { return step("account"); }
    bool ErasePendingMissions() override { return step("missions"); }
    bool ErasePendingInvoices() override { return step("invoices"); }
    bool CheckSetAccount() override { return step("check"); }
};

class DatabaseInit : public Workers {
protected:
    void SetUp() override {
        Workers::SetUp();
        TestWorkers& f = workers_;
        f = TestWorkers();
        f.db_init = [this](bool open) {
            db_.flight_record_open = open;
            ++db_.made;
            return std::make_unique<FakeDBInit>(db_);
        };
        G_WRAPPER::SetDBState(false, false);
    }
    DBProbe db_;
    AccountSteps steps_;
    ScopedSeam<DriverOps> steps_seam_{steps_};
};

TEST_F(DatabaseInit, SkipSettingLogsRunsAccountSetUpAndMakesNoWorker) {
    shell_.skip_loc_init = true;
    EXPECT_EQ(G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_EQ(db_.made, 0);
    EXPECT_TRUE(G_WRAPPER::IsDatabaseInitDone());
    EXPECT_NE(event_log().find("Init Database skipped "), std::string::npos);
    EXPECT_EQ(steps_.ran, (std::vector<std::string>{"account", "missions", "invoices", "check"}));
}

TEST_F(DatabaseInit, CleanResultRunsAccountSetUp) {
    EXPECT_EQ(G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr), 3.0f);
    EXPECT_FALSE(db_.flight_record_open);
    EXPECT_FALSE(G_WRAPPER::IsDatabaseInitDone());
    db_.done = true;
    EXPECT_EQ(G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_TRUE(G_WRAPPER::IsDatabaseInitDone());
    EXPECT_NE(event_log().find("Init Database done "), std::string::npos);
    EXPECT_EQ(steps_.ran.size(), 4u);
    EXPECT_EQ(shell_.count("StopZoltair"), 0u);
}

TEST_F(DatabaseInit, NewerDatabaseStopsTheGameWithoutAccountSetUp) {
    db_.done = true;
    db_.newer = 1;
    EXPECT_EQ(G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_TRUE(G_WRAPPER::IsDBInitFailed());
    EXPECT_TRUE(steps_.ran.empty());
    EXPECT_EQ(shell_.count("StopGameAndRebuildMenu"), 1u);
    EXPECT_EQ(shell_.count("StopZoltair"), 1u);
}

TEST_F(DatabaseInit, StopAllThreadsEndsARunningJobWhichTheNextStartRunsAgain) {
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::InitDatabaseThread, 0.1f, nullptr);
    simhost::advance_seconds(0.2);
    ASSERT_EQ(db_.made, 1);
    G_WRAPPER::StopAllThreads();
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(), 0u);
    EXPECT_TRUE(db_.destroyed);
    EXPECT_FALSE(G_WRAPPER::IsDatabaseInitDone());
    simhost::advance_seconds(10.0);
    EXPECT_EQ(db_.made, 1) << "no poll after the stop";

    db_.destroyed = false;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::InitDatabaseThread, 0.1f, nullptr);
    simhost::advance_seconds(0.2);
    EXPECT_EQ(db_.made, 2);
    db_.done = true;
    simhost::advance_seconds(3.1);
    EXPECT_TRUE(db_.destroyed);
    EXPECT_TRUE(G_WRAPPER::IsDatabaseInitDone());
}

TEST_F(DatabaseInit, AccountSetUpStopsAtTheFirstFailureAndReportsIt) {
    steps_.failing = "missions";
    EXPECT_FALSE(G_WRAPPER::InitAccountState());
    EXPECT_EQ(steps_.ran, (std::vector<std::string>{"account"}));
    steps_.failing.clear();
    EXPECT_TRUE(G_WRAPPER::InitAccountState());
}

TEST_F(DatabaseInit, AccountSetUpRunsTheStepsThisBuildHasAndReportsTheGap) {
    steps_.missing = "invoices";
    EXPECT_FALSE(G_WRAPPER::InitAccountState());
    EXPECT_EQ(steps_.ran, (std::vector<std::string>{"account", "missions", "check"}));
}

// A fake employee worker: its first pass ends when the test says so.
struct EmployeeProbe {
    bool first_pass = false;
    bool done = false;
    bool reported = false;
    float interval = 0.25f;
    int polls = 0;
    bool stopped = false;
};

class FakeEmployee : public EmployeeWorker {
public:
    explicit FakeEmployee(EmployeeProbe& p) : p_(p) {}
    float Poll() override { return 0.25f; }
    float PollStatus(uint32_t* status) override {
        ++p_.polls;
        *status = 0;
        if (p_.done) return 0.0f;
        if (p_.first_pass && !p_.reported) {
            p_.reported = true;
            *status = 10;
            p_.interval = 15.0f;
            return 15.0f;
        }
        return p_.interval;
    }
    void StopThread() override { p_.stopped = true; }

private:
    EmployeeProbe& p_;
};

TEST_F(Workers, EmployeeWorkerPollsQuicklyUntilItsFirstPassThenEvery15sWithoutBusy) {
    EmployeeProbe probe;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.employee = [&](bool) { return std::make_unique<FakeEmployee>(probe); };

    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::EmployeeThread, 0.1f, nullptr);
    simhost::advance_seconds(0.15);
    EXPECT_TRUE(G_WRAPPER::IsEmployeeThreadRunning());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);
    EXPECT_NE(event_log().find("Employeethread start "), std::string::npos);
    simhost::advance_seconds(1.0);
    EXPECT_EQ(probe.polls, 4);  // every 0.25 s

    probe.first_pass = true;
    simhost::advance_seconds(0.26);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    EXPECT_TRUE(G_WRAPPER::GetEmployeeThreadDone());
    EXPECT_TRUE(G_WRAPPER::IsEmployeeThreadRunning());
    const int polls = probe.polls;
    simhost::advance_seconds(30.1);
    EXPECT_EQ(probe.polls, polls + 2);

    probe.done = true;
    simhost::advance_seconds(15.1);
    EXPECT_FALSE(G_WRAPPER::IsEmployeeThreadRunning());
    EXPECT_NE(event_log().find("Employeethread done "), std::string::npos);
}

TEST_F(Workers, ServerJobsNeverTouchBusy) {
    FakeFactory sync;
    std::vector<uint32_t> codes;
    InstallDataSync(sync, codes);

    G_WRAPPER::StartAllImagesSync(0.1f);
    simhost::advance_seconds(0.2);
    EXPECT_TRUE(G_WRAPPER::IsDataSyncRunning());
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 1));
    ASSERT_EQ(codes, std::vector<uint32_t>{107});
    EXPECT_TRUE(G_WRAPPER::IsDataSyncRunning());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    G_WRAPPER::SetWorkerBusy(1);  // someone else's job
    sync.last().done = true;
    simhost::advance_seconds(1.1);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);
    EXPECT_FALSE(G_WRAPPER::IsDataSyncRunning());
    uint8_t ok = 9;
    EXPECT_EQ(G_WRAPPER::GetDataSyncState(&ok), 1);
    EXPECT_EQ(ok, 1);

    // The start-up's stages wait on busy: no server job holds it.
    G_WRAPPER::SetWorkerBusy(0);
    G_WRAPPER::StartImageDownload(0.1f);
    simhost::advance_seconds(0.2);
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 2));
    EXPECT_EQ(codes.back(), 104u);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    sync.last().done = true;
    simhost::advance_seconds(1.1);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
}

TEST_F(Workers, TwoDataSyncRequestsEachRunTheirOwnJob) {
    FakeFactory sync;
    std::vector<uint32_t> codes;
    InstallDataSync(sync, codes);
    G_WRAPPER::StartImageDownload(0.1f);
    simhost::advance_seconds(0.2);
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 1));
    G_WRAPPER::StartChatSync();
    simhost::advance_seconds(0.2);
    EXPECT_EQ(made_.load(), 1u);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 2u);
    sync.last().done = true;
    simhost::advance_seconds(2.1);
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 2));
    EXPECT_EQ(codes, (std::vector<uint32_t>{104, 105}));
    sync.last().done = true;
    simhost::advance_seconds(2.1);
    EXPECT_FALSE(G_WRAPPER::IsDataSyncRunning());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
}

// Each request follows its own job: one asked while its code's job runs
// gets a job of its own after it, and each reads its own job's end.
TEST_F(Workers, EachDataSyncRequestReadsItsOwnJobsEnd) {
    using G_WRAPPER::SyncJobState;
    FakeFactory sync;
    std::vector<uint32_t> codes;
    InstallDataSync(sync, codes);
    const G_WRAPPER::SyncTicket first = G_WRAPPER::StartDataSync(false, 0.1f);
    ASSERT_TRUE(first);
    simhost::advance_seconds(0.2);
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 1));
    uint32_t step = 99;
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(first, &step), SyncJobState::Running);
    const G_WRAPPER::SyncTicket second = G_WRAPPER::StartDataSync(false, 0.1f);
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(second, &step), SyncJobState::Waiting);

    G_WRAPPER::SetServerComState(666, 6, 100);
    sync.last().done = true;
    simhost::advance_seconds(1.1);
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(first, &step), SyncJobState::Ended);
    EXPECT_EQ(step, 6u);
    ASSERT_NO_FATAL_FAILURE(RunUntilMade(sync, 2));
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(second, &step), SyncJobState::Running);
    G_WRAPPER::SetServerComState(1, 3, 100);
    sync.last().done = true;
    simhost::advance_seconds(1.1);
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(second, &step), SyncJobState::Ended);
    EXPECT_EQ(step, 3u);
    EXPECT_EQ(G_WRAPPER::GetSyncJobState(first, &step), SyncJobState::Ended);
    EXPECT_EQ(step, 6u);
    EXPECT_EQ(codes, (std::vector<uint32_t>{100, 100}));
}

TEST_F(Workers, ServerStartFunctionsNeedTheConnection) {
    G_WRAPPER::SetSrvConnection(false);
    G_WRAPPER::StartChatSync();
    G_WRAPPER::StartImageDownload(1.0f);
    G_WRAPPER::StartDataSync(false, 1.0f);
    G_WRAPPER::StartFullDataSync(false, 1.0f);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 0u);
    G_WRAPPER::SetSrvConnection(true);
    G_WRAPPER::SetAllowImageStoring(false);
    G_WRAPPER::StartImageSync(1.0f);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 0u);
    G_WRAPPER::SetAllowImageStoring(true);
    G_WRAPPER::StartImageSync(1.0f);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 1u);
    // The full upload asks the last-sync check only when told to; without
    // an account there is no last sync two hours old.
    G_WRAPPER::StartFullDataSync(true, 1.0f);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 1u);
    G_WRAPPER::StartFullDataSync(false, 1.0f);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 2u);
}

TEST_F(Workers, GeneratorsBlockEachOther) {
    FakeFactory gen;
    gen.interval = 5.0f;
    std::vector<bool> modes;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.mission_generator = [&](bool staging) {
        modes.push_back(staging);
        return gen.make();
    };

    EXPECT_EQ(G_WRAPPER::MissionGeneratorBKThread(0, 0, 0, nullptr), 5.0f);
    EXPECT_TRUE(G_WRAPPER::IsMissionGeneratorRunning());
    EXPECT_TRUE(G_WRAPPER::IsMissionGeneratorBKRunning());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    // A normal run asked for meanwhile ends at once and leaves the staging
    // worker alone.
    EXPECT_EQ(G_WRAPPER::MissionGeneratorThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_EQ(modes, std::vector<bool>{true});
    EXPECT_FALSE(gen.last().destroyed);
    EXPECT_TRUE(G_WRAPPER::IsMissionGeneratorBKRunning());

    G_WRAPPER::SetStagingPassComplete();
    G_WRAPPER::SetStagedDataReady(true);
    gen.last().done = true;
    EXPECT_EQ(G_WRAPPER::MissionGeneratorBKThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_FALSE(G_WRAPPER::IsMissionGeneratorRunning());
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
    G_WRAPPER::SetStagedDataReady(false);
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 0);

    EXPECT_EQ(G_WRAPPER::MissionGeneratorThread(0, 0, 0, nullptr), 5.0f);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);
    EXPECT_EQ(G_WRAPPER::MissionGeneratorBKThread(0, 0, 0, nullptr), 0.0f) << "blocked by the normal run";
    EXPECT_FALSE(gen.last().destroyed);
    EXPECT_TRUE(G_WRAPPER::IsMissionGeneratorRunning());
    gen.last().done = true;
    EXPECT_EQ(G_WRAPPER::MissionGeneratorThread(0, 0, 0, nullptr), 0.0f);
    EXPECT_TRUE(G_WRAPPER::IsMissionGeneratorDone());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    G_WRAPPER::SetStagedDataReady(true);
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 0) << "a normal pass clears the waiting mark";
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST_F(Workers, UserDataRequestsRegisterOnlyWithWorkAndOnlyOnce) {
    FakeFactory download;
    download.interval = 1.0f;
    std::vector<std::vector<XString>> batches;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.user_data_download = [&](std::vector<XString> statements) {
        batches.push_back(statements);
        return download.make();
    };

    G_WRAPPER::StartUserDataRequests();
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::GetUserDataThread), 0u);

    G_WRAPPER::AddUserDataRequest("SELECT 1");
    G_WRAPPER::AddUserDataRequest("SELECT 2");
    G_WRAPPER::StartUserDataRequests();
    simhost::advance_seconds(0.6);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (std::vector<XString>{"SELECT 1", "SELECT 2"}));
    EXPECT_TRUE(G_WRAPPER::IsUserDataDownloadRunning());

    G_WRAPPER::AddUserDataRequest("SELECT 3");
    G_WRAPPER::StartUserDataRequests();  // a download runs: only moved
    EXPECT_EQ(batches.size(), 1u);
    download.last().done = true;
    simhost::advance_seconds(1.1);
    EXPECT_FALSE(G_WRAPPER::IsUserDataDownloadRunning());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    // The moved request waits for the next registration.
    G_WRAPPER::StartUserDataRequests();
    simhost::advance_seconds(0.6);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1], std::vector<XString>{"SELECT 3"});
}

TEST_F(Workers, StopAllThreadsLeavesNoWorkerCallbackRegistered) {
    FakeFactory loaders, sync, mpl;
    std::vector<bool> position_flags;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.airports = [&] { return loaders.make(); };
    f.cities = [&] { return loaders.make(); };
    f.object_files = [&](bool) { return loaders.make(); };
    f.mission_generator = [&](bool) { return loaders.make(); };
    // A slow making: the stop must not leave it running behind.
    f.data_sync = [&](uint32_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return sync.make();
    };
    f.mpl_user_data = [&] { return mpl.make(); };
    struct Pos : PositionWorker {
        float Poll(const PositionRecord&, int*) override { return 5.0f; }
    };
    f.position_update = [&](bool flag) {
        position_flags.push_back(flag);
        return std::make_unique<Pos>();
    };
    G_WRAPPER::SetSrvConnection(true);

    static uint32_t position_flag = 1;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::AirportLoaderThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::CitieLoaderThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::LoadObjFilesThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::MissionGeneratorBKThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::PositionUpdateThread, 0.1f, &position_flag);
    G_WRAPPER::StartImageDownload(0.1f);
    G_WRAPPER::StartAllImagesSync(0.1f);
    EXPECT_TRUE(G_WRAPPER::StartMplUserDataCom());
    simhost::advance_seconds(0.2);
    EXPECT_FALSE(G_WRAPPER::StartMplUserDataCom());
    EXPECT_EQ(position_flags, std::vector<bool>{true});
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 1);

    G_WRAPPER::StopAllThreads();
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(), 0u);
    for (auto* probes : {&loaders.made, &sync.made, &mpl.made})
        for (const auto& p : *probes) EXPECT_TRUE(p->destroyed);
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    EXPECT_TRUE(G_WRAPPER::IsAirportLoaderDone());
    EXPECT_FALSE(G_WRAPPER::IsDataSyncRunning());
    EXPECT_TRUE(G_WRAPPER::IsMplUserDataComIdle());

    const size_t made = loaders.made.size() + sync.made.size() + mpl.made.size() + position_flags.size();
    simhost::advance_seconds(20.0);
    JoinRetiredThreads();
    EXPECT_EQ(loaders.made.size() + sync.made.size() + mpl.made.size() + position_flags.size(), made)
        << "no callback ran after the stop";
}

// A loader and an employee thread that run on until the test lets them end.
struct Held {
    std::shared_future<void> release;
    std::atomic<int>* asked;
    std::atomic<int>* ended;
    void End() {
        release.wait();
        ++*ended;
    }
};
struct HeldLoader : PolledWorker {
    Held held;
    explicit HeldLoader(Held h) : held(std::move(h)) {}
    float Poll() override { return 2.0f; }
    void AskStop() override { ++*held.asked; }
    ~HeldLoader() override { held.End(); }
};
struct HeldEmployee : EmployeeWorker {
    Held held;
    explicit HeldEmployee(Held h) : held(std::move(h)) {}
    float Poll() override { return 0.25f; }
    float PollStatus(uint32_t* status) override {
        if (status) *status = 0;
        return 0.25f;
    }
    void AskStop() override { ++*held.asked; }
    void StopThread() override { held.End(); }
};

// The stop of a restore hands the employee thread and the loaders back still
// ending: it returns while they run, and no new one starts before they ended.
TEST_F(Workers, AStopLeavingEndsReturnsAtOnceAndNewWorkersWaitForTheirEnd) {
    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> asked{0}, ended{0};
    int loaders = 0, employees = 0;
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.cities = [&]() -> std::unique_ptr<PolledWorker> {
        ++loaders;
        return std::make_unique<HeldLoader>(Held{gate, &asked, &ended});
    };
    f.airport_data = f.cities;
    f.employee = [&](bool) -> std::unique_ptr<EmployeeWorker> {
        ++employees;
        return std::make_unique<HeldEmployee>(Held{gate, &asked, &ended});
    };
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::CitieLoaderThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::InitAiportDataThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::EmployeeThread, 0.1f, nullptr);
    simhost::advance_seconds(0.2);
    ASSERT_EQ(loaders, 2);
    ASSERT_EQ(employees, 1);

    std::shared_ptr<G_WRAPPER::EndingWorkers> ending = G_WRAPPER::StopAllThreadsLeavingEnds();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(asked.load(), 3) << "all told to stop at once";
    EXPECT_EQ(ended.load(), 0);
    EXPECT_FALSE(ending->Ended());
    EXPECT_EQ(G_WRAPPER::IsWorkerBusy(), 0);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(), 0u);

    // A new start waits for the ending ones.
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::CitieLoaderThread, 0.1f, nullptr);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::EmployeeThread, 0.1f, nullptr);
    simhost::advance_seconds(3.0);
    EXPECT_EQ(loaders, 2);
    EXPECT_EQ(employees, 1);

    std::thread waiter([ending] { ending->Wait(); });
    release.set_value();
    waiter.join();
    EXPECT_EQ(ended.load(), 3);
    EXPECT_TRUE(ending->Ended());
    simhost::advance_seconds(1.0);
    EXPECT_EQ(loaders, 3);
    EXPECT_EQ(employees, 2);
    G_WRAPPER::StopAllThreads();
}

struct FakeMusic : MusicWorker {
    std::vector<std::string>* log;
    explicit FakeMusic(std::vector<std::string>* l) : log(l) {}
    void StopThread() override { log->push_back("stop music"); }
};

TEST_F(Workers, ShutdownEndsTheThreadsAndTheSoundGoesOnlyWithTheSharedResources) {
    std::vector<std::string> order;
    FakeFactory airports;
    airports.log = &order;
    airports.name = "airports";
    TestWorkers& f = workers_;
    f = TestWorkers();
    f.airports = [&] { return airports.make(); };
    struct Steps : DriverOps {
        std::vector<std::string>* order = nullptr;
        void StopLocationThread() override { order->push_back("stop location"); }
        void KillSoundSystems() override { order->push_back("kill sound"); }
    } steps;
    steps.order = &order;
    ScopedSeam<DriverOps> seam(steps);
    G_WRAPPER::SetMusicWorker(std::make_unique<FakeMusic>(&order));
    G_WRAPPER::StoreLoaderFlags(true, false, true, true);

    G_WRAPPER::AirportLoaderThread(0, 0, 0, nullptr);
    G_WRAPPER::ShutdownThreads();
    // The threads' end frees nothing they share: the plug-in's stop frees
    // it once the windows' threads and the reaper have ended too.
    EXPECT_EQ(order, (std::vector<std::string>{"stop location", "stop music", "destroy airports"}));
    EXPECT_FALSE(G_WRAPPER::HasMusicWorker());
    EXPECT_EQ(shell_.count("StopGameLoop"), 1u);
    G_WRAPPER::ReleaseSharedResources();
    EXPECT_EQ(order, (std::vector<std::string>{"stop location", "stop music", "destroy airports", "kill sound"}));
}

TEST_F(Workers, ServerStateAndConnectionLog) {
    G_WRAPPER::SetServerComState(7, 3, 105);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 0u);
    EXPECT_EQ(G_WRAPPER::GetUploadComStep(), 0u);
    G_WRAPPER::SetServerComState(7, 3, 103);
    EXPECT_EQ(G_WRAPPER::GetUploadComStep(), 3u);
    // The forced upload's result is the upload's: the restore window reads it there.
    G_WRAPPER::SetServerComState(1, 11, 102);
    EXPECT_EQ(G_WRAPPER::GetUploadComStep(), 11u);
    G_WRAPPER::SetServerComState(666, 4, 101);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 4u);
    uint8_t ok = 9;
    G_WRAPPER::GetDataSyncState(&ok);
    EXPECT_EQ(ok, 0);

    G_WRAPPER::SetSrvConnection(false);
    const size_t before = event_log().size();
    G_WRAPPER::SetSrvConnection(false);
    EXPECT_EQ(event_log().size(), before) << "an unchanged value writes no line";
    G_WRAPPER::SetSrvConnection(true);
    EXPECT_NE(event_log().find("Srv-Connection: 1"), std::string::npos);
}

// A worker whose poll fails with something other than the program's errors.
class ThrowingWorker : public PolledWorker {
public:
    float Poll() override { throw std::runtime_error("poll failed"); }
};

TEST_F(Workers, AFailingWorkerPollIsCaughtLoggedAndCalledAgainInASecond) {
    struct Case {
        const char* name;
        XPLMFlightLoop_f loop;
        std::function<void(TestWorkers&)> install;
        const char* code;
    };
    auto throwing = [] { return std::make_unique<ThrowingWorker>(); };
    const std::vector<Case> cases = {
        {"cities", G_WRAPPER::CitieLoaderThread, [&](TestWorkers& f) { f.cities = throwing; }, "2612141433"},
        {"airports", G_WRAPPER::AirportLoaderThread, [&](TestWorkers& f) { f.airports = throwing; }, "2612141434"},
        {"missions", G_WRAPPER::MissionGeneratorThread,
         [&](TestWorkers& f) { f.mission_generator = [&](bool) { return throwing(); }; }, "2612141440"},
        {"version", G_WRAPPER::VersionComThread, [&](TestWorkers& f) { f.version_check = throwing; }, "2612141439"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workers_ = TestWorkers();
        c.install(workers_);
        float next = 0.0f;
        EXPECT_NO_THROW(next = c.loop(0, 0, 0, nullptr));
        EXPECT_EQ(next, 1.0f);
        EXPECT_EQ(error_lines(c.code), 1);
    }
}

TEST_F(Workers, AFailingGameUpdateIsCaughtLoggedAndCalledAgainInFiveSeconds) {
    struct Failing : gametest::RecordingShell {
        bool IsPlaneChanged() override { throw std::runtime_error("plane check failed"); }
    } failing;
    InstallShellStandIn(&failing);
    float next = 0.0f;
    EXPECT_NO_THROW(next = G_WRAPPER::GameUpdateCallback(0, 0, 0, nullptr));
    InstallShellStandIn(&shell_);
    EXPECT_EQ(next, 5.0f);
    EXPECT_EQ(error_lines("2612141449"), 1);
}

// Notes on which thread the shell hears of loading texts and account changes.
class ThreadShell : public gametest::RecordingShell {
public:
    void SetLoadingMessage(const XString& text) override {
        std::lock_guard<std::mutex> lock(m);
        heard.emplace_back("Loading " + text, std::this_thread::get_id());
    }
    void AccountChanged() override {
        std::lock_guard<std::mutex> lock(m);
        heard.emplace_back("AccountChanged", std::this_thread::get_id());
    }
    std::vector<std::pair<std::string, std::thread::id>> Heard() {
        std::lock_guard<std::mutex> lock(m);
        return heard;
    }
    std::mutex m;
    std::vector<std::pair<std::string, std::thread::id>> heard;
};

TEST_F(Workers, StatusTextWrittenOnAWorkerThreadReachesTheSimulatorThread) {
    ThreadShell shell;
    InstallShellStandIn(&shell);
    std::promise<void> written;
    std::promise<void> release;
    // The worker stays alive while the simulator thread reads.
    std::thread worker([&] {
        G_WRAPPER::SetStatusText("Loading airports");
        G_WRAPPER::SetLoadProgress(3.0, 10.0);
        G_WRAPPER::SetActiveAccountId(7);
        written.set_value();
        release.get_future().wait();
    });
    written.get_future().wait();
    EXPECT_TRUE(shell.Heard().empty()) << "a worker reached the shell";
    EXPECT_EQ(G_WRAPPER::GetStatusText(), "Loading airports");
    double current = 0, maximum = 0;
    G_WRAPPER::GetLoadProgress(&current, &maximum);
    EXPECT_EQ(current, 3.0);
    EXPECT_EQ(maximum, 10.0);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 7);

    // A worker callback's call on the simulator thread hands both on, once.
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::VersionComThread, -1.0f, nullptr);
    simhost::advance_frames(3);
    const auto heard = shell.Heard();
    release.set_value();
    worker.join();
    InstallShellStandIn(&shell_);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "Loading Loading airports");
    EXPECT_EQ(heard[1].first, "AccountChanged");
    for (const auto& h : heard) EXPECT_EQ(h.second, std::this_thread::get_id()) << h.first;
    G_WRAPPER::SetActiveAccountId(0);
    G_WRAPPER::DeliverWorkerNotices();
}

TEST_F(Workers, StartMissionGenerationOpensTheSplashOnlyWhenTheShellAgrees) {
    shell_.reinit_missions_result = false;
    EXPECT_FALSE(G_WRAPPER::StartMissionGeneration(nullptr, true, 0, 0));
    EXPECT_EQ(shell_.count("CreateWindow SplashScreen"), 0u);
    shell_.reinit_missions_result = true;
    EXPECT_TRUE(G_WRAPPER::StartMissionGeneration(nullptr, true, 0, 0));
    EXPECT_EQ(shell_.count("CreateWindow SplashScreen"), 1u);
}

}  // namespace
