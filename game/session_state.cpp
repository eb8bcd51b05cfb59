#include "game/session_state.h"

#include <mutex>

#include "XPLMDisplay.h"
#include "core/atomic_value.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "core/account_scope.h"
#include "core/reset_registry.h"
#include "database/db_state.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace {

// The session as at start. Positions are guarded by g_pos_mutex, the
// requests by g_request_mutex and the version text by g_text_mutex.
struct SessionState {
    AtomicValue<bool> notify_ek{false};
    AtomicValue<bool> notify_re{false};
    AtomicValue<bool> pos_unknown{false};
    XString act_version;

    AtomicValue<bool> init_running{false};
    AtomicValue<bool> staged_data_ready{false};
    AtomicValue<bool> employee_update_running{false};
    AtomicValue<bool> invoice_update_running{false};
    AtomicValue<bool> employee_signal{false};
    AtomicValue<bool> employee_control_pending{false};
    AtomicValue<bool> main_view_flag{false};
    AtomicValue<bool> no_missions_found{false};
    AtomicValue<bool> legs_changed[2] = {false, false};
    AtomicValue<uint32_t> listener_a{0};
    AtomicValue<uint32_t> listener_b{0};
    AtomicValue<bool> db_newer{false};
    AtomicValue<bool> emergency_objects{false};
    AtomicValue<int32_t> own_user_id{0};

    double req2_lat = 0.0, req2_lon = 0.0;
    double req_lat = 0.0, req_lon = 0.0;
    double sar_lat = 0.0, sar_lon = 0.0;

    std::vector<XString> user_data_requests;
    bool operator==(const SessionState&) const = default;
};

std::mutex g_text_mutex;
std::mutex g_pos_mutex;
std::mutex g_request_mutex;
SessionState g_session;

void write_misc_bool(const char* key, bool value) { global_set_ini_value("MISC", key, DataCont(value)); }

}  // namespace

namespace G_WRAPPER {

bool GetNotifyEK() { return g_session.notify_ek.load(); }

void SetNotifyEK(bool on) {
    g_session.notify_ek.store(on);
    write_misc_bool("notify_ek", on);
}

bool GetNotifyRE() { return g_session.notify_re.load(); }

void SetNotifyRE(bool on) {
    g_session.notify_re.store(on);
    write_misc_bool("notify_re", on);
}

bool GetPosUnknown() { return g_session.pos_unknown.load(); }

void SetPosUnknown(bool on) {
    g_session.pos_unknown.store(on);
    write_misc_bool("pos_unknown", on);
}

XString GetActVersion() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_session.act_version;
}

void SetActVersion(XString version) {
    {
        std::lock_guard<std::mutex> lock(g_text_mutex);
        g_session.act_version = version;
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
    g_session.notify_ek.store(ek);
    g_session.notify_re.store(re);
}

bool IsInitRunning() { return g_session.init_running.load(); }
void SetInitRunning(bool on) { g_session.init_running.store(on); }
bool IsStagedDataReady() { return g_session.staged_data_ready.load(); }
void SetStagedDataReady(bool on) { g_session.staged_data_ready.store(on); }
bool IsEmployeeUpdateRunning() { return g_session.employee_update_running.load(); }
void SetEmployeeUpdateRunning(bool on) { g_session.employee_update_running.store(on); }
bool IsInvoiceUpdateRunning() { return g_session.invoice_update_running.load(); }
void SetInvoiceUpdateRunning(bool on) { g_session.invoice_update_running.store(on); }
bool TrySetInvoiceUpdateRunning()
{
    bool expected = false;
    return g_session.invoice_update_running.compare_exchange_strong(expected, true);
}
bool GetEmployeeSignal() { return g_session.employee_signal.load(); }
void SetEmployeeSignal(bool on) { g_session.employee_signal.store(on); }
bool IsEmployeeControlPending() { return g_session.employee_control_pending.load(); }
void ClearEmployeeControlPending() { g_session.employee_control_pending.store(false); }
void SetEmployeeControlPending() { g_session.employee_control_pending.store(true); }
bool GetMainViewFlag() { return g_session.main_view_flag.load(); }
void SetMainViewFlag(bool on) { g_session.main_view_flag.store(on); }
bool GetNoMissionsFound() { return g_session.no_missions_found.load(); }

void SetMissionSearchResult(bool noneFound, XString destinations, int32_t kind) {
    g_session.no_missions_found.store(noneFound);
    const char* key = kind == 1 ? "no_land_found" : kind == 2 ? "no_water_found" : kind == 3 ? "no_heli_found"
                                                                                               : "region_missing";
    write_misc_bool(key, noneFound);
    global_set_ini_value("MISC", "no_fbo_dests", DataCont(destinations));
}

bool GetLegsChanged(int which) { return g_session.legs_changed[which != 0 ? 1 : 0].load(); }

void SetLegsChanged(bool set, int32_t which) {
    if (set) {
        g_session.legs_changed[0].store(true);
        g_session.legs_changed[1].store(true);
        return;
    }
    g_session.legs_changed[which != 0 ? 1 : 0].store(false);
}

void GetListenerCounters(uint32_t* a, uint32_t* b) {
    if (a) *a = g_session.listener_a.load();
    if (b) *b = g_session.listener_b.load();
}

void SetListenerCounters(uint32_t a, uint32_t b) {
    g_session.listener_a.store(a);
    g_session.listener_b.store(b);
}

void GetRequirementPosition2(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_session.req2_lat;
    if (lon) *lon = g_session.req2_lon;
}

void SetRequirementPosition2(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_session.req2_lat = lat;
    g_session.req2_lon = lon;
}

bool GetRequirementPosition(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_session.req_lat;
    if (lon) *lon = g_session.req_lon;
    return g_session.req_lat != 0.0 && g_session.req_lon != 0.0;
}

void SetRequirementPosition(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_session.req_lat = lat;
    g_session.req_lon = lon;
}

bool GetSarPosition(double* lat, double* lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    if (lat) *lat = g_session.sar_lat;
    if (lon) *lon = g_session.sar_lon;
    return GetDifficulty() == 2 && g_session.sar_lat != 0.0 && g_session.sar_lon != 0.0;
}

void SetSarPosition(double lat, double lon) {
    std::lock_guard<std::mutex> lock(g_pos_mutex);
    g_session.sar_lat = lat;
    g_session.sar_lon = lon;
}

bool IsDBInitFailed() { return g_session.db_newer.load(); }

void SetDBState(bool corrupt, bool newerThanPlugin) {
    if (IsDBCorrupt() != corrupt) SetDBCorrupt(corrupt, "");
    g_session.db_newer.store(newerThanPlugin);
}

void SetFuelDelta(float delta) { Seam<ShellAircraftSystems>::Get().SetFuelDelta(delta); }
bool IsEmergencyObjectsLoaded() { return g_session.emergency_objects.load(); }
void SetEmergencyObjectsLoaded() { g_session.emergency_objects.store(true); }
void ClearEmergencyObjectsLoaded() { g_session.emergency_objects.store(false); }

XDateTime GetDateTimeFrom(uint32_t* seconds) { return XDateTime::FromSeconds(seconds ? *seconds : 0); }
// The simulator's clock: its local time of day on today's date.
XDateTime GetActDateTime() { return Seam<ShellTime>::Get().GetSimDateTime(); }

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

int32_t GetOwnUserId() { return g_session.own_user_id.load(); }

void SetOwnUserId(int32_t id) { g_session.own_user_id.store(id); }

void AddUserDataRequest(XString sql) {
    std::lock_guard<std::mutex> lock(g_request_mutex);
    g_session.user_data_requests.push_back(std::move(sql));
}

void TakeUserDataRequests(std::vector<XString>& out) {
    std::lock_guard<std::mutex> lock(g_request_mutex);
    for (auto& text : g_session.user_data_requests) out.push_back(std::move(text));
    g_session.user_data_requests.clear();
}

void ResetSessionState() {
    std::scoped_lock lock(g_text_mutex, g_pos_mutex, g_request_mutex);
    g_session = SessionState{};
}

void OnLocationChanged() {}

void SetVRDataRef(void*) {}

}  // namespace G_WRAPPER

namespace {
void session_dirty(std::vector<std::string>& dirty) {
    std::scoped_lock lock(g_text_mutex, g_pos_mutex, g_request_mutex);
    CheckPristine(dirty, "session", g_session);
}
}  // namespace
ZL_REGISTER_RESET("session", ResetLayer::Game, G_WRAPPER::ResetSessionState, session_dirty)

namespace {
// A level reached by the old company is not shown to the new one.
void level_flag_follows_account(AccountChange) { G_WRAPPER::SetMainViewFlag(false); }
}  // namespace
ZL_REGISTER_ACCOUNT_RESET("level-up screen", ResetLayer::Game, level_flag_follows_account)
