// Handles of the simulator data references the plug-in reads and writes,
// looked up once by name at plug-in start and kept for the plug-in's life.
// An empty handle means the running simulator does not publish that name.
#pragma once

#include <vector>

#include "XPLMDataAccess.h"

struct SimDataRefs {
    // Differ between X-Plane 12 and 11 (see the table in datarefs.cpp). Under
    // 12 the wind and cloud slots hold whole arrays and the layer-1/2 and
    // real-weather slots stay empty.
    XPLMDataRef flap_setting = nullptr;
    XPLMDataRef precip_on_aircraft = nullptr;
    XPLMDataRef rain = nullptr;
    XPLMDataRef wind_alt = nullptr;
    XPLMDataRef wind_alt_1 = nullptr;
    XPLMDataRef wind_alt_2 = nullptr;
    XPLMDataRef wind_dir = nullptr;
    XPLMDataRef wind_dir_1 = nullptr;
    XPLMDataRef wind_dir_2 = nullptr;
    XPLMDataRef wind_speed = nullptr;
    XPLMDataRef wind_speed_1 = nullptr;
    XPLMDataRef wind_speed_2 = nullptr;
    XPLMDataRef cloud_type = nullptr;
    XPLMDataRef cloud_type_1 = nullptr;
    XPLMDataRef cloud_type_2 = nullptr;
    XPLMDataRef cloud_base = nullptr;
    XPLMDataRef cloud_base_1 = nullptr;
    XPLMDataRef cloud_base_2 = nullptr;
    XPLMDataRef visibility = nullptr;
    XPLMDataRef baro_sealevel = nullptr;
    XPLMDataRef use_real_weather = nullptr;
    XPLMDataRef has_real_weather = nullptr;
    XPLMDataRef download_real_weather = nullptr;

    // Weather report and failures.
    XPLMDataRef temperature = nullptr;
    XPLMDataRef mtbf = nullptr;
    // Doors, canopy, headset and view.
    XPLMDataRef door_open = nullptr;
    XPLMDataRef door_open_ratio = nullptr;
    XPLMDataRef cabin_door_open = nullptr;
    XPLMDataRef has_headset_on = nullptr;
    XPLMDataRef view_is_external = nullptr;
    XPLMDataRef users_canopy_open_ratio = nullptr;
    XPLMDataRef users_door_open_ratio = nullptr;
    XPLMDataRef canopy_open = nullptr;
    XPLMDataRef canopy_open_ratio = nullptr;
    XPLMDataRef canopy_ratio = nullptr;
    XPLMDataRef canopy_req = nullptr;
    // Weights and fuel.
    XPLMDataRef m_fuel = nullptr;
    XPLMDataRef m_fuel_total = nullptr;
    XPLMDataRef m_fixed = nullptr;
    XPLMDataRef acf_m_empty = nullptr;
    XPLMDataRef acf_m_max = nullptr;
    XPLMDataRef acf_m_fuel_tot = nullptr;
    XPLMDataRef engine_ff = nullptr;
    // Aircraft description and speeds.
    XPLMDataRef acf_descrip = nullptr;
    XPLMDataRef acf_icao = nullptr;
    XPLMDataRef acf_notes = nullptr;
    XPLMDataRef acf_author = nullptr;
    XPLMDataRef acf_tailnum = nullptr;
    XPLMDataRef acf_livery_index = nullptr;
    XPLMDataRef acf_vso = nullptr;
    XPLMDataRef acf_vs = nullptr;
    XPLMDataRef acf_vfe = nullptr;
    XPLMDataRef acf_vno = nullptr;
    XPLMDataRef acf_vne = nullptr;
    XPLMDataRef acf_asi_kts = nullptr;
    // Position and motion.
    XPLMDataRef latitude = nullptr;
    XPLMDataRef longitude = nullptr;
    XPLMDataRef local_x = nullptr;
    XPLMDataRef local_y = nullptr;
    XPLMDataRef local_z = nullptr;
    XPLMDataRef true_airspeed = nullptr;
    XPLMDataRef yaw_string_airspeed = nullptr;
    XPLMDataRef engine_throttle = nullptr;
    XPLMDataRef gear_deploy = nullptr;
    XPLMDataRef groundspeed = nullptr;
    XPLMDataRef parking_brake = nullptr;
    XPLMDataRef vh_ind = nullptr;
    XPLMDataRef y_agl = nullptr;
    XPLMDataRef onground_any = nullptr;
    XPLMDataRef ldruddef = nullptr;
    XPLMDataRef rdruddef = nullptr;
    XPLMDataRef slip = nullptr;
    XPLMDataRef elevation = nullptr;
    XPLMDataRef mag_psi = nullptr;
    XPLMDataRef theta = nullptr;
    XPLMDataRef phi = nullptr;
    // Lights.
    XPLMDataRef beacon_on = nullptr;
    XPLMDataRef landing_lights_on = nullptr;
    XPLMDataRef landing_lights_switch = nullptr;
    XPLMDataRef strobe_lights_on = nullptr;
    XPLMDataRef navigation_lights_on = nullptr;
    XPLMDataRef taxi_light_on = nullptr;
    // Time.
    XPLMDataRef zulu_time = nullptr;
    XPLMDataRef local_time = nullptr;
    XPLMDataRef sim_speed = nullptr;
    XPLMDataRef use_system_time = nullptr;
    XPLMDataRef paused = nullptr;
    XPLMDataRef is_in_replay = nullptr;
    // View and the pilot's eye.
    XPLMDataRef view_x = nullptr;
    XPLMDataRef view_y = nullptr;
    XPLMDataRef view_z = nullptr;
    XPLMDataRef view_heading = nullptr;
    XPLMDataRef view_pitch = nullptr;
    XPLMDataRef acf_pe_x = nullptr;
    XPLMDataRef acf_pe_y = nullptr;
    XPLMDataRef acf_pe_z = nullptr;
    // VR and sound.
    XPLMDataRef vr_enabled = nullptr;
    XPLMDataRef master_volume = nullptr;

    // The plug-in's own published references (filled when they are
    // registered, see smoke_refs.h).
    XPLMDataRef smoke = nullptr;
    XPLMDataRef smoke_angle = nullptr;
    XPLMDataRef smoke_pitch = nullptr;
};

// The process-wide table; main thread only.
SimDataRefs& sim_refs();

// A reference's value; 0 for an empty handle.
inline float ReadDataFloat(XPLMDataRef ref) { return ref ? XPLMGetDataf(ref) : 0.0f; }
inline double ReadDataDouble(XPLMDataRef ref) { return ref ? XPLMGetDatad(ref) : 0.0; }
inline int ReadDataInt(XPLMDataRef ref) { return ref ? XPLMGetDatai(ref) : 0; }

// Looks every simulator name of the table up (the X-Plane 12 names from
// version 12000 on, else the X-Plane 11 ones, then the common names). Called
// once at plug-in start; the own slots are left alone.
void FindSimDataRefs();

// One looked-up slot of the table with its names under both versions (null
// where that version has no such reference).
struct DataRefTableEntry {
    XPLMDataRef SimDataRefs::*slot;
    const char* xp12_name;
    const char* xp11_name;
};
const std::vector<DataRefTableEntry>& DataRefTable();
