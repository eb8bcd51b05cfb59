#include "game/settings.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "core/datacont.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "database/db_state.h"
#include "plugin/flight_session.h"
#include "plugin/lights.h"
#include "plugin/sim_time.h"
#include "plugin/smoke_refs.h"
#include "game/shell_link.h"
#include "ui/draw_gl.h"
#include "ui/draw_state.h"
#include "ui/text_render.h"

namespace {

std::atomic<int32_t> g_date_format{1};
std::atomic<int32_t> g_time_format{1};
std::atomic<uint32_t> g_waeh_seperator{1};
std::atomic<uint32_t> g_act_account{0};
std::atomic<int> g_language{0};
std::atomic<uint32_t> g_xp_version{0};

// Texts shared with worker threads.
std::mutex g_text_mutex;
XString g_system_path;
XString g_dir_separator;
XString g_manager_name;
XString g_account_logo;
XString g_act_version;
std::atomic<uint32_t> g_difficulty{0};
std::atomic<uint32_t> g_pilot_weight{0};

// Settings: defaults of the settings loader.
std::atomic<bool> g_allow_autosync{true};
std::atomic<bool> g_allow_charter_everywhere{false};
std::atomic<bool> g_allow_image_storing{true};
std::atomic<bool> g_heli_parachute{true};
std::atomic<bool> g_real_time_schedule{false};
std::atomic<bool> g_ignore_small_airfields{true};
std::atomic<bool> g_ignore_grass_runways{false};
std::atomic<bool> g_ignore_no_features_airfields{true};
std::atomic<bool> g_ignore_running_engines{false};
std::atomic<bool> g_ignore_lights{false};
std::atomic<bool> g_no_low_flying_fine{false};
std::atomic<bool> g_no_weight_lock{false};
std::atomic<bool> g_try_only_helipads{false};
std::atomic<bool> g_no_heli_rwy_calc{false};
std::atomic<bool> g_enable_maintenance{true};
std::atomic<bool> g_enable_xplane_failures{true};
std::atomic<bool> g_show_vr_keyboard{true};
std::atomic<bool> g_fps_counter{true};
std::atomic<bool> g_upd_info_done{false};
std::atomic<bool> g_auto_set_payload{true};
std::atomic<bool> g_spawn_ramp_statics{true};
std::atomic<bool> g_spawn_rescue_smoke{true};
std::atomic<bool> g_ignore_laminar_planes{false};
std::atomic<bool> g_only_own_routes{false};
std::atomic<bool> g_play_boarding_sounds{true};
std::atomic<bool> g_play_chatter_sounds{true};
std::atomic<bool> g_sound_fmod{true};
std::atomic<bool> g_rep_disable_maintenance{true};
std::atomic<bool> g_rep_disable_failures{false};
std::atomic<bool> g_rep_disable_annual{false};
std::atomic<bool> g_rep_active{false};

std::atomic<int32_t> g_min_rwy_feet{0};
std::atomic<int32_t> g_max_legs_dest{8};
std::atomic<uint32_t> g_menu_placement{1};
std::atomic<int32_t> g_time_mashine_offset{15};
std::atomic<int32_t> g_chatter_output{1};
std::atomic<float> g_chatter_loudness{0.8f};
std::atomic<int32_t> g_win_x_offset{0};
std::atomic<int32_t> g_win_y_offset{0};
std::atomic<uint32_t> g_color_scheme{3};
std::atomic<int32_t> g_weight_units{2};
std::atomic<int32_t> g_distance_units{2};
std::atomic<int32_t> g_currency{1};
std::atomic<int32_t> g_tip_counter{0};

std::atomic<bool> g_notify_ek{false};
std::atomic<bool> g_notify_re{false};
std::atomic<bool> g_pos_unknown{false};

// State in memory.
std::atomic<bool> g_init_running{false};
std::atomic<bool> g_staged_data_ready{false};
std::atomic<bool> g_employee_update_running{false};
std::atomic<bool> g_invoice_update_running{false};
std::atomic<bool> g_employee_signal{false};
std::atomic<bool> g_employee_control_pending{false};
std::atomic<bool> g_main_view_flag{false};
std::atomic<bool> g_no_missions_found{false};
std::atomic<bool> g_legs_changed[2] = {false, false};
std::atomic<uint32_t> g_listener_a{0};
std::atomic<uint32_t> g_listener_b{0};
std::atomic<bool> g_db_newer{false};
std::atomic<bool> g_emergency_objects{false};

// Position pairs are written together.
std::mutex g_pos_mutex;
double g_req2_lat = 0.0, g_req2_lon = 0.0;
double g_req_lat = 0.0, g_req_lon = 0.0;
double g_sar_lat = 0.0, g_sar_lon = 0.0;
double g_cur_lat = 0.0, g_cur_lon = 0.0, g_cur_heading = 0.0;

std::mutex g_request_mutex;
std::vector<XString> g_user_data_requests;

constexpr int kTipIds[14] = {TextId(469), TextId(470), TextId(471), TextId(472), TextId(473),
                             TextId(476), TextId(477), TextId(478), TextId(479), TextId(480),
                             TextId(481), TextId(482), TextId(485), TextId(486)};

void write_misc_bool(const char* key, bool value) { global_set_ini_value("MISC", key, DataCont(value)); }

}  // namespace

namespace G_WRAPPER {

int32_t GetDateFormat() { return g_date_format.load(std::memory_order_relaxed); }
void SetDateFormat(int32_t format) { g_date_format.store(format >= 3 ? 1 : format); }
int32_t GetTimeFormat() { return g_time_format.load(std::memory_order_relaxed); }
void SetTimeFormat(int32_t format) { g_time_format.store(format >= 3 ? 1 : format); }
uint32_t GetWaehSeperator() { return g_waeh_seperator.load(std::memory_order_relaxed); }
void SetWaehSeperator(uint32_t style) { g_waeh_seperator.store(style); }

XString GetSystemPath() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_system_path;
}

void SetSystemPath(XString path) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    if (g_system_path != path) g_system_path = std::move(path);
}

XString GetDirSeparator() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_dir_separator;
}

void SetDirSeparator(XString separator) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_dir_separator = std::move(separator);
}

int GetActAccountCached() { return static_cast<int>(g_act_account.load()); }

void SetActiveAccountId(uint32_t accountId) {
    g_act_account.store(accountId);
    SetQueryAccount(accountId);
    Shell().AccountChanged();
}

uint32_t GetDifficulty() { return g_difficulty.load(); }
uint32_t GetPilotWeight() { return g_pilot_weight.load(); }

XString GetManagerName() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_manager_name;
}

XString GetAccountLogo() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_account_logo;
}

void SetAccountCache(uint32_t difficulty, uint32_t pilotWeight, XString managerName, XString logoPath) {
    g_difficulty.store(difficulty);
    g_pilot_weight.store(pilotWeight);
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_manager_name = std::move(managerName);
    g_account_logo = std::move(logoPath);
}

int GetLanguage() { return g_language.load(); }

bool SetLanguage(int simulatorLanguage) {
    const int id = simulatorLanguage == 3 ? 1 : 2;
    g_language.store(id);
    SetQueryLanguage(id);
    return global_load_language_library(id);
}

uint32_t GetXPVersion() { return g_xp_version.load(); }
void SetXPVersion(uint32_t version) { g_xp_version.store(version); }

bool GetAllowAutosync() { return g_allow_autosync.load(); }
void SetAllowAutosync(bool on) { g_allow_autosync.store(on); }
bool GetAllowCharterEverywhere() { return g_allow_charter_everywhere.load(); }
void SetAllowCharterEverywhere(bool on) { g_allow_charter_everywhere.store(on); }
bool GetAllowImageStoring() { return g_allow_image_storing.load(); }
void SetAllowImageStoring(bool on) { g_allow_image_storing.store(on); }
bool GetHeliParachute() { return g_heli_parachute.load(); }
void SetHeliParachute(bool on) { g_heli_parachute.store(on); }
bool IsRealTimeSchedule() { return ::IsSystemTimeUsed() || g_real_time_schedule.load(); }
void SetRealTimeSchedule(bool on) { g_real_time_schedule.store(on); }
bool GetIgnoreSmallAirfields() { return g_ignore_small_airfields.load(); }
void SetIgnoreSmallAirfields(bool on) { g_ignore_small_airfields.store(on); }
bool GetIgnoreGrassRunways() { return g_ignore_grass_runways.load(); }
void SetIgnoreGrassRunways(bool on) { g_ignore_grass_runways.store(on); }
bool GetIgnoreNoFeaturesAirfields() { return g_ignore_no_features_airfields.load(); }
void SetIgnoreNoFeaturesAirfields(bool on) { g_ignore_no_features_airfields.store(on); }
void SetIgnoreRunningEngines(bool on) { g_ignore_running_engines.store(on); }

bool CheckIgnoreRunningEngines(const AircraftData& aircraft) {
    // An aircraft without fuel capacity is exempt.
    return g_ignore_running_engines.load() || aircraft.no_fuel_capacity;
}

bool AreEnginesRunning(const AircraftData& aircraft) {
    if (CheckIgnoreRunningEngines(aircraft)) return false;
    return Shell().IsEngineRunning();
}

bool GetIgnoreLights() { return g_ignore_lights.load(); }
void SetIgnoreLights(bool on) { g_ignore_lights.store(on); }
bool GetNoLowFlyingFine() { return g_no_low_flying_fine.load(); }
void SetNoLowFlyingFine(bool on) { g_no_low_flying_fine.store(on); }
bool GetNoWeightLock() { return g_no_weight_lock.load(); }
void SetNoWeightLock(bool on) { g_no_weight_lock.store(on); }
bool GetTryOnlyHelipads() { return g_try_only_helipads.load(); }
void SetTryOnlyHelipads(bool on) { g_try_only_helipads.store(on); }
bool GetNoHeliRunwayCalc() { return g_no_heli_rwy_calc.load(); }
void SetNoHeliRunwayCalc(bool on) { g_no_heli_rwy_calc.store(on); }

bool IsMaintenanceEnabled(bool force) {
    if (force || !g_rep_active.load()) return g_enable_maintenance.load();
    return g_rep_disable_maintenance.load() ? false : g_enable_maintenance.load();
}

void SetMaintenanceEnabled(bool on) { g_enable_maintenance.store(on); }
bool GetEnableXPlaneFailures() { return g_enable_xplane_failures.load(); }

void SetEnableXPlaneFailures(bool on) {
    global_set_ini_value("SETTINGS", "enable_xplane_failures", DataCont(on));
    g_enable_xplane_failures.store(on);
}

bool GetShowVrKeyboard() { return g_show_vr_keyboard.load(); }
void SetHideVrKeyboard(bool hide) { g_show_vr_keyboard.store(!hide); }
bool IsFpsCounterEnabled() { return g_fps_counter.load(); }
void SetDisableFpsCounter(bool disable) { g_fps_counter.store(!disable); }
bool GetUpdInfoDone() { return g_upd_info_done.load(); }
void SetUpdInfoDone(bool on) { g_upd_info_done.store(on); }
bool GetAutoSetPayload() { return g_auto_set_payload.load(); }
void SetAutoSetPayload(bool on) { g_auto_set_payload.store(on); }
bool GetSpawnRampStatics() { return g_spawn_ramp_statics.load(); }
bool GetSpawnRescueSmoke() { return g_spawn_rescue_smoke.load(); }
void SetSpawnRescueSmoke(bool on) { g_spawn_rescue_smoke.store(on); }
bool GetIgnoreLaminarPlanes() { return g_ignore_laminar_planes.load(); }
bool GetOnlyOwnRoutes() { return g_only_own_routes.load(); }
void SetOnlyOwnRoutes(bool on) { g_only_own_routes.store(on); }
bool GetPlayBoardingSounds() { return g_play_boarding_sounds.load(); }
bool GetPlayChatterSounds() { return g_play_chatter_sounds.load(); }
void SetPlayChatterSounds(bool on) { g_play_chatter_sounds.store(on); }
bool IsSoundEnabled() { return g_sound_fmod.load(); }
bool IsRepFailuresEnabled() { return !g_rep_disable_failures.load(); }
bool IsRepAnnualEnabled() { return !g_rep_disable_annual.load(); }

void SetRepDisables(bool maintenance, bool failures, bool annual) {
    g_rep_disable_maintenance.store(maintenance);
    g_rep_disable_failures.store(failures);
    g_rep_disable_annual.store(annual);
}

bool IsRepActive() { return g_rep_active.load(); }
void SetRepActive(bool found) { g_rep_active.store(found); }

int32_t GetMinRunwayLength() { return static_cast<int32_t>(g_min_rwy_feet.load() / 3.281); }
void SetMinRunwayLength(int32_t feet) { g_min_rwy_feet.store(feet); }

int32_t GetMaxLegsDest() {
    if (g_max_legs_dest.load() < 1) g_max_legs_dest.store(10);
    return g_max_legs_dest.load();
}

void SetMaxLegsDest(int32_t legs) { g_max_legs_dest.store(legs); }
uint32_t GetMenuPlacement() { return g_menu_placement.load(); }
void SetMenuPlacement(uint32_t placement) { g_menu_placement.store(placement); }
int32_t GetTimeMashineOffset() { return g_time_mashine_offset.load(); }
void SetTimeMashineOffset(int32_t minutes) { g_time_mashine_offset.store(minutes); }
int32_t GetChatterOutput() { return g_chatter_output.load(); }
void SetChatterOutput(int32_t output) { g_chatter_output.store(output >= 1 ? output - 1 : output); }
float GetChatterLoudness() { return g_chatter_loudness.load(); }
void SetChatterLoudness(float loudness) { g_chatter_loudness.store(loudness); }

bool GetWindowOffset(int32_t* x, int32_t* y) {
    const int32_t vx = g_win_x_offset.load();
    const int32_t vy = g_win_y_offset.load();
    if (x) *x = vx;
    if (y) *y = vy;
    return vx != 0 && vy != 0;
}

void SetWindowOffset(int32_t x, int32_t y) {
    g_win_x_offset.store(x);
    g_win_y_offset.store(y);
}

uint32_t GetColorScheme() { return g_color_scheme.load(); }
void StoreColorScheme(uint32_t scheme) { g_color_scheme.store(scheme); }
int32_t GetWeightUnitSystem() { return g_weight_units.load(); }
int32_t GetDistanceUnitSystem() { return g_distance_units.load(); }
int32_t GetCurrency() { return g_currency.load(); }
void StoreUnitSystems(int32_t weight, int32_t distance) {
    g_weight_units.store(weight);
    g_distance_units.store(distance);
}

void StoreCurrency(int32_t currency) { g_currency.store(currency); }

void StoreLoaderFlags(bool spawnRampStatics, bool ignoreLaminarPlanes, bool playBoardingSounds, bool soundFmod) {
    g_spawn_ramp_statics.store(spawnRampStatics);
    g_ignore_laminar_planes.store(ignoreLaminarPlanes);
    g_play_boarding_sounds.store(playBoardingSounds);
    g_sound_fmod.store(soundFmod);
}

void StoreTipCounter(int32_t counter) { g_tip_counter.store(counter); }

XString GetNextTip() {
    const int32_t counter = g_tip_counter.load();
    if (counter >= 0 && counter < 14) {
        XString text = global_get_text(kTipIds[counter]);
        if (!text.empty()) {
            g_tip_counter.store(counter + 1);
            global_set_ini_value("MISC", "last_tip", DataCont(static_cast<int>(counter + 1)));
            return text;
        }
    }
    g_tip_counter.store(0);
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

bool GetNotifyEK() { return g_notify_ek.load(); }

void SetNotifyEK(bool on) {
    g_notify_ek.store(on);
    write_misc_bool("notify_ek", on);
}

bool GetNotifyRE() { return g_notify_re.load(); }

void SetNotifyRE(bool on) {
    g_notify_re.store(on);
    write_misc_bool("notify_re", on);
}

bool GetPosUnknown() { return g_pos_unknown.load(); }

void SetPosUnknown(bool on) {
    g_pos_unknown.store(on);
    write_misc_bool("pos_unknown", on);
}

XString GetActVersion() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_act_version;
}

void SetActVersion(XString version) {
    {
        std::lock_guard<std::mutex> lock(g_text_mutex);
        g_act_version = version;
    }
    global_set_ini_value("MISC", "zolt_version", DataCont(version));
}

bool CheckCrashedFlag() {
    DataCont value;
    if (!global_get_ini_value("MISC", "crashed", &value)) return false;
    const bool crashed = value.ConvertTo(DC_BOOL).GetBool();
    if (crashed) write_misc_bool("crashed", false);
    return crashed;
}

bool HasDBVersionKey() {
    DataCont value;
    if (!global_get_ini_value("MISC", "zolt_db_version", &value)) return false;
    const XString text = value.GetString();
    return !text.empty() && text[0] != '\0';
}

void ClearSupporterInfo() { write_misc_bool("patreon_info", false); }

void StoreNotifyFlags(bool ek, bool re) {
    g_notify_ek.store(ek);
    g_notify_re.store(re);
}

bool IsInitRunning() { return g_init_running.load(); }
void SetInitRunning(bool on) { g_init_running.store(on); }
bool IsStagedDataReady() { return g_staged_data_ready.load(); }
void SetStagedDataReady(bool on) { g_staged_data_ready.store(on); }
bool IsEmployeeUpdateRunning() { return g_employee_update_running.load(); }
void SetEmployeeUpdateRunning(bool on) { g_employee_update_running.store(on); }
bool IsInvoiceUpdateRunning() { return g_invoice_update_running.load(); }
void SetInvoiceUpdateRunning(bool on) { g_invoice_update_running.store(on); }
bool GetEmployeeSignal() { return g_employee_signal.load(); }
void SetEmployeeSignal(bool on) { g_employee_signal.store(on); }
bool IsEmployeeControlPending() { return g_employee_control_pending.load(); }
void ClearEmployeeControlPending() { g_employee_control_pending.store(false); }
void SetEmployeeControlPending() { g_employee_control_pending.store(true); }
bool GetMainViewFlag() { return g_main_view_flag.load(); }
void SetMainViewFlag(bool on) { g_main_view_flag.store(on); }
bool GetNoMissionsFound() { return g_no_missions_found.load(); }
void SetMissionSearchResult(bool noneFound) { g_no_missions_found.store(noneFound); }
bool GetLegsChanged(int which) { return g_legs_changed[which != 0 ? 1 : 0].load(); }
void SetLegsChanged(int which, bool on) { g_legs_changed[which != 0 ? 1 : 0].store(on); }

void GetListenerCounters(uint32_t* a, uint32_t* b) {
    if (a) *a = g_listener_a.load();
    if (b) *b = g_listener_b.load();
}

void SetListenerCounters(uint32_t a, uint32_t b) {
    g_listener_a.store(a);
    g_listener_b.store(b);
}

void GetRequirementPosition2(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_req2_lat;
    if (lon) *lon = g_req2_lon;
}

void SetRequirementPosition2(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_req2_lat = lat;
    g_req2_lon = lon;
}

bool GetRequirementPosition(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_req_lat;
    if (lon) *lon = g_req_lon;
    return g_req_lat != 0.0 && g_req_lon != 0.0;
}

void SetRequirementPosition(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_req_lat = lat;
    g_req_lon = lon;
}

bool GetSarPosition(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_sar_lat;
    if (lon) *lon = g_sar_lon;
    return g_difficulty.load() == 2 && g_sar_lat != 0.0 && g_sar_lon != 0.0;
}

void SetSarPosition(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_sar_lat = lat;
    g_sar_lon = lon;
}

void GetCurrentLocation(double* lat, double* lon, double* heading) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_cur_lat;
    if (lon) *lon = g_cur_lon;
    if (heading) *heading = g_cur_heading;
}

void GetCurrentLatLon(double* lat, double* lon) { GetCurrentLocation(lat, lon, nullptr); }

double GetCurrentHeading() {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    return g_cur_heading;
}

void SetCurrentLocation(double lat, double lon, double heading) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_cur_lat = lat;
    g_cur_lon = lon;
    g_cur_heading = heading;
}

bool IsDBInitFailed() { return g_db_newer.load(); }

void SetDBState(bool corrupt, bool newerThanPlugin) {
    if (IsDBCorrupt() != corrupt) SetDBCorrupt(corrupt, "");
    g_db_newer.store(newerThanPlugin);
}

void SetFuelDelta(float delta) { Shell().SetFuelDelta(delta); }
bool IsEmergencyObjectsLoaded() { return g_emergency_objects.load(); }
void SetEmergencyObjectsLoaded() { g_emergency_objects.store(true); }
void ClearEmergencyObjectsLoaded() { g_emergency_objects.store(false); }

XDateTime GetDateTimeFrom(uint32_t* seconds) { return XDateTime::FromSeconds(seconds ? *seconds : 0); }
XDateTime GetActDateTime() { return XDateTime(); }

Int_RECT GetScreenBounds() {
    int left = 0, top = 0, right = 0, bottom = 0;
    XPLMGetScreenBoundsGlobal(&left, &top, &right, &bottom);
    Int_RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

void AddUserDataRequest(XString sql) {
    std::lock_guard<std::mutex> lock(g_request_mutex);
    g_user_data_requests.push_back(std::move(sql));
}

void TakeUserDataRequests(std::vector<XString>& out) {
    std::lock_guard<std::mutex> lock(g_request_mutex);
    for (auto& text : g_user_data_requests) out.push_back(std::move(text));
    g_user_data_requests.clear();
}

void RefreshMapWindow() { Shell().RefreshMapWindow(); }
void BringWindowToFront(XWindow* window) { Shell().BringWindowToFront(window); }
bool IsCanopyOpen() { return Shell().IsCanopyOpen(); }
bool IsAnyDoorOpen() { return Shell().IsAnyDoorOpen(); }
void CloseAllWindowsExcept(XWindow* window) { Shell().CloseAllWindowsExcept(window); }
void CloseTimer(XWindow* window) { Shell().CloseTimer(window); }
bool IsGameLoopRunning() { return Shell().IsGameLoopRunning(); }
void StartGameLoop() { Shell().StartGameLoop(); }
void StopGameLoop() { Shell().StopGameLoop(); }
bool GetClearMissionsFlag() { return Shell().GetClearMissionsFlag(); }
bool IsExternalView() { return Shell().IsExternalView(); }
bool IsHeadsetOn() { return Shell().IsHeadsetOn(); }
bool IsVREnabled() { return Shell().IsVREnabled(); }
bool IsSimPaused() { return Shell().IsSimPaused(); }
void GetPlaneLocalPosition(double* x, double* y, double* z) { Shell().GetPlaneLocalPosition(x, y, z); }
void GetPilotHeadPosition(double* x, double* y, double* z) { Shell().GetPilotHeadPosition(x, y, z); }
void GetFlightSessionData(FlightSessionData& out) { ::GetFlightSessionData(out); }
std::vector<FlightEvent> GetFlightSessionList() { return ::GetFlightSessionList(); }
void GetAircraftLights(LightList& lights) { ::GetAircraftLights(lights); }
void SetAircraftLights() { ::SetAircraftLights(); }
double GetMasterVolume() { return Shell().GetMasterVolume(); }
double GetPayloadWeight() { return Shell().GetPayloadWeight(); }
bool IsEngineRunning() { return Shell().IsEngineRunning(); }
bool IsLocReloadIdle() { return Shell().IsLocReloadIdle(); }
bool IsWindowInFront(XWindow* window) { return Shell().IsWindowInFront(window); }
void SetWindowHidden(XWindow* window, bool hide) { Shell().SetWindowHidden(window, hide); }
void GetWindowRect(XWindow* window, Int_RECT* out) { Shell().GetWindowRect(window, out); }
void PopOutWindow(XWindow* window, bool pop) { Shell().PopOutWindow(window, pop); }
void SetGameClockHold(bool hold) { Shell().SetGameClockHold(hold); }
void StartGameClock() { Shell().StartGameClock(); }
void SetSceneEditorActive(bool active) { Shell().SetSceneEditorActive(active); }
void TriggerSceneCheck() { Shell().TriggerSceneCheck(); }
void ClearSkipMissionInit() { Shell().ClearSkipMissionInit(); }
void SetPlaneChanged(bool changed) { Shell().SetPlaneChanged(changed); }
void SetSmoke(float value) { ::SetSmoke(value); }
void SetSmokeAngle(float value) { ::SetSmokeAngle(value); }
void SetSmokePitch(float value) { ::SetSmokePitch(value); }
void RefreshAirplane(uint32_t ownerId) { Shell().ApplyAirplaneState(ownerId, 0, true); }
void StartEmployeeThread() { Shell().StartEmployeeThread(); }
void StartGameAndOpenMain() { Shell().StartGameAndOpenMain(); }
void StopFlightRecorder(uint64_t value) { Shell().StopFlightRecorder(value); }
void StopFlightTimer() { ::StopFlightTimer(); }
void DestroyCamWindow() { Shell().DestroyCamWindow(); }
void StopAirplaneDataRefresh(bool stop) { Shell().StopAirplaneDataRefresh(stop); }
void StopGameAndCloseWindows() { Shell().StopZoltair(); }
void UpdatePlanePosition() { Shell().UpdatePlanePosition(); }
double GetMeanTimeBetweenFailures(const AircraftData& aircraft) { return ::GetFailureMtbf(aircraft); }
void OpenTabletPage(uint8_t page) { Shell().ShowTabletTab(static_cast<uint32_t>(page) + 54, true); }

void BindTexture(int textureId) { drawgl::BindTexture(textureId); }
void GenerateTextureNumbers(int* ids, int count) { XPLMGenerateTextureNumbers(ids, count); }
void ResetGraphicsState() { ::ResetGraphicsState(); }

void SetNotepadFontSize(uint32_t size) {
    Shell().SetNotepadFontSize(size);
    ClearWrappedLineCache();
}

void OnLocationChanged() {}
void SetVRDataRef(void* /*handle*/) {}

}  // namespace G_WRAPPER
