// Every callback the simulator makes into the running game, given a foreign
// exception by its first simulator call (the stand-in's fault drill), as a
// slip in the game's own code would throw one: the callback's guard writes
// one line to the error log, nothing leaves the callback, and it returns
// what the simulator expects of it (a flight loop a next call, never the 0
// that ends it for good; a command handler 1; a window's click and wheel
// handlers 1, the window taking the event).
#include <algorithm>
#include <functional>
#include <set>

#include "XPLMMap.h"
#include "XPLMPlugin.h"
#include "e2e/game_world.h"
#include "simhost/input_host.h"
#include "simhost/map_host.h"
#include "simhost/window_host.h"

namespace e2e {
namespace {

using simhost::CallbackKind;

class CallbackGuards : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }

    size_t ErrorLines() const {
        const std::string log = ErrorLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    }

    // Drills the next callback of `kinds` not drilled before while `act` runs
    // (at most `tries` times, until one has thrown) and checks what came of
    // it. Returns false when no such callback made a simulator call.
    bool DrillOne(const std::vector<CallbackKind>& kinds, const std::function<void()>& act, int tries) {
        const size_t calls = simhost::drilled_calls().size();
        const size_t lines = ErrorLines();
        simhost::arm_drill(kinds, drilled_);
        try {
            for (int i = 0; i < tries && simhost::drill_armed(); ++i) act();
        } catch (const std::exception& e) {
            // The host's state is not to be trusted after that: the test ends.
            ADD_FAILURE() << "an exception reached the simulator: " << e.what();
            broken_ = true;
        }
        simhost::disarm_drill();
        const std::vector<simhost::DrilledCall> all = simhost::drilled_calls();
        if (all.size() == calls) return false;
        const simhost::DrilledCall& c = all.back();
        const std::string key = simhost::drill_key(c.kind, c.name);
        drilled_.push_back(key);
        shown_ += key + " (" + c.api + ")\n";
        EXPECT_FALSE(c.escaped) << key;
        EXPECT_EQ(ErrorLines(), lines + 1) << key << " (thrown by " << c.api << ")\n" << ErrorLog();
        const std::string log = ErrorLog();
        const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
        switch (c.kind) {
        case CallbackKind::FlightLoop:
            EXPECT_TRUE(c.has_result) << key;
            // Only the loops that run once by design may end.
            if (c.name.find("TakeWalkCamera") == std::string::npos &&
                c.name.find("AnnounceSmokeDataRefs") == std::string::npos)
                EXPECT_NE(c.result, 0.0) << key << ": the flight loop would end for good";
            break;
        case CallbackKind::Command:
            EXPECT_TRUE(c.has_result) << key;
            // Caught by the handler's own guard, the command goes on to the
            // simulator (1); caught further in, the handler ends as it does.
            if (last.find("[2412140102]") != std::string::npos) {
                EXPECT_EQ(c.result, 1.0) << key;
                ++handlerGuards_;
            } else {
                EXPECT_TRUE(c.result == 0.0 || c.result == 1.0) << key << ": " << c.result;
            }
            break;
        case CallbackKind::Mouse:
            EXPECT_TRUE(c.has_result) << key;
            EXPECT_EQ(c.result, 1.0) << key << ": the window takes the event";
            break;
        default:
            break;
        }
        return true;
    }
    // Drills every callback of `kinds` that `act` reaches, one at a time.
    void DrillAll(const std::vector<CallbackKind>& kinds, const std::function<void()>& act, int tries) {
        for (int n = 0; n < 200 && !broken_ && DrillOne(kinds, act, tries); ++n) {
        }
    }
    bool Drilled(const std::string& part) const {
        return std::any_of(drilled_.begin(), drilled_.end(),
                           [&](const std::string& k) { return k.find(part) != std::string::npos; });
    }
    const std::string& DrilledList() const { return shown_; }

    std::vector<std::string> drilled_;
    std::string shown_;
    bool broken_ = false;
    int handlerGuards_ = 0;  // command failures caught by the handler's own guard
};

void Frame() { simhost::advance_frames(1); }

// The window's middle, in the host's desktop coordinates.
std::pair<int, int> Middle(const std::string& title) {
    const XPLMWindowID id = simhost::windows::find_by_title(title);
    const simhost::ScreenRect r = simhost::windows::info(id).geometry;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(CallbackGuards, EveryCallbackLogsAForeignExceptionOnceAndReturnsItsValue) {
    // Flight loops (and object loads) as frames run them: every loop comes
    // round within ten simulated seconds. A loop that makes no simulator call
    // cannot be drilled.
    DrillAll({CallbackKind::FlightLoop, CallbackKind::ObjectLoad}, Frame, 600);
    EXPECT_TRUE(Drilled("RefeshAirplaneData")) << DrilledList();
    ASSERT_FALSE(broken_) << DrilledList();

    // The plug-in's commands (the menu's and the walking keys) and a menu entry.
    for (const char* command : {"Zoltair/Menu/MainWindow", "Zoltair/Menu/Tablet", "Zoltair/Menu/Map",
                                "Zoltair/Menu/Notepad"}) {
        EXPECT_TRUE(DrillOne({CallbackKind::Command}, [&] { simhost::run_command(command); }, 1)) << command;
        simhost::advance_seconds(1.5);
    }
    for (const char* command : {"Zoltair/Walking/1_Enable", "Zoltair/Walking/2_ToggleRunning",
                                "Zoltair/Walking/2_Crouch", "Zoltair/Walking/3_Forward",
                                "Zoltair/Walking/7_RotateLeft"}) {
        DrillOne({CallbackKind::Command}, [&] { simhost::run_command(command); }, 1);
        simhost::advance_seconds(0.5);
    }
    EXPECT_GE(handlerGuards_, 1) << "no command's own guard was reached:\n" << DrilledList();
    EXPECT_TRUE(DrillOne({CallbackKind::Menu}, [] { simhost::click_menu("Plugins/Zoltair/Settings"); }, 1));
    simhost::advance_seconds(1.5);
    ASSERT_FALSE(broken_) << DrilledList();

    // The walk's camera and its loops.
    simhost::run_command("Zoltair/Walking/1_Enable");
    DrillAll({CallbackKind::Camera, CallbackKind::FlightLoop}, Frame, 300);
    simhost::run_command("Zoltair/Walking/1_Enable");
    simhost::advance_seconds(1.0);
    ASSERT_FALSE(broken_) << DrilledList();

    // A window's draw, click, wheel and keys.
    simhost::click_menu("Plugins/Zoltair/Notepad");
    simhost::advance_seconds(1.5);
    ASSERT_NE(simhost::windows::find_by_title("Notepad"), nullptr) << DrilledList();
    DrillAll({CallbackKind::WindowDraw}, Frame, 10);
    EXPECT_TRUE(Drilled("window draw \"Notepad\"")) << DrilledList();
    const auto [x, y] = Middle("Notepad");
    EXPECT_TRUE(DrillOne({CallbackKind::Mouse}, [x = x, y = y] { simhost::input::click(x, y); }, 2));
    DrillOne({CallbackKind::Mouse}, [x = x, y = y] { simhost::input::wheel(x, y, -1); }, 1);
    simhost::input::click(x, y);
    Frame();
    DrillOne({CallbackKind::Key}, [] { simhost::input::press_key('a', simhost::input::virtual_key_for('a')); }, 3);
    ASSERT_FALSE(broken_) << DrilledList();

    // The layer in the simulator's map: its creation when the map opens, its draw.
    simhost::map::close(XPLM_MAP_USER_INTERFACE);
    EXPECT_TRUE(DrillOne({CallbackKind::Map}, [] { simhost::map::open(XPLM_MAP_USER_INTERFACE); }, 1));
    simhost::map::close(XPLM_MAP_USER_INTERFACE);
    simhost::map::open(XPLM_MAP_USER_INTERFACE);
    DrillAll({CallbackKind::Map}, [] { simhost::map::draw(XPLM_MAP_USER_INTERFACE, simhost::map::View{}); }, 3);
    EXPECT_TRUE(Drilled("Markings draw")) << DrilledList();
    ASSERT_FALSE(broken_) << DrilledList();

    // A message from the simulator.
    EXPECT_TRUE(DrillOne({CallbackKind::Message}, [] { simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr); }, 1));
    ASSERT_FALSE(broken_) << DrilledList();

    // The game goes on: a window still opens and draws, nothing more is logged.
    const size_t lines = ErrorLines();
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_seconds(3.0);
    const XPLMWindowID main = simhost::windows::find_by_title("Main Window");
    ASSERT_NE(main, nullptr);
    EXPECT_GT(simhost::windows::info(main).draw_count, 0);
    EXPECT_EQ(ErrorLines(), lines) << ErrorLog();
    std::printf("drilled callbacks:\n%s", DrilledList().c_str());
}

}  // namespace
}  // namespace e2e
