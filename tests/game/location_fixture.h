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
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::ostringstream sql;
        sql.precision(12);
        std::string line;
        uint32_t id = 0;
        bool haveRef = false;
        int rampId = 0, nodeId = 0, linkId = 0, rwyId = 0;
        auto setRef = [&](double lat, double lon) {
            if (haveRef) return;
            haveRef = true;
            sql << "UPDATE ts_icao_loc SET icao_lat = " << lat << ", icao_lon = " << lon << " WHERE icao_id = " << id
                << ";";
        };
        auto runway = [&](double la, double loa, double lb, double lob, int type, const std::string& name,
                          double width, int surface, int lights) {
            sql << "INSERT INTO ts_icao_runways VALUES (" << ++rwyId << ", " << id << ", " << la << ", " << loa
                << ", " << lb << ", " << lob << ", " << global_get_bearing(la, loa, lb, lob) << ", "
                << global_get_bearing(lb, lob, la, loa) << ", " << type << ", '" << name << "', " << width << ", "
                << lights << ", " << surface << ");";
            setRef((la + lb) / 2.0, (loa + lob) / 2.0);
        };
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::vector<std::string> w;
            for (std::string s; f >> s;) w.push_back(s);
            if (w.empty()) continue;
            const std::string& code = w[0];
            if ((code == "1" || code == "16" || code == "17") && w.size() >= 5) {
                ++id;
                haveRef = false;
                const std::string icao = w[4];
                const int country = icao.rfind("LS", 0) == 0 ? 756 : 40;
                const int size = code == "17" ? 9 : 3;
                sql << "INSERT INTO ts_icao_loc VALUES (" << id << ", 1, " << country << ", " << size << ", 0, '"
                    << icao << "', '" << icao << "', 0, 0, '', '', " << w[1] << ", 0);";
                ids_[icao] = id;
            } else if (code == "100" && w.size() >= 20) {
                runway(std::stod(w[9]), std::stod(w[10]), std::stod(w[18]), std::stod(w[19]), 1,
                       w[8] + "/" + w[17], std::stod(w[1]), std::stoi(w[2]), std::stoi(w[6]));
            } else if (code == "102" && w.size() >= 8) {
                // A helipad from its centre, heading and length.
                const double lat = std::stod(w[2]), lon = std::stod(w[3]), heading = std::stod(w[4]);
                const double half = std::stod(w[5]) / 2000.0;
                double la, loa, lb, lob;
                global_get_destination(lat, lon, half, global_add_angle(heading, 180.0), la, loa);
                global_get_destination(lat, lon, half, heading, lb, lob);
                runway(la, loa, lb, lob, 3, w[1], std::stod(w[6]), std::stoi(w[7]), 0);
            } else if (code == "15" && w.size() >= 5) {
                std::string name = w[4];
                for (size_t i = 5; i < w.size(); ++i) name += " " + w[i];
                sql << "INSERT INTO ts_icao_rampstarts VALUES (" << ++rampId << ", " << id << ", 1, " << w[1] << ", "
                    << w[2] << ", " << w[3] << ", '" << name << "', '', '', '');";
            } else if (code == "1201" && w.size() >= 6) {
                sql << "INSERT INTO ts_icao_taxi_nodes VALUES (" << ++nodeId << ", " << id << ", 1, " << w[1] << ", "
                    << w[2] << ", " << w[4] << ", '" << w[3] << "', '" << w[5] << "');";
            } else if (code == "1202" && w.size() >= 3) {
                sql << "INSERT INTO ts_icao_taxi_nodes_zuord VALUES (" << ++linkId << ", " << id << ", " << w[1]
                    << ", " << w[2] << ");";
            }
        }
        exec(LOC_DATA, sql.str());
    }

    std::map<std::string, uint32_t> ids_;
};

}  // namespace gametest
