// A job destroyed while its thread waits for the reply.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "core/paths.h"
#include "fixtures/online/server_fixture.h"
#include "fixtures/online/slow_resolver.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/mpl_user_data_com.h"
#include "online/name_lookup.h"
#include "online/position_update_com.h"
#include "online/server_endpoint.h"
#include "online/set_user_data_com.h"
#include "online/version_com.h"
#include "online/web_window.h"
#include "online_env.h"
#include "support/worker_nice.h"
#include "ui/reader.h"
#include "web_read_support.h"

namespace {

class ServerJobThreads : public onlinetest::OnlineEnv {
protected:
    struct Job {
        const char* name;
        std::function<std::unique_ptr<PolledWorker>()> make;
    };
    // The server jobs whose thread looks up the server's name first.
    static std::vector<Job> NamedServerJobs() {
        return {
            {"data check", [] { return std::make_unique<SetUserDataCom>(0, 2); }},
            {"query",
             [] {
                 return std::make_unique<GetUserDataCom>(
                     0, std::vector<XString>{"SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos"});
             }},
            {"other players", [] { return std::make_unique<MplUserDataCom>(0); }},
            {"version", [] { return std::make_unique<VersionCom>(0); }},
        };
    }
    // Waits until the resolver has started n look-ups (bounded).
    static bool UntilStarted(const loopback::SlowResolver& slow, int n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (slow.Started() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return slow.Started() >= n;
    }
};

TEST_F(ServerJobThreads, DestroyedWhileWaitingStopsAndJoins) {
    loopback::ServerFixture fx;
    loopback::Faults silent;
    silent.silence = true;
    fx.server().SetFaults(silent);
    TCPServerCom::SetReceiveWaitMs(200);

    // The data check, and the query job whose destructor joins before its rows go.
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<TCPServerCom> job;
        if (kind == 0)
            job = std::make_unique<SetUserDataCom>(0, 2);
        else
            job = std::make_unique<GetUserDataCom>(
                0, std::vector<XString>{"SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos"});
        job->Poll();
        std::atomic<bool> reading{true};
        std::atomic<uint32_t> seen{0};
        std::thread reader([&] {
            uint32_t current = 0, maximum = 0;
            while (reading) {
                seen = std::max<uint32_t>(seen, G_WRAPPER::GetServerComStep());
                G_WRAPPER::GetServerComProgress(&current, &maximum);
                std::this_thread::yield();
            }
        });
        // Wait until the request is out and the job waits for the reply.
        while (job->GetStatus() != 2 && !job->IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(job->GetStatus(), 2u);
        job.reset();
        reading = false;
        reader.join();
        EXPECT_GE(seen.load(), 2u);
    }
    // Both requests reach the server whole before it stops: a stop first
    // would cut the second one's read short.
    fx.server().WaitForRequests(2);
    fx.server().Stop();
    ASSERT_EQ(fx.server().Requests().size(), 2u);
    EXPECT_TRUE(fx.server().Requests()[1].identified);
}

TEST_F(ServerJobThreads, ASlowNameLookupHoldsNeitherTheStopNorTheDeadline) {
    loopback::ServerFixture fx;
    const std::string host = "game.zoltair.invalid";
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString(host)));
    loopback::SlowResolver slow;
    PositionRecord record;
    int interval = 1;
    const auto until_waiting = [&slow] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (slow.Waiting() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return slow.Waiting() > 0;
    };
    // Destroyed while it waits for the name: the stop ends the look-up with
    // the job, and the next job asks afresh.
    for (const Job& j : NamedServerJobs()) {
        SCOPED_TRACE(j.name);
        std::unique_ptr<PolledWorker> job = j.make();
        job->Poll();
        ASSERT_TRUE(until_waiting());
        job.reset();
        EXPECT_EQ(slow.Waiting(), 0);
    }
    {
        PositionUpdateCom sender(0, false);
        sender.Poll(record, &interval);
        ASSERT_TRUE(until_waiting());
    }
    EXPECT_EQ(slow.Waiting(), 0);
    const int started = static_cast<int>(NamedServerJobs().size()) + 1;
    EXPECT_EQ(slow.Started(), started);
    EXPECT_EQ(RunningLookups(host), 0);
    // A stop is no network error.
    {
        std::ifstream in(std::string(global_get_plugin_path()) + "error.log", std::ios::binary);
        const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(errors.find("No answer from server"), std::string::npos) << errors;
    }

    // The job's deadline covers the look-up: the job ends without a
    // connection (the name service, not the game server, kept silent).
    TCPServerCom::SetJobDeadlineMs(300);
    SetUserDataCom check(0, 2);
    onlinetest::run_job(check);
    TCPServerCom::SetJobDeadlineMs(0);
    EXPECT_EQ(check.GetStatus(), 6u);
    {
        // Logged as the look-up it was, not as a socket error of the port.
        std::ifstream in(std::string(global_get_plugin_path()) + "error.log", std::ios::binary);
        const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(errors.find("Host look-up took too long"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("WSA Network Error"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Check if TCP port"), std::string::npos) << errors;
    }
    EXPECT_EQ(slow.Started(), started + 1);
    EXPECT_TRUE(fx.server().Requests().empty());
}

// A name service that hangs: callers asking at once share one look-up; it
// ends with its callers' deadlines and the next try asks afresh, so once the
// service answers again (the look-ups it lost still hung) the next try gets
// through.
TEST_F(ServerJobThreads, AHungLookUpEndsWithItsTryAndTheNextTryAsksAfresh) {
    loopback::Options options;
    options.certificate_name = "game.zoltair.invalid";
    loopback::ServerFixture fx(4711, std::nullopt, options);
    loopback::SlowResolver hung(std::chrono::hours(1));
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    TCPServerCom::SetJobDeadlineMs(150);
    for (int i = 0; i < 3; ++i) {
        SetUserDataCom check(0, 2);
        onlinetest::run_job(check);
        EXPECT_NE(check.GetStatus(), 3u) << i;
        EXPECT_EQ(hung.Started(), i + 1);
    }
    EXPECT_EQ(RunningLookups("game.zoltair.invalid"), 0);
    {
        TCPServerCom::SetJobDeadlineMs(1000);
        SetUserDataCom a(0, 2);
        GetUserDataCom b(0, std::vector<XString>{"SELECT ts_zolt_fbos.icao FROM ts_zolt_fbos"});
        a.Poll();
        b.Poll();
        onlinetest::run_job(a);
        onlinetest::run_job(b);
    }
    EXPECT_EQ(hung.Started(), 4);
    EXPECT_TRUE(fx.server().Requests().empty());

    hung.AnswerNewLookUps();
    TCPServerCom::SetJobDeadlineMs(0);
    SetUserDataCom check(0, 2);
    onlinetest::run_job(check);
    EXPECT_EQ(check.GetStatus(), 3u);
    EXPECT_EQ(hung.Started(), 5);
    EXPECT_EQ(fx.server().Requests().size(), 1u);
    EXPECT_EQ(RunningLookups("game.zoltair.invalid"), 0);
}

// Each job's threads, held at the name look-up so that all of them live:
// every one started for the job runs below the test thread's priority.
TEST_F(ServerJobThreads, EveryJobsThreadsRunBelowTheSimulatorThreadsPriority) {
    loopback::ServerFixture fx;
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    loopback::SlowResolver slow;
    const int own = testsupport::ThreadNice();
    int started = 0;
    // A running look-up is shared by every job that asks for its name, so
    // each job gets a name of its own to start a look-up of its own.
    const auto fresh_host = [&started] {
        global_set_ini_value("INSTALL", endpoint_key::kHost,
                             DataCont(XString("game" + std::to_string(started + 1) + ".zoltair.invalid")));
    };
    const auto expect_lowered = [&](const std::map<int, int>& before) {
        ASSERT_TRUE(UntilStarted(slow, ++started));
        const auto added = testsupport::NewThreads(before, testsupport::LiveThreadNices());
        EXPECT_FALSE(added.empty());
        for (const auto& [tid, nice] : added) EXPECT_GT(nice, own) << "thread " << tid;
    };
    for (const Job& j : NamedServerJobs()) {
        SCOPED_TRACE(j.name);
        fresh_host();
        const auto before = testsupport::LiveThreadNices();
        std::unique_ptr<PolledWorker> job = j.make();
        job->Poll();
        expect_lowered(before);
    }
    {
        SCOPED_TRACE("position");
        PositionRecord record;
        int interval = 1;
        fresh_host();
        const auto before = testsupport::LiveThreadNices();
        PositionUpdateCom sender(0, false);
        sender.Poll(record, &interval);
        expect_lowered(before);
    }
    {
        SCOPED_TRACE("a window's server read: the reader and its query job");
        fresh_host();
        const auto before = testsupport::LiveThreadNices();
        auto window = std::make_unique<XWebWindow>();
        ASSERT_TRUE(window->StartReadThread(webtest::kCompaniesQuery, DataContList()));
        expect_lowered(before);
        window.reset();
        JoinRetiredReaders();
    }
}

}  // namespace
