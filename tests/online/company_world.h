// A data folder with the game, user, location and sync databases and one
// company: two FBOs with types, connections and routes, an aircraft, a loan,
// employees, custom missions and points of interest.
#pragma once

#include <map>
#include <string>

#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "online/set_user_data_com.h"
#include "online_env.h"
#include "support/economy_accounts.h"
#include "support/install_data.h"
#include "support/seams.h"

namespace onlinetest {

inline std::string db_file(int kind) {
    XString path;
    global_get_db_file_path(kind, path);
    return path;
}

inline void exec_on(int kind, const std::string& sql) { testsupport::ExecSqlFile(db_file(kind), sql); }

// Rows in the local copy tables of the server's data, all tables together.
inline int local_copies() {
    int n = 0;
    LocalDBData sync(SYNC_DATA, true);
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        sync.DoSQL(std::string("SELECT COUNT(*) FROM ") + *t);
        n += sync.GetValue(0, 0).GetInt();
    }
    return n;
}

// Inserts one row of a table: the given SQL literals, every other column
// '' (text) or 0.
inline void insert_row(int kind, const TableFieldDef* defs, const std::map<std::string, std::string>& values) {
    std::string cols, vals;
    for (const TableFieldDef* d = defs; d->column; ++d) {
        const auto it = values.find(d->column);
        cols += (cols.empty() ? "" : ", ") + std::string(d->column);
        vals += (vals.empty() ? "" : ", ") +
                (it != values.end() ? it->second : std::string(d->type) == "TEXT" ? std::string("''") : "0");
    }
    exec_on(kind, std::string("INSERT INTO ") + defs->table + " (" + cols + ") VALUES (" + vals + ")");
}

// Uploads the active company to the running loopback server (job 100).
inline void upload_company() {
    SetUserDataCom up(0, 100);
    run_job(up);
    ASSERT_EQ(up.GetStatus(), 3u) << SetUserDataCom::LastRefusal();
}

class CompanyWorld : public OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        DatabaseHandler h;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* d :
                 {table_def::ts_account, table_def::ts_fbo, table_def::ts_fbo_type_zuord,
                  table_def::ts_fbo_connection, table_def::ts_routes, table_def::ts_planes,
                  table_def::ts_planes_ownership, table_def::ts_planes_parking, table_def::tb_loans,
                  table_def::ts_employee})
                h.CreateTable(game, d);
        }
        {
            LocalDBData user(USR_DATA, true);
            h.CreateTable(user, table_def::ts_custom_missions);
            h.CreateTable(user, table_def::ts_pois);
        }
        {
            LocalDBData loc(LOC_DATA, true);
            h.CreateTable(loc, table_def::ts_icao_loc);
            h.CreateTable(loc, table_def::ts_country);
        }
        {
            LocalDBData sync(SYNC_DATA, true);
            for (const TableFieldDef* d : {table_def::tb_mpl_user, table_def::tb_mpl_fbos, table_def::tb_usr_img_data})
                h.CreateTable(sync, d);
            for (const char* const* t = ResyncTableNames(); *t; ++t) h.CreateTable(*t, sync, ResyncFields());
        }
        using namespace table_def;
        insert_row(LOC_DATA, ts_country, {{"country_id", "276"}, {"country_bez", "'Germany'"}});
        insert_row(LOC_DATA, ts_country, {{"country_id", "250"}, {"country_bez", "'France'"}});
        insert_row(LOC_DATA, ts_icao_loc,
                   {{"icao_id", "1"}, {"country_id", "276"}, {"icao_nr", "'EDDF'"},
                    {"icao_name", "'Frankfurt am Main'"}, {"icao_lat", "50.0333"}, {"icao_lon", "8.5706"}});
        insert_row(LOC_DATA, ts_icao_loc,
                   {{"icao_id", "2"}, {"country_id", "276"}, {"icao_nr", "'EDDM'"}, {"icao_name", "'Muenchen'"},
                    {"icao_lat", "48.3538"}, {"icao_lon", "11.7861"}});
        insert_row(LOC_DATA, ts_icao_loc,
                   {{"icao_id", "3"}, {"country_id", "250"}, {"icao_nr", "'LFPG'"}, {"icao_name", "'Paris CDG'"},
                    {"icao_lat", "49.0097"}, {"icao_lon", "2.5479"}});
        insert_row(GAME_DATA, ts_account,
                   {{"account_id", "3"}, {"currency_id", "1"}, {"company_name", "'  Blue ''Meadow''; Air'"},
                    {"account_amount", "12345.5"}, {"pilotpnts", "40"}, {"contrpts", "12"},
                    {"pilotpnts_from", "50"}, {"contrpts_from", "20"}, {"plane_flighthours", "120.25"},
                    {"heli_flighthours", "3.5"}, {"difficulty", "1"}, {"pilot_weight", "82"}, {"active", "1"},
                    {"last_sync", "'2024-01-01 00:00:00'"}});
        const auto fbo = [](const char* id, const char* account, const char* icao, const char* name,
                            const char* lat, const char* lon, const char* main, const char* country,
                            const char* rand, const char* domestic, const char* multi) {
            insert_row(GAME_DATA, ts_fbo,
                       {{"fbo_id", id}, {"account_id", account}, {"icao", icao}, {"icao_name", name},
                        {"lat", lat}, {"lon", lon}, {"main_fbo", main}, {"country_id", country},
                        {"rand_missions", rand}, {"domestic", domestic}, {"multilegs_acive", multi}});
        };
        fbo("7", "3", "'EDDF'", "'Frankfurt am Main'", "50.0333", "8.5706", "1", "276", "0", "1", "0");
        fbo("8", "3", "'EDDM'", "'Muenchen'", "48.3538", "11.7861", "0", "276", "1", "0", "1");
        fbo("9", "4", "'LFPG'", "'Paris CDG'", "49.0097", "2.5479", "1", "250", "0", "0", "0");
        exec_on(GAME_DATA,
                "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES (8, 2), (8, 5);"
                "INSERT INTO ts_fbo_connection (fbo_id, fbo_id_to) VALUES (8, 7);");
        insert_row(GAME_DATA, ts_routes,
                   {{"route_id", "21"}, {"fbo_id", "8"}, {"route_bez", "'Shuttle'"}, {"miss_type_id", "2"},
                    {"ap_type", "1"}, {"icao_from", "'EDDM'"}, {"icao_to", "'EDDF'"}, {"offer_amount", "2500.5"},
                    {"active", "1"}});
        insert_row(GAME_DATA, ts_planes,
                   {{"plane_id", "4"}, {"plane_name", "'Cub'"}, {"aircr_hash", "'ab12cd'"}});
        insert_row(GAME_DATA, ts_planes_ownership,
                   {{"owner_id", "11"}, {"plane_id", "4"}, {"account_id", "3"}, {"act_fuel", "80.5"},
                    {"flighthours", "12.25"}, {"act_lat", "50.0333"}, {"act_lon", "8.5706"}, {"act_icao", "'EDDF'"},
                    {"purch_date", "'2024-03-05 14:30:00'"}, {"last_maintenance", "'2024-04-01 08:00:00'"},
                    {"last_annual", "'2024-04-02 09:15:00'"},
                    {"tail_number", "'D-EFGH'"}, {"buying_sum", "95000"}});
        insert_row(GAME_DATA, ts_planes_parking,
                   {{"owner_id", "11"}, {"account_id", "3"}, {"plane_id", "4"}, {"fbo_id", "7"}});
        insert_row(GAME_DATA, tb_loans,
                   {{"loan_id", "5"}, {"account_id", "3"}, {"loan_name", "'Start'"}, {"per_id", "1"},
                    {"abrech_minutes", "600"}, {"amount", "50000"}, {"interest_rate", "0.025"},
                    {"cost_perc", "0.02"}, {"amount_sum", "51250"}, {"outstanding", "40000"},
                    {"open_rate", "1000"}, {"curr_rate", "10"}, {"rates", "20"}, {"status", "10"}});
        insert_row(GAME_DATA, tb_loans,
                   {{"loan_id", "6"}, {"account_id", "3"}, {"loan_name", "'Paid'"}, {"status", "20"}});
        insert_row(GAME_DATA, ts_employee,
                   {{"empl_id", "31"}, {"account_id", "3"}, {"vorname", "'Eva'"}, {"nachname", "'Berg'"},
                    {"face_idx", "2"}, {"female", "1"}, {"application_date", "'2024-02-01 10:00:00'"},
                    {"employed_since", "'2024-02-03 11:00:00'"}, {"flighthours", "44.5"},
                    {"request_salary_per_h", "30"}, {"salary_per_h", "32"}, {"abrech_flighthours", "1.5"},
                    {"motivation", "80"}, {"mtv_update", "'2024-02-04 12:00:00'"}, {"efficiency", "90"},
                    {"fly_pax", "1"}, {"fly_plane", "1"}, {"weight_bracket", "2"}, {"max_weight_bracket", "3"},
                    {"act_icao", "'EDDF'"}, {"act_lat", "50.0333"}, {"act_lon", "8.5706"}, {"fbo_id", "7"},
                    {"status", "10"}});
        insert_row(USR_DATA, ts_custom_missions,
                   {{"custom_id", "41"}, {"miss_type_id", "2"}, {"account_id", "3"}, {"custom_bez", "'Hop'"},
                    {"icao_from", "'EDDF'"}, {"icao_to", "'EDDM'"}, {"pax_cnt", "3"}, {"payload_weight", "240"}});
        insert_row(USR_DATA, ts_pois,
                   {{"poi_id", "51"}, {"latitude", "47.5"}, {"longitude", "10.25"}, {"poi_bez", "'Tower'"}});
        G_WRAPPER::SetActAccount();
        G_WRAPPER::ClearFBOCache();
        G_WRAPPER::SetDateFormat(1);
        G_WRAPPER::SetTimeFormat(1);
    }
    void TearDown() override {
        G_WRAPPER::ClearFBOCache();
        OnlineEnv::TearDown();
    }

    EconomyAccounts economy_;
    ScopedSeam<EconomyPort> economySeam_{economy_};
};

}  // namespace onlinetest
