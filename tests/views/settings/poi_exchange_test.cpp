// The ".xpoi" exchange file: one point of interest written by one
// installation and read by another under a new id.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/csv.h"
#include "core/job.h"
#include "core/language.h"
#include "core/paths.h"
#include "support/code_points.h"
#include "support/filled_text.h"
#include "exchange_test_env.h"
#include "database/local_db_data.h"
#include "ui/font_renderer.h"
#include "views/settings/exchange_file.h"
#include "views/settings/poi_exchange.h"
#include "views/settings/scene_editor_common.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PoiExchangeTest : public exchangetest::ExchangeFileTest {
protected:
    // An empty ts_pois.
    PoiExchangeTest() : ExchangeFileTest({table_def::ts_pois}, 1714745229 /* 2024-05-03 14:07:09 UTC */) {}

    void Poi(int id, const std::string& name, double lat, double lon) {
        std::string quoted;
        for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        Db().Insert(USR_DATA, "ts_pois",
                    {{"poi_id", std::to_string(id)}, {"poi_bez", "'" + quoted + "'"}, {"latitude", std::to_string(lat)},
                     {"longitude", std::to_string(lon)}});
    }
    std::string Export(uint32_t id, const std::string& name, std::string* path = nullptr) {
        XString p;
        EXPECT_EQ(poi_exchange::ExportPoi(id, name, p), poi_exchange::ExportResult::Written);
        if (path) *path = p;
        return Db().Read(p);
    }
    poi_exchange::ImportResult Import(const std::string& text, XString* detail = nullptr) {
        const std::string path = std::string(global_get_import_path()) + "in.xpoi";
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return poi_exchange::ImportFile(path, detail);
    }
    std::string Points() { return Db().List(USR_DATA, "SELECT poi_id || ':' || poi_bez || ':' || latitude || ':' ||"
                                                      " longitude FROM ts_pois ORDER BY 1"); }

};

TEST_F(PoiExchangeTest, APointMovesToAnotherInstallationUnderTheNextId) {
    Poi(4, "Castle Hill North", 47.123456, -8.5);
    std::string path;
    const std::string file = Export(4, "Castle Hill North", &path);
    EXPECT_EQ(fs::path(path).filename(), "poi_Castle_Hil_20240503_140709.xpoi");
    EXPECT_EQ(fs::path(path).parent_path().string() + "/", std::string(global_get_export_path()));
    EXPECT_EQ(file, " [ts_pois; latitude; longitude; poi_bez]\n47.12345600;-8.50000000;Castle Hill North\n");
    EXPECT_EQ(poi_exchange::FileName("a-b:c.d", 1714745229), "poi_abcd_20240503_140709.xpoi");
    EXPECT_EQ(poi_exchange::FileName("Castle Hi\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1714745229),
              "poi_Castle_Hi_20240503_140709.xpoi");

    Fresh();
    ASSERT_EQ(Import(file), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "1:Castle Hill North:47.123456:-8.5") << "an empty table gives id 1";

    Fresh();
    Poi(7, "Lake", 1, 2);
    Poi(3, "Tower", 3, 4);
    ASSERT_EQ(Import(file), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "3:Tower:3.0:4.0,7:Lake:1.0:2.0,8:Castle Hill North:47.123456:-8.5");
}

std::string PoiLine(int n) { return testsupport::Filled(2612159851u, {std::to_string(n)}); }
std::string PoiRange(const std::string& column, const std::string& min, const std::string& max,
                     const std::string& given) {
    return testsupport::Filled(2612159853u, {column, min, max, given});
}

// A UTF-16LE file of text, with its byte order mark.
std::string Utf16(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (const char16_t u : text) out += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    return out;
}

std::string WithoutLastByte(std::string bytes) {
    bytes.pop_back();
    return bytes;
}

TEST_F(PoiExchangeTest, RefusedFilesInsertNothing) {
    Poi(2, "Lake", 1, 2);
    Poi(3, "Caf\xC3\xA9", 3, 4);
    const std::string stored = "2:Lake:1.0:2.0,3:Caf\xC3\xA9:3.0:4.0";
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]\n";
    using R = poi_exchange::ImportResult;
    struct Case {
        const char* what;
        std::string file;
        R result;
        const char* code;
        std::string detail;
    };
    std::vector<Case> cases = {
        {"name exists", header + "5.5;6.5;Lake\n", R::Duplicate, "2006211205", PoiLine(2) + "Lake"},
        // Names the player cannot tell from a stored one.
        {"a joiner after it", header + "5.5;6.5;Lake\xE2\x80\x8D\n", R::Duplicate, "2006211205",
         PoiLine(2) + "Lake<U+200D>"},
        {"an emoji selector after it", header + "5.5;6.5;Lake\xEF\xB8\x8F\n", R::Duplicate, "2006211205",
         PoiLine(2) + "Lake<U+FE0F>"},
        {"a no-break space after it, in quotes", header + "5.5;6.5;\"Lake\xC2\xA0\"\n", R::Duplicate, "2006211205",
         PoiLine(2) + "Lake<U+00A0>"},
        {"a blank before it, in quotes", header + "5.5;6.5;\" Lake\"\n", R::Duplicate, "2006211205", PoiLine(2) + " Lake"},
        {"its accent as a mark of its own", header + "5.5;6.5;Cafe\xCC\x81\n", R::Duplicate, "2006211205",
         PoiLine(2) + "Cafe\xCC\x81"},
        {"a look-alike twice in the file", header + "5.5;6.5;Hill\n7.5;8.5;Hill\xE2\x81\xA0\xE2\x80\x8C\n",
         R::Duplicate, "2006211205", PoiLine(3) + "Hill<U+200C>"},
        {"a name twice in the file", header + "5.5;6.5;Hill\n7.5;8.5;Hill\n", R::Duplicate, "2006211205",
         PoiLine(3) + "Hill"},
        {"no ts_pois block", "[ts_other; a; b]\n1;2\n", R::Refused, "2612159811", testsupport::Text(2612159880u)},
        {"no header", "1;2;3\n", R::Refused, "2612159811", PoiLine(1) + testsupport::Text(2612181863u)},
        {"text after the header", " [ts_pois; latitude; longitude; poi_bez] points\n5.5;6.5;Hill\n", R::Refused,
         "2612159811", PoiLine(1) + testsupport::Text(2612181863u)},
        // Lines the reader cannot read whole.
        {"a quote that does not close", header + "5.5;6.5;\"a;b\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181860u, {"\"a;b"})},
        {"text after a closing quote", header + "5.5;6.5;\"a;b\"c\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181861u, {"\"a;b\"c"})},
        {"a field past the columns", header + "5.5;6.5;Hill;north\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181862u, {"north"})},
        // What draws nothing in a field is spelled for the player to find.
        {"a tab past the columns", header + "5.5;6.5;Hill;\t\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181862u, {"<U+0009>"})},
        {"a no-break space past the columns", header + "5.5;6.5;Hill;\xC2\xA0\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181862u, {"<U+00A0>"})},
        {"a zero-width space past the columns", header + "5.5;6.5;Hill;no\xE2\x80\x8Brth\n", R::Refused,
         "2612159811", PoiLine(2) + testsupport::Filled(2612181862u, {"no<U+200B>rth"})},
        {"a name over two lines", header + "47.5;8.5;\"Hut\n47.6;8.6;Tower\"\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612181860u, {"\"Hut"})},
        // Lines as a text editor counts them: "\r" then U+2028 ends one.
        {"a line end of CR and U+2028",
         " [ts_pois; latitude; longitude; poi_bez]\r\xE2\x80\xA8" "5.5;6.5;Hill\r\n999;6.5;Hut\n", R::Refused,
         "2612159811", PoiLine(3) + PoiRange("latitude", "-90", "90", "999")},
        // UTF-8 whose second byte is zero is no UTF-16.
        {"a zero byte second", " \0[ts_pois; latitude; longitude; poi_bez]\n5.5;6.5;Hill\n"s, R::Refused,
         "2612159811", PoiLine(1) + testsupport::Text(2612181863u)},
        {"UTF-16 without its last byte", WithoutLastByte(Utf16(u" [ts_pois; latitude; longitude; poi_bez]\n5.5;6.5;Hill")),
         R::Refused, "2612159811", PoiLine(2) + testsupport::Text(2612181864u)},
        {"UTF-16 with a lone surrogate", Utf16(u" [ts_pois; latitude; longitude; poi_bez]\n5.5;6.5;Hi\xD83Dll\n"),
         R::Refused, "2612159811", PoiLine(2) + testsupport::Text(2612181864u)},
        {"UTF-16 with a stray byte at the end", Utf16(u" [ts_pois; latitude; longitude; poi_bez]\n5.5;6.5;Hill\n") + "\n",
         R::Refused, "2612159811", PoiLine(3) + testsupport::Text(2612181864u)},
        {"an empty file", "", R::Refused, "2612159811", testsupport::Text(2612159880u)},
        // The rules of the point: checked before anything is written.
        {"latitude 999", header + "999;6.5;Hill\n", R::Refused, "2612159811", PoiLine(2) + PoiRange("latitude", "-90", "90", "999")},
        {"latitude -999", header + "-999;6.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("latitude", "-90", "90", "-999")},
        {"longitude nan", header + "5.5;nan;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("longitude", "-180", "180", "nan")},
        {"latitude abc", header + "abc;6.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("latitude", "-90", "90", "abc")},
        {"a latitude with a zero-width space", header + "a\xE2\x80\x8B" "bc;6.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("latitude", "-90", "90", "a<U+200B>bc")},
        {"a NUL in the name", header + std::string("5.5;6.5;Hi\0ll\n", 14), R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612270301u, {"poi_bez"})},
        {"empty name", header + "5.5;6.5;\n", R::Refused, "2612159811", PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})},
        {"an empty name in quotes", header + "5.5;6.5;\"\"\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})},
        // Blanks of every width, joiners, marks and controls show nothing.
        {"a name of invisible characters",
         header + "5.5;6.5;\xE2\x80\x8B\xC2\xA0\xEF\xBB\xBF\xC2\x85\xC2\x9F\xE2\x80\xAE\xE2\x80\xA8\xE2\x80\x8D\xE3\x85\xA4\n",
         R::Refused, "2612159811", PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})},
        {"a name of blanks in quotes", header + "5.5;6.5;\"   \"\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})},
        {"name too long", header + "5.5;6.5;" + std::string(201, 'n') + "\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612159855u, {"poi_bez", "200"})},
        {"short line", header + "5.5;6.5\n", R::Refused, "2612159811", PoiLine(2) + testsupport::Text(2612159864u)},
        {"no longitude column", " [ts_pois; latitude; poi_bez]\n5.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + testsupport::Filled(2612159863u, {"longitude"})},
        {"a header too wide", " [ts_pois" + std::string(kCsvMaxColumns + 1, ';') + "]\n", R::Refused, "2612159811",
         PoiLine(1) + testsupport::Filled(2612159861u, {std::to_string(kCsvMaxColumns)})},
    };
    // Names of characters that draw nothing of their own in some face. What
    // every face draws as the replacement mark (format characters such as
    // the Arabic number sign, noncharacters, the Hangul fillers) is a name
    // the player sees: NameKey.WhatDrawsNothingIsWhatTheGamesFacesDraw.
    const std::pair<const char*, std::string> invisible[] = {
        {"object replacement", "\xEF\xBF\xBC"},
        {"a mark alone", "\xCC\x81"},
        {"a mark on a blank", " \xCC\x81"},
        {"private use", "\xEE\x80\x80\xF3\xB0\x80\x80"},
        {"tags alone", "\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xBF"},
        {"a braille cell without dots", "\xE2\xA0\x80"},
        {"spaces", "\xE2\x80\x83\xE2\x81\x9F\xE2\x80\xAF"},
    };
    for (const auto& [what, name] : invisible)
        cases.push_back({what, header + "5.5;6.5;" + name + "\n", R::Refused, "2612159811",
                         PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})});
    // A file that cannot be opened is no empty file: it is named unreadable.
    XString why;
    EXPECT_EQ(poi_exchange::ImportFile(std::string(global_get_import_path()) + "gone.xpoi", &why),
              poi_exchange::ImportResult::Unreadable);
    EXPECT_EQ(std::string(why), testsupport::Text(2612118451u));
    EXPECT_EQ(Points(), stored);

    // Once with the language library and once without it: the verdicts are
    // the same, and the reasons fall back to the English texts.
    for (const bool library : {true, false}) {
        SCOPED_TRACE(library ? "with the language library" : "without the language library");
        if (!library) global_free_language_library();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int before = c.code ? Db().ErrorLines(c.code) : 0;
            XString detail;
            EXPECT_EQ(Import(c.file, &detail), c.result);
            EXPECT_EQ(std::string(detail), c.detail);
            EXPECT_EQ(Points(), stored);
            if (c.code) {
                EXPECT_EQ(Db().ErrorLines(c.code), before + 1);
            }
        }
    }
}

TEST_F(PoiExchangeTest, ALatin1NameIsStoredAsUtf8) {
    ASSERT_EQ(Import(" [ts_pois; poi_bez; longitude; latitude]\nZ\xfcrich;8,5;47,25\n"), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "1:Z\xc3\xbcrich:47.25:8.5") << "columns by name, a Latin-1 name as UTF-8";
}

// Invisible format characters and direction controls leave a name; the
// joiners and selectors that letters and emoji need stay; line breaks become
// blanks (in a file, a line or paragraph separator and NEL end the line:
// HandEditedFilesReadWhole); spaces at the ends of an unquoted name go.
TEST_F(PoiExchangeTest, InvisibleCharactersLeaveNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xE2\x80\x8BTo\xC2\xADwer\xEF\xBB\xBF", "Tower"},
        {"\xE2\x80\xAEreveR\xE2\x80\xAC \xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8E", "reveR x"},
        {"A\xC2\x9F\xC2\x80" "B", "AB"},
        {"Up\x0B" "Down\x0C" "End", "Up Down End"},
        {"\xD9\x85\xE2\x80\x8C\xD9\x8A", "\xD9\x85\xE2\x80\x8C\xD9\x8A"},
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80"},
        // Spaces of any kind at the ends of an unquoted name go; zero-width
        // spaces and byte order marks around quotes are no part of the name.
        {"\xC2\xA0Hut\xE2\x80\xAF", "Hut"},
        {"\xE2\x80\x8B\"Quoted\"", "Quoted"},
        {"\xEF\xBB\xBF\" Kept \"\xE2\x80\x8B", " Kept "},
    };
    std::string expected;
    int id = 0;
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(stored);
        XString detail;
        ASSERT_EQ(Import(" [ts_pois; latitude; longitude; poi_bez]\n1;2;" + given + "\n", &detail),
                  poi_exchange::ImportResult::Imported)
            << detail;
        expected += (id ? "," : "") + std::to_string(id + 1) + ":" + stored + ":1.0:2.0";
        ++id;
    }
    EXPECT_EQ(Points(), expected);
    XString typed;
    EXPECT_FALSE(exchange_file::NameCheck("Up\xE2\x80\xA8" "Down\xC2\x85" "End", "poi_bez", true, typed).refused);
    EXPECT_EQ(std::string(typed), "Up Down End") << "a name typed on the page";
}

// Two names are one only where they differ in what some face draws as
// nothing (the object replacement character among it); tags, private-use
// characters, what every face draws as the replacement mark (variation
// selectors past 16, Mongolian selectors, Hangul fillers, unassigned code
// points) and characters of a newer Unicode keep them apart.
TEST(NameKey, NamesAreOneOnlyWhereNoFontTellsThemApart) {
    using testsupport::Flag;
    using testsupport::Utf8;
    const struct {
        const char* what;
        std::string a, b;
        bool one;
    } cases[] = {
        {"flags of two subdivisions", "Pub" + Flag("gbsct"), "Pub" + Flag("gbwls"), false},
        {"England's flag and Wales's", Flag("gbeng"), Flag("gbwls"), false},
        {"a flag and the black flag", "Inn " + Flag("gbwls"), "Inn " + Flag(), false},
        {"a private-use character", "Harp" + Utf8({0xE000}), "Harp", false},
        {"the object replacement character", "Harp" + Utf8({0xFFFC}), "Harp", true},
        {"a variation selector past 16", "Gate" + Utf8({0xE0100}), "Gate", false},
        {"an ideographic space, which no face has", "Lake" + Utf8({0x3000}), "Lake", false},
        {"a Mongolian variation selector", "Gate" + Utf8({0x180B}), "Gate", false},
        {"a Hangul filler", "Han" + Utf8({0x115F}), "Han", false},
        {"an emoji newer than the library", "Harp" + Utf8({0x1FA89}), "Harp", false},
        {"a letter newer than the library", "Harp" + Utf8({0x10D50}), "Harp", false},
        {"a joiner and a no-break space", "Pub" + Utf8({0x200D}), "Pub" + Utf8({0xA0}), true},
        {"a variation selector", "Pub" + Utf8({0xFE0F}), "Pub", true},
        {"an unassigned ignorable no face has", "Pub" + Utf8({0xFFF0, 0xE0002}), "Pub", false},
        {"canonical equivalents", "Caf\xC3\xA9", "Cafe\xCC\x81", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exchange_file::NameKey(c.a) == exchange_file::NameKey(c.b), c.one);
    }
    for (const uint32_t newer : {0x1FA89u, 0x1FAE9u, 0x2EBF0u, 0x10D50u}) EXPECT_TRUE(exchange_file::DrawsInk(newer));
    for (const uint32_t none : {0xE000u, 0xFFFCu, 0xE0067u, 0x200Du})
        EXPECT_FALSE(exchange_file::DrawsInk(none));
}

// What counts as drawing nothing is what the game's renderer draws, in each
// face and weight a player may choose: nothing where some face holds an
// empty glyph without room, a blank where one gives it room without ink,
// and ink where every face draws ink or the replacement mark.
TEST(NameKey, WhatDrawsNothingIsWhatTheGamesFacesDraw) {
    using testsupport::Utf8;
    const uint32_t samples[] = {
        0x200C, 0x200D, 0xFE00,  0xFE0F, 0xE0100, 0xE01EF, 0x180B, 0x180C, 0x180D, 0x180F, 0x115F, 0x1160,
        0x3164, 0xFFA0, 0xFFFC,  0x034F, 0x17B4,  0xFFF0,  0x2065, 0x00A0, 0x2800, 0x3000, 0x00E9, 'A',
    };
    for (const uint32_t c : samples) {
        bool nothing = false, blank = false;
        for (int face = 1; face <= 4; ++face) {
            fontrender::FontRenderer renderer;
            renderer.SetFace(face);
            for (const int slot : {0, 1}) {  // regular and bold
                fontrender::FontSlot* s = renderer.Slot(slot);
                ASSERT_NE(s, nullptr);
                const fontrender::Glyph& g = s->GetGlyph(c);
                if (g.replaced || (g.w > 0 && g.h > 0)) continue;
                (g.advance > 0.0f ? blank : nothing) = true;
            }
        }
        SCOPED_TRACE(testing::Message() << std::hex << "U+" << c << (nothing ? " nothing" : blank ? " blank" : " ink"));
        const std::string inside = "Ga" + Utf8({c}) + "te";
        EXPECT_EQ(exchange_file::NameKey(inside) == exchange_file::NameKey("Gate"), nothing);
        EXPECT_EQ(exchange_file::NameKey(inside) == exchange_file::NameKey("Ga te"), !nothing && blank);
        if (c != 0x034F && c != 0x17B4) EXPECT_EQ(exchange_file::DrawsInk(c), !nothing && !blank);  // not marks
    }
}

// The duplicate check takes names apart as the key does, and a name made of
// characters newer than the library is a name.
TEST_F(PoiExchangeTest, NamesTheGameDrawsDifferentlyAreNoDuplicates) {
    using testsupport::Flag;
    using testsupport::Utf8;
    Poi(1, "Pub" + Flag("gbwls"), 1, 2);
    Poi(2, Flag(), 1, 2);
    Poi(3, "Harp", 1, 2);
    const std::string names[] = {
        "Pub" + Flag("gbsct"), Flag("gbeng"),    "Harp" + Utf8({0x1FA89}), "Harp" + Utf8({0xE000}),
        Utf8({0x1FA89}),       Utf8({0x1FAE9}), Utf8({0x2EBF0}),          Utf8({0x10D50}),
    };
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]\n";
    std::string file = header;
    for (const std::string& name : names) file += "1;2;" + name + "\n";
    XString detail;
    EXPECT_EQ(Import(file, &detail), poi_exchange::ImportResult::Imported) << detail;
    EXPECT_EQ(std::string(detail), testsupport::Filled(2612118461u, {"8"}));
    EXPECT_EQ(Import(header + "1;2;" + Flag("gbeng") + "\xEF\xB8\x8F\n", &detail), poi_exchange::ImportResult::Duplicate);
}

// Files edited by hand read whole: quotes a name does not need, a header
// indented with a tab, points between line separators, a quote that is a
// part of a name.
TEST_F(PoiExchangeTest, HandEditedFilesReadWhole) {
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]\n";
    const std::pair<std::string, std::string> cases[] = {
        {header + "1;2;\"Bern\"\n", "1:Bern:1.0:2.0"},
        {"\t[ts_pois; latitude; longitude; poi_bez]\n1;2;Bern\n", "1:Bern:1.0:2.0"},
        {header + "1;2;M9\xC2\x85" "3;4;M10\xE2\x80\xA8" "5;6;M11\xE2\x80\xA9",
         "1:M9:1.0:2.0,2:M10:3.0:4.0,3:M11:5.0:6.0"},
        {header + "1;2;\"Big\" Tower\n", "1:\"Big\" Tower:1.0:2.0"},
        // Whitespace around the quotes is no part of the name.
        {header + "1;2;\"Bern\"\t\n3;4;\t\"Hut\"\xC2\xA0\n", "1:Bern:1.0:2.0,2:Hut:3.0:4.0"},
    };
    for (const auto& [file, points] : cases) {
        SCOPED_TRACE(file);
        Fresh();
        XString detail;
        EXPECT_EQ(Import(file, &detail), poi_exchange::ImportResult::Imported) << detail;
        EXPECT_EQ(Points(), points);
    }
}

// Ids are unsigned 32-bit: those of 2^31 and above are read as they are, and
// a file that needs more ids than are left is refused before anything is
// written.
TEST_F(PoiExchangeTest, IdsAreUnsignedUpToTheTopOfTheirSpace) {
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]\n";
    const std::string two = header + "1;2;A\n3;4;B\n";
    auto stored = [this](const char* id, const char* name) {
        Db().Exec(USR_DATA, std::string("INSERT INTO ts_pois (poi_id, poi_bez, latitude, longitude) VALUES (") + id +
                                ", '" + name + "', 0, 0)");
    };
    stored("2147483647", "Low");
    ASSERT_EQ(Import(two), poi_exchange::ImportResult::Imported);
    ASSERT_EQ(Import(header + "5;6;C\n"), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "2147483647:Low:0.0:0.0,2147483648:A:1.0:2.0,2147483649:B:3.0:4.0,2147483650:C:5.0:6.0");
    // The page's export finds the point by the id it reads back.
    LocalDBData db(USR_DATA, true);
    db.DoSQL("SELECT poi_id FROM ts_pois WHERE poi_bez = 'A' ", nullptr, false);
    const uint32_t id = scene_editor::IdOf(db.GetValue(0u, 0));
    EXPECT_EQ(id, 2147483648u);
    EXPECT_EQ(Export(id, "A"), header + "1.00000000;2.00000000;A\n");

    Fresh();
    stored("4294967294", "High");
    XString detail;
    EXPECT_EQ(Import(two, &detail), poi_exchange::ImportResult::Refused);
    EXPECT_EQ(std::string(detail), testsupport::Filled(2612181851u, {"ts_pois", "2", "1"}));
    EXPECT_EQ(Points(), "4294967294:High:0.0:0.0");
    ASSERT_EQ(Import(header + "1;2;A\n"), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Import(header + "1;2;C\n", &detail), poi_exchange::ImportResult::Refused);
    EXPECT_EQ(std::string(detail), testsupport::Filled(2612181851u, {"ts_pois", "1", "0"}));
    EXPECT_EQ(Points(), "4294967294:High:0.0:0.0,4294967295:A:1.0:2.0");
}

// A stopped import writes nothing and says why, whether it was reading or
// writing.
TEST_F(PoiExchangeTest, AStoppedImportSaysSo) {
    Poi(1, "Lake", 1, 2);
    const std::string before = Points();
    std::string many = " [ts_pois; latitude; longitude; poi_bez]\n";
    for (int i = 0; i < 50000; ++i) many += "1;2;P" + std::to_string(i) + "\n";
    const std::string path = std::string(global_get_import_path()) + "many.xpoi";
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << many;

    std::atomic<bool> asked{true};
    const JobStop stopped(asked);
    XString detail;
    EXPECT_EQ(poi_exchange::ImportFile(path, &detail, &stopped), poi_exchange::ImportResult::Failed);
    EXPECT_EQ(std::string(detail), testsupport::Text(2612181865u));

    sqlite3* probe = nullptr;
    ASSERT_EQ(sqlite3_open(Db().DbFile(USR_DATA).c_str(), &probe), SQLITE_OK);
    // The import holds the database's write lock while it writes.
    auto writing = [probe] {
        const int rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc == SQLITE_BUSY;
    };
    Job<std::pair<poi_exchange::ImportResult, XString>> job;
    ASSERT_TRUE(job.Start([path](const JobStop& stop) {
        XString text;
        const auto result = poi_exchange::ImportFile(path, &text, &stop);
        return std::make_pair(result, text);
    }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!writing() && job.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(job.Running());
    job.RequestStop();
    job.Wait();
    sqlite3_close(probe);
    const auto result = job.Take();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->first, poi_exchange::ImportResult::Failed);
    EXPECT_EQ(std::string(result->second), testsupport::Text(2612181865u));
    EXPECT_EQ(Points(), before);
}

TEST_F(PoiExchangeTest, DecimalMarksAndBreakingCharactersReadBack) {
    // A "," installation writes, a "." installation reads.
    Poi(1, "Bay; [north]", -33.5, 151.25);
    global_set_number_style(1);
    const std::string file = Export(1, "Bay; [north]");
    EXPECT_EQ(file, " [ts_pois; latitude; longitude; poi_bez]\n-33,50000000;151,25000000;\"Bay; [north]\"\n");
    Fresh();
    ASSERT_EQ(Import(file), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "1:Bay; [north]:-33.5:151.25");
}

// Every name a point can hold comes back from its own file as it was.
TEST_F(PoiExchangeTest, NamesComeBackWhole) {
    const std::string names[] = {
        "Alps; day 1", "Tour [B]", "[B]", "Gate [A", "x]", "\"Lookout\"", "\"a\"\"b\"", "say \"hi\"", "it's",
        "  Lake  ", " lead", "trail ", "Z\xC3\xBCrich", "\xE6\x9D\xB1\xE4\xBA\xAC; [\xC3\xA9t\xC3\xA9] \"",
        "\xF0\x9F\x8F\x94\xEF\xB8\x8F", "\xD9\x85\xE2\x80\x8C\xD9\x8A",
    };
    int id = 0;
    for (const std::string& name : names) {
        ++id;
        Poi(id, name, 1.25 * id, -2.5 * id);
    }
    const std::string before = Points();
    std::vector<std::string> files;
    for (int i = 1; i <= id; ++i) files.push_back(Export(static_cast<uint32_t>(i), "p"));
    Fresh();
    for (const std::string& file : files) {
        XString detail;
        EXPECT_EQ(Import(file, &detail), poi_exchange::ImportResult::Imported) << file << ": " << detail;
    }
    EXPECT_EQ(Points(), before);
}

TEST_F(PoiExchangeTest, TwoExportsInOneSecondMakeTwoFilesAndNoSelectionNone) {
    Poi(1, "Tower", 3, 4);
    std::string first, second;
    const std::string a = Export(1, "Tower", &first);
    const std::string b = Export(1, "Tower", &second);
    EXPECT_EQ(fs::path(second).filename(), "poi_Tower_20240503_140709_2.xpoi");
    EXPECT_EQ(a, b);
    Fresh();
    EXPECT_EQ(Import(b), poi_exchange::ImportResult::Imported);

    const size_t files = std::distance(fs::directory_iterator(std::string(global_get_export_path())), {});
    XString path;
    EXPECT_EQ(poi_exchange::ExportPoi(0, "", path), poi_exchange::ExportResult::NothingSelected);
    EXPECT_EQ(poi_exchange::ExportPoi(9, "Gone", path), poi_exchange::ExportResult::NothingSelected);
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(std::string(global_get_export_path())), {})),
              files);
}

// An export killed while writing leaves its hidden temporary file: the next
// export into the folder removes it, and none of the player's own files.
TEST_F(PoiExchangeTest, TheNextExportRemovesTemporaryFilesAKilledOneLeft) {
    Poi(1, "Tower", 3, 4);
    const std::string folder = std::string(global_get_export_path());
    fs::create_directories(folder);
    const std::string left = folder + ".poi_Tower_20240503_140709_aB3xZ9.tmp";
    const std::string others[] = {folder + ".notes.tmp", folder + ".notes_123456.tmp",
                                  folder + ".poi_mine.tmp", folder + ".plan_20240503_140709_aB3xZ9.tmp"};
    std::ofstream(left, std::ios::binary) << " [ts_pois; lat";
    for (const std::string& other : others) std::ofstream(other, std::ios::binary) << "mine";
    Export(1, "Tower");
    EXPECT_FALSE(fs::exists(left));
    for (const std::string& other : others) EXPECT_TRUE(fs::exists(other)) << other;
}

// A temporary file another game's export still writes (it holds its lock)
// stays; one nobody holds is a leftover and goes.
TEST_F(PoiExchangeTest, TheNextExportKeepsTemporaryFilesAnotherExportHolds) {
    Poi(1, "Tower", 3, 4);
    const std::string folder = std::string(global_get_export_path());
    fs::create_directories(folder);
    const std::string held = folder + ".poi_Lake_20240503_140709_Hq7Kp2.tmp";
    const std::string left = folder + ".poi_Tower_20240503_140709_aB3xZ9.tmp";
    std::ofstream(held, std::ios::binary) << " [ts_pois; lat";
    std::ofstream(left, std::ios::binary) << " [ts_pois; lat";
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Export(1, "Tower");
    EXPECT_TRUE(fs::exists(held));
    EXPECT_FALSE(fs::exists(left));
    ::close(fd);
    Export(1, "Tower");
    EXPECT_FALSE(fs::exists(held));
}

// Two games export into one folder at once, each many files: every export
// is written whole under its own name, and no temporary file is left.
TEST_F(PoiExchangeTest, TwoGamesExportingIntoOneFolderAtOnceWriteEveryFile) {
    const XString folder = global_get_export_path();
    constexpr int kEach = 40;
    std::atomic<int> written{0};
    const auto read = [](const XString& path) {
        std::ifstream in(std::string(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto game = [&](const std::string& name) {
        for (int i = 0; i < kEach; ++i) {
            XString path;
            const std::string content = name + " " + std::to_string(i);
            if (exchange_file::WriteWholeFile(folder, "poi_" + name + std::to_string(i) + "_20240503_140709.xpoi",
                                              content, path) &&
                read(path) == content)
                ++written;
        }
    };
    std::thread first(game, "First");
    std::thread second(game, "Second");
    first.join();
    second.join();
    EXPECT_EQ(written.load(), 2 * kEach);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(std::string(folder))) {
        EXPECT_EQ(entry.path().extension(), ".xpoi") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, static_cast<size_t>(2 * kEach));
}

}  // namespace
