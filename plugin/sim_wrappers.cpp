#include "plugin/sim_wrappers.h"

#include <algorithm>
#include <cstdlib>

#include "XPLMDataAccess.h"
#include "XPLMGraphics.h"
#include "XPLMProcessing.h"
#include "core/reset_registry.h"
#include "plugin/datarefs.h"
#include "plugin/game_update.h"
#include "plugin/window_registry.h"
#include "ui/window.h"

namespace {

// The shell's simulator objects of this session.
struct SimWrapperState {
    XPLMProbeRef probe = nullptr;  // the terrain probe
    bool operator==(const SimWrapperState&) const = default;
};
SimWrapperState g_wrappers;

constexpr uint32_t kTabletRequest = 20;

bool reads_one(XPLMDataRef ref) { return ref && XPLMGetDatai(ref) == 1; }

// Up to ten values of a reference, whether the simulator publishes it as an
// array or as a single value (the rest stay 0).
void read_ten_ints(XPLMDataRef ref, int (&out)[10]) {
    for (int& v : out) v = 0;
    if (!ref) return;
    if (XPLMGetDataRefTypes(ref) & xplmType_IntArray)
        XPLMGetDatavi(ref, out, 0, 10);
    else
        out[0] = XPLMGetDatai(ref);
}

void read_ten_floats(XPLMDataRef ref, float (&out)[10]) {
    for (float& v : out) v = 0.0f;
    if (!ref) return;
    if (XPLMGetDataRefTypes(ref) & xplmType_FloatArray)
        XPLMGetDatavf(ref, out, 0, 10);
    else
        out[0] = XPLMGetDataf(ref);
}

bool any_int_is_one(XPLMDataRef ref) {
    int v[10];
    read_ten_ints(ref, v);
    for (int x : v)
        if (x == 1) return true;
    return false;
}

bool any_float_above(XPLMDataRef ref, float limit) {
    float v[10];
    read_ten_floats(ref, v);
    for (float x : v)
        if (x > limit) return true;
    return false;
}

}  // namespace

void ResetSimWrapperState() { g_wrappers = SimWrapperState{}; }

void CreateTerrainProbe() {
    if (!g_wrappers.probe) g_wrappers.probe = XPLMCreateProbe(xplm_ProbeY);
}

void DestroyTerrainProbe() {
    if (g_wrappers.probe) XPLMDestroyProbe(g_wrappers.probe);
    g_wrappers.probe = nullptr;
}

XPLMProbeRef TerrainProbe() { return g_wrappers.probe; }

void GetMouseLocation(int* x, int* y) { XPLMGetMouseLocationGlobal(x, y); }

bool IsVREnabled() { return reads_one(sim_refs().vr_enabled); }

double GetMasterVolume() { return ReadDataFloat(sim_refs().master_volume); }

void GetWindowRect(XPLMWindowID window, Int_RECT& out) {
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetWindowGeometry(window, &l, &t, &r, &b);
    out.left = l;
    out.top = t;
    out.right = r;
    out.bottom = b;
    if (IsVREnabled()) {
        int w = 0, h = 0;
        XPLMGetWindowGeometryVR(window, &w, &h);
        out.right = out.left + w;
        out.bottom = out.top - h;
    }
}

void SetWindowRect(XPLMWindowID window, Int_RECT rect) {
    if (IsVREnabled())
        XPLMSetWindowGeometryVR(window, std::abs(rect.left - rect.right), std::abs(rect.top - rect.bottom));
    else
        XPLMSetWindowGeometry(window, rect.left, rect.top, rect.right, rect.bottom);
}

void SetWindowHidden(XPLMWindowID window, bool hide) { XPLMSetWindowIsVisible(window, hide ? 0 : 1); }

bool IsWindowInFront(XPLMWindowID window) { return XPLMIsWindowInFront(window) != 0; }

void BringWindowToFront(XPLMWindowID window) { XPLMBringWindowToFront(window); }

void SetWindowResizingLimits(XPLMWindowID window, int minWidth, int minHeight, int maxWidth,
                             int maxHeight) {
    XPLMSetWindowResizingLimits(window, minWidth, minHeight, maxWidth, maxHeight);
}

XPLMObjectRef LoadObject(XString path) { return XPLMLoadObject(path.c_str()); }

void UnloadObject(XPLMObjectRef object) { XPLMUnloadObject(object); }

XPLMInstanceRef CreateInstance(XPLMObjectRef object, const std::vector<XString>& dataRefs) {
    std::vector<const char*> names;
    names.reserve(dataRefs.size() + 1);
    for (const XString& n : dataRefs) names.push_back(n.c_str());
    names.push_back(nullptr);
    return XPLMCreateInstance(object, names.data());
}

void DestroyInstance(XPLMInstanceRef instance) { XPLMDestroyInstance(instance); }

void SetInstancePosition(XPLMInstanceRef instance, const XPLMDrawInfo_t& position) {
    const float data = 0.0f;
    XPLMInstanceSetPosition(instance, &position, &data);
}

double GetTerrainHeight(double x, double /*y*/, double z, bool* hit) {
    XPLMProbeInfo_t info{};
    info.structSize = sizeof(info);
    const bool found = g_wrappers.probe && XPLMProbeTerrainXYZ(g_wrappers.probe, static_cast<float>(x), 0.0f,
                                                      static_cast<float>(z), &info) == xplm_ProbeHitTerrain;
    if (hit) *hit = found;
    return found ? info.locationY : 0.0;
}

bool IsWaterAt(double latitude, double longitude) {
    if (!g_wrappers.probe) return false;
    double x = 0, y = 0, z = 0;
    XPLMWorldToLocal(latitude, longitude, 0.0, &x, &y, &z);
    XPLMProbeInfo_t info{};
    info.structSize = sizeof(info);
    if (XPLMProbeTerrainXYZ(g_wrappers.probe, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                            &info) != xplm_ProbeHitTerrain)
        return false;
    return info.is_wet >= 1;
}

void BindTexture(int textureId) { XPLMBindTexture2d(textureId, 0); }

void GenerateTextureNumbers(int* ids, int count) { XPLMGenerateTextureNumbers(ids, count); }

void StartGameLoop() {
    if (GameLoopRunningFlag()) return;
    XPLMRegisterFlightLoopCallback(GameUpdateCallback, -1.0f, nullptr);
}

void StopGameLoop() {
    GameLoopRunningFlag() = false;
    XPLMUnregisterFlightLoopCallback(GameUpdateCallback, nullptr);
}

bool IsGameLoopRunning() { return GameLoopRunningFlag(); }

bool IsSimPaused() {
    const SimDataRefs& r = sim_refs();
    return reads_one(r.paused) || reads_one(r.is_in_replay);
}

bool IsExternalView() { return reads_one(sim_refs().view_is_external); }

bool IsHeadsetOn() {
    XPLMDataRef ref = XPLMFindDataRef("sim/operation/prefs/has_headset_on");
    sim_refs().has_headset_on = ref;
    return reads_one(ref);
}

bool IsAnyDoorOpen() {
    const SimDataRefs& r = sim_refs();
    return any_int_is_one(r.door_open) || any_int_is_one(r.cabin_door_open) ||
           any_float_above(r.door_open_ratio, 0.1f) || any_float_above(r.users_door_open_ratio, 0.5f);
}

bool IsCanopyOpen() {
    const SimDataRefs& r = sim_refs();
    return reads_one(r.canopy_open) || ReadDataFloat(r.canopy_open_ratio) > 0.1f || reads_one(r.canopy_req) ||
           ReadDataFloat(r.canopy_ratio) > 0.1f || any_float_above(r.users_canopy_open_ratio, 0.5f);
}

void GetPlaneLocalPosition(double* x, double* y, double* z) {
    const SimDataRefs& r = sim_refs();
    if (x) *x = r.local_x ? XPLMGetDatad(r.local_x) : 0.0;
    if (y) *y = r.local_y ? XPLMGetDatad(r.local_y) : 0.0;
    if (z) *z = r.local_z ? XPLMGetDatad(r.local_z) : 0.0;
}

void ShowTabletTab(uint32_t tab, bool create) {
    if (XWindow* tablet = FindListedWindow("XTablet")) {
        tablet->OnGameMessage(static_cast<int>(tab));
        return;
    }
    if (IsVREnabled() || create) {
        if (XWindow* tablet = g_create_tablet_window("XTablet", tab)) tablet->OnGameMessage(static_cast<int>(tab));
        return;
    }
    const std::vector<uint32_t> pending = PendingWindowRequests();
    if (std::find(pending.begin(), pending.end(), kTabletRequest) == pending.end()) AddWindowRequest(kTabletRequest);
}

void ReloadTablet() {
    if (XWindow* tablet = FindListedWindow("XTablet")) tablet->LoadDBData(false, 1);
}

namespace {
void wrappers_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "terrain probe", g_wrappers); }
}  // namespace
ZL_REGISTER_RESET("simulator wrappers", ResetLayer::Plugin, ResetSimWrapperState, wrappers_dirty)
