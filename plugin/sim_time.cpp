#include "plugin/sim_time.h"

#include "XPLMDataAccess.h"
#include "XPLMProcessing.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "core/reset_registry.h"
#include "game/settings_loader.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"

namespace {

constexpr float kStepSeconds = 600.0f;
constexpr float kStepInterval = 0.03f;

// The clock synchronisation's state; one object, reset as a whole.
struct SyncState {
    XDateTime target_when;
    float target_sim = 0.0f;
    float stepped_sim = 0.0f;
    bool sync_running = false;
    bool registered = false;
    bool night = false;
};
SyncState g_sync;

void write_stepped(float value)
{
    g_sync.stepped_sim = value;
    if (XPLMDataRef ref = sim_refs().zulu_time)
        XPLMSetDataf(ref, static_cast<float>(static_cast<int64_t>(value)));
}

void unregister_loop()
{
    if (g_sync.registered) XPLMUnregisterFlightLoopCallback(SimTimeSyncLoop, nullptr);
    g_sync.registered = false;
}

// The loop returns 0 to stop; it stays registered (and is unregistered at
// the next start or at stop).
float finish(float value)
{
    write_stepped(value);
    g_sync.sync_running = false;
    return 0.0f;
}

}  // namespace

int32_t GetSimLocalTimeSec()
{
    XPLMDataRef ref = sim_refs().local_time;
    return ref ? static_cast<int32_t>(XPLMGetDataf(ref)) : 0;
}

bool IsSystemTimeUsed()
{
    XPLMDataRef ref = sim_refs().use_system_time;
    return ref && XPLMGetDatai(ref) == 1;
}

XDateTime GetSimDateTime()
{
    XDateTime value;
    value.SetDaySeconds(GetSimLocalTimeSec());
    const int hour = value.ToLocal().tm_hour;
    const bool day = hour >= 6 && hour <= 17;
    if (!day && !g_sync.night) {
        G_WRAPPER::LoadColorScheme(2, false);
        g_sync.night = true;
    } else if (day && g_sync.night) {
        DataCont scheme;
        global_get_ini_value("SETTINGS", "color_scheme", &scheme);
        G_WRAPPER::LoadColorScheme(static_cast<uint32_t>(scheme.ConvertTo(DC_INT).GetInt()), false);
        g_sync.night = false;
    }
    return value;
}

XDateTime GetSimDateTimeEx(int* extra)
{
    if (extra) *extra = 0;
    return GetSimDateTime();
}

void StartSimTimeSync(XDateTime when)
{
    g_sync.target_when = when;
    const XDateTime now = GetSimDateTime();
    const float d = static_cast<float>(static_cast<double>(when.GetSeconds() - now.GetSeconds()));
    XPLMDataRef zulu = sim_refs().zulu_time;
    g_sync.stepped_sim = zulu ? XPLMGetDataf(zulu) : 0.0f;
    g_sync.target_sim = g_sync.stepped_sim + d;
    // A move under way continues toward the new target: a second request
    // never leaves the clock stopped halfway.
    if (g_sync.sync_running) return;
    unregister_loop();
    XPLMRegisterFlightLoopCallback(SimTimeSyncLoop, 0.1f, nullptr);
    g_sync.registered = true;
}

static float SyncStep();

float SimTimeSyncLoop(float, float, int, void*)
{
    // A failed step tries again at the next one: the move is never left halfway.
    return RunGuardedOr(guard_sites::kSimTimeSync, kStepInterval, [] { return SyncStep(); });
}

static float SyncStep()
{
    g_sync.sync_running = true;
    if (XPLMDataRef sys = sim_refs().use_system_time)
        if (XPLMGetDatai(sys) == 1) XPLMSetDatai(sys, 0);

    float c = g_sync.stepped_sim;
    const float t = g_sync.target_sim;
    if (c > t) {
        c -= kStepSeconds;
        if (c <= t || c - t < kStepSeconds) return finish(t);
        write_stepped(c);
        return kStepInterval;
    }
    if (c < t) {
        c += kStepSeconds;
        if (c >= t || t - c < kStepSeconds) return finish(t);
        write_stepped(c);
        return kStepInterval;
    }
    g_sync.sync_running = false;
    return 0.0f;
}

bool IsSimTimeSyncRunning() { return g_sync.sync_running; }

void StopSimTimeSync()
{
    unregister_loop();
    g_sync.sync_running = false;
}

void ResetSimTimeState()
{
    StopSimTimeSync();
    g_sync = SyncState{};
}

namespace {
void sync_dirty(std::vector<std::string>& dirty) {
    if (g_sync.target_sim != 0.0f || g_sync.stepped_sim != 0.0f || g_sync.sync_running || g_sync.registered ||
        g_sync.night)
        dirty.emplace_back("time sync");
}
}  // namespace
ZL_REGISTER_RESET("simulator time", ResetLayer::Plugin, ResetSimTimeState, sync_dirty)
