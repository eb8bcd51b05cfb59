#include "plugin/teleport.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "game/aircraft_records.h"
#include "XPLMDataAccess.h"
#include "core/errorlist.h"
#include "XPLMGraphics.h"
#include "XPLMProcessing.h"
#include "XPLMScenery.h"
#include "core/reset_registry.h"
#include "game/driver_links.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_payload.h"
#include "plugin/plane_position.h"
#include "plugin/sim_wrappers.h"

namespace {

// A hold ends after this long, or as soon as the aircraft rolls: it never
// pins the aircraft for good. With its engines running it keeps the height
// above the terrain (the terrain may load late) but no longer turns the
// aircraft: the teleport wrote the heading once.
constexpr float kHoldSeconds = 5.0f;
constexpr float kMovingSpeed = 1.0f;  // m/s

// The teleport's and the position hold's state; one object, reset as a whole.
struct TeleportState {
    double height_above_terrain = 0.0;
    bool teleport_done = false;
    bool teleport_running = false;
    bool hold_registered = false;
    float held_seconds = 0.0f;
    // The attitude reference, found at the first use.
    XPLMDataRef q = nullptr;
    bool operator==(const TeleportState&) const = default;
};
TeleportState g_teleport;

void write_d(XPLMDataRef ref, double value)
{
    if (ref) XPLMSetDatad(ref, value);
}

// Turns the aircraft level to a magnetic heading at a point. The simulator's
// attitude is the quaternion q (w, x, y, z) of true heading, pitch and roll:
// the true heading is the magnetic one plus the point's variation (the
// heading, pitch and roll references do not turn it).
void write_level_heading(double magnetic, double lat, double lon)
{
    if (!g_teleport.q) g_teleport.q = XPLMFindDataRef("sim/flightmodel/position/q");
    XPLMDataRef q = g_teleport.q;
    if (!q) return;
    const double variation = XPLMGetMagneticVariation(lat, lon);
    const double half = (magnetic + variation) * std::numbers::pi / 360.0;
    float values[4] = {static_cast<float>(std::cos(half)), 0.0f, 0.0f, static_cast<float>(std::sin(half))};
    XPLMSetDatavf(q, values, 0, 4);
}

// The current position becomes the game's location and the hold ends.
float end_hold(double x, double y, double z)
{
    double lat = 0.0, lon = 0.0, alt = 0.0;
    XPLMLocalToWorld(x, y, z, &lat, &lon, &alt);
    SetActLocationPos(lat, lon, 0.0);
    g_teleport.teleport_done = true;
    g_teleport.teleport_running = false;
    return 0.0f;
}

bool aircraft_rolling()
{
    XPLMDataRef gs = sim_refs().groundspeed;
    return gs && XPLMGetDataf(gs) > kMovingSpeed;
}

}  // namespace

void TeleportPlane(double lat, double lon, double heading)
{
    const SimDataRefs& r = sim_refs();
    const double x = ReadDataDouble(r.local_x), y = ReadDataDouble(r.local_y), z = ReadDataDouble(r.local_z);
    bool belowHit = false, targetHit = false;
    const double below = GetTerrainHeight(x, y, z, &belowHit);
    double tx = 0.0, ty = 0.0, tz = 0.0;
    XPLMWorldToLocal(lat, lon, 0.0, &tx, &ty, &tz);
    // Far from the loaded scenery the probe finds the sea-level sphere; the
    // hold follows the terrain as it loads. A failed probe counts as sea
    // level at the target and as the simulator's own height above the
    // ground under the aircraft.
    const double target = [&] {
        const double h = GetTerrainHeight(tx, ty, tz, &targetHit);
        return targetHit ? h : ty;
    }();
    g_teleport.height_above_terrain = belowHit ? y - below : ReadDataFloat(r.y_agl);
    if (!belowHit || !targetHit) event_log_write("TeleportPlane: no terrain under the aircraft or the target");
    g_teleport.teleport_done = false;
    g_teleport.held_seconds = 0.0f;

    write_d(r.local_x, tx);
    write_d(r.local_y, g_teleport.height_above_terrain + target);
    write_d(r.local_z, tz);
    write_level_heading(heading, lat, lon);

    StopPositionHold();
    XPLMRegisterFlightLoopCallback(PositionHold, 0.1f, nullptr);
    g_teleport.hold_registered = true;
    g_teleport.teleport_running = true;
}

namespace {

float hold_step(float sinceLastCall)
{
    const SimDataRefs& r = sim_refs();
    const double x = ReadDataDouble(r.local_x), y = ReadDataDouble(r.local_y), z = ReadDataDouble(r.local_z);
    if (g_teleport.teleport_done) return end_hold(x, y, z);

    const AircraftData aircraft = G_WRAPPER::GetActAirplane();
    double lat = 0.0, lon = 0.0, bearing = 0.0;
    G_WRAPPER::Driver().GetLastAirplanelocaton(static_cast<uint32_t>(aircraft.plane_id), aircraft.owner_id, &lat,
                                               &lon, &bearing);
    if (lat == 0.0 || lon == 0.0) return end_hold(x, y, z);

    g_teleport.held_seconds += sinceLastCall;
    if (g_teleport.held_seconds >= kHoldSeconds || aircraft_rolling()) return end_hold(x, y, z);

    bool ground = false;
    const double terrain = GetTerrainHeight(x, y, z, &ground);
    write_d(r.local_x, x);
    if (ground) write_d(r.local_y, g_teleport.height_above_terrain + terrain);
    write_d(r.local_z, z);
    if (!IsEngineRunning()) {
        double here_lat = 0.0, here_lon = 0.0, alt = 0.0;
        XPLMLocalToWorld(x, y, z, &here_lat, &here_lon, &alt);
        write_level_heading(bearing, here_lat, here_lon);
    }
    return 0.2f;
}

}  // namespace

float PositionHold(float sinceLastCall, float, int, void*)
{
    // A failing step (the stored location comes from the game) ends the hold:
    // nothing escapes to the simulator and the aircraft is let go.
    const float next = RunGuardedOr(guard_sites::kPositionHold, -1.0f, [&] { return hold_step(sinceLastCall); });
    if (next >= 0.0f) return next;
    g_teleport.teleport_done = true;
    g_teleport.teleport_running = false;
    return 0.0f;
}

void StopPositionHold()
{
    if (g_teleport.hold_registered) XPLMUnregisterFlightLoopCallback(PositionHold, nullptr);
    g_teleport.hold_registered = false;
    g_teleport.teleport_running = false;
}

bool IsTeleportDone() { return g_teleport.teleport_done; }

bool IsTeleportRunning() { return g_teleport.teleport_running; }

void ResetTeleportState()
{
    StopPositionHold();
    g_teleport = TeleportState{};
}

void GetPlanePosition(double& lat, double& lon)
{
    lat = ReadDataDouble(sim_refs().latitude);
    lon = ReadDataDouble(sim_refs().longitude);
}

void SetAirplaneFlags(const AircraftData& rec)
{
    AircraftData& a = global_sim_aircraft();
    a.has_beacon = rec.has_beacon;
    a.has_strobes = rec.has_strobes;
    a.has_nav = rec.has_nav;
    a.has_landing = rec.has_landing;
    a.has_taxi = rec.has_taxi;
    a.linked_stobe_beacon = rec.linked_stobe_beacon;
    global_flight_session().linked_stobe_beacon = rec.linked_stobe_beacon;
    UpdatePlanePosition();
}

void LiftPlaneTo30000() { write_d(sim_refs().local_y, 30000.0); }

namespace {
void teleport_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "teleport", g_teleport); }
}  // namespace
ZL_REGISTER_RESET("teleport", ResetLayer::Plugin, ResetTeleportState, teleport_dirty)
