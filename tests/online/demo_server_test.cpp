// The demo's server executable: starts, writes its ports file, answers a
// data check and stops on its signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "core/datacont.h"
#include "core/ini.h"
#include "online/installation_identity.h"
#include "online/set_user_data_com.h"
#include "online_env.h"

namespace {

class DemoServer : public onlinetest::OnlineEnv {};

TEST_F(DemoServer, StartsAnswersAndStopsOnItsSignal) {
    const std::string exe = std::string(ZOLTAIR_BINARY_DIR) + "/zoltair-online-server";
    const std::string ports = (dir_.path() / "server.ports").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(exe.c_str(), exe.c_str(), ports.c_str(), "31", "4242", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::map<std::string, std::string> values;
    for (int i = 0; i < 300 && values.size() < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(ports);
        for (std::string line; std::getline(in, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    ASSERT_EQ(values.size(), 6u);
    global_set_ini_value("INSTALL", "server_host", DataCont(XString("127.0.0.1")));
    global_set_ini_value("INSTALL", "server_upload_port", DataCont(XString(values["upload_port"])));
    global_set_ini_value("INSTALL", "server_ca_file", DataCont(XString(values["ca_file"])));
    ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), {31, 4242}));

    SetUserDataCom job(0, 2);
    onlinetest::run_job(job);
    EXPECT_EQ(job.GetStatus(), 3u);
    uint32_t state = 9;
    EXPECT_FALSE(G_WRAPPER::CheckSrvDataState(&state));
    EXPECT_EQ(state, 0u);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    global_set_ini_value("INSTALL", "server_host", DataCont(XString()));
}

}  // namespace
