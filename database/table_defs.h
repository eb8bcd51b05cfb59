// Static column definitions of every table of the game, user, location and
// sync databases, and of the server-copy tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/paths.h"

// One column of one table. A table's list is an array closed by a record
// whose column is null; columns are created in array order.
struct TableFieldDef {
    const char* table;
    const char* column;       // null closes the list
    const char* type;         // "INTEGER", "REAL", "TEXT" or "NUMERIC"
    const char* nullClause;   // "NOT NULL" or "NULL"
    bool primaryKey;          // part of the primary key
    bool index;               // idx_<table>_<column> is created
    bool unique;              // part of the UNIQUE clause; with index a unique index
};

// One column of a server-copy table: as TableFieldDef plus the column's type
// on the game server ("int", "varchar", "float", "datetime", "bit").
struct ResyncFieldDef {
    const char* table;        // null closes the array
    const char* column;
    const char* serverType;
    const char* type;
    const char* nullClause;
    bool primaryKey;
    bool index;
    bool unique;
};

// What the start-up does with an existing table whose stored column count no
// longer matches its list.
enum class TableUpgrade {
    CreateOnly,            // created when missing, never compared
    Rebuild,               // rebuilt, rows kept
    Recreate,              // dropped and created empty
    RecreateWithMissions,  // tb_missions and this table dropped and created empty
};

struct TableDefInfo {
    const char* table;
    DB_TYPE db;
    const TableFieldDef* fields;
    TableUpgrade upgrade;
};

// Number of records of a list up to its closing record.
std::size_t FieldCount(const TableFieldDef* fields);

// The 89 tables in the order in which the start-up visits them.
const std::vector<TableDefInfo>& AllTableDefs();

// The entry of a table by its exact name; null when there is none.
const TableDefInfo* FindTableDef(std::string_view table);

// Server-copy records: the whole array (161 records, closed by a null table)
// and the ten table names (closed by a null entry).
const ResyncFieldDef* ResyncFields();
std::size_t ResyncFieldCount();
const char* const* ResyncTableNames();

// Clears the n records of `out` and copies at most n records of the whole
// array, in order.
void GetResyncFields(ResyncFieldDef* out, int n);
// Clears the n records of `out` and copies at most n records of one table's
// run (exact name). An unknown name leaves n cleared records.
void GetResyncTableFields(const char* table, ResyncFieldDef* out, int n);
// Clears the n entries of `out` and copies at most n table names.
void GetResyncTables(const char** out, int n);

// The longest name the game takes in (a name typed, imported or read from
// a file): companies, managers, employees, airports and their codes,
// countries, aircraft and registrations, routes, custom missions, loans,
// points. Every edit whose text reaches a server-copy column holds at most
// this many characters.
inline constexpr uint32_t kCopyNameChars = 200;
// The lowest balance: below -10,000 the game books no loan rate and tells
// the player at every start that the company is broke; a booking never
// takes it lower than this.
inline constexpr double kCopyMinBalance = -1e8;
// Flight hours: more than a century of flying day and night; play adds no
// hours past it.
inline constexpr double kCopyMaxHours = 1e6;

// What the game itself writes into one server-copy column; a copy holding
// any other value there is none the game made.
struct CopyValueRule {
    enum class Kind {
        Unread,    // the server's own key: never read
        Number,    // within [min, max] (whole for "int" columns, 0 or 1 for "bit")
        Text,      // at most maxChars characters, none of them a control character
        DateTime,  // a real date and time, or no value
    };
    Kind kind = Kind::Unread;
    double min = 0.0;
    double max = 0.0;
    uint32_t maxChars = 0;
    // A reference: the value names a row of this copy table by refColumn,
    // or is 0 where noneIsZero (the game's value for none).
    const char* refTable = nullptr;
    const char* refColumn = nullptr;
    bool noneIsZero = false;
    // An empty cell is no value, which the game leaves in this column (a
    // number it may not have), read as 0.
    bool emptyIsNone = false;
};

// The rule of a server-copy column (exact lower-case names); null for a
// column of no copy table.
const CopyValueRule* FindCopyValueRule(std::string_view table, std::string_view column);

// One definition list per table, named after the table.
namespace table_def {
extern const TableFieldDef tx_version[];
extern const TableFieldDef tb_abrech_periode[];
extern const TableFieldDef ts_account[];
extern const TableFieldDef ts_ignore_icao_loc[];
extern const TableFieldDef tb_music[];
extern const TableFieldDef ts_objects[];
extern const TableFieldDef ts_object_scenes_zuord[];
extern const TableFieldDef ts_emergency_zuord[];
extern const TableFieldDef ts_emergency[];
extern const TableFieldDef ts_object_scenes[];
extern const TableFieldDef ts_scene_locations[];
extern const TableFieldDef ts_custom_missions[];
extern const TableFieldDef ts_loc_scene_zuord[];
extern const TableFieldDef ts_pois[];
extern const TableFieldDef tt_missions_legs[];
extern const TableFieldDef tt_miss_legs_parking[];
extern const TableFieldDef tt_missions_result_cost[];
extern const TableFieldDef tt_missions_result_points[];
extern const TableFieldDef tt_missions_contr_result[];
extern const TableFieldDef tb_flight[];
extern const TableFieldDef xt_flight_record[];
extern const TableFieldDef tt_airline[];
extern const TableFieldDef ts_airline[];
extern const TableFieldDef tt_airline_route[];
extern const TableFieldDef ts_airline_route[];
extern const TableFieldDef ts_planes[];
extern const TableFieldDef tt_planes_weights[];
extern const TableFieldDef ts_planes_ownership[];
extern const TableFieldDef ts_planes_parking[];
extern const TableFieldDef ts_planes_insurance[];
extern const TableFieldDef ts_planes_condition[];
extern const TableFieldDef tb_planes_failures[];
extern const TableFieldDef tt_planes_to_buy[];
extern const TableFieldDef tt_plane_prices[];
extern const TableFieldDef tt_charter[];
extern const TableFieldDef tt_ferry[];
extern const TableFieldDef ts_plane_fuel[];
extern const TableFieldDef ts_employee[];
extern const TableFieldDef tb_employee_miss_zuord[];
extern const TableFieldDef tb_employee_log[];
extern const TableFieldDef ts_employee_plane_zuord[];
extern const TableFieldDef ts_employee_route_zuord[];
extern const TableFieldDef tt_time_test[];
extern const TableFieldDef tt_route_info[];
extern const TableFieldDef ts_sprache[];
extern const TableFieldDef ts_mission_type[];
extern const TableFieldDef ts_mission_type_bez[];
extern const TableFieldDef ts_req_type[];
extern const TableFieldDef ts_req_type_bez[];
extern const TableFieldDef ts_req_miss_zuord[];
extern const TableFieldDef tt_missions[];
extern const TableFieldDef tb_missions[];
extern const TableFieldDef tt_missions_req[];
extern const TableFieldDef tb_missions_req[];
extern const TableFieldDef ts_airport_cost[];
extern const TableFieldDef ts_hangar_cost[];
extern const TableFieldDef ts_charter_cost[];
extern const TableFieldDef ts_fuel_cost[];
extern const TableFieldDef tb_re_head[];
extern const TableFieldDef tb_re_pos[];
extern const TableFieldDef tb_ek_head[];
extern const TableFieldDef tb_ek_pos[];
extern const TableFieldDef ts_currency[];
extern const TableFieldDef ts_fbo_type_zuord[];
extern const TableFieldDef ts_fbo_connection[];
extern const TableFieldDef ts_fbo[];
extern const TableFieldDef ts_borders[];
extern const TableFieldDef ts_routes[];
extern const TableFieldDef ts_icao_loc[];
extern const TableFieldDef tt_icao_ref_loc[];
extern const TableFieldDef ts_icao_fuel[];
extern const TableFieldDef ts_icao_scenery[];
extern const TableFieldDef ts_icao_runways[];
extern const TableFieldDef ts_icao_rampstarts[];
extern const TableFieldDef ts_icao_taxiway[];
extern const TableFieldDef ts_icao_taxiway_pos[];
extern const TableFieldDef ts_icao_taxi_nodes[];
extern const TableFieldDef ts_icao_taxi_nodes_zuord[];
extern const TableFieldDef ts_citie_states[];
extern const TableFieldDef ts_citie_cities[];
extern const TableFieldDef ts_citie_country[];
extern const TableFieldDef ts_country[];
extern const TableFieldDef ts_continent[];
extern const TableFieldDef ts_subregion[];
extern const TableFieldDef tt_cost_per_overview[];
extern const TableFieldDef tb_loans[];
extern const TableFieldDef tb_usr_img_data[];
extern const TableFieldDef tb_mpl_user[];
extern const TableFieldDef tb_mpl_fbos[];}  // namespace table_def
