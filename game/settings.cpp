#include "game/settings.h"

#include <mutex>

#include "core/atomic_value.h"
#include "core/core_state.h"
#include "core/datacont.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "game/aircraft_position.h"
#include "game/session_state.h"
#include "game/shell_link.h"

namespace {

// Every setting at its default (those of the settings loader), and the
// active account's cache. The texts are guarded by g_text_mutex.
struct SettingsState {
    AtomicValue<uint32_t> act_account{0};
    // The account changed since the windows were last told (main thread tells them).
    AtomicValue<bool> account_notice{false};
    AtomicValue<int> language{0};
    AtomicValue<uint32_t> xp_version{0};
    AtomicValue<uint32_t> difficulty{0};
    AtomicValue<uint32_t> pilot_weight{0};
    AtomicValue<bool> allow_autosync{true};
    AtomicValue<bool> allow_charter_everywhere{false};
    AtomicValue<bool> allow_image_storing{true};
    AtomicValue<bool> heli_parachute{true};
    AtomicValue<bool> real_time_schedule{false};
    AtomicValue<bool> ignore_small_airfields{true};
    AtomicValue<bool> ignore_grass_runways{false};
    AtomicValue<bool> ignore_no_features_airfields{true};
    AtomicValue<bool> ignore_running_engines{false};
    AtomicValue<bool> ignore_lights{false};
    AtomicValue<bool> no_low_flying_fine{false};
    AtomicValue<bool> no_weight_lock{false};
    AtomicValue<bool> try_only_helipads{false};
    AtomicValue<bool> no_heli_rwy_calc{false};
    AtomicValue<bool> enable_maintenance{true};
    AtomicValue<bool> enable_xplane_failures{true};
    AtomicValue<bool> show_vr_keyboard{true};
    AtomicValue<bool> fps_counter{true};
    AtomicValue<bool> upd_info_done{false};
    AtomicValue<bool> auto_set_payload{true};
    AtomicValue<bool> spawn_ramp_statics{true};
    AtomicValue<bool> spawn_rescue_smoke{true};
    AtomicValue<bool> ignore_laminar_planes{false};
    AtomicValue<bool> only_own_routes{false};
    AtomicValue<bool> play_boarding_sounds{true};
    AtomicValue<bool> play_chatter_sounds{true};
    AtomicValue<bool> sound_fmod{true};
    AtomicValue<bool> rep_disable_maintenance{true};
    AtomicValue<bool> rep_disable_failures{false};
    AtomicValue<bool> rep_disable_annual{false};
    AtomicValue<bool> rep_active{false};
    AtomicValue<int32_t> min_rwy_feet{0};
    AtomicValue<int32_t> max_legs_dest{8};
    AtomicValue<uint32_t> menu_placement{1};
    AtomicValue<int32_t> time_mashine_offset{15};
    AtomicValue<int32_t> chatter_output{1};
    AtomicValue<float> chatter_loudness{0.8f};
    AtomicValue<int32_t> win_x_offset{0};
    AtomicValue<int32_t> win_y_offset{0};
    AtomicValue<uint32_t> color_scheme{3};
    AtomicValue<int32_t> weight_units{2};
    AtomicValue<int32_t> distance_units{2};
    AtomicValue<int32_t> currency{1};
    AtomicValue<int32_t> tip_counter{0};
    XString manager_name;
    XString account_logo;
    XString manager_image;
    bool operator==(const SettingsState&) const = default;
};

std::mutex g_text_mutex;
SettingsState g_settings;

constexpr int kTipIds[14] = {TextId(469), TextId(470), TextId(471), TextId(472), TextId(473),
                             TextId(476), TextId(477), TextId(478), TextId(479), TextId(480),
                             TextId(481), TextId(482), TextId(485), TextId(486)};

}  // namespace

namespace G_WRAPPER {

int32_t GetDateFormat() { return global_get_date_format(); }
void SetDateFormat(int32_t format) { global_set_date_format(format >= 3 ? 1 : format); }
int32_t GetTimeFormat() { return global_get_time_format(); }
void SetTimeFormat(int32_t format) { global_set_time_format(format >= 3 ? 1 : format); }
uint32_t GetWaehSeperator() { return global_get_number_style(); }
void SetWaehSeperator(uint32_t style) { global_set_number_style(style); }

XString GetSystemPath() { return global_get_system_path(); }
void SetSystemPath(XString path) { global_set_system_path(std::move(path)); }
XString GetDirSeparator() { return global_get_dir_separator(); }
void SetDirSeparator(XString separator) { global_set_dir_separator(std::move(separator)); }

int GetActAccountCached() { return static_cast<int>(g_settings.act_account.load()); }

void SetActiveAccountId(uint32_t accountId) {
    StoreActiveAccountId(accountId);
    TellAccountChanged();
}

void StoreActiveAccountId(uint32_t accountId) {
    g_settings.act_account.store(accountId);
    SetQueryAccount(accountId);
}

void TellAccountChanged() {
    if (CppSQLite3DB::OnSimulatorThread()) {
        Seam<ShellNotices>::Get().AccountChanged();
        return;
    }
    // A worker: the windows hear of it on the simulator thread.
    g_settings.account_notice.store(true);
}

bool TakeAccountChangeNotice() {
    bool pending = true;
    return g_settings.account_notice.compare_exchange_strong(pending, false);
}

uint32_t GetDifficulty() { return g_settings.difficulty.load(); }
uint32_t GetPilotWeight() { return g_settings.pilot_weight.load(); }

XString GetManagerName() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_settings.manager_name;
}

XString GetAccountLogo() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_settings.account_logo;
}

XString GetManagerImagePath() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_settings.manager_image;
}

void SetAccountCache(uint32_t difficulty, uint32_t pilotWeight, XString managerName, XString logoPath,
                     XString managerImagePath) {
    g_settings.difficulty.store(difficulty);
    g_settings.pilot_weight.store(pilotWeight);
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_settings.manager_name = std::move(managerName);
    g_settings.account_logo = std::move(logoPath);
    g_settings.manager_image = std::move(managerImagePath);
}

void SetAccountLogoPath(XString logoPath) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_settings.account_logo = std::move(logoPath);
}

int GetLanguage() { return g_settings.language.load(); }

bool SetLanguage(int simulatorLanguage) {
    const int id = simulatorLanguage == 3 ? 1 : 2;
    g_settings.language.store(id);
    SetQueryLanguage(id);
    return global_load_language_library(id);
}

uint32_t GetXPVersion() { return g_settings.xp_version.load(); }
void SetXPVersion(uint32_t version) { g_settings.xp_version.store(version); }

bool GetAllowAutosync() { return g_settings.allow_autosync.load(); }
void SetAllowAutosync(bool on) { g_settings.allow_autosync.store(on); }
bool GetAllowCharterEverywhere() { return g_settings.allow_charter_everywhere.load(); }
void SetAllowCharterEverywhere(bool on) { g_settings.allow_charter_everywhere.store(on); }
bool GetAllowImageStoring() { return g_settings.allow_image_storing.load(); }
void SetAllowImageStoring(bool on) { g_settings.allow_image_storing.store(on); }
bool GetHeliParachute() { return g_settings.heli_parachute.load(); }
void SetHeliParachute(bool on) { g_settings.heli_parachute.store(on); }
bool IsRealTimeSchedule() {
    return Seam<ShellTime>::Get().IsSystemTimeUsed() || g_settings.real_time_schedule.load();
}
void SetRealTimeSchedule(bool on) { g_settings.real_time_schedule.store(on); }
bool GetIgnoreSmallAirfields() { return g_settings.ignore_small_airfields.load(); }
void SetIgnoreSmallAirfields(bool on) { g_settings.ignore_small_airfields.store(on); }
bool GetIgnoreGrassRunways() { return g_settings.ignore_grass_runways.load(); }
void SetIgnoreGrassRunways(bool on) { g_settings.ignore_grass_runways.store(on); }
bool GetIgnoreNoFeaturesAirfields() { return g_settings.ignore_no_features_airfields.load(); }
void SetIgnoreNoFeaturesAirfields(bool on) { g_settings.ignore_no_features_airfields.store(on); }
void SetIgnoreRunningEngines(bool on) { g_settings.ignore_running_engines.store(on); }

bool CheckIgnoreRunningEngines(const AircraftData& aircraft) {
    // An aircraft without fuel capacity is exempt.
    return g_settings.ignore_running_engines.load() || aircraft.no_fuel_capacity;
}

bool AreEnginesRunning(const AircraftData& aircraft) {
    if (CheckIgnoreRunningEngines(aircraft)) return false;
    return Seam<ShellAircraftSystems>::Get().IsEngineRunning();
}

bool GetIgnoreLights() { return g_settings.ignore_lights.load(); }
void SetIgnoreLights(bool on) { g_settings.ignore_lights.store(on); }
bool GetNoLowFlyingFine() { return g_settings.no_low_flying_fine.load(); }
void SetNoLowFlyingFine(bool on) { g_settings.no_low_flying_fine.store(on); }
bool GetNoWeightLock() { return g_settings.no_weight_lock.load(); }
void SetNoWeightLock(bool on) { g_settings.no_weight_lock.store(on); }
bool GetTryOnlyHelipads() { return g_settings.try_only_helipads.load(); }
void SetTryOnlyHelipads(bool on) { g_settings.try_only_helipads.store(on); }
bool GetNoHeliRunwayCalc() { return g_settings.no_heli_rwy_calc.load(); }
void SetNoHeliRunwayCalc(bool on) { g_settings.no_heli_rwy_calc.store(on); }

bool IsMaintenanceEnabled(bool force) {
    if (force || !g_settings.rep_active.load()) return g_settings.enable_maintenance.load();
    return g_settings.rep_disable_maintenance.load() ? false : g_settings.enable_maintenance.load();
}

void SetMaintenanceEnabled(bool on) { g_settings.enable_maintenance.store(on); }
bool GetEnableXPlaneFailures() { return g_settings.enable_xplane_failures.load(); }

bool SetEnableXPlaneFailures(bool on) {
    const bool stored = global_set_ini_value("SETTINGS", "enable_xplane_failures", DataCont(on));
    StoreEnableXPlaneFailures(on);
    return stored;
}

void StoreEnableXPlaneFailures(bool on) { g_settings.enable_xplane_failures.store(on); }

bool GetShowVrKeyboard() { return g_settings.show_vr_keyboard.load(); }
void SetHideVrKeyboard(bool hide) { g_settings.show_vr_keyboard.store(!hide); }
bool IsFpsCounterEnabled() { return g_settings.fps_counter.load(); }
void SetDisableFpsCounter(bool disable) { g_settings.fps_counter.store(!disable); }
bool GetUpdInfoDone() { return g_settings.upd_info_done.load(); }
void SetUpdInfoDone(bool on) { g_settings.upd_info_done.store(on); }
bool GetAutoSetPayload() { return g_settings.auto_set_payload.load(); }
void SetAutoSetPayload(bool on) { g_settings.auto_set_payload.store(on); }
bool GetSpawnRampStatics() { return g_settings.spawn_ramp_statics.load(); }
bool GetSpawnRescueSmoke() { return g_settings.spawn_rescue_smoke.load(); }
void SetSpawnRescueSmoke(bool on) { g_settings.spawn_rescue_smoke.store(on); }
bool GetIgnoreLaminarPlanes() { return g_settings.ignore_laminar_planes.load(); }
bool GetOnlyOwnRoutes() { return g_settings.only_own_routes.load(); }
void SetOnlyOwnRoutes(bool on) { g_settings.only_own_routes.store(on); }
bool GetPlayBoardingSounds() { return g_settings.play_boarding_sounds.load(); }
bool GetPlayChatterSounds() { return g_settings.play_chatter_sounds.load(); }
void SetPlayChatterSounds(bool on) { g_settings.play_chatter_sounds.store(on); }
bool IsSoundEnabled() { return g_settings.sound_fmod.load(); }
bool IsRepFailuresEnabled() { return !g_settings.rep_disable_failures.load(); }
bool IsRepAnnualEnabled() { return !g_settings.rep_disable_annual.load(); }

void SetRepDisables(bool maintenance, bool failures, bool annual) {
    g_settings.rep_disable_maintenance.store(maintenance);
    g_settings.rep_disable_failures.store(failures);
    g_settings.rep_disable_annual.store(annual);
}

bool GetRepDisableMaintenance() { return g_settings.rep_disable_maintenance.load(); }
bool IsRepActive() { return g_settings.rep_active.load(); }
void SetRepActive(bool found) { g_settings.rep_active.store(found); }

int32_t GetMinRunwayLength() { return static_cast<int32_t>(g_settings.min_rwy_feet.load() / 3.281); }
void SetMinRunwayLength(int32_t feet) { g_settings.min_rwy_feet.store(feet); }

int32_t GetMaxLegsDest() {
    if (g_settings.max_legs_dest.load() < 1) g_settings.max_legs_dest.store(10);
    return g_settings.max_legs_dest.load();
}

void SetMaxLegsDest(int32_t legs) { g_settings.max_legs_dest.store(legs); }
uint32_t GetMenuPlacement() { return g_settings.menu_placement.load(); }
void SetMenuPlacement(uint32_t placement) { g_settings.menu_placement.store(placement); }
int32_t GetTimeMashineOffset() { return g_settings.time_mashine_offset.load(); }
void SetTimeMashineOffset(int32_t minutes) { g_settings.time_mashine_offset.store(minutes); }
int32_t GetChatterOutput() { return g_settings.chatter_output.load(); }
void SetChatterOutput(int32_t output) { g_settings.chatter_output.store(output >= 1 ? output - 1 : output); }
float GetChatterLoudness() { return g_settings.chatter_loudness.load(); }
void SetChatterLoudness(float loudness) { g_settings.chatter_loudness.store(loudness); }

bool GetWindowOffset(int32_t* x, int32_t* y) {
    const int32_t vx = g_settings.win_x_offset.load();
    const int32_t vy = g_settings.win_y_offset.load();
    if (x) *x = vx;
    if (y) *y = vy;
    return vx != 0 && vy != 0;
}

void SetWindowOffset(int32_t x, int32_t y) {
    g_settings.win_x_offset.store(x);
    g_settings.win_y_offset.store(y);
}

uint32_t GetColorScheme() { return g_settings.color_scheme.load(); }
void StoreColorScheme(uint32_t scheme) { g_settings.color_scheme.store(scheme); }
int32_t GetWeightUnitSystem() { return g_settings.weight_units.load(); }
int32_t GetDistanceUnitSystem() { return g_settings.distance_units.load(); }
int32_t GetCurrency() { return g_settings.currency.load(); }
void StoreUnitSystems(int32_t weight, int32_t distance) {
    g_settings.weight_units.store(weight);
    g_settings.distance_units.store(distance);
}

void StoreCurrency(int32_t currency) { g_settings.currency.store(currency); }

void StoreLoaderFlags(bool spawnRampStatics, bool ignoreLaminarPlanes, bool playBoardingSounds,
                      bool soundFmod) {
    g_settings.spawn_ramp_statics.store(spawnRampStatics);
    g_settings.ignore_laminar_planes.store(ignoreLaminarPlanes);
    g_settings.play_boarding_sounds.store(playBoardingSounds);
    g_settings.sound_fmod.store(soundFmod);
}

void StoreTipCounter(int32_t counter) { g_settings.tip_counter.store(counter); }

XString GetNextTip() {
    const int32_t counter = g_settings.tip_counter.load();
    if (counter >= 0 && counter < 14) {
        XString text = global_get_text(kTipIds[counter]);
        if (!text.empty()) {
            g_settings.tip_counter.store(counter + 1);
            global_set_ini_value("MISC", "last_tip", DataCont(static_cast<int>(counter + 1)));
            return text;
        }
    }
    g_settings.tip_counter.store(0);
    return global_get_text(kTipIds[0]);
}

float GetHeadingDifference(float a, float b) {
    const float ab = global_get_turn_degrees(a, b);
    const float ba = global_get_turn_degrees(b, a);
    return ab < ba ? ab : ba;
}

int32_t GetFailureChance(double condition) {
    if (condition <= 10.0) return 20;
    if (condition <= 20.0) return 35;
    if (condition <= 30.0) return 50;
    if (condition <= 40.0) return 60;
    if (condition <= 50.0) return 75;
    if (condition <= 60.0) return 85;
    return 100;
}

double GetPilotLevelValue(const AircraftData& /*aircraft*/) { return 0.0; }

namespace {
void ResetSettingsOwnState() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_settings = SettingsState{};
}
}  // namespace

void ResetSettingsState() {
    ResetSettingsOwnState();
    ResetSessionState();
    ResetAircraftPositionState();
}

}  // namespace G_WRAPPER

namespace {
void settings_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    CheckPristine(dirty, "settings", g_settings);
}
}  // namespace
// The session registers its own reset.
ZL_REGISTER_RESET("settings", ResetLayer::Game, G_WRAPPER::ResetSettingsOwnState, settings_dirty)
