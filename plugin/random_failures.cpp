#include "plugin/random_failures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"

namespace {

// A name with '#' stands for the engine family 0..7, with '$' for 0..8, with
// '%' for the heat family (position 0 without a number, then 2..8). An empty
// name is a pick without a failure.
using List = std::vector<const char*>;

const List kPowerplant = {"rel_lobatt#", "rel_prop_sync", "rel_fuel_water", "rel_fuel_block$",
                          "rel_pshaft#", "rel_seize_#",   "rel_prpfin#",    "rel_prpcrs#",
                          "rel_oilpmp#", "rel_fuelfl#",   "rel_fuepmp#",    "rel_ele_fuepmp#",
                          "rel_eng_lo#", "rel_engfai#",   "rel_engfir#"};
const List kPowerplantTurboprop = {"rel_feather", "rel_runITT#", "rel_comsta#"};
const List kPowerplantJet = {"rel_bleed_air_lft", "rel_bleed_air_rgt", "rel_APU_press",
                             "rel_revers#",       "rel_revdep#",       "rel_revloc#",
                             "rel_ice_inlet_heat%", "rel_ignitr#"};

const List kControls = {"rel_HVAC",         "rel_servo_rudd",   "rel_otto",         "rel_auto_runaway",
                        "rel_auto_servos",  "rel_servo_ailn",   "rel_servo_elev",   "rel_servo_thro",
                        "rel_servo_thro",   "rel_conlock",      "rel_fc_rud_L",     "rel_fc_rud_R",
                        "rel_fc_ail_L",     "rel_fc_ail_R",     "rel_fc_elv_U",     "rel_fc_elv_D",
                        "rel_trim_rud",     "rel_trim_ail",     "rel_trim_elv",     "rel_rud_trim_run",
                        "rel_ail_trim_run", "rel_elv_trim_run", "rel_throt_lo",     "rel_throt_hi",
                        "rel_fc_thr"};

const List kGear = {"rel_gear_act",   "rel_lbrakes",    "rel_rbrakes",    "rel_collapse1",
                    "rel_collapse2",  "rel_collapse3",  "rel_collapse4",  "rel_collapse5",
                    "rel_collapse6",  "rel_collapse7",  "rel_collapse8",  "rel_collapse9",
                    "rel_collapse10", "rel_tire1",      "rel_tire2",      "rel_tire3",
                    "rel_tire4",      "rel_tire5",      "rel_tire6",      "rel_tire7",
                    "rel_tire8",      "rel_tire9",      "rel_tire10"};
const List kGearTurbine = {"rel_lagear1", "rel_lagear2", "rel_ice_brake_heat"};

const List kCabin = {"rel_door_open",   "rel_ice_window_heat", "rel_ice_static_heat",
                     "rel_ice_static_heat2", "rel_depres_slow", "rel_depres_fast",
                     "rel_depres_fast"};
const List kCabinTurbine = {"rel_g_mfd", "rel_g_pfd", "rel_g_pfd2"};

const List kFuselage = {"rel_fc_slt",   "rel_flap_act", "rel_fc_L_flp",    "rel_fc_R_flp",
                        "rel_L_flp_off", "rel_R_flp_off", "rel_hstbL",      "rel_hstbR",
                        "rel_vstb1",    "rel_vstb2",    "rel_clonoz#",     "rel_airres#",
                        "rel_pitot",    "rel_pitot2",   "rel_static",      "rel_static2",
                        "rel_static1_err", "rel_static2_err", "",          "rel_ice_pitot_heat2"};

const List kElectric = {
    "rel_bad_cht",    "rel_gen_esys",   "rel_gen_avio",   "rel_g_gen1",     "rel_g_gen2",
    "rel_g_bat1",     "rel_g_bat2",     "rel_g_bus1",     "rel_g_bus2",     "rel_gear_ind",
    "rel_stbaug",     "rel_esys",       "rel_esys2",      "rel_esys3",      "rel_esys4",
    "rel_esys5",      "rel_esys6",      "rel_invert0",    "rel_invert1",    "rel_bat0_lo",
    "rel_bat1_lo",    "rel_lites_nav",  "rel_lites_strobe", "rel_lites_beac", "rel_lites_taxi",
    "rel_lites_land", "rel_lites_ins",  "rel_clights",    "rel_lites_hud",  "rel_govnr_#",
    "rel_fadec_#",    "rel_genera#",    "rel_batter#",    "rel_invert2",    "rel_invert3",
    "rel_invert4",    "rel_invert5",    "rel_invert6",    "rel_invert7",    "rel_g_gps1",
    "rel_g_gps2",     "rel_RPM_ind_0",  "rel_RPM_ind_1",  "rel_MP_ind_0",   "rel_MP_ind_1",
    "rel_CHT_ind_0",  "rel_CHT_ind_1",  "rel_EGT_ind_0",  "rel_EGT_ind_1",  "rel_fp_ind_0",
    "rel_fp_ind_1",   "rel_oilp_ind_0", "rel_oilp_ind_1", "rel_oilt_ind_0", "rel_oilt_ind_1",
    "rel_g_asi",      "rel_g_alt",      "rel_g_magmtr",   "rel_g_vvi",      "rel_g_otto",
    "rel_bad_mpr",    "rel_bad_ff",     "rel_bad_egt",    "rel_bad_rpm",    "rel_bad_oilp",
    "rel_bad_oilt",   "rel_g_navrad1",  "rel_g_navrad2",  "rel_g_comrad1",  "rel_g_comrad2",
    "rel_g_oat",      "rel_ss_asi",     "rel_ss_ahz",     "rel_ss_alt",     "rel_ss_tsi",
    "rel_ss_dgy",     "rel_ss_vvi",     "rel_cop_asi",    "rel_cop_ahz",    "rel_cop_alt",
    "rel_cop_tsi",    "rel_cop_dgy",    "rel_cop_vvi",    "rel_efis_1",     "rel_efis_2",
    "rel_AOA",        "rel_stall_warn", "rel_gear_warning", "rel_navcom1",  "rel_navcom2",
    "rel_nav1",       "rel_nav2",       "rel_com1",       "rel_com2",       "rel_adf1",
    "rel_adf2",       "rel_gps",        "rel_gps2",       "rel_gps2",       "rel_dme",
    "rel_loc",        "rel_gls",        "rel_gp",         "rel_xpndr",      "rel_ice_alt_air1",
    "rel_ice_alt_air2", "rel_vacuum",   "rel_vacuum2",    "rel_vacuum2",    "rel_elec_gyr",
    "rel_elec_gyr2",  "rel_elec_gyr2",  "rel_hydpmp_ele", "rel_hydpmp",     "rel_hydpmp2",
    "rel_hydpmp3",    "rel_hydpmp4",    "rel_hydpmp5",    "rel_hydpmp6",    "rel_hydpmp7",
    "rel_hydpmp8",    "rel_hydsys0",    "rel_hydsys2",    "rel_hydleak",    "rel_hydleak2",
    "rel_hydoverp",   "rel_hydoverp2",  "rel_ENGind0",    "rel_ENGind1",    "rel_ENGind2",
    "rel_ENGind3",    "rel_ENGind4",    "rel_ENGind5",    "rel_ENGind6",    "rel_ENGind7",
    "rel_FF_ind0",    "rel_FF_ind1",    "rel_FF_ind2",    "rel_FF_ind3",    "rel_FF_ind4",
    "rel_FF_ind5",    "rel_FF_ind6",    "rel_FF_ind7"};
const List kElectricOther = {
    "rel_magLFT0", "rel_magLFT1", "rel_magLFT2", "rel_magLFT3", "rel_magLFT4", "rel_magLFT5",
    "rel_magLFT6", "rel_magLFT7", "rel_magRGT0", "rel_magRGT1", "rel_magRGT2", "rel_magRGT3",
    "rel_magRGT4", "rel_magRGT5", "rel_magRGT6", "rel_magRGT7", "rel_g430_gps1", "rel_g430_gps2",
    "rel_g430_rad1_tune", "rel_g430_rad2_tune", "rel_PRPind#"};
const List kElectricTurbine = {"rel_antice",     "rel_ice_detect", "rel_chipde0",    "rel_chipde1",
                               "rel_chipde2",    "rel_chipde3",    "rel_chipde4",    "rel_chipde5",
                               "rel_chipde6",    "rel_chipde7",    "rel_bad_itt",    "rel_fdir",
                               "rel_ice_surf_heat", "rel_ice_surf_heat2", "rel_EPRind0", "rel_EPRind1",
                               "rel_EPRind2",    "rel_EPRind3",    "rel_EPRind4",    "rel_EPRind6",
                               "rel_EPRind7"};
const List kElectricTurboprop = {"rel_ice_prop_heat%", "rel_TRQind#", "rel_ITTind#"};
const List kElectricJet = {"rel_adc_comp", "rel_apu", "rel_startr#"};

bool is_turboprop(const AircraftData& a) { return a.engine_type == 11; }
bool is_jet(const AircraftData& a) { return a.engine_type == 12; }
bool is_turbine(const AircraftData& a) { return is_turboprop(a) || is_jet(a); }

// The lists a category reads, in pick order.
std::vector<const List*> lists_of(int category, const AircraftData& a)
{
    switch (category) {
    case WEAR_POWERPLANT:
        if (is_turboprop(a)) return {&kPowerplant, &kPowerplantTurboprop};
        if (is_jet(a)) return {&kPowerplant, &kPowerplantJet};
        return {&kPowerplant};
    case WEAR_CONTROLS:
        return {&kControls};
    case WEAR_GEAR:
        if (is_turbine(a)) return {&kGear, &kGearTurbine};
        return {&kGear};
    case WEAR_CABIN:
        if (is_turbine(a)) return {&kCabin, &kCabinTurbine};
        return {&kCabin};
    case WEAR_FUSELAGE:
        return {&kFuselage};
    case WEAR_ELECTRIC:
        if (is_turboprop(a)) return {&kElectric, &kElectricTurbine, &kElectricTurboprop};
        if (is_jet(a)) return {&kElectric, &kElectricTurbine, &kElectricJet};
        return {&kElectric, &kElectricOther};
    default:
        return {};
    }
}

// The name of a pattern for the engine position; empty when none.
std::string expand(const char* pattern, int position)
{
    std::string name(pattern);
    const size_t at = name.find_first_of("#$%");
    if (at == std::string::npos) return name;
    const char kind = name[at];
    const int last = kind == '$' ? 8 : 7;
    if (position < 0 || position > last) return {};
    std::string number;
    if (kind == '%')
        number = position == 0 ? "" : std::to_string(position + 1);
    else
        number = std::to_string(position);
    name.replace(at, 1, number);
    return name;
}

}  // namespace

int RandomFailurePickCount(int category, const AircraftData& aircraft)
{
    int n = 0;
    for (const List* list : lists_of(category, aircraft)) n += static_cast<int>(list->size());
    // A helicopter's electric draw has one more value, which names no failure.
    if (category == WEAR_ELECTRIC && aircraft.is_heli) ++n;
    return n;
}

const FailureDef* RandomFailureFor(int category, const AircraftData& aircraft, int pick, int position)
{
    if (pick < 1) return nullptr;
    int r = pick - 1;
    for (const List* list : lists_of(category, aircraft)) {
        if (r < static_cast<int>(list->size())) {
            const std::string name = expand((*list)[r], position);
            return name.empty() ? nullptr : FindFailureByName(name.c_str());
        }
        r -= static_cast<int>(list->size());
    }
    return nullptr;
}

void SetRandomFailure(int category, AircraftData& aircraft)
{
    // Engine positions run from 0 to one below the engine count: a failure of
    // an engine the aircraft lacks would be billed but never felt.
    const int position = global_get_random(0, std::max(0, aircraft.engine_cnt - 1));
    const int n = RandomFailurePickCount(category, aircraft);
    if (n == 0) return;
    const int pick = global_get_random(1, n);
    // A pick of a failure the running simulator lacks is a pick without one.
    const FailureDef* failure = RandomFailureFor(category, aircraft, pick, position);
    if (failure && HasFailureDataRef(*failure))
        SetSimFailure(aircraft, *failure, kFailureModeInoperative, true);
}
