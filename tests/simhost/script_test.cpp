// Script verbs of the stand-in simulator.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "XPLMDisplay.h"
#include "XPLMMenus.h"
#include "XPLMProcessing.h"
#include "XPLMPlugin.h"
#include "XPLMUtilities.h"
#include "host_fixture.h"
#include "platform/probe/drawn_text.h"
#include "simhost/window_host.h"

namespace {

using ScriptTest = HostTest;

TEST_F(ScriptTest, BuiltInVerbsDriveTheSimulator) {
    std::vector<int> messages;
    simhost::register_test_plugin("test.listener", "Listener",
                                  [&](XPLMPluginID, int msg, void*) { messages.push_back(msg); });
    simhost::run_script(
        "# comment\n"
        "\n"
        "wait 1.5\n"
        "frames 3\n"
        "message 104\n"
        "dataref sim/cockpit2/switches/beacon_on = 1\n"
        "dataref sim/flightmodel/weight/m_fuel[2] = 12.5\n"
        "dataref sim/aircraft/view/acf_ICAO = \"B350\"\n"
        "dataref sim/weather/visibility_reported_m = 9000\n"
        "command sim/flight_controls/brakes_toggle_regular\n"
        "expect sim/cockpit2/controls/parking_brake_ratio = 0\n"
        "expect sim/flightmodel/weight/m_fuel[2] = 12.5\n");
    EXPECT_EQ(simhost::frame_count(), 48);
    EXPECT_EQ(messages, (std::vector<int>{XPLM_MSG_SCENERY_LOADED}));
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 1);
    EXPECT_FLOAT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel")[2], 12.5f);
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_ICAO").c_str(), std::string("B350"));
    EXPECT_FLOAT_EQ(simhost::get_float("sim/weather/visibility_reported_m"), 9000.0f);
}

TEST_F(ScriptTest, HoldKeepsACommandDownForTheGivenTime) {
    static std::vector<int> phases;
    phases.clear();
    XPLMCommandRef cmd = XPLMCreateCommand("Zoltair/Walking/Forward", "Walk");
    XPLMRegisterCommandHandler(cmd, [](XPLMCommandRef, XPLMCommandPhase p, void*) {
        phases.push_back(p);
        return 1;
    }, 1, nullptr);
    simhost::run_script("hold Zoltair/Walking/Forward 0.1\n");
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 1, 2}));
}

TEST_F(ScriptTest, MenuVerbClicksByPath) {
    static int clicked = 0;
    clicked = 0;
    XPLMMenuID plugins = XPLMFindPluginsMenu();
    int slot = XPLMAppendMenuItem(plugins, "Zoltair", nullptr, 0);
    XPLMMenuID m = XPLMCreateMenu("Zoltair", plugins, slot, [](void*, void*) { ++clicked; }, nullptr);
    XPLMAppendMenuItem(m, "Main Window", nullptr, 0);
    simhost::run_script("menu Plugins/Zoltair/Main Window\n");
    EXPECT_EQ(clicked, 1);
}

TEST_F(ScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nsoar away\n", "line 2: unknown verb \"soar\""},
        {"wait soon\n", "line 1: bad seconds \"soon\""},
        {"dataref sim/nothing = 1\n", "line 1: no data reference \"sim/nothing\""},
        {"dataref sim/time/paused 1\n", "line 1: dataref: expected NAME = VALUE"},
        {"dataref sim/time/sim_speed = fast\n", "line 1: simhost: \"fast\" is not a number"},
        {"\n\nexpect sim/time/paused = 1\n", "line 3: expected sim/time/paused = 1, found 0"},
        {"command sim/none\n", "line 1: no command \"sim/none\""},
        {"menu Plugins/Nothing\n", "line 1: simhost: no menu item \"Nothing\""},
        {"message \"104\n", "line 1: unclosed quote"},
    };
    for (const auto& c : cases) {
        try {
            simhost::run_script(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const simhost::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.script << " gave: " << e.what();
        }
    }
}

TEST_F(ScriptTest, RegisteredVerbsAreCalledWithTheirWords) {
    std::vector<std::string> seen;
    simhost::register_script_verb("say", [&](const simhost::ScriptLine& l) {
        seen = l.args;
        seen.push_back(l.rest);
        seen.push_back(std::to_string(l.line_number));
    });
    EXPECT_TRUE(simhost::has_script_verb("say"));
    simhost::run_script("\nsay hello \"big world\"\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"hello", "big world", "hello \"big world\"", "2"}));
}

}  // namespace

namespace {

TEST_F(ScriptTest, WaitLogRunsTheSimulatorUntilTheLogHoldsTheText) {
    const auto folder = dir_.path() / "Resources" / "plugins" / "Zoltair";
    std::filesystem::create_directories(folder);
    static std::filesystem::path log;
    log = folder / "event.log";
    // A loop that writes the line after three simulated seconds.
    XPLMRegisterFlightLoopCallback(
        [](float, float, int, void*) -> float {
            if (simhost::sim_time() < 3.0) return -1.0f;
            std::ofstream(log, std::ios::app) << "Zoltair is ready ... \n";
            return 0.0f;
        },
        -1.0f, nullptr);
    simhost::run_script("wait-log event.log \"Zoltair is ready\" 30\n");
    EXPECT_GE(simhost::sim_time(), 3.0);
    EXPECT_LT(simhost::sim_time(), 3.5);

    try {
        simhost::run_script("wait-log event.log \"never written\" 0.2\n");
        ADD_FAILURE() << "no error for a text that never appears";
    } catch (const simhost::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("line 1: wait-log: \"never written\" not in event.log"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace

namespace {

TEST_F(ScriptTest, WaitRealRunsFramesForTheRealTimeAsked) {
    const auto start = std::chrono::steady_clock::now();
    simhost::run_script("wait-real 0.2\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_GT(simhost::frame_count(), 0);
    for (const char* bad : {"wait-real\n", "wait-real -1\n", "wait-real soon\n"})
        EXPECT_THROW(simhost::run_script(bad), simhost::ScriptError) << bad;
}

TEST_F(ScriptTest, WaitWindowRunsTheSimulatorUntilTheWindowIsOpen) {
    // A loop that opens the window after two simulated seconds.
    XPLMRegisterFlightLoopCallback(
        [](float, float, int, void*) -> float {
            if (simhost::sim_time() < 2.0) return -1.0f;
            XPLMCreateWindow_t params{};
            params.structSize = sizeof params;
            params.left = 100;
            params.top = 400;
            params.right = 400;
            params.bottom = 100;
            params.visible = 1;
            simhost::windows::complete_callbacks(params);
            XPLMSetWindowTitle(XPLMCreateWindowEx(&params), "Later window");
            return 0.0f;
        },
        -1.0f, nullptr);
    simhost::run_script("wait-window \"Later window\" 30\nwindow \"Later window\"\n");
    EXPECT_GE(simhost::sim_time(), 2.0);
    EXPECT_LT(simhost::sim_time(), 2.5);

    try {
        simhost::run_script("wait-window \"Never opened\" 0.2\n");
        ADD_FAILURE() << "no error for a window that never opens";
    } catch (const simhost::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("line 1: wait-window: no window titled \"Never opened\""),
                  std::string::npos)
            << e.what();
    }
}

// What a plug-in's toolkit reports for each text it draws.
extern "C" void zoltair_text_drawn(const ZoltairDrawnText* text);

void Drawn(const char* text, int layer, float left, float bottom, float right, float top) {
    ZoltairDrawnText t{};
    t.text = text;
    t.rows = text;
    t.element = "";
    t.layer = layer;
    t.box[0] = t.place[0] = left;
    t.box[1] = t.place[1] = bottom;
    t.box[2] = t.place[2] = right;
    t.box[3] = t.place[3] = top;
    zoltair_text_drawn(&t);
}

// A window that draws a page of a list (one row: from, to, departure) with a
// "next" button under it, and a text twice in two layers.
struct ListWindow {
    static inline int page = 0;
    static inline std::vector<std::pair<int, int>> clicks;

    ListWindow() {
        page = 0;
        clicks.clear();
        XPLMCreateWindow_t params{};
        params.structSize = sizeof params;
        params.left = 100;
        params.top = 400;
        params.right = 400;
        params.bottom = 100;
        params.visible = 1;
        simhost::windows::complete_callbacks(params);
        params.drawWindowFunc = [](XPLMWindowID, void*) {
            const std::string departure = (page + 6 < 10 ? "0" : "") + std::to_string(page + 6) + ":15:00";
            Drawn("LSGS", 0, 150, 200, 180, 212);
            Drawn("LSZB", 0, 110, 201, 140, 212);
            Drawn(departure.c_str(), 0, 200, 200, 250, 212);
            Drawn("Next", 0, 350, 110, 390, 130);
            Drawn("Pick", 3, 300, 300, 340, 312);
            Drawn("Pick", 0, 110, 350, 150, 362);
        };
        params.handleMouseClickFunc = [](XPLMWindowID, int x, int y, XPLMMouseStatus status, void*) {
            if (status != xplm_MouseDown) return 1;
            clicks.emplace_back(x, y);
            if (x >= 350 && x < 390 && y >= 110 && y < 130) ++page;
            return 1;
        };
        XPLMSetWindowTitle(XPLMCreateWindowEx(&params), "List");
        simhost::advance_frames(1);
    }
};

std::string ScriptErrorOf(const std::string& script) {
    try {
        simhost::run_script(script);
    } catch (const simhost::ScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(ScriptTest, ClickTextClicksTheFrontMostTextThatReadsSo) {
    ListWindow list;
    simhost::run_script("click-text Pick\nwindow List\nclick-text LSGS\n");
    EXPECT_EQ(ListWindow::clicks, (std::vector<std::pair<int, int>>{{320, 306}, {165, 206}}));
    EXPECT_NE(ScriptErrorOf("click-text LSG 0.2\n").find("line 1: click-text: no text \"LSG\" drawn"), std::string::npos);
}

TEST_F(ScriptTest, ClickUntilTextPagesUntilARowMatches) {
    ListWindow list;
    // The row reads "LSZB LSGS 06:15:00", left to right.
    simhost::run_script("click-until-text 370 120 \"^LSZB LSGS 0[89]:\" 5\n");
    EXPECT_EQ(ListWindow::page, 2);
    // A row on show already needs no click.
    simhost::run_script("click-until-text 370 120 \"LSZB LSGS 08:15\"\n");
    EXPECT_EQ(ListWindow::page, 2);

    EXPECT_NE(ScriptErrorOf("click-until-text 370 120 \"^LSZB LSGS 2\" 1\n")
                  .find("no text matching \"^LSZB LSGS 2\" after 1 clicks"),
              std::string::npos);
    EXPECT_EQ(ListWindow::page, 3);
    EXPECT_NE(ScriptErrorOf("click-until-text 370 120 \"(\"\n").find("bad regular expression"), std::string::npos);
}

}  // namespace
