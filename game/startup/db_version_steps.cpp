// One-off data fixes of the program versions between the stored database
// version and the current one.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"

namespace {

bool Below(const char* version)
{
    return G_WRAPPER::LastVersLower(version);
}

void Exec(LocalDBData& db, const std::string& sql, std::initializer_list<DataCont> values = {})
{
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, values.size() == 0 ? nullptr : &params, false);
}

void SetIni(const char* section, const char* key, DataCont value)
{
    if (!global_set_ini_value(section, key, value)) {
        throw ErrorList(2612141101u, XString(std::string("Configuration not written: ") + section + " " + key));
    }
}

// The stored aircraft fingerprints are cleared.
void FingerprintReset(LocalDBData& game)
{
    Exec(game, "UPDATE ts_planes SET aircr_hash = '' ");
    SetIni("SETTINGS", "sync_aircraft", DataCont(1));
}

// Every registered scenery pack counts as not yet imported.
void SceneryReset(LocalDBData& loc)
{
    Exec(loc, "UPDATE ts_icao_scenery SET fully_loaded = 0 ");
}

void MapDisplayDefaults()
{
    const std::pair<const char*, int> keys[] = {{"map_show_airplanes", 1}, {"map_show_caption", 1},
                                                {"map_show_cities", 0},    {"map_show_runways", 0},
                                                {"map_show_helipad", 1},   {"map_show_waterway", 0},
                                                {"map_show_land", 1}};
    for (const auto& [key, value] : keys) {
        SetIni("SETTINGS", key, DataCont(value));
    }
}

bool Added(const std::vector<std::string>& added, const char* column)
{
    return std::find(added.begin(), added.end(), column) != added.end();
}

// Drops the table and creates it empty, in one transaction.
void DropAndCreate(DatabaseHandler& handler, LocalDBData& db, const TableFieldDef* defs)
{
    db.BeginTrans();
    try {
        Exec(db, std::string("DROP TABLE ") + defs[0].table);
        handler.CreateTable(db, defs);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

void NumberCharters(LocalDBData& db)
{
    Exec(db, "SELECT charter_id FROM tt_charter ");
    if (!db.HasRow(0) || db.GetValue(0, 0).GetUInt() != 0) {
        return;
    }
    Exec(db, "SELECT plane_id, account_id, act_icao, home_icao FROM tt_charter ");
    std::vector<std::vector<DataCont>> rows;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        rows.push_back({db.GetValue(0, r), db.GetValue(1, r), db.GetValue(2, r), db.GetValue(3, r)});
    }
    db.BeginTrans();
    try {
        int number = 0;
        for (const auto& row : rows) {
            Exec(db,
                 "UPDATE tt_charter SET charter_id = ? WHERE plane_id = ? AND account_id = ? AND act_icao = ? AND "
                 "home_icao = ?",
                 {DataCont(++number), row[0], row[1], row[2], row[3]});
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

void MarkReferencedObjects(LocalDBData& usr)
{
    std::vector<uint32_t> ids;
    for (const char* sql : {"SELECT obj_id FROM ts_emergency_zuord ", "SELECT obj_id FROM ts_object_scenes_zuord "}) {
        const std::string table = std::string(sql).substr(std::string(sql).find("FROM ") + 5);
        if (!usr.TableExists(table.substr(0, table.find(' ')))) {
            continue;
        }
        Exec(usr, sql);
        for (uint32_t row = 0; usr.HasRow(row); ++row) {
            ids.push_back(usr.GetValue(0, static_cast<int32_t>(row)).GetUInt());
        }
    }
    for (uint32_t id : ids) {
        Exec(usr, "UPDATE ts_objects SET zolt_folder = ? WHERE obj_id = ? ", {DataCont(true), DataCont(id)});
    }
    // Built-in objects that no scene or emergency uses are dropped; the
    // marked ones stay.
    if (usr.TableExists("ts_emergency_zuord") && usr.TableExists("ts_object_scenes_zuord")) {
        Exec(usr,
             "DELETE FROM ts_objects WHERE zolt_folder = ? AND obj_id NOT IN (SELECT obj_id FROM ts_emergency_zuord) "
             "AND obj_id NOT IN (SELECT obj_id FROM ts_object_scenes_zuord) ",
             {DataCont(true)});
    }
}

}  // namespace

bool DatabaseHandler::ForcesRebuild(const std::string& table)
{
    return (table == "ts_planes_ownership" || table == "ts_planes_condition") && Below("V1.194");
}

void DatabaseHandler::RunTableVersionSteps(const TableDefInfo& info, LocalDBData& db, LocalDBData& db2,
                                           TableCheck check, const std::vector<std::string>& added)
{
    if (check == TableCheck::Created) {
        return;
    }
    const std::string table = info.table;
    if (table == "ts_objects") {
        if (Below("V1.180")) {
            MarkReferencedObjects(db);
        }
    } else if (table == "tb_flight") {
        if (Below("V1.193") && Added(added, "sum_brut")) {
            Exec(db, "UPDATE tb_flight SET sum_brut = income + costs ");
        }
    } else if (table == "ts_planes") {
        if (Below("V1.190")) {
            FingerprintReset(db);
        }
        if (Below("V1.180")) {
            Exec(db, "UPDATE ts_planes SET lights_set = 0 ");
        } else if (Below("V1.300")) {
            FingerprintReset(db);
        }
    } else if (table == "ts_planes_condition") {
        if (Below("V1.194")) {
            Exec(db, "UPDATE ts_planes_condition SET cond_electric = ? WHERE cond_electric <= ? ",
                 {DataCont(95.0), DataCont(0.0)});
        }
    } else if (table == "tt_charter") {
        if (Below("V1.194")) {
            std::vector<std::string> more;
            CheckSetUpdate(db, db2, table, info.fields, more, true);
        } else if (Below("V1.203")) {
            NumberCharters(db);
        }
    } else if (table == "tb_employee_log") {
        if (Below("V1.193") && Added(added, "sum_brut")) {
            Exec(db, "UPDATE tb_employee_log SET sum_brut = income ");
            Exec(db, "UPDATE tb_employee_log SET income = sum_brut - cost ");
        }
    } else if (table == "ts_employee_plane_zuord" || table == "ts_icao_fuel") {
        if (Below("V1.188")) {
            DropAndCreate(*this, db, info.fields);
        }
    } else if (table == "ts_airport_cost" || table == "ts_hangar_cost") {
        if (Below("V1.177")) {
            DropAndCreate(*this, db, info.fields);
        }
    } else if (table == "ts_charter_cost") {
        if (Below("V1.176")) {
            DropAndCreate(*this, db, info.fields);
        }
    } else if (table == "ts_icao_scenery") {
        if (Below("V1.180")) {
            SceneryReset(db);
        }
        if (global_get_xp_version() >= 12000 && Below("V1.300")) {
            SceneryReset(db);
        }
    }
}

void DatabaseHandler::CheckData()
{
    try {
        MapDisplayDefaults();
        LocalDBData game(GAME_DATA, true);
        const std::initializer_list<DataCont> merged = {DataCont(30), DataCont(100)};
        Exec(game,
             "UPDATE tb_ek_pos SET status = ?, ek_sum = 0.0, ek_pos_tax = 0.0, ek_rabatt = 0.0 WHERE ek_id IN (SELECT "
             "ek_id FROM tb_ek_head WHERE vk_type = ? ) ",
             merged);
        Exec(game,
             "UPDATE tb_re_pos SET status = ?, re_sum = 0.0, re_pos_tax = 0.0, re_rabatt = 0.0 WHERE re_id IN (SELECT "
             "re_id FROM tb_re_head WHERE vk_type = ? ) ",
             merged);
        Exec(game, "UPDATE tb_ek_head SET ek_status = ? WHERE vk_type = ? ", merged);
        Exec(game, "UPDATE tb_re_head SET re_status = ? WHERE vk_type = ? ", merged);
        Exec(game, "DELETE FROM ts_charter_cost ");
        Exec(game, "DELETE FROM ts_fuel_cost ");
    } catch (const ErrorList&) {
        // Logged where raised; the start-up goes on.
    } catch (...) {
        error_log_write(2106012328u, global_get_text(1) + "CheckData(...)");
    }
}

void DatabaseHandler::RunVersionStepsAfterTables(LocalDBData& game, LocalDBData& loc, bool& reorg)
{
    if (!G_WRAPPER::HasDBVersionKey()) {
        MapDisplayDefaults();
    } else {
        if (Below("V1.172")) {
            G_WRAPPER::SetStatusText("Update airport sizes (part of V1.172) ");
            OneTimeCorrectAirportsizes();
        }
        if (Below("V1.175")) {
            const XString folder = global_get_64_data_path();
            for (const char* name : {"cities.data", "country.data", "states.data"}) {
                global_del_file(folder + name);
            }
        }
        if (Below("V1.180")) {
            Exec(game, "UPDATE tb_ek_pos SET status = 20");
            Exec(game, "UPDATE tb_ek_head  SET ek_status = 20");
        }
        if (Below("V1.191")) {
            CheckData();
        }
        if (Below("V1.192")) {
            MapDisplayDefaults();
        }
    }
    if (Below("V1.196")) {
        SetIni("SETTINGS", "enable_xplane_failures", DataCont(true));
        SetIni("SETTINGS", "rep_disable_maintenance", DataCont(true));
    }
    if (Below("V1.200")) {
        FingerprintReset(game);
        SceneryReset(loc);
    }
    if (Below("V1.203")) {
        Exec(game, "DELETE FROM tt_ferry WHERE home_icao = act_icao ");
        FingerprintReset(game);
    }
    if (Below("V1.204")) {
        FingerprintReset(game);
    }
    if (Below("V1.300")) {
        const XDateTime now;
        Exec(game, "UPDATE ts_account SET logo_file_path = ? WHERE logo_file_path = ? ",
             {DataCont(global_get_textures_path() + "DURARLogo.jpg"), DataCont(XString())});
        Exec(game, "UPDATE ts_account SET pilot_weight = ? WHERE pilot_weight <= 0 ", {DataCont(80)});
        Exec(game, "UPDATE ts_planes_ownership SET last_maintenance = ? WHERE last_maintenance = 0.0 ",
             {DataCont(now)});
        Exec(game, "UPDATE ts_planes_ownership SET last_annual = ? WHERE last_annual = 0.0 ", {DataCont(now)});
        FingerprintReset(game);
        SceneryReset(loc);
        Exec(game, "DELETE FROM tt_plane_prices ");
        Exec(game, "DELETE FROM ts_charter_cost ");
        DataCont weight;
        if (global_get_ini_value("SETTINGS", "ferry_weight_to", &weight) &&
            weight.ConvertTo(DC_DOUBLE).GetDouble() == 20000.0) {
            SetIni("SETTINGS", "ferry_weight_to", DataCont(80000.0));
        }
    }
    if (Below("V1.319")) {
        SetIni("SETTINGS", "restore_info_done", DataCont(false));
    }
    if (Below("V1.322")) {
        XDateTime expired;
        expired.SubDays(20);
        Exec(game, "UPDATE tb_missions SET date_to = ? ", {DataCont(expired)});
    }
    if (Below("V1.324")) {
        CorrectParkingFees();
    }
    if (Below("V1.329")) {
        Exec(game, "UPDATE ts_fbo SET sar_radius = ? ", {DataCont(40.0)});
    }
    if (Below("V1.400")) {
        Exec(game,
             "DELETE FROM ts_employee_plane_zuord WHERE empl_id IN (SELECT empl_id FROM ts_employee WHERE gesperrt = "
             "1) ");
        Exec(game, "UPDATE ts_fbo SET sar_radius = ? ", {DataCont(10.0)});
        SceneryReset(loc);
    }
    if (Below("V1.411")) {
        Exec(game, "DELETE FROM ts_fbo_connection ");
        reorg = true;
    }
}
