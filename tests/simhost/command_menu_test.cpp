// Commands with handler phases, and menus clicked by path.
#include <string>
#include <vector>

#include "XPLMMenus.h"
#include "XPLMUtilities.h"
#include "host_fixture.h"

namespace {

struct Log {
    std::vector<std::string> lines;
    int answer = 1;
};

struct Tagged {
    Log* log;
    std::string tag;
    int answer;
};

int handler(XPLMCommandRef, XPLMCommandPhase phase, void* refcon) {
    auto* t = static_cast<Tagged*>(refcon);
    t->log->lines.push_back(t->tag + std::to_string(phase));
    return t->answer;
}

using CommandTest = HostTest;

TEST_F(CommandTest, BeforeHandlerCanStopTheSimulatorsOwnHandling) {
    Log log;
    Tagged pass{&log, "b", 1}, stop{&log, "s", 0}, after{&log, "a", 1};
    XPLMCommandRef brakes = XPLMFindCommand("sim/flight_controls/brakes_toggle_regular");
    ASSERT_NE(brakes, nullptr);
    XPLMRegisterCommandHandler(brakes, handler, 0, &after);
    XPLMRegisterCommandHandler(brakes, handler, 1, &pass);
    XPLMCommandOnce(brakes);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b0", "a0", "b2", "a2"}));
    EXPECT_EQ(simhost::command_runs("sim/flight_controls/brakes_toggle_regular"), 1);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/cockpit2/controls/parking_brake_ratio"), 0.0f);

    XPLMRegisterCommandHandler(brakes, handler, 1, &stop);
    log.lines.clear();
    XPLMCommandOnce(brakes);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"b0", "s0", "b2", "s2"}));
    EXPECT_EQ(simhost::command_runs("sim/flight_controls/brakes_toggle_regular"), 1);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/cockpit2/controls/parking_brake_ratio"), 0.0f);

    XPLMUnregisterCommandHandler(brakes, handler, 1, &stop);
    XPLMUnregisterCommandHandler(brakes, handler, 0, &stop);  // not registered: no effect
    simhost::run_command("sim/flight_controls/brakes_toggle_regular");
    EXPECT_EQ(simhost::command_runs("sim/flight_controls/brakes_toggle_regular"), 2);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/cockpit2/controls/parking_brake_ratio"), 1.0f);
}

TEST_F(CommandTest, HeldCommandContinuesEachFrameUntilEnded) {
    Log log;
    Tagged t{&log, "h", 1};
    XPLMCommandRef cmd = XPLMCreateCommand("Zoltair/Walking/Forward", "Walk forward");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(XPLMCreateCommand("Zoltair/Walking/Forward", "again"), cmd);
    EXPECT_EQ(XPLMFindCommand("Zoltair/Walking/Forward"), cmd);
    XPLMRegisterCommandHandler(cmd, handler, 1, &t);
    XPLMCommandBegin(cmd);
    XPLMCommandBegin(cmd);  // already held
    simhost::advance_frames(3);
    XPLMCommandEnd(cmd);
    XPLMCommandEnd(cmd);  // not held any more
    simhost::advance_frames(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"h0", "h1", "h1", "h1", "h2"}));
    EXPECT_EQ(XPLMFindCommand("Zoltair/Nothing"), nullptr);
}

using MenuTest = HostTest;

struct Clicks {
    std::vector<std::pair<void*, void*>> got;
};
Clicks* g_clicks = nullptr;
void menu_handler(void* menu_ref, void* item_ref) { g_clicks->got.emplace_back(menu_ref, item_ref); }

TEST_F(MenuTest, ClickCallsTheHandlerWithMenuAndItemRefcons) {
    Clicks clicks;
    g_clicks = &clicks;
    XPLMMenuID plugins = XPLMFindPluginsMenu();
    int slot = XPLMAppendMenuItem(plugins, "Zoltair", nullptr, 0);
    EXPECT_EQ(slot, 0);
    int menu_ref = 0, a = 0, b = 0;
    XPLMMenuID menu = XPLMCreateMenu("Zoltair", plugins, slot, menu_handler, &menu_ref);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(XPLMAppendMenuItem(menu, "Main Window", &a, 0), 0);
    XPLMAppendMenuSeparator(menu);
    EXPECT_EQ(XPLMAppendMenuItem(menu, "Settings", &b, 0), 2);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), (std::vector<std::string>{"Main Window", "-", "Settings"}));

    simhost::click_menu("Plugins/Zoltair/Settings");
    simhost::click_menu("Plugins/Zoltair/Main Window");
    ASSERT_EQ(clicks.got.size(), 2u);
    EXPECT_EQ(clicks.got[0].first, &menu_ref);
    EXPECT_EQ(clicks.got[0].second, &b);
    EXPECT_EQ(clicks.got[1].second, &a);

    XPLMEnableMenuItem(menu, 2, 0);
    EXPECT_THROW(simhost::click_menu("Plugins/Zoltair/Settings"), std::runtime_error);
    EXPECT_THROW(simhost::click_menu("Plugins/Zoltair/Nothing"), std::runtime_error);
    EXPECT_THROW(simhost::click_menu("Plugins/Zoltair"), std::runtime_error);  // opens a sub-menu
    XPLMSetMenuItemName(menu, 0, "Company", 0);
    XPLMCheckMenuItem(menu, 0, xplm_Menu_Checked);
    XPLMMenuCheck check = xplm_Menu_NoCheck;
    XPLMCheckMenuItemState(menu, 0, &check);
    EXPECT_EQ(check, xplm_Menu_Checked);
    XPLMRemoveMenuItem(menu, 1);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), (std::vector<std::string>{"Company", "Settings"}));

    XPLMClearAllMenuItems(menu);
    EXPECT_TRUE(simhost::menu_items("Plugins/Zoltair").empty());
    XPLMDestroyMenu(menu);
    EXPECT_THROW(simhost::menu_items("Plugins/Zoltair"), std::runtime_error);
    EXPECT_EQ(XPLMAppendMenuItem(menu, "stale", nullptr, 0), -1);
}

TEST_F(MenuTest, CommandItemRunsItsCommandAndPluginsSeeOnlyTheirOwnIndexes) {
    XPLMPluginID other = simhost::register_test_plugin("test.other", "Other");
    XPLMMenuID plugins = XPLMFindPluginsMenu();
    {
        simhost::PluginContext ctx(other);
        EXPECT_EQ(XPLMAppendMenuItem(plugins, "Other", nullptr, 0), 0);
    }
    XPLMPluginID mine = simhost::register_test_plugin("test.mine", "Mine");
    simhost::PluginContext ctx(mine);
    XPLMCommandRef cmd = XPLMCreateCommand("Zoltair/Menu/MainWindow", "Main window");
    EXPECT_EQ(XPLMAppendMenuItemWithCommand(plugins, "Open Zoltair", cmd), 0);
    EXPECT_EQ(simhost::menu_items("Plugins"), (std::vector<std::string>{"Other", "Open Zoltair"}));
    simhost::click_menu("Plugins/Open Zoltair");
    EXPECT_EQ(simhost::command_runs("Zoltair/Menu/MainWindow"), 1);
    XPLMClearAllMenuItems(plugins);  // only this plug-in's items
    EXPECT_EQ(simhost::menu_items("Plugins"), (std::vector<std::string>{"Other"}));
}

}  // namespace
