// A start with Europe marked imports the sample world's airports from the
// global airports and the custom pack, with their countries; a later start
// reads no apt.dat again.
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
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    UnloadPlugin();
    const std::string world = Database("world_12.zlt").string();
    testsupport::ExecSqlFile(world,
                             "UPDATE ts_continent SET to_load = CASE WHEN continent_bez = 'Europe' THEN 1 ELSE 0 END");

    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(RunUntil(
        [this] { return One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_scenery WHERE fully_loaded = 0") == "0"; },
        120.0))
        << ErrorLog();
    const std::vector<Row> airports = Query("world_12.zlt", kAirports);
    EXPECT_EQ(airports, (std::vector<Row>{{"LSGS", "Switzerland", "Global Airports", "0"},
                                          {"LSXB", "Liechtenstein", "Global Airports", "0"},
                                          {"LSZB", "Switzerland", "Global Airports", "0"},
                                          {"LSZG", "Switzerland", "Global Airports", "0"},
                                          {"LSZP", "Switzerland", "LSZP Biel-Kappelen", "0"}}))
        << ErrorLog();
    EXPECT_EQ(One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_runways WHERE rwy_type = 3"), "6");
    UnloadPlugin();

    // Changed files would show if they were read again. A pack left
    // unfinished (with no files) is cleared by the next import: the sign
    // that it ran.
    Replace(root_ / "Global Scenery/Global Airports/Earth nav data/apt.dat", "LSZB Bern-Belp",
            "LSZB Bern Changed");
    Replace(root_ / "Custom Scenery/LSZP Biel-Kappelen/Earth nav data/apt.dat", "LSZP Biel-Kappelen",
            "LSZP Biel Changed");
    const std::string names = One("world_12.zlt", "SELECT GROUP_CONCAT(icao_name, ',') FROM ts_icao_loc");
    testsupport::ExecSqlFile(world,
                             "INSERT INTO ts_icao_scenery (scene_id, scenery_bez, fully_loaded) VALUES (99,'Gone',0);"
                             "INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, "
                             "icao_name, icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) "
                             "VALUES (999,99,0,1,0,'GONE','Gone',1,1,'','',0,5)");
    LoadPlugin();
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(
        RunUntil([this] { return One("world_12.zlt", "SELECT COUNT(*) FROM ts_icao_loc WHERE scene_id = 99") == "0"; },
                 120.0))
        << ErrorLog();
    EXPECT_EQ(Query("world_12.zlt", kAirports), airports);
    EXPECT_EQ(One("world_12.zlt", "SELECT GROUP_CONCAT(icao_name, ',') FROM ts_icao_loc"), names);
}

}  // namespace
}  // namespace e2e
