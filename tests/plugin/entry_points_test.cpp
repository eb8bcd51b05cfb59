// The built plug-in module loaded by the stand-in simulator as the
// simulator loads it: start, enable, messages and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "XPLMPlugin.h"
#include "XPLMUtilities.h"
#include "built_plugin.h"
#include "simhost/camera_host.h"
#include "simhost/host.h"
#include "simhost/window_host.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What each plug-in still had registered when the host dropped it.
std::map<XPLMPluginID, simhost::Registrations>& LeftBehind() {
    static std::map<XPLMPluginID, simhost::Registrations> m;
    return m;
}

const bool hook_added = [] {
    simhost::add_plugin_removed_hook([](XPLMPluginID id) { LeftBehind()[id] = simhost::registrations(id); });
    return true;
}();

const char* const kCommands[] = {
    "Zoltair/Menu/MainWindow",         "Zoltair/Menu/Tablet",        "Zoltair/Menu/Map",
    "Zoltair/Menu/Notepad",            "Zoltair/Walking/1_Enable",   "Zoltair/Walking/2_ToggleRunning",
    "Zoltair/Walking/2_Crouch",        "Zoltair/Walking/3_Forward",  "Zoltair/Walking/4_Back",
    "Zoltair/Walking/5_Left",          "Zoltair/Walking/6_Rigth",    "Zoltair/Walking/7_RotateLeft",
    "Zoltair/Walking/8_RotateRigth",
};

class EntryPointsTest : public testing::Test {
protected:
    void SetUp() override {
        LeftBehind().clear();
        testsupport::init_sample_world(dir_);
        // The game's data folder of this test only.
        setenv("XDG_DATA_HOME", (dir_.str() + "/xdg").c_str(), 1);
        plugin_ = plugintest::CopyBuiltPlugin(dir_);
    }
    void TearDown() override { simhost::shutdown_plugins(); }

    XPLMPluginID Load() {
        id_ = simhost::load_plugin_module(plugin_ / "64/lin.xpl");
        if (id_ != XPLM_NO_PLUGIN_ID) simhost::enable_plugin(id_);
        return id_;
    }
    std::string Log(const char* file) const {
        std::ifstream in(plugin_ / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool HasMenuItem(const std::string& menu, const std::string& item) const {
        auto items = simhost::menu_items(menu);
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    void SendFrom(XPLMPluginID from, int msg, void* param) {
        simhost::PluginContext ctx(from);
        XPLMSendMessageToPlugin(id_, msg, param);
    }

    testsupport::TempDir dir_;
    fs::path plugin_;
    XPLMPluginID id_ = XPLM_NO_PLUGIN_ID;
};

TEST_F(EntryPointsTest, StartFillsTheIdentityAndRegistersMenuWindowAndCommands) {
    ASSERT_NE(Load(), XPLM_NO_PLUGIN_ID) << Log("event.log");
    const auto info = simhost::plugin_info(id_);
    EXPECT_EQ(info.name, "Zoltair");
    EXPECT_EQ(info.signature, "Harlowmede.Zoltair");
    EXPECT_EQ(info.description, "Zoltair");
    EXPECT_EQ(XPLMFindPluginBySignature("Harlowmede.Zoltair"), id_);
    EXPECT_TRUE(HasMenuItem("Plugins", "Zoltair"));
    EXPECT_FALSE(simhost::menu_items("Plugins/Zoltair").empty());
    EXPECT_NE(simhost::windows::find_by_title("DURARWindow"), nullptr);
    for (const char* c : kCommands) EXPECT_TRUE(simhost::has_command(c)) << c;
    const auto reg = simhost::registrations(id_);
    EXPECT_EQ(reg.command_handlers, 13);
    EXPECT_EQ(reg.data_accessors, 3);  // the smoke references
    const std::string events = Log("event.log");
    for (const char* line : {"Plugin Start ...", "Wrapper  initialized ... ", "create_notify_window...",
                             "Zoltair version: V1.413", "Plugin start done "})
        EXPECT_NE(events.find(line), std::string::npos) << line;
    const std::string ini = Log("zoltair.ini");
    for (const char* key : {"font=2", "font_size=14", "font_size_notepad=14", "font_size_keyboard=18"})
        EXPECT_NE(ini.find(key), std::string::npos) << key;
}

TEST_F(EntryPointsTest, StartWithoutLanguageLibraryFailsAndLeavesNothing) {
    fs::remove(plugin_ / "64/ZOLTENG.dll");
    fs::remove(plugin_ / "64/ZAZIRUD.dll");
    EXPECT_EQ(Load(), XPLM_NO_PLUGIN_ID);
    EXPECT_NE(Log("event.log").find("Language not found."), std::string::npos);
    ASSERT_EQ(LeftBehind().size(), 1u);
    EXPECT_EQ(LeftBehind().begin()->second.total(), 0);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_FALSE(HasMenuItem("Plugins", "Zoltair"));
    EXPECT_FALSE(simhost::has_command("Zoltair/Menu/MainWindow"));
}

TEST_F(EntryPointsTest, StartWithoutTheVrReferenceIsRefusedAfterEveryStepAndLeavesNothing) {
    simhost::remove_dataref("sim/graphics/VR/enabled");
    EXPECT_EQ(Load(), XPLM_NO_PLUGIN_ID);
    // Every step ran: the last line of the start and the font keys are there.
    EXPECT_NE(Log("event.log").find("Plugin start done "), std::string::npos);
    EXPECT_NE(Log("zoltair.ini").find("font_size_keyboard=18"), std::string::npos);
    ASSERT_EQ(LeftBehind().size(), 1u);
    EXPECT_EQ(LeftBehind().begin()->second.total(), 0);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_FALSE(HasMenuItem("Plugins", "Zoltair"));
}

TEST_F(EntryPointsTest, StopAfterAStartedGameLeavesNothingRegistered) {
    ASSERT_NE(Load(), XPLM_NO_PLUGIN_ID);
    simhost::click_menu("Plugins/Zoltair/" + simhost::menu_items("Plugins/Zoltair").front());
    simhost::run_command("Zoltair/Walking/1_Enable");
    simhost::advance_seconds(0.5);
    ASSERT_TRUE(simhost::camera::controlled());
    ASSERT_GT(simhost::registrations(id_).flight_loops, 0);
    simhost::advance_seconds(2.0);
    simhost::shutdown_plugins();
    ASSERT_EQ(LeftBehind().count(id_), 1u);
    const auto& left = LeftBehind()[id_];
    EXPECT_EQ(left.flight_loops, 0);
    EXPECT_EQ(left.command_handlers, 0);
    EXPECT_EQ(left.data_accessors, 0);
    EXPECT_EQ(left.menus, 0);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_FALSE(simhost::camera::controlled());
    EXPECT_NE(Log("event.log").find("Plugin stopped."), std::string::npos);
    EXPECT_NE(Log("zoltair.ini").find("menu_y_offset=0"), std::string::npos);
}

TEST_F(EntryPointsTest, MaintenancePluginMessagesOnlyFromThatPlugin) {
    ASSERT_NE(Load(), XPLM_NO_PLUGIN_ID);
    std::vector<std::pair<int, float>> replies;
    const XPLMPluginID rep = simhost::register_test_plugin(
        "com.simcoders.rep", "REP", [&](XPLMPluginID, int msg, void* p) {
            replies.push_back({msg, p ? *static_cast<float*>(p) : -1.0f});
        });
    const XPLMPluginID other = simhost::register_test_plugin("some.other.plugin", "Other");

    SendFrom(rep, 1001, nullptr);  // looks the plug-in up only
    EXPECT_TRUE(replies.empty());
    EXPECT_NE(Log("event.log").find("REP Found!"), std::string::npos);
    SendFrom(rep, 1001, nullptr);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].first, 1002);
    SendFrom(other, 1001, nullptr);
    EXPECT_EQ(replies.size(), 1u);

    std::vector<char> param(sizeof(float) + 64, '\0');
    const float amount = 12.5f;
    std::memcpy(param.data(), &amount, sizeof amount);
    std::strcpy(param.data() + sizeof amount, "rel_engfai0");
    SendFrom(other, 1004, param.data());
    EXPECT_EQ(Log("event.log").find("Received [Failure]"), std::string::npos);
    SendFrom(rep, 1004, param.data());
    EXPECT_NE(Log("event.log").find("Received [Failure] from REP: rel_engfai0"), std::string::npos);
}

TEST_F(EntryPointsTest, MenuStartsTheGameAndTheCommandOpensAWindow) {
    ASSERT_NE(Load(), XPLM_NO_PLUGIN_ID);
    const auto items = simhost::menu_items("Plugins/Zoltair");
    ASSERT_FALSE(items.empty());
    simhost::click_menu("Plugins/Zoltair/" + items.front());
    simhost::advance_seconds(5.0);
    EXPECT_NE(Log("event.log").find("Init  Database ... "), std::string::npos);
    // The game's window of that name, or the window that stands in while the
    // game cannot come up.
    const int before = simhost::windows::count();
    simhost::run_command("Zoltair/Menu/MainWindow");
    simhost::advance_frames(3);
    EXPECT_GT(simhost::windows::count(), before);
}

}  // namespace
