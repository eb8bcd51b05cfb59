#include "online/account_restore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/folder_scan.h"
#include "core/job.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/xdatetime.h"
#include "core/seam.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "online/installation_identity.h"
#include "online/restore_view.h"
#include "online/set_user_data_com.h"

namespace {

// The user database's schema on the game unit's connection.
constexpr const char* kUsr = "usr";
constexpr int32_t kTotal = 15;

constexpr int kNoCountryTitle = 1475;
constexpr int kNoCountryText = 1476;
constexpr uint32_t kNoCountryCode = 2210182236u;
constexpr int kNoPlaneTitle = 930;
constexpr int kNoPlaneText = 1477;
constexpr int kRefusedTitle = static_cast<int>(2612158801u);
constexpr int kRefusedNoAccount = static_cast<int>(2612158802u);
constexpr int kRefusedTwoAccounts = static_cast<int>(2612158803u);
constexpr int kRefusedForeignAccount = static_cast<int>(2612158804u);
constexpr int kRefusedFboTaken = static_cast<int>(2612158805u);
constexpr int kRefusedForeignRow = static_cast<int>(2612211202u);
// A restore that failed in the databases, by the database's answer.
constexpr int kFailedText = static_cast<int>(2612211203u);
constexpr int kFailedBusyText = static_cast<int>(2612211204u);
constexpr int kFailedDiskFullText = static_cast<int>(2612211205u);
constexpr int kFailedNotWritableText = static_cast<int>(2612211206u);

// The copy tables, each read whole with the installation's user id (and the
// restored account where the table has one).
struct ServerCopy {
    ServerTable accounts, fbos, missTypes, connections, aircraft, employees, customs, loans, routes, pois;
};

ServerTable ReadTable(LocalDBData& sync, const std::string& select, DataContList params) {
    sync.DoSQL(select, &params, false);
    ServerTable table;
    for (uint32_t row = 0; sync.HasRow(row); ++row) {
        ServerRow r;
        for (int32_t col = 0; col < sync.GetColCount(); ++col)
            r.emplace_back(sync.GetValue(static_cast<uint32_t>(col), static_cast<int32_t>(row)),
                           XString(sync.GetColName(static_cast<uint32_t>(col))));
        table.push_back(std::move(r));
    }
    return table;
}

uint32_t AsUInt(const DataCont& v) { return static_cast<uint32_t>(std::llround(v.AsDouble())); }

DataCont Val(const ServerRow& row, const char* column) { return XRestoreView::FindRowValue(row, column); }

// The text with a value of the copy, printable, in place of "#?1".
XString Replaced(int textId, const XString& value) {
    std::string text = global_get_text(textId);
    global_str_replace_all(text, "#?1", global_printable_text(value, 128));
    return text;
}

struct Refusal {
    int text = 0;
    XString value;
};

// The largest id of a column (0 for an empty table), on the unit's connection.
uint32_t MaxId(LocalDBData& db, const std::string& sql) {
    db.DoSQL(sql, nullptr, false);
    return db.HasRow(0) ? AsUInt(db.GetValue(0, 0)) : 0;
}

void Exec(LocalDBData& db, const std::string& sql, std::initializer_list<DataCont> values) {
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params, false);
}

// Reads the copy and checks it against the local data; a refusal leaves
// everything as it is.
std::optional<Refusal> ReadCopy(ServerCopy& copy, uint32_t& account) {
    const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
    if (!identity) return Refusal{kRefusedNoAccount, {}};
    const DataCont user(identity->user_id);
    LocalDBData sync(SYNC_DATA, true);
    copy.accounts = ReadTable(sync,
                              "SELECT account_id, company_name, logo_file_path, manager_file_path, manager_name, "
                              "account_sum, heli_flight_hours, plane_flight_hours, pilotpnts, pilotpnts_from, "
                              "contrpts, contrpts_from, pilot_weight, user_id FROM ts_zolt_accounts WHERE user_id = ? ",
                              MakeParamList({user}));
    if (copy.accounts.empty()) return Refusal{kRefusedNoAccount, {}};
    if (copy.accounts.size() > 1) return Refusal{kRefusedTwoAccounts, {}};
    account = AsUInt(Val(copy.accounts[0], "account_id"));
    const DataCont acc(account);
    const DataContList both = MakeParamList({user, acc});
    const DataContList userOnly = MakeParamList({user});
    copy.fbos = ReadTable(sync,
                          "SELECT fbo_id, account_id, key_id, user_id, icao, main_fbo, rand_missions, fbo_connection, "
                          "domestic, multilegs_acive, lat, lon FROM ts_zolt_fbos WHERE user_id = ? AND account_id = ? ",
                          both);
    copy.missTypes = ReadTable(
        sync, "SELECT fbo_id, miss_type_id FROM ts_zolt_fbo_miss_types WHERE user_id = ? AND account_id = ? ", both);
    copy.connections = ReadTable(
        sync, "SELECT icao_from, icao_to FROM ts_zolt_fbo_connections WHERE user_id = ? AND account_id = ? ", both);
    copy.aircraft = ReadTable(sync,
                              "SELECT fbo_id, act_icao, plane_name, ident_name, act_fuel, purch_date, flighthours, "
                              "last_maintenance, last_annual, tail_number, buying_sum, act_lat, act_lon FROM "
                              "ts_zolt_owner_aircraft WHERE user_id = ? AND account_id = ? ",
                              both);
    copy.employees = ReadTable(
        sync,
        "SELECT fbo_id, face_idx, vorname, nachname, act_icao, female, fly_pax, fly_cargo, fly_heli, fly_plane, "
        "application_date, employed_since, mtv_update, weight_bracket, max_weight_bracket, flighthours, "
        "request_salary_per_h, salary_per_h, abrech_flighthours, motivation, efficiency, act_lat, act_lon FROM "
        "ts_zolt_employees WHERE user_id = ? AND account_id = ? ",
        both);
    copy.customs = ReadTable(sync,
                             "SELECT miss_type_id, custom_bez, icao_from, icao_to, pax_cnt, payload_weight, "
                             "req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, "
                             "altitude, req_overflight, overflight_dest, overflight_loc_id, overflight_poi_id FROM "
                             "ts_zolt_custom_missions WHERE user_id = ? AND account_id = ? ",
                             both);
    copy.loans = ReadTable(sync,
                           "SELECT loan_name, per_id, abrech_minutes, amount, interest_rate, cost_perc, amount_sum, "
                           "outstanding, open_rate, curr_rate, rates FROM ts_zolt_loans WHERE user_id = ? AND "
                           "account_id = ? ",
                           both);
    copy.routes = ReadTable(sync,
                            "SELECT route_id, key_id, user_id, fbo_id, route_bez, miss_type_id, ap_type, icao_from, "
                            "icao_to, offer_amount, active, icao_interim, poi_id_interim FROM ts_zolt_routes WHERE "
                            "user_id = ? ",
                            userOnly);
    copy.pois = ReadTable(sync, "SELECT poi_id, latitude, longitude, poi_bez FROM ts_zolt_pois WHERE user_id = ? ",
                          userOnly);
    // Routes carry no account: only those of the restored FBOs.
    std::set<uint32_t> fboIds;
    for (const ServerRow& f : copy.fbos) fboIds.insert(AsUInt(Val(f, "fbo_id")));
    std::erase_if(copy.routes, [&](const ServerRow& r) { return !fboIds.count(AsUInt(Val(r, "fbo_id"))); });

    LocalDBData game(GAME_DATA, true);
    const uint32_t active = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
    if (active != 0 && active != account) return Refusal{kRefusedForeignAccount, std::to_string(account)};
    if (active == 0) {
        DataContList p = MakeParamList({acc});
        game.DoSQL("SELECT account_id FROM ts_account WHERE account_id = ? ", &p, false);
        if (game.HasRow(0)) return Refusal{kRefusedForeignAccount, std::to_string(account)};
    }
    // The copy is rebuilt whole: a row of another player, or of another
    // company where the table has an account, refuses it.
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        std::vector<ResyncFieldDef> fields(50);
        GetResyncTableFields(*t, fields.data(), static_cast<int>(fields.size()));
        const bool hasAccount = std::any_of(fields.begin(), fields.end(), [](const ResyncFieldDef& f) {
            return f.table && f.column && std::string(f.column) == "account_id";
        });
        DataContList p = hasAccount ? both : userOnly;
        sync.DoSQL(std::string("SELECT COUNT(*) FROM ") + *t + " WHERE user_id IS NOT ?" +
                       (hasAccount ? " OR account_id IS NOT ?" : ""),
                   &p, false);
        if (sync.GetValue(0, 0).AsDouble() > 0) return Refusal{kRefusedForeignRow, *t};
    }
    for (const ServerRow& f : copy.fbos) {
        DataContList p = MakeParamList({Val(f, "fbo_id"), acc});
        game.DoSQL("SELECT icao FROM ts_fbo WHERE fbo_id = ? AND account_id <> ? ", &p, false);
        if (game.HasRow(0)) return Refusal{kRefusedFboTaken, Val(f, "icao").ConvertTo(DC_TEXT).GetString()};
    }
    return std::nullopt;
}

// The company logo of the data folder, else the default logo.
XString LogoPath() {
    const XString logo = SetUserDataCom::CompanyLogoIn(global_get_data_path_copy());
    return logo.empty() ? XString(global_get_textures_path() + "DURARLogo.jpg") : logo;
}

bool SamePoint(const DataCont& lat, const DataCont& lon, const DataCont& name, LocalDBData& db, uint32_t id) {
    DataContList p = MakeParamList({DataCont(id)});
    db.DoSQL("SELECT latitude, longitude, poi_bez FROM usr.ts_pois WHERE poi_id = ? ", &p, false);
    return db.HasRow(0) && std::fabs(db.GetValue(0, 0).AsDouble() - lat.AsDouble()) < 1e-9 &&
           std::fabs(db.GetValue(1, 0).AsDouble() - lon.AsDouble()) < 1e-9 &&
           db.GetValue(2, 0).ConvertTo(DC_TEXT).GetString() == name.ConvertTo(DC_TEXT).GetString();
}

bool IdTaken(LocalDBData& db, const std::string& sql, uint32_t id) {
    DataContList p = MakeParamList({DataCont(id)});
    db.DoSQL(sql, &p, false);
    return db.HasRow(0);
}

struct Outcome {
    XString title, text;
};

// Deletes the account's local data and writes the copy, on the unit's
// connection (user tables under kUsr).
void WriteCopy(LocalDBData& game, const ServerCopy& copy, uint32_t account, uint32_t perId, double minute,
               const XString& logo, const RestoreHost& host, Outcome& box) {
    const DataCont acc(account);
    const DataCont per(perId);
    const XDateTime now;
    host.progress("Delete data", 4, kTotal);
    {
        DataContList p = MakeParamList({acc});
        G_WRAPPER::DeleteAll(game, "SELECT fbo_id FROM ts_fbo WHERE account_id = ? ", p, "fbo_id");
        G_WRAPPER::DeleteAll(game, "SELECT empl_id FROM ts_employee WHERE account_id = ? ", p, "empl_id");
        G_WRAPPER::DeleteAll(game, "SELECT owner_id FROM ts_planes_ownership WHERE account_id = ? ", p, "owner_id");
    }
    Exec(game, "DELETE FROM tb_ek_pos WHERE ek_id IN (SELECT ek_id FROM tb_ek_head WHERE account_id = ?)", {acc});
    Exec(game, "DELETE FROM tb_re_pos WHERE re_id IN (SELECT re_id FROM tb_re_head WHERE account_id = ?)", {acc});
    Exec(game, "DELETE FROM tb_ek_head WHERE account_id = ?", {acc});
    Exec(game, "DELETE FROM tb_re_head WHERE account_id = ?", {acc});
    G_WRAPPER::DeleteAll(game, "account_id", account);
    Exec(game, "DELETE FROM usr.ts_custom_missions WHERE account_id = ?", {acc});

    uint32_t empl = MaxId(game, "SELECT MAX(empl_id) FROM ts_employee");
    uint32_t loan = MaxId(game, "SELECT MAX(loan_id) FROM tb_loans");
    uint32_t owner = MaxId(game, "SELECT MAX(owner_id) FROM ts_planes_ownership");
    uint32_t custom = MaxId(game, "SELECT MAX(custom_id) FROM usr.ts_custom_missions");
    game.DoSQL("UPDATE ts_account SET active = 0 ", nullptr, false);

    const ServerRow& a = copy.accounts[0];
    host.progress("Recover account", 5, kTotal);
    Exec(game,
         "INSERT INTO tb_abrech_periode (per_id, per_minutes_from, per_minutes_to, per_act_minutes, per_status, "
         "account_id) VALUES(?,?,?,?,?,?)",
         {per, DataCont(0), DataCont(1200), DataCont(static_cast<int>(minute)), DataCont(0), acc});
    Exec(game,
         "INSERT INTO ts_account (account_id, company_name, manager_file_path, manager_name, account_amount, "
         "heli_flighthours, plane_flighthours, pilotpnts, pilotpnts_from, contrpts, contrpts_from, pilot_weight, "
         "logo_file_path, currency_id, active, difficulty, last_sync) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
         {acc, Val(a, "company_name"), Val(a, "manager_file_path"), Val(a, "manager_name"), Val(a, "account_sum"),
          Val(a, "heli_flight_hours"), Val(a, "plane_flight_hours"), Val(a, "pilotpnts"), Val(a, "pilotpnts_from"),
          Val(a, "contrpts"), Val(a, "contrpts_from"), Val(a, "pilot_weight"), DataCont(logo), DataCont(0),
          DataCont(true), DataCont(1), DataCont(now)});

    host.progress("Recover FBOs", 6, kTotal);
    for (const ServerRow& f : copy.fbos) {
        XString continent, icaoName;
        const XString icao = Val(f, "icao").ConvertTo(DC_TEXT).GetString();
        const uint32_t country = XRestoreView::GetCountryID(icao, continent, icaoName);
        if (country == 0) {
            box.title = global_get_text(kNoCountryTitle);
            box.text = Replaced(kNoCountryText, icao);
            throw ErrorList(kNoCountryCode, box.text);
        }
        Exec(game,
             "INSERT INTO ts_fbo (fbo_id, account_id, icao, main_fbo, rand_missions, fbo_connections, domestic, "
             "multilegs_acive, lat, lon, per_id, abrech_minutes, country_id, gesperrt, icao_name, sar_radius, anl_dat "
             ")VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {Val(f, "fbo_id"), acc, Val(f, "icao"), Val(f, "main_fbo"), Val(f, "rand_missions"),
              Val(f, "fbo_connection"), Val(f, "domestic"), Val(f, "multilegs_acive"), Val(f, "lat"), Val(f, "lon"),
              per, DataCont(minute), DataCont(country), DataCont(false), DataCont(icaoName), DataCont(10.0),
              DataCont(now)});
    }

    host.progress("Recover mission types", 7, kTotal);
    for (const ServerRow& m : copy.missTypes)
        Exec(game, "INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES(?,?)",
             {Val(m, "fbo_id"), Val(m, "miss_type_id")});

    host.progress("Recover FBO connections", 8, kTotal);
    for (const ServerRow& c : copy.connections) {
        const auto fboAt = [&](const char* column) {
            DataContList p = MakeParamList({Val(c, column), acc});
            game.DoSQL("SELECT fbo_id FROM ts_fbo WHERE icao = ? AND account_id = ? ", &p, false);
            return game.HasRow(0) ? AsUInt(game.GetValue(0, 0)) : 0u;
        };
        const uint32_t from = fboAt("icao_from");
        const uint32_t to = fboAt("icao_to");
        Exec(game, "INSERT INTO ts_fbo_connection (fbo_id, fbo_id_to)VALUES(?,?) ", {DataCont(from), DataCont(to)});
    }

    host.progress("Recover aicraft", 9, kTotal);
    for (const ServerRow& p : copy.aircraft) {
        const uint32_t plane = XRestoreView::GetPlaneID(game, Val(p, "ident_name").ConvertTo(DC_TEXT).GetString());
        if (plane == 0) {
            box.title = global_get_text(kNoPlaneTitle);
            box.text = Replaced(kNoPlaneText, Val(p, "plane_name").ConvertTo(DC_TEXT).GetString());
            error_log_write(2210182327u, box.text);
            continue;
        }
        const DataCont own(++owner);
        const DataCont pl(plane);
        Exec(game,
             "INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, owner_status, act_fuel, flighthours, "
             "act_lat, act_lon, act_bearing, act_icao, purch_date, last_maintenance, tail_number, per_id, "
             "abrech_minutes, buying_sum, gesperrt, last_annual, livery_idx) VALUES "
             "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
             {own, pl, acc, DataCont(1), Val(p, "act_fuel"), Val(p, "flighthours"), Val(p, "act_lat"),
              Val(p, "act_lon"), DataCont(0.0), Val(p, "act_icao"), Val(p, "purch_date"), Val(p, "last_maintenance"),
              Val(p, "tail_number"), per, DataCont(minute), Val(p, "buying_sum"), DataCont(false),
              Val(p, "last_annual"), DataCont(0)});
        Exec(game,
             "INSERT INTO ts_planes_parking (owner_id, plane_id, rst_id, per_id, abrech_minutes, fbo_id, "
             "parking_type, account_id) VALUES (?,?,?,?,?,?,?,?) ",
             {own, pl, DataCont(0), per, DataCont(minute), Val(p, "fbo_id"), DataCont(1), acc});
        const double powerplant = global_get_random_double(85, 99);
        const double controls = global_get_random_double(85, 99);
        const double gear = global_get_random_double(85, 99);
        const double cabin = global_get_random_double(85, 95);
        const double fuselage = global_get_random_double(85, 99);
        const double electric = global_get_random_double(85, 99);
        Exec(game,
             "INSERT INTO ts_planes_condition (owner_id, plane_id, account_id, cond_powerplant, cond_controls, "
             "cond_gear, cond_cabin, cond_fuselage, cond_electric, powerplant_h, controls_h, gear_h, cabin_h, "
             "fuselage_h, electric_h)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
             {own, pl, acc, DataCont(powerplant), DataCont(controls), DataCont(gear), DataCont(cabin),
              DataCont(fuselage), DataCont(electric), DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(0.0),
              DataCont(0.0), DataCont(0.0)});
    }

    host.progress("Recover employees", 10, kTotal);
    for (const ServerRow& e : copy.employees) {
        Exec(game,
             "INSERT INTO ts_employee (empl_id, account_id, vorname, nachname, flighthours, request_salary_per_h, "
             "salary_per_h, abrech_minutes, per_id, fbo_id, motivation, mtv_update, employed_since, "
             "application_date, offer_done, status, route_id, plane_id, owner_id, act_altitude, act_lat, act_lon, "
             "act_icao, face_idx, female, weight_bracket, max_weight_bracket, vacation_since, vacation_till, "
             "ill_since, ill_till, efficiency, plane_id, owner_id, act_speed, fly_pax, fly_cargo, abrech_flighthours, gesperrt, "
             "status_to_set, fly_heli, fly_plane) VALUES "
             "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {DataCont(++empl), acc, Val(e, "vorname"), Val(e, "nachname"), Val(e, "flighthours"),
              Val(e, "request_salary_per_h"), Val(e, "salary_per_h"), DataCont(minute), per, Val(e, "fbo_id"),
              DataCont(99.0), Val(e, "mtv_update"), Val(e, "employed_since"), Val(e, "application_date"),
              DataCont(false), DataCont(10), DataCont(0), DataCont(0), DataCont(0), DataCont(0.0), Val(e, "act_lat"),
              Val(e, "act_lon"), Val(e, "act_icao"), Val(e, "face_idx"), Val(e, "female"), Val(e, "weight_bracket"),
              Val(e, "max_weight_bracket"), DataCont(now), DataCont(now), DataCont(now), DataCont(now),
              Val(e, "efficiency"), DataCont(0), DataCont(0), DataCont(0.0), Val(e, "fly_pax"), Val(e, "fly_cargo"),
              Val(e, "abrech_flighthours"), DataCont(false), DataCont(0), Val(e, "fly_heli"), Val(e, "fly_plane")});
    }

    // Points of interest are shared by all accounts: a copy point keeps its
    // id when it is free or an equal point holds it, else it is renumbered
    // and the routes and custom missions follow.
    std::map<uint32_t, uint32_t> poiIds;
    for (const ServerRow& p : copy.pois) {
        const uint32_t id = AsUInt(Val(p, "poi_id"));
        uint32_t target = id;
        if (IdTaken(game, "SELECT poi_id FROM usr.ts_pois WHERE poi_id = ? ", id)) {
            if (SamePoint(Val(p, "latitude"), Val(p, "longitude"), Val(p, "poi_bez"), game, id)) {
                poiIds[id] = id;
                continue;
            }
            target = MaxId(game, "SELECT MAX(poi_id) FROM usr.ts_pois") + 1;
        }
        poiIds[id] = target;
        Exec(game, "INSERT INTO usr.ts_pois (poi_id, latitude, longitude, poi_bez)VALUES (?,?,?,?)",
             {DataCont(target), Val(p, "latitude"), Val(p, "longitude"), Val(p, "poi_bez")});
    }
    const auto poiOf = [&](const DataCont& v) {
        const auto it = poiIds.find(AsUInt(v));
        return it == poiIds.end() ? v : DataCont(it->second);
    };

    host.progress("Recover custom missions", 11, kTotal);
    for (const ServerRow& m : copy.customs) {
        Exec(game,
             "INSERT INTO usr.ts_custom_missions (custom_id, loc_id, custom_bez, icao_from, icao_to, pax_cnt, "
             "payload_weight, req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit,req_altitude, "
             "altitude,req_overflight, overflight_dest, overflight_poi_id, overflight_loc_id, miss_type_id, "
             "account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {DataCont(++custom), DataCont(0), Val(m, "custom_bez"), Val(m, "icao_from"), Val(m, "icao_to"),
              Val(m, "pax_cnt"), Val(m, "payload_weight"), Val(m, "req_max_timelimit"), Val(m, "max_timelimit"),
              Val(m, "req_min_timelimit"), Val(m, "min_timelimit"), Val(m, "req_altitude"), Val(m, "altitude"),
              Val(m, "req_overflight"), Val(m, "overflight_dest"), poiOf(Val(m, "overflight_poi_id")),
              Val(m, "overflight_loc_id"), Val(m, "miss_type_id"), acc});
    }

    host.progress("Recover loans", 12, kTotal);
    for (const ServerRow& l : copy.loans) {
        Exec(game,
             "INSERT INTO tb_loans (loan_id, account_id, loan_name, per_id, abrech_minutes, amount, interest_rate, "
             "amount_sum, outstanding, curr_rate, rates, cost_perc, loan_update, open_rate, status) VALUES "
             "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {DataCont(++loan), acc, Val(l, "loan_name"), Val(l, "per_id"), Val(l, "abrech_minutes"),
              Val(l, "amount"), Val(l, "interest_rate"), Val(l, "amount_sum"), Val(l, "outstanding"),
              Val(l, "curr_rate"), Val(l, "rates"), Val(l, "cost_perc"), DataCont(now), Val(l, "open_rate"),
              DataCont(10)});
    }

    // A route id held by another account's route gets the largest id + 1.
    for (const ServerRow& r : copy.routes) {
        uint32_t route = AsUInt(Val(r, "route_id"));
        if (IdTaken(game, "SELECT route_id FROM ts_routes WHERE route_id = ? ", route))
            route = MaxId(game, "SELECT MAX(route_id) FROM ts_routes") + 1;
        Exec(game,
             "INSERT INTO ts_routes (route_id, fbo_id, route_bez, miss_type_id, ap_type, icao_from, icao_to, "
             "offer_amount, active, loc_id_to, icao_interim, poi_id_interim, loc_id_interim ) VALUES "
             "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {DataCont(route), Val(r, "fbo_id"), Val(r, "route_bez"), Val(r, "miss_type_id"), Val(r, "ap_type"),
              Val(r, "icao_from"), Val(r, "icao_to"), Val(r, "offer_amount"), Val(r, "active"), DataCont(0),
              Val(r, "icao_interim"), poiOf(Val(r, "poi_id_interim")), DataCont(0)});
    }
    host.progress("Activate account", 13, kTotal);
}

}  // namespace

DataCont XRestoreView::FindRowValue(const ServerRow& row, const XString& column) {
    for (const auto& [value, name] : row)
        if (name == column) return value;
    throw ErrorList(2210221558u, "Could not find value from " + column);
}

uint32_t XRestoreView::GetCountryID(const XString& icao, XString& continent, XString& icaoName) {
    try {
        LocalDBData loc(LOC_DATA, true);
        DataContList p = MakeParamList({DataCont(icao)});
        loc.DoSQL("SELECT ts_country.country_id, continent_bez, icao_name FROM ts_icao_loc INNER JOIN ts_country ON "
                  "ts_icao_loc.country_id = ts_country.country_id INNER JOIN ts_continent ON "
                  "ts_continent.continent_id = ts_country.continent_id WHERE icao_nr = ? ",
                  &p, false);
        if (!loc.HasRow(0)) return 0;
        continent = loc.GetValue(1, 0).ConvertTo(DC_TEXT).GetString();
        icaoName = loc.GetValue(2, 0).ConvertTo(DC_TEXT).GetString();
        return AsUInt(loc.GetValue(0, 0));
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2210182323u, global_get_text(1) + "GetCountryID(...)");
    }
}

uint32_t XRestoreView::GetPlaneID(LocalDBData& game, const XString& hash) {
    try {
        const XString wanted = hash.ToUpper();
        game.DoSQL("SELECT plane_id, aircr_hash FROM ts_planes ", nullptr, false);
        for (uint32_t row = 0; game.HasRow(row); ++row)
            if (game.GetValue(1, static_cast<int32_t>(row)).ConvertTo(DC_TEXT).GetString().ToUpper() == wanted)
                return AsUInt(game.GetValue(0, static_cast<int32_t>(row)));
        return 0;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2210182324u, global_get_text(1) + "GetPlaneID(...)");
    }
}

namespace {

constexpr const char* kUnknownError = "Unknown error in RestoreNow(...)";

// What the player reads of a restore that failed: the game's own text for
// what the databases answered this thread (busy, full, not writable, or
// anything else); the cause itself is in the logs.
XString FailureText(const XString& cause) {
    event_log_write("RestoreNow: " + cause + "; nothing was restored.");
    switch (LastSqliteFailure()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return global_get_text(kFailedBusyText);
        case SQLITE_FULL:
            return global_get_text(kFailedDiskFullText);
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return global_get_text(kFailedNotWritableText);
        default:
            return global_get_text(kFailedText);
    }
}

// A step the write job reached, kept for the window.
struct Step {
    XString text;
    int32_t step = 0;
    int32_t total = 0;
};

// The steps a job reached, handed to the window on the simulator thread.
struct StepQueue {
    std::mutex mutex;
    std::vector<Step> steps;

    void Push(const XString& text, int32_t step, int32_t total) {
        std::lock_guard<std::mutex> lock(mutex);
        steps.push_back(Step{text, step, total});
    }
    std::vector<Step> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Step> out;
        out.swap(steps);
        return out;
    }
};

// The copy read and checked, with the billing point it is written at (read
// by the write job).
struct Checked {
    bool accepted = false;
    // A refusal's box (not accepted).
    XString title, text;
    ServerCopy copy;
    uint32_t account = 0;
    uint32_t perId = 1;
    double minute = 0.0;
};

// What the write job did.
struct Written {
    bool restored = false;
    Outcome box;
    XString bar_text;
};

// Makes the connection give up when the job is told to stop, for this scope.
class StopScope {
public:
    StopScope(LocalDBData& db, const JobStop& stop) : db_(db) { db_.StopWhen(stop.Flag()); }
    ~StopScope() { db_.StopWhen(nullptr); }
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    LocalDBData& db_;
};

// Reads the copy and checks it; a refusal changes nothing.
Checked CheckCopy() {
    Checked c;
    ClearLastSqliteFailure();
    try {
        const std::optional<Refusal> refused = ReadCopy(c.copy, c.account);
        if (refused) {
            c.title = global_get_text(kRefusedTitle);
            c.text = Replaced(refused->text, refused->value);
            event_log_write("RestoreNow: " + c.text);
            return c;
        }
        c.accepted = true;
    } catch (const ErrorList& e) {
        c.title = global_get_text(kRefusedTitle);
        c.text = FailureText(e.GetErrorText());
    } catch (...) {
        c.title = global_get_text(kRefusedTitle);
        error_log_write(error_code::kRestoreReadFailed, kUnknownError);
        c.text = FailureText(kUnknownError);
    }
    return c;
}

// The billing point the copy is written at, read once a leg's booking and
// the workers have ended: the restored clock holds the minutes they booked,
// and those still held for the company's clock.
void ReadBillingPoint(Checked& c) {
    // Without an active account there is no running billing period.
    if (G_WRAPPER::GetActAccountCached() == 0) return;
    G_WRAPPER::UpdateGameTime(0.0);
    c.perId = static_cast<uint32_t>(G_WRAPPER::GetActPeriode());
    c.minute = G_WRAPPER::GetActAbrechMinute();
}

// Writes the checked copy in one transaction and makes its account the
// active one; a stop before the commit rolls both databases back.
Written WriteChecked(const Checked& c, StepQueue& queue, const JobStop& stop) {
    Written w;
    RestoreHost steps;
    steps.progress = [&](const XString& text, int32_t step, int32_t total) {
        if (stop.Requested()) throw ErrorList(error_code::kRestoreStopped, "The restore was stopped before its end.");
        queue.Push(text, step, total);
    };
    ClearLastSqliteFailure();
    try {
        const XString logo = LogoPath();
        {
            UnitOfWork unit(GAME_DATA, USR_DATA, kUsr);
            LocalDBData game(GAME_DATA, true);
            const StopScope stopping(game, stop);
            WriteCopy(game, c.copy, c.account, c.perId, c.minute, logo, steps, w.box);
            // The restored company is read here; memory takes it, and every
            // cache of the company before it is reset, after the commit.
            G_WRAPPER::ActiveAccountChanging(AccountChange::Restore);
            unit.Commit();
        }
        w.restored = true;
        if (!stop.Requested()) {
            try {
                LocalDBData game(GAME_DATA, true);
                const StopScope stopping(game, stop);
                game.DoSQL("VACUUM", nullptr, false);
                game.DoSQL("REINDEX", nullptr, false);
            } catch (const ErrorList&) {
                // Logged where raised; the restore stands.
            }
        }
        queue.Push("Done", 15, kTotal);
    } catch (const ErrorList& e) {
        // An airport without a country has its own message already.
        w.bar_text = e.GetErrorCode() == kNoCountryCode ? e.GetErrorText() : FailureText(e.GetErrorText());
    } catch (...) {
        error_log_write(2009201554u, kUnknownError);
        w.bar_text = FailureText(kUnknownError);
    }
    return w;
}

}  // namespace

struct AccountRestore::Run {
    bool at_startup = false;
    // Set once the stops were taken: the end releases them.
    bool stopped = false;
    Job<Checked> check;
    // The check's result, kept while a leg's booking ends.
    std::optional<Checked> checked;
    Job<Written> write;
    std::shared_ptr<StepQueue> queue = std::make_shared<StepQueue>();

    // A run ended before its end (the window destroyed by a game or plug-in
    // stop): its jobs are dropped, which stops them (an open transaction
    // rolls back), and the clock runs again. The game's next start restarts
    // the refresh and the workers, so nothing is registered during a stop.
    ~Run() {
        if (stopped) Seam<ShellTime>::Get().SetGameClockHold(false);
    }
    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void HandSteps(const RestoreHost& host) {
        if (!host.progress) return;
        for (const Step& s : queue->Take()) host.progress(s.text, s.step, s.total);
    }

    // Simulator thread: the stops, then the write job.
    void StopAndWrite(const RestoreHost& host, Checked checked) {
        const auto progress = [&](const XString& text, int32_t step) {
            if (host.progress) host.progress(text, step, kTotal);
        };
        progress("Closing running threads", 1);
        Seam<ShellAircraft>::Get().StopAirplaneDataRefresh(true);
        Seam<ShellTime>::Get().SetGameClockHold(true);
        // The threads that may take long end on the write's thread, before it
        // writes: the simulator thread does not wait for them.
        std::shared_ptr<G_WRAPPER::EndingWorkers> ending = G_WRAPPER::StopAllThreadsLeavingEnds();
        if (host.close_other_windows) host.close_other_windows();
        stopped = true;
        progress("Gather Data", 2);
        G_WRAPPER::UnloadTexture(G_WRAPPER::GetAccountLogo());
        progress("Gather company logo", 3);
        write.Start([c = std::move(checked), q = queue, ending](const JobStop& stop) mutable {
            if (ending) ending->Wait();
            ReadBillingPoint(c);
            return WriteChecked(c, *q, stop);
        });
    }

    // Simulator thread: the end of a run that took the stops.
    RestoreResult Finish(const RestoreHost& host, Written written) {
        RestoreResult result;
        result.outcome = written.restored ? RestoreResult::Outcome::Restored : RestoreResult::Outcome::Failed;
        result.title = written.box.title;
        result.text = written.box.text;
        if (!written.restored) {
            result.bar_text = written.bar_text.empty() ? global_get_text(kFailedText) : written.bar_text;
            if (host.progress) host.progress(result.bar_text, 0, 1);
        }
        stopped = false;
        Seam<ShellAircraft>::Get().StopAirplaneDataRefresh(false);
        Seam<ShellTime>::Get().SetGameClockHold(false);
        // The result stands whatever the restart does: a restart that fails
        // ends the start-up chain with its own notice.
        SwallowStyle(error_code::kRestoreRestart, "AccountRestore::Finish(...)", false, [&] {
            if (written.restored && at_startup) Seam<ShellStages>::Get().ClearSkipMissionInit();
            G_WRAPPER::RestartEmployeeInit();
            return true;
        });
        // The job's account change reaches the windows now.
        G_WRAPPER::DeliverWorkerNotices();
        return result;
    }
};

AccountRestore::AccountRestore() = default;
AccountRestore::~AccountRestore() = default;

bool AccountRestore::Start(bool at_startup) {
    if (run_) return false;
    run_ = std::make_unique<Run>();
    run_->at_startup = at_startup;
    run_->check.Start([](const JobStop&) { return CheckCopy(); });
    return true;
}

bool AccountRestore::Running() const { return run_ != nullptr; }

std::optional<RestoreResult> AccountRestore::Poll(const RestoreHost& host) {
    if (!run_) return std::nullopt;
    Run& run = *run_;
    if (!run.stopped) {
        if (!run.checked) run.checked = run.check.Take();
        std::optional<Checked>& checked = run.checked;
        if (!checked) return std::nullopt;
        if (!checked->accepted) {
            RestoreResult refused;
            refused.outcome = RestoreResult::Outcome::Refused;
            refused.title = checked->title;
            refused.text = checked->text.empty() ? global_get_text(kFailedText) : checked->text;
            run_.reset();
            return refused;
        }
        // A leg being booked ends first: the stop would wait for it here.
        if (G_WRAPPER::IsLegBooking()) return std::nullopt;
        run.StopAndWrite(host, std::move(*checked));
        return std::nullopt;
    }
    std::optional<Written> written = run.write.Take();
    run.HandSteps(host);
    if (!written) return std::nullopt;
    // The run is over before its end's work: whatever that does, nothing is
    // written again.
    const std::unique_ptr<Run> ended = std::move(run_);
    return ended->Finish(host, std::move(*written));
}
