// A game, a user and a location database with the real schema's mission,
// flight, plane, airline, FBO, airport and scene tables, account 1 active,
// the shipped economy installed, and direct SQLite access.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "database/db_test_env.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/schema_support.h"
#include "database/table_defs.h"
#include "game/economy/economy_services.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "support/game_threads.h"
#include "support/install_data.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace missiontest {

// What the driver asks of the shell here.
struct MissionShell : ShellStandIn {
    std::vector<std::string> calls;
    bool IsSkipLocInit() override { return true; }
    void ReInitMissions(XWindow*) override { calls.push_back("ReInitMissions"); }
    void CreateWindowByName(const XString& name, int mode, const DataCont& value, const XString& text) override
    {
        calls.push_back("CreateWindow " + name + " " + std::to_string(mode) + (value.IsNull() ? " null" : " value") +
                        (text.empty() ? "" : " " + text));
    }
};

class MissionTablesEnv : private testsupport::MemoryTempFolder, public dbtest::DbEnv {
public:
    MissionTablesEnv()
    {
        G_WRAPPER::ResetDriverState();
        G_WRAPPER::ResetSettingsState();
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_account, table_def::tb_missions, table_def::tb_missions_req, table_def::tt_missions,
                  table_def::tt_missions_req, table_def::ts_airline, table_def::ts_airline_route,
                  table_def::tt_airline, table_def::tt_airline_route, table_def::tt_missions_legs,
                  table_def::tt_ferry, table_def::tb_flight, table_def::ts_planes, table_def::ts_planes_ownership,
                  table_def::tt_charter, table_def::ts_fbo, table_def::ts_fbo_type_zuord}) {
                handler.CreateTable(game, defs);
            }
        }
        {
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs : {table_def::ts_icao_loc, table_def::ts_country}) {
                handler.CreateTable(loc, defs);
            }
        }
        {
            LocalDBData user(USR_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_scene_locations, table_def::ts_loc_scene_zuord, table_def::ts_object_scenes}) {
                handler.CreateTable(user, defs);
            }
        }
        Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"difficulty", "1"}});
        InstallShellStandIn(&shell);
    }
    ~MissionTablesEnv()
    {
        InstallShellStandIn(nullptr);
        testsupport::end_game_threads();
        G_WRAPPER::ResetSettingsState();
        zclock::UseSystemClocks();
    }

    void Exec(int kind, const std::string& sql) const { testsupport::ExecSqlFile(DbFile(kind), sql); }
    std::string One(int kind, const std::string& sql) const { return schematest::Inspector(DbFile(kind)).One(sql); }
    std::vector<std::vector<std::string>> Rows(int kind, const std::string& sql) const
    {
        return schematest::Inspector(DbFile(kind)).Rows(sql);
    }
    // The values of one column of a query, joined by ",".
    std::string List(int kind, const std::string& sql) const
    {
        std::string out;
        for (const auto& row : Rows(kind, sql)) out += (out.empty() ? "" : ",") + row[0];
        return out;
    }
    // Every row of every table of a database, as text: the state a failed
    // operation must leave alone.
    std::string Dump(int kind) const
    {
        std::string out;
        for (const auto& table : Rows(kind, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            out += table[0] + ":";
            for (const auto& row : Rows(kind, "SELECT * FROM " + table[0] + " ORDER BY 1, 2")) {
                for (const auto& cell : row) out += cell + "|";
                out += ";";
            }
            out += "\n";
        }
        return out;
    }

    // Inserts one row: the given columns as SQL literals, every other column
    // 0 or the empty text by its declared type.
    void Insert(int kind, const std::string& table, const std::map<std::string, std::string>& values) const
    {
        std::string names;
        std::string literals;
        for (const auto& column : Rows(kind, "SELECT name, type FROM pragma_table_info('" + table + "')")) {
            names += (names.empty() ? "" : ",") + column[0];
            const auto given = values.find(column[0]);
            const std::string literal = given != values.end() ? given->second : column[1] == "TEXT" ? "''" : "0";
            literals += (literals.empty() ? "" : ",") + literal;
        }
        Exec(kind, "INSERT INTO " + table + " (" + names + ") VALUES (" + literals + ")");
    }

    // An unlocked FBO of account 1 at a known airport.
    void Fbo(int id, const std::string& icao, double sarRadius = 0.0) const
    {
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", std::to_string(id)}, {"account_id", "1"}, {"icao", "'" + icao + "'"},
                {"sar_radius", std::to_string(sarRadius)}});
        Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"}});
    }

    // A mission with one requirement (req_id = 100 + mission id unless given).
    void Mission(const std::string& table, int id, std::map<std::string, std::string> values, int reqId = 0) const
    {
        values["mission_id"] = std::to_string(id);
        if (values.find("account_id") == values.end()) values["account_id"] = "1";
        if (values.find("date_to") == values.end()) values["date_to"] = "'2999-01-01 00:00:00'";
        Insert(GAME_DATA, table, values);
        const std::string reqTable = table == "tb_missions" ? "tb_missions_req" : "tt_missions_req";
        Insert(GAME_DATA, reqTable,
               {{"req_id", std::to_string(reqId != 0 ? reqId : 100 + id)}, {"mission_id", std::to_string(id)},
                {"req_type_id", "5"}, {"done", "1"}});
    }

    static std::string Ini(const char* section, const char* key)
    {
        DataCont value;
        if (!global_get_ini_value(section, key, &value)) return "<missing>";
        return value.ConvertTo(DC_TEXT).GetString();
    }

    // Lines of error.log that carry the code.
    int ErrorLines(const std::string& code) const
    {
        const std::string log = Read(plugin() + "error.log");
        int n = 0;
        for (size_t at = log.find("[" + code + "]"); at != std::string::npos; at = log.find("[" + code + "]", at + 1))
            ++n;
        return n;
    }

    MissionShell shell;
    EconomyServices economy;
    ScopedSeam<EconomyPort> economy_seam{economy};
};

}  // namespace missiontest
