// The plug-in started in-process: the font settings its start applies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "built_plugin.h"
#include "core/ini.h"
#include "core/paths.h"
#include "simhost/host.h"
#include "support/temp_dir.h"
#include "ui/text_render.h"

namespace {

namespace fs = std::filesystem;

class PluginStartTest : public testing::Test {
protected:
    void TearDown() override {
        simhost::shutdown_plugins();
        global_reset_all_path_caches();
        global_clear_ini_cache();
    }
    void StartWith(const char* settings) {
        const fs::path plugin = plugintest::PrepareBuiltPlugin(dir_);
        std::ofstream(plugin / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n" << settings;
        ASSERT_NE(plugintest::StartLinkedPlugin(plugin), XPLM_NO_PLUGIN_ID);
    }
    testsupport::TempDir dir_;
};

TEST_F(PluginStartTest, FontSizesTakeTheRendererMinimumBelowIt) {
    // Sizes below the minimum, negative ones among them, give the minimum;
    // the title slot always gets 25.
    StartWith("font_size=-1\nfont_size_notepad=-20\nfont_size_keyboard=3\n");
    for (int slot : {0, 1, 2, 3, 4}) EXPECT_EQ(G_WRAPPER::GetFontSize(slot), 14) << slot;
    EXPECT_EQ(G_WRAPPER::GetFontSize(5), 25);
}

TEST_F(PluginStartTest, FontSizesAtOrAboveTheMinimumAreApplied) {
    StartWith("font_size=16\nfont_size_notepad=15\nfont_size_keyboard=22\n");
    EXPECT_EQ(G_WRAPPER::GetFontSize(0), 16);
    EXPECT_EQ(G_WRAPPER::GetFontSize(1), 16);
    EXPECT_EQ(G_WRAPPER::GetFontSize(4), 15);
    EXPECT_EQ(G_WRAPPER::GetFontSize(2), 22);
    EXPECT_EQ(G_WRAPPER::GetFontSize(3), 22);
    EXPECT_EQ(G_WRAPPER::GetFontSize(5), 25);
}

}  // namespace
