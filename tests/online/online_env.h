// A plug-in folder and data folder of the test's own, and a job runner.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "core/paths.h"
#include "game/worker_callbacks.h"
#include "online/tcp_server_com.h"
#include "support/game_threads.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"
#include "support/time_zone.h"

namespace onlinetest {

class OnlineEnv : public ::testing::Test {
protected:
    void SetUp() override {
        // No thread of an earlier test may read the zone or the folders.
        testsupport::end_game_threads();
        zone_.emplace("UTC");
        const std::string root = dir_.str() + "/";
        std::filesystem::create_directories(dir_.path() / "Resources/plugins/Zoltair/64");
        testsupport::use_sim_root(root, (dir_.path() / "xdg").string());
        std::filesystem::create_directories(std::string(global_get_data_path()));
        TCPServerCom::SetReceiveWaitMs(1000);
    }
    void TearDown() override {
        testsupport::end_game_threads();
        TCPServerCom::SetReceiveWaitMs(5000);
        zone_.reset();
    }

    testsupport::TempDir dir_;
    std::optional<testsupport::ScopedTimeZone> zone_;
};

// Polls the job until it has ended (bounded).
inline void run_job(PolledWorker& job) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job.Poll() > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace onlinetest
