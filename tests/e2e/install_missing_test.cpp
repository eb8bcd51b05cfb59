// A start of the game without the install data that comes with the plug-in.
#include <algorithm>

#include "e2e/game_world.h"

namespace e2e {
namespace {

using InstallMissing = GameWorld;

TEST_F(InstallMissing, StartEndsWithTheFailureWindowAndNoCorruptDatabase) {
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    simhost::advance_seconds(1.0);
    EXPECT_NE(ErrorLog().find("Install data missing: " + PluginFile("64/data/init_data")), std::string::npos)
        << ErrorLog();
    // The start checks come before the stages: without the install data
    // there is no continent to mark, so the start ends at the region
    // question and nothing is imported.
    EXPECT_TRUE(EventLogHas("CheckIfMarkedCountry failed ... ")) << EventLog();
    EXPECT_FALSE(EventLogHas("Start DataImportStarter ... ")) << EventLog();
    EXPECT_FALSE(EventLogHas("Zoltair is ready ... "));
    EXPECT_FALSE(fs::exists(PluginFile("64/data/init_data")));
    // The game is stopped again: the menu offers the start entry only.
    EXPECT_EQ(MenuItems("Plugins/Zoltair"), std::vector<std::string>{"Start Zoltair"});

    // Whatever the player picks, the failure window answers: one more for
    // every request.
    const XPLMWindowID bar = simhost::windows::find_by_title("DURARWindow");
    auto others = [bar] {
        std::vector<XPLMWindowID> ids = simhost::windows::list();
        std::erase(ids, bar);
        return ids;
    };
    ASSERT_TRUE(others().empty());
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    simhost::advance_frames(3);
    ASSERT_EQ(others().size(), 1u);
    const simhost::windows::Info failure = simhost::windows::info(others().front());
    EXPECT_TRUE(failure.visible);
    EXPECT_EQ(failure.geometry.width(), 400);
    EXPECT_EQ(failure.geometry.height(), 400);
    simhost::run_command("Zoltair/Menu/MainWindow");
    simhost::advance_frames(3);
    EXPECT_EQ(others().size(), 2u);
    EXPECT_EQ(simhost::windows::find_by_title("Main Window"), nullptr);

    // A broken installation is not a damaged database.
    const std::string ini = Read(PluginFile("zoltair.ini"));
    EXPECT_EQ(ini.find("SQLITE_CORRUPT=1"), std::string::npos) << ini;
    EXPECT_FALSE(EventLogHas("self repair")) << EventLog();
    std::string errors = ErrorLog();
    std::transform(errors.begin(), errors.end(), errors.begin(), ::tolower);
    EXPECT_EQ(errors.find("corrupt"), std::string::npos) << errors;
}

}  // namespace
}  // namespace e2e
