// Server-copy tables: the column records of the ten ts_zolt_ tables and
// their accessors for the online services.
#include <cstring>

#include "database/column_types.h"
#include "database/table_defs.h"

namespace {
using namespace column_type;

// A table's records stand together; the two trailing ts_zolt_fbos records
// are outside that table's run and are handed out only with the whole array.
const ResyncFieldDef kResyncFields[] = {
    {"ts_zolt_accounts", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_accounts", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_accounts", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_accounts", "company_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_accounts", "logo_file_path", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_accounts", "manager_file_path", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_accounts", "manager_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_accounts", "account_sum", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_accounts", "heli_flight_hours", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_accounts", "plane_flight_hours", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_accounts", "pilotpnts", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_accounts", "pilotpnts_from", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_accounts", "contrpts", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_accounts", "contrpts_from", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_accounts", "pilot_weight", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_accounts", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_accounts", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbos", "fbo_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbos", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbos", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbos", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbos", "icao", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_fbos", "main_fbo", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_fbos", "rand_missions", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_fbos", "fbo_connection", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_fbos", "domestic", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_fbos", "multilegs_acive", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_fbos", "lat", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_fbos", "lon", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_fbos", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbos", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbo_miss_types", "fbo_miss_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_miss_types", "fbo_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_miss_types", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_miss_types", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_miss_types", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_miss_types", "miss_type_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_fbo_miss_types", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbo_miss_types", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbo_connections", "fbo_con_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_connections", "fbo_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_connections", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_connections", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_connections", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_fbo_connections", "icao_from", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_fbo_connections", "icao_to", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_fbo_connections", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbo_connections", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "aircr_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_owner_aircraft", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_owner_aircraft", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_owner_aircraft", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_owner_aircraft", "fbo_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_owner_aircraft", "act_icao", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "plane_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "ident_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "act_fuel", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "flighthours", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "last_maintenance", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "last_annual", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "purch_date", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "tail_number", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "buying_sum", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "act_lat", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "act_lon", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_owner_aircraft", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_employees", "empl_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_employees", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_employees", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_employees", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_employees", "fbo_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_employees", "face_idx", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_employees", "int_empl_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_employees", "vorname", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_employees", "nachname", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_employees", "act_icao", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_employees", "female", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "fly_pax", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "fly_cargo", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "fly_heli", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "fly_plane", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "application_date", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_employees", "employed_since", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_employees", "mtv_update", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_employees", "weight_bracket", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_employees", "max_weight_bracket", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_employees", "flighthours", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "request_salary_per_h", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "salary_per_h", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "abrech_flighthours", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "motivation", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "efficiency", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "act_lat", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "act_lon", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_employees", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_employees", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "custom_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_custom_missions", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_custom_missions", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_custom_missions", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_custom_missions", "miss_type_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_custom_missions", "custom_bez", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "icao_from", "varchar", kText, kNotNull, false, true, false},
    {"ts_zolt_custom_missions", "icao_to", "varchar", kText, kNull, false, true, false},
    {"ts_zolt_custom_missions", "pax_cnt", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "payload_weight", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "req_max_timelimit", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "max_timelimit", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "req_min_timelimit", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "min_timelimit", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "req_altitude", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "altitude", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "req_overflight", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "overflight_dest", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "overflight_loc_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_custom_missions", "overflight_poi_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_custom_missions", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_custom_missions", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_loans", "loan_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_loans", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_loans", "account_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_loans", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_loans", "loan_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_loans", "per_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_loans", "abrech_minutes", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_loans", "amount", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "interest_rate", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "cost_perc", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "amount_sum", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "outstanding", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "open_rate", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_loans", "curr_rate", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_loans", "rates", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_loans", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_loans", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_pois", "poi_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_pois", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_pois", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_pois", "latitude", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_pois", "longitude", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_pois", "poi_bez", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_pois", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_pois", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_routes", "route_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_routes", "key_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_routes", "user_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_routes", "fbo_id", "int", kInteger, kNotNull, true, true, false},
    {"ts_zolt_routes", "route_bez", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_routes", "miss_type_id", "int", kInteger, kNotNull, false, true, false},
    {"ts_zolt_routes", "ap_type", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_routes", "icao_from", "float", kText, kNotNull, false, false, false},
    {"ts_zolt_routes", "icao_to", "float", kText, kNotNull, false, false, false},
    {"ts_zolt_routes", "offer_amount", "float", kReal, kNotNull, false, false, false},
    {"ts_zolt_routes", "active", "bit", kInteger, kNotNull, false, false, false},
    {"ts_zolt_routes", "icao_interim", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_routes", "poi_id_interim", "int", kInteger, kNotNull, false, false, false},
    {"ts_zolt_routes", "anl_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_routes", "upd_dat", "datetime", kNumeric, kNotNull, false, false, false},
    {"ts_zolt_fbos", "icao_name", "varchar", kText, kNotNull, false, false, false},
    {"ts_zolt_fbos", "country_name", "varchar", kText, kNotNull, false, false, false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false, false, false},
};

const char* const kResyncTables[] = {
    "ts_zolt_accounts",
    "ts_zolt_fbos",
    "ts_zolt_fbo_miss_types",
    "ts_zolt_fbo_connections",
    "ts_zolt_owner_aircraft",
    "ts_zolt_employees",
    "ts_zolt_custom_missions",
    "ts_zolt_loans",
    "ts_zolt_pois",
    "ts_zolt_routes",
    nullptr,
};

void ClearRecords(ResyncFieldDef* out, int n)
{
    for (int i = 0; i < n; ++i) {
        out[i] = ResyncFieldDef{nullptr, nullptr, nullptr, nullptr, nullptr, false, false, false};
    }
}
}  // namespace

const ResyncFieldDef* ResyncFields()
{
    return kResyncFields;
}

std::size_t ResyncFieldCount()
{
    return sizeof(kResyncFields) / sizeof(kResyncFields[0]) - 1;
}

const char* const* ResyncTableNames()
{
    return kResyncTables;
}

void GetResyncFields(ResyncFieldDef* out, int n)
{
    if (out == nullptr || n <= 0) {
        return;
    }
    ClearRecords(out, n);
    int k = 0;
    for (const ResyncFieldDef* f = kResyncFields; f->table != nullptr && k < n; ++f) {
        out[k++] = *f;
    }
}

void GetResyncTableFields(const char* table, ResyncFieldDef* out, int n)
{
    if (out == nullptr || n <= 0) {
        return;
    }
    ClearRecords(out, n);
    if (table == nullptr) {
        return;
    }
    const ResyncFieldDef* f = kResyncFields;
    while (f->table != nullptr && std::strcmp(f->table, table) != 0) {
        ++f;
    }
    int k = 0;
    for (; f->table != nullptr && std::strcmp(f->table, table) == 0 && k < n; ++f) {
        out[k++] = *f;
    }
}

void GetResyncTables(const char** out, int n)
{
    if (out == nullptr || n <= 0) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = nullptr;
    }
    for (int i = 0; i < n && kResyncTables[i] != nullptr; ++i) {
        out[i] = kResyncTables[i];
    }
}
