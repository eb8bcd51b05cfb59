// The plug-in stopped while a game thread is inside the language library,
// or while the server jobs wait for a name service that never answers: the
// stop frees the library only after the thread has left it, and leaves no
// thread of the game behind.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/ini.h"
#include "e2e/game_world.h"
#include "fixtures/online/local_name_server.h"
#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/server_endpoint.h"
#include "online/name_lookup.h"
#include "online/tcp_server_com.h"
#include "online/version_com.h"
#include "simhost/gfx_context.h"
#include "support/worker_nice.h"

namespace e2e {
namespace {

// The game with the held language library in place of the English one
// (tests/support/held_language.c): once armed, the first look-up of text 1
// off the simulator's thread stays inside the library until it is unloaded
// (or a while has passed), and then stays a little longer.
class StopDuringLookUp : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        held_ = dir_.path() / "held";
        fs::create_directories(held_);
        if (const char* before = std::getenv("ZOLTAIR_HELD_TEXT_DIR")) saved_ = before;
        setenv("ZOLTAIR_HELD_TEXT_DIR", held_.c_str(), 1);
        AddInstallData();
        fs::copy_file(fs::path(ZOLTAIR_HELD_LANGUAGE_DIR) / "ZOLTENG.dll", plugin_ / "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }

    void TearDown() override {
        GameWorld::TearDown();
        if (saved_) setenv("ZOLTAIR_HELD_TEXT_DIR", saved_->c_str(), 1);
        else unsetenv("ZOLTAIR_HELD_TEXT_DIR");
    }

    // The hold outlasts the stop's steps before the windows' threads end.
    void Arm() const { std::ofstream(held_ / "armed") << 5000; }
    bool Held() const { return fs::exists(held_ / "held"); }

    fs::path held_;
    std::optional<std::string> saved_;
};

// The main window's map reads other players' FBOs from a table that is gone:
// its data thread's failing read names the error with text 1 and is held
// there while the plug-in stops.
TEST_F(StopDuringLookUp, PluginStopWhileTheMapsFailingReadIsInsideTheLanguageLibrary) {
    Exec("sync.zlt", "DROP TABLE tb_mpl_fbos");
    Arm();
    simhost::run_command("Zoltair/Menu/MainWindow");
    ASSERT_TRUE(RunUntil([this] { return Held(); }, 120.0)) << ErrorLog();

    UnloadPlugin();
    EXPECT_TRUE(Logged("Plugin stopped.")) << EventLog();
    EXPECT_EQ(simhost::windows::count(), 0);
    // The held look-up named the failed read.
    EXPECT_NE(ErrorLog().find("tb_mpl_fbos"), std::string::npos) << ErrorLog();
}

class StopWhileTheNameServiceHangs : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
    }
    void TearDown() override {
        GameWorld::TearDown();
        TCPServerCom::SetJobDeadlineMs(0);
    }
    // The names of threads, for a failure's message.
    static std::string Names(const std::map<int, int>& threads) {
        std::string out;
        for (const auto& [tid, nice] : threads) {
            std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
            std::string name;
            std::getline(in, name);
            out += std::to_string(tid) + " " + name + "; ";
        }
        return out;
    }
};

// Data checks whose look-ups of the server's name are never answered, more
// of them than any bound of look-ups kept waiting, then one that waits for
// the name when the plug-in stops: after the stop the process runs no
// thread it did not run before the plug-in was loaded.
TEST_F(StopWhileTheNameServiceHangs, NoThreadOfTheGameOutlivesTheStop) {
    AddInstallData();
    loopback::LocalNameServer names;
    ASSERT_TRUE(names.Bound());
    // The host's graphics driver starts its threads with its context.
    ASSERT_TRUE(simhost::gfx::ensure_current());
    const std::map<int, int> before = testsupport::LiveThreadNices();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    // Its one thread is the only one the test adds.
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));

    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    TCPServerCom::SetJobDeadlineMs(100);
    uint32_t code = 2;
    constexpr int kTries = 12;
    for (int i = 0; i < kTries; ++i)
        ASSERT_TRUE(RunUntil([&] { return G_WRAPPER::DataSync(0.0f, 0.0f, 0, &code) <= 0.0f; }, 600.0)) << i;
    EXPECT_GE(names.Queries(), kTries);
    EXPECT_NE(ErrorLog().find("Host look-up took too long"), std::string::npos) << ErrorLog();

    TCPServerCom::SetJobDeadlineMs(1800000);
    const int asked = names.Queries();
    static uint32_t waiting = 2;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::DataSync, -1.0f, &waiting);
    ASSERT_TRUE(RunUntil([&] { return names.Queries() > asked; }, 600.0));

    UnloadPlugin();
    const auto atStop = testsupport::NewThreads(before, testsupport::LiveThreadNices());
    fx.server().Stop();
    const auto left = testsupport::NewThreads(before, testsupport::LiveThreadNices());
    EXPECT_LE(atStop.size(), 1u) << Names(atStop);
    EXPECT_TRUE(left.empty()) << Names(left);
}

// The version check has given the server's name up and waits for its web
// address's name, which the name service never answers; the look-up's own
// deadline lies far beyond the test's. The plug-in stops all the same, and
// no look-up is left running. The stop's time is printed, not asserted.
TEST_F(StopWhileTheNameServiceHangs, TheStopDuringTheVersionChecksWebLookUpWaitsForNoLookUp) {
    AddInstallData();
    loopback::LocalNameServer names;
    ASSERT_TRUE(names.Bound());
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString("game.zoltair.invalid")));
    global_set_ini_value("INSTALL", endpoint_key::kWebHost, DataCont(XString("web.zoltair.invalid")));
    UnloadPlugin();
    VersionCom::SetWaitStepMs(20);
    VersionCom::SetWebDeadlineMs(1800000);
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(RunUntil([] { return RunningLookups("web.zoltair.invalid") == 1; }, 600.0)) << EventLog();

    const auto from = std::chrono::steady_clock::now();
    UnloadPlugin();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from);
    std::printf("plug-in stop during the version check's web look-up: %.1f ms\n", took.count() / 1000.0);
    EXPECT_EQ(RunningLookups(), 0);
    VersionCom::SetWaitStepMs(2000);
    VersionCom::SetWebDeadlineMs(0);
}

}  // namespace
}  // namespace e2e
