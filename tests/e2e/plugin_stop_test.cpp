// The plug-in stopped while a game thread is inside the language library:
// the stop frees the library only after the thread has left it.
#include <cstdlib>
#include <optional>

#include "e2e/game_world.h"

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

}  // namespace
}  // namespace e2e
