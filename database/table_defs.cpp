// Column definitions of the game, user, location and sync databases.
#include "database/table_defs.h"

#include <cstring>

#include "database/column_types.h"

namespace {
using namespace column_type;
constexpr TableFieldDef kEnd = {nullptr, nullptr, nullptr, nullptr, false, false, false};
}  // namespace

namespace table_def {

const TableFieldDef tx_version[] = {
    {"tx_version", "vers_id", kInteger, kNotNull, true, true, true},
    {"tx_version", "db_vers", kText, kNotNull, false, false, false},
    {"tx_version", "last_cleaning", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_abrech_periode[] = {
    {"tb_abrech_periode", "per_id", kInteger, kNotNull, true, true, false},
    {"tb_abrech_periode", "account_id", kInteger, kNotNull, true, true, false},
    {"tb_abrech_periode", "per_minutes_from", kInteger, kNotNull, false, true, false},
    {"tb_abrech_periode", "per_minutes_to", kInteger, kNotNull, false, true, false},
    {"tb_abrech_periode", "per_act_minutes", kInteger, kNotNull, false, true, false},
    {"tb_abrech_periode", "per_status", kInteger, kNotNull, false, true, false},
    {"tb_abrech_periode", "extra_id1", kInteger, kNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_account[] = {
    {"ts_account", "account_id", kInteger, kNotNull, true, true, false},
    {"ts_account", "currency_id", kInteger, kNotNull, false, true, false},
    {"ts_account", "company_name", kText, kNotNull, false, false, false},
    {"ts_account", "account_amount", kReal, kNotNull, false, false, false},
    {"ts_account", "pilotpnts", kInteger, kNotNull, false, false, false},
    {"ts_account", "contrpts", kInteger, kNotNull, false, false, false},
    {"ts_account", "pilotpnts_from", kInteger, kNotNull, false, false, false},
    {"ts_account", "contrpts_from", kInteger, kNotNull, false, false, false},
    {"ts_account", "plane_flighthours", kReal, kNotNull, false, false, false},
    {"ts_account", "heli_flighthours", kReal, kNotNull, false, false, false},
    {"ts_account", "logo_file_path", kText, kNotNull, false, false, false},
    {"ts_account", "manager_file_path", kText, kNotNull, false, false, false},
    {"ts_account", "manager_name", kText, kNotNull, false, false, false},
    {"ts_account", "difficulty", kInteger, kNotNull, false, false, false},
    {"ts_account", "pilot_weight", kInteger, kNotNull, false, false, false},
    {"ts_account", "active", kInteger, kNotNull, false, false, false},
    {"ts_account", "last_sync", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_ignore_icao_loc[] = {
    {"ts_ignore_icao_loc", "ignore_id", kInteger, kNotNull, true, true, true},
    // An airport code is text, so a code of digits keeps its leading zeros;
    // the column count is unchanged, so older files are not rebuilt for it.
    {"ts_ignore_icao_loc", "icao_nr", kText, kNotNull, true, true, true},
    {"ts_ignore_icao_loc", "gesperrt", kInteger, kNotNull, false, false, false},
    kEnd,
};

// Titles, artists and file names are declared TEXT, so a title such as
// "007" or "2.0" is kept as written, not turned into a number.
const TableFieldDef tb_music[] = {
    {"tb_music", "track_id", kInteger, kNotNull, true, true, false},
    {"tb_music", "title", kText, kNotNull, true, true, false},
    {"tb_music", "artist", kText, kNotNull, false, false, false},
    {"tb_music", "album", kText, kNotNull, false, false, false},
    {"tb_music", "file_name", kText, kNotNull, false, false, false},
    {"tb_music", "file_path", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_objects[] = {
    {"ts_objects", "obj_id", kInteger, kNotNull, true, true, false},
    {"ts_objects", "rotate_by", kReal, kNotNull, false, true, false},
    {"ts_objects", "file_name", kText, kNotNull, false, false, false},
    {"ts_objects", "zolt_folder", kText, kNotNull, false, true, false},
    {"ts_objects", "favorite", kInteger, kNotNull, false, true, false},
    {"ts_objects", "folder", kText, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_object_scenes_zuord[] = {
    {"ts_object_scenes_zuord", "zuord_id", kInteger, kNotNull, true, true, false},
    {"ts_object_scenes_zuord", "scene_id", kInteger, kNotNull, false, true, false},
    {"ts_object_scenes_zuord", "obj_id", kInteger, kNotNull, false, true, false},
    {"ts_object_scenes_zuord", "x_offset", kReal, kNotNull, false, false, false},
    {"ts_object_scenes_zuord", "y_offset", kReal, kNotNull, false, false, false},
    {"ts_object_scenes_zuord", "z_offset", kReal, kNotNull, false, false, false},
    {"ts_object_scenes_zuord", "rotate_by", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_emergency_zuord[] = {
    {"ts_emergency_zuord", "emerg_id", kInteger, kNotNull, true, true, false},
    {"ts_emergency_zuord", "obj_id", kInteger, kNotNull, false, true, false},
    {"ts_emergency_zuord", "x_offset", kReal, kNotNull, false, false, false},
    {"ts_emergency_zuord", "z_offset", kReal, kNotNull, false, false, false},
    {"ts_emergency_zuord", "rotate_by", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_emergency[] = {
    {"ts_emergency", "emerg_id", kInteger, kNotNull, true, true, true},
    {"ts_emergency", "file_name", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_object_scenes[] = {
    {"ts_object_scenes", "scene_id", kInteger, kNotNull, true, true, false},
    {"ts_object_scenes", "scene_name", kText, kNotNull, false, false, false},
    {"ts_object_scenes", "scene_sound_wav", kText, kNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_scene_locations[] = {
    {"ts_scene_locations", "loc_id", kInteger, kNotNull, true, true, false},
    {"ts_scene_locations", "loc_lat", kReal, kNotNull, false, true, false},
    {"ts_scene_locations", "loc_lon", kReal, kNotNull, false, true, false},
    {"ts_scene_locations", "loc_name", kText, kNotNull, false, false, false},
    {"ts_scene_locations", "auto_load_in_range", kInteger, kNotNull, false, false, false},
    {"ts_scene_locations", "spawn_random_scene", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_custom_missions[] = {
    {"ts_custom_missions", "custom_id", kInteger, kNotNull, true, true, false},
    {"ts_custom_missions", "miss_type_id", kInteger, kNotNull, false, true, false},
    {"ts_custom_missions", "loc_id", kInteger, kNull, false, true, false},
    {"ts_custom_missions", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_custom_missions", "custom_bez", kText, kNotNull, true, false, false},
    {"ts_custom_missions", "icao_from", kText, kNotNull, false, true, false},
    {"ts_custom_missions", "icao_to", kText, kNull, false, true, false},
    {"ts_custom_missions", "pax_cnt", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "payload_weight", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "req_max_timelimit", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "max_timelimit", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "req_min_timelimit", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "min_timelimit", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "req_altitude", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "altitude", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "req_overflight", kInteger, kNotNull, false, false, false},
    {"ts_custom_missions", "overflight_dest", kText, kNotNull, false, true, false},
    {"ts_custom_missions", "overflight_loc_id", kInteger, kNotNull, false, true, false},
    {"ts_custom_missions", "overflight_poi_id", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_loc_scene_zuord[] = {
    {"ts_loc_scene_zuord", "scene_id", kInteger, kNotNull, true, true, false},
    {"ts_loc_scene_zuord", "loc_id", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_pois[] = {
    {"ts_pois", "poi_id", kInteger, kNotNull, true, true, true},
    {"ts_pois", "latitude", kReal, kNotNull, false, false, false},
    {"ts_pois", "longitude", kReal, kNotNull, false, false, false},
    {"ts_pois", "poi_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_missions_legs[] = {
    {"tt_missions_legs", "leg_id", kInteger, kNotNull, true, true, true},
    {"tt_missions_legs", "leg_pos_id", kInteger, kNotNull, false, true, false},
    {"tt_missions_legs", "icao_from", kText, kNotNull, false, false, false},
    {"tt_missions_legs", "lat_from", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "lon_from", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "icao_to", kText, kNotNull, false, false, false},
    {"tt_missions_legs", "lat_to", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "lon_to", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "overflight", kInteger, kNotNull, false, false, false},
    {"tt_missions_legs", "wp_name", kText, kNotNull, false, false, false},
    {"tt_missions_legs", "empty_flight", kInteger, kNotNull, false, false, false},
    {"tt_missions_legs", "is_ferry", kInteger, kNotNull, false, false, false},
    {"tt_missions_legs", "distance", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "time_from", kNumeric, kNotNull, false, false, false},
    {"tt_missions_legs", "time_to", kNumeric, kNotNull, false, false, false},
    {"tt_missions_legs", "flight_time", kReal, kNotNull, false, false, false},
    {"tt_missions_legs", "leg_status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tt_miss_legs_parking[] = {
    {"tt_miss_legs_parking", "leg_id", kInteger, kNotNull, true, true, true},
    {"tt_miss_legs_parking", "leg_pos_id", kInteger, kNotNull, false, true, false},
    {"tt_miss_legs_parking", "icao", kText, kNotNull, false, false, false},
    {"tt_miss_legs_parking", "time_from", kNumeric, kNotNull, false, false, false},
    {"tt_miss_legs_parking", "time_to", kNumeric, kNotNull, false, false, false},
    {"tt_miss_legs_parking", "parking_hours", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_missions_result_cost[] = {
    {"tt_missions_result_cost", "result_id", kInteger, kNotNull, true, true, true},
    {"tt_missions_result_cost", "flight_id", kInteger, kNotNull, false, true, false},
    {"tt_missions_result_cost", "icao_from", kText, kNotNull, false, false, false},
    {"tt_missions_result_cost", "icao_to", kText, kNotNull, false, false, false},
    {"tt_missions_result_cost", "distance", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "fuel_used", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "flight_time", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "fuel_sum", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "charter_sum", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "tax_sum", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "contr_sum", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "bonus", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "start_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "landing_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "emission_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "parking_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "pax_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "sum_cost", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "sum_income", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "penalty_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "speed_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "service_fee", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "rabatt", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "fuel_discount", kReal, kNotNull, false, false, false},
    {"tt_missions_result_cost", "contr_brut", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_missions_result_points[] = {
    {"tt_missions_result_points", "result_id", kInteger, kNotNull, true, true, true},
    {"tt_missions_result_points", "flight_id", kInteger, kNotNull, false, true, false},
    {"tt_missions_result_points", "rating_type", kInteger, kNotNull, false, true, false},
    {"tt_missions_result_points", "max_points", kInteger, kNotNull, false, false, false},
    {"tt_missions_result_points", "act_points", kInteger, kNotNull, false, false, false},
    {"tt_missions_result_points", "reverse", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_missions_contr_result[] = {
    {"tt_missions_contr_result", "result_id", kInteger, kNotNull, true, true, true},
    {"tt_missions_contr_result", "flight_id", kInteger, kNotNull, false, true, false},
    {"tt_missions_contr_result", "rating_text", kText, kNotNull, false, true, false},
    {"tt_missions_contr_result", "max_points", kInteger, kNotNull, false, false, false},
    {"tt_missions_contr_result", "act_points", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_flight[] = {
    {"tb_flight", "flight_id", kInteger, kNotNull, true, true, false},
    {"tb_flight", "account_id", kInteger, kNotNull, false, true, false},
    {"tb_flight", "plane_id", kInteger, kNotNull, false, true, false},
    {"tb_flight", "owner_id", kInteger, kNotNull, false, true, false},
    {"tb_flight", "flight_start", kNumeric, kNotNull, false, false, false},
    {"tb_flight", "flight_end", kNumeric, kNotNull, false, false, false},
    {"tb_flight", "distance", kReal, kNotNull, false, false, false},
    {"tb_flight", "max_height", kReal, kNotNull, false, false, false},
    {"tb_flight", "max_speed", kReal, kNotNull, false, false, false},
    {"tb_flight", "touchdown_vspeed", kReal, kNotNull, false, false, false},
    {"tb_flight", "sum_brut", kReal, kNotNull, false, false, false},
    {"tb_flight", "income", kReal, kNotNull, false, false, false},
    {"tb_flight", "costs", kReal, kNotNull, false, false, false},
    {"tb_flight", "rating", kReal, kNotNull, false, false, false},
    {"tb_flight", "pilotpnts", kInteger, kNotNull, false, false, false},
    {"tb_flight", "pilotpnts_from", kInteger, kNotNull, false, false, false},
    {"tb_flight", "contrpts", kInteger, kNotNull, false, false, false},
    {"tb_flight", "contrpts_from", kInteger, kNotNull, false, false, false},
    {"tb_flight", "icao_from", kText, kNotNull, false, false, false},
    {"tb_flight", "icao_to", kText, kNotNull, false, false, false},
    {"tb_flight", "flight_status", kInteger, kNotNull, false, true, false},
    kEnd,
};

// The flight record the game opens for the aircraft at each start.
const TableFieldDef xt_flight_record[] = {
    {"xt_flight_record", "rec_id", kInteger, kNotNull, true, true, false},
    {"xt_flight_record", "plane_id", kInteger, kNotNull, false, true, false},
    {"xt_flight_record", "flight_dat", kNumeric, kNotNull, false, false, false},
    {"xt_flight_record", "aircr_description", kText, kNotNull, false, false, false},
    {"xt_flight_record", "aircr_notes", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_airline[] = {
    {"tt_airline", "airline_id", kInteger, kNotNull, true, true, true},
    {"tt_airline", "account_id", kInteger, kNotNull, false, true, false},
    {"tt_airline", "airline_bez", kText, kNotNull, false, false, false},
    {"tt_airline", "min_flights", kInteger, kNotNull, false, false, false},
    {"tt_airline", "ap_type1", kInteger, kNotNull, false, true, false},
    {"tt_airline", "ap_type2", kInteger, kNotNull, false, true, false},
    {"tt_airline", "provision", kReal, kNotNull, false, false, false},
    {"tt_airline", "offer_date", kNumeric, kNotNull, false, false, false},
    {"tt_airline", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_airline[] = {
    {"ts_airline", "airline_id", kInteger, kNotNull, true, true, true},
    {"ts_airline", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_airline", "airline_bez", kText, kNotNull, false, false, false},
    {"ts_airline", "min_flights", kInteger, kNotNull, false, false, false},
    {"ts_airline", "ap_type1", kInteger, kNotNull, false, true, false},
    {"ts_airline", "ap_type2", kInteger, kNotNull, false, true, false},
    {"ts_airline", "provision", kReal, kNotNull, false, false, false},
    {"ts_airline", "offer_date", kNumeric, kNotNull, false, false, false},
    {"ts_airline", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tt_airline_route[] = {
    {"tt_airline_route", "airline_id", kInteger, kNotNull, true, true, false},
    {"tt_airline_route", "airline_pos_id", kInteger, kNotNull, true, true, false},
    {"tt_airline_route", "plane_id", kInteger, kNotNull, false, true, false},
    {"tt_airline_route", "provision", kReal, kNotNull, false, false, false},
    {"tt_airline_route", "icao_from", kText, kNotNull, false, false, false},
    {"tt_airline_route", "icao_to", kText, kNotNull, false, false, false},
    {"tt_airline_route", "miss_type", kInteger, kNotNull, false, true, false},
    {"tt_airline_route", "distance", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_airline_route[] = {
    {"ts_airline_route", "airline_id", kInteger, kNotNull, true, true, false},
    {"ts_airline_route", "airline_pos_id", kInteger, kNotNull, true, true, false},
    {"ts_airline_route", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_airline_route", "provision", kReal, kNotNull, false, false, false},
    {"ts_airline_route", "icao_from", kText, kNotNull, false, false, false},
    {"ts_airline_route", "icao_to", kText, kNotNull, false, false, false},
    {"ts_airline_route", "miss_type", kInteger, kNotNull, false, true, false},
    {"ts_airline_route", "distance", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_planes[] = {
    {"ts_planes", "plane_id", kInteger, kNotNull, true, true, true},
    {"ts_planes", "plane_name", kText, kNotNull, false, false, false},
    {"ts_planes", "plane_description", kText, kNotNull, false, false, false},
    {"ts_planes", "aircr_icao", kText, kNotNull, false, false, false},
    {"ts_planes", "plane_notes", kText, kNotNull, false, false, false},
    {"ts_planes", "folder_name", kText, kNotNull, false, false, false},
    {"ts_planes", "pic_file", kText, kNotNull, false, false, false},
    {"ts_planes", "manufacturer", kText, kNotNull, false, false, false},
    {"ts_planes", "ap_type", kInteger, kNotNull, false, true, false},
    {"ts_planes", "engine_type", kInteger, kNotNull, false, true, false},
    {"ts_planes", "engine_cnt", kInteger, kNotNull, false, false, false},
    {"ts_planes", "empty_weight", kReal, kNotNull, false, false, false},
    {"ts_planes", "max_weight", kReal, kNotNull, false, false, false},
    {"ts_planes", "max_fuel", kReal, kNotNull, false, false, false},
    {"ts_planes", "max_payload", kReal, kNotNull, false, false, false},
    {"ts_planes", "stall_over_speed", kReal, kNotNull, false, false, false},
    {"ts_planes", "minimum_flaps_speed", kReal, kNotNull, false, false, false},
    {"ts_planes", "maximum_flap_extended", kReal, kNotNull, false, false, false},
    {"ts_planes", "cruise_speed", kReal, kNotNull, false, false, false},
    {"ts_planes", "max_speed", kReal, kNotNull, false, false, false},
    {"ts_planes", "max_seats", kInteger, kNotNull, false, false, false},
    {"ts_planes", "dmms_speed", kInteger, kNotNull, false, false, false},
    {"ts_planes", "vskts", kReal, kNotNull, false, false, false},
    {"ts_planes", "is_heli", kInteger, kNotNull, false, false, false},
    {"ts_planes", "max_groundspeed", kInteger, kNotNull, false, false, false},
    {"ts_planes", "weight_working", kInteger, kNotNull, false, false, false},
    {"ts_planes", "doors_working", kInteger, kNotNull, false, false, false},
    {"ts_planes", "fuel_working", kInteger, kNotNull, false, false, false},
    {"ts_planes", "fuel_per_second", kReal, kNotNull, false, false, false},
    {"ts_planes", "lights_set", kInteger, kNotNull, false, false, false},
    {"ts_planes", "has_beacon", kInteger, kNotNull, false, false, false},
    {"ts_planes", "has_landing", kInteger, kNotNull, false, false, false},
    {"ts_planes", "has_nav", kInteger, kNotNull, false, false, false},
    {"ts_planes", "has_strobes", kInteger, kNotNull, false, false, false},
    {"ts_planes", "has_taxi", kInteger, kNotNull, false, false, false},
    {"ts_planes", "linked_stobe_beacon", kInteger, kNotNull, false, false, false},
    {"ts_planes", "aircr_hash", kText, kNotNull, false, false, false},
    {"ts_planes", "aircr_author", kText, kNotNull, false, false, false},
    {"ts_planes", "file_name", kText, kNotNull, false, false, false},
    {"ts_planes", "rep_path", kText, kNotNull, false, false, false},
    {"ts_planes", "is_rep", kInteger, kNotNull, false, false, false},
    {"ts_planes", "pax", kInteger, kNotNull, false, false, false},
    {"ts_planes", "cargo", kInteger, kNotNull, false, false, false},
    {"ts_planes", "gesperrt", kInteger, kNotNull, false, false, false},
    {"ts_planes", "standard", kInteger, kNotNull, false, false, false},
    {"ts_planes", "ignore", kInteger, kNotNull, false, false, false},
    {"ts_planes", "gear_retractable", kInteger, kNotNull, false, false, false},
    {"ts_planes", "prop_constant", kInteger, kNotNull, false, false, false},
    {"ts_planes", "max_thrust", kReal, kNotNull, false, false, false},
    {"ts_planes", "sfc_jet", kReal, kNotNull, false, false, false},
    {"ts_planes", "prop_hp", kReal, kNotNull, false, false, false},
    {"ts_planes", "sfc_prop", kReal, kNotNull, false, false, false},
    {"ts_planes", "min_rwy_lenght", kInteger, kNotNull, false, false, false},
    {"ts_planes", "livery_idx", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_planes_weights[] = {
    {"tt_planes_weights", "plane_id", kInteger, kNotNull, true, true, true},
    {"tt_planes_weights", "weight", kReal, kNotNull, true, true, true},
    kEnd,
};

const TableFieldDef ts_planes_ownership[] = {
    {"ts_planes_ownership", "owner_id", kInteger, kNotNull, true, true, true},
    {"ts_planes_ownership", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_ownership", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_ownership", "act_fuel", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "flighthours", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "act_lat", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "act_lon", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "act_bearing", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "act_icao", kText, kNotNull, false, false, false},
    {"ts_planes_ownership", "purch_date", kNumeric, kNotNull, false, false, false},
    {"ts_planes_ownership", "last_maintenance", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "last_annual", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "tail_number", kText, kNotNull, false, false, false},
    {"ts_planes_ownership", "per_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_ownership", "abrech_minutes", kInteger, kNotNull, false, true, false},
    {"ts_planes_ownership", "owner_status", kInteger, kNotNull, false, true, false},
    {"ts_planes_ownership", "buying_sum", kReal, kNotNull, false, false, false},
    {"ts_planes_ownership", "livery_idx", kInteger, kNotNull, false, false, false},
    {"ts_planes_ownership", "gesperrt", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_planes_parking[] = {
    {"ts_planes_parking", "owner_id", kInteger, kNotNull, true, true, true},
    {"ts_planes_parking", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "rst_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "per_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "abrech_minutes", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "fbo_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_parking", "parking_type", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_planes_insurance[] = {
    {"ts_planes_insurance", "owner_id", kInteger, kNotNull, true, true, true},
    {"ts_planes_insurance", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_insurance", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_insurance", "insurance_cost", kReal, kNotNull, false, true, false},
    {"ts_planes_insurance", "last_case", kNumeric, kNotNull, false, false, false},
    {"ts_planes_insurance", "case_cnt", kInteger, kNotNull, false, false, false},
    {"ts_planes_insurance", "per_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_insurance", "abrech_minutes", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_planes_condition[] = {
    {"ts_planes_condition", "owner_id", kInteger, kNotNull, true, true, true},
    {"ts_planes_condition", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_condition", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_planes_condition", "cond_powerplant", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cond_electric", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cond_controls", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cond_gear", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cond_cabin", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cond_fuselage", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "powerplant_h", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "controls_h", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "gear_h", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "cabin_h", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "fuselage_h", kReal, kNotNull, false, false, false},
    {"ts_planes_condition", "electric_h", kReal, kNotNull, false, false, false},
    kEnd,
};

// One failure index may stand for several aircraft: fail_row_id is the key.
const TableFieldDef tb_planes_failures[] = {
    {"tb_planes_failures", "failure_id", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "owner_id", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "plane_id", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "account_id", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "failure", kText, kNotNull, false, false, false},
    {"tb_planes_failures", "failure_date", kNumeric, kNotNull, false, false, false},
    {"tb_planes_failures", "repair_price", kReal, kNotNull, false, false, false},
    {"tb_planes_failures", "repair_date", kNumeric, kNotNull, false, false, false},
    {"tb_planes_failures", "failure_type", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "condition_type", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "condition_value", kReal, kNotNull, false, false, false},
    {"tb_planes_failures", "status", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "failure_idx", kInteger, kNotNull, false, true, false},
    {"tb_planes_failures", "fail_row_id", kInteger, kNotNull, true, true, true},
    kEnd,
};

const TableFieldDef tt_planes_to_buy[] = {
    {"tt_planes_to_buy", "price_id", kInteger, kNotNull, true, true, true},
    {"tt_planes_to_buy", "plane_id", kInteger, kNotNull, false, true, false},
    {"tt_planes_to_buy", "buying_sum", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "flight_hours", kInteger, kNotNull, false, false, false},
    {"tt_planes_to_buy", "date_to", kNumeric, kNotNull, false, false, false},
    {"tt_planes_to_buy", "sale", kInteger, kNotNull, false, false, false},
    {"tt_planes_to_buy", "owner_id", kInteger, kNotNull, false, true, false},
    {"tt_planes_to_buy", "buy_cond_powerplant", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "buy_cond_electric", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "buy_cond_controls", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "buy_cond_gear", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "buy_cond_cabin", kReal, kNotNull, false, false, false},
    {"tt_planes_to_buy", "buy_cond_fuselage", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_plane_prices[] = {
    {"tt_plane_prices", "price_id", kInteger, kNotNull, true, true, true},
    {"tt_plane_prices", "eng_type", kInteger, kNotNull, false, true, false},
    {"tt_plane_prices", "engine_cnt", kInteger, kNotNull, false, true, false},
    {"tt_plane_prices", "weight_from", kReal, kNotNull, false, true, false},
    {"tt_plane_prices", "weight_to", kReal, kNotNull, false, true, false},
    {"tt_plane_prices", "sum", kReal, kNotNull, false, false, false},
    {"tt_plane_prices", "is_heli", kInteger, kNotNull, false, true, false},
    {"tt_plane_prices", "price_update", kNumeric, kNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_charter[] = {
    {"tt_charter", "charter_id", kInteger, kNotNull, true, true, false},
    {"tt_charter", "plane_id", kInteger, kNotNull, true, true, false},
    {"tt_charter", "account_id", kInteger, kNotNull, true, true, false},
    {"tt_charter", "act_icao", kText, kNotNull, false, false, false},
    {"tt_charter", "home_icao", kText, kNotNull, false, false, false},
    {"tt_charter", "home_lat", kReal, kNotNull, false, false, false},
    {"tt_charter", "home_lon", kReal, kNotNull, false, false, false},
    {"tt_charter", "start_fuel", kReal, kNotNull, false, false, false},
    {"tt_charter", "act_fuel", kReal, kNotNull, false, false, false},
    {"tt_charter", "act_lat", kReal, kNotNull, false, false, false},
    {"tt_charter", "act_lon", kReal, kNotNull, false, false, false},
    {"tt_charter", "act_bearing", kReal, kNotNull, false, false, false},
    {"tt_charter", "last_used", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_ferry[] = {
    {"tt_ferry", "plane_id", kInteger, kNotNull, true, true, false},
    {"tt_ferry", "account_id", kInteger, kNotNull, true, true, false},
    {"tt_ferry", "mission_id", kInteger, kNotNull, true, true, false},
    {"tt_ferry", "act_icao", kText, kNotNull, false, false, false},
    {"tt_ferry", "home_icao", kText, kNotNull, false, false, false},
    {"tt_ferry", "home_lat", kReal, kNotNull, false, false, false},
    {"tt_ferry", "home_lon", kReal, kNotNull, false, false, false},
    {"tt_ferry", "start_fuel", kReal, kNotNull, false, false, false},
    {"tt_ferry", "act_fuel", kReal, kNotNull, false, false, false},
    {"tt_ferry", "act_lat", kReal, kNotNull, false, false, false},
    {"tt_ferry", "act_lon", kReal, kNotNull, false, false, false},
    {"tt_ferry", "act_bearing", kReal, kNotNull, false, false, false},
    {"tt_ferry", "last_used", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_plane_fuel[] = {
    {"ts_plane_fuel", "plane_id", kInteger, kNotNull, true, true, false},
    {"ts_plane_fuel", "tank_idx", kInteger, kNotNull, true, true, false},
    {"ts_plane_fuel", "owner_id", kInteger, kNotNull, true, true, false},
    {"ts_plane_fuel", "account_id", kInteger, kNotNull, true, true, false},
    {"ts_plane_fuel", "fuel_weight", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_employee[] = {
    {"ts_employee", "empl_id", kInteger, kNotNull, true, true, true},
    {"ts_employee", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "vorname", kText, kNotNull, false, true, false},
    {"ts_employee", "nachname", kText, kNotNull, false, true, false},
    {"ts_employee", "face_idx", kInteger, kNotNull, false, true, false},
    {"ts_employee", "female", kInteger, kNotNull, false, false, false},
    {"ts_employee", "application_date", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "employed_since", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "vacation_since", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "vacation_till", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "ill_since", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "ill_till", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "flighthours", kReal, kNotNull, false, false, false},
    {"ts_employee", "request_salary_per_h", kReal, kNotNull, false, false, false},
    {"ts_employee", "salary_per_h", kReal, kNotNull, false, false, false},
    {"ts_employee", "abrech_minutes", kInteger, kNotNull, false, false, false},
    {"ts_employee", "per_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "abrech_flighthours", kReal, kNotNull, false, false, false},
    {"ts_employee", "offer_done", kInteger, kNotNull, false, true, false},
    {"ts_employee", "motivation", kReal, kNotNull, false, false, false},
    {"ts_employee", "mtv_update", kNumeric, kNotNull, false, false, false},
    {"ts_employee", "efficiency", kReal, kNotNull, false, false, false},
    {"ts_employee", "fly_pax", kInteger, kNotNull, false, true, false},
    {"ts_employee", "fly_cargo", kInteger, kNotNull, false, true, false},
    {"ts_employee", "fly_heli", kInteger, kNotNull, false, true, false},
    {"ts_employee", "fly_plane", kInteger, kNotNull, false, true, false},
    {"ts_employee", "weight_bracket", kInteger, kNotNull, false, true, false},
    {"ts_employee", "max_weight_bracket", kInteger, kNotNull, false, true, false},
    {"ts_employee", "act_icao", kText, kNotNull, false, true, false},
    {"ts_employee", "act_lat", kReal, kNotNull, false, false, false},
    {"ts_employee", "act_lon", kReal, kNotNull, false, false, false},
    {"ts_employee", "act_altitude", kReal, kNotNull, false, false, false},
    {"ts_employee", "act_speed", kReal, kNotNull, false, false, false},
    {"ts_employee", "fbo_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "route_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "owner_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "plane_id", kInteger, kNotNull, false, true, false},
    {"ts_employee", "status", kInteger, kNotNull, false, true, false},
    {"ts_employee", "status_to_set", kInteger, kNotNull, false, true, false},
    {"ts_employee", "gesperrt", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_employee_miss_zuord[] = {
    {"tb_employee_miss_zuord", "empl_id", kInteger, kNotNull, true, true, false},
    {"tb_employee_miss_zuord", "mission_id", kInteger, kNotNull, true, true, false},
    {"tb_employee_miss_zuord", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_employee_log[] = {
    {"tb_employee_log", "log_id", kInteger, kNotNull, true, true, false},
    {"tb_employee_log", "empl_id", kInteger, kNotNull, false, true, false},
    {"tb_employee_log", "leg_id", kInteger, kNotNull, false, true, false},
    {"tb_employee_log", "plane_id", kInteger, kNotNull, false, true, false},
    {"tb_employee_log", "owner_id", kInteger, kNotNull, false, true, false},
    {"tb_employee_log", "icao_from", kText, kNotNull, false, false, false},
    {"tb_employee_log", "icao_to", kText, kNotNull, false, false, false},
    {"tb_employee_log", "pax_cnt", kInteger, kNotNull, false, false, false},
    {"tb_employee_log", "playload", kReal, kNotNull, false, false, false},
    {"tb_employee_log", "income", kReal, kNotNull, false, false, false},
    {"tb_employee_log", "cost", kReal, kNotNull, false, false, false},
    {"tb_employee_log", "sum_brut", kReal, kNotNull, false, false, false},
    {"tb_employee_log", "flighthours", kReal, kNotNull, false, false, false},
    {"tb_employee_log", "log_date", kNumeric, kNotNull, false, false, false},
    {"tb_employee_log", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_employee_plane_zuord[] = {
    {"ts_employee_plane_zuord", "empl_id", kInteger, kNotNull, true, true, true},
    {"ts_employee_plane_zuord", "owner_id", kInteger, kNotNull, false, true, false},
    {"ts_employee_plane_zuord", "plane_id", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_employee_route_zuord[] = {
    {"ts_employee_route_zuord", "empl_id", kInteger, kNotNull, true, true, true},
    {"ts_employee_route_zuord", "route_id", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_time_test[] = {
    {"tt_time_test", "time_id", kInteger, kNotNull, true, true, true},
    {"tt_time_test", "today_date", kNumeric, kNull, false, false, false},
    {"tt_time_test", "start_date", kNumeric, kNull, false, false, false},
    {"tt_time_test", "add_minute", kNumeric, kNull, false, false, false},
    {"tt_time_test", "subtract_minute", kNumeric, kNull, false, false, false},
    {"tt_time_test", "add_hour", kNumeric, kNull, false, false, false},
    {"tt_time_test", "subtract_hour", kNumeric, kNull, false, false, false},
    {"tt_time_test", "time_from_seconds", kNumeric, kNull, false, false, false},
    {"tt_time_test", "only_time", kNumeric, kNull, false, false, false},
    kEnd,
};

// Airport codes are declared TEXT, so "0123" keeps its leading zero.
const TableFieldDef tt_route_info[] = {
    {"tt_route_info", "empl_id", kInteger, kNotNull, true, true, true},
    {"tt_route_info", "act_lat", kReal, kNotNull, false, false, false},
    {"tt_route_info", "act_lon", kReal, kNotNull, false, false, false},
    {"tt_route_info", "act_route_id", kInteger, kNotNull, false, true, false},
    {"tt_route_info", "act_icao_from", kText, kNotNull, false, false, false},
    {"tt_route_info", "act_icao_to", kText, kNotNull, false, false, false},
    {"tt_route_info", "flighttime", kInteger, kNotNull, false, false, false},
    {"tt_route_info", "start_time", kNumeric, kNotNull, false, false, false},
    {"tt_route_info", "end_time", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_sprache[] = {
    {"ts_sprache", "sprach_id", kInteger, kNotNull, true, true, true},
    {"ts_sprache", "sprach_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_mission_type[] = {
    {"ts_mission_type", "miss_type_id", kInteger, kNotNull, true, true, true},
    {"ts_mission_type", "miss_type", kInteger, kNotNull, false, true, false},
    {"ts_mission_type", "miss_type_kz", kText, kNotNull, false, false, false},
    {"ts_mission_type", "special", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_mission_type_bez[] = {
    {"ts_mission_type_bez", "miss_type_id", kInteger, kNotNull, true, true, false},
    {"ts_mission_type_bez", "sprach_id", kInteger, kNotNull, true, true, false},
    {"ts_mission_type_bez", "miss_type_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_req_type[] = {
    {"ts_req_type", "req_type_id", kInteger, kNotNull, true, true, true},
    {"ts_req_type", "req_kz", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_req_type_bez[] = {
    {"ts_req_type_bez", "req_type_id", kInteger, kNotNull, true, true, false},
    {"ts_req_type_bez", "sprach_id", kInteger, kNotNull, true, true, false},
    {"ts_req_type_bez", "req_type_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_req_miss_zuord[] = {
    {"ts_req_miss_zuord", "req_type_id", kInteger, kNotNull, true, true, false},
    {"ts_req_miss_zuord", "miss_type_id", kInteger, kNotNull, true, true, false},
    {"ts_req_miss_zuord", "optional", kInteger, kNotNull, false, false, false},
    {"ts_req_miss_zuord", "value", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_missions[] = {
    {"tt_missions", "mission_id", kInteger, kNotNull, true, true, true},
    {"tt_missions", "flight_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "custom_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "account_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "miss_type_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "miss_gen_type", kInteger, kNotNull, false, true, false},
    {"tt_missions", "plane_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "leg_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "unit_idx", kInteger, kNotNull, false, true, false},
    {"tt_missions", "ap_type", kInteger, kNotNull, false, true, false},
    {"tt_missions", "dist_bracket", kInteger, kNotNull, false, true, false},
    {"tt_missions", "weight_bracket", kInteger, kNotNull, false, true, false},
    {"tt_missions", "is_heli", kInteger, kNotNull, false, true, false},
    {"tt_missions", "fbo_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "fbo_id_to", kInteger, kNotNull, false, true, false},
    {"tt_missions", "route_id", kInteger, kNotNull, false, true, false},
    {"tt_missions", "route_idx", kInteger, kNotNull, false, true, false},
    {"tt_missions", "date_to", kNumeric, kNotNull, false, false, false},
    {"tt_missions", "event_type", kInteger, kNotNull, false, false, false},
    {"tt_missions", "passangers", kInteger, kNotNull, false, false, false},
    {"tt_missions", "passangers_weight", kInteger, kNotNull, false, false, false},
    {"tt_missions", "cargo_weight", kInteger, kNotNull, false, false, false},
    {"tt_missions", "icao_from", kText, kNotNull, false, false, false},
    {"tt_missions", "icao_id_from", kInteger, kNotNull, false, true, false},
    {"tt_missions", "lat_from", kReal, kNotNull, false, false, false},
    {"tt_missions", "lon_from", kReal, kNotNull, false, false, false},
    {"tt_missions", "departure_time", kNumeric, kNull, false, false, false},
    {"tt_missions", "arrival_time", kNumeric, kNull, false, false, false},
    {"tt_missions", "wayp_name", kText, kNotNull, false, false, false},
    {"tt_missions", "wayp_lat", kReal, kNotNull, false, false, false},
    {"tt_missions", "wayp_lon", kReal, kNotNull, false, false, false},
    {"tt_missions", "icao_to", kText, kNotNull, false, false, false},
    {"tt_missions", "icao_id_to", kInteger, kNotNull, false, true, false},
    {"tt_missions", "lat_to", kReal, kNotNull, false, false, false},
    {"tt_missions", "lon_to", kReal, kNotNull, false, false, false},
    {"tt_missions", "distance", kReal, kNotNull, false, false, false},
    {"tt_missions", "amount", kReal, kNotNull, false, false, false},
    {"tt_missions", "is_vip", kInteger, kNotNull, false, false, false},
    {"tt_missions", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_missions[] = {
    {"tb_missions", "mission_id", kInteger, kNotNull, true, true, true},
    {"tb_missions", "flight_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "custom_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "account_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "miss_type_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "miss_gen_type", kInteger, kNotNull, false, true, false},
    {"tb_missions", "plane_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "leg_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "unit_idx", kInteger, kNotNull, false, true, false},
    {"tb_missions", "ap_type", kInteger, kNotNull, false, true, false},
    {"tb_missions", "dist_bracket", kInteger, kNotNull, false, true, false},
    {"tb_missions", "weight_bracket", kInteger, kNotNull, false, true, false},
    {"tb_missions", "is_heli", kInteger, kNotNull, false, true, false},
    {"tb_missions", "fbo_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "fbo_id_to", kInteger, kNotNull, false, true, false},
    {"tb_missions", "route_id", kInteger, kNotNull, false, true, false},
    {"tb_missions", "route_idx", kInteger, kNotNull, false, true, false},
    {"tb_missions", "date_to", kNumeric, kNotNull, false, false, false},
    {"tb_missions", "event_type", kInteger, kNotNull, false, false, false},
    {"tb_missions", "passangers", kInteger, kNotNull, false, false, false},
    {"tb_missions", "passangers_weight", kInteger, kNotNull, false, false, false},
    {"tb_missions", "cargo_weight", kInteger, kNotNull, false, false, false},
    {"tb_missions", "icao_from", kText, kNotNull, false, false, false},
    {"tb_missions", "icao_id_from", kInteger, kNotNull, false, true, false},
    {"tb_missions", "lat_from", kReal, kNotNull, false, false, false},
    {"tb_missions", "lon_from", kReal, kNotNull, false, false, false},
    {"tb_missions", "departure_time", kNumeric, kNull, false, false, false},
    {"tb_missions", "arrival_time", kNumeric, kNull, false, false, false},
    {"tb_missions", "wayp_name", kText, kNotNull, false, false, false},
    {"tb_missions", "wayp_lat", kReal, kNotNull, false, false, false},
    {"tb_missions", "wayp_lon", kReal, kNotNull, false, false, false},
    {"tb_missions", "icao_to", kText, kNotNull, false, false, false},
    {"tb_missions", "icao_id_to", kInteger, kNotNull, false, true, false},
    {"tb_missions", "lat_to", kReal, kNotNull, false, false, false},
    {"tb_missions", "lon_to", kReal, kNotNull, false, false, false},
    {"tb_missions", "distance", kReal, kNotNull, false, false, false},
    {"tb_missions", "amount", kReal, kNotNull, false, false, false},
    {"tb_missions", "is_vip", kInteger, kNotNull, false, false, false},
    {"tb_missions", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tt_missions_req[] = {
    {"tt_missions_req", "req_id", kInteger, kNotNull, true, true, false},
    {"tt_missions_req", "mission_id", kInteger, kNotNull, true, true, false},
    {"tt_missions_req", "req_type_id", kInteger, kNotNull, true, true, false},
    {"tt_missions_req", "value", kReal, kNotNull, false, false, false},
    {"tt_missions_req", "arrival_time", kNumeric, kNull, false, false, false},
    {"tt_missions_req", "wayp_name", kText, kNotNull, false, false, false},
    {"tt_missions_req", "wayp_lat", kReal, kNotNull, false, false, false},
    {"tt_missions_req", "wayp_lon", kReal, kNotNull, false, false, false},
    {"tt_missions_req", "done", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_missions_req[] = {
    {"tb_missions_req", "req_id", kInteger, kNotNull, true, true, false},
    {"tb_missions_req", "mission_id", kInteger, kNotNull, true, true, false},
    {"tb_missions_req", "req_type_id", kInteger, kNotNull, true, true, false},
    {"tb_missions_req", "value", kReal, kNotNull, false, false, false},
    {"tb_missions_req", "arrival_time", kNumeric, kNull, false, false, false},
    {"tb_missions_req", "wayp_name", kText, kNotNull, false, false, false},
    {"tb_missions_req", "wayp_lat", kReal, kNotNull, false, false, false},
    {"tb_missions_req", "wayp_lon", kReal, kNotNull, false, false, false},
    {"tb_missions_req", "done", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_airport_cost[] = {
    {"ts_airport_cost", "apc_id", kInteger, kNotNull, true, true, false},
    {"ts_airport_cost", "apc_update", kNumeric, kNotNull, false, false, false},
    {"ts_airport_cost", "apsz_size", kInteger, kNotNull, false, true, false},
    {"ts_airport_cost", "cost_type", kInteger, kNotNull, false, true, false},
    {"ts_airport_cost", "from_mtom", kReal, kNotNull, false, false, false},
    {"ts_airport_cost", "to_mtom", kReal, kNotNull, false, false, false},
    {"ts_airport_cost", "apc_sum", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_hangar_cost[] = {
    {"ts_hangar_cost", "hangar_id", kInteger, kNotNull, true, true, false},
    {"ts_hangar_cost", "hangar_update", kNumeric, kNotNull, false, false, false},
    {"ts_hangar_cost", "parking_type", kInteger, kNotNull, false, false, false},
    {"ts_hangar_cost", "apsz_size", kInteger, kNotNull, false, true, false},
    {"ts_hangar_cost", "from_mtom", kReal, kNotNull, false, false, false},
    {"ts_hangar_cost", "to_mtom", kReal, kNotNull, false, false, false},
    {"ts_hangar_cost", "hangar_sum", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_charter_cost[] = {
    {"ts_charter_cost", "chc_id", kInteger, kNotNull, true, true, false},
    {"ts_charter_cost", "eng_type", kInteger, kNotNull, false, true, false},
    {"ts_charter_cost", "engine_cnt", kInteger, kNotNull, false, false, false},
    {"ts_charter_cost", "weight_from", kReal, kNotNull, false, false, false},
    {"ts_charter_cost", "weight_to", kReal, kNotNull, false, false, false},
    {"ts_charter_cost", "chc_update", kNumeric, kNotNull, false, false, false},
    {"ts_charter_cost", "chc_sum", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_fuel_cost[] = {
    {"ts_fuel_cost", "fuel_id", kInteger, kNotNull, true, true, false},
    {"ts_fuel_cost", "fuel_update", kNumeric, kNotNull, false, false, false},
    {"ts_fuel_cost", "ap_type", kInteger, kNotNull, false, true, false},
    {"ts_fuel_cost", "eng_type", kInteger, kNotNull, false, false, false},
    {"ts_fuel_cost", "fuel_cost", kReal, kNotNull, false, false, false},
    kEnd,
};

// Airport codes of the invoice heads are declared TEXT (kept as written).
const TableFieldDef tb_re_head[] = {
    {"tb_re_head", "re_id", kInteger, kNotNull, true, true, false},
    {"tb_re_head", "account_id", kInteger, kNotNull, false, true, false},
    {"tb_re_head", "re_date", kNumeric, kNotNull, false, false, false},
    {"tb_re_head", "re_name", kText, kNotNull, false, false, false},
    {"tb_re_head", "re_txt", kText, kNotNull, false, false, false},
    {"tb_re_head", "icao_nr", kText, kNotNull, false, false, false},
    {"tb_re_head", "waeh_id", kInteger, kNotNull, false, true, false},
    {"tb_re_head", "re_brut", kReal, kNotNull, false, false, false},
    {"tb_re_head", "re_tax", kReal, kNotNull, false, false, false},
    {"tb_re_head", "re_rab", kReal, kNotNull, false, false, false},
    {"tb_re_head", "re_net", kReal, kNotNull, false, false, false},
    {"tb_re_head", "vk_type", kInteger, kNotNull, false, true, false},
    {"tb_re_head", "re_status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_re_pos[] = {
    {"tb_re_pos", "re_id", kInteger, kNotNull, true, true, false},
    {"tb_re_pos", "re_pos_id", kInteger, kNotNull, true, true, false},
    {"tb_re_pos", "re_pos_date", kNumeric, kNotNull, false, false, false},
    {"tb_re_pos", "re_pos_txt", kText, kNotNull, false, false, false},
    {"tb_re_pos", "re_sum", kReal, kNotNull, false, false, false},
    {"tb_re_pos", "re_pos_tax", kReal, kNotNull, false, false, false},
    {"tb_re_pos", "re_rabatt", kReal, kNotNull, false, false, false},
    {"tb_re_pos", "re_me", kReal, kNotNull, false, false, false},
    {"tb_re_pos", "re_me_bez", kText, kNotNull, false, false, false},
    {"tb_re_pos", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

// Airport codes of the invoice heads are declared TEXT (kept as written).
const TableFieldDef tb_ek_head[] = {
    {"tb_ek_head", "ek_id", kInteger, kNotNull, true, true, false},
    {"tb_ek_head", "account_id", kInteger, kNotNull, false, true, false},
    {"tb_ek_head", "ek_date", kNumeric, kNotNull, false, false, false},
    {"tb_ek_head", "ek_name", kText, kNotNull, false, false, false},
    {"tb_ek_head", "ek_txt", kText, kNotNull, false, false, false},
    {"tb_ek_head", "icao_nr", kText, kNotNull, false, false, false},
    {"tb_ek_head", "waeh_id", kInteger, kNotNull, false, true, false},
    {"tb_ek_head", "ek_brut", kReal, kNotNull, false, false, false},
    {"tb_ek_head", "ek_tax", kReal, kNotNull, false, false, false},
    {"tb_ek_head", "ek_rab", kReal, kNotNull, false, false, false},
    {"tb_ek_head", "ek_net", kReal, kNotNull, false, false, false},
    {"tb_ek_head", "vk_type", kInteger, kNotNull, false, true, false},
    {"tb_ek_head", "ek_status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_ek_pos[] = {
    {"tb_ek_pos", "ek_id", kInteger, kNotNull, true, true, false},
    {"tb_ek_pos", "ek_pos_id", kInteger, kNotNull, true, true, false},
    {"tb_ek_pos", "ek_pos_date", kNumeric, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_pos_txt", kText, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_sum", kReal, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_pos_tax", kReal, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_rabatt", kReal, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_me", kReal, kNotNull, false, false, false},
    {"tb_ek_pos", "ek_me_bez", kText, kNotNull, false, false, false},
    {"tb_ek_pos", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

// The currency code is text.
const TableFieldDef ts_currency[] = {
    {"ts_currency", "currency_id", kInteger, kNotNull, true, true, false},
    {"ts_currency", "currency_kz", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_fbo_type_zuord[] = {
    {"ts_fbo_type_zuord", "fbo_id", kInteger, kNotNull, true, true, false},
    {"ts_fbo_type_zuord", "miss_type_id", kInteger, kNotNull, true, true, false},
    kEnd,
};

const TableFieldDef ts_fbo_connection[] = {
    {"ts_fbo_connection", "fbo_id", kInteger, kNotNull, true, true, false},
    {"ts_fbo_connection", "fbo_id_to", kInteger, kNotNull, true, true, false},
    kEnd,
};

const TableFieldDef ts_fbo[] = {
    {"ts_fbo", "fbo_id", kInteger, kNotNull, true, true, true},
    {"ts_fbo", "account_id", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "per_id", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "icao", kText, kNotNull, false, true, false},
    {"ts_fbo", "icao_name", kText, kNotNull, false, true, false},
    {"ts_fbo", "lat", kReal, kNotNull, false, false, false},
    {"ts_fbo", "lon", kReal, kNotNull, false, false, false},
    {"ts_fbo", "main_fbo", kInteger, kNotNull, false, false, false},
    {"ts_fbo", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "abrech_minutes", kInteger, kNotNull, false, false, false},
    {"ts_fbo", "gesperrt", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "rand_missions", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "fbo_connections", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "domestic", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "multilegs_acive", kInteger, kNotNull, false, true, false},
    {"ts_fbo", "sar_radius", kReal, kNotNull, false, false, false},
    {"ts_fbo", "anl_dat", kNumeric, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_borders[] = {
    {"ts_borders", "border_id", kInteger, kNotNull, true, true, false},
    {"ts_borders", "border_pos_id", kInteger, kNotNull, true, true, false},
    {"ts_borders", "border_lat_lon_id", kInteger, kNotNull, true, true, false},
    {"ts_borders", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_borders", "border_lat", kReal, kNotNull, false, false, false},
    {"ts_borders", "border_lon", kReal, kNotNull, false, false, false},
    {"ts_borders", "border_country_kz", kText, kNotNull, false, false, false},
    {"ts_borders", "border_country_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_routes[] = {
    {"ts_routes", "route_id", kInteger, kNotNull, true, true, true},
    {"ts_routes", "fbo_id", kInteger, kNotNull, false, true, false},
    {"ts_routes", "route_bez", kText, kNotNull, false, false, false},
    {"ts_routes", "miss_type_id", kInteger, kNotNull, false, true, false},
    {"ts_routes", "ap_type", kInteger, kNotNull, false, true, false},
    {"ts_routes", "icao_from", kText, kNotNull, false, false, false},
    {"ts_routes", "icao_to", kText, kNotNull, false, false, false},
    {"ts_routes", "offer_amount", kReal, kNull, false, false, false},
    {"ts_routes", "active", kInteger, kNotNull, false, false, false},
    {"ts_routes", "loc_id_to", kInteger, kNotNull, false, true, false},
    {"ts_routes", "icao_interim", kText, kNotNull, false, false, false},
    {"ts_routes", "poi_id_interim", kInteger, kNotNull, false, true, false},
    {"ts_routes", "loc_id_interim", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_icao_loc[] = {
    {"ts_icao_loc", "icao_id", kInteger, kNotNull, true, true, true},
    {"ts_icao_loc", "scene_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_loc", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_loc", "apsz_size", kInteger, kNotNull, false, true, false},
    {"ts_icao_loc", "standard", kInteger, kNotNull, false, false, false},
    {"ts_icao_loc", "icao_nr", kText, kNotNull, false, true, false},
    {"ts_icao_loc", "icao_name", kText, kNotNull, false, true, false},
    {"ts_icao_loc", "icao_lat", kReal, kNotNull, false, false, false},
    {"ts_icao_loc", "icao_lon", kReal, kNotNull, false, false, false},
    {"ts_icao_loc", "icao_city", kText, kNotNull, false, false, false},
    {"ts_icao_loc", "icao_state", kText, kNotNull, false, false, false},
    {"ts_icao_loc", "icao_elevation", kReal, kNotNull, false, false, false},
    {"ts_icao_loc", "max_rwy_lenght", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_icao_ref_loc[] = {
    {"tt_icao_ref_loc", "icao_id", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_icao_fuel[] = {
    {"ts_icao_fuel", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_fuel", "fuel_update", kNumeric, kNotNull, false, false, false},
    {"ts_icao_fuel", "price_update", kNumeric, kNotNull, false, false, false},
    {"ts_icao_fuel", "avga_cost", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "jeta_cost", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "avga_vol", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "jeta_vol", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "add_avga_vol", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "add_jeta_vol", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "max_avga_vol", kReal, kNotNull, false, false, false},
    {"ts_icao_fuel", "max_jeta_vol", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_scenery[] = {
    {"ts_icao_scenery", "scene_id", kInteger, kNotNull, true, true, true},
    {"ts_icao_scenery", "scenery_bez", kText, kNotNull, false, false, false},
    {"ts_icao_scenery", "fully_loaded", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_runways[] = {
    {"ts_icao_runways", "rwy_id", kInteger, kNotNull, true, true, true},
    {"ts_icao_runways", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_runways", "rwy_lat_a", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_lon_a", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_lat_b", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_lon_b", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_bearing_a_b", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_bearing_b_a", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_type", kInteger, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_bez", kText, kNotNull, false, false, false},
    {"ts_icao_runways", "rwy_width", kReal, kNotNull, false, false, false},
    {"ts_icao_runways", "has_lights", kInteger, kNotNull, false, false, false},
    {"ts_icao_runways", "surface_type", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_rampstarts[] = {
    {"ts_icao_rampstarts", "rst_id", kInteger, kNotNull, true, true, true},
    {"ts_icao_rampstarts", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_rampstarts", "scene_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_rampstarts", "rst_lat", kReal, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_lon", kReal, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_heading", kReal, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_bez", kText, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_type", kText, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_ap_type", kText, kNotNull, false, false, false},
    {"ts_icao_rampstarts", "rst_size_type", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_taxiway[] = {
    {"ts_icao_taxiway", "tw_id", kInteger, kNotNull, true, true, false},
    {"ts_icao_taxiway", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_taxiway", "tw_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_taxiway_pos[] = {
    {"ts_icao_taxiway_pos", "tw_id", kInteger, kNotNull, true, true, false},
    {"ts_icao_taxiway_pos", "tw_pos_id", kInteger, kNotNull, true, true, false},
    {"ts_icao_taxiway_pos", "tw_lat", kReal, kNotNull, false, false, false},
    {"ts_icao_taxiway_pos", "tw_lon", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_taxi_nodes[] = {
    {"ts_icao_taxi_nodes", "tr_id", kInteger, kNotNull, true, true, false},
    {"ts_icao_taxi_nodes", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_taxi_nodes", "scene_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_taxi_nodes", "tr_lat", kReal, kNotNull, false, false, false},
    {"ts_icao_taxi_nodes", "tr_lon", kReal, kNotNull, false, false, false},
    {"ts_icao_taxi_nodes", "tr_idx", kInteger, kNotNull, false, false, false},
    {"ts_icao_taxi_nodes", "tr_size", kText, kNotNull, false, false, false},
    {"ts_icao_taxi_nodes", "tr_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_icao_taxi_nodes_zuord[] = {
    {"ts_icao_taxi_nodes_zuord", "tr_zuord_id", kInteger, kNotNull, true, true, false},
    {"ts_icao_taxi_nodes_zuord", "icao_id", kInteger, kNotNull, false, true, false},
    {"ts_icao_taxi_nodes_zuord", "tr_idx1", kInteger, kNotNull, false, true, false},
    {"ts_icao_taxi_nodes_zuord", "tr_idx2", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef ts_citie_states[] = {
    {"ts_citie_states", "state_id", kInteger, kNotNull, true, true, true},
    {"ts_citie_states", "country_kz", kText, kNotNull, false, true, false},
    {"ts_citie_states", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_states", "country_citie_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_states", "state_code_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_states", "state_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_citie_cities[] = {
    {"ts_citie_cities", "citie_id", kInteger, kNotNull, true, true, true},
    {"ts_citie_cities", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_cities", "country_citie_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_cities", "country_kz", kText, kNotNull, false, true, false},
    {"ts_citie_cities", "state_code_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_cities", "cities_bez", kText, kNotNull, false, false, false},
    {"ts_citie_cities", "latitude", kReal, kNotNull, false, false, false},
    {"ts_citie_cities", "longitude", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_citie_country[] = {
    {"ts_citie_country", "country_citie_id", kInteger, kNotNull, true, true, true},
    {"ts_citie_country", "country_id", kInteger, kNotNull, false, true, false},
    {"ts_citie_country", "country_kz", kText, kNotNull, false, true, false},
    {"ts_citie_country", "country_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_country[] = {
    {"ts_country", "country_id", kInteger, kNotNull, true, true, true},
    {"ts_country", "continent_id", kInteger, kNotNull, false, true, false},
    {"ts_country", "country_citie_id", kInteger, kNotNull, false, true, false},
    {"ts_country", "subregion_id", kInteger, kNotNull, false, true, false},
    {"ts_country", "country_kz", kText, kNotNull, false, true, false},
    {"ts_country", "country_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_continent[] = {
    {"ts_continent", "continent_id", kInteger, kNotNull, true, true, true},
    {"ts_continent", "continent_bez", kText, kNotNull, false, false, false},
    {"ts_continent", "to_load", kInteger, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef ts_subregion[] = {
    {"ts_subregion", "subregion_id", kInteger, kNotNull, true, true, true},
    {"ts_subregion", "subregion_bez", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tt_cost_per_overview[] = {
    {"tt_cost_per_overview", "cost_id", kInteger, kNotNull, true, true, true},
    {"tt_cost_per_overview", "per_id", kInteger, kNotNull, false, true, false},
    {"tt_cost_per_overview", "abrech_minutes", kInteger, kNotNull, false, true, false},
    {"tt_cost_per_overview", "amount", kReal, kNotNull, false, false, false},
    {"tt_cost_per_overview", "fut_amount", kReal, kNotNull, false, false, false},
    {"tt_cost_per_overview", "abrech_info", kText, kNotNull, false, false, false},
    {"tt_cost_per_overview", "name", kText, kNotNull, false, false, false},
    {"tt_cost_per_overview", "description", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_loans[] = {
    {"tb_loans", "loan_id", kInteger, kNotNull, true, true, false},
    {"tb_loans", "account_id", kInteger, kNotNull, true, true, false},
    {"tb_loans", "loan_name", kText, kNotNull, false, false, false},
    {"tb_loans", "per_id", kInteger, kNotNull, false, true, false},
    {"tb_loans", "abrech_minutes", kInteger, kNotNull, false, false, false},
    {"tb_loans", "amount", kReal, kNotNull, false, false, false},
    {"tb_loans", "interest_rate", kReal, kNotNull, false, false, false},
    {"tb_loans", "cost_perc", kReal, kNotNull, false, true, false},
    {"tb_loans", "amount_sum", kReal, kNotNull, false, false, false},
    {"tb_loans", "outstanding", kReal, kNotNull, false, false, false},
    {"tb_loans", "open_rate", kReal, kNotNull, false, false, false},
    {"tb_loans", "curr_rate", kInteger, kNotNull, false, false, false},
    {"tb_loans", "rates", kInteger, kNotNull, false, false, false},
    {"tb_loans", "loan_update", kNumeric, kNull, false, false, false},
    {"tb_loans", "status", kInteger, kNotNull, false, true, false},
    kEnd,
};

const TableFieldDef tb_usr_img_data[] = {
    {"tb_usr_img_data", "img_idx", kInteger, kNotNull, true, true, false},
    {"tb_usr_img_data", "user_id", kInteger, kNotNull, false, false, false},
    {"tb_usr_img_data", "account_id", kInteger, kNotNull, false, false, false},
    {"tb_usr_img_data", "company_logo", kText, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_mpl_user[] = {
    {"tb_mpl_user", "user_id", kInteger, kNotNull, true, true, false},
    {"tb_mpl_user", "account_id", kInteger, kNotNull, true, true, false},
    {"tb_mpl_user", "company_name", kText, kNotNull, false, false, false},
    {"tb_mpl_user", "heli_flight_hours", kInteger, kNotNull, false, false, false},
    {"tb_mpl_user", "plane_flight_hours", kInteger, kNotNull, false, false, false},
    {"tb_mpl_user", "account_sum", kReal, kNotNull, false, false, false},
    kEnd,
};

const TableFieldDef tb_mpl_fbos[] = {
    {"tb_mpl_fbos", "user_id", kInteger, kNotNull, true, true, false},
    {"tb_mpl_fbos", "account_id", kInteger, kNotNull, true, true, false},
    {"tb_mpl_fbos", "fbo_id", kInteger, kNotNull, true, true, false},
    {"tb_mpl_fbos", "icao", kText, kNotNull, false, false, false},
    {"tb_mpl_fbos", "main_fbo", kInteger, kNotNull, false, false, false},
    {"tb_mpl_fbos", "icao_name", kText, kNotNull, false, false, false},
    {"tb_mpl_fbos", "country_name", kText, kNotNull, false, false, false},
    {"tb_mpl_fbos", "lat", kReal, kNotNull, false, false, false},
    {"tb_mpl_fbos", "lon", kReal, kNotNull, false, false, false},
    kEnd,
};
}  // namespace table_def

std::size_t FieldCount(const TableFieldDef* fields)
{
    std::size_t n = 0;
    if (fields != nullptr) {
        while (fields[n].column != nullptr) {
            ++n;
        }
    }
    return n;
}

const std::vector<TableDefInfo>& AllTableDefs()
{
    static const std::vector<TableDefInfo> defs = {
    {"tx_version", GAME_DATA, table_def::tx_version, TableUpgrade::Rebuild},
    {"tb_abrech_periode", GAME_DATA, table_def::tb_abrech_periode, TableUpgrade::Rebuild},
    {"ts_account", GAME_DATA, table_def::ts_account, TableUpgrade::Rebuild},
    {"ts_ignore_icao_loc", USR_DATA, table_def::ts_ignore_icao_loc, TableUpgrade::CreateOnly},
    {"tb_music", USR_DATA, table_def::tb_music, TableUpgrade::CreateOnly},
    {"ts_objects", USR_DATA, table_def::ts_objects, TableUpgrade::Rebuild},
    {"ts_object_scenes_zuord", USR_DATA, table_def::ts_object_scenes_zuord, TableUpgrade::Rebuild},
    {"ts_emergency_zuord", USR_DATA, table_def::ts_emergency_zuord, TableUpgrade::CreateOnly},
    {"ts_emergency", USR_DATA, table_def::ts_emergency, TableUpgrade::CreateOnly},
    {"ts_object_scenes", USR_DATA, table_def::ts_object_scenes, TableUpgrade::CreateOnly},
    {"ts_scene_locations", USR_DATA, table_def::ts_scene_locations, TableUpgrade::CreateOnly},
    {"ts_custom_missions", USR_DATA, table_def::ts_custom_missions, TableUpgrade::Rebuild},
    {"ts_loc_scene_zuord", USR_DATA, table_def::ts_loc_scene_zuord, TableUpgrade::CreateOnly},
    {"ts_pois", USR_DATA, table_def::ts_pois, TableUpgrade::CreateOnly},
    {"tt_missions_legs", GAME_DATA, table_def::tt_missions_legs, TableUpgrade::CreateOnly},
    {"tt_miss_legs_parking", GAME_DATA, table_def::tt_miss_legs_parking, TableUpgrade::CreateOnly},
    {"tt_missions_result_cost", GAME_DATA, table_def::tt_missions_result_cost, TableUpgrade::Rebuild},
    {"tt_missions_result_points", GAME_DATA, table_def::tt_missions_result_points, TableUpgrade::Rebuild},
    {"tt_missions_contr_result", GAME_DATA, table_def::tt_missions_contr_result, TableUpgrade::CreateOnly},
    {"tb_flight", GAME_DATA, table_def::tb_flight, TableUpgrade::Rebuild},
    {"xt_flight_record", GAME_DATA, table_def::xt_flight_record, TableUpgrade::Rebuild},
    {"tt_airline", GAME_DATA, table_def::tt_airline, TableUpgrade::CreateOnly},
    {"ts_airline", GAME_DATA, table_def::ts_airline, TableUpgrade::Rebuild},
    {"tt_airline_route", GAME_DATA, table_def::tt_airline_route, TableUpgrade::CreateOnly},
    {"ts_airline_route", GAME_DATA, table_def::ts_airline_route, TableUpgrade::Rebuild},
    {"ts_planes", GAME_DATA, table_def::ts_planes, TableUpgrade::Rebuild},
    {"tt_planes_weights", GAME_DATA, table_def::tt_planes_weights, TableUpgrade::CreateOnly},
    {"ts_planes_ownership", GAME_DATA, table_def::ts_planes_ownership, TableUpgrade::Rebuild},
    {"ts_planes_parking", GAME_DATA, table_def::ts_planes_parking, TableUpgrade::Rebuild},
    {"ts_planes_insurance", GAME_DATA, table_def::ts_planes_insurance, TableUpgrade::CreateOnly},
    {"ts_planes_condition", GAME_DATA, table_def::ts_planes_condition, TableUpgrade::Rebuild},
    // Rebuilt with its rows: a stored table without fail_row_id still holds
    // the owned aircraft's open failures.
    {"tb_planes_failures", GAME_DATA, table_def::tb_planes_failures, TableUpgrade::Rebuild},
    {"tt_planes_to_buy", GAME_DATA, table_def::tt_planes_to_buy, TableUpgrade::Recreate},
    {"tt_plane_prices", GAME_DATA, table_def::tt_plane_prices, TableUpgrade::Recreate},
    {"tt_charter", GAME_DATA, table_def::tt_charter, TableUpgrade::Rebuild},
    {"tt_ferry", GAME_DATA, table_def::tt_ferry, TableUpgrade::Rebuild},
    {"ts_plane_fuel", GAME_DATA, table_def::ts_plane_fuel, TableUpgrade::CreateOnly},
    {"ts_employee", GAME_DATA, table_def::ts_employee, TableUpgrade::Rebuild},
    {"tb_employee_miss_zuord", GAME_DATA, table_def::tb_employee_miss_zuord, TableUpgrade::CreateOnly},
    {"tb_employee_log", GAME_DATA, table_def::tb_employee_log, TableUpgrade::Rebuild},
    {"ts_employee_plane_zuord", GAME_DATA, table_def::ts_employee_plane_zuord, TableUpgrade::Rebuild},
    {"ts_employee_route_zuord", GAME_DATA, table_def::ts_employee_route_zuord, TableUpgrade::Rebuild},
    {"tt_time_test", GAME_DATA, table_def::tt_time_test, TableUpgrade::CreateOnly},
    {"tt_route_info", GAME_DATA, table_def::tt_route_info, TableUpgrade::CreateOnly},
    {"ts_sprache", GAME_DATA, table_def::ts_sprache, TableUpgrade::CreateOnly},
    {"ts_mission_type", GAME_DATA, table_def::ts_mission_type, TableUpgrade::CreateOnly},
    {"ts_mission_type_bez", GAME_DATA, table_def::ts_mission_type_bez, TableUpgrade::CreateOnly},
    {"ts_req_type", GAME_DATA, table_def::ts_req_type, TableUpgrade::CreateOnly},
    {"ts_req_type_bez", GAME_DATA, table_def::ts_req_type_bez, TableUpgrade::CreateOnly},
    {"ts_req_miss_zuord", GAME_DATA, table_def::ts_req_miss_zuord, TableUpgrade::CreateOnly},
    {"tt_missions", GAME_DATA, table_def::tt_missions, TableUpgrade::Rebuild},
    {"tb_missions", GAME_DATA, table_def::tb_missions, TableUpgrade::Rebuild},
    {"tt_missions_req", GAME_DATA, table_def::tt_missions_req, TableUpgrade::CreateOnly},
    {"tb_missions_req", GAME_DATA, table_def::tb_missions_req, TableUpgrade::RecreateWithMissions},
    {"ts_airport_cost", GAME_DATA, table_def::ts_airport_cost, TableUpgrade::CreateOnly},
    {"ts_hangar_cost", GAME_DATA, table_def::ts_hangar_cost, TableUpgrade::CreateOnly},
    {"ts_charter_cost", GAME_DATA, table_def::ts_charter_cost, TableUpgrade::CreateOnly},
    {"ts_fuel_cost", GAME_DATA, table_def::ts_fuel_cost, TableUpgrade::CreateOnly},
    {"tb_re_head", GAME_DATA, table_def::tb_re_head, TableUpgrade::Rebuild},
    {"tb_re_pos", GAME_DATA, table_def::tb_re_pos, TableUpgrade::Rebuild},
    {"tb_ek_head", GAME_DATA, table_def::tb_ek_head, TableUpgrade::Rebuild},
    {"tb_ek_pos", GAME_DATA, table_def::tb_ek_pos, TableUpgrade::Rebuild},
    {"ts_currency", GAME_DATA, table_def::ts_currency, TableUpgrade::CreateOnly},
    {"ts_fbo_type_zuord", GAME_DATA, table_def::ts_fbo_type_zuord, TableUpgrade::CreateOnly},
    {"ts_fbo_connection", GAME_DATA, table_def::ts_fbo_connection, TableUpgrade::CreateOnly},
    {"ts_fbo", GAME_DATA, table_def::ts_fbo, TableUpgrade::Rebuild},
    {"ts_borders", LOC_DATA, table_def::ts_borders, TableUpgrade::CreateOnly},
    {"ts_routes", GAME_DATA, table_def::ts_routes, TableUpgrade::Rebuild},
    {"ts_icao_loc", LOC_DATA, table_def::ts_icao_loc, TableUpgrade::Rebuild},
    {"tt_icao_ref_loc", LOC_DATA, table_def::tt_icao_ref_loc, TableUpgrade::CreateOnly},
    {"ts_icao_fuel", LOC_DATA, table_def::ts_icao_fuel, TableUpgrade::Recreate},
    {"ts_icao_scenery", LOC_DATA, table_def::ts_icao_scenery, TableUpgrade::CreateOnly},
    {"ts_icao_runways", LOC_DATA, table_def::ts_icao_runways, TableUpgrade::CreateOnly},
    {"ts_icao_rampstarts", LOC_DATA, table_def::ts_icao_rampstarts, TableUpgrade::CreateOnly},
    {"ts_icao_taxiway", LOC_DATA, table_def::ts_icao_taxiway, TableUpgrade::CreateOnly},
    {"ts_icao_taxiway_pos", LOC_DATA, table_def::ts_icao_taxiway_pos, TableUpgrade::CreateOnly},
    {"ts_icao_taxi_nodes", LOC_DATA, table_def::ts_icao_taxi_nodes, TableUpgrade::CreateOnly},
    {"ts_icao_taxi_nodes_zuord", LOC_DATA, table_def::ts_icao_taxi_nodes_zuord, TableUpgrade::CreateOnly},
    {"ts_citie_states", LOC_DATA, table_def::ts_citie_states, TableUpgrade::CreateOnly},
    {"ts_citie_cities", LOC_DATA, table_def::ts_citie_cities, TableUpgrade::CreateOnly},
    {"ts_citie_country", LOC_DATA, table_def::ts_citie_country, TableUpgrade::CreateOnly},
    {"ts_country", LOC_DATA, table_def::ts_country, TableUpgrade::CreateOnly},
    {"ts_continent", LOC_DATA, table_def::ts_continent, TableUpgrade::CreateOnly},
    {"ts_subregion", LOC_DATA, table_def::ts_subregion, TableUpgrade::CreateOnly},
    {"tt_cost_per_overview", GAME_DATA, table_def::tt_cost_per_overview, TableUpgrade::Rebuild},
    {"tb_loans", GAME_DATA, table_def::tb_loans, TableUpgrade::Rebuild},
    {"tb_usr_img_data", SYNC_DATA, table_def::tb_usr_img_data, TableUpgrade::Recreate},
    {"tb_mpl_user", SYNC_DATA, table_def::tb_mpl_user, TableUpgrade::Rebuild},
    {"tb_mpl_fbos", SYNC_DATA, table_def::tb_mpl_fbos, TableUpgrade::Rebuild},
    };
    return defs;
}

const TableDefInfo* FindTableDef(std::string_view table)
{
    for (const TableDefInfo& info : AllTableDefs()) {
        if (table == info.table) {
            return &info;
        }
    }
    return nullptr;
}
