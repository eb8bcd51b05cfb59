// The ".xpoi" exchange file: one point of interest written by one
// installation and read by another under a new id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/csv.h"
#include "core/language.h"
#include "core/paths.h"
#include "support/filled_text.h"
#include "exchange_test_env.h"
#include "views/settings/poi_exchange.h"

namespace {

namespace fs = std::filesystem;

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

TEST_F(PoiExchangeTest, RefusedFilesInsertNothing) {
    Poi(2, "Lake", 1, 2);
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]\n";
    using R = poi_exchange::ImportResult;
    struct Case {
        const char* what;
        std::string file;
        R result;
        const char* code;
        std::string detail;
    };
    const Case cases[] = {
        {"name exists", header + "5.5;6.5;Lake\n", R::Duplicate, "2006211205", PoiLine(2) + "Lake"},
        {"a name twice in the file", header + "5.5;6.5;Hill\n7.5;8.5;Hill\n", R::Duplicate, "2006211205",
         PoiLine(3) + "Hill"},
        {"no ts_pois block", "[ts_other; a; b]\n1;2\n", R::Refused, "2612159811", testsupport::Text(2612159880u)},
        {"no header", "1;2;3\n", R::Refused, "2612159811", testsupport::Text(2612159880u)},
        {"an empty file", "", R::Refused, "2612159811", testsupport::Text(2612159880u)},
        // The rules of the point: checked before anything is written.
        {"latitude 999", header + "999;6.5;Hill\n", R::Refused, "2612159811", PoiLine(2) + PoiRange("latitude", "-90", "90", "999")},
        {"latitude -999", header + "-999;6.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("latitude", "-90", "90", "-999")},
        {"longitude nan", header + "5.5;nan;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("longitude", "-180", "180", "nan")},
        {"latitude abc", header + "abc;6.5;Hill\n", R::Refused, "2612159811",
         PoiLine(2) + PoiRange("latitude", "-90", "90", "abc")},
        {"empty name", header + "5.5;6.5;\n", R::Refused, "2612159811", PoiLine(2) + testsupport::Filled(2612159854u, {"poi_bez"})},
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
    // A file that cannot be opened is no empty file: it is named unreadable.
    XString why;
    EXPECT_EQ(poi_exchange::ImportFile(std::string(global_get_import_path()) + "gone.xpoi", &why),
              poi_exchange::ImportResult::Unreadable);
    EXPECT_EQ(std::string(why), testsupport::Text(2612118451u));
    EXPECT_EQ(Points(), "2:Lake:1.0:2.0");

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
            EXPECT_EQ(Points(), "2:Lake:1.0:2.0");
            if (c.code) EXPECT_EQ(Db().ErrorLines(c.code), before + 1);
        }
    }
}

TEST_F(PoiExchangeTest, ALatin1NameIsStoredAsUtf8) {
    ASSERT_EQ(Import(" [ts_pois; poi_bez; longitude; latitude]\nZ\xfcrich;8,5;47,25\n"), poi_exchange::ImportResult::Imported);
    EXPECT_EQ(Points(), "1:Z\xc3\xbcrich:47.25:8.5") << "columns by name, a Latin-1 name as UTF-8";
}

// Invisible format characters and direction controls leave a name; the
// joiners and selectors that letters and emoji need stay; line separators
// become blanks.
TEST_F(PoiExchangeTest, InvisibleCharactersLeaveNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xE2\x80\x8BTo\xC2\xADwer\xEF\xBB\xBF", "Tower"},
        {"\xE2\x80\xAEreveR\xE2\x80\xAC \xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8E", "reveR x"},
        {"A\xC2\x9F\xC2\x80" "B", "AB"},
        {"Up\xE2\x80\xA8" "Down\xC2\x85" "End", "Up Down End"},
        {"\xD9\x85\xE2\x80\x8C\xD9\x8A", "\xD9\x85\xE2\x80\x8C\xD9\x8A"},
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80"},
        {"\xC2\xA0Hut\xC2\xA0", "\xC2\xA0Hut\xC2\xA0"},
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

}  // namespace
