// The placement tests' world: the fixture airports plus "RAMP" (47.5 N,
// 8.5 E, one ramp start of a chosen heading) and "BARE" (no ramp start), the
// aircraft, ownership and charter tables, and account 1 active.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "location_fixture.h"
#include "support/plane_rows.h"

namespace gametest {

class PlacementTest : public LocationTest {
protected:
    static constexpr double kRampLat = 47.5012;
    static constexpr double kRampLon = 8.5023;

    void SetUp() override {
        LocationTest::SetUp();
        {
            LocalDBData game(GAME_DATA, true);
            DatabaseHandler handler;
            for (const TableFieldDef* defs :
                 {table_def::ts_planes, table_def::ts_planes_ownership, table_def::tt_charter}) {
                handler.CreateTable(game, defs);
            }
        }
        add_airport(500, "RAMP", 47.5, 8.5);
        add_airport(501, "BARE", 46.0, 7.0);
    }

    // The one ramp start of RAMP.
    void ramp_heading(double heading) {
        std::ostringstream sql;
        sql.precision(12);
        sql << "DELETE FROM ts_icao_rampstarts WHERE icao_id = 500;"
            << "INSERT INTO ts_icao_rampstarts VALUES (9000, 500, 1, " << kRampLat << ", " << kRampLon << ", "
            << heading << ", 'R', 'tie_down', 'props|jets|turboprops|heavy', 'ABCDEF')";
        exec(LOC_DATA, sql.str());
    }

    static void plane(int id, const testsupport::PlaneColumns& given) { testsupport::AddPlaneRow(id, given); }

    // One row of a game table: the given columns as SQL literals, every other
    // column 0 or the empty text by its declared type.
    static void insert(const std::string& table, const std::map<std::string, std::string>& values) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT name, type FROM pragma_table_info('" + table + "')");
        std::string names;
        std::string literals;
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
            const std::string name = db.GetValue(0u, r).GetString();
            const auto given = values.find(name);
            const std::string literal = given != values.end()                      ? given->second
                                        : db.GetValue(1u, r).GetString() == "TEXT" ? "''"
                                                                                   : "0";
            names += (names.empty() ? "" : ",") + name;
            literals += (literals.empty() ? "" : ",") + literal;
        }
        LocalDBData w(GAME_DATA, true);
        w.DoSQL("INSERT INTO " + table + " (" + names + ") VALUES (" + literals + ")");
    }

    static void owned(int ownerId, int planeId, double lat, double lon, double bearing,
                      const std::string& icao, int account = 1) {
        insert("ts_planes_ownership", {{"owner_id", std::to_string(ownerId)},
                                       {"plane_id", std::to_string(planeId)},
                                       {"account_id", std::to_string(account)},
                                       {"act_lat", num(lat)},
                                       {"act_lon", num(lon)},
                                       {"act_bearing", num(bearing)},
                                       {"act_icao", "'" + icao + "'"}});
    }
    static void chartered(int charterId, int planeId, double lat, double lon, double bearing,
                          const std::string& icao, int account = 1) {
        insert("tt_charter", {{"charter_id", std::to_string(charterId)},
                              {"plane_id", std::to_string(planeId)},
                              {"account_id", std::to_string(account)},
                              {"act_lat", num(lat)},
                              {"act_lon", num(lon)},
                              {"act_bearing", num(bearing)},
                              {"act_icao", "'" + icao + "'"},
                              {"home_icao", "'LSZB'"}});
    }

    static std::string num(double v) {
        std::ostringstream out;
        out.precision(12);
        out << v;
        return out.str();
    }
};

}  // namespace gametest
