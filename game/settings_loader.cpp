#include "game/settings_loader.h"

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/driver_links.h"
#include "game/flight_plan.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"

namespace {

constexpr const char* kVersion = "V1.413";

// The value of the key; a missing key gets the default, written back.
DataCont ensure(const char* section, const char* key, const DataCont& fallback) {
    DataCont value;
    if (!global_get_ini_value(section, key, &value)) {
        value = fallback;
        global_set_ini_value(section, key, value);
    }
    return value;
}

bool read_bool(const char* key, bool fallback) {
    return ensure("SETTINGS", key, DataCont(fallback)).ConvertTo(DC_BOOL).GetBool();
}

int32_t read_int(const char* section, const char* key, int fallback) {
    return ensure(section, key, DataCont(fallback)).ConvertTo(DC_INT).GetInt();
}

int32_t read_int(const char* key, int fallback) { return read_int("SETTINGS", key, fallback); }

double read_double(const char* key, double fallback) {
    return ensure("SETTINGS", key, DataCont(fallback)).ConvertTo(DC_DOUBLE).GetDouble();
}

void ensure_text(const char* key, const char* fallback) { ensure("SETTINGS", key, DataCont(fallback)); }

// A [MISC] flag that is read when present and never written here.
bool read_misc_flag(const char* key) {
    DataCont value;
    if (!global_get_ini_value("MISC", key, &value)) return false;
    return value.ConvertTo(DC_INT).GetInt() == 1;
}

struct ObjectFolder {
    const char* folder;
    int category;
    int kind;
};

// Folders under the objects folder, with the object loader's category and
// kind; each table ends with an empty entry.
constexpr ObjectFolder kVehicles[] = {{"RampStarts/Vehicles/Bus/", 3, 2},
                                      {"RampStarts/Vehicles/Car/", 3, 3},
                                      {"RampStarts/Vehicles/Van/", 3, 4},
                                      {"RampStarts/Vehicles/Transporter/", 3, 5},
                                      {"RampStarts/Vehicles/Limo/", 3, 0},
                                      {nullptr, 0, 0}};
constexpr ObjectFolder kPassengers[] = {{"RampStarts/Pax/Business/", 2, 2},
                                        {"RampStarts/Pax/Casual/", 2, 4},
                                        {"Parachute/", 2, 0},
                                        {nullptr, 0, 0}};
constexpr ObjectFolder kLuggage[] = {{"RampStarts/Luggage/Business/", 1, 2},
                                     {"RampStarts/Luggage/Casual/", 1, 3},
                                     {"RampStarts/Luggage/Cargo/", 1, 0},
                                     {nullptr, 0, 0}};
constexpr ObjectFolder kCustom[] = {{"Custom/", 6, 0}, {"Emergency/", 6, 0}, {nullptr, 0, 0}};
constexpr ObjectFolder kRescue[] = {{"Rescue/Injured/", 6, 0},
                                    {"Rescue/RescuePersonnel/", 6, 0},
                                    {"Rescue/Vehicles/", 6, 0},
                                    {"Rescue/CrashedCar/", 6, 0},
                                    {"Rescue/CrashedAircraft/", 6, 0},
                                    {nullptr, 0, 0}};

}  // namespace

namespace G_WRAPPER {

void InitWrapper(uint32_t simulatorVersion) {
    SetXPVersion(simulatorVersion);
    SetActiveAccountId(0);
    SetLegsChanged(0, false);
    SetLegsChanged(1, false);
    SetInitRunning(false);
    ResetWorkerState();
    ClearEmergencyObjectsLoaded();
    ResetThreadFlags();
    ClearDrawBatches();

    SetNoWeightLock(read_bool("no_weight_lock", false));
    global_set_ini_value("MISC", "act_vers", DataCont(kVersion));
    SetTimeMashineOffset(read_int("time_mashine_offset", 15));
    SetDateFormat(read_int("date_format", 1));
    SetTimeFormat(read_int("time_format", 1));
    SetMaxLegsDest(read_int("max_legs_dest", 8));
    SetWaehSeperator(static_cast<uint32_t>(read_int("waeh_seperator", 1)));
    read_bool("start_always_with_xp", true);
    read_bool("only_water_runways", false);
    SetIgnoreSmallAirfields(read_bool("ignore_small_airfields", true));
    SetMinRunwayLength(read_int("min_rnw_lenght", 0));
    SetIgnoreGrassRunways(read_bool("ignore_grass_runways", false));
    SetIgnoreNoFeaturesAirfields(read_bool("ignore_no_features_airfields", true));
    SetIgnoreRunningEngines(read_bool("ignore_running_engines", false));
    SetIgnoreLights(read_bool("ignore_lights", false));
    SetNoLowFlyingFine(read_bool("no_low_flying_fine", false));
    StoreNotifyFlags(read_misc_flag("notify_ek"), read_misc_flag("notify_re"));
    LoadColorScheme(static_cast<uint32_t>(read_int("color_scheme", 3)), false);
    const int32_t weight = read_int("unit_system_weight", 2);
    const int32_t distance = read_int("unit_system_distance", 2);
    SetUnitSystems(weight, distance);
    SetCurrency(read_int("currency", 1));
    ensure_text("max_flighttime", "30");
    ensure_text("min_flighttime", "10");
    read_bool("ignore_laminar", false);
    ensure_text("al_max_flighttime", "60");
    ensure_text("al_min_flighttime", "35");
    const bool spawn_ramp_statics = read_bool("spawn_ramp_statics", true);
    SetSpawnRescueSmoke(read_bool("spawn_rescue_smoke", true));
    SetHeliParachute(read_bool("heli_parachute", true));
    SetRealTimeSchedule(read_bool("real_time_shedule", false));
    SetTryOnlyHelipads(read_bool("try_oly_helipads", false));
    SetNoHeliRunwayCalc(read_bool("no_heli_rwy_calc", false));
    SetMaintenanceEnabled(read_bool("enable_maintenance", true));
    SetEnableXPlaneFailures(read_bool("enable_xplane_failures", true));
    SetHideVrKeyboard(read_bool("hide_vr_keyboard", false));
    read_bool("bold_font", false);
    const bool ignore_laminar_planes = read_int("ignore_laminar_planes", 0) == 1;
    SetOnlyOwnRoutes(read_int("only_own_routes", 0) == 1);
    read_bool("ignore_seat_number", false);
    read_bool("realistic_income", true);
    SetMenuPlacement(static_cast<uint32_t>(read_int("menu_placement", 1)));
    read_bool("rescue_mode", false);
    StoreTipCounter(read_int("MISC", "last_tip", 0));
    const bool boarding_sounds = read_bool("play_baording_sounds", true);
    SetPlayChatterSounds(read_bool("play_chatter_sounds", true));
    read_double("sound_volume", 1.0);
    const bool sound_fmod = read_bool("sound_fmod", true);
    StoreLoaderFlags(spawn_ramp_statics, ignore_laminar_planes, boarding_sounds, sound_fmod);
    if (sound_fmod) {
        Driver().InitSoundSystems();
    }
    global_set_ini_value("MISC", "last_path", DataCont(""));
    const bool rep_maintenance = read_bool("rep_disable_maintenance", true);
    const bool rep_failures = read_bool("rep_disable_failures", false);
    const bool rep_annual = read_bool("rep_disable_annual", false);
    SetRepDisables(rep_maintenance, rep_failures, rep_annual);
    read_bool("rep_disable_detection", false);
    SetChatterOutput(read_int("chatter_output", 1));
    SetChatterLoudness(static_cast<float>(read_double("chatter_loudness", static_cast<double>(0.8f))));
    read_double("ferry_al_min_flighttime", 60.0);
    read_double("ferry_al_max_flighttime", 400.0);
    read_double("ferry_weight_from", 800.0);
    read_double("ferry_weight_to", 80000.0);
    read_bool("ferry_ignore_laminar", false);
    read_bool("ferry_heli_allowed", true);
    read_bool("ferry_plane_allowed", true);
    SetDisableFpsCounter(read_bool("disable_fps_cnt", false));
    SetAllowCharterEverywhere(read_bool("allow_charter_everywhere", false));
    SetAllowImageStoring(read_bool("allow_image_storing", true));
    SetAllowAutosync(read_bool("allow_autosync", true));
    SetUpdInfoDone(read_bool("upd_info_done", false));
    SetAutoSetPayload(read_bool("auto_set_payload", true));
    const int32_t x_offset = read_int("win_x_offset", 0);
    const int32_t y_offset = read_int("win_y_offset", 0);
    SetWindowOffset(x_offset, y_offset);
    global_set_ini_value("MISC", "SQLITE_CORRUPT", DataCont());
    global_set_ini_value("MISC", "CORRUPT_DB", DataCont());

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
    if (weight == 0 || weight > 2) {
        ErrorList(200302244u, global_get_text(1) + "Weight Unitsystem not found ...");
        weight = 1;
    }
    if (distance == 0 || distance > 2) {
        ErrorList(200302245u, global_get_text(1) + "Distance Unitsystem not found ...");
        distance = 1;
    }
    StoreUnitSystems(weight, distance);
}

void SetCurrency(int32_t currency) {
    if (currency == 0 || currency > 3) {
        ErrorList(200302242u, global_get_text(1) + "Un not found ...");
        currency = 1;
    }
    StoreCurrency(currency);
}

void CreateObjectFolders() {
    const XString objects = global_get_objects_path();
    for (const ObjectFolder* table : {kVehicles, kPassengers, kLuggage, kCustom, kRescue})
        for (const ObjectFolder* entry = table; entry->folder; ++entry)
            WritePlaceholderFile(objects + entry->folder, "place_your_objects_here.txt");
}

void WritePlaceholderFile(XString folder, XString fileName) {
    if (!global_create_directory(folder)) return;
    FileReadWrite file;
    if (!file.OpenFile(folder + fileName, false)) return;
    file.EraseContent();
    file.Write(global_get_text(191));
    file.CloseFile();
}

}  // namespace G_WRAPPER
