#include "plugin/aircraft_loading.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMPlanes.h"
#include "XPLMUtilities.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "game/settings.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/datarefs.h"
#include "plugin/sim_wrappers.h"

namespace {

// Within this distance of the placement the aircraft still stands where
// LoadUserAircraftAt put it.
constexpr double kPlacedRadiusM = 200.0;
constexpr double kMetresPerDegree = 111195.0;

struct LoadingState {
    bool placing = false;
    bool placed = false;  // a placement whose messages may still come
    XString pending_path;
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;
    int32_t pending_mode = 0;
    int32_t livery = -1;
    bool operator==(const LoadingState&) const = default;
};

LoadingState g_state;

void run_command_once(const char* name) {
    if (XPLMCommandRef cmd = XPLMFindCommand(name)) XPLMCommandOnce(cmd);
}

// Sets an int reference to 0: every element of an array (the engines'
// ignition switches), else the single value.
void zero_int_ref(const char* name) {
    XPLMDataRef ref = XPLMFindDataRef(name);
    if (!ref) return;
    if (XPLMGetDataRefTypes(ref) & xplmType_IntArray) {
        int count = XPLMGetDatavi(ref, nullptr, 0, 0);
        if (count <= 0) return;
        std::vector<int> zeros(static_cast<size_t>(count), 0);
        XPLMSetDatavi(ref, zeros.data(), 0, count);
    } else {
        XPLMSetDatai(ref, 0);
    }
}

}  // namespace

XString ResolveAircraftPath(const XString& path) {
    if (path.empty() || (path.size() == 1 && path[0] == '\0')) return {};
    // Confined by the text: an aircraft in a folder the player linked into
    // Aircraft/ loads by the path the game knows it by.
    const XString root = G_WRAPPER::GetSystemPath();
    const XString file = root.empty() || !global_name_stays_inside(path)
                             ? XString()
                             : global_path_inside(root + path, global_get_aircraft_path());
    if (file.empty()) {
        error_log_write(2412140101, XString("LoadUserAircraft: path outside the Aircraft folder refused: ") + path);
        return {};
    }
    return file;
}

void ColdAndDark() {
    run_command_once("sim/operation/auto_board");
    run_command_once("sim/electrical/battery_2_off");
    run_command_once("sim/electrical/battery_1_off");
    run_command_once("sim/engines/mixture_min");
    XPLMDataRef brake = XPLMFindDataRef("sim/cockpit2/controls/parking_brake_ratio");
    if (!brake || XPLMGetDataf(brake) != 1.0f) run_command_once("sim/flight_controls/brakes_toggle_regular");
    zero_int_ref("sim/cockpit/engine/ignition_on");
    // The simulator publishes the APU generator switch under electrical/.
    zero_int_ref("sim/cockpit2/electrical/APU_generator_on");
}

void LoadUserAircraft(XString path) {
    const XString file = ResolveAircraftPath(path);
    if (!file.empty()) XPLMSetUsersAircraft(file.c_str());
    ColdAndDark();
}

void LoadUserAircraftAt(XString path, double latitude, double longitude, double heading,
                        int32_t stateMode) {
    g_state.latitude = latitude;
    g_state.longitude = longitude;
    g_state.heading = heading;
    g_state.pending_path = path;
    g_state.pending_mode = stateMode;
    g_state.placing = true;
    g_state.placed = true;

    if (XPLMDataRef ref = sim_refs().acf_livery_index) g_state.livery = XPLMGetDatai(ref);

    // A new aircraft first: the simulator puts it on a runway, so the
    // placement follows, and it starts the engines, so cold and dark after.
    const XString file = ResolveAircraftPath(g_state.pending_path);
    if (!file.empty()) XPLMSetUsersAircraft(file.c_str());
    XPLMPlaceUserAtLocation(latitude, longitude, 0.0f, static_cast<float>(heading), 0.0f);
    if (!file.empty()) {
        ColdAndDark();
        g_state.livery = -1;
    }

    ApplyAirplaneState(static_cast<uint32_t>(g_state.pending_mode), false, true);
    g_state.pending_mode = 0;
    g_state.placing = false;

    ReloadTablet();
}

bool IsAircraftPlacementActive() {
    if (g_state.placing) return true;
    if (!g_state.placed) return false;
    const SimDataRefs& r = sim_refs();
    const double north = (ReadDataDouble(r.latitude) - g_state.latitude) * kMetresPerDegree;
    const double east = (ReadDataDouble(r.longitude) - g_state.longitude) * kMetresPerDegree *
                        std::cos(g_state.latitude * std::numbers::pi / 180.0);
    if (std::hypot(north, east) <= kPlacedRadiusM) return true;
    g_state.placed = false;  // moved away: later messages are the user's
    return false;
}

int32_t GetStoredLiveryIndex() { return g_state.livery; }

void SetStoredLiveryIndex(int32_t index) { g_state.livery = index; }

void ResetAircraftLoading() { g_state = LoadingState{}; }

namespace {
void loading_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "aircraft loading", g_state); }
}  // namespace
ZL_REGISTER_RESET("aircraft loading", ResetLayer::Plugin, ResetAircraftLoading, loading_dirty)
