// Loads the built plug-in module as the simulator would: through zoltair-sim,
// and with dlopen into this test process.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "XPLMPlugin.h"
#include "simhost/host.h"
#include "support/plugin_folder.h"
#include "support/temp_dir.h"

namespace {

std::string run(const std::string& cmd, int* status) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    *status = pclose(p);
    return out;
}

std::string sim() { return (testsupport::build_dir() / "simhost/zoltair-sim").string(); }

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

TEST(PluginLoad, RunnerLoadsStartsEnablesAndStopsThePlugin) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root / "Resources/plugins/Zoltair");
    std::ofstream(root / "Resources/plugins/Zoltair/event.log") << "earlier line\n";
    int status = -1;
    // The game's data folder inside the test's folder.
    std::string out = run("XDG_DATA_HOME=" + root.str() + "/xdg " + sim() + " --root " + root.str() +
                              " --seconds 2 --frame-stats 2>&1",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "start=1 name=Zoltair signature=Harlowmede.Zoltair")) << out;
    EXPECT_TRUE(has(out, "enable=1")) << out;
    EXPECT_TRUE(has(out, "simulated 2.0 s in 60 frames")) << out;
    EXPECT_TRUE(std::regex_search(
        out, std::regex("\nframe time: median [0-9]+\\.[0-9]{3} ms, p99 [0-9]+\\.[0-9]{3} ms, "
                        "max [0-9]+\\.[0-9]{3} ms over 60 frames\n")))
        << out;
    EXPECT_TRUE(has(out, "stopped")) << out;
    // The plug-in's start replaced the last run's log with its own.
    EXPECT_TRUE(has(out, "---- Resources/plugins/Zoltair/event.log ----\n")) << out;
    EXPECT_FALSE(has(out, "earlier line")) << out;
    EXPECT_TRUE(has(out, "Plugin Start ...")) << out;
    // The plug-in folder was copied into the simulator's plug-in folder.
    EXPECT_TRUE(std::filesystem::exists(root / "Resources/plugins/Zoltair/64/lin.xpl"));
}

TEST(PluginLoad, RunnerRunsAScriptAndReportsItsErrors) {
    testsupport::TempDir dir;
    {
        std::ofstream(dir / "ok.txt") << "wait 1\nmessage 104\ndataref sim/time/paused = 1\n"
                                         "expect sim/time/paused = 1\n";
        std::ofstream(dir / "bad.txt") << "wait 1\nbogus\n";
    }
    int status = -1;
    const std::string env = "XDG_DATA_HOME=" + dir.str() + "/xdg ";
    std::string out =
        run(env + sim() + " --xp-version 11 --script " + (dir / "ok.txt").string() + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "simulated 1.0 s in 30 frames")) << out;
    EXPECT_FALSE(has(out, "frame time:")) << out;  // only when asked for
    out = run(env + sim() + " --script " + (dir / "bad.txt").string() + " 2>&1", &status);
    EXPECT_NE(status, 0) << out;
    EXPECT_TRUE(has(out, "line 2: unknown verb \"bogus\"")) << out;
    EXPECT_TRUE(has(out, "stopped")) << out;  // still shut down cleanly
    out = run(env + sim() + " --xp-version 9 2>&1", &status);
    EXPECT_NE(status, 0) << out;
}

TEST(PluginLoad, ModuleLoadsInProcessAgainstTheHostsApi) {
    testsupport::TempDir root;
    simhost::Config cfg;
    cfg.root = root.path();
    simhost::init(cfg);
    // As the simulator has it: the plug-in folder with its language
    // libraries inside the simulator's folder.
    const auto folder = root / "Resources/plugins/Zoltair";
    testsupport::LayOutBuiltPlugin(folder);
    setenv("XDG_DATA_HOME", (root.str() + "/xdg").c_str(), 1);
    XPLMPluginID id = simhost::load_plugin_module(folder / "64/lin.xpl");
    ASSERT_NE(id, XPLM_NO_PLUGIN_ID);
    EXPECT_EQ(simhost::plugin_info(id).signature, "Harlowmede.Zoltair");
    EXPECT_TRUE(simhost::enable_plugin(id));
    simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr);
    simhost::advance_seconds(1.0);
    simhost::shutdown_plugins();
    EXPECT_THROW(simhost::load_plugin_module(root / "missing.xpl"), std::runtime_error);
}

}  // namespace
