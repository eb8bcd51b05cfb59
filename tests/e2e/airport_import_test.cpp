// A start with Europe marked imports the sample world's airports from the
// global airports and the custom pack, with their countries; a later start
// reads again only a pack left unfinished, and moves the airports of a pack
// whose folder is gone to the global airports. A refused file and skipped
// airports are shown to the player.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/game_world.h"
#include "simhost/window_host.h"
#include "simhost/input_host.h"

namespace e2e {
namespace {

using AirportImport = GameWorld;

const char kAirports[] =
    "SELECT icao_nr, IFNULL(country_bez, ''), scenery_bez, standard FROM ts_icao_loc INNER JOIN ts_icao_scenery ON "
    "ts_icao_loc.scene_id = ts_icao_scenery.scene_id LEFT JOIN ts_country ON ts_icao_loc.country_id = "
    "ts_country.country_id ORDER BY icao_nr";

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = testsupport::read_file(file.string());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(AirportImport, StartImportsTheSampleAirportsAndASecondStartReadsNoFile) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    const std::vector<Row> airports = Query("world_12.zlt", kAirports);
    EXPECT_EQ(airports, (std::vector<Row>{{"LOAR", "Austria", "Global Airports", "0"},
                                          {"LOWW", "Austria", "Global Airports", "0"},
                                          {"LSGS", "Switzerland", "Global Airports", "0"},
                                          {"LSXB", "Liechtenstein", "Global Airports", "0"},
                                          {"LSZB", "Switzerland", "Global Airports", "0"},
                                          {"LSZG", "Switzerland", "Global Airports", "0"},
                                          {"LSZP", "Switzerland", "LSZP Biel-Kappelen", "0"}}))
        << ErrorLog();
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_runways WHERE rwy_type = 3"), "6");
    const std::string runways = One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_runways");
    UnloadPlugin();

    // Changed files show when they are read again. The custom pack is set
    // back to unfinished: the next start clears it and reads it again; the
    // finished global pack is not read.
    Replace(root_ / "Global Scenery/Global Airports/Earth nav data/apt.dat", "LSZB Bern-Belp",
            "LSZB Bern Changed");
    Replace(root_ / "Custom Scenery/LSZP Biel-Kappelen/Earth nav data/apt.dat", "LSZP Biel-Kappelen",
            "LSZP Biel Changed");
    Exec("world_12.zlt", "UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scenery_bez = ?", {"LSZP Biel-Kappelen"});
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_TRUE(Logged("CheckIfAllIcaoLoaded failed ... ")) << EventLog();
    ASSERT_TRUE(WaitForAirportImport()) << ErrorLog();
    EXPECT_EQ(Query("world_12.zlt", kAirports), airports);
    EXPECT_EQ(Query("world_12.zlt", "SELECT icao_nr, icao_name FROM ts_icao_loc WHERE icao_nr IN ('LSZB', 'LSZP') "
                                    "ORDER BY icao_nr"),
              (std::vector<Row>{{"LSZB", "Bern-Belp"}, {"LSZP", "Biel Changed"}}));
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_runways"), runways);
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");
}

TEST_F(AirportImport, APackWhoseFolderIsGoneHandsItsAirportsToTheGlobalAirports) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    UnloadPlugin();
    Exec("world_12.zlt", "INSERT INTO ts_icao_scenery (scene_id, scenery_bez, fully_loaded) VALUES (99, 'Gone', 0)");
    Exec("world_12.zlt",
         "INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, icao_name, icao_lat, "
         "icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) VALUES (999, 99, 0, 1, 0, 'GONE', 'Gone', "
         "1, 1, '', '', 0, 5)");
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    EXPECT_TRUE(Logged("Zoltair is ready ... ")) << EventLog();
    // Nothing else is left unfinished, so no pack is read again.
    EXPECT_FALSE(Logged("CheckIfAllIcaoLoaded failed ... ")) << EventLog();
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE scenery_bez = 'Gone' OR scene_id = 99"),
              "0");
    EXPECT_EQ(One("world_12.zlt", "SELECT scenery_bez FROM ts_icao_loc INNER JOIN ts_icao_scenery ON "
                                  "ts_icao_loc.scene_id = ts_icao_scenery.scene_id WHERE icao_nr = 'GONE'"),
              "Global Airports");
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery"), "2");
}


// The texts of the last frame, each line of a wrapped text joined to the
// next by a blank.
std::string ShownText() {
    std::string all;
    for (const simhost::windows::DrawnText& t : simhost::windows::drawn_texts()) all += t.text + " ";
    return all;
}

// A file that is refused (the custom pack's, cut short) stores nothing; one
// with an unreadable airport (the global file) stores all others, a NUL in
// a name reading as a blank. The player is told of both over the window the
// game opens for it.
TEST_F(AirportImport, RefusedFilesAndSkippedAirportsAreShownToThePlayer) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog();
    UnloadPlugin();
    MarkContinent("Europe");
    const fs::path global = root_ / "Global Scenery/Global Airports/Earth nav data/apt.dat";
    std::string text = testsupport::read_file(global.string());
    const size_t name = text.find("LSZB Bern-Belp");
    ASSERT_NE(name, std::string::npos);
    text[name + 9] = '\0';
    const size_t header = text.find("1411 1 0 LSZG Grenchen");
    ASSERT_NE(header, std::string::npos);
    text.replace(header, 4, "1411x");
    const auto line = std::count(text.begin(), text.begin() + static_cast<long>(header), '\n') + 1;
    std::ofstream(global, std::ios::binary | std::ios::trunc) << text;
    const fs::path custom = root_ / "Custom Scenery/LSZP Biel-Kappelen/Earth nav data/apt.dat";
    std::string cut = testsupport::read_file(custom.string());
    ASSERT_NE(cut.rfind("\n99"), std::string::npos);
    cut.resize(cut.rfind("\n99") + 1);
    const auto lines = std::count(cut.begin(), cut.end(), '\n');
    std::ofstream(custom, std::ios::binary | std::ios::trunc) << cut;

    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    const std::string skipped = global.string() + ": 1 airports skipped, the first at line " + std::to_string(line) +
                                ": field 1 of row 1 is no number: \"1411x\".";
    const std::string refused = custom.string() + ", line " + std::to_string(lines) + ": the file ends short: no end marker";
    ASSERT_TRUE(RunUntil([&] { return ShownText().find(skipped) != std::string::npos; }, kStartSeconds))
        << ErrorLog() << ShownText() << ::testing::PrintToString(WindowTitles());
    EXPECT_NE(ShownText().find("Airports not loaded"), std::string::npos);
    EXPECT_NE(ShownText().find("their airports were not loaded"), std::string::npos) << ShownText();
    EXPECT_NE(ShownText().find(refused), std::string::npos) << ShownText();
    EXPECT_NE(ShownText().find("the files' other airports were loaded"), std::string::npos) << ShownText();
    EXPECT_EQ(Query("world_12.zlt", "SELECT icao_nr, icao_name, fully_loaded FROM ts_icao_loc INNER JOIN "
                                    "ts_icao_scenery ON ts_icao_loc.scene_id = ts_icao_scenery.scene_id ORDER BY "
                                    "icao_nr"),
              (std::vector<Row>{{"LOAR", "Altlichtenwarth", "1"},
                                {"LOWW", "Wien Schwechat", "1"},
                                {"LSGS", "Sion", "1"},
                                {"LSXB", "[H] Balzers", "1"},
                                {"LSZB", "Bern Belp", "1"}}));
    EXPECT_EQ(One("world_12.zlt", "SELECT fully_loaded FROM ts_icao_scenery WHERE scenery_bez = 'LSZP Biel-Kappelen'"),
              "0");

    // OK closes the notice; it is not shown again in this session.
    const simhost::windows::DrawnText* ok = nullptr;
    for (const simhost::windows::DrawnText& t : simhost::windows::drawn_texts())
        if (t.text == "OK") ok = &t;
    ASSERT_NE(ok, nullptr) << ShownText();
    simhost::input::click(static_cast<int>((ok->left + ok->right) / 2), static_cast<int>((ok->bottom + ok->top) / 2));
    EXPECT_TRUE(RunUntil([&] { return ShownText().find("Airports not loaded") == std::string::npos; }, 10.0))
        << ShownText();
    RunUntil([] { return false; }, 5.0);
    EXPECT_EQ(ShownText().find("Airports not loaded"), std::string::npos);
}

}  // namespace
}  // namespace e2e
