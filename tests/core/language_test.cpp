#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/language.h"
#include "game/settings.h"
#include "sim_root.h"

namespace {

namespace fs = std::filesystem;

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(Dir()); }
    void TearDown() override { global_free_language_library(); }

    std::string Dir() const { return sim.plugin() + "64/"; }
    void Install(const fs::path& from, const char* name) const { fs::copy_file(from / name, Dir() + name); }
    void InstallBuilt() const {
        Install(fs::path(ZOLTAIR_PLUGIN_BUILD_DIR) / "64", "ZOLTENG.dll");
        Install(fs::path(ZOLTAIR_PLUGIN_BUILD_DIR) / "64", "ZAZIRUD.dll");
    }

    coretest::SimRoot sim;
};

}  // namespace

TEST_F(LanguageTest, NothingBeforeLoading) {
    XString out = "stale";
    EXPECT_EQ(global_get_text(out, 1), "");
    EXPECT_EQ(global_get_text(1), "");
}

TEST_F(LanguageTest, GermanThenEnglish) {
    InstallBuilt();
    ASSERT_TRUE(global_load_language_library(1));
    EXPECT_EQ(global_get_text(1), "Fehler:");
    ASSERT_TRUE(global_load_language_library(2));
    EXPECT_EQ(global_get_text(1), "Error:");
    XString out;
    EXPECT_EQ(global_load_string(out, 7), "Unknown value type:");
    EXPECT_EQ(global_get_text(999999), "");
    global_free_language_library();
    EXPECT_EQ(global_get_text(1), "");
}

TEST_F(LanguageTest, SetLanguageMapsTheSimulatorCode) {
    InstallBuilt();
    EXPECT_TRUE(G_WRAPPER::SetLanguage(3));
    EXPECT_EQ(G_WRAPPER::GetLanguage(), 1);
    EXPECT_EQ(global_get_text(1), "Fehler:");
    EXPECT_TRUE(G_WRAPPER::SetLanguage(0));
    EXPECT_EQ(G_WRAPPER::GetLanguage(), 2);
    EXPECT_EQ(global_get_text(1), "Error:");
}

TEST_F(LanguageTest, MissingLibraryLogsItsPathAndClearsTheOldOne) {
    Install(fs::path(ZOLTAIR_PLUGIN_BUILD_DIR) / "64", "ZOLTENG.dll");
    ASSERT_TRUE(global_load_language_library(2));
    EXPECT_FALSE(global_load_language_library(1));
    const std::string log = sim.read(sim.plugin() + "error.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_NE(log.find("[2001311920]"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - (Dir().size() + 12)), Dir() + "ZAZIRUD.dll\n");
    EXPECT_EQ(global_get_text(1), "");
}

TEST_F(LanguageTest, LongTextsAreCut) {
    Install(ZOLTAIR_LANG_FIXTURE_DIR, "ZOLTENG.dll");
    ASSERT_TRUE(global_load_language_library(2));
    EXPECT_EQ(global_get_text(1), "Fixture one");
    const XString longText = global_get_text(2);
    EXPECT_EQ(longText.size(), static_cast<size_t>(kMaxLanguageTextLength));
    EXPECT_EQ(longText.find_first_not_of('x'), std::string::npos);
}

// A change of library while another thread is inside a look-up waits for
// it: freeing the library under the look-up would end the process. The
// held library keeps the first look-up of text 1 off the main thread
// inside itself until it is unloaded (or a while has passed).
TEST_F(LanguageTest, AChangeOfLibraryWaitsForALookUpInsideTheOldOne) {
    struct Case {
        const char* name;
        void (*change)();
        const char* text_after;
    };
    const Case cases[] = {
        {"freed", [] { global_free_language_library(); }, ""},
        {"German chosen", [] { ASSERT_TRUE(global_load_language_library(1)); }, "Fehler:"},
        {"English loaded again", [] { ASSERT_TRUE(global_load_language_library(2)); }, "Error:"},
    };
    Install(ZOLTAIR_HELD_LANGUAGE_DIR, "ZOLTENG.dll");
    Install(fs::path(ZOLTAIR_PLUGIN_BUILD_DIR) / "64", "ZAZIRUD.dll");
    const fs::path held = fs::path(sim.tmp.str()) / "held";
    fs::create_directories(held);
    const char* before = std::getenv("ZOLTAIR_HELD_TEXT_DIR");
    const std::string saved = before ? before : "";
    setenv("ZOLTAIR_HELD_TEXT_DIR", held.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(held / "armed");
        fs::remove(held / "held");
        ASSERT_TRUE(global_load_language_library(2));
        std::ofstream(held / "armed") << 1000;
        XString inside;
        std::thread reader([&inside] { inside = global_get_text(1); });
        for (int i = 0; i < 10000 && !fs::exists(held / "held"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool wasHeld = fs::exists(held / "held");
        c.change();
        reader.join();
        ASSERT_TRUE(wasHeld);
        EXPECT_EQ(inside, "Error:");
        EXPECT_EQ(global_get_text(1), c.text_after);
        global_free_language_library();
    }
    if (before) setenv("ZOLTAIR_HELD_TEXT_DIR", saved.c_str(), 1);
    else unsetenv("ZOLTAIR_HELD_TEXT_DIR");
}
