#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/datacont.h"
#include "core/ini.h"
#include "ini_fixture.h"

namespace {

using coretest::Ini;

TEST_F(Ini, MissingFileThenFirstWrite)
{
    bool found = true;
    DataCont v(12);
    EXPECT_FALSE(global_get_ini_value("S", "k", &v));
    EXPECT_EQ(v.GetType(), 12);  // emptied, type kept
    EXPECT_EQ(v.GetInt(), 0);
    EXPECT_EQ(sim.read(sim.ini()), " ");

    ASSERT_TRUE(global_set_ini_value("S", "k", DataCont(XString("v"))));
    EXPECT_EQ(sim.read(sim.ini()), "[S]\nk=v\n\n");
    EXPECT_EQ(get("S", "k", &found), "v");
    EXPECT_TRUE(found);
}

TEST_F(Ini, ParsingRules)
{
    sim.write(sim.ini(),
              "orphan=1\n"
              "[MISC]\n"
              "  a = 1  \n"
              "a=2\n"
              "b==c\n"
              "a comment line\n"
              "\tt=tab\n"
              "[DATA] extra\n"
              "x=1\n"
              "[SETTINGS]\n"
              "path=C:/temp[1]\n"
              "after=yes\r\n"
              "[MISC]\n"
              "c=3\n");
    bool found = false;
    EXPECT_EQ(from_file("MISC", "a", &found), "1");
    EXPECT_EQ(from_file("MISC", "b"), "=c");
    EXPECT_EQ(from_file("MISC", "c"), "3");  // a repeated section line adds to the first
    EXPECT_EQ(from_file("MISC", "\tt"), "tab");  // tabs are no blanks
    from_file("settings", "path", &found);
    EXPECT_FALSE(found);  // case-sensitive
    EXPECT_EQ(from_file("SETTINGS", "path"), "C:/temp[1]");
    EXPECT_EQ(from_file("SETTINGS", "after"), "yes");
    from_file("DATA", "x", &found);
    EXPECT_FALSE(found);
    from_file("MISC", "x", &found);
    EXPECT_FALSE(found);  // its keys stay under that whole line

    // A write changes or adds one line; comments, lines outside a section,
    // repeated keys and sections stay as they were.
    ASSERT_TRUE(global_set_ini_value("MISC", "new", DataCont(XString("n"))));
    ASSERT_TRUE(global_set_ini_value("MISC", "c", DataCont(XString("4"))));
    ASSERT_TRUE(global_set_ini_value("MISC", "a", DataCont(XString("5"))));
    EXPECT_EQ(sim.read(sim.ini()),
              "orphan=1\n"
              "[MISC]\n"
              "a=5\n"
              "a=2\n"
              "b==c\n"
              "a comment line\n"
              "\tt=tab\n"
              "new=n\n"
              "[DATA] extra\n"
              "x=1\n"
              "[SETTINGS]\n"
              "path=C:/temp[1]\n"
              "after=yes\n"
              "[MISC]\n"
              "c=4\n");
    EXPECT_EQ(from_file("MISC", "a"), "5");
    EXPECT_EQ(from_file("MISC", "c"), "4");

    // A new section goes to the end, after a blank line.
    ASSERT_TRUE(global_set_ini_value("NEW", "k", DataCont(XString("v"))));
    EXPECT_EQ(sim.read(sim.ini()).substr(sim.read(sim.ini()).size() - 16), "c=4\n\n[NEW]\nk=v\n\n");
}

TEST_F(Ini, APlayersNotesAndBlankLinesSurviveWrites)
{
    const std::string notes = "; my own settings\n\n[SETTINGS]\n# keep the font big\nfont_size=18\n\n"
                              "; the menu sits lower\n[MISC]\nmenu_y_offset=10\n";
    sim.write(sim.ini(), notes);
    ASSERT_TRUE(global_set_ini_value("MISC", "menu_y_offset", DataCont(20)));
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "font", DataCont(2)));
    EXPECT_EQ(sim.read(sim.ini()),
              "; my own settings\n\n[SETTINGS]\n# keep the font big\nfont_size=18\nfont=2\n\n"
              "; the menu sits lower\n[MISC]\nmenu_y_offset=20\n");
}

TEST_F(Ini, TrailingCarriageReturnsAllGo)
{
    sim.write(sim.ini(),
              "[]a \r\r\r\n"
              "k=1 \r \r\r\n"
              "[S]\r\r\r\n"
              "v=x\r\r\r\n");
    EXPECT_EQ(from_file("S", "v"), "x");
    IniWorker worker;
    ASSERT_TRUE(worker.ReadFile());
    ASSERT_EQ(worker.Sections().size(), 2u);
    EXPECT_EQ(worker.Sections()[0].section, "[]a");
    ASSERT_EQ(worker.Sections()[0].keys.size(), 1u);
    EXPECT_EQ(worker.Sections()[0].keys[0].value, "1");

    // Rewrites keep every line as it was read, without its carriage returns.
    const std::string rewritten = "[]a\nk=1\n[S]\nv=y\n";
    ASSERT_TRUE(global_set_ini_value("S", "v", DataCont(XString("y"))));
    EXPECT_EQ(sim.read(sim.ini()), rewritten);
    ASSERT_TRUE(global_set_ini_value("S", "v", DataCont(XString("y"))));
    EXPECT_EQ(sim.read(sim.ini()), rewritten);
}

TEST_F(Ini, TypedValuesAndCache)
{
    ASSERT_TRUE(global_set_ini_value("MISC", "ratio", DataCont(0.8)));
    ASSERT_TRUE(global_set_ini_value("MISC", "flag", DataCont(true)));
    ASSERT_TRUE(global_set_ini_value("MISC", "count", DataCont(1234567)));
    ASSERT_TRUE(global_set_ini_value("MISC", "big", DataCont(1234567.891)));
    EXPECT_EQ(sim.read(sim.ini()), "[MISC]\nratio=0.80\nflag=1\ncount=1234567\nbig=1234567.89\n\n");

    DataCont v;
    ASSERT_TRUE(global_get_ini_value("MISC", "ratio", &v));
    EXPECT_EQ(v.GetType(), DC_DOUBLE);  // the cached value, not a text
    EXPECT_DOUBLE_EQ(v.GetDouble(), 0.8);
    ASSERT_TRUE(global_get_ini_value("MISC", "flag", &v));
    EXPECT_EQ(v.GetType(), DC_BOOL);

    // A hand edit is seen only for keys not cached yet.
    sim.write(sim.ini(), "[MISC]\nratio=9\nother=7\n");
    ASSERT_TRUE(global_get_ini_value("MISC", "ratio", &v));
    EXPECT_DOUBLE_EQ(v.GetDouble(), 0.8);
    ASSERT_TRUE(global_get_ini_value("MISC", "other", &v));
    EXPECT_EQ(v.GetType(), DC_TEXT);
    EXPECT_EQ(v.GetString(), "7");

    // The cache compares untrimmed names, the file trims them.
    ASSERT_TRUE(global_set_ini_value("MISC", " padded", DataCont(XString("p"))));
    EXPECT_EQ(get("MISC", "padded"), "p");  // from the file
}

TEST_F(Ini, RefusedWritesLeaveCacheAndFileAlone)
{
    EXPECT_FALSE(global_set_ini_value("MISC", "  ", DataCont(XString("x"))));
    EXPECT_FALSE(global_set_ini_value("", "k", DataCont(XString("x"))));
    bool found = true;
    get("MISC", "  ", &found);
    EXPECT_FALSE(found);
}

TEST_F(Ini, ValuesCannotMakeSectionsOrLines)
{
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "durar_data_path", DataCont(XString("/data/[1]"))));
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "next", DataCont(XString("n"))));
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "evil", DataCont(XString("x\n[MISC]\nact_vers=0"))));
    EXPECT_EQ(from_file("SETTINGS", "durar_data_path"), "/data/[1]");
    EXPECT_EQ(from_file("SETTINGS", "next"), "n");
    bool found = true;
    from_file("MISC", "act_vers", &found);
    EXPECT_FALSE(found);
}

TEST_F(Ini, FileIsReplacedWholeNeverLeftEmpty)
{
    ASSERT_TRUE(global_set_ini_value("A", "k", DataCont(XString("1"))));
    // A read-only file: the write fails and the old file stays as it was.
    std::filesystem::permissions(sim.ini(), std::filesystem::perms(0444));
    EXPECT_FALSE(global_set_ini_value("A", "k", DataCont(XString("2"))));
    EXPECT_EQ(sim.read(sim.ini()), "[A]\nk=1\n\n");
    EXPECT_EQ(get("A", "k"), "1");  // the cache did not take the lost value
    std::filesystem::permissions(sim.ini(), std::filesystem::perms(0644));
}

}  // namespace
