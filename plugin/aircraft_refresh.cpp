#include "plugin/aircraft_refresh.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "game/aircraft_records.h"
#include "XPLMDataAccess.h"
#include "XPLMPlanes.h"
#include "XPLMProcessing.h"
#include "XPLMUtilities.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "game/driver_links.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/aircraft_loading.h"
#include "plugin/datarefs.h"
#include "plugin/failures.h"
#include "plugin/fuel_payload.h"
#include "plugin/game_update.h"
#include "plugin/lights.h"
#include "plugin/messages.h"
#include "plugin/navaid_search.h"
#include "plugin/plane_position.h"
#include "plugin/recorder_status.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"

namespace {

constexpr double kNearbyRadiusKm = 20.0;

// The refresh loop's state; one object, reset as a whole.
struct RefreshState {
    bool refresh_running = false;
    std::vector<airport_location> nearby;
    RefreshTimers timers;
};
RefreshState g_refresh;

// A livery choice whose read met a busy database, asked again in later frames.
struct LiveryRetry {
    uint32_t planeId = 0;
    uint32_t ownerId = 0;
    int triesLeft = 0;
};
LiveryRetry g_livery;
constexpr int kLiveryTries = 20;
constexpr float kLiveryRetrySeconds = 0.5f;

float RetryLivery(float, float, int, void*);

// Reads and applies the stored livery and registration; false (nothing
// changed, the stored index kept) when the database was busy.
bool ApplyLivery(uint32_t planeId, uint32_t ownerId) {
    int32_t index = 0;
    XString registration;
    if (!G_WRAPPER::Driver().GetLiveryData(planeId, ownerId, index, registration)) return false;
    const int32_t pending = GetStoredLiveryIndex();
    if (index <= 0 && pending > 0) index = pending;
    SetStoredLiveryIndex(-1);
    if (index > 0) {
        int32_t current = GetLiveryIndex();
        XPLMCommandRef next = XPLMFindCommand("sim/operation/next_livery");
        XPLMCommandRef prev = XPLMFindCommand("sim/operation/prev_livery");
        for (; current < index; ++current)
            if (next) XPLMCommandOnce(next);
        for (; current > index; --current)
            if (prev) XPLMCommandOnce(prev);
    }
    SetTailNumber(registration);
    return true;
}

float RetryLivery(float, float, int, void*) {
    if (g_livery.triesLeft <= 0) return 0.0f;
    --g_livery.triesLeft;
    if (ApplyLivery(g_livery.planeId, g_livery.ownerId)) {
        g_livery.triesLeft = 0;
        return 0.0f;
    }
    if (g_livery.triesLeft > 0) return kLiveryRetrySeconds;
    // Given up: the aircraft keeps the livery the simulator shows and the
    // registration it has; a stored livery of a later purchase stays pending.
    error_log_write(2612200101u, "SelectLivery(...): database busy, livery and registration left as shown");
    return 0.0f;
}

bool sim_paused() {
    const SimDataRefs& r = sim_refs();
    return (r.paused && XPLMGetDatai(r.paused) == 1) ||
           (r.is_in_replay && XPLMGetDatai(r.is_in_replay) == 1);
}

// A text data reference up to its first NUL, at most max bytes.
XString read_text(XPLMDataRef ref, int max) {
    if (!ref) return {};
    std::vector<char> buf(static_cast<std::size_t>(max) + 1, '\0');
    XPLMGetDatab(ref, buf.data(), 0, max);
    return XString(buf.data(), strnlen(buf.data(), static_cast<std::size_t>(max)));
}

void read_position(double& lat, double& lon, double& heading) {
    const SimDataRefs& r = sim_refs();
    lat = ReadDataDouble(r.latitude);
    lon = ReadDataDouble(r.longitude);
    heading = ReadDataFloat(r.mag_psi);
}

void RefreshAircraftPosition() {
    try {
        PauseMark() = false;
        // The position is not kept in the record: the game's current
        // location (SetActLocationPos) is its one copy.
        const SimDataRefs& r = sim_refs();
        AircraftData& rec = global_sim_aircraft();
        rec.true_airspeed = ReadDataFloat(r.true_airspeed);
        rec.groundspeed = ReadDataFloat(r.groundspeed);
        rec.theta = ReadDataFloat(r.theta);
        rec.phi = ReadDataFloat(r.phi);
        G_WRAPPER::Driver().UpdateConditionClock(rec);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(1912112256, global_get_text(1) + "RefeshAirplaneData(...)");
    }
}

}  // namespace

RefreshTimers& RefreshTimerState() { return g_refresh.timers; }
const std::vector<airport_location>& NearbyAirports() { return g_refresh.nearby; }
bool IsAirplaneDataRefreshRunning() { return g_refresh.refresh_running; }

float RefeshAirplaneData(float, float, int, void*) {
    try {
        if (!IsGameStarted()) return 10.0f;
        if (G_WRAPPER::IsInitRunning()) return 10.0f;
        SetPlaneChanged(false);

        float& scene = SceneTimer();
        if (scene > 30.0f || scene == 0.0f) {
            CheckSceneLocations();
            scene = 0.0f;
        }
        scene += 5.0f;

        if (sim_paused()) return 5.0f;
        if (!CheckNearbyAirports(false)) return 0.2f;
        RefreshAircraftPosition();

        if (g_refresh.timers.reminder > 10.0f) {
            if (!IsFlightRecorderRunning() && global_sim_aircraft().groundspeed >= 3.0)
                G_WRAPPER::ShowTabletIfPending();
            g_refresh.timers.reminder = 0.0f;
        }
        if (!IsFuelTrackingActive() && g_refresh.timers.fuel > 5.0f) {
            RefeshFuelData(false, g_refresh.timers.fuel);
            g_refresh.timers.fuel = 0.0f;
        }
        const bool clockOn = IsGameClockEnabled();
        float& gameTime = GameTimeAccumulator();
        if (!IsGameClockHeld() && clockOn) {
            if (gameTime > 900.0f) {
                // Seconds not booked (an account operation runs, or the
                // booking failed) stay for the next tick.
                gameTime = static_cast<float>(G_WRAPPER::Driver().UpdateGameTime(gameTime));
            }
            if (g_refresh.timers.billing > 900.0f || g_refresh.timers.billing == 0.0f) {
                G_WRAPPER::Driver().SetCheckAbrechPeriode();
                g_refresh.timers.billing = 0.0f;
            }
        }
        if (clockOn) g_refresh.timers.billing += 5.0f;
        g_refresh.timers.fuel += 5.0f;
        g_refresh.timers.nearby += 5.0f;
        gameTime += 5.0f;
        g_refresh.timers.reminder += 5.0f;
        return 5.0f;
    } catch (const ErrorList&) {
        return 5.0f;
    } catch (...) {
        error_log_write(1912112302, global_get_text(1) + "RefeshAirplaneData(...)");
        return 5.0f;
    }
}

bool CheckNearbyAirports(bool force) {
    double lat = 0.0, lon = 0.0, heading = 0.0;
    read_position(lat, lon, heading);
    SetActLocationPos(lat, lon, heading);
    if (force || g_refresh.timers.nearby >= 60.0f || g_refresh.timers.nearby == 0.0f) {
        GetNearbyAirportNavaids(&lat, &lon, g_refresh.nearby, kNearbyRadiusKm);
        g_refresh.timers.nearby = 0.0f;
        if (g_refresh.nearby.empty()) {
            airport_location here;
            here.latitude = lat;
            here.longitude = lon;
            g_refresh.nearby.push_back(std::move(here));
        }
    }
    // The resolver never waits for its worker: a search still running
    // answers false and is asked again at the next run.
    if (!g_refresh.nearby.empty() && G_WRAPPER::Driver().SetCalcLocData(lat, lon, g_refresh.nearby)) {
        g_refresh.nearby.clear();
        return false;
    }
    return true;
}

namespace {

// A match of the loaded aircraft to its model that met a busy database,
// asked again in later frames.
struct MatchRetry {
    bool lightsOff = false;
    int triesLeft = 0;
};
MatchRetry g_match;
constexpr int kMatchTries = 20;
constexpr float kMatchRetrySeconds = 0.5f;

// Reads the loaded aircraft from the simulator and makes it the current
// aircraft; false when the database was busy (nothing changed).
bool MatchLoadedAircraft(bool lightsOff) {
    const SimDataRefs& r = sim_refs();
    AircraftData& rec = global_sim_aircraft();
    rec.plane_description = read_text(r.acf_descrip, 260);
    rec.notes = read_text(r.acf_notes, 240);
    rec.aircr_icao = read_text(r.acf_icao, 40);
    rec.aircr_author = read_text(r.acf_author, 500);

    char file[256] = {};
    char path[512] = {};
    XPLMGetNthAircraftModel(0, file, path);
    file[sizeof file - 1] = '\0';
    path[sizeof path - 1] = '\0';
    rec.file_name = file;
    rec.folder_name = path;

    rec.empty_weight = ReadDataFloat(r.acf_m_empty);
    rec.max_weight = ReadDataFloat(r.acf_m_max);
    rec.max_fuel = ReadDataFloat(r.acf_m_fuel_tot);
    rec.max_payload = rec.max_weight - rec.empty_weight - rec.max_fuel;
    rec.acf_Vso = ReadDataFloat(r.acf_vso);
    rec.acf_Vs = ReadDataFloat(r.acf_vs);
    rec.acf_Vfe = ReadDataFloat(r.acf_vfe);
    rec.cruise_speed = ReadDataFloat(r.acf_vno);
    rec.max_speed = ReadDataFloat(r.acf_vne);
    rec.acf_asi_kts = r.acf_asi_kts ? XPLMGetDatai(r.acf_asi_kts) : 0;
    UpdatePlanePosition();

    if (!G_WRAPPER::Driver().ChangeAirplane(rec)) return false;
    if (lightsOff && !rec.lights_set) SetAircraftLights();
    return true;
}

float RetryAircraftMatch(float, float, int, void*) {
    if (g_match.triesLeft <= 0) return 0.0f;
    --g_match.triesLeft;
    if (MatchLoadedAircraft(g_match.lightsOff)) {
        g_match.triesLeft = 0;
        // The livery of the model now known.
        SelectLivery(static_cast<uint32_t>(G_WRAPPER::ActPlaneId()), G_WRAPPER::ActOwnerId());
        return 0.0f;
    }
    if (g_match.triesLeft > 0) return kMatchRetrySeconds;
    error_log_write(2612180031u, "RefreshAircraftModel(...): database busy, the loaded aircraft was not matched");
    return 0.0f;
}

}  // namespace

void RefreshAircraftModel(bool startRefresh, bool lightsOff) {
    // A newer load replaces a match still waiting.
    g_match.triesLeft = 0;
    if (!MatchLoadedAircraft(lightsOff)) {
        g_match = MatchRetry{lightsOff, kMatchTries};
        XPLMUnregisterFlightLoopCallback(RetryAircraftMatch, nullptr);
        XPLMRegisterFlightLoopCallback(RetryAircraftMatch, kMatchRetrySeconds, nullptr);
    }
    if (startRefresh) StartAirplaneDataRefresh();
}

bool CheckLoadedAircraft() {
    char file[256] = {};
    char path[512] = {};
    XPLMGetNthAircraftModel(0, file, path);
    file[sizeof file - 1] = '\0';
    AircraftData loaded;
    loaded.file_name = file;
    const AircraftData game = G_WRAPPER::GetActAirplane();
    if (loaded.file_name == game.file_name) {
        ApplyAirplaneState(game.owner_id, false, true);
        return false;
    }
    ApplyAirplaneState(0, true, true);
    return true;
}

void ApplyAirplaneState(uint32_t ownerId, bool lightsOff, bool selectLivery) {
    if (!StartupChain().game_ready) return;
    AircraftData& rec = global_sim_aircraft();
    if (rec.plane_id == 0) RefreshAircraftModel(false, lightsOff);
    if (ownerId == 0) {
        if (G_WRAPPER::SetAirplaneOwner(0, selectLivery)) rec.owner_id = 0;
        CheckFuelData(rec.act_fuel, rec.tank_fuel);
    } else {
        rec.owner_id = ownerId;
        G_WRAPPER::SetAirplaneOwner(ownerId, selectLivery);
        try {
            G_WRAPPER::Driver().SetAirplaneCondition(0.0);
        } catch (const ErrorList&) {
            // Logged; the condition clock reads the countdowns again, and the
            // stored failures below are set all the same.
        }
        CheckFuelData(rec.act_fuel, rec.tank_fuel);
        if (G_WRAPPER::IsMaintenanceEnabled(false) && !rec.is_rep) {
            FindFailureDataRefs();
            G_WRAPPER::Driver().ResetAirplaneFailures(rec);
        }
    }
    G_WRAPPER::Driver().ClearLegitCache();
}

int32_t GetLiveryIndex() {
    XPLMDataRef ref = sim_refs().acf_livery_index;
    return ref ? XPLMGetDatai(ref) : 0;
}

void SelectLivery(uint32_t planeId, uint32_t ownerId) {
    // A newer choice replaces one still waiting.
    g_livery.triesLeft = 0;
    if (ApplyLivery(planeId, ownerId)) return;
    // The database was busy (the simulator thread waits only briefly):
    // asked again in a later frame.
    g_livery = LiveryRetry{planeId, ownerId, kLiveryTries};
    XPLMUnregisterFlightLoopCallback(RetryLivery, nullptr);
    XPLMRegisterFlightLoopCallback(RetryLivery, kLiveryRetrySeconds, nullptr);
}

void SetTailNumber(XString registration) {
    if (registration.empty() || (registration.size() == 1 && registration[0] == '\0')) return;
    // Whole characters only: the simulator shows the bytes it holds.
    const XString held = global_cut_to_bytes(registration, G_WRAPPER::kTailNumberBytes);
    char buf[G_WRAPPER::kTailNumberBytes + 1] = {};
    std::memcpy(buf, held.data(), held.size());
    if (XPLMDataRef ref = sim_refs().acf_tailnum) XPLMSetDatab(ref, buf, 0, sizeof buf);
}

void StartAirplaneDataRefresh() {
    if (!g_refresh.refresh_running && StartupChain().game_ready && !StartupChain().chain_active) {
        XPLMRegisterFlightLoopCallback(RefeshAirplaneData, -1.0f, nullptr);
        g_refresh.refresh_running = true;
        return;
    }
    double lat = 0.0, lon = 0.0, heading = 0.0;
    read_position(lat, lon, heading);
    SetActLocationPos(lat, lon, heading);
    CheckNearbyAirports(true);
}

void StopAirplaneDataRefresh(bool stop) {
    if (stop) {
        XPLMUnregisterFlightLoopCallback(RefeshAirplaneData, nullptr);
        g_refresh.refresh_running = false;
        return;
    }
    RefreshAircraftModel(true, false);
}

// The loader ends by returning 0 and stays registered (a loop may not
// unregister itself); a new start replaces that registration.
void StartSceneLoader() {
    XPLMUnregisterFlightLoopCallback(SceneLoader, nullptr);
    XPLMRegisterFlightLoopCallback(SceneLoader, 1.0f, nullptr);
}

float SceneLoader(float, float, int, void*) {
    try {
        if (G_WRAPPER::LoadNextScene()) return 1.5f;
        return 0.0f;
    } catch (const ErrorList&) {
        return 1.5f;
    } catch (...) {
        error_log_write(2006031421, global_get_text(1) + "SceneLoader(...)");
        return 1.5f;
    }
}

void ResetAircraftRefreshState() {
    XPLMUnregisterFlightLoopCallback(RetryLivery, nullptr);
    g_livery = LiveryRetry{};
    XPLMUnregisterFlightLoopCallback(RetryAircraftMatch, nullptr);
    g_match = MatchRetry{};
    g_refresh = RefreshState{};
    LastFuelPlaneId() = 0;
}

namespace {
void refresh_dirty(std::vector<std::string>& dirty) {
    if (g_refresh.refresh_running || !g_refresh.nearby.empty() || !(g_refresh.timers == RefreshTimers{}) ||
        LastFuelPlaneId() != 0 || g_livery.triesLeft != 0)
        dirty.emplace_back("aircraft refresh");
}
}  // namespace
ZL_REGISTER_RESET("aircraft refresh", ResetLayer::Plugin, ResetAircraftRefreshState, refresh_dirty)
