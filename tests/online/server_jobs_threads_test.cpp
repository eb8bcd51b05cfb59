// A job destroyed while its thread waits for the reply.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/set_user_data_com.h"
#include "online_env.h"

namespace {

class ServerJobThreads : public onlinetest::OnlineEnv {};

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
    fx.server().Stop();
    ASSERT_EQ(fx.server().Requests().size(), 2u);
    EXPECT_TRUE(fx.server().Requests()[1].identified);
}

}  // namespace
