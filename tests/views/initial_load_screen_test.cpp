// The initial load screen: the continent choice, the marks it writes (with
// the carry-over from an X-Plane 11 location database), the restart at the
// cities stage and the closing when the location data are in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/language.h"
#include "game/session_state.h"
#include "screen_fixture.h"
#include "ui/widgets/combo.h"
#include "views/dialogs/initial_load_screen.h"

namespace screentest {
namespace {

class InitialLoad : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeReady();
        Exec(LOC_DATA, "INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES "
                       "(1, 'Europe', 0), (2, 'Africa', 0), (3, 'Oceania', 0), (4, 'Asia', 1)");
    }
    void TearDown() override {
        G_WRAPPER::SetInitRunning(false);
        ScreenTest::TearDown();
    }
    XInitialLoadScreen* Open() { return OpenScreen<XInitialLoadScreen>("InitLoad"); }
    // Picks the continent in the combo as the player does.
    static void Choose(XInitialLoadScreen* s, const std::string& name) {
        auto* combo = dynamic_cast<XCombo*>(Element(s, "continent_id"));
        ASSERT_NE(combo, nullptr);
        for (const ComboRow& row : combo->Items()) {
            if (row.text == name) {
                combo->OnValueSelected(row);
                return;
            }
        }
        FAIL() << name << " is not offered";
    }
    static std::string Marked() {
        return One(LOC_DATA, "SELECT GROUP_CONCAT(continent_id) FROM (SELECT continent_id FROM ts_continent "
                             "WHERE to_load = 1 ORDER BY continent_id)");
    }
    // An X-Plane 11 location database with the given statement run on it.
    static void MakeXp11Database(const std::string& sql) {
        XString path;
        global_get_db_file_path(XP11_LOC_DATA, path);
        testsupport::ExecSqlFile(path, sql);
    }
    static std::string Xp11Path() {
        XString path;
        global_get_db_file_path(XP11_LOC_DATA, path);
        return path;
    }
};

TEST_F(InitialLoad, TheComboListsEveryContinentByName) {
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    std::vector<ComboRow> rows;
    ASSERT_TRUE(s->OnGetComboData(100, rows));
    std::vector<std::string> names;
    for (const ComboRow& r : rows) names.push_back(r.text + "=" + std::to_string(r.value));
    // Also the continent marked already.
    EXPECT_EQ(names, (std::vector<std::string>{"Africa=2", "Asia=4", "Europe=1", "Oceania=3"}));
    std::vector<ComboRow> other;
    EXPECT_FALSE(s->OnGetComboData(101, other));
    EXPECT_TRUE(other.empty());
    EXPECT_FALSE(Element(s, "load_bar")->visible);
    EXPECT_FALSE(Element(s, "tips")->visible);
    EXPECT_TRUE(Element(s, "start_loading")->visible);
}

TEST_F(InitialLoad, StartingWithoutAChoiceOnlyAsksForOne) {
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    s->OnButtonClicked("start_loading");
    ASSERT_NE(Box(s), nullptr);
    EXPECT_EQ(Box(s)->MsgId(), 0u);
    EXPECT_EQ(Box(s)->Text(), global_get_text(132));
    Answer(s, true);
    EXPECT_EQ(Marked(), "4");
    EXPECT_TRUE(stages_.calls.empty());
    EXPECT_FALSE(s->IsLoading());
}

TEST_F(InitialLoad, NoToTheQuestionStartsNothing) {
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Choose(s, "Europe");
    s->OnButtonClicked("start_loading");
    ASSERT_NE(Box(s), nullptr);
    EXPECT_EQ(Box(s)->MsgId(), 100u);
    EXPECT_EQ(Box(s)->Title(), global_get_text(129));
    EXPECT_EQ(Box(s)->Text(), global_get_text(130));
    Answer(s, false);
    EXPECT_EQ(Marked(), "4");
    EXPECT_TRUE(stages_.calls.empty());
    EXPECT_FALSE(s->IsLoading());
}

TEST_F(InitialLoad, YesMarksTheContinentAndRestartsAtTheCities) {
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Choose(s, "Europe");
    s->OnButtonClicked("start_loading");
    Answer(s, true);
    // A mark already present stays.
    EXPECT_EQ(Marked(), "1,4");
    EXPECT_EQ(stages_.calls, std::vector<std::string>{"ReInitCities skip"});
    EXPECT_TRUE(s->IsLoading());
    for (const char* hidden : {"continent_id", "continent_info", "start_loading"})
        EXPECT_FALSE(Element(s, hidden)->visible) << hidden;
    EXPECT_TRUE(Element(s, "load_bar")->visible);
    EXPECT_TRUE(Element(s, "tips")->visible);
    // No X-Plane 11 database was there and none is made.
    EXPECT_FALSE(std::filesystem::exists(Xp11Path()));
}

TEST_F(InitialLoad, UnderXPlane12TheXPlane11MarksComeAlong) {
    struct Case {
        const char* name;
        const char* xp11;  // statements of the X-Plane 11 database; null: none
        const char* marked;
    };
    const Case cases[] = {
        {"with continents", "CREATE TABLE ts_continent (continent_id INTEGER, continent_bez TEXT, to_load INTEGER);"
                            "INSERT INTO ts_continent VALUES (1, 'Europe', 0), (2, 'Africa', 1), (3, 'Oceania', 1);",
         "2,3,4"},
        {"without ts_continent", "CREATE TABLE ts_country (country_id INTEGER);", "3,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(LOC_DATA, "UPDATE ts_continent SET to_load = (continent_id = 4)");
        std::filesystem::remove(Xp11Path());
        MakeXp11Database(c.xp11);
        XInitialLoadScreen* s = Open();
        ASSERT_NE(s, nullptr);
        Choose(s, "Oceania");
        s->OnButtonClicked("start_loading");
        Answer(s, true);
        EXPECT_EQ(Marked(), c.marked);
        g_close_window(s->handle);
        Seconds(2.0);
    }
}

TEST_F(InitialLoad, OpenedWhileTheStagesRunItShowsTheLoading) {
    G_WRAPPER::SetInitRunning(true);
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsLoading());
    EXPECT_FALSE(Element(s, "continent_id")->visible);
    EXPECT_TRUE(Element(s, "load_bar")->visible);
}

TEST_F(InitialLoad, ClosesAndOpensTheMainWindowWhenTheLocationDataAreIn) {
    G_WRAPPER::SetLoadProgress(10.0, 40.0);
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Choose(s, "Africa");
    s->OnButtonClicked("start_loading");
    Answer(s, true);
    stages_.loc_reload = true;
    Seconds(12.0);
    const std::string text = Value(s, "welcome");
    EXPECT_EQ(text.rfind(global_get_text(170), 0), 0u) << text;
    EXPECT_NE(text.find(global_get_text(134)), std::string::npos);
    EXPECT_NE(text.find(global_get_text(487) + global_get_text(165)), std::string::npos);
    EXPECT_DOUBLE_EQ(s->GetElementValue("load_bar").AsDouble(), 25.0);
    EXPECT_EQ(Value(s, "tips").front(), '"');
    EXPECT_EQ(OpenCount("InitLoad"), 1);
    stages_.loc_reload = false;
    Seconds(0.7);
    EXPECT_EQ(OpenCount("InitLoad"), 0);
    EXPECT_EQ(Count("open Zoltair"), 1u);
}

// The stages fail on the way (a disk I/O error): the location data never come
// in, and the screen closes with the chain instead of waiting, opening no
// main window.
TEST_F(InitialLoad, AFailedLoadClosesTheScreenAndOpensNoMainWindow) {
    XInitialLoadScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Choose(s, "Africa");
    s->OnButtonClicked("start_loading");
    Answer(s, true);
    stages_.loc_reload = true;
    Seconds(2.0);
    ASSERT_TRUE(s->IsLoading());
    stages_.chain_failed = true;
    Seconds(1.0);
    EXPECT_EQ(OpenCount("InitLoad"), 0);
    EXPECT_EQ(Count("open Zoltair"), 0u);
}

}  // namespace
}  // namespace screentest
