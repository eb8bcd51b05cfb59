// The kinematic flight model of the user aircraft and its steps.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>

#include "XPLMDataAccess.h"
#include "XPLMPlugin.h"
#include "simhost/aircraft_host.h"
#include "simhost/camera_host.h"
#include "simhost/flight_host.h"
#include "simhost/host.h"
#include "simhost/nav_host.h"
#include "simhost/world_host.h"
#include "simhost/xp12_datarefs.h"

namespace simhost::flight {
namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kKt = 0.514444;  // m/s per knot
constexpr double kG = 9.80665;
constexpr double kGlide = 3.0 * kDeg;
constexpr double kRecentreM = 100000.0;  // the reference point follows the aircraft
constexpr double kEnRouteAglM = 300.0;   // above this a fly-to step is en route

// --- spherical geometry -----------------------------------------------------

double dist_m(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kDeg, p2 = lat2 * kDeg, dp = p2 - p1, dl = (lon2 - lon1) * kDeg;
    double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * world::kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

double bearing(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kDeg, p2 = lat2 * kDeg, dl = (lon2 - lon1) * kDeg;
    double y = std::sin(dl) * std::cos(p2);
    double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return std::fmod(std::atan2(y, x) / kDeg + 360.0, 360.0);
}

Point destination(double lat, double lon, double brg, double d) {
    double p1 = lat * kDeg, l1 = lon * kDeg, b = brg * kDeg, a = d / world::kEarthRadius;
    double p2 = std::asin(std::sin(p1) * std::cos(a) + std::cos(p1) * std::sin(a) * std::cos(b));
    double l2 = l1 + std::atan2(std::sin(b) * std::sin(a) * std::cos(p1), std::cos(a) - std::sin(p1) * std::sin(p2));
    return {p2 / kDeg, std::remainder(l2 / kDeg, 360.0)};
}

double wrap180(double a) { return std::remainder(a, 360.0); }

// --- attitude -----------------------------------------------------------------

struct Attitude {
    double heading = 0, pitch = 0, roll = 0;  // degrees
};

// The simulator's attitude quaternion (w, x, y, z) of true heading, pitch
// and roll.
std::array<float, 4> attitude_quaternion(double heading, double pitch, double roll) {
    const double h = heading * kDeg / 2, p = pitch * kDeg / 2, r = roll * kDeg / 2;
    return {static_cast<float>(std::cos(h) * std::cos(p) * std::cos(r) + std::sin(h) * std::sin(p) * std::sin(r)),
            static_cast<float>(std::cos(h) * std::cos(p) * std::sin(r) - std::sin(h) * std::sin(p) * std::cos(r)),
            static_cast<float>(std::cos(h) * std::sin(p) * std::cos(r) + std::sin(h) * std::cos(p) * std::sin(r)),
            static_cast<float>(-std::cos(h) * std::sin(p) * std::sin(r) + std::sin(h) * std::cos(p) * std::cos(r))};
}

Attitude attitude_of(const std::array<float, 4>& q) {
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    Attitude a;
    a.roll = std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)) / kDeg;
    a.pitch = std::asin(std::clamp(2 * (w * y - z * x), -1.0, 1.0)) / kDeg;
    a.heading = std::fmod(std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) / kDeg + 360.0, 360.0);
    return a;
}

// --- model ------------------------------------------------------------------

struct Step {
    enum Kind { Engines, Brake, Doors, Canopy, Lights, Taxi, Takeoff, FlyTo, Land, Stop, Wait };
    explicit Step(Kind k, bool b = false) : kind(k), on(b) {}
    Kind kind;
    bool on = false;
    std::string which;
    std::vector<Point> path;
    size_t index = 0;
    double lat = 0, lon = 0, alt = 0, heading = 0, speed = 0, time = 0;
    int stage = 0;
};

// What the current step asks for this frame.
struct Targets {
    double speed = 0;       // m/s over the ground
    double heading = 0;     // true degrees
    double vs = 0;          // m/s
    double throttle = 0;
    double decel = 1.5;     // m/s^2 available for slowing down
    bool brake = false;
    Phase phase = Phase::Parked;
};

struct Model {
    State s;
    std::deque<Step> steps;
    std::vector<Touchdown> touchdowns;
    bool door_open = false, canopy_open = false;
    double door_ratio = 0, canopy_ratio = 0;
    double flap_target = 0;
    bool gear_down = true;
    bool initialised = false;
    bool settled = false;  // stood on the ground of the current world
    int crashes = 0;
    // En route the host's frames may be longer (set_cruise_frame_seconds);
    // fine_step is the step to return to.
    double cruise_step = 0;
    bool coarse = false;
    double fine_step = 0;
};

Model& m() {
    static Model model;
    return model;
}

const aircraft::Profile& profile() { return aircraft::current(); }

double ground_at(double lat, double lon) { return world::elevation_at(lat, lon); }

double cruise_speed(double alt_m) {
    // True airspeed grows with altitude for the same indicated speed.
    double kias = profile().helicopter ? std::min(profile().vno_kts, 120.0) : profile().vno_kts * 0.9;
    return kias * kKt * (1.0 + 0.02 * alt_m / 304.8);
}

double rotate_speed() { return std::max(profile().vs_kts * 1.1, 45.0) * kKt; }
double approach_speed() { return std::max(profile().vso_kts * 1.3, 50.0) * kKt; }

double fuel_total() {
    double sum = 0;
    for (float f : get_floats("sim/flightmodel/weight/m_fuel")) sum += f;
    return sum;
}

// --- data references ---------------------------------------------------------

void ensure(const char* name, int type, int size = 0, bool writable = false) {
    if (!has_dataref(name)) define_sim_dataref(name, type, size, writable);
}

void define_refs() {
    ensure("sim/flightmodel/position/vh_ind_fpm", xplmType_Float);
    ensure("sim/flightmodel/position/alpha", xplmType_Float);
    ensure("sim/flightmodel/forces/g_nrml", xplmType_Float);
    ensure("sim/flightmodel2/gear/on_ground", xplmType_IntArray, 10);
    ensure("sim/flightmodel2/controls/flap_handle_deploy_ratio", xplmType_Float);
    ensure("sim/cockpit2/controls/gear_handle_down", xplmType_Int, 0, true);
    ensure("sim/cockpit2/engine/actuators/throttle_ratio_all", xplmType_Float, 0, true);
    ensure("sim/cockpit2/gauges/indicators/altitude_ft_pilot", xplmType_Float);
    ensure("sim/cockpit2/gauges/indicators/airspeed_kts_pilot", xplmType_Float);
}

bool pilot_switch(const char* name) { return has_dataref(name) && get_int(name) != 0; }

void publish() {
    Model& md = m();
    State& s = md.s;
    auto l = world::to_local({s.lat, s.lon, s.alt});
    set_double("sim/flightmodel/position/latitude", s.lat);
    set_double("sim/flightmodel/position/longitude", s.lon);
    set_double("sim/flightmodel/position/elevation", s.alt);
    set_double("sim/flightmodel/position/local_x", l.x);
    set_double("sim/flightmodel/position/local_y", l.y);
    set_double("sim/flightmodel/position/local_z", l.z);
    double hr = s.heading * kDeg;
    set_float("sim/flightmodel/position/local_vx", static_cast<float>(s.ground_speed * std::sin(hr)));
    set_float("sim/flightmodel/position/local_vy", static_cast<float>(s.vertical_speed));
    set_float("sim/flightmodel/position/local_vz", static_cast<float>(-s.ground_speed * std::cos(hr)));
    set_float("sim/flightmodel/position/groundspeed", static_cast<float>(s.ground_speed));
    // No wind: true airspeed is the ground speed; indicated falls with density.
    double sigma = std::pow(std::max(0.05, 1.0 - 2.25577e-5 * s.alt), 4.2559);
    double ias_kts = s.ground_speed * std::sqrt(sigma) / kKt;
    set_float("sim/flightmodel/position/true_airspeed", static_cast<float>(s.ground_speed));
    set_float("sim/flightmodel/position/indicated_airspeed", static_cast<float>(ias_kts));
    set_float("sim/flightmodel2/misc/yaw_string_airspeed", static_cast<float>(ias_kts));
    set_float("sim/cockpit2/gauges/indicators/airspeed_kts_pilot", static_cast<float>(ias_kts));
    set_float("sim/flightmodel/position/vh_ind", static_cast<float>(s.vertical_speed));
    set_float("sim/flightmodel/position/vh_ind_fpm", static_cast<float>(s.vertical_speed / 0.3048 * 60));
    set_float("sim/flightmodel/position/y_agl", static_cast<float>(s.agl));
    set_float("sim/cockpit2/gauges/indicators/altitude_ft_pilot", static_cast<float>(s.alt / 0.3048));
    // The attitude is the quaternion; the angles are derived from it.
    const auto q = attitude_quaternion(s.heading, s.pitch, s.roll);
    set_floats("sim/flightmodel/position/q", {q[0], q[1], q[2], q[3]});
    const Attitude a = attitude_of(q);
    set_float("sim/flightmodel/position/psi", static_cast<float>(a.heading));
    const double magnetic = a.heading - world::magnetic_variation_at(s.lat, s.lon);
    set_float("sim/flightmodel/position/mag_psi", static_cast<float>(std::fmod(std::fmod(magnetic, 360.0) + 360.0, 360.0)));
    set_float("sim/flightmodel/position/theta", static_cast<float>(a.pitch));
    set_float("sim/flightmodel/position/phi", static_cast<float>(a.roll));
    set_float("sim/flightmodel/position/alpha", s.on_ground ? 0.f : 3.f);
    set_int("sim/flightmodel/failures/onground_any", s.on_ground ? 1 : 0);
    set_ints("sim/flightmodel2/gear/on_ground", std::vector<int>(3, s.on_ground ? 1 : 0));
    set_float("sim/flightmodel/forces/g_nrml", static_cast<float>(s.g_load));

    int n = profile().engines;
    set_ints("sim/flightmodel/engine/ENGN_running", std::vector<int>(n, s.engines_running ? 1 : 0));
    set_floats("sim/flightmodel/engine/ENGN_thro", std::vector<float>(n, static_cast<float>(s.throttle)));
    double flow = s.engines_running ? profile().full_flow_kg_s * (0.25 + 0.75 * s.throttle) : 0.0;
    set_floats("sim/flightmodel/engine/ENGN_FF_", std::vector<float>(n, static_cast<float>(flow)));
    set_float("sim/cockpit2/engine/actuators/throttle_ratio_all", static_cast<float>(s.throttle));

    set_float("sim/cockpit2/controls/parking_brake_ratio", s.parking_brake ? 1.f : 0.f);
    const char* flap_handle = has_dataref("sim/cockpit2/controls/flap_handle_request_ratio")
                                  ? "sim/cockpit2/controls/flap_handle_request_ratio"
                                  : "sim/cockpit2/controls/flap_ratio";
    if (has_dataref(flap_handle)) set_float(flap_handle, static_cast<float>(md.flap_target));
    set_float("sim/flightmodel2/controls/flap_handle_deploy_ratio", static_cast<float>(s.flaps));
    set_int("sim/cockpit2/controls/gear_handle_down", md.gear_down ? 1 : 0);
    set_floats("sim/aircraft/parts/acf_gear_deploy", std::vector<float>(3, static_cast<float>(s.gear)));

    set_ints("sim/cockpit2/switches/door_open", {md.door_open ? 1 : 0});
    set_floats("sim/flightmodel2/misc/door_open_ratio", {static_cast<float>(md.door_ratio)});
    set_floats("sim/operation/sound/users_door_open_ratio", {static_cast<float>(md.door_ratio)});
    set_int("sim/cockpit2/annunciators/cabin_door_open", md.door_ratio > 0 ? 1 : 0);
    set_int("sim/cockpit2/switches/canopy_open", md.canopy_open ? 1 : 0);
    set_int("sim/cockpit/switches/canopy_req", md.canopy_open ? 1 : 0);
    for (const char* name : {"sim/flightmodel2/misc/canopy_open_ratio", "sim/flightmodel/controls/canopy_ratio",
                             "sim/operation/sound/users_canopy_open_ratio"})
        set_float(name, static_cast<float>(md.canopy_ratio));

    double fuel = 0;
    for (float f : get_floats("sim/flightmodel/weight/m_fuel")) fuel += f;
    set_float("sim/flightmodel/weight/m_fuel_total", static_cast<float>(fuel));
    set_float("sim/flightmodel/weight/m_total",
              static_cast<float>(profile().empty_kg + fuel + get_float("sim/flightmodel/weight/m_fixed")));
}

// Reads what the plug-in (or a command) may have changed since the last frame.
void read_inputs() {
    Model& md = m();
    md.s.parking_brake = get_float("sim/cockpit2/controls/parking_brake_ratio") >= 0.5f;
    auto doors = get_ints("sim/cockpit2/switches/door_open");
    md.door_open = !doors.empty() && doors[0] != 0;
    md.canopy_open = pilot_switch("sim/cockpit2/switches/canopy_open") || pilot_switch("sim/cockpit/switches/canopy_req");
    md.s.fuel_kg = fuel_total();
    // Mixture at cut-off stops the engines (the cold-and-dark sequence).
    if (md.s.engines_running && has_dataref("sim/cockpit2/engine/actuators/mixture_ratio_all") &&
        get_float("sim/cockpit2/engine/actuators/mixture_ratio_all") <= 0.01f)
        md.s.engines_running = false;
}

void burn(double kg) {
    auto tanks = get_floats("sim/flightmodel/weight/m_fuel");
    double total = 0;
    for (float f : tanks) total += f;
    if (total <= 0) return;
    double left = std::max(0.0, total - kg);
    for (auto& f : tanks) f = static_cast<float>(f * left / total);
    set_floats("sim/flightmodel/weight/m_fuel", tanks);
}

// Plug-in writes to the position: the aircraft is moved there.
void on_local_write() {
    Model& md = m();
    world::Local l{get_double("sim/flightmodel/position/local_x"), get_double("sim/flightmodel/position/local_y"),
                   get_double("sim/flightmodel/position/local_z")};
    auto g = world::to_world(l);
    md.s.lat = g.lat;
    md.s.lon = g.lon;
    double ground = ground_at(g.lat, g.lon);
    md.s.alt = std::max(g.alt, ground);
    md.s.on_ground = md.s.alt <= ground + 0.5;
    if (md.s.on_ground) md.s.alt = ground, md.s.vertical_speed = 0;
    md.s.agl = md.s.alt - ground;
}

// Plug-in writes to the attitude quaternion turn the aircraft; a quaternion
// of no length is ignored.
void on_attitude_write() {
    const auto v = get_floats("sim/flightmodel/position/q");
    if (v.size() < 4) return;
    const double n = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2] + double(v[3]) * v[3]);
    if (!(n > 1e-6)) return;
    std::array<float, 4> q;
    for (int i = 0; i < 4; ++i) q[i] = static_cast<float>(v[i] / n);
    const Attitude a = attitude_of(q);
    State& s = m().s;
    s.heading = a.heading;
    s.pitch = a.pitch;
    s.roll = a.roll;
}

void set_light(const std::string& which, bool on) {
    auto put = [on](const char* n) {
        if (has_dataref(n)) set_int(n, on ? 1 : 0);
    };
    if (which == "beacon" || which == "all") put("sim/cockpit2/switches/beacon_on");
    if (which == "nav" || which == "all") put("sim/cockpit2/switches/navigation_lights_on");
    if (which == "strobe" || which == "all") put("sim/cockpit2/switches/strobe_lights_on");
    if (which == "taxi" || which == "all") put("sim/cockpit2/switches/taxi_light_on");
    if (which == "landing" || which == "all") {
        put("sim/cockpit2/switches/landing_lights_on");
        if (has_dataref("sim/cockpit2/switches/landing_lights_switch"))
            set_floats("sim/cockpit2/switches/landing_lights_switch", {on ? 1.f : 0.f});
    }
}

void set_engines(bool on) {
    State& s = m().s;
    s.engines_running = on && fuel_total() > 0;
    s.throttle = s.engines_running ? 0.1 : 0.0;
    // Magnetos of every engine slot: 3 both, 0 off.
    if (has_dataref("sim/cockpit/engine/ignition_on"))
        set_ints("sim/cockpit/engine/ignition_on", std::vector<int>(16, on ? 3 : 0));
    if (on && has_dataref("sim/cockpit2/engine/actuators/mixture_ratio_all"))
        set_float("sim/cockpit2/engine/actuators/mixture_ratio_all", 1.f);
}

// Runs the current step; returns true when it is finished.
bool run_step(Step& st, Targets& t, double dt) {
    State& s = m().s;
    Model& md = m();
    const auto& sp = profile();
    t.heading = s.heading;
    t.speed = s.on_ground ? 0 : s.ground_speed;
    t.throttle = s.engines_running ? 0.1 : 0;
    t.phase = s.on_ground ? (s.ground_speed > 0.1 ? Phase::Taxi : Phase::Parked) : Phase::Cruise;
    switch (st.kind) {
    case Step::Engines:
        set_engines(st.on);
        return true;
    case Step::Brake:
        s.parking_brake = st.on;
        return true;
    case Step::Doors:
        md.door_open = st.on;
        return md.door_ratio == (st.on ? 1.0 : 0.0);
    case Step::Canopy:
        md.canopy_open = st.on;
        return md.canopy_ratio == (st.on ? 1.0 : 0.0);
    case Step::Lights:
        set_light(st.which, st.on);
        return true;
    case Step::Wait:
        st.time -= dt;
        return st.time <= 0;
    case Step::Stop:
        t.speed = 0;
        t.decel = 3.0;
        t.throttle = s.engines_running ? 0.1 : 0;
        if (s.on_ground && s.ground_speed < 0.05) {
            s.ground_speed = 0;
            s.parking_brake = true;
            return true;
        }
        return false;
    case Step::Taxi: {
        if (!s.on_ground) return true;
        s.parking_brake = false;
        t.phase = Phase::Taxi;
        t.throttle = 0.25;
        while (st.index < st.path.size() &&
               dist_m(s.lat, s.lon, st.path[st.index].lat, st.path[st.index].lon) < 3.0)
            ++st.index;
        if (st.index >= st.path.size()) {
            t.speed = 0;
            t.decel = 2.0;
            if (s.ground_speed < 0.05) {
                s.ground_speed = 0;
                return true;
            }
            return false;
        }
        const Point& p = st.path[st.index];
        double d = dist_m(s.lat, s.lon, p.lat, p.lon);
        t.heading = bearing(s.lat, s.lon, p.lat, p.lon);
        double err = std::fabs(wrap180(t.heading - s.heading));
        t.speed = err > 30 ? 2.0 : st.speed;
        if (st.index + 1 == st.path.size()) t.speed = std::min(t.speed, std::sqrt(2 * 1.0 * d) + 0.3);
        return false;
    }
    case Step::Takeoff: {
        s.parking_brake = false;
        t.heading = st.heading;
        if (sp.helicopter) {
            t.phase = Phase::Hover;
            t.throttle = 0.8;
            if (st.stage == 0) {
                if (s.on_ground) s.on_ground = false;
                st.stage = 1;
            }
            t.vs = s.agl < 20 ? 2.0 : sp.climb_mps;
            t.speed = s.agl < 20 ? 0 : cruise_speed(s.alt) * 0.6;
            if (s.agl >= 20) t.phase = Phase::Climb;
            return s.agl >= 60;
        }
        if (st.stage == 0) {  // line up
            t.phase = Phase::Taxi;
            t.speed = 0;
            if (std::fabs(wrap180(st.heading - s.heading)) < 1.0 && s.ground_speed < 0.5) st.stage = 1;
            return false;
        }
        if (st.stage == 1) {  // roll
            t.phase = Phase::TakeoffRoll;
            t.throttle = 1.0;
            md.flap_target = 0.2;
            t.speed = rotate_speed() * 1.3;
            if (s.ground_speed >= rotate_speed()) {
                s.on_ground = false;
                s.vertical_speed = 0.5;
                st.stage = 2;
            }
            return false;
        }
        t.phase = Phase::Climb;  // initial climb
        t.throttle = 1.0;
        t.vs = sp.climb_mps;
        t.speed = std::max(rotate_speed() * 1.3, std::min(cruise_speed(s.alt), sp.vs_kts * 1.8 * kKt));
        if (s.agl > 30) md.gear_down = !sp.retractable_gear;
        if (s.agl > 150) md.flap_target = 0;
        return s.agl >= 300;
    }
    case Step::FlyTo: {
        if (s.on_ground) return true;  // nothing to fly
        double d = dist_m(s.lat, s.lon, st.lat, st.lon);
        t.heading = bearing(s.lat, s.lon, st.lat, st.lon);
        t.speed = st.speed > 0 ? st.speed : cruise_speed(s.alt);
        t.throttle = 0.75;
        double time_to_go = d / std::max(s.ground_speed, 20.0);
        double dz = st.alt - s.alt;
        if (dz > 0) t.vs = std::min(sp.climb_mps, std::max(0.2 * dz, dz / time_to_go));
        else t.vs = std::max(-sp.descent_mps * 1.5, std::min(0.2 * dz, dz / time_to_go));
        t.phase = t.vs > 0.5 ? Phase::Climb : t.vs < -0.5 ? Phase::Descent : Phase::Cruise;
        return d < std::max(300.0, s.ground_speed * dt * 2);
    }
    case Step::Land: {
        double d = dist_m(s.lat, s.lon, st.lat, st.lon);
        if (sp.helicopter) {
            md.gear_down = true;
            if (s.on_ground) {
                t.speed = 0;
                return s.ground_speed < 0.05;
            }
            if (st.stage == 0) {
                t.phase = Phase::Approach;
                t.heading = d > 5 ? bearing(s.lat, s.lon, st.lat, st.lon) : s.heading;
                t.speed = std::min(cruise_speed(s.alt) * 0.6, std::sqrt(2 * 0.8 * d));
                t.decel = 2.0;
                double target_alt = st.alt + 30 + d * std::tan(6 * kDeg);
                t.vs = std::clamp(0.3 * (target_alt - s.alt), -sp.descent_mps, sp.climb_mps);
                if (d < 15 && s.ground_speed < 1.0) st.stage = 1;
                return false;
            }
            t.phase = Phase::Hover;
            t.speed = 0;
            t.decel = 1.0;
            t.vs = s.agl > 10 ? -2.0 : -0.6;
            return false;
        }
        // The runway's centre line through the threshold: how far the aircraft
        // is to the right of it, and the heading that brings it back on the
        // line (intercepting at up to 30 degrees).
        const double from_thr = bearing(st.lat, st.lon, s.lat, s.lon);
        const double right = d * std::sin(wrap180(from_thr - st.heading) * kDeg);
        const double on_line = st.heading - std::clamp(std::atan2(right, 400.0) / kDeg, -30.0, 30.0);
        if (s.on_ground) {  // roll-out
            t.phase = Phase::Rollout;
            t.heading = on_line;
            t.speed = 8.0;
            t.decel = 2.5;
            t.throttle = 0.1;
            return s.ground_speed <= 8.5;
        }
        t.phase = Phase::Approach;
        md.gear_down = true;
        md.flap_target = 1.0;
        t.throttle = 0.4;
        t.speed = approach_speed();
        t.decel = 2.0;
        // Fly the extended centre line to the threshold: steering only at the
        // threshold and then holding the runway heading kept the offset the
        // turn onto final left (53 m beside Sion's 07R, on the grass).
        double along = d * std::cos((bearing(s.lat, s.lon, st.lat, st.lon) - st.heading) * kDeg);
        t.heading = on_line;
        double path_alt = st.alt + 15 + std::max(0.0, along) * std::tan(kGlide);
        double sink = s.ground_speed * std::tan(kGlide);
        if (s.agl > 12) {
            t.vs = std::clamp(-sink + 0.25 * (path_alt - s.alt), -sp.descent_mps * 2, sp.climb_mps);
        } else {  // flare
            t.vs = -1.0;
            t.speed = approach_speed() * 0.9;
            t.throttle = 0.1;
        }
        return false;
    }
    }
    return true;
}

constexpr double kCrashSink = -10.0;  // m/s: harder than this is a crash

void touchdown() {
    State& s = m().s;
    m().touchdowns.push_back({s.vertical_speed, s.ground_speed, s.g_load, s.lat, s.lon});
    bool crashed = s.vertical_speed < kCrashSink;
    s.on_ground = true;
    s.vertical_speed = 0;
    if (crashed) crash();
}

void integrate(double dt) {
    Model& md = m();
    State& s = md.s;
    const auto& sp = profile();
    Targets t;
    t.heading = s.heading;
    t.speed = s.on_ground ? 0 : s.ground_speed;
    t.throttle = s.engines_running ? 0.1 : 0;
    t.phase = s.on_ground ? (s.ground_speed > 0.1 ? Phase::Taxi : Phase::Parked) : Phase::Cruise;
    while (!md.steps.empty()) {
        if (!run_step(md.steps.front(), t, dt)) break;
        md.steps.pop_front();
        // An instant step lets the next one act in the same frame.
        if (!md.steps.empty() && md.steps.front().kind >= Step::Taxi) continue;
    }
    if (md.steps.empty() && !s.on_ground) {
        // Without a step an aeroplane too slow to fly settles onto the
        // ground; otherwise it holds its altitude.
        bool flying = sp.helicopter || s.ground_speed >= rotate_speed() * 0.8;
        t.vs = flying ? 0 : -3.0;
    }

    if (s.engines_running && fuel_total() <= 0) s.engines_running = false;
    s.throttle = s.engines_running ? t.throttle : 0;

    // Speed: engines (or gravity in the air) to accelerate, brakes to slow.
    double want = t.speed;
    if (s.parking_brake && s.on_ground) want = 0, t.decel = 5.0;
    double accel = s.engines_running ? (s.on_ground ? 2.0 : 1.5) : (s.on_ground ? 0.0 : 0.5);
    double dv = want - s.ground_speed;
    s.ground_speed += std::clamp(dv, -t.decel * dt, accel * dt);
    if (s.ground_speed < 0) s.ground_speed = 0;
    if (!s.engines_running && s.on_ground && s.ground_speed > 0)
        s.ground_speed = std::max(0.0, s.ground_speed - 0.5 * dt);  // rolls out

    // Heading.
    double rate = s.on_ground ? (s.ground_speed < 10 ? 25.0 : 5.0) : (sp.helicopter ? 10.0 : 3.0);
    if (s.on_ground && s.ground_speed < 0.05 && !(s.engines_running && !s.parking_brake)) rate = 0;
    double turn = std::clamp(wrap180(t.heading - s.heading), -rate * dt, rate * dt);
    s.heading = std::fmod(s.heading + turn + 360.0, 360.0);
    double omega = dt > 0 ? turn * kDeg / dt : 0;
    s.roll = s.on_ground ? 0 : std::atan(s.ground_speed * omega / kG) / kDeg;

    // Vertical.
    double prev_vs = s.vertical_speed;
    if (!s.on_ground) s.vertical_speed += std::clamp(t.vs - s.vertical_speed, -2.0 * dt, 2.0 * dt);
    else s.vertical_speed = 0;

    auto p = destination(s.lat, s.lon, s.heading, s.ground_speed * dt);
    s.lat = p.lat;
    s.lon = p.lon;
    double ground = ground_at(s.lat, s.lon);
    if (s.on_ground) {
        s.alt = ground;
    } else {
        s.alt += s.vertical_speed * dt;
        if (s.alt <= ground && s.vertical_speed < 0) {
            s.alt = ground;
            s.g_load = 1.0 - s.vertical_speed * 0.15;
            touchdown();
        } else if (s.alt < ground) {
            s.alt = ground;  // lifting off
        }
    }
    s.agl = s.alt - ground;
    double vert_accel = dt > 0 ? (s.vertical_speed - prev_vs) / dt : 0;
    if (!s.on_ground) s.g_load = (1.0 + vert_accel / kG) / std::cos(s.roll * kDeg);
    else if (s.g_load > 1.0)  // the touchdown's load fades
        s.g_load = std::max(1.0, s.g_load - 2.0 * dt);
    s.pitch = s.on_ground ? 0 : sp.helicopter ? 0 : std::atan2(s.vertical_speed, std::max(s.ground_speed, 1.0)) / kDeg + 3.0;

    // Flaps, gear, doors and canopy move at fixed rates.
    auto approach = [dt](double& v, double target, double rate) {
        v += std::clamp(target - v, -rate * dt, rate * dt);
    };
    approach(s.flaps, md.flap_target, 0.2);
    approach(s.gear, md.gear_down ? 1.0 : 0.0, 0.2);
    approach(md.door_ratio, md.door_open ? 1.0 : 0.0, 0.5);
    approach(md.canopy_ratio, md.canopy_open ? 1.0 : 0.0, 0.5);

    if (s.engines_running) burn(profile().full_flow_kg_s * (0.25 + 0.75 * s.throttle) * sp.engines * dt);
    s.fuel_kg = fuel_total();
    s.phase = t.phase;
    if (md.steps.empty()) s.phase = s.on_ground ? (s.ground_speed > 0.1 ? Phase::Taxi : Phase::Parked) : Phase::Cruise;

    auto ref = world::reference();
    if (dist_m(ref.lat, ref.lon, s.lat, s.lon) > kRecentreM) world::set_reference(s.lat, s.lon);
}

// En route (flying to a point well above the ground) the model needs few
// frames; take-off, approach, landing and the ground keep the host's step.
void pace_frames() {
    Model& md = m();
    const bool en_route = md.cruise_step > 0 && !md.steps.empty() && md.steps.front().kind == Step::FlyTo &&
                          !md.s.on_ground && md.s.agl > kEnRouteAglM;
    if (en_route && !md.coarse) {
        md.fine_step = config().frame_seconds;
        md.coarse = true;
        if (md.cruise_step > md.fine_step) set_frame_seconds(md.cruise_step);
    } else if (!en_route && md.coarse) {
        md.coarse = false;
        if (config().frame_seconds != md.fine_step) set_frame_seconds(md.fine_step);
    }
}

void frame() {
    Model& md = m();
    if (!md.initialised) return;
    double dt = config().frame_seconds;
    if (get_int("sim/time/paused") != 0 || get_int("sim/time/is_in_replay") != 0) dt = 0;
    dt *= std::max(1, get_int("sim/time/sim_speed"));
    read_inputs();
    if (!md.settled) {
        // The ground is known from the first frame on.
        if (md.s.on_ground) md.s.alt = ground_at(md.s.lat, md.s.lon);
        md.s.agl = md.s.alt - ground_at(md.s.lat, md.s.lon);
        md.settled = true;
    }
    if (dt > 0) integrate(dt);
    publish();
    camera::update();
    pace_frames();
}

void reset() {
    m() = Model{};
    define_refs();
    // Start where the simulator's data put the aircraft.
    State& s = m().s;
    s.lat = get_double("sim/flightmodel/position/latitude");
    s.lon = get_double("sim/flightmodel/position/longitude");
    s.heading = get_float("sim/flightmodel/position/psi");
    world::set_reference(s.lat, s.lon);
    s.alt = ground_at(s.lat, s.lon);
    s.parking_brake = true;
    s.fuel_kg = fuel_total();
    m().initialised = true;
    for (const char* n : {"sim/flightmodel/position/local_x", "sim/flightmodel/position/local_y",
                          "sim/flightmodel/position/local_z"})
        set_dataref_write_hook(n, on_local_write);
    set_dataref_write_hook("sim/flightmodel/position/q", on_attitude_write);
    publish();
}

const bool registered = [] {
    add_reset_hook(reset);
    add_frame_hook(FramePhase::Physics, frame, true);
    return true;
}();

void push(Step st) { m().steps.push_back(std::move(st)); }

}  // namespace

void set_cruise_frame_seconds(double seconds) {
    Model& md = m();
    md.cruise_step = std::max(0.0, seconds);
    if (md.cruise_step == 0 && md.coarse) {
        md.coarse = false;
        set_frame_seconds(md.fine_step);
    }
}

namespace {

// The runway end whose direction is closest to the wanted heading.
bool pick_runway(const nav::Airport& a, double want, Point& threshold, double& heading) {
    double best = 1e9;
    for (const auto& r : a.runways) {
        for (int i = 0; i < 2; ++i) {
            const auto& e = r.ends[i];
            const auto& o = r.ends[1 - i];
            double h = bearing(e.lat, e.lon, o.lat, o.lon);
            double diff = std::fabs(wrap180(h - want));
            if (diff < best) {
                best = diff;
                threshold = {e.lat, e.lon};
                heading = h;
            }
        }
    }
    return best < 1e9;
}

// The threshold and heading of the runway end named `name`.
bool runway_end(const nav::Airport& a, const std::string& name, Point& threshold, double& heading) {
    for (const auto& r : a.runways) {
        for (int i = 0; i < 2; ++i) {
            if (r.ends[i].name != name) continue;
            const auto& o = r.ends[1 - i];
            threshold = {r.ends[i].lat, r.ends[i].lon};
            heading = bearing(r.ends[i].lat, r.ends[i].lon, o.lat, o.lon);
            return true;
        }
    }
    return false;
}

Point pad_of(const nav::Airport& a) {
    if (!a.helipads.empty()) return {a.helipads[0].lat, a.helipads[0].lon};
    return {a.lat, a.lon};
}

}  // namespace

const char* phase_name(Phase p) {
    switch (p) {
    case Phase::Parked: return "parked";
    case Phase::Taxi: return "taxi";
    case Phase::TakeoffRoll: return "takeoff";
    case Phase::Climb: return "climb";
    case Phase::Cruise: return "cruise";
    case Phase::Descent: return "descent";
    case Phase::Approach: return "approach";
    case Phase::Rollout: return "rollout";
    case Phase::Hover: return "hover";
    }
    return "?";
}

State state() { return m().s; }
const std::vector<Touchdown>& touchdowns() { return m().touchdowns; }

void crash() {
    park();
    ++m().crashes;
    send_message(XPLM_MSG_PLANE_CRASHED, nullptr);
}

int crashes() { return m().crashes; }

void park() {
    Model& md = m();
    State& s = md.s;
    md.steps.clear();
    s.on_ground = true;
    s.alt = ground_at(s.lat, s.lon);
    s.agl = 0;
    s.ground_speed = s.vertical_speed = s.pitch = s.roll = 0;
    s.engines_running = false;
    s.throttle = 0;
    s.parking_brake = true;
    s.flaps = md.flap_target = 0;
    s.gear = 1;
    md.gear_down = true;
    s.g_load = 1;
    s.phase = Phase::Parked;
    publish();
}

void place(double lat, double lon, double elevation_m, double heading, double speed_mps, bool engines_running) {
    Model& md = m();
    State& s = md.s;
    md.steps.clear();
    world::set_reference(lat, lon);
    s.lat = lat;
    s.lon = lon;
    s.heading = std::fmod(heading + 360.0, 360.0);
    double ground = ground_at(lat, lon);
    s.vertical_speed = s.pitch = s.roll = 0;
    s.g_load = 1;
    if (elevation_m <= ground + 1.0) {
        s.on_ground = true;
        s.alt = ground;
        s.ground_speed = 0;
        s.phase = Phase::Parked;
        if (engines_running) set_engines(true);
    } else {
        s.on_ground = false;
        s.alt = elevation_m;
        s.ground_speed = std::max(0.0, speed_mps);
        set_engines(true);
        md.gear_down = !profile().retractable_gear;
        s.gear = md.gear_down ? 1 : 0;
        s.phase = Phase::Cruise;
    }
    s.agl = s.alt - ground;
    publish();
}

bool place_at_airport(const std::string& icao) {
    const nav::Airport* a = nav::airport(icao);
    if (!a) return false;
    if (!a->ramps.empty()) {
        place(a->ramps[0].lat, a->ramps[0].lon, 0, a->ramps[0].heading, 0);
    } else if (!a->runways.empty()) {
        const auto& r = a->runways[0];
        place(r.ends[0].lat, r.ends[0].lon, 0, bearing(r.ends[0].lat, r.ends[0].lon, r.ends[1].lat, r.ends[1].lon), 0);
    } else {
        Point p = pad_of(*a);
        place(p.lat, p.lon, 0, a->helipads.empty() ? 0 : a->helipads[0].heading, 0);
    }
    return true;
}

bool place_at_nearest_runway() {
    const State& s = m().s;
    std::optional<nav::Runway> best;
    double best_d = 0;
    for (const nav::Airport& a : nav::airports()) {
        if (a.runways.empty()) continue;
        const double d = dist_m(s.lat, s.lon, a.lat, a.lon);
        if (!best || d < best_d) best = a.runways[0], best_d = d;
    }
    if (!best) return false;
    const auto& e = best->ends;
    place(e[0].lat, e[0].lon, 0, bearing(e[0].lat, e[0].lon, e[1].lat, e[1].lon), 0);
    return true;
}

void engines(bool on) { push(Step(Step::Engines, on)); }
void parking_brake(bool on) { push(Step(Step::Brake, on)); }
void doors(bool open) { push(Step(Step::Doors, open)); }
void canopy(bool open) { push(Step(Step::Canopy, open)); }
void lights(const std::string& which, bool on) {
    Step st(Step::Lights, on);
    st.which = which;
    push(st);
}
void taxi(const std::vector<Point>& path, double speed_kts) {
    Step st(Step::Taxi);
    st.path = path;
    st.speed = speed_kts * kKt;
    push(st);
}
void takeoff(double heading) {
    Step st(Step::Takeoff);
    st.heading = heading;
    push(st);
}
void fly_to(double lat, double lon, double alt_m, double speed_kts) {
    Step st(Step::FlyTo);
    st.lat = lat, st.lon = lon, st.alt = alt_m, st.speed = speed_kts * kKt;
    push(st);
}
void land(double lat, double lon, double heading, double field_elevation_m) {
    Step st(Step::Land);
    st.lat = lat, st.lon = lon, st.heading = heading, st.alt = field_elevation_m;
    push(st);
}
void stop() { push(Step(Step::Stop)); }
void wait(double seconds) {
    Step st(Step::Wait);
    st.time = seconds;
    push(st);
}

bool fly_leg(const std::string& from, const std::string& to, std::string* error, const std::string& runway,
             double beside_m) {
    const nav::Airport* a = nav::airport(from);
    const nav::Airport* b = nav::airport(to);
    if (!a || !b) {
        if (error) *error = "unknown airport " + (a ? to : from);
        return false;
    }
    // The landing runway when one is asked for: its threshold and heading.
    Point asked;
    double asked_heading = 0;
    if (!runway.empty() && !runway_end(*b, runway, asked, asked_heading)) {
        if (error) *error = "no runway " + runway + " at " + to;
        return false;
    }
    const auto& sp = profile();
    State s = state();
    if (!s.on_ground || dist_m(s.lat, s.lon, a->lat, a->lon) > 3000) {
        place_at_airport(from);
        s = state();
    }
    double course = bearing(a->lat, a->lon, b->lat, b->lon);
    double elev_a = ground_at(a->lat, a->lon), elev_b = ground_at(b->lat, b->lon);

    doors(false);
    engines(true);
    lights("beacon", true);
    lights("nav", true);
    lights("taxi", true);
    parking_brake(false);
    Point thr;
    double rwy_heading = course;
    bool vertical = sp.helicopter || a->runways.empty();
    if (!vertical && pick_runway(*a, course, thr, rwy_heading)) taxi({thr});
    lights("landing", true);
    lights("strobe", true);
    takeoff(vertical ? course : rwy_heading);

    // Where the approach starts.
    Point land_at;
    double land_heading = course;
    bool vertical_in = sp.helicopter || b->runways.empty();
    if (vertical_in) land_at = pad_of(*b);
    else if (!runway.empty()) land_at = asked, land_heading = asked_heading;
    else pick_runway(*b, course, land_at, land_heading);
    if (beside_m != 0.0) land_at = destination(land_at.lat, land_at.lon, land_heading + 90.0, beside_m);
    double app_dist = vertical_in ? 2000.0 : 10000.0;
    double app_alt = elev_b + (vertical_in ? 150.0 : 15.0 + app_dist * std::tan(kGlide));
    Point app = destination(land_at.lat, land_at.lon, land_heading + 180.0, app_dist);

    double leg = dist_m(a->lat, a->lon, app.lat, app.lon);
    double ceiling = sp.helicopter ? 900 : sp.engine == aircraft::EngineKind::Jet ? 9000
                     : sp.engine == aircraft::EngineKind::Turboprop ? 5000 : 2500;
    double cruise_alt = std::max(elev_a, elev_b) + std::clamp(leg * 0.08, 600.0, ceiling);
    // Top of descent: descending at the model's rate at cruise speed.
    double slope = sp.descent_mps / cruise_speed(cruise_alt);
    // On a short leg the cruise is lower, so that the descent takes at most
    // half of it.
    cruise_alt = std::max(app_alt, std::min(cruise_alt, app_alt + slope * leg * 0.5));
    double tod_dist = (cruise_alt - app_alt) / slope;
    Point tod = destination(app.lat, app.lon, bearing(app.lat, app.lon, a->lat, a->lon), tod_dist);
    fly_to(tod.lat, tod.lon, cruise_alt);
    fly_to(app.lat, app.lon, app_alt);
    land(land_at.lat, land_at.lon, land_heading, elev_b);
    lights("landing", false);
    lights("strobe", false);
    // A helicopter stays on the pad it landed on.
    if (!vertical_in && !b->ramps.empty()) taxi({{b->ramps[0].lat, b->ramps[0].lon}});
    stop();
    lights("taxi", false);
    engines(false);
    lights("beacon", false);
    return true;
}

bool busy() { return !m().steps.empty(); }
int steps_left() { return static_cast<int>(m().steps.size()); }
void clear_steps() { m().steps.clear(); }

bool run_until_idle(double max_seconds) {
    double end = sim_time() + max_seconds;
    while (busy() && sim_time() < end) step_frame();
    return !busy();
}

}  // namespace simhost::flight
