// The start-up's server data check and a queued query, against a loopback
// game server over verified TLS.
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "e2e/game_world.h"
#include "core/ini.h"
#include "fixtures/online/server_fixture.h"
#include "fixtures/online/slow_resolver.h"
#include "game/flight_loops.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "online/server_endpoint.h"
#include "online/tcp_server_com.h"

namespace e2e {
namespace {

class ServerDataCheck : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
    }
    void TearDown() override {
        GameWorld::TearDown();
        TCPServerCom::SetReceiveWaitMs(0);
        TCPServerCom::SetJobDeadlineMs(0);
    }
    void StopWithTwoWaitingJobs(bool slowResolver);
};

TEST_F(ServerDataCheck, StartAsksTheServerAndQueriesRunThroughThePlugin) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));

    // The start's check: no company stored, so NODAT.
    auto requests = fx.server().Requests();
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, "CCKDATA");
    EXPECT_TRUE(requests[0].identified);
    EXPECT_EQ(requests[0].status_line, "OK|NODAT");
    uint32_t state = 9;
    EXPECT_FALSE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(G_WRAPPER::GetOwnUserId(), fx.user_id());

    // With a stored company the same callback reports HASDAT.
    fx.server().AddRow("ts_zolt_accounts", {{"key_id", std::to_string(fx.key())},
                                            {"user_id", std::to_string(fx.user_id())},
                                            {"account_id", "1"},
                                            {"company_name", "Stored Air"},
                                            {"upd_dat", "2026-12-01 10:00:00"}});
    uint32_t code = 2;
    ASSERT_TRUE(RunUntil([&] { return G_WRAPPER::DataSync(0.0f, 0.0f, 0, &code) <= 0.0f; }, 120.0));
    EXPECT_TRUE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 1u);
    uint8_t ok = 0;
    EXPECT_EQ(G_WRAPPER::GetDataSyncState(&ok), 1);
    EXPECT_EQ(ok, 1);

    // A queued multiplayer query goes out through the plug-in's download job.
    G_WRAPPER::AddUserDataRequest(
        "SELECT ts_zolt_accounts.user_id, ts_zolt_accounts.account_id, ts_zolt_accounts.company_name, "
        "ts_zolt_accounts.heli_flight_hours, ts_zolt_accounts.plane_flight_hours, "
        "ts_zolt_accounts.account_sum "
        "FROM ts_zolt_accounts ");
    G_WRAPPER::StartUserDataRequests();
    ASSERT_TRUE(RunUntil(
        [&] { return fx.server().Requests().size() >= 3 && !G_WRAPPER::IsUserDataDownloadRunning(); },
        120.0));
    requests = fx.server().Requests();
    EXPECT_EQ(requests.back().command, "GETDAT");
    EXPECT_EQ(requests.back().status_line, "OK|OK");
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
    // No identity or key reaches a log.
    EXPECT_EQ(EventLog().find("|" + std::to_string(fx.key()) + "|"), std::string::npos);
    EXPECT_EQ(ErrorLog().find(std::to_string(fx.key())), std::string::npos);
}

TEST_F(ServerDataCheck, StartChecksTheVersionAndOnePositionReportIsAccepted) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));

    // The check runs at the plug-in's start, before this server was up; a
    // later game start registers it again, as here.
    G_WRAPPER::SetSrvConnection(false);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::VersionComThread, -1.0f, nullptr);
    // It finds the server: the flag is set, an older version offers nothing.
    ASSERT_TRUE(RunUntil([] { return G_WRAPPER::IsVersionCheckDone(); }, 120.0));
    EXPECT_TRUE(G_WRAPPER::GetSrvConnection());
    EXPECT_FALSE(G_WRAPPER::IsNewVersionAvailable());
    EXPECT_TRUE(EventLogHas("Server version: V0.001"));
    const auto datagrams = fx.server().Datagrams();
    ASSERT_FALSE(datagrams.empty());
    EXPECT_EQ(datagrams[0], std::string("13|GETVERS|4711|\0", 17));

    // The driver's position callback with its once flag sends one signed
    // report, which carries no key.
    static uint32_t once = 1;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::PositionUpdateThread, 0.1f, &once);
    ASSERT_TRUE(RunUntil([&] { return fx.server().Positions().size() == 1; }, 60.0));
    EXPECT_EQ(fx.server().RejectedPositions(), 0u);
    const std::string report = fx.server().Positions()[0];
    EXPECT_NE(report.find("|SETPOS|4711|"), std::string::npos);
    EXPECT_EQ(report.find("93172846"), std::string::npos);
}

// Two server jobs wait (on a silent server, or on a name look-up that
// answers in ten minutes) when the plug-in stops: the stop ends them at once.
void ServerDataCheck::StopWithTwoWaitingJobs(bool slowResolver) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));

    // Neither job ends by itself within ten minutes: the silence limit
    // (three receive waits), the deadline and the look-up's answer are that
    // far off.
    TCPServerCom::SetReceiveWaitMs(200000);
    TCPServerCom::SetJobDeadlineMs(1800000);
    std::optional<loopback::SlowResolver> slow;
    if (slowResolver) {
        global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
        slow.emplace(std::chrono::minutes(10));
    } else {
        loopback::Faults silent;
        silent.hostile = loopback::Hostile::Silent;
        fx.server().SetFaults(silent);
    }
    // The data check and a queued query, both waiting.
    static uint32_t code = 2;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::DataSync, -1.0f, &code);
    G_WRAPPER::AddUserDataRequest("SELECT ts_zolt_accounts.user_id FROM ts_zolt_accounts ");
    G_WRAPPER::StartUserDataRequests();
    ASSERT_TRUE(RunUntil(
        [&] {
            return slowResolver ? slow->Waiting() >= 2
                                : G_WRAPPER::IsDataSyncRunning() && G_WRAPPER::IsUserDataDownloadRunning();
        },
        60.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    UnloadPlugin();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("stop_ms", static_cast<int>(ms));
    std::printf("stop frame with two waiting jobs (%s): %.0f ms\n", slowResolver ? "slow resolver" : "silent server",
                ms);
    // The two jobs shared one look-up and left it before its answer.
    if (slowResolver) {
        EXPECT_EQ(slow->Waiting(), 0);
        EXPECT_EQ(slow->Started(), 1);
        EXPECT_EQ(slow->Answers(), 0);
    }
    // The stop waited for neither: a margin wide enough for a sanitizer
    // build on two busy cores, and far below the ten minutes.
    EXPECT_LT(ms, 60000.0);
}

TEST_F(ServerDataCheck, StopWhileJobsWaitOnASilentServer) { StopWithTwoWaitingJobs(false); }

TEST_F(ServerDataCheck, StopWhileJobsWaitOnASlowResolver) { StopWithTwoWaitingJobs(true); }

}  // namespace
}  // namespace e2e
