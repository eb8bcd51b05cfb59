// The ".xscenes" exchange file: a location with its scenes and objects
// written by one installation and read by another under new ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/filled_text.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/csv.h"
#include "core/paths.h"
#include "exchange_test_env.h"
#include "views/settings/exchange_file.h"
#include "views/settings/scene_exchange.h"

namespace {

namespace fs = std::filesystem;

class SceneExchangeTest : public exchangetest::ExchangeFileTest {
protected:
    // Empty scene tables and the object catalogue.
    SceneExchangeTest() : ExchangeFileTest({table_def::ts_objects, table_def::ts_object_scenes_zuord}, 1773385546 /* 2026-03-13 07:05:46 UTC */) {}

    // A text as an SQL literal.
    static std::string Sql(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    }
    void Object(int id, const std::string& file) {
        Db().Insert(USR_DATA, "ts_objects",
                    {{"obj_id", std::to_string(id)}, {"file_name", Sql(file)}, {"zolt_folder", "'Custom/'"}});
    }
    void Location(int id, const std::string& name, double lat = 46.9, double lon = 7.5) {
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", std::to_string(id)}, {"loc_name", Sql(name)}, {"loc_lat", std::to_string(lat)},
                     {"loc_lon", std::to_string(lon)}, {"auto_load_in_range", "1"}, {"spawn_random_scene", "0"}});
    }
    void Scene(int id, int loc, const std::string& name) {
        Db().Insert(USR_DATA, "ts_object_scenes",
                    {{"scene_id", std::to_string(id)}, {"scene_name", Sql(name)}, {"scene_sound_wav", "'s.wav'"}});
        Db().Insert(USR_DATA, "ts_loc_scene_zuord", {{"scene_id", std::to_string(id)}, {"loc_id", std::to_string(loc)}});
    }
    void Assign(int zuord, int scene, int obj, double x, double z, double y, double rot) {
        Db().Insert(USR_DATA, "ts_object_scenes_zuord",
                    {{"zuord_id", std::to_string(zuord)}, {"scene_id", std::to_string(scene)},
                     {"obj_id", std::to_string(obj)}, {"x_offset", std::to_string(x)}, {"z_offset", std::to_string(z)},
                     {"y_offset", std::to_string(y)}, {"rotate_by", std::to_string(rot)}});
    }

    // Location 3 "Lake Side" with scene 5 (three objects) and scene 9 (two).
    void LakeSide() {
        Object(1, "hut.obj");
        Object(2, "boat.obj");
        Object(3, "tree.obj");
        Location(3, "Lake Side", 46.95, 7.45);
        Scene(5, 3, "Camp");
        Scene(9, 3, "Harbour");
        Assign(1, 5, 1, 1.5, -2.0, 0.0, 90.0);
        Assign(2, 5, 3, 4.0, 4.0, 0.5, 0.0);
        Assign(3, 5, 3, -4.0, 4.0, 0.0, 180.0);
        Assign(4, 9, 2, 10.0, 0.0, -1.0, 270.0);
        Assign(7, 9, 1, 0.0, 12.25, 0.0, 45.0);
    }

    // Exports a location and hands back the file's text.
    std::string Export(uint32_t loc, const std::string& name, std::string* path = nullptr) {
        XString p;
        EXPECT_EQ(scene_exchange::ExportLocation(loc, name, p), scene_exchange::ExportResult::Written);
        if (path) *path = p;
        return Db().Read(p);
    }
    // Writes text into the import folder and imports it.
    scene_exchange::ImportResult Import(const std::string& text, XString* missing = nullptr) {
        // The sound the scenes of these files name is one of the game's.
        fs::create_directories(std::string(global_get_sounds_path()));
        std::ofstream(std::string(global_get_sounds_path()) + "s.wav", std::ios::binary) << "RIFF";
        const std::string path = std::string(global_get_import_path()) + "in.xscenes";
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        XString m;
        const auto r = scene_exchange::ImportFile(path, m);
        if (missing) *missing = m;
        return r;
    }

};

TEST_F(SceneExchangeTest, ALocationMovesToAnotherInstallationUnderNewIds) {
    LakeSide();
    std::string path;
    const std::string file = Export(3, "Lake Side", &path);
    EXPECT_EQ(fs::path(path).filename(), "scene_loc_Lake_Side_20260313_070546.xscenes");
    EXPECT_EQ(fs::path(path).parent_path().string() + "/", std::string(global_get_export_path()));
    EXPECT_EQ(file,
              " [ts_scene_locations; loc_lat; loc_lon; loc_name; auto_load_in_range; spawn_random_scene]\n"
              "46.95000000;7.45000000;Lake Side;1;0\n"
              "[ts_object_scenes; scene_id; scene_name; scene_sound_wav]\n"
              "5;Camp;s.wav\n"
              "[ts_object_scenes_zuord; scene_id; file_name; x_offset; z_offset; y_offset; rotate_by]\n"
              "5;hut.obj;1.50000000;-2.00000000;0.00000000;90.00000000\n"
              "5;tree.obj;4.00000000;4.00000000;0.50000000;0.00000000\n"
              "5;tree.obj;-4.00000000;4.00000000;0.00000000;180.00000000\n"
              "[ts_object_scenes; scene_id; scene_name; scene_sound_wav]\n"
              "9;Harbour;s.wav\n"
              "[ts_object_scenes_zuord; scene_id; file_name; x_offset; z_offset; y_offset; rotate_by]\n"
              "9;boat.obj;10.00000000;0.00000000;-1.00000000;270.00000000\n"
              "9;hut.obj;0.00000000;12.25000000;0.00000000;45.00000000\n")
        << "a new file begins with one blank";

    // The other installation knows the files under other ids and has rows of its own.
    Fresh();
    Object(11, "tree.obj");
    Object(12, "hut.obj");
    Object(13, "boat.obj");
    Location(7, "Home");
    Scene(20, 7, "Old");
    Assign(40, 20, 11, 0, 0, 0, 0);
    ASSERT_EQ(Import(file), scene_exchange::ImportResult::Imported);

    EXPECT_EQ(Db().Rows(USR_DATA, "SELECT loc_id, loc_name, loc_lat, loc_lon, auto_load_in_range, spawn_random_scene "
                                  "FROM ts_scene_locations WHERE loc_id > 7"),
              (std::vector<std::vector<std::string>>{{"8", "Lake Side", "46.95", "7.45", "1", "0"}}));
    EXPECT_EQ(Db().Rows(USR_DATA, "SELECT ts_object_scenes.scene_id, scene_name, loc_id FROM ts_object_scenes "
                                  "JOIN ts_loc_scene_zuord USING (scene_id) WHERE scene_id > 20 ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"21", "Camp", "8"}, {"22", "Harbour", "8"}}));
    // Each object line stored takes the next number: 41-45.
    EXPECT_EQ(Db().Rows(USR_DATA, "SELECT zuord_id, scene_id, obj_id, x_offset, z_offset, y_offset, rotate_by FROM "
                                  "ts_object_scenes_zuord WHERE zuord_id > 40 ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"41", "21", "12", "1.5", "-2.0", "0.0", "90.0"},
                                                     {"42", "21", "11", "4.0", "4.0", "0.5", "0.0"},
                                                     {"43", "21", "11", "-4.0", "4.0", "0.0", "180.0"},
                                                     {"44", "22", "13", "10.0", "0.0", "-1.0", "270.0"},
                                                     {"45", "22", "12", "0.0", "12.25", "0.0", "45.0"}}));

    // The same file again makes an independent copy.
    ASSERT_EQ(Import(file), scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Db().List(USR_DATA, "SELECT loc_id FROM ts_scene_locations ORDER BY 1"), "7,8,9");
    EXPECT_EQ(Db().List(USR_DATA, "SELECT scene_id FROM ts_loc_scene_zuord WHERE loc_id = 9 ORDER BY 1"), "23,24");
}

// Every name a location, a scene or an object file can hold comes back from
// its own file as it was; a line break in a stored name (NEL and the line
// and paragraph separators too) becomes a blank.
TEST_F(SceneExchangeTest, NamesComeBackWhole) {
    const std::string names[] = {
        "Lake; North", "Tour [B]", "[B]", "Gate [A", "x]", "\"Lookout\"", "\"a\"\"b\"", "say \"hi\"", "it's",
        "  Lake  ", " lead", "trail ", "Z\xC3\xBCrich", "\xE6\x9D\xB1\xE4\xBA\xAC; [\xC3\xA9t\xC3\xA9] \"",
    };
    const std::string hut = "hut[1].obj", gate = "Gate [A];\"x\".obj";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Fresh();
        Object(1, hut);
        Object(2, gate);
        Location(3, name);
        Scene(5, 3, name);
        Assign(1, 5, 2, 2.5, 0, 0, 0);
        Assign(2, 5, 1, 1.5, 0, 0, 0);
        const std::string file = Export(3, name);

        Fresh();
        Object(7, gate);
        Object(8, hut);
        XString detail;
        ASSERT_EQ(Import(file, &detail), scene_exchange::ImportResult::Imported) << file << detail;
        EXPECT_EQ(Db().Rows(USR_DATA, "SELECT loc_name, loc_lat, loc_lon, auto_load_in_range FROM ts_scene_locations"),
                  (std::vector<std::vector<std::string>>{{name, "46.9", "7.5", "1"}}));
        EXPECT_EQ(Db().One(USR_DATA, "SELECT scene_name FROM ts_object_scenes"), name);
        EXPECT_EQ(Db().List(USR_DATA, "SELECT x_offset || '/' || obj_id FROM ts_object_scenes_zuord ORDER BY 1"),
                  "1.5/8,2.5/7")
            << "the last object of the file too";
    }

    Fresh();
    Location(3, "Hut\nnorth\r\xE2\x80\xA8" "east\xC2\x85");
    const std::string file = Export(3, "Hut");
    EXPECT_NE(file.find("\n46.90000000;7.50000000;\"Hut north  east \";1;0\n"), std::string::npos) << file;
    EXPECT_EQ(exchange_file::FileName("scene_loc_", "a/../b\\c-d:e.f g", 1773385546, ".xscenes"),
              "scene_loc_abcdef_g_20260313_070546.xscenes");
}

TEST_F(SceneExchangeTest, RealsReadBackUnderEitherDecimalMark) {
    struct Case {
        uint32_t writer_style, reader_style;
        const char* written;
    };
    for (const Case c : {Case{1, 2, "1234,50000000"}, Case{2, 1, "1234.50000000"}}) {
        SCOPED_TRACE(c.written);
        Fresh();
        Object(1, "hut.obj");
        Location(3, "Far");
        Scene(5, 3, "S");
        Assign(1, 5, 1, 1234.5, -0.25, 0, 0);
        global_set_number_style(c.writer_style);
        const std::string file = Export(3, "Far");
        EXPECT_NE(file.find(std::string(";hut.obj;") + c.written + ";"), std::string::npos) << file;

        Fresh();
        Object(1, "hut.obj");
        global_set_number_style(c.reader_style);
        ASSERT_EQ(Import(file), scene_exchange::ImportResult::Imported);
        EXPECT_EQ(Db().One(USR_DATA, "SELECT x_offset || '/' || z_offset FROM ts_object_scenes_zuord"), "1234.5/-0.25");
    }
}

TEST_F(SceneExchangeTest, TwoExportsInOneSecondMakeTwoWholeFiles) {
    LakeSide();
    std::string first, second;
    const std::string a = Export(3, "Lake Side", &first);
    const std::string b = Export(3, "Lake Side", &second);
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(second).filename(), "scene_loc_Lake_Side_20260313_070546_2.xscenes");
    EXPECT_EQ(a, b);
    Fresh();
    Object(1, "hut.obj");
    Object(2, "boat.obj");
    Object(3, "tree.obj");
    EXPECT_EQ(Import(a), scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Import(b), scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Db().List(USR_DATA, "SELECT COUNT(*) FROM ts_object_scenes_zuord"), "10");
}

// A name too long for a file name is cut after its last whole character
// that fits with the stamp, the temporary name's additions and a number.
TEST_F(SceneExchangeTest, ALongNameIsCutOnACharacterBoundary) {
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
    Location(3, "a" + euros);
    std::string first, second;
    Export(3, "a" + euros, &first);
    Export(3, "a" + euros, &second);
    const std::string kept = "scene_loc_a" + euros.substr(0, 3 * 71) + "_20260313_070546";
    EXPECT_EQ(fs::path(first).filename(), kept + ".xscenes");
    EXPECT_EQ(fs::path(second).filename(), kept + "_2.xscenes");
    // Nor one the player sees, a letter with its accent: where the bytes
    // cut the accent off, the letter goes too.
    std::string accented;
    for (int i = 0; i < 100; ++i) accented += "e\xCC\x81";
    Location(4, "ab" + accented);
    std::string third;
    Export(4, "ab" + accented, &third);
    EXPECT_EQ(fs::path(third).filename(), "scene_loc_ab" + accented.substr(0, 3 * 71) + "_20260313_070546.xscenes");
}

TEST_F(SceneExchangeTest, NothingSelectedWritesNoFile) {
    XString path;
    EXPECT_EQ(scene_exchange::ExportLocation(0, "", path), scene_exchange::ExportResult::NothingSelected);
    EXPECT_FALSE(fs::exists(std::string(global_get_export_path())) &&
                 !fs::is_empty(std::string(global_get_export_path())));
}

using testsupport::Filled;
using testsupport::Text;
std::string Line(int n) { return Filled(2612159851u, {std::to_string(n)}); }
// "<column> must be a [whole ]number from <min> to <max>, not "<given>"."
std::string Range(bool whole, const std::string& column, const std::string& min, const std::string& max,
                  const std::string& given) {
    return Filled(whole ? 2612159852u : 2612159853u, {column, min, max, given});
}

// A text of ASCII as UTF-16LE, with its byte order mark.
std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) out += {c, '\0'};
    return out;
}

TEST_F(SceneExchangeTest, RefusedFilesChangeNothing) {
    Object(1, "hut.obj");
    Location(1, "Here");
    const std::string locHeader =
        " [ts_scene_locations; loc_lat; loc_lon; loc_name; auto_load_in_range; spawn_random_scene]\n";
    const std::string loc = locHeader + "1.5;2.5;There;1;0\n";
    const std::string sceneHeader = "[ts_object_scenes; scene_id; scene_name; scene_sound_wav]\n";
    const std::string scene = sceneHeader + "4;S;\n";
    const std::string objects = "[ts_object_scenes_zuord; scene_id; file_name; x_offset; z_offset; y_offset; rotate_by]\n";
    using R = scene_exchange::ImportResult;
    struct Case {
        const char* what;
        std::string file;
        R result;
        const char* code;
        std::string detail;
    };
    const Case cases[] = {
        {"unknown object", loc + scene + objects + "4;ghost.obj;0;0;0;0\n4;hut.obj;0;0;0;0\n4;gone.obj;0;0;0;0\n",
         R::MissingObjects, nullptr, "ghost.obj\ngone.obj\n"},
        {"a missing object placed twice", loc + scene + objects + "4;ghost.obj;0;0;0;0\n4;ghost.obj;1;1;0;0\n",
         R::MissingObjects, nullptr, "ghost.obj\n"},
        {"no location", scene + objects + "4;hut.obj;0;0;0;0\n", R::Refused, "2006202209", Text(2612159865u)},
        {"two locations", loc + "1;2;Again;1;0\n", R::Refused, "2612159810", Line(3) + Text(2612159866u)},
        {"misspelt column", " [ts_scene_locations; loc_lat; loc_lon; loc_nam; auto_load_in_range; spawn_random_scene]\n"
                            "1.5;2.5;There;1;0\n",
         R::Refused, "2612159810", Line(2) + Filled(2612159863u, {"loc_name"})},
        {"latitude 999", locHeader + "999;2.5;There;1;0\n", R::Refused, "2612159810",
         Line(2) + Range(false, "loc_lat", "-90", "90", "999")},
        {"longitude nan", locHeader + "1.5;nan;There;1;0\n", R::Refused, "2612159810",
         Line(2) + Range(false, "loc_lon", "-180", "180", "nan")},
        {"name in the latitude", locHeader + "There;1.5;2.5;1;0\n", R::Refused, "2612159810",
         Line(2) + Range(false, "loc_lat", "-90", "90", "There")},
        {"flag 2", locHeader + "1.5;2.5;There;2;0\n", R::Refused, "2612159810",
         Line(2) + Range(true, "auto_load_in_range", "0", "1", "2")},
        {"short line", loc + sceneHeader + "4\n", R::Refused, "2612159810", Line(4) + Text(2612159864u)},
        {"scene id 1e20", loc + sceneHeader + "1e20;S;\n", R::Refused, "2612159810",
         Line(4) + Range(true, "scene_id", "1", "4294967295", "1e20")},
        {"scene id twice", loc + scene + "4;T;\n", R::Refused, "2612159810", Line(5) + Filled(2612159868u, {"4"})},
        {"object of no scene", loc + scene + objects + "5;hut.obj;0;0;0;0\n", R::Refused, "2612159810",
         Line(6) + Text(2612159867u)},
        {"offset inf", loc + scene + objects + "4;hut.obj;inf;0;0;0\n", R::Refused, "2612159810",
         Line(6) + Range(false, "x_offset", "-100000", "100000", "inf")},
        {"rotation 400", loc + scene + objects + "4;hut.obj;0;0;0;400\n", R::Refused, "2612159810",
         Line(6) + Range(false, "rotate_by", "-360", "360", "400")},
        // Names: a sound is a bare file name; names are bounded.
        {"sound outside its folder", loc + sceneHeader + "4;S;../../../etc/passwd\n", R::Refused, "2612159810",
         Line(4) + Filled(2612159856u, {"scene_sound_wav", "../../../etc/passwd"})},
        {"sound in a sub-folder", loc + sceneHeader + "4;S;sub/s.wav\n", R::Refused, "2612159810",
         Line(4) + Filled(2612159856u, {"scene_sound_wav", "sub/s.wav"})},
        {"name too long", locHeader + "1.5;2.5;" + std::string(201, 'n') + ";1;0\n", R::Refused, "2612159810",
         Line(2) + Filled(2612159855u, {"loc_name", "200"})},
        // The reader's limits and the lines it cannot read whole, with the line.
        {"a line too long", locHeader + std::string(kCsvMaxLineBytes + 1, '1') + "\n", R::Refused, "2612159810",
         Line(2) + Filled(2612159859u, {std::to_string(kCsvMaxLineBytes)})},
        {"a field past the columns", locHeader + "1.5;2.5;There;1;0;north\n", R::Refused, "2612159810",
         Line(2) + Filled(2612181862u, {"north"})},
        {"a quote that does not close", locHeader + "1.5;2.5;\"There;1;0\n", R::Refused, "2612159810",
         Line(2) + Filled(2612181860u, {"\"There;1;0"})},
        {"UTF-16 with a stray byte at the end", Utf16(loc + sceneHeader) + "4", R::Refused, "2612159810",
         Line(4) + Text(2612181864u)},
    };
    const std::string before = Db().Dump(USR_DATA);
    // Once with the language library and once without it: the verdicts are
    // the same, and the reasons fall back to the English texts.
    for (const bool library : {true, false}) {
        SCOPED_TRACE(library ? "with the language library" : "without the language library");
        if (!library) global_free_language_library();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            XString detail;
            EXPECT_EQ(Import(c.file, &detail), c.result);
            EXPECT_EQ(std::string(detail), c.detail);
            if (c.code) {
                EXPECT_GE(Db().ErrorLines(c.code), 1);
            }
            EXPECT_EQ(Db().Dump(USR_DATA), before);
        }
    }
}

// Ids grow by the rows stored, whatever the number of scenes; a file that
// needs more ids than a table has left is refused before anything is
// written.
TEST_F(SceneExchangeTest, IdsGrowByTheRowsStoredAndNeverWrap) {
    Object(1, "hut.obj");
    // 40 scenes of 3 objects each, their lines after all scenes.
    std::string file = " [ts_scene_locations; loc_lat; loc_lon; loc_name; auto_load_in_range; spawn_random_scene]\n"
                       "1.5;2.5;Many;1;0\n[ts_object_scenes; scene_id; scene_name; scene_sound_wav]\n";
    std::string objects = "[ts_object_scenes_zuord; scene_id; file_name; x_offset; z_offset; y_offset; rotate_by]\n";
    for (int s = 1; s <= 40; ++s) {
        file += std::to_string(s) + ";S" + std::to_string(s) + ";\n";
        for (int o = 0; o < 3; ++o) objects += std::to_string(s) + ";hut.obj;" + std::to_string(o) + ";0;0;0\n";
    }
    file += objects;
    Location(2, "Home");
    Scene(7, 2, "Old");
    Assign(30, 7, 1, 0, 0, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(Import(file), scene_exchange::ImportResult::Imported);
        const std::string from = std::to_string(30 + pass * 120);
        EXPECT_EQ(Db().One(USR_DATA, "SELECT COUNT(*) || ':' || MIN(zuord_id) || '-' || MAX(zuord_id) FROM "
                                     "ts_object_scenes_zuord WHERE zuord_id > " + from),
                  "120:" + std::to_string(31 + pass * 120) + "-" + std::to_string(150 + pass * 120));
        // Each scene keeps its own lines: scene n holds the offsets 0, 1, 2.
        EXPECT_EQ(Db().One(USR_DATA, "SELECT COUNT(*) FROM ts_object_scenes_zuord z JOIN ts_object_scenes s USING "
                                     "(scene_id) WHERE z.zuord_id > " + from + " AND s.scene_name = 'S' || "
                                     "(z.scene_id - " + std::to_string(7 + pass * 40) + ")"),
                  "120");
    }
    EXPECT_EQ(Db().One(USR_DATA, "SELECT MAX(scene_id) || '/' || MAX(loc_id) FROM ts_loc_scene_zuord"), "87/4");

    // Near the end of the unsigned 32-bit ids: each table's last free ids.
    auto placed = [](uint64_t id) {
        return "INSERT INTO ts_object_scenes_zuord (zuord_id, scene_id, obj_id, x_offset, z_offset, y_offset, "
               "rotate_by) VALUES (" + std::to_string(id) + ", 7, 1, 0, 0, 0, 0)";
    };
    struct Case {
        const char* table;
        std::string sql;  // raises the table's highest id
        std::string left, needed;
    };
    const Case cases[] = {
        {"ts_object_scenes_zuord",
         placed(4294967176), "119", "120"},
        {"ts_object_scenes", "INSERT INTO ts_object_scenes (scene_id, scene_name, scene_sound_wav) VALUES (4294967256, 'High', '')", "39",
         "40"},
        {"ts_scene_locations", "INSERT INTO ts_scene_locations (loc_id, loc_name, loc_lat, loc_lon, auto_load_in_range, spawn_random_scene) "
         "VALUES (4294967295, 'Last', 1, 2, 0, 0)", "0",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Fresh();
        Object(1, "hut.obj");
        Db().Exec(USR_DATA, c.sql);
        const std::string before = Db().Dump(USR_DATA);
        XString detail;
        EXPECT_EQ(Import(file, &detail), scene_exchange::ImportResult::Refused);
        EXPECT_EQ(std::string(detail), Filled(2612181851u, {c.table, c.needed, c.left}));
        EXPECT_EQ(Db().Dump(USR_DATA), before);
    }
    // One id left over is enough.
    Fresh();
    Object(1, "hut.obj");
    Db().Exec(USR_DATA, placed(4294967175));
    ASSERT_EQ(Import(file), scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Db().One(USR_DATA, "SELECT MAX(zuord_id) FROM ts_object_scenes_zuord"), "4294967295");
}

// Columns are read by their names, in any order.
TEST_F(SceneExchangeTest, ColumnsInAnotherOrder) {
    Object(1, "hut.obj");
    ASSERT_EQ(Import("[ts_scene_locations; loc_name; spawn_random_scene; loc_lon; auto_load_in_range; loc_lat]\n"
                     "Z\xfcrich;1;7.5;0;46.5\n"
                     "[ts_object_scenes; scene_sound_wav; scene_name; scene_id]\n"
                     "s.wav;S;4\n"
                     "[ts_object_scenes_zuord; rotate_by; y_offset; z_offset; x_offset; file_name; scene_id]\n"
                     "90;3;2;1;hut.obj;4\n"),
              scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Db().One(USR_DATA, "SELECT loc_name || '/' || loc_lat || '/' || loc_lon || '/' || auto_load_in_range || "
                                 "'/' || spawn_random_scene FROM ts_scene_locations"),
              "Z\xc3\xbcrich/46.5/7.5/0/1")
        << "a Latin-1 name is stored as UTF-8";
    EXPECT_EQ(Db().One(USR_DATA, "SELECT scene_name || '/' || scene_sound_wav FROM ts_object_scenes"), "S/s.wav");
    EXPECT_EQ(Db().One(USR_DATA, "SELECT x_offset || '/' || z_offset || '/' || y_offset || '/' || rotate_by FROM "
                                 "ts_object_scenes_zuord"),
              "1.0/2.0/3.0/90.0");
}

// A sound this installation lacks is stored by its name.
TEST_F(SceneExchangeTest, ASoundNotAmongTheGamesSoundsIsStoredByItsName) {
    ASSERT_EQ(Import("[ts_scene_locations; loc_lat; loc_lon; loc_name; auto_load_in_range; spawn_random_scene]\n"
                     "46.5;7.5;Camp;0;1\n"
                     "[ts_object_scenes; scene_id; scene_name; scene_sound_wav]\n"
                     "4;S;thunder.wav\n"),
              scene_exchange::ImportResult::Imported);
    EXPECT_EQ(Db().One(USR_DATA, "SELECT scene_name || '/' || scene_sound_wav FROM ts_object_scenes"), "S/thunder.wav");
}

// Every location the editor holds comes back from its own file as it was:
// without scenes, with a scene without objects or sound, with objects.
TEST_F(SceneExchangeTest, EveryExportedLocationImportsToTheSameRows) {
    auto build = [this] {
        LakeSide();
        Location(4, "Empty Field", -33.86785, 151.20732);
        Location(6, "Bare Camp", 0.5, -179.25);
        Db().Insert(USR_DATA, "ts_object_scenes", {{"scene_id", "11"}, {"scene_name", "'Quiet'"}});
        Db().Insert(USR_DATA, "ts_loc_scene_zuord", {{"scene_id", "11"}, {"loc_id", "6"}});
    };
    // A location's rows without their ids, in a stable order.
    auto rows = [this](int loc) {
        const std::string id = std::to_string(loc);
        return Db().List(USR_DATA, "SELECT loc_name || '/' || loc_lat || '/' || loc_lon || '/' || auto_load_in_range || "
                                   "'/' || spawn_random_scene FROM ts_scene_locations WHERE loc_id = " + id) +
               "|" +
               Db().List(USR_DATA, "SELECT scene_name || '/' || IFNULL(scene_sound_wav, '<null>') FROM ts_object_scenes "
                                   "JOIN ts_loc_scene_zuord USING (scene_id) WHERE loc_id = " + id +
                                   " ORDER BY scene_name") +
               "|" +
               Db().List(USR_DATA, "SELECT scene_name || '/' || file_name || '/' || x_offset || '/' || z_offset || '/' "
                                   "|| y_offset || '/' || ts_object_scenes_zuord.rotate_by FROM ts_object_scenes_zuord JOIN ts_objects USING "
                                   "(obj_id) JOIN ts_object_scenes USING (scene_id) JOIN ts_loc_scene_zuord USING "
                                   "(scene_id) WHERE loc_id = " + id + " ORDER BY 1");
    };
    for (const int loc : {3, 4, 6}) {
        SCOPED_TRACE(loc);
        Fresh();
        build();
        const std::string original = rows(loc);
        const std::string file = Export(static_cast<uint32_t>(loc), "L");
        Fresh();
        Object(1, "hut.obj");
        Object(2, "boat.obj");
        Object(3, "tree.obj");
        XString detail;
        ASSERT_EQ(Import(file, &detail), scene_exchange::ImportResult::Imported) << detail;
        EXPECT_EQ(rows(1), original);
    }
}

}  // namespace
