#include "plugin/datarefs.h"

#include "core/units.h"

namespace {

using R = SimDataRefs;

// {slot, X-Plane 12 name, X-Plane 11 name}; common names appear twice.
#define COMMON(slot, name) {&R::slot, name, name}

const std::vector<DataRefTableEntry> kTable = {
    {&R::flap_setting, "sim/cockpit2/controls/flap_handle_request_ratio", "sim/cockpit2/controls/flap_ratio"},
    {&R::precip_on_aircraft, "sim/weather/aircraft/precipitation_on_aircraft_ratio",
     "sim/weather/precipitation_on_aircraft_ratio"},
    {&R::rain, "sim/weather/region/rain_percent", "sim/weather/rain_percent"},
    {&R::wind_alt, "sim/weather/region/wind_altitude_msl_m", "sim/weather/wind_altitude_msl_m[0]"},
    {&R::wind_alt_1, nullptr, "sim/weather/wind_altitude_msl_m[1]"},
    {&R::wind_alt_2, nullptr, "sim/weather/wind_altitude_msl_m[2]"},
    {&R::wind_dir, "sim/weather/region/wind_direction_degt", "sim/weather/wind_direction_degt[0]"},
    {&R::wind_dir_1, nullptr, "sim/weather/wind_direction_degt[1]"},
    {&R::wind_dir_2, nullptr, "sim/weather/wind_direction_degt[2]"},
    {&R::wind_speed, "sim/weather/aircraft/wind_speed_kts", "sim/weather/wind_speed_kt[0]"},
    {&R::wind_speed_1, nullptr, "sim/weather/wind_speed_kt[1]"},
    {&R::wind_speed_2, nullptr, "sim/weather/wind_speed_kt[2]"},
    {&R::cloud_type, "sim/weather/aircraft/cloud_type", "sim/weather/cloud_type[0]"},
    {&R::cloud_type_1, nullptr, "sim/weather/cloud_type[1]"},
    {&R::cloud_type_2, nullptr, "sim/weather/cloud_type[2]"},
    {&R::cloud_base, "sim/weather/aircraft/cloud_base_msl_m", "sim/weather/cloud_base_msl_m[0]"},
    {&R::cloud_base_1, nullptr, "sim/weather/cloud_base_msl_m[1]"},
    {&R::cloud_base_2, nullptr, "sim/weather/cloud_base_msl_m[2]"},
    COMMON(visibility, "sim/weather/visibility_reported_m"),
    COMMON(baro_sealevel, "sim/weather/barometer_sealevel_inhg"),
    {&R::use_real_weather, nullptr, "sim/weather/use_real_weather_bool"},
    {&R::has_real_weather, nullptr, "sim/weather/has_real_weather_bool"},
    {&R::download_real_weather, nullptr, "sim/weather/download_real_weather"},

    COMMON(temperature, "sim/weather/temperature_le_c"),
    COMMON(mtbf, "sim/operation/failures/mean_time_between_failure_hrs"),
    COMMON(door_open, "sim/cockpit2/switches/door_open"),
    COMMON(door_open_ratio, "sim/flightmodel2/misc/door_open_ratio"),
    COMMON(cabin_door_open, "sim/cockpit2/annunciators/cabin_door_open"),
    // X-Plane 12 no longer lists it (its VR state is "sim/graphics/VR/enabled").
    {&R::has_headset_on, nullptr, "sim/operation/prefs/has_headset_on"},
    COMMON(view_is_external, "sim/graphics/view/view_is_external"),
    COMMON(users_canopy_open_ratio, "sim/operation/sound/users_canopy_open_ratio"),
    COMMON(users_door_open_ratio, "sim/operation/sound/users_door_open_ratio"),
    COMMON(canopy_open, "sim/cockpit2/switches/canopy_open"),
    COMMON(canopy_open_ratio, "sim/flightmodel2/misc/canopy_open_ratio"),
    COMMON(canopy_ratio, "sim/flightmodel/controls/canopy_ratio"),
    COMMON(canopy_req, "sim/cockpit/switches/canopy_req"),

    COMMON(m_fuel, "sim/flightmodel/weight/m_fuel"),
    COMMON(m_fuel_total, "sim/flightmodel/weight/m_fuel_total"),
    COMMON(m_fixed, "sim/flightmodel/weight/m_fixed"),
    COMMON(acf_m_empty, "sim/aircraft/weight/acf_m_empty"),
    COMMON(acf_m_max, "sim/aircraft/weight/acf_m_max"),
    COMMON(acf_m_fuel_tot, "sim/aircraft/weight/acf_m_fuel_tot"),
    COMMON(engine_ff, "sim/flightmodel/engine/ENGN_FF_"),

    COMMON(acf_descrip, "sim/aircraft/view/acf_descrip"),
    COMMON(acf_icao, "sim/aircraft/view/acf_ICAO"),
    COMMON(acf_notes, "sim/aircraft/view/acf_notes"),
    COMMON(acf_author, "sim/aircraft/view/acf_author"),
    COMMON(acf_tailnum, "sim/aircraft/view/acf_tailnum"),
    COMMON(acf_livery_index, "sim/aircraft/view/acf_livery_index"),
    COMMON(acf_vso, "sim/aircraft/view/acf_Vso"),
    COMMON(acf_vs, "sim/aircraft/view/acf_Vs"),
    COMMON(acf_vfe, "sim/aircraft/view/acf_Vfe"),
    COMMON(acf_vno, "sim/aircraft/view/acf_Vno"),
    COMMON(acf_vne, "sim/aircraft/view/acf_Vne"),
    COMMON(acf_asi_kts, "sim/aircraft/view/acf_asi_kts"),

    COMMON(latitude, "sim/flightmodel/position/latitude"),
    COMMON(longitude, "sim/flightmodel/position/longitude"),
    COMMON(local_x, "sim/flightmodel/position/local_x"),
    COMMON(local_y, "sim/flightmodel/position/local_y"),
    COMMON(local_z, "sim/flightmodel/position/local_z"),
    COMMON(true_airspeed, "sim/flightmodel/position/true_airspeed"),
    COMMON(yaw_string_airspeed, "sim/flightmodel2/misc/yaw_string_airspeed"),
    COMMON(engine_throttle, "sim/flightmodel/engine/ENGN_thro"),
    COMMON(gear_deploy, "sim/aircraft/parts/acf_gear_deploy"),
    COMMON(groundspeed, "sim/flightmodel/position/groundspeed"),
    COMMON(parking_brake, "sim/cockpit2/controls/parking_brake_ratio"),
    COMMON(vh_ind, "sim/flightmodel/position/vh_ind"),
    COMMON(y_agl, "sim/flightmodel/position/y_agl"),
    COMMON(onground_any, "sim/flightmodel/failures/onground_any"),
    COMMON(ldruddef, "sim/flightmodel/controls/ldruddef"),
    COMMON(rdruddef, "sim/flightmodel/controls/rdruddef"),
    COMMON(slip, "sim/flightmodel/misc/slip"),
    COMMON(elevation, "sim/flightmodel/position/elevation"),
    COMMON(mag_psi, "sim/flightmodel/position/mag_psi"),
    COMMON(theta, "sim/flightmodel/position/theta"),
    COMMON(phi, "sim/flightmodel/position/phi"),

    COMMON(beacon_on, "sim/cockpit2/switches/beacon_on"),
    COMMON(landing_lights_on, "sim/cockpit2/switches/landing_lights_on"),
    COMMON(landing_lights_switch, "sim/cockpit2/switches/landing_lights_switch"),
    COMMON(strobe_lights_on, "sim/cockpit2/switches/strobe_lights_on"),
    COMMON(navigation_lights_on, "sim/cockpit2/switches/navigation_lights_on"),
    COMMON(taxi_light_on, "sim/cockpit2/switches/taxi_light_on"),

    COMMON(zulu_time, "sim/time/zulu_time_sec"),
    COMMON(local_time, "sim/time/local_time_sec"),
    COMMON(sim_speed, "sim/time/sim_speed"),
    COMMON(use_system_time, "sim/time/use_system_time"),
    COMMON(paused, "sim/time/paused"),
    COMMON(is_in_replay, "sim/time/is_in_replay"),

    COMMON(view_x, "sim/graphics/view/view_x"),
    COMMON(view_y, "sim/graphics/view/view_y"),
    COMMON(view_z, "sim/graphics/view/view_z"),
    COMMON(view_heading, "sim/graphics/view/view_heading"),
    COMMON(view_pitch, "sim/graphics/view/view_pitch"),
    COMMON(acf_pe_x, "sim/aircraft/view/acf_peX"),
    COMMON(acf_pe_y, "sim/aircraft/view/acf_peY"),
    COMMON(acf_pe_z, "sim/aircraft/view/acf_peZ"),

    COMMON(vr_enabled, "sim/graphics/VR/enabled"),
    COMMON(master_volume, "sim/operation/sound/master_volume_ratio"),
};

#undef COMMON

}  // namespace

SimDataRefs& sim_refs() {
    static SimDataRefs refs;
    return refs;
}

const std::vector<DataRefTableEntry>& DataRefTable() { return kTable; }

void FindSimDataRefs() {
    const bool xp12 = global_get_xp_version() >= 12000;
    SimDataRefs& refs = sim_refs();
    for (const DataRefTableEntry& e : kTable) {
        const char* name = xp12 ? e.xp12_name : e.xp11_name;
        refs.*e.slot = name ? XPLMFindDataRef(name) : nullptr;
    }
}
