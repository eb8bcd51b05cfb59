// A start with Europe marked imports the sample world's airports from the
// global airports and the custom pack, with their countries; a later start
// reads again only a pack left unfinished, and moves the airports of a pack
// whose folder is gone to the global airports.
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/game_world.h"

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

}  // namespace
}  // namespace e2e
