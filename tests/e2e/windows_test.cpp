// The running game's windows opened and closed as a player does it: menu
// entries, commands and the menu-bar icons; then the game's and the
// plug-in's stop.
#include <fstream>
#include <set>

#include "XPLMUtilities.h"
#include "e2e/game_world.h"
#include "simhost/camera_host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"

namespace e2e {
namespace {

class GameWindows : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
        ASSERT_EQ(GameWindowTitles(), std::vector<std::string>{});
    }

    // Titles of the live windows other than the menu bar.
    std::vector<std::string> GameWindowTitles() const {
        std::vector<std::string> titles = WindowTitles();
        std::erase(titles, "DURARWindow");
        return titles;
    }
    // A few frames, as after a click.
    static void Frames() { simhost::advance_frames(3); }
};

std::set<std::uint32_t> Colours(const simhost::screenshot::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) colours.insert(image.at(x, y));
    return colours;
}

using FirstCompany = GameWorld;

// Until the player has founded the company every game window request is one
// for the first-company screen: a second request closes it again.
TEST_F(FirstCompany, WindowRequestsOpenTheFirstCompanyScreenUntilTheCompanyIsFounded) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    auto titles = [this] {
        std::vector<std::string> t = WindowTitles();
        std::erase(t, "DURARWindow");
        return t;
    };
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(3);
    EXPECT_EQ(titles(), std::vector<std::string>{"Choose your main FBO"});
    simhost::run_command("Zoltair/Menu/Map");
    simhost::advance_seconds(1.5);
    EXPECT_EQ(titles(), std::vector<std::string>{});
}

// With the company founded each request opens its own window.
TEST_F(GameWindows, MenuEntriesOpenTheirWindowAndCloseItAgain) {
    const std::pair<const char*, const char*> entries[] = {
        {"Zoltair/Main Window", "Main Window"}, {"Zoltair/Tablet", "Tablet"},
        {"Zoltair/Map", "Map"},                 {"Zoltair/Employees", "Employees"},
        {"Scene editor", "Scene editor"},       {"Notepad", "Notepad"},
        {"Settings", "Settings"},               {"Support/Release notes", "Release notes"},
        {"Support/Support", "Support"},
    };
    for (const auto& [entry, title] : entries) {
        SCOPED_TRACE(entry);
        simhost::click_menu(std::string("Plugins/Zoltair/") + entry);
        Frames();
        ASSERT_EQ(GameWindowTitles(), std::vector<std::string>{title});
        const XPLMWindowID id = simhost::windows::find_by_title(title);
        EXPECT_TRUE(simhost::windows::info(id).visible);
        EXPECT_GT(simhost::windows::info(id).draw_count, 0);
        // The same entry again closes it.
        simhost::click_menu(std::string("Plugins/Zoltair/") + entry);
        simhost::advance_seconds(1.5);
        EXPECT_EQ(GameWindowTitles(), std::vector<std::string>{});
    }
    EXPECT_TRUE(ErrorLog().find("g_create_window") == std::string::npos) << ErrorLog();
}

TEST_F(GameWindows, CommandsToggleTheirWindowsAndTheOpenWindowIsDrawn) {
    const std::pair<const char*, const char*> commands[] = {
        {"Zoltair/Menu/MainWindow", "Main Window"},
        {"Zoltair/Menu/Tablet", "Tablet"},
        {"Zoltair/Menu/Map", "Map"},
        {"Zoltair/Menu/Notepad", "Notepad"},
    };
    for (const auto& [command, title] : commands) {
        simhost::run_command(command);
        Frames();
    }
    EXPECT_EQ(GameWindowTitles().size(), 4u);
    for (const auto& [command, title] : commands) EXPECT_NE(simhost::windows::find_by_title(title), nullptr) << title;

    // The main window in a screenshot: saved as a picture of its size that
    // shows more than the screen behind it.
    const XPLMWindowID main = simhost::windows::find_by_title("Main Window");
    const simhost::ScreenRect rect = simhost::windows::info(main).geometry;
    const fs::path png = dir_.path() / "main-window.png";
    ASSERT_TRUE(simhost::screenshot::save_window(png, "Main Window"));
    const simhost::screenshot::Image shot = simhost::screenshot::read_png(png);
    ASSERT_EQ(shot.width, rect.width());
    ASSERT_EQ(shot.height, rect.height());
    EXPECT_GE(Colours(shot).size(), 20u);

    simhost::run_command("Zoltair/Menu/MainWindow");
    simhost::advance_seconds(1.5);
    EXPECT_EQ(simhost::windows::find_by_title("Main Window"), nullptr);
    const simhost::screenshot::Image behind = simhost::screenshot::capture(rect);
    EXPECT_NE(shot.rgba, behind.rgba);
    EXPECT_EQ(GameWindowTitles().size(), 3u);
}

// The main window tells of a loaded aircraft the game does not know, and
// only of such: the sample single is known from the aircraft import. The
// world names the aircraft the simulator has up when the plug-in loads.
TEST_F(GameWindows, OnlyAnAircraftTheGameDoesNotKnowOpensTheNotIdentifiedNotice) {
    const fs::path world = root_ / "simhost-world.txt";
    const std::string ground = Read(world.string());
    // The single's file under other names, outside the Aircraft folder.
    fs::create_directories(root_ / "Elsewhere");
    {
        std::ifstream in(root_ / "Aircraft/Zephyr 180/Zephyr180.acf");
        std::ofstream out(root_ / "Elsewhere/Mystery.acf");
        std::string line;
        while (std::getline(in, line)) {
            for (const std::string key : {"acf/_name", "acf/_descrip", "acf/_author", "acf/_ICAO"})
                if (line.rfind("P " + key + " ", 0) == 0) line = "P " + key + " Mystery";
            out << line << '\n';
        }
    }
    const struct {
        const char* acf;
        bool notice;
    } cases[] = {{"Aircraft/Zephyr 180/Zephyr180.acf", false}, {"Elsewhere/Mystery.acf", true}};
    worldAircraft_ = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acf);
        UnloadPlugin();
        std::ofstream(world) << ground << "aircraft " << c.acf << "\n";
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        ASSERT_TRUE(StartGame()) << EventLog();
        ASSERT_TRUE(Logged("Zoltair is ready ... ")) << EventLog();
        simhost::run_command("Zoltair/Menu/MainWindow");
        const auto shown = [] {
            for (const simhost::windows::DrawnText& t : simhost::windows::drawn_texts())
                if (t.text == "The loaded aircraft could not be identified.") return true;
            return false;
        };
        EXPECT_EQ(RunUntil(shown, 5.0), c.notice);
        EXPECT_NE(simhost::windows::find_by_title("Main Window"), nullptr);
    }
}

TEST_F(GameWindows, MenuBarIconsOpenTheirWindows) {
    const XPLMWindowID bar = simhost::windows::find_by_title("DURARWindow");
    ASSERT_NE(bar, nullptr);
    // The column slides away while the pointer is elsewhere and comes back
    // when it reaches the screen edge (its delays are in real time).
    auto width = [bar] { return simhost::windows::info(bar).geometry.width(); };
    ASSERT_TRUE(RunUntil([&] { return width() == 0; }, 60.0));
    const simhost::ScreenRect slot = simhost::windows::info(bar).geometry;
    simhost::input::move_mouse(slot.left, slot.top - 100);
    ASSERT_TRUE(RunUntil([&] { return width() == 60; }, 60.0));
    const simhost::ScreenRect shown = simhost::windows::info(bar).geometry;
    EXPECT_EQ(shown.left, slot.left);
    // Icons of 45 pixels from the top: contracts (main window), tablet, map,
    // employees, notepad, settings.
    simhost::input::click(shown.left + 30, shown.top - 20);
    Frames();
    EXPECT_EQ(GameWindowTitles(), std::vector<std::string>{"Main Window"});
    simhost::input::click(shown.left + 30, shown.top - 4 * 46 - 20);
    Frames();
    EXPECT_EQ(GameWindowTitles(), (std::vector<std::string>{"Main Window", "Notepad"}));
    // The icons are drawn: the column is not one flat colour.
    EXPECT_GE(Colours(simhost::screenshot::capture(shown)).size(), 10u);
}

TEST_F(GameWindows, StopEntryThenPluginStopLeaveNothingBehind) {
    simhost::run_command("Zoltair/Menu/MainWindow");
    simhost::run_command("Zoltair/Menu/Notepad");
    simhost::run_command("Zoltair/Walking/1_Enable");
    simhost::advance_seconds(1.0);
    // Walking mode has a window of its own.
    ASSERT_EQ(GameWindowTitles(), (std::vector<std::string>{"Main Window", "Notepad", "CamWindow"}));
    ASSERT_TRUE(simhost::camera::controlled());

    // The game's stop: its windows close and the menu offers the start
    // entry again.
    simhost::click_menu("Plugins/Zoltair/Stop Zoltair");
    simhost::advance_seconds(2.0);
    const std::vector<std::string> open = GameWindowTitles();
    EXPECT_EQ(std::find(open.begin(), open.end(), "Main Window"), open.end());
    EXPECT_EQ(std::find(open.begin(), open.end(), "Notepad"), open.end());
    EXPECT_EQ(MenuItems("Plugins/Zoltair"), std::vector<std::string>{"Start Zoltair"});

    // The plug-in's stop: nothing of it stays with the simulator.
    const XPLMPluginID id = id_;
    UnloadPlugin();
    ASSERT_EQ(LeftBehind().count(id), 1u);
    const simhost::Registrations left = LeftBehind()[id];
    EXPECT_EQ(left.flight_loops, 0);
    EXPECT_EQ(left.command_handlers, 0);
    EXPECT_EQ(left.data_accessors, 0);
    EXPECT_EQ(left.menus, 0);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_FALSE(simhost::camera::controlled());
    const std::vector<std::string> plugins = MenuItems("Plugins");
    EXPECT_EQ(std::find(plugins.begin(), plugins.end(), "Zoltair"), plugins.end());
    EXPECT_TRUE(Logged("Plugin stopped.")) << EventLog();
}

TEST_F(GameWindows, PluginStopWithTheGameRunningLeavesNothingBehind) {
    simhost::run_command("Zoltair/Menu/Tablet");
    simhost::click_menu("Plugins/Zoltair/Zoltair/Map");
    simhost::advance_seconds(1.0);
    ASSERT_EQ(GameWindowTitles().size(), 2u);
    const XPLMPluginID id = id_;
    UnloadPlugin();
    ASSERT_EQ(LeftBehind().count(id), 1u);
    EXPECT_EQ(LeftBehind()[id].total(), 0);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_TRUE(Logged("Plugin stopped.")) << EventLog();
}

}  // namespace
}  // namespace e2e
