// The demo's server executable: takes or issues the identity, starts, writes
// its ports file, answers a data check and stops on its signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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
    // An existing identity file is registered as it is; without one the
    // server issues a new key into a new file.
    for (const bool existing : {true, false}) {
        const std::string ports = (dir_.path() / (existing ? "old.ports" : "new.ports")).string();
        std::filesystem::remove(std::string(IdentityFilePath()));
        if (existing) {
            ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), {31, 4242}));
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(exe.c_str(), exe.c_str(), ports.c_str(), "31", IdentityFilePath().c_str(),
                  static_cast<char*>(nullptr));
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
        const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
        ASSERT_TRUE(identity.has_value());
        EXPECT_EQ(identity->user_id, 31);
        if (existing) {
            EXPECT_EQ(identity->key, 4242);
        }
        struct stat st {};
        ASSERT_EQ(::stat(IdentityFilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        global_set_ini_value("INSTALL", "server_host", DataCont(XString("127.0.0.1")));
        global_set_ini_value("INSTALL", "server_upload_port", DataCont(XString(values["upload_port"])));
        global_set_ini_value("INSTALL", "server_ca_file", DataCont(XString(values["ca_file"])));

        SetUserDataCom job(0, 2);
        onlinetest::run_job(job);
        EXPECT_EQ(job.GetStatus(), 3u) << existing;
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
}

}  // namespace
