// A plug-in folder and data folder of the test's own, and a job runner.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/paths.h"
#include "game/worker_callbacks.h"
#include "online/tcp_server_com.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

namespace onlinetest {

class OnlineEnv : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        const std::string root = dir_.str() + "/";
        std::filesystem::create_directories(dir_.path() / "Resources/plugins/Zoltair/64");
        testsupport::use_sim_root(root, (dir_.path() / "xdg").string());
        std::filesystem::create_directories(std::string(global_get_data_path()));
        G_WRAPPER::ResetDriverState();
        TCPServerCom::SetReceiveWaitMs(1000);
    }
    void TearDown() override { TCPServerCom::SetReceiveWaitMs(5000); }

    testsupport::TempDir dir_;
};

// Polls the job until it has ended (bounded).
inline void run_job(PolledWorker& job) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job.Poll() > 0.0f && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace onlinetest
