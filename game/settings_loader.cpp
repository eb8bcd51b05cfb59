#include "game/settings_loader.h"

#include <cmath>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/aircraft_classes.h"
#include "game/driver_links.h"
#include "game/flight_plan.h"
#include "game/object_library.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"

namespace {

constexpr const char* kVersion = "V1.413";

// A value of the row's type.
DataCont typed(SettingType type, double number, const char* text) {
    switch (type) {
        case SettingType::Bool:
            return DataCont(number != 0.0);
        case SettingType::Int:
            return DataCont(static_cast<int>(number));
        case SettingType::Double:
            return DataCont(number);
        case SettingType::Text:
            return DataCont(text);
        case SettingType::Null:
            break;
    }
    return DataCont();
}

bool as_bool(const DataCont& v) { return v.ConvertTo(DC_BOOL).GetBool(); }
int32_t as_int(const DataCont& v) { return v.ConvertTo(DC_INT).GetInt(); }
bool is_one(const DataCont& v) { return as_int(v) == 1; }

// sound_fmod: stored, and the sound systems start when it is on.
void start_sound(const DataCont& v) {
    const bool on = as_bool(v);
    G_WRAPPER::StoreLoaderFlags(G_WRAPPER::GetSpawnRampStatics(), G_WRAPPER::GetIgnoreLaminarPlanes(),
                                G_WRAPPER::GetPlayBoardingSounds(), on);
    if (!on) return;
    G_WRAPPER::Driver().InitSoundSystems();
}

// Formats: 3 and above are stored as 1.
constexpr SettingRange kFormat{0, 2, 1, 0, ""};
constexpr SettingRange kWeight{1, 2, 1, 200302244u, "Weight Unitsystem not found ..."};
constexpr SettingRange kDistance{1, 2, 1, 200302245u, "Distance Unitsystem not found ..."};
constexpr SettingRange kCurrency{1, 3, 1, 200302242u, "Un not found ..."};

}  // namespace

bool SettingRange::Holds(int32_t value) const {
    return !IsSet() || (value <= highest && (value < 0 || value >= lowest));
}

int32_t SettingRange::Correct(int32_t value) const {
    if (Holds(value)) return value;
    if (error_code != 0) error_log_write(error_code, global_get_text(1) + error_text);
    return fallback;
}

namespace G_WRAPPER {

namespace {

// Appliers of a loaded value (the table's last column).
template <void (*Set)(bool)>
void set_bool(const DataCont& v) {
    Set(as_bool(v));
}
void load_xplane_failures(const DataCont& v) { SetEnableXPlaneFailures(as_bool(v)); }
template <void (*Set)(int32_t)>
void set_int(const DataCont& v) {
    Set(as_int(v));
}
template <void (*Set)(uint32_t)>
void set_uint(const DataCont& v) {
    Set(static_cast<uint32_t>(as_int(v)));
}

void load_notify_ek(const DataCont& v) { StoreNotifyFlags(is_one(v), GetNotifyRE()); }

void load_notify_re(const DataCont& v) { StoreNotifyFlags(GetNotifyEK(), is_one(v)); }

void load_color_scheme(const DataCont& v) { LoadColorScheme(static_cast<uint32_t>(as_int(v)), false); }

void load_weight_units(const DataCont& v) { StoreUnitSystems(as_int(v), GetDistanceUnitSystem()); }

void load_distance_units(const DataCont& v) { StoreUnitSystems(GetWeightUnitSystem(), as_int(v)); }

void load_ramp_statics(const DataCont& v) {
    StoreLoaderFlags(as_bool(v), GetIgnoreLaminarPlanes(), GetPlayBoardingSounds(), IsSoundEnabled());
}

void load_ignore_laminar_planes(const DataCont& v) {
    StoreLoaderFlags(GetSpawnRampStatics(), as_bool(v), GetPlayBoardingSounds(), IsSoundEnabled());
}

// Written as the number 0 at first, read as a flag.
void load_only_own_routes(const DataCont& v) { SetOnlyOwnRoutes(as_bool(v)); }

void load_boarding_sounds(const DataCont& v) {
    StoreLoaderFlags(GetSpawnRampStatics(), GetIgnoreLaminarPlanes(), as_bool(v), IsSoundEnabled());
}

void load_rep_maintenance(const DataCont& v) {
    SetRepDisables(as_bool(v), !IsRepFailuresEnabled(), !IsRepAnnualEnabled());
}

void load_rep_failures(const DataCont& v) {
    SetRepDisables(GetRepDisableMaintenance(), as_bool(v), !IsRepAnnualEnabled());
}

void load_rep_annual(const DataCont& v) {
    SetRepDisables(GetRepDisableMaintenance(), !IsRepFailuresEnabled(), as_bool(v));
}

void load_chatter_loudness(const DataCont& v) {
    SetChatterLoudness(static_cast<float>(v.ConvertTo(DC_DOUBLE).GetDouble()));
}

void load_win_x_offset(const DataCont& v) {
    int32_t y = 0;
    GetWindowOffset(nullptr, &y);
    SetWindowOffset(as_int(v), y);
}

void load_win_y_offset(const DataCont& v) {
    int32_t x = 0;
    GetWindowOffset(&x, nullptr);
    SetWindowOffset(x, as_int(v));
}

}  // namespace

const std::vector<SavedSetting>& SavedSettings() {
    using T = SettingType;
    constexpr SettingLoad D = SettingLoad::Default;
    constexpr SettingLoad W = SettingLoad::Write;
    constexpr SettingLoad P = SettingLoad::IfPresent;
    // In the order of the file's keys written back.
    // clang-format off
    static const std::vector<SavedSetting> table = {
        {"SETTINGS", "no_weight_lock", T::Bool, 0, nullptr, D, {}, set_bool<SetNoWeightLock>},
        {"MISC", "act_vers", T::Text, 0, kVersion, W, {}, nullptr},
        {"SETTINGS", "time_mashine_offset", T::Int, 15, nullptr, D, {}, set_int<SetTimeMashineOffset>},
        {"SETTINGS", "date_format", T::Int, 1, nullptr, D, kFormat, set_int<SetDateFormat>},
        {"SETTINGS", "time_format", T::Int, 1, nullptr, D, kFormat, set_int<SetTimeFormat>},
        {"SETTINGS", "max_legs_dest", T::Int, 8, nullptr, D, {}, set_int<SetMaxLegsDest>},
        {"SETTINGS", "waeh_seperator", T::Int, 1, nullptr, D, {}, set_uint<SetWaehSeperator>},
        {"SETTINGS", "start_always_with_xp", T::Bool, 1, nullptr, D, {}, nullptr},
        {"SETTINGS", "only_water_runways", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ignore_small_airfields", T::Bool, 1, nullptr, D, {}, set_bool<SetIgnoreSmallAirfields>},
        {"SETTINGS", "min_rnw_lenght", T::Int, 0, nullptr, D, {}, set_int<SetMinRunwayLength>},
        {"SETTINGS", "ignore_grass_runways", T::Bool, 0, nullptr, D, {}, set_bool<SetIgnoreGrassRunways>},
        {"SETTINGS", "ignore_no_features_airfields", T::Bool, 1, nullptr, D, {}, set_bool<SetIgnoreNoFeaturesAirfields>},
        {"SETTINGS", "ignore_running_engines", T::Bool, 0, nullptr, D, {}, set_bool<SetIgnoreRunningEngines>},
        {"SETTINGS", "ignore_lights", T::Bool, 0, nullptr, D, {}, set_bool<SetIgnoreLights>},
        {"SETTINGS", "no_low_flying_fine", T::Bool, 0, nullptr, D, {}, set_bool<SetNoLowFlyingFine>},
        {"MISC", "notify_re", T::Int, 0, nullptr, P, {}, load_notify_re},
        {"MISC", "notify_ek", T::Int, 0, nullptr, P, {}, load_notify_ek},
        {"SETTINGS", "color_scheme", T::Int, 3, nullptr, D, {}, load_color_scheme},
        {"SETTINGS", "unit_system_weight", T::Int, 2, nullptr, D, kWeight, load_weight_units},
        {"SETTINGS", "unit_system_distance", T::Int, 2, nullptr, D, kDistance, load_distance_units},
        {"SETTINGS", "currency", T::Int, 1, nullptr, D, kCurrency, set_int<StoreCurrency>},
        {"SETTINGS", "max_flighttime", T::Text, 0, "30", D, {}, nullptr},
        {"SETTINGS", "min_flighttime", T::Text, 0, "10", D, {}, nullptr},
        {"SETTINGS", "ignore_laminar", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "al_max_flighttime", T::Text, 0, "60", D, {}, nullptr},
        {"SETTINGS", "al_min_flighttime", T::Text, 0, "35", D, {}, nullptr},
        {"SETTINGS", "spawn_ramp_statics", T::Bool, 1, nullptr, D, {}, load_ramp_statics},
        {"SETTINGS", "spawn_rescue_smoke", T::Bool, 1, nullptr, D, {}, set_bool<SetSpawnRescueSmoke>},
        {"SETTINGS", "heli_parachute", T::Bool, 1, nullptr, D, {}, set_bool<SetHeliParachute>},
        {"SETTINGS", "real_time_shedule", T::Bool, 0, nullptr, D, {}, set_bool<SetRealTimeSchedule>},
        {"SETTINGS", "try_oly_helipads", T::Bool, 0, nullptr, D, {}, set_bool<SetTryOnlyHelipads>},
        {"SETTINGS", "no_heli_rwy_calc", T::Bool, 0, nullptr, D, {}, set_bool<SetNoHeliRunwayCalc>},
        {"SETTINGS", "enable_maintenance", T::Bool, 1, nullptr, D, {}, set_bool<SetMaintenanceEnabled>},
        {"SETTINGS", "enable_xplane_failures", T::Bool, 1, nullptr, D, {}, load_xplane_failures},
        {"SETTINGS", "hide_vr_keyboard", T::Bool, 0, nullptr, D, {}, set_bool<SetHideVrKeyboard>},
        {"SETTINGS", "bold_font", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ignore_laminar_planes", T::Int, 0, nullptr, D, {}, load_ignore_laminar_planes},
        {"SETTINGS", "only_own_routes", T::Int, 0, nullptr, D, {}, load_only_own_routes},
        {"SETTINGS", "ignore_seat_number", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "realistic_income", T::Bool, 1, nullptr, D, {}, nullptr},
        {"SETTINGS", "menu_placement", T::Int, 1, nullptr, D, {}, set_uint<SetMenuPlacement>},
        {"SETTINGS", "rescue_mode", T::Bool, 0, nullptr, D, {}, nullptr},
        {"MISC", "last_tip", T::Int, 0, nullptr, D, {}, set_int<StoreTipCounter>},
        {"SETTINGS", "play_baording_sounds", T::Bool, 1, nullptr, D, {}, load_boarding_sounds},
        {"SETTINGS", "play_chatter_sounds", T::Bool, 1, nullptr, D, {}, set_bool<SetPlayChatterSounds>},
        {"SETTINGS", "sound_volume", T::Double, 1.0, nullptr, D, {}, nullptr},
        {"SETTINGS", "sound_fmod", T::Bool, 1, nullptr, D, {}, start_sound},
        {"MISC", "last_path", T::Text, 0, "", W, {}, nullptr},
        {"SETTINGS", "rep_disable_maintenance", T::Bool, 1, nullptr, D, {}, load_rep_maintenance},
        {"SETTINGS", "rep_disable_failures", T::Bool, 0, nullptr, D, {}, load_rep_failures},
        {"SETTINGS", "rep_disable_annual", T::Bool, 0, nullptr, D, {}, load_rep_annual},
        {"SETTINGS", "rep_disable_detection", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "chatter_output", T::Int, 1, nullptr, D, {}, set_int<SetChatterOutput>},
        {"SETTINGS", "chatter_loudness", T::Double, static_cast<double>(0.8f), nullptr, D, {}, load_chatter_loudness},
        {"SETTINGS", "ferry_al_min_flighttime", T::Double, 60.0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_al_max_flighttime", T::Double, 400.0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_weight_from", T::Double, 800.0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_weight_to", T::Double, 80000.0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_ignore_laminar", T::Bool, 0, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_heli_allowed", T::Bool, 1, nullptr, D, {}, nullptr},
        {"SETTINGS", "ferry_plane_allowed", T::Bool, 1, nullptr, D, {}, nullptr},
        {"SETTINGS", "disable_fps_cnt", T::Bool, 0, nullptr, D, {}, set_bool<SetDisableFpsCounter>},
        {"SETTINGS", "allow_charter_everywhere", T::Bool, 0, nullptr, D, {}, set_bool<SetAllowCharterEverywhere>},
        {"SETTINGS", "allow_image_storing", T::Bool, 1, nullptr, D, {}, set_bool<SetAllowImageStoring>},
        {"SETTINGS", "allow_autosync", T::Bool, 1, nullptr, D, {}, set_bool<SetAllowAutosync>},
        {"SETTINGS", "upd_info_done", T::Bool, 0, nullptr, D, {}, set_bool<SetUpdInfoDone>},
        {"SETTINGS", "auto_set_payload", T::Bool, 1, nullptr, D, {}, set_bool<SetAutoSetPayload>},
        {"SETTINGS", "win_x_offset", T::Int, 0, nullptr, D, {}, load_win_x_offset},
        {"SETTINGS", "win_y_offset", T::Int, 0, nullptr, D, {}, load_win_y_offset},
        {"MISC", "SQLITE_CORRUPT", T::Null, 0, nullptr, W, {}, nullptr},
        {"MISC", "CORRUPT_DB", T::Null, 0, nullptr, W, {}, nullptr},
    };
    // clang-format on
    return table;
}

DataCont LoadSetting(const SavedSetting& row) {
    DataCont value = typed(row.type, row.number, row.text);
    switch (row.load) {
        case SettingLoad::Write:
            global_set_ini_value(row.section, row.key, value);
            return value;
        case SettingLoad::IfPresent:
            if (!global_get_ini_value(row.section, row.key, &value))
                value = typed(row.type, row.number, row.text);
            break;
        case SettingLoad::Default:
            if (!global_get_ini_value(row.section, row.key, &value)) {
                value = typed(row.type, row.number, row.text);
                global_set_ini_value(row.section, row.key, value);
            }
            break;
    }
    // A decimal that is no finite number (nan, inf written by hand) reads
    // as the default.
    if (row.type == SettingType::Double && !std::isfinite(value.ConvertTo(DC_DOUBLE).GetDouble()))
        value = typed(row.type, row.number, row.text);
    if (row.range.IsSet()) value = DataCont(static_cast<int>(row.range.Correct(as_int(value))));
    return value;
}

double SettingDefault(const char* section, const char* key) {
    for (const SavedSetting& row : SavedSettings())
        if (XString(row.section) == section && XString(row.key) == key) return row.number;
    return 0.0;
}

void InitWrapper(uint32_t simulatorVersion) {
    SetXPVersion(simulatorVersion);
    SetActiveAccountId(0);
    SetLegsChanged(false, 0);
    SetLegsChanged(false, 1);
    SetInitRunning(false);
    ResetWorkerState();
    ClearEmergencyObjectsLoaded();
    ResetThreadFlags();
    ClearDrawBatches();
    ResetSpeedBrackets();

    for (const SavedSetting& row : SavedSettings()) {
        const DataCont value = LoadSetting(row);
        if (row.apply) row.apply(value);
    }

    CreateObjectFolders();

    const XString cycle = GetActNacCycle();
    if (!cycle.empty()) SetAiracCycle(cycle);
}

bool InitBasics(uint32_t) {
    SetDBState(false, IsDBInitFailed());
    global_delete_logs(GetXPVersion());
    return Driver().PreCheckDB();
}

void LoadColorScheme(uint32_t scheme, bool force) {
    if (scheme == 1 && !force) {
        DataCont value;
        if (global_get_ini_value("SETTINGS", "color_scheme", &value) && value.ConvertTo(DC_INT).GetInt() > 1)
            return;
    }
    StoreColorScheme(scheme);
    SetColorScheme(static_cast<int>(scheme));
}

void SetUnitSystems(int32_t weight, int32_t distance) {
    weight = kWeight.Correct(weight);
    distance = kDistance.Correct(distance);
    StoreUnitSystems(weight, distance);
}

void SetCurrency(int32_t currency) { StoreCurrency(kCurrency.Correct(currency)); }

void CreateObjectFolders() {
    const XString objects = global_get_objects_path();
    for (const ObjectLibraryFolder& entry : kObjectLibraryFolders)
        WritePlaceholderFile(objects + entry.folder, "place_your_objects_here.txt");
}

void WritePlaceholderFile(XString folder, XString fileName) {
    // A folder that cannot be made is logged where it fails; the plug-in
    // still starts, only without this hint file.
    if (!global_create_directory(folder)) return;
    ReplaceFileWhole(folder + fileName, std::string(global_get_text(191)));
}

}  // namespace G_WRAPPER
