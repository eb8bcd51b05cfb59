// Rows of ts_planes for tests: every column 0 or empty but the given ones
// (an unlocked, usable 1000 kg single at 120 kt unless told otherwise).
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "core/paths.h"
#include "database/local_db_data.h"

namespace testsupport {

// Column values as SQL literals, by column name.
using PlaneColumns = std::map<std::string, std::string>;

inline void AddPlaneRow(int id, const PlaneColumns& given)
{
    PlaneColumns c = {{"plane_id", std::to_string(id)}, {"ap_type", "1"}, {"engine_type", "10"},
                      {"engine_cnt", "1"}, {"max_weight", "1000"}, {"cruise_speed", "120"},
                      {"plane_name", "'Plane " + std::to_string(id) + "'"}};
    for (const auto& [k, v] : given)
        c[k] = v;
    static const char* const kColumns[] = {
        "plane_id", "plane_name", "plane_description", "aircr_icao", "plane_notes", "folder_name", "pic_file",
        "manufacturer", "ap_type", "engine_type", "engine_cnt", "empty_weight", "max_weight", "max_fuel",
        "max_payload", "stall_over_speed", "minimum_flaps_speed", "maximum_flap_extended", "cruise_speed",
        "max_speed", "max_seats", "dmms_speed", "vskts", "is_heli", "max_groundspeed", "weight_working",
        "doors_working", "fuel_working", "fuel_per_second", "lights_set", "has_beacon", "has_landing", "has_nav",
        "has_strobes", "has_taxi", "linked_stobe_beacon", "aircr_hash", "aircr_author", "file_name", "rep_path",
        "is_rep", "pax", "cargo", "gesperrt", "standard", "ignore", "gear_retractable", "prop_constant",
        "max_thrust", "sfc_jet", "prop_hp", "sfc_prop", "min_rwy_lenght", "livery_idx"};
    static const char* const kTexts[] = {"plane_name", "plane_description", "aircr_icao", "plane_notes",
                                         "folder_name", "pic_file", "manufacturer", "aircr_hash",
                                         "aircr_author", "file_name", "rep_path"};
    std::string names;
    std::string values;
    for (const char* col : kColumns) {
        std::string v = "0";
        if (auto it = c.find(col); it != c.end()) {
            v = it->second;
            c.erase(it);
        } else {
            for (const char* t : kTexts)
                if (std::string(t) == col)
                    v = "''";
        }
        names += (names.empty() ? "" : ",") + std::string(col);
        values += (values.empty() ? "" : ",") + v;
    }
    if (!c.empty())
        throw std::invalid_argument("unknown ts_planes column " + c.begin()->first);
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("INSERT INTO ts_planes (" + names + ") VALUES (" + values + ")");
}

}  // namespace testsupport
