// The plug-in folder as a player installs it (cmake --install into the
// simulator's plugins folder): the stripped module loads in the stand-in
// and a first start reaches the region question.
#include <cstdlib>

#include "e2e/game_world.h"

namespace e2e {
namespace {

using InstalledPlugin = GameWorld;

TEST_F(InstalledPlugin, TheInstalledFolderLoadsAndAsksForTheRegion) {
    // Only what the install lays out: no file of the build folder.
    fs::remove_all(plugin_);
    const fs::path plugins = root_ / "Resources/plugins";
    const std::string install = std::string("\"") + ZOLTAIR_CMAKE_COMMAND + "\" --install \"" +
                                testsupport::build_dir().string() + "\" --prefix \"" + plugins.string() +
                                "\" > \"" + (dir_.path() / "install.log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << Read((dir_.path() / "install.log").string());

    // The module without its debug information, which lies beside it.
    const auto built = fs::file_size(testsupport::build_dir() / "Zoltair/64/lin.xpl");
    ASSERT_TRUE(fs::exists(plugin_ / "64/lin.xpl"));
    EXPECT_LT(fs::file_size(plugin_ / "64/lin.xpl") * 4, built);
    EXPECT_GT(fs::file_size(plugin_ / "64/lin.xpl.debug"), fs::file_size(plugin_ / "64/lin.xpl"));
    for (const char* file : {"64/ZOLTENG.dll", "64/ZAZIRUD.dll", "64/data/init_data", "textures/tablet_icon.png",
                             "missiondata/smoke/sr_smoke.obj"})
        EXPECT_TRUE(fs::exists(plugin_ / file)) << file;

    std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog() << ErrorLog();
    // The region question: any window request opens the initial load screen.
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(3);
    EXPECT_NE(simhost::windows::find_by_title("Load location data"), nullptr);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace e2e
