#include "plugin/flight_recorder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "game/aircraft_records.h"
#include "XPLMDataAccess.h"
#include "XPLMProcessing.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "game/aircraft_position.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/datarefs.h"
#include "plugin/flight_phase.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_jump.h"
#include "plugin/fuel_payload.h"
#include "plugin/game_update.h"
#include "plugin/lights.h"
#include "plugin/sim_time.h"

namespace {

struct RecorderState {
    FlightSample sample;
    bool running = false;
    bool registered = false;  // FlightRecorder is a registered flight loop
    int previous_phase = 0;   // the record's phase at the end of the last pass
    bool fuel_tracking = false;
    float since_fuel_check = 0.0f;
    float since_flow_entry = 0.0f;
    bool takeoff_time_taken = false;
    bool real_weather_checked = false;
    bool night_checked = false;
};
RecorderState g_rec;

void raise_once(FlightFlag flag, int code)
{
    FlightSessionData& r = global_flight_session();
    if (r.flags[flag]) return;
    r.flags[flag] = true;
    AddFlightEvent(code, 1);
}

void check_stall(const AircraftData& a)
{
    const FlightSample& s = g_rec.sample;
    if (s.true_airspeed <= a.vskts && static_cast<double>(s.flap_ratio) < 0.1 &&
        (std::fabs(s.bank) >= 15.0f || std::fabs(s.slip) >= 0.4f))
        raise_once(FF_STALL_RAISED, EV_STALL_RISK);
}

void check_steep_bank(const AircraftData& a)
{
    if (std::fabs(g_rec.sample.bank) >= 30.0f && g_rec.sample.true_airspeed < a.dmms_speed)
        raise_once(FF_STEEP_BANK_RAISED, EV_STEEP_BANK_LOW_SPEED);
}

void check_overspeed(float speed, const AircraftData& a)
{
    if (speed > a.max_speed + 10.0f) raise_once(FF_OVERSPEED_RAISED, EV_OVERSPEED);
}

void check_extreme_bank()
{
    if (std::fabs(g_rec.sample.bank) > 60.0f) raise_once(FF_EXTREME_BANK_RAISED, EV_EXTREME_BANK);
}

void check_real_weather()
{
    if (g_rec.real_weather_checked) return;
    g_rec.real_weather_checked = true;
    if (IsRealWeatherActive()) AddFlightEvent(EV_REAL_WEATHER, 1);
}

void take_takeoff_time(FlightSessionData& r)
{
    if (g_rec.takeoff_time_taken) return;
    g_rec.takeoff_time_taken = true;
    r.takeoff_time = GetSimDateTime();
}

// Night runs from 21:00 to 04:59 local time; 23 h counts too (a one-hour
// gap in the middle of the night would rate a night flight as a day flight).
bool is_night_hour(int hour) { return hour >= 21 || hour < 5; }

void check_night(FlightSessionData& r)
{
    if (g_rec.night_checked) return;
    g_rec.night_checked = true;
    if (!is_night_hour(r.sample_time.ToLocal().tm_hour)) return;
    r.flags[FF_NIGHT_FLIGHT] = true;
    if (g_rec.sample.nav_lights) AddFlightEvent(EV_NAV_LIGHTS_NIGHT, 1);
}

void check_float_time(FlightSessionData& r, const AircraftData& a, float e)
{
    const float ceiling = a.max_weight < 60000.0f ? 3.0f : a.max_weight < 100000.0f ? 5.0f : 6.0f;
    const float h = g_rec.sample.height_agl;
    if (h > ceiling) {
        r.float_time = 0.0;
        return;
    }
    if (h > 0.15f) {
        uint8_t zone = 0, data = 0, helipad = 0;
        if (G_WRAPPER::IsOnMissionAirport(r.latitude, r.longitude, &zone, &data, &helipad)) r.float_time += e;
    }
}

void rate_float_time(const FlightSessionData& r)
{
    double limit = 0.0;
    switch (G_WRAPPER::GetDifficulty()) {
    case 1:
        limit = 5.0;
        break;
    case 2:
        limit = 10.0;
        break;
    case 3:
        limit = 4.0;
        break;
    default:
        return;
    }
    AddFlightEvent(EV_FLOAT_TIME, r.float_time < limit ? 1 : 0);
}

void touchdown_refresh()
{
    CheckNearbyAirports(true);
    RefreshAircraftModel(true, false);
}

void phase_checks(FlightSessionData& r, float e, float& interval)
{
    const AircraftData& a = global_sim_aircraft();
    const FlightSample& s = g_rec.sample;
    const bool entered = r.state != g_rec.previous_phase;
    switch (r.state) {
    case PHASE_TAXI:
        if (entered) {
            G_WRAPPER::ShowTabletForState();
            if (s.taxi_light) AddFlightEvent(EV_TAXI_LIGHT, 1);
        }
        interval = 0.25f;
        break;
    case PHASE_LIFTOFF:
        take_takeoff_time(r);
        if (entered) {
            G_WRAPPER::SetFlightStart(r.latitude, r.longitude, static_cast<float>(r.heading));
            if (s.landing_lights) AddFlightEvent(EV_LANDING_LIGHTS_TAKEOFF, 1);
        }
        break;
    case PHASE_AIRBORNE:
        take_takeoff_time(r);
        check_stall(a);
        check_real_weather();
        check_night(r);
        check_overspeed(s.yaw_string_airspeed, a);
        check_extreme_bank();
        if (s.groundspeed > 2.5f) r.max_groundspeed = std::max(r.max_groundspeed, s.groundspeed);
        break;
    case PHASE_DESCENT_LOW:
        if (s.height_agl < 454.8f) {
            check_stall(a);
            check_steep_bank(a);
        }
        check_overspeed(s.true_airspeed, a);
        check_extreme_bank();
        check_real_weather();
        break;
    case PHASE_APPROACH:
        if (s.height_agl < 200.0f) interval = 0.25f;
        if (s.height_agl < 50.0f) interval = 0.15f;
        check_steep_bank(a);
        if (entered) {
            touchdown_refresh();
            if (s.landing_lights && !r.flags[FF_LANDING_LIGHTS_AT_APPROACH]) {
                r.flags[FF_LANDING_LIGHTS_AT_APPROACH] = true;
                AddFlightEvent(EV_LANDING_LIGHTS_APPROACH, 1);
            }
        }
        check_overspeed(s.true_airspeed, a);
        check_extreme_bank();
        check_real_weather();
        if (s.height_agl < 454.8f) check_stall(a);
        if (!r.is_heli) check_float_time(r, a, e);
        break;
    case PHASE_TOUCHDOWN:
        if (entered) {
            if (!r.is_heli) rate_float_time(r);
            touchdown_refresh();
            G_WRAPPER::SetFlightEnd(s.latitude, s.longitude, s.heading, r.distance_flown);
        }
        break;
    case PHASE_ROLLOUT:
        r.standing_time_end = 0.0f;
        break;
    case PHASE_STANDING:
        r.standing_time_end = std::max(0.0f, r.standing_time_end) + e;
        r.block_timer_running = false;
        if (r.standing_time_end > 10.0f) {
            G_WRAPPER::StoreFlightData(s.latitude, s.longitude, s.engines_running ? 1 : 0, r);
            SetEvaluationStage(1);
        }
        break;
    default:
        break;
    }
}

void fuel_checks(FlightSessionData& r)
{
    AircraftData& a = global_sim_aircraft();
    if (!(a.max_fuel > 0.0f) || !g_rec.fuel_tracking || !(g_rec.since_fuel_check > 15.0f)) return;
    float total = 0.0f;
    std::vector<float> tanks;
    CheckFuelData(total, tanks);

    if (r.fuel_total > 0.0f && IsFuelJump(g_rec.since_fuel_check, total, r.fuel_total)) {
        // Fuel that appeared or vanished in flight: put the last quantities back.
        tanks = r.tank_values;
        if (XPLMDataRef ref = sim_refs().m_fuel; ref && !tanks.empty())
            XPLMSetDatavf(ref, tanks.data(), 0, static_cast<int>(tanks.size()));
        total = std::accumulate(tanks.begin(), tanks.end(), 0.0f);
        Seam<ShellWindows>::Get().ShowTabletTab(tablet_message::kFuelRestored, true);
    }
    a.tank_fuel = tanks;
    r.tank_values = tanks;
    if (r.fuel_total > total) r.fuel_used += static_cast<float>(global_abs_diff(r.fuel_total, total));
    r.fuel_total = total;
    a.act_fuel = total;
    LastFuelPlaneId() = static_cast<uint32_t>(a.plane_id);
    if (g_rec.since_flow_entry >= 300.0f) {
        r.fuel_flow_log.push_back(GetTotalFuelFlow());
        g_rec.since_flow_entry = 0.0f;
    }
    g_rec.since_fuel_check = 0.0f;
}

float recorder_pass(float e, float& interval)
{
    if (Seam<ShellGameLoop>::Get().IsPlaneChanged()) return 10.0f;
    interval = 1.0f;
    const SimDataRefs& refs = sim_refs();
    if (refs.sim_speed && XPLMGetDatai(refs.sim_speed) > 1) XPLMSetDatai(refs.sim_speed, 1);

    FlightSessionData& r = global_flight_session();
    r.sample_time = GetSimDateTime();
    // The evaluation samples afresh, but its height thresholds take the
    // last pass's height; the phase checks below see the new sample.
    EvaluateFlightPhase(g_rec.sample.height_agl, r.state, interval);
    if (ReadDataInt(refs.paused) == 1 || ReadDataInt(refs.is_in_replay) == 1) return 3.0f;

    phase_checks(r, e, interval);
    fuel_checks(r);
    if (r.block_timer_running) r.block_time += e;
    g_rec.previous_phase = r.state;
    g_rec.since_fuel_check += e;
    g_rec.since_flow_entry += e;
    return interval;
}

void unregister_loop()
{
    if (g_rec.registered) XPLMUnregisterFlightLoopCallback(FlightRecorder, nullptr);
    g_rec.registered = false;
}

}  // namespace

FlightSample& global_flight_sample() { return g_rec.sample; }

void StartFlightRecorder(const XString& depIcao, const double* depLat, const double* depLon,
                         const XString& arrIcao, const double* arrLat, const double* arrLon)
{
    FlightSessionData& r = global_flight_session();
    r.Clear();
    const AircraftData aircraft = G_WRAPPER::GetActAirplane();

    ResetFlightPhaseState();
    StopFlightTimer();
    g_rec.previous_phase = 0;

    r.icao_from = depIcao;
    r.icao_to = arrIcao;
    r.owner_id = aircraft.owner_id;
    r.plane_id = static_cast<uint32_t>(aircraft.plane_id);
    r.from_lat = depLat ? *depLat : 0.0;
    r.from_lon = depLon ? *depLon : 0.0;
    r.to_lat = arrLat ? *arrLat : 0.0;
    r.to_lon = arrLon ? *arrLon : 0.0;
    r.is_heli = aircraft.is_heli;
    r.linked_stobe_beacon = aircraft.linked_stobe_beacon;
    r.unused_double = 0.0;

    g_rec.fuel_tracking = false;
    g_rec.takeoff_time_taken = false;
    g_rec.since_fuel_check = 0.0f;
    g_rec.since_flow_entry = 0.0f;
    g_rec.real_weather_checked = false;
    g_rec.night_checked = false;

    unregister_loop();
    XPLMRegisterFlightLoopCallback(FlightRecorder, -1.0f, nullptr);
    g_rec.registered = true;
    g_rec.running = true;
}

void StopFlightRecorder()
{
    unregister_loop();
    g_rec.sample = FlightSample();
    g_rec.fuel_tracking = false;
    SetGameClockHold(false);
    g_rec.running = false;
}

void ResetFlightRecorderState()
{
    unregister_loop();
    g_rec = RecorderState();
    ResetFlightPhaseState();
}

bool IsFlightRecorderRunning() { return g_rec.running; }

bool IsFuelTrackingActive() { return g_rec.fuel_tracking; }

float FlightRecorder(float sinceLastCall, float, int, void*)
{
    float interval = 1.0f;
    try {
        return recorder_pass(sinceLastCall, interval);
    } catch (const ErrorList&) {
        // Logged where it was made.
    } catch (...) {
        error_log_write(2001271812, global_get_text(1) + "FlightRecorder(...)");
    }
    return interval;
}

void SampleFlightData(FlightSample& s, float interval)
{
    const SimDataRefs& refs = sim_refs();
    AircraftData& a = global_sim_aircraft();
    FlightSessionData& r = global_flight_session();
    const bool wasRunning = s.engines_running;

    s.latitude = static_cast<float>(ReadDataDouble(refs.latitude));
    s.longitude = static_cast<float>(ReadDataDouble(refs.longitude));
    s.precipitation = ReadDataFloat(refs.precip_on_aircraft);
    s.sink_rate = -ReadDataFloat(refs.vh_ind);
    s.heading = ReadDataFloat(refs.mag_psi);
    s.height_agl = ReadDataFloat(refs.y_agl);
    s.elevation = static_cast<float>(ReadDataDouble(refs.elevation));
    s.bank = ReadDataFloat(refs.phi);
    s.flap_ratio = ReadDataFloat(refs.flap_setting);
    s.slip = ReadDataFloat(refs.slip);
    s.true_airspeed = static_cast<float>(global_ms_to_kt(ReadDataFloat(refs.true_airspeed)));
    s.yaw_string_airspeed = ReadDataFloat(refs.yaw_string_airspeed);
    s.groundspeed = static_cast<float>(global_round(ReadDataFloat(refs.groundspeed), 2));
    s.engines_running = GetTotalFuelFlow() * 100.0 >= 0.1;
    GetLightSwitches(&s.beacon, &s.strobes, &s.landing_lights, &s.nav_lights, &s.taxi_light);
    s.on_ground = ReadDataInt(refs.onground_any) != 0 || s.height_agl <= 0.15f;
    G_WRAPPER::TrySetAircraftPosition({s.latitude, s.longitude, s.heading});

    if (!a.linked_stobe_beacon) {
        s.beacon = s.beacon && a.has_beacon;
        s.strobes = s.strobes && a.has_strobes;
    }
    if (s.engines_running && !wasRunning) {
        if (s.beacon) AddFlightEvent(EV_BEACON_AT_ENGINE_START, 1);
        if (a.max_fuel > 0.0f) {
            RefeshFuelData(true, 0.0f);
            r.fuel_at_engine_start = a.act_fuel;
        }
    } else if (!s.engines_running && wasRunning && a.max_fuel > 0.0f) {
        CheckFuelData(a.act_fuel, a.tank_fuel);
        RefeshFuelData(true, interval);
    }
    if (a.max_fuel > 0.0f) {
        if (!s.engines_running && s.on_ground) {
            g_rec.fuel_tracking = false;
        } else {
            r.tank_values = a.tank_fuel;
            g_rec.fuel_tracking = true;
        }
    }
}

bool IsRealWeatherActive()
{
    if (global_get_xp_version() >= 12000) return true;
    const SimDataRefs& refs = sim_refs();
    return ReadDataInt(refs.use_real_weather) >= 1 || ReadDataInt(refs.download_real_weather) >= 1 ||
           ReadDataInt(refs.has_real_weather) >= 1;
}

float GetStartYAgl()
{
    if (g_rec.sample.height_agl != 0.0f) return g_rec.sample.height_agl;
    g_rec.sample.height_agl = ReadDataFloat(sim_refs().y_agl);
    return g_rec.sample.height_agl;
}

bool CheckStallAttitude(FlightSessionData& record)
{
    if (g_rec.sample.flap_ratio < 0.1f && (std::fabs(g_rec.sample.bank) >= 15.0f || std::fabs(g_rec.sample.slip) >= 0.4f)) {
        record.flags[FF_STALL_RAISED] = true;
        AddFlightEvent(EV_STALL_RISK, 1);
    }
    return true;
}

namespace {
void recorder_dirty(std::vector<std::string>& dirty)
{
    const RecorderState& r = g_rec;
    const FlightSample& s = r.sample;
    if (s.latitude != 0.0 || s.longitude != 0.0 || s.heading != 0.0f || s.elevation != 0.0f || s.groundspeed != 0.0f ||
        s.height_agl != 0.0f || s.engines_running || s.on_ground)
        dirty.emplace_back("flight sample");
    if (r.running || r.registered || r.previous_phase != 0 || r.fuel_tracking || r.since_fuel_check != 0.0f ||
        r.since_flow_entry != 0.0f || r.takeoff_time_taken || r.real_weather_checked || r.night_checked)
        dirty.emplace_back("recorder");
}
}  // namespace
namespace {
// The flight phase registers its own reset.
void reset_recorder_own()
{
    unregister_loop();
    g_rec = RecorderState();
}
}  // namespace
ZL_REGISTER_RESET("flight recorder", ResetLayer::Plugin, reset_recorder_own, recorder_dirty)
