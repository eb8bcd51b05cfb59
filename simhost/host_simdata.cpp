// The simulator's own data references and commands, as a parked
// four-seat piston trainer at an airport, for X-Plane 11 or 12.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "XPLMDataAccess.h"
#include "XPLMUtilities.h"
#include "simhost/host_internal.h"
#include "simhost/xp12_datarefs.h"

namespace simhost {
namespace {

constexpr int I = xplmType_Int;
constexpr int F = xplmType_Float;
constexpr int D = xplmType_Double;
constexpr int FA = xplmType_FloatArray;
constexpr int IA = xplmType_IntArray;
constexpr int B = xplmType_Data;

// Failure switches "sim/operation/failures/<name>" (integer failure modes).
const char* const kFailures =
    "rel_conlock rel_door_open rel_fuel_water rel_fuel_type rel_fuel_block0 rel_fuel_block1 "
    "rel_fuel_block2 rel_fuel_block3 rel_fuel_block4 rel_fuel_block5 rel_fuel_block6 "
    "rel_fuel_block7 rel_fuel_block8 rel_bird_strike rel_esys rel_esys2 rel_esys3 rel_esys4 "
    "rel_esys5 rel_esys6 rel_invert0 rel_invert1 rel_gen0_lo rel_gen0_hi rel_gen1_lo "
    "rel_gen1_hi rel_bat0_lo rel_bat0_hi rel_bat1_lo rel_bat1_hi rel_lites_nav "
    "rel_lites_strobe rel_lites_beac rel_lites_taxi rel_lites_land rel_lites_ins rel_clights "
    "rel_lites_hud rel_lobatt0 rel_lobatt1 rel_lobatt2 rel_lobatt3 rel_lobatt4 rel_lobatt5 "
    "rel_lobatt6 rel_lobatt7 rel_stbaug rel_servo_rudd rel_otto rel_auto_runaway "
    "rel_auto_servos rel_servo_ailn rel_servo_elev rel_servo_thro rel_fdir rel_fc_rud_L "
    "rel_fc_rud_R rel_fc_ail_L rel_fc_ail_R rel_fc_elv_U rel_fc_elv_D rel_trim_rud "
    "rel_trim_ail rel_trim_elv rel_rud_trim_run rel_ail_trim_run rel_elv_trim_run rel_fc_slt "
    "rel_flap_act rel_fc_L_flp rel_fc_R_flp rel_L_flp_off rel_R_flp_off rel_gear_act "
    "rel_gear_ind rel_lbrakes rel_rbrakes rel_lagear1 rel_lagear2 rel_lagear3 rel_lagear4 "
    "rel_lagear5 rel_lagear_6 rel_lagear_7 rel_lagear_8 rel_lagear_9 rel_lagear_10 "
    "rel_collapse1 rel_collapse2 rel_collapse3 rel_collapse4 rel_collapse5 rel_collapse6 "
    "rel_collapse7 rel_collapse8 rel_collapse9 rel_collapse10 rel_tire1 rel_tire2 rel_tire3 "
    "rel_tire4 rel_tire5 rel_tire6 rel_tire7 rel_tire8 rel_tire9 rel_tire10 rel_HVAC "
    "rel_bleed_air_lft rel_bleed_air_rgt rel_APU_press rel_depres_slow rel_depres_fast "
    "rel_hydpmp_ele rel_hydpmp rel_hydpmp2 rel_hydpmp3 rel_hydpmp4 rel_hydpmp5 rel_hydpmp6 "
    "rel_hydpmp7 rel_hydpmp8 rel_hydsys0 rel_hydsys2 rel_hydleak rel_hydleak2 rel_hydoverp "
    "rel_hydoverp2 rel_throt_lo rel_throt_hi rel_fc_thr rel_prop_sync rel_feather rel_trotor "
    "rel_antice rel_ice_detect rel_ice_pitot_heat1 rel_ice_pitot_heat2 rel_ice_static_heat "
    "rel_ice_static_heat2 rel_ice_AOA_heat rel_ice_AOA_heat2 rel_ice_window_heat "
    "rel_ice_surf_heat rel_ice_surf_heat2 rel_ice_brake_heat rel_ice_alt_air1 rel_ice_alt_air2 "
    "rel_vacuum rel_vacuum2 rel_elec_gyr rel_elec_gyr2 rel_pitot rel_pitot2 rel_static "
    "rel_static2 rel_static1_err rel_static2_err rel_g_oat rel_ss_asi rel_ss_ahz rel_ss_alt "
    "rel_ss_tsi rel_ss_dgy rel_ss_vvi rel_cop_asi rel_cop_ahz rel_cop_alt rel_cop_tsi "
    "rel_cop_dgy rel_cop_vvi rel_efis_1 rel_efis_2 rel_AOA rel_stall_warn rel_gear_warning "
    "rel_navcom1 rel_navcom2 rel_nav1 rel_nav2 rel_com1 rel_com2 rel_adf1 rel_adf2 rel_gps "
    "rel_gps2 rel_dme rel_loc rel_gls rel_gp rel_xpndr rel_RPM_ind_0 rel_RPM_ind_1 "
    "rel_MP_ind_0 rel_MP_ind_1 rel_CHT_ind_0 rel_CHT_ind_1 rel_EGT_ind_0 rel_EGT_ind_1 "
    "rel_fp_ind_0 rel_fp_ind_1 rel_oilp_ind_0 rel_oilp_ind_1 rel_oilt_ind_0 rel_oilt_ind_1 "
    "rel_g430_gps1 rel_g430_gps2 rel_g430_rad1_tune rel_g430_rad2_tune rel_g_gia1 rel_g_gia2 "
    "rel_g_gea rel_adc_comp rel_g_arthorz rel_g_asi rel_g_alt rel_g_magmtr rel_g_vvi "
    "rel_g_otto rel_bad_mpr rel_bad_ff rel_bad_egt rel_bad_itt rel_bad_cht rel_bad_rpm "
    "rel_bad_oilp rel_bad_oilt rel_g_navrad1 rel_g_navrad2 rel_g_comrad1 rel_g_comrad2 "
    "rel_g_gps1 rel_g_gps2 rel_g_gen1 rel_g_gen2 rel_g_bat1 rel_g_bat2 rel_g_bus1 rel_g_bus2 "
    "rel_g_mfd rel_g_pfd rel_g_pfd2 rel_magLFT0 rel_magLFT1 rel_magLFT2 rel_magLFT3 "
    "rel_magLFT4 rel_magLFT5 rel_magLFT6 rel_magLFT7 rel_magRGT0 rel_magRGT1 rel_magRGT2 "
    "rel_magRGT3 rel_magRGT4 rel_magRGT5 rel_magRGT6 rel_magRGT7 rel_engfir0 rel_engfir1 "
    "rel_engfir2 rel_engfir3 rel_engfir4 rel_engfir5 rel_engfir6 rel_engfir7 rel_engfai0 "
    "rel_engfai1 rel_engfai2 rel_engfai3 rel_engfai4 rel_engfai5 rel_engfai6 rel_engfai7 "
    "rel_engsep0 rel_engsep1 rel_engsep2 rel_engsep3 rel_engsep4 rel_engsep5 rel_engsep6 "
    "rel_engsep7 rel_fuepmp0 rel_fuepmp1 rel_fuepmp2 rel_fuepmp3 rel_fuepmp4 rel_fuepmp5 "
    "rel_fuepmp6 rel_fuepmp7 rel_ele_fuepmp0 rel_ele_fuepmp1 rel_ele_fuepmp2 rel_ele_fuepmp3 "
    "rel_ele_fuepmp4 rel_ele_fuepmp5 rel_ele_fuepmp6 rel_ele_fuepmp7 rel_eng_lo0 rel_eng_lo1 "
    "rel_eng_lo2 rel_eng_lo3 rel_eng_lo4 rel_eng_lo5 rel_eng_lo6 rel_eng_lo7 rel_airres0 "
    "rel_airres1 rel_airres2 rel_airres3 rel_airres4 rel_airres5 rel_airres6 rel_airres7 "
    "rel_fuelfl0 rel_fuelfl1 rel_fuelfl2 rel_fuelfl3 rel_fuelfl4 rel_fuelfl5 rel_fuelfl6 "
    "rel_fuelfl7 rel_comsta0 rel_comsta1 rel_comsta2 rel_comsta3 rel_comsta4 rel_comsta5 "
    "rel_comsta6 rel_comsta7 rel_startr0 rel_startr1 rel_startr2 rel_startr3 rel_startr4 "
    "rel_startr5 rel_startr6 rel_startr7 rel_ignitr0 rel_ignitr1 rel_ignitr2 rel_ignitr3 "
    "rel_ignitr4 rel_ignitr5 rel_ignitr6 rel_ignitr7 rel_hunsta0 rel_hunsta1 rel_hunsta2 "
    "rel_hunsta3 rel_hunsta4 rel_hunsta5 rel_hunsta6 rel_hunsta7 rel_clonoz0 rel_clonoz1 "
    "rel_clonoz2 rel_clonoz3 rel_clonoz4 rel_clonoz5 rel_clonoz6 rel_clonoz7 rel_hotsta0 "
    "rel_hotsta1 rel_hotsta2 rel_hotsta3 rel_hotsta4 rel_hotsta5 rel_hotsta6 rel_hotsta7 "
    "rel_runITT0 rel_runITT1 rel_runITT2 rel_runITT3 rel_runITT4 rel_runITT5 rel_runITT6 "
    "rel_runITT7 rel_genera0 rel_genera1 rel_genera2 rel_genera3 rel_genera4 rel_genera5 "
    "rel_genera6 rel_genera7 rel_batter0 rel_batter1 rel_batter2 rel_batter3 rel_batter4 "
    "rel_batter5 rel_batter6 rel_batter7 rel_govnr_0 rel_govnr_1 rel_govnr_2 rel_govnr_3 "
    "rel_govnr_4 rel_govnr_5 rel_govnr_6 rel_govnr_7 rel_fadec_0 rel_fadec_1 rel_fadec_2 "
    "rel_fadec_3 rel_fadec_4 rel_fadec_5 rel_fadec_6 rel_fadec_7 rel_oilpmp0 rel_oilpmp1 "
    "rel_oilpmp2 rel_oilpmp3 rel_oilpmp4 rel_oilpmp5 rel_oilpmp6 rel_oilpmp7 rel_chipde0 "
    "rel_chipde1 rel_chipde2 rel_chipde3 rel_chipde4 rel_chipde5 rel_chipde6 rel_chipde7 "
    "rel_prpfin0 rel_prpfin1 rel_prpfin2 rel_prpfin3 rel_prpfin4 rel_prpfin5 rel_prpfin6 "
    "rel_prpfin7 rel_prpcrs0 rel_prpcrs1 rel_prpcrs2 rel_prpcrs3 rel_prpcrs4 rel_prpcrs5 "
    "rel_prpcrs6 rel_prpcrs7 rel_pshaft0 rel_pshaft1 rel_pshaft2 rel_pshaft3 rel_pshaft4 "
    "rel_pshaft5 rel_pshaft6 rel_pshaft7 rel_seize_0 rel_seize_1 rel_seize_2 rel_seize_3 "
    "rel_seize_4 rel_seize_5 rel_seize_6 rel_seize_7 rel_revers0 rel_revers1 rel_revers2 "
    "rel_revers3 rel_revers4 rel_revers5 rel_revers6 rel_revers7 rel_revdep0 rel_revdep1 "
    "rel_revdep2 rel_revdep3 rel_revdep4 rel_revdep5 rel_revdep6 rel_revdep7 rel_revloc0 "
    "rel_revloc1 rel_revloc2 rel_revloc3 rel_revloc4 rel_revloc5 rel_revloc6 rel_revloc7 "
    "rel_ice_inlet_heat rel_ice_inlet_heat2 rel_ice_inlet_heat3 rel_ice_inlet_heat4 "
    "rel_ice_inlet_heat5 rel_ice_inlet_heat6 rel_ice_inlet_heat7 rel_ice_inlet_heat8 "
    "rel_ice_prop_heat rel_ice_prop_heat2 rel_ice_prop_heat3 rel_ice_prop_heat4 "
    "rel_ice_prop_heat5 rel_ice_prop_heat6 rel_ice_prop_heat7 rel_ice_prop_heat8 rel_wing1L "
    "rel_wing1R rel_wing2L rel_wing2R rel_wing3L rel_wing3R rel_wing4L rel_wing4R rel_hstbL "
    "rel_hstbR rel_vstb1 rel_vstb2 rel_mwing1 rel_mwing2 rel_mwing3 rel_mwing4 rel_mwing5 "
    "rel_mwing6 rel_mwing7 rel_mwing8 rel_pyl1a rel_pyl2a rel_pyl3a rel_pyl4a rel_pyl5a "
    "rel_pyl6a rel_pyl7a rel_pyl8a rel_pyl1b rel_pyl2b rel_pyl3b rel_pyl4b rel_pyl5b rel_pyl6b "
    "rel_pyl7b rel_pyl8b rel_gen_esys rel_gen_avio rel_apu rel_apu_fire rel_invert2 "
    "rel_invert3 rel_invert4 rel_invert5 rel_invert6 rel_invert7 rel_ENGind0 rel_ENGind1 "
    "rel_ENGind2 rel_ENGind3 rel_ENGind4 rel_ENGind5 rel_ENGind6 rel_ENGind7 rel_PRPind0 "
    "rel_PRPind1 rel_PRPind2 rel_PRPind3 rel_PRPind4 rel_PRPind5 rel_PRPind6 rel_PRPind7 "
    "rel_N1_ind0 rel_N1_ind1 rel_N1_ind2 rel_N1_ind3 rel_N1_ind4 rel_N1_ind5 rel_N1_ind6 "
    "rel_N1_ind7 rel_N2_ind0 rel_N2_ind1 rel_N2_ind2 rel_N2_ind3 rel_N2_ind4 rel_N2_ind5 "
    "rel_N2_ind6 rel_N2_ind7 rel_TRQind0 rel_TRQind1 rel_TRQind2 rel_TRQind3 rel_TRQind4 "
    "rel_TRQind5 rel_TRQind6 rel_TRQind7 rel_FF_ind0 rel_FF_ind1 rel_FF_ind2 rel_FF_ind3 "
    "rel_FF_ind4 rel_FF_ind5 rel_FF_ind6 rel_FF_ind7 rel_EPRind0 rel_EPRind1 rel_EPRind2 "
    "rel_EPRind3 rel_EPRind4 rel_EPRind5 rel_EPRind6 rel_EPRind7 rel_ITTind0 rel_ITTind1 "
    "rel_ITTind2 rel_ITTind3 rel_ITTind4 rel_ITTind5 rel_ITTind6 rel_ITTind7";

// X-Plane 12 lacks some of the failures X-Plane 11 has.
void failures(bool xp12) {
    std::istringstream in(kFailures);
    std::string name;
    while (in >> name) {
        const std::string ref = "sim/operation/failures/" + name;
        if (!xp12 || find_xp12_dataref(ref)) define_sim_dataref(ref, I);
    }
}

void aircraft() {
    define_sim_dataref("sim/aircraft/view/acf_ICAO", B, 40, false);
    define_sim_dataref("sim/aircraft/view/acf_descrip", B, 260, false);
    define_sim_dataref("sim/aircraft/view/acf_notes", B, 240, false);
    define_sim_dataref("sim/aircraft/view/acf_author", B, 500, false);
    define_sim_dataref("sim/aircraft/view/acf_tailnum", B, 40, false);
    define_sim_dataref("sim/aircraft/view/acf_livery_index", I, 0, false);
    set_bytes("sim/aircraft/view/acf_ICAO", "C172");
    set_bytes("sim/aircraft/view/acf_descrip", "Four-seat piston trainer");
    set_bytes("sim/aircraft/view/acf_author", "simhost");
    set_bytes("sim/aircraft/view/acf_tailnum", "N172SH");
    for (auto [name, kts] : {std::pair{"acf_Vso", 40.0f}, {"acf_Vs", 48.0f}, {"acf_Vfe", 85.0f},
                             {"acf_Vno", 129.0f}, {"acf_Vne", 163.0f}}) {
        define_sim_dataref(std::string("sim/aircraft/view/") + name, F, 0, false);
        set_float(std::string("sim/aircraft/view/") + name, kts);
    }
    define_sim_dataref("sim/aircraft/view/acf_asi_kts", I, 0, false);
    set_int("sim/aircraft/view/acf_asi_kts", 1);
    define_sim_dataref("sim/aircraft/view/acf_peX", F);
    define_sim_dataref("sim/aircraft/view/acf_peY", F);
    define_sim_dataref("sim/aircraft/view/acf_peZ", F);
    set_float("sim/aircraft/view/acf_peX", -0.3f);
    set_float("sim/aircraft/view/acf_peY", 1.2f);
    set_float("sim/aircraft/view/acf_peZ", -0.5f);
    define_sim_dataref("sim/aircraft/weight/acf_m_empty", F, 0, false);
    define_sim_dataref("sim/aircraft/weight/acf_m_max", F, 0, false);
    define_sim_dataref("sim/aircraft/weight/acf_m_fuel_tot", F, 0, false);
    set_float("sim/aircraft/weight/acf_m_empty", 767.0f);
    set_float("sim/aircraft/weight/acf_m_max", 1157.0f);
    set_float("sim/aircraft/weight/acf_m_fuel_tot", 145.0f);
    define_sim_dataref("sim/aircraft/overflow/acf_tank_rat", FA, 9, false);
    set_floats("sim/aircraft/overflow/acf_tank_rat", {0.5f, 0.5f});
    define_sim_dataref("sim/aircraft/parts/acf_gear_deploy", FA, 10);
    set_floats("sim/aircraft/parts/acf_gear_deploy", {1.0f, 1.0f, 1.0f});
    define_sim_dataref("sim/aircraft/engine/acf_num_engines", I, 0, false);
    set_int("sim/aircraft/engine/acf_num_engines", 1);
}

void flightmodel(bool xp12) {
    const int engines = xp12 ? 16 : 8;
    define_sim_dataref("sim/flightmodel/weight/m_fuel", FA, 9);
    set_floats("sim/flightmodel/weight/m_fuel", {72.5f, 72.5f});
    define_sim_dataref("sim/flightmodel/weight/m_fuel_total", F);
    set_float("sim/flightmodel/weight/m_fuel_total", 145.0f);
    define_sim_dataref("sim/flightmodel/weight/m_fixed", F);
    set_float("sim/flightmodel/weight/m_fixed", 85.0f);
    define_sim_dataref("sim/flightmodel/weight/m_total", F, 0, false);
    set_float("sim/flightmodel/weight/m_total", 767.0f + 145.0f + 85.0f);
    define_sim_dataref("sim/flightmodel/engine/ENGN_FF_", FA, engines);
    define_sim_dataref("sim/flightmodel/engine/ENGN_thro", FA, engines);
    define_sim_dataref("sim/flightmodel/engine/ENGN_running", IA, engines, false);

    // Parked at an airport, engine off.
    define_sim_dataref("sim/flightmodel/position/latitude", D, 0, false);
    define_sim_dataref("sim/flightmodel/position/longitude", D, 0, false);
    define_sim_dataref("sim/flightmodel/position/elevation", D, 0, false);
    set_double("sim/flightmodel/position/latitude", 47.4636);
    set_double("sim/flightmodel/position/longitude", -122.3080);
    set_double("sim/flightmodel/position/elevation", 131.0);
    for (const char* axis : {"local_x", "local_y", "local_z"})
        define_sim_dataref(std::string("sim/flightmodel/position/") + axis, D);
    set_double("sim/flightmodel/position/local_y", 131.0);
    for (const char* name : {"true_airspeed", "groundspeed", "vh_ind", "y_agl", "theta", "phi",
                             "psi", "mag_psi", "indicated_airspeed", "local_vx", "local_vy",
                             "local_vz"})
        define_sim_dataref(std::string("sim/flightmodel/position/") + name, F);
    set_float("sim/flightmodel/position/y_agl", 0.9f);
    set_float("sim/flightmodel/position/psi", 160.0f);
    set_float("sim/flightmodel/position/mag_psi", 145.0f);
    define_sim_dataref("sim/flightmodel/position/q", FA, 4);
    // Unit quaternion for heading 160 degrees, level.
    const float half = static_cast<float>(160.0 * std::numbers::pi / 360.0);
    set_floats("sim/flightmodel/position/q", {std::cos(half), 0.0f, 0.0f, std::sin(half)});
    define_sim_dataref("sim/flightmodel2/misc/yaw_string_airspeed", F, 0, false);
    define_sim_dataref("sim/flightmodel/failures/onground_any", I, 0, false);
    set_int("sim/flightmodel/failures/onground_any", 1);
    define_sim_dataref("sim/flightmodel/controls/ldruddef", F);
    define_sim_dataref("sim/flightmodel/controls/rdruddef", F);
    define_sim_dataref("sim/flightmodel/controls/canopy_ratio", F);
    define_sim_dataref("sim/flightmodel/misc/slip", F, 0, false);
    define_sim_dataref("sim/flightmodel2/misc/door_open_ratio", FA, 10, false);
    define_sim_dataref("sim/flightmodel2/misc/canopy_open_ratio", F, 0, false);
}

void cockpit() {
    define_sim_dataref("sim/cockpit2/controls/flap_handle_request_ratio", F);
    define_sim_dataref("sim/cockpit2/controls/parking_brake_ratio", F);
    set_float("sim/cockpit2/controls/parking_brake_ratio", 1.0f);
    define_sim_dataref("sim/cockpit2/switches/door_open", IA, 10);
    define_sim_dataref("sim/cockpit2/annunciators/cabin_door_open", I, 0, false);
    define_sim_dataref("sim/cockpit2/switches/canopy_open", I);
    define_sim_dataref("sim/cockpit/switches/canopy_req", I);
    define_sim_dataref("sim/cockpit/engine/ignition_on", IA, 16);
    define_sim_dataref("sim/cockpit2/electrical/APU_generator_on", I);
    for (const char* name : {"beacon_on", "landing_lights_on", "strobe_lights_on",
                             "navigation_lights_on", "taxi_light_on"})
        define_sim_dataref(std::string("sim/cockpit2/switches/") + name, I);
    define_sim_dataref("sim/cockpit2/switches/landing_lights_switch", FA, 16);
    define_sim_dataref("sim/cockpit2/electrical/battery_on", IA, 8);
    define_sim_dataref("sim/cockpit2/engine/actuators/mixture_ratio_all", F);
    set_float("sim/cockpit2/engine/actuators/mixture_ratio_all", 1.0f);
}

void operation_and_view(bool xp12) {
    define_sim_dataref("sim/operation/failures/mean_time_between_failure_hrs", F);
    if (!xp12) define_sim_dataref("sim/operation/prefs/has_headset_on", I);
    define_sim_dataref("sim/operation/sound/master_volume_ratio", F);
    set_float("sim/operation/sound/master_volume_ratio", 1.0f);
    define_sim_dataref("sim/operation/sound/users_canopy_open_ratio", F, 0, false);
    define_sim_dataref("sim/operation/sound/users_door_open_ratio", FA, 10, false);
    define_sim_dataref("sim/graphics/VR/enabled", I, 0, false);
    define_sim_dataref("sim/graphics/view/view_is_external", I, 0, false);
    for (const char* name : {"view_x", "view_y", "view_z", "view_heading", "view_pitch"})
        define_sim_dataref(std::string("sim/graphics/view/") + name, F, 0, false);
    define_sim_dataref("sim/graphics/animation/ground_traffic/tire_rotation_angle_deg", FA, 5);
}

// The clocks' rules (simhost/sim_clock.cpp) and the local time at start at
// the default position.
void start_clocks() { detail::install_clock_rules(); }

void time_refs() {
    define_sim_dataref("sim/time/zulu_time_sec", F);
    define_sim_dataref("sim/time/local_time_sec", F, 0, false);
    define_sim_dataref("sim/time/local_date_days", I);
    define_sim_dataref("sim/time/sim_speed", I);
    define_sim_dataref("sim/time/use_system_time", I);
    define_sim_dataref("sim/time/paused", I, 0, false);
    define_sim_dataref("sim/time/is_in_replay", I, 0, false);
    define_sim_dataref("sim/time/total_running_time_sec", F, 0, false);
    define_sim_dataref("sim/time/total_flight_time_sec", F);
    set_int("sim/time/local_date_days", 160);
    start_clocks();
    set_int("sim/time/sim_speed", 1);
}

void weather(bool xp12) {
    define_sim_dataref("sim/weather/visibility_reported_m", F);
    set_float("sim/weather/visibility_reported_m", 40000.0f);
    define_sim_dataref("sim/weather/barometer_sealevel_inhg", F);
    set_float("sim/weather/barometer_sealevel_inhg", 29.92f);
    define_sim_dataref("sim/weather/temperature_le_c", F, 0, false);
    set_float("sim/weather/temperature_le_c", 15.0f);
    if (xp12) {
        define_sim_dataref("sim/weather/aircraft/precipitation_on_aircraft_ratio", F, 0, false);
        define_sim_dataref("sim/weather/region/rain_percent", F);
        define_sim_dataref("sim/weather/region/wind_altitude_msl_m", FA, 13);
        define_sim_dataref("sim/weather/region/wind_direction_degt", FA, 13);
        define_sim_dataref("sim/weather/region/wind_speed_msc", FA, 13);
        define_sim_dataref("sim/weather/aircraft/wind_speed_kts", FA, 13, false);
        define_sim_dataref("sim/weather/aircraft/cloud_type", FA, 3, false);
        define_sim_dataref("sim/weather/aircraft/cloud_base_msl_m", FA, 3, false);
        set_floats("sim/weather/region/wind_altitude_msl_m",
                   {500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000});
        set_floats("sim/weather/region/wind_direction_degt", std::vector<float>(13, 270.0f));
        set_floats("sim/weather/aircraft/wind_speed_kts", std::vector<float>(13, 8.0f));
        set_floats("sim/weather/aircraft/cloud_base_msl_m", {1500.0f, 3000.0f, 6000.0f});
        return;
    }
    define_sim_dataref("sim/cockpit2/controls/flap_ratio", F);
    define_sim_dataref("sim/weather/precipitation_on_aircraft_ratio", F, 0, false);
    define_sim_dataref("sim/weather/rain_percent", F);
    define_sim_dataref("sim/weather/use_real_weather_bool", I);
    define_sim_dataref("sim/weather/has_real_weather_bool", I, 0, false);
    define_sim_dataref("sim/weather/download_real_weather", I);
    const float alt[3] = {500.0f, 2000.0f, 6000.0f};
    const float base[3] = {1500.0f, 3000.0f, 6000.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        define_sim_dataref("sim/weather/wind_altitude_msl_m" + n, F);
        define_sim_dataref("sim/weather/wind_direction_degt" + n, F);
        define_sim_dataref("sim/weather/wind_speed_kt" + n, F);
        define_sim_dataref("sim/weather/cloud_type" + n, I);
        define_sim_dataref("sim/weather/cloud_base_msl_m" + n, F);
        set_float("sim/weather/wind_altitude_msl_m" + n, alt[i]);
        set_float("sim/weather/wind_direction_degt" + n, 270.0f);
        set_float("sim/weather/wind_speed_kt" + n, 8.0f);
        set_float("sim/weather/cloud_base_msl_m" + n, base[i]);
    }
}

void step_ref(const std::string& name, int delta, int lo, int hi) {
    set_int(name, std::clamp(get_int(name) + delta, lo, hi));
}

}  // namespace

namespace detail {

void define_sim_datarefs() {
    const bool xp12 = is_xp12();
    aircraft();
    flightmodel(xp12);
    cockpit();
    operation_and_view(xp12);
    time_refs();
    weather(xp12);
    failures(xp12);
}

void define_sim_commands() {
    auto on_begin = [](std::function<void()> fn) {
        return [fn = std::move(fn)](int phase) {
            if (phase == xplm_CommandBegin) fn();
        };
    };
    define_command("sim/flight_controls/brakes_toggle_regular", "Toggle regular brakes.",
                   on_begin([] {
                       const float r = get_float("sim/cockpit2/controls/parking_brake_ratio");
                       set_float("sim/cockpit2/controls/parking_brake_ratio", r >= 0.5f ? 0.0f : 1.0f);
                   }));
    define_command("sim/operation/next_livery", "Next livery.", on_begin([] {
                       step_ref("sim/aircraft/view/acf_livery_index", 1, 0, 9);
                   }));
    define_command("sim/operation/prev_livery", "Previous livery.", on_begin([] {
                       step_ref("sim/aircraft/view/acf_livery_index", -1, 0, 9);
                   }));
    define_command("sim/engines/mixture_min", "Mixture to cut-off.", on_begin([] {
                       set_float("sim/cockpit2/engine/actuators/mixture_ratio_all", 0.0f);
                   }));
    define_command("sim/electrical/battery_1_off", "Battery 1 off.", on_begin([] {
                       set_ints("sim/cockpit2/electrical/battery_on", {0}, 0);
                   }));
    define_command("sim/electrical/battery_2_off", "Battery 2 off.", on_begin([] {
                       set_ints("sim/cockpit2/electrical/battery_on", {0}, 1);
                   }));
    for (const char* name : {"sim/operation/auto_board", "sim/operation/auto_start",
                             "sim/view/free_camera", "sim/view/default_view",
                             "sim/general/forward_fast", "sim/general/backward_fast",
                             "sim/general/left_fast", "sim/general/right_fast",
                             "sim/general/rot_left", "sim/general/rot_right",
                             "sim/operation/pause_toggle"})
        define_command(name, name);
}

}  // namespace detail
}  // namespace simhost
