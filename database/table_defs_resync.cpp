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

// What the game writes into each copy column: the upload sends the active
// company's own rows, the server adds its key, owner and time stamps.
using Kind = CopyValueRule::Kind;

// Whole numbers of the copy's "int" columns fit 32 bits.
constexpr double kIntMax = 2147483647.0;
constexpr uint32_t kNameChars = kCopyNameChars;
// A file path the game stores (manager picture, logo): the longest path the
// system opens.
constexpr uint32_t kPathChars = 4096;
// Money the game books (balance, prices, salaries, offers): no career earns
// a thousand billion.
constexpr double kMaxMoney = 1e12;
// Below -10,000 the game books no loan rate and tells the player at every
// start that the company is broke; running costs alone never take it down
// to ten thousand times that, and a booking stops there.
constexpr double kMinBalance = kCopyMinBalance;
// Flight hours: more than a century of flying day and night.
constexpr double kMaxHours = kCopyMaxHours;
// The largest loan the game offers is 50,000,000; with its interest and
// cost (under 8 %) a loan owes less than 55,000,000.
constexpr double kMaxLoanSum = 55e6;
// A loan is paid in 5, 10, 15 or 20 rates.
constexpr double kMaxRates = 20.0;
// An aircraft's fuel: no aircraft holds 10,000 t.
constexpr double kMaxFuel = 1e7;

constexpr CopyValueRule Unread() { return CopyValueRule{}; }

constexpr CopyValueRule Number(double min, double max)
{
    CopyValueRule r;
    r.kind = Kind::Number;
    r.min = min;
    r.max = max;
    return r;
}

// An id, a count or an index the game never writes negative; an id of the
// row's key that is 0 is refused as no value.
constexpr CopyValueRule Whole() { return Number(0.0, kIntMax); }
constexpr CopyValueRule Flag() { return Number(0.0, 1.0); }
constexpr CopyValueRule Lat() { return Number(-90.0, 90.0); }
constexpr CopyValueRule Lon() { return Number(-180.0, 180.0); }
constexpr CopyValueRule Money() { return Number(0.0, kMaxMoney); }
constexpr CopyValueRule Hours() { return Number(0.0, kMaxHours); }
constexpr CopyValueRule Share() { return Number(0.0, 1.0); }

constexpr CopyValueRule Text(uint32_t chars)
{
    CopyValueRule r;
    r.kind = Kind::Text;
    r.maxChars = chars;
    return r;
}

constexpr CopyValueRule Name() { return Text(kNameChars); }
constexpr CopyValueRule Path() { return Text(kPathChars); }

constexpr CopyValueRule Date()
{
    CopyValueRule r;
    r.kind = Kind::DateTime;
    return r;
}

// An FBO of the same copy; noneIsZero where the game writes 0 for none (an
// aircraft or employee whose FBO was given up).
constexpr CopyValueRule Fbo(bool noneIsZero)
{
    CopyValueRule r = Whole();
    r.refTable = "ts_zolt_fbos";
    r.refColumn = "fbo_id";
    r.noneIsZero = noneIsZero;
    return r;
}

// A number the game may leave without a value.
constexpr CopyValueRule MaybeNone(CopyValueRule r)
{
    r.emptyIsNone = true;
    return r;
}

struct CopyColumnRule {
    const char* table;
    const char* column;
    CopyValueRule rule;
};

// One record per record of kResyncFields.
const CopyColumnRule kCopyRules[] = {
    {"ts_zolt_accounts", "key_id", Unread()},
    {"ts_zolt_accounts", "user_id", Whole()},
    {"ts_zolt_accounts", "account_id", Whole()},
    {"ts_zolt_accounts", "company_name", Name()},
    {"ts_zolt_accounts", "logo_file_path", Path()},
    {"ts_zolt_accounts", "manager_file_path", Path()},
    {"ts_zolt_accounts", "manager_name", Name()},
    {"ts_zolt_accounts", "account_sum", Number(kMinBalance, kMaxMoney)},
    {"ts_zolt_accounts", "heli_flight_hours", Hours()},
    {"ts_zolt_accounts", "plane_flight_hours", Hours()},
    {"ts_zolt_accounts", "pilotpnts", Whole()},
    {"ts_zolt_accounts", "pilotpnts_from", Whole()},
    {"ts_zolt_accounts", "contrpts", Whole()},
    {"ts_zolt_accounts", "contrpts_from", Whole()},
    // The settings take 50 to 400 kg; 0 before the weight was read.
    {"ts_zolt_accounts", "pilot_weight", Number(0.0, 400.0)},
    {"ts_zolt_accounts", "anl_dat", Date()},
    {"ts_zolt_accounts", "upd_dat", Date()},
    {"ts_zolt_fbos", "fbo_id", Whole()},
    {"ts_zolt_fbos", "account_id", Whole()},
    {"ts_zolt_fbos", "key_id", Unread()},
    {"ts_zolt_fbos", "user_id", Whole()},
    {"ts_zolt_fbos", "icao", Name()},
    {"ts_zolt_fbos", "main_fbo", Flag()},
    {"ts_zolt_fbos", "rand_missions", Flag()},
    {"ts_zolt_fbos", "fbo_connection", Flag()},
    {"ts_zolt_fbos", "domestic", Flag()},
    {"ts_zolt_fbos", "multilegs_acive", Flag()},
    {"ts_zolt_fbos", "lat", Lat()},
    {"ts_zolt_fbos", "lon", Lon()},
    {"ts_zolt_fbos", "anl_dat", Date()},
    {"ts_zolt_fbos", "upd_dat", Date()},
    {"ts_zolt_fbo_miss_types", "fbo_miss_id", Whole()},
    {"ts_zolt_fbo_miss_types", "fbo_id", Fbo(false)},
    {"ts_zolt_fbo_miss_types", "account_id", Whole()},
    {"ts_zolt_fbo_miss_types", "user_id", Whole()},
    {"ts_zolt_fbo_miss_types", "key_id", Unread()},
    {"ts_zolt_fbo_miss_types", "miss_type_id", Whole()},
    {"ts_zolt_fbo_miss_types", "anl_dat", Date()},
    {"ts_zolt_fbo_miss_types", "upd_dat", Date()},
    {"ts_zolt_fbo_connections", "fbo_con_id", Whole()},
    {"ts_zolt_fbo_connections", "fbo_id", Fbo(false)},
    {"ts_zolt_fbo_connections", "account_id", Whole()},
    {"ts_zolt_fbo_connections", "user_id", Whole()},
    {"ts_zolt_fbo_connections", "key_id", Unread()},
    {"ts_zolt_fbo_connections", "icao_from", Name()},
    {"ts_zolt_fbo_connections", "icao_to", Name()},
    {"ts_zolt_fbo_connections", "anl_dat", Date()},
    {"ts_zolt_fbo_connections", "upd_dat", Date()},
    {"ts_zolt_owner_aircraft", "aircr_id", Whole()},
    {"ts_zolt_owner_aircraft", "key_id", Unread()},
    {"ts_zolt_owner_aircraft", "account_id", Whole()},
    {"ts_zolt_owner_aircraft", "user_id", Whole()},
    {"ts_zolt_owner_aircraft", "fbo_id", Fbo(true)},
    {"ts_zolt_owner_aircraft", "act_icao", Name()},
    {"ts_zolt_owner_aircraft", "plane_name", Name()},
    {"ts_zolt_owner_aircraft", "ident_name", Name()},
    {"ts_zolt_owner_aircraft", "act_fuel", Number(0.0, kMaxFuel)},
    {"ts_zolt_owner_aircraft", "flighthours", Hours()},
    {"ts_zolt_owner_aircraft", "last_maintenance", Date()},
    {"ts_zolt_owner_aircraft", "last_annual", Date()},
    {"ts_zolt_owner_aircraft", "purch_date", Date()},
    {"ts_zolt_owner_aircraft", "tail_number", Name()},
    {"ts_zolt_owner_aircraft", "buying_sum", Money()},
    {"ts_zolt_owner_aircraft", "act_lat", Lat()},
    {"ts_zolt_owner_aircraft", "act_lon", Lon()},
    {"ts_zolt_owner_aircraft", "anl_dat", Date()},
    {"ts_zolt_owner_aircraft", "upd_dat", Date()},
    {"ts_zolt_employees", "empl_id", Whole()},
    {"ts_zolt_employees", "key_id", Unread()},
    {"ts_zolt_employees", "account_id", Whole()},
    {"ts_zolt_employees", "user_id", Whole()},
    {"ts_zolt_employees", "fbo_id", Fbo(true)},
    {"ts_zolt_employees", "face_idx", Whole()},
    // The server's own employee number: the game sends none, a server may
    // hold none.
    {"ts_zolt_employees", "int_empl_id", MaybeNone(Number(-kIntMax - 1.0, kIntMax))},
    {"ts_zolt_employees", "vorname", Name()},
    {"ts_zolt_employees", "nachname", Name()},
    {"ts_zolt_employees", "act_icao", Name()},
    {"ts_zolt_employees", "female", Flag()},
    {"ts_zolt_employees", "fly_pax", Flag()},
    {"ts_zolt_employees", "fly_cargo", Flag()},
    {"ts_zolt_employees", "fly_heli", Flag()},
    {"ts_zolt_employees", "fly_plane", Flag()},
    {"ts_zolt_employees", "application_date", Date()},
    {"ts_zolt_employees", "employed_since", Date()},
    {"ts_zolt_employees", "mtv_update", Date()},
    {"ts_zolt_employees", "weight_bracket", Whole()},
    {"ts_zolt_employees", "max_weight_bracket", Whole()},
    {"ts_zolt_employees", "flighthours", Hours()},
    {"ts_zolt_employees", "request_salary_per_h", Money()},
    {"ts_zolt_employees", "salary_per_h", Money()},
    {"ts_zolt_employees", "abrech_flighthours", Hours()},
    // At most 100; each leg flown takes its hours / 0.8 off, without a floor.
    {"ts_zolt_employees", "motivation", Number(-kMaxHours / 0.8, 100.0)},
    {"ts_zolt_employees", "efficiency", Number(0.0, 100.0)},
    {"ts_zolt_employees", "act_lat", Lat()},
    {"ts_zolt_employees", "act_lon", Lon()},
    {"ts_zolt_employees", "anl_dat", Date()},
    {"ts_zolt_employees", "upd_dat", Date()},
    // The custom mission's numbers as its editor and import take them.
    {"ts_zolt_custom_missions", "custom_id", Whole()},
    {"ts_zolt_custom_missions", "key_id", Unread()},
    {"ts_zolt_custom_missions", "account_id", Whole()},
    {"ts_zolt_custom_missions", "user_id", Whole()},
    {"ts_zolt_custom_missions", "miss_type_id", Whole()},
    {"ts_zolt_custom_missions", "custom_bez", Name()},
    {"ts_zolt_custom_missions", "icao_from", Name()},
    {"ts_zolt_custom_missions", "icao_to", Name()},
    {"ts_zolt_custom_missions", "pax_cnt", Number(0.0, 999.0)},
    {"ts_zolt_custom_missions", "payload_weight", Number(0.0, 500000.0)},
    {"ts_zolt_custom_missions", "req_max_timelimit", Flag()},
    {"ts_zolt_custom_missions", "max_timelimit", Number(0.0, 1440.0)},
    {"ts_zolt_custom_missions", "req_min_timelimit", Flag()},
    {"ts_zolt_custom_missions", "min_timelimit", Number(0.0, 1440.0)},
    {"ts_zolt_custom_missions", "req_altitude", Flag()},
    {"ts_zolt_custom_missions", "altitude", Number(0.0, 60000.0)},
    {"ts_zolt_custom_missions", "req_overflight", Flag()},
    {"ts_zolt_custom_missions", "overflight_dest", Name()},
    {"ts_zolt_custom_missions", "overflight_loc_id", Whole()},
    {"ts_zolt_custom_missions", "overflight_poi_id", Whole()},
    {"ts_zolt_custom_missions", "anl_dat", Date()},
    {"ts_zolt_custom_missions", "upd_dat", Date()},
    {"ts_zolt_loans", "loan_id", Whole()},
    {"ts_zolt_loans", "key_id", Unread()},
    {"ts_zolt_loans", "account_id", Whole()},
    {"ts_zolt_loans", "user_id", Whole()},
    {"ts_zolt_loans", "loan_name", Name()},
    {"ts_zolt_loans", "per_id", Whole()},
    {"ts_zolt_loans", "abrech_minutes", Whole()},
    {"ts_zolt_loans", "amount", Number(0.0, kMaxLoanSum)},
    {"ts_zolt_loans", "interest_rate", Share()},
    {"ts_zolt_loans", "cost_perc", Share()},
    {"ts_zolt_loans", "amount_sum", Number(0.0, kMaxLoanSum)},
    {"ts_zolt_loans", "outstanding", Number(0.0, kMaxLoanSum)},
    {"ts_zolt_loans", "open_rate", Number(0.0, kMaxLoanSum)},
    {"ts_zolt_loans", "curr_rate", Number(0.0, kMaxRates)},
    {"ts_zolt_loans", "rates", Number(0.0, kMaxRates)},
    {"ts_zolt_loans", "anl_dat", Date()},
    {"ts_zolt_loans", "upd_dat", Date()},
    {"ts_zolt_pois", "poi_id", Whole()},
    {"ts_zolt_pois", "key_id", Unread()},
    {"ts_zolt_pois", "user_id", Whole()},
    {"ts_zolt_pois", "latitude", Lat()},
    {"ts_zolt_pois", "longitude", Lon()},
    {"ts_zolt_pois", "poi_bez", Name()},
    {"ts_zolt_pois", "anl_dat", Date()},
    {"ts_zolt_pois", "upd_dat", Date()},
    // Routes carry no account: those of the player's other companies come
    // too, so their FBO is not looked for in this copy.
    {"ts_zolt_routes", "route_id", Whole()},
    {"ts_zolt_routes", "key_id", Unread()},
    {"ts_zolt_routes", "user_id", Whole()},
    {"ts_zolt_routes", "fbo_id", Whole()},
    {"ts_zolt_routes", "route_bez", Name()},
    {"ts_zolt_routes", "miss_type_id", Whole()},
    {"ts_zolt_routes", "ap_type", Whole()},
    {"ts_zolt_routes", "icao_from", Name()},
    {"ts_zolt_routes", "icao_to", Name()},
    // The route editor sets no offer: the game stores none.
    {"ts_zolt_routes", "offer_amount", MaybeNone(Money())},
    {"ts_zolt_routes", "active", Flag()},
    {"ts_zolt_routes", "icao_interim", Name()},
    {"ts_zolt_routes", "poi_id_interim", Whole()},
    {"ts_zolt_routes", "anl_dat", Date()},
    {"ts_zolt_routes", "upd_dat", Date()},
    {"ts_zolt_fbos", "icao_name", Name()},
    {"ts_zolt_fbos", "country_name", Name()},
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

const CopyValueRule* FindCopyValueRule(std::string_view table, std::string_view column)
{
    for (const CopyColumnRule& r : kCopyRules) {
        if (table == r.table && column == r.column) {
            return &r.rule;
        }
    }
    return nullptr;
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
