// Plug-ins, messages, paths, versions and the main-thread rule.
#include <cstring>
#include <fstream>
#include <thread>

#include "XPLMDataAccess.h"
#include "XPLMPlugin.h"
#include "XPLMUtilities.h"
#include "host_fixture.h"

namespace {

struct Received {
    XPLMPluginID from;
    int msg;
    void* param;
};
std::vector<Received>* g_received = nullptr;
std::vector<std::string>* g_calls = nullptr;

int game_start(char* name, char* sig, char* desc) {
    g_calls->push_back("start");
    std::strcpy(name, "Game");
    std::strcpy(sig, "test.game");
    std::strcpy(desc, "A game");
    return 1;
}
int game_enable() {
    g_calls->push_back("enable");
    return 1;
}
void game_disable() { g_calls->push_back("disable"); }
void game_stop() { g_calls->push_back("stop"); }
void game_receive(XPLMPluginID from, int msg, void* param) { g_received->push_back({from, msg, param}); }

simhost::EntryPoints game() {
    simhost::EntryPoints e;
    e.start = game_start;
    e.enable = game_enable;
    e.disable = game_disable;
    e.stop = game_stop;
    e.receive = game_receive;
    return e;
}

class PluginTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_received = &received_;
        g_calls = &calls_;
    }
    std::vector<Received> received_;
    std::vector<std::string> calls_;
};

std::vector<XPLMPluginID> g_removed;

TEST_F(PluginTest, LifeCycleAndSimulatorMessages) {
    static const bool hooked = (simhost::add_plugin_removed_hook([](XPLMPluginID id) { g_removed.push_back(id); }), true);
    (void)hooked;
    g_removed.clear();
    XPLMPluginID id = simhost::add_plugin(game());
    ASSERT_EQ(id, 1);
    EXPECT_TRUE(simhost::enable_plugin(id));
    simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr);
    simhost::send_message(XPLM_MSG_AIRPORT_LOADED, nullptr, id);
    ASSERT_EQ(received_.size(), 2u);
    EXPECT_EQ(received_[0].from, XPLM_PLUGIN_XPLANE);
    EXPECT_EQ(received_[0].msg, XPLM_MSG_PLANE_LOADED);
    EXPECT_EQ(received_[1].msg, XPLM_MSG_AIRPORT_LOADED);
    simhost::disable_plugin(id);
    simhost::send_message(XPLM_MSG_SCENERY_LOADED, nullptr);  // disabled: not delivered
    EXPECT_EQ(received_.size(), 2u);
    simhost::shutdown_plugins();
    EXPECT_EQ(calls_, (std::vector<std::string>{"start", "enable", "disable", "stop"}));
    EXPECT_EQ(XPLMCountPlugins(), 0);
    EXPECT_EQ(g_removed, (std::vector<XPLMPluginID>{id}));
}

TEST_F(PluginTest, PluginsFindEachOtherBySignatureAndExchangeMessages) {
    std::vector<Received> to_rep;
    XPLMPluginID rep = simhost::register_test_plugin(
        "test.maintenance", "Maintenance", [&](XPLMPluginID from, int msg, void* p) { to_rep.push_back({from, msg, p}); });
    XPLMPluginID id = simhost::add_plugin(game(), "/x/lin.xpl");
    simhost::enable_plugin(id);
    EXPECT_EQ(XPLMFindPluginBySignature("test.maintenance"), rep);
    EXPECT_EQ(XPLMFindPluginBySignature("test.game"), id);
    EXPECT_EQ(XPLMFindPluginBySignature("nobody"), XPLM_NO_PLUGIN_ID);
    EXPECT_EQ(XPLMFindPluginByPath("/x/lin.xpl"), id);
    int payload = 5;
    {
        simhost::PluginContext ctx(id);
        XPLMSendMessageToPlugin(rep, 1001, &payload);
    }
    {
        simhost::PluginContext ctx(rep);
        XPLMSendMessageToPlugin(XPLM_NO_PLUGIN_ID, 1002, nullptr);  // to all others
    }
    ASSERT_EQ(to_rep.size(), 1u);
    EXPECT_EQ(to_rep[0].from, id);
    EXPECT_EQ(to_rep[0].param, &payload);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].from, rep);
    EXPECT_EQ(received_[0].msg, 1002);
    char name[256], path[256], sig[256], desc[256];
    XPLMGetPluginInfo(id, name, path, sig, desc);
    EXPECT_STREQ(name, "Game");
    EXPECT_STREQ(path, "/x/lin.xpl");
    EXPECT_STREQ(sig, "test.game");
}

TEST_F(PluginTest, StartReturningZeroDropsThePlugin) {
    simhost::EntryPoints e = game();
    e.start = [](char*, char*, char*) {
        XPLMRegisterDataAccessor("test/failed", xplmType_Int, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
        return 0;
    };
    EXPECT_EQ(simhost::add_plugin(e), XPLM_NO_PLUGIN_ID);
    EXPECT_EQ(XPLMCountPlugins(), 0);
    EXPECT_EQ(XPLMIsDataRefGood(XPLMFindDataRef("test/failed")), 0);  // orphaned
}

TEST_F(PluginTest, SystemPathSeparatorVersionsAndLanguage) {
    char path[512];
    XPLMGetSystemPath(path);
    EXPECT_EQ(std::string(path), dir_.str() + "/");
    EXPECT_STREQ(XPLMGetDirectorySeparator(), "/");
    for (const char* sub : {"Resources/plugins/Zoltair", "Custom Scenery", "Global Scenery",
                            "Resources/default scenery", "Aircraft", "Output/FMS plans"})
        EXPECT_TRUE(std::filesystem::is_directory(dir_ / sub)) << sub;
    int xp = 0, xplm = 0;
    XPLMHostApplicationID host = 0;
    XPLMGetVersions(&xp, &xplm, &host);
    EXPECT_GE(xp, 12000);
    EXPECT_GE(xplm, 400);
    EXPECT_EQ(host, xplm_Host_XPlane);
    EXPECT_EQ(XPLMGetLanguage(), xplm_Language_English);

    simhost::Config cfg;
    cfg.root = dir_.path();
    cfg.xp_version = 11;
    cfg.language = simhost::Language::German;
    simhost::init(cfg);
    XPLMGetVersions(&xp, &xplm, nullptr);
    EXPECT_LT(xp, 12000);
    EXPECT_GE(xp, 11000);
    EXPECT_EQ(XPLMGetLanguage(), xplm_Language_German);

    char file[] = "/a/b/c.txt";
    char* name = XPLMExtractFileAndPath(file);
    EXPECT_STREQ(name, "c.txt");
    EXPECT_STREQ(file, "/a/b");
}

TEST_F(PluginTest, DirectoryContentsAreListedInPartsWithAnEndMarker) {
    auto folder = dir_ / "Aircraft";
    for (const char* n : {"b.acf", "a.acf", "c.acf"}) std::ofstream(folder / n) << "x";
    char names[64];
    char* index[8];
    int total = 0, returned = 0;
    EXPECT_EQ(XPLMGetDirectoryContents(folder.c_str(), 0, names, sizeof names, index, 8, &total, &returned), 1);
    EXPECT_EQ(total, 3);
    ASSERT_EQ(returned, 3);
    EXPECT_STREQ(index[0], "a.acf");
    EXPECT_STREQ(index[2], "c.acf");
    EXPECT_EQ(index[3], nullptr);
    EXPECT_STREQ(index[2] + 6, "");  // the empty name after the last
    // From the second name on, room for one name and the end marker.
    EXPECT_EQ(XPLMGetDirectoryContents(folder.c_str(), 1, names, 12, index, 8, &total, &returned), 0);
    EXPECT_EQ(returned, 1);
    EXPECT_STREQ(index[0], "b.acf");
    EXPECT_EQ(XPLMGetDirectoryContents((dir_ / "none").c_str(), 0, names, 64, index, 8, &total, &returned), 0);
    EXPECT_EQ(total, 0);
}

TEST_F(PluginTest, DebugStringGoesToTheSimulatorLog) {
    XPLMDebugString("Zoltair: hello\n");
    EXPECT_EQ(simhost::debug_log(), "Zoltair: hello\n");
    std::ifstream f(dir_ / "Log.txt");
    std::string line;
    std::getline(f, line);
    EXPECT_EQ(line, "Zoltair: hello");
}

TEST_F(PluginTest, CallFromAnotherThreadIsReportedWithTheFunctionName) {
    std::vector<std::string> violations;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { violations.push_back(m); });
    XPLMDataRef ref = nullptr;
    std::thread([&] { ref = XPLMFindDataRef("sim/time/paused"); }).join();
    simhost::set_thread_violation_handler(old);
    EXPECT_EQ(ref, nullptr);  // the call did nothing
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_NE(violations[0].find("XPLMFindDataRef"), std::string::npos);
    EXPECT_NE(XPLMFindDataRef("sim/time/paused"), nullptr);  // fine on the main thread
}

TEST_F(PluginTest, CallFromAnotherThreadAbortsByDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { XPLMGetDatai(nullptr); }).join(),
                 "XPLMGetDatai was called from a thread other than the simulator's main thread");
}

}  // namespace
