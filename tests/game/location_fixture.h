// A game-driver test with a location database made from the airport data
// excerpt in tests/fixtures/locations/apt.dat, the FBO tables of the game
// database and an active account.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/geo.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "location_fixture_sql.h"
#include "support/install_data.h"

namespace gametest {

class LocationTest : private testsupport::MemoryTempFolder, public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        {
            // The location database's file follows the version.
            global_set_xp_version(xp_version_);
            testsupport::forget_path_caches();
        }
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_icao_loc, table_def::ts_icao_runways, table_def::ts_icao_rampstarts,
                  table_def::ts_icao_taxi_nodes, table_def::ts_icao_taxi_nodes_zuord, table_def::ts_icao_scenery,
                  table_def::ts_country, table_def::ts_continent, table_def::ts_citie_cities}) {
                handler.CreateTable(loc, defs);
            }
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::ts_fbo);
            handler.CreateTable(game, table_def::ts_fbo_type_zuord);
        }
        exec(LOC_DATA,
             "INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1, 'Europe', 0);"
             "INSERT INTO ts_country (country_id, continent_id, country_citie_id, subregion_id, country_kz, country_bez) "
             "VALUES (756, 1, 0, 0, 'CHE', 'Switzerland'), (40, 1, 0, 0, 'AUT', 'Austria');"
             "INSERT INTO ts_icao_scenery (scene_id, scenery_bez, fully_loaded) VALUES (1, 'Global Airports', 1);");
        LoadAirports(testsupport::source_dir() / "tests/fixtures/locations/apt.dat");
        G_WRAPPER::SetActiveAccountId(1);
    }
    void TearDown() override {
        G_WRAPPER::SetActiveAccountId(0);
        GameTest::TearDown();
    }

    static void exec(uint32_t kind, const std::string& sql) {
        XString path;
        global_get_db_file_path(kind, path);
        testsupport::ExecSqlFile(path, sql);
    }
    static std::string one(uint32_t kind, const std::string& sql) {
        LocalDBData db(kind, true);
        db.DoSQL(sql);
        return db.HasRow(0) ? db.GetValue(0u, 0).GetPlainText() : std::string();
    }

    int xp_version_ = 12000;  // the simulator version of the test

    // The id the fixture gave the airport.
    uint32_t icao_id(const std::string& icao) const { return ids_.at(icao); }

    // Statements of the SQL log that contain the text (the log is on).
    int sql_count(const std::string& part) const {
        std::istringstream in(read(plugin_dir() + "sql.log"));
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.find(part) != std::string::npos;
        return n;
    }
    void sql_log_on() const {
        std::filesystem::remove(plugin_dir() + "sql.log");
        LocalDBData::SetSqlLogDefault(true);
    }
    static void sql_log_off() { LocalDBData::SetSqlLogDefault(false); }

    // One airport row with everything else empty.
    void add_airport(uint32_t id, const std::string& icao, double lat, double lon, int size = 3) {
        std::ostringstream sql;
        sql.precision(12);
        sql << "INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, icao_name, "
               "icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) VALUES ("
            << id << ", 1, 756, " << size << ", 0, '" << icao << "', '" << icao << "', " << lat << ", " << lon
            << ", '', '', 0, 0)";
        exec(LOC_DATA, sql.str());
        ids_[icao] = id;
    }

private:
    void LoadAirports(const std::filesystem::path& file) {
        const std::string sql = AirportFixtureSql(file, ids_);
        ASSERT_FALSE(sql.empty()) << file;
        exec(LOC_DATA, sql);
    }

    std::map<std::string, uint32_t> ids_;
};

}  // namespace gametest
