#include "plugin/flight_phase.h"

#include <algorithm>
#include <cstdint>

#include "core/clock.h"
#include "core/geo.h"
#include "core/reset_registry.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/game_update.h"
#include "plugin/sim_time.h"

namespace {

constexpr int64_t kNsPerSecond = 1000000000;

// Everything the evaluation keeps between passes; the recorder's start
// resets it.
struct PhaseState {
    int stage = 0;
    float highest = 0.0f;  // highest height of the evaluation
    int touch_and_go = 0;  // 3 after a bounce from stage 3
    int64_t takeoff_stamp = 0;
    int64_t strobe_stamp = 0;
    bool landing_evaluated = false;
    double left_lat = 0.0, left_lon = 0.0;      // where the runway was left
    double window_lat = 0.0, window_lon = 0.0;  // where the strobe window opened
    bool window_open = false;
    std::vector<RunwaySample> roll;
    std::vector<RunwaySample> landing;
};
PhaseState g_phase;

struct PositionCheck {
    bool on_runway = false;
    bool zone = false;
    bool data = false;
    bool helipad = false;
};

PositionCheck check_position(double lat, double lon)
{
    uint8_t zone = 0, data = 0, helipad = 0;
    PositionCheck c;
    c.on_runway = G_WRAPPER::IsOnMissionAirport(lat, lon, &zone, &data, &helipad);
    c.zone = zone != 0;
    c.data = data != 0;
    c.helipad = helipad != 0;
    return c;
}

double seconds_since(int64_t stamp) { return static_cast<double>(zclock::SteadyNs() - stamp) / kNsPerSecond; }

void clear_strobe_positions()
{
    g_phase.left_lat = g_phase.left_lon = 0.0;
    g_phase.window_lat = g_phase.window_lon = 0.0;
}

RunwaySample sample_entry(float height, const PositionCheck& pos, bool runwayData)
{
    const FlightSessionData& r = global_flight_session();
    RunwaySample s;
    s.groundspeed = r.groundspeed;
    s.height = height;
    s.sink_rate = r.sink_rate;
    s.in_zone = pos.zone;
    s.on_runway = pos.on_runway;
    s.runway_data = runwayData;
    s.on_ground = global_flight_sample().on_ground;
    return s;
}

void stage_one(float height, int& phase, float& interval)
{
    FlightSessionData& r = global_flight_session();
    const FlightSample& s = global_flight_sample();
    phase = s.engines_running ? PHASE_ENGINES_ON : PHASE_ENGINES_OFF;
    const bool taxiing = r.is_heli ? s.groundspeed > 2.5f && 0.2 < height && height < 7.62
                                   : s.groundspeed > 2.0f;
    if (taxiing) {
        phase = PHASE_TAXI;
        interval = 0.25f;
        r.block_timer_running = true;
    }

    bool runwayData = false, onRunway = false;
    RecordTakeoffRollSample(height, runwayData, onRunway);

    if (height >= 5.0f) {
        if (!r.flags[FF_LIFTED_OFF]) {
            SetGameClockHold(true);
            g_phase.takeoff_stamp = zclock::SteadyNs();
            r.flags[FF_TOOK_OFF_WITHOUT_RUNWAY] = !runwayData;
            r.block_timer_running = true;
            r.flags[FF_LIFTED_OFF] = true;
            r.flags[FF_NEARBY_REFRESHED] = false;
        }
        phase = PHASE_LIFTOFF;
        if (seconds_since(g_phase.takeoff_stamp) >= 10.0 && height > 20.0f) {
            EvaluateTakeoffRoll();
            g_phase.stage = 2;
            g_phase.touch_and_go = 0;
            clear_strobe_positions();
            r.flags[FF_STOPPED_AFTER_TOUCHDOWN] = false;
            global_flight_sample().on_runway = false;
            g_phase.window_open = false;
        }
    } else {
        if (g_phase.touch_and_go == 3) g_phase.stage = 2;
        if (runwayData) CheckRunwayStrobes(onRunway, height, true, s.groundspeed);
    }
}

void stage_two(float height, int& phase, float& interval)
{
    FlightSessionData& r = global_flight_session();
    r.distance_flown += global_get_distance(r.prev_latitude, r.prev_longitude, r.latitude, r.longitude);
    phase = PHASE_AIRBORNE;
    if (g_phase.highest > height && height < 304.8f) phase = PHASE_DESCENT_LOW;
    if (height < 152.0f && g_phase.highest > 152.0f) phase = PHASE_APPROACH;

    if (height < 1000.0f && !r.flags[FF_NEARBY_REFRESHED]) {
        CheckNearbyAirports(true);
        r.flags[FF_NEARBY_REFRESHED] = true;
    }
    if (height >= 20.0f) return;
    RecordLandingSample(height);
    if (height <= 10.0f) interval = 0.15f;
    if (!global_flight_sample().on_ground) return;
    r.landing_time = GetSimDateTime();
    phase = PHASE_TOUCHDOWN;
    g_phase.stage = 3;
    r.flags[FF_TOUCHED_DOWN] = true;
    r.flags[FF_CLEAR_OF_RUNWAY] = true;
    r.landing_samples_closed = false;
    g_phase.landing_evaluated = false;
    r.runway_dwell_time = 0.0f;
    r.standing_time = 0.0f;
    r.standing_time_end = 0.0f;
    // The next nearby-airport check searches again.
    RefreshTimerState().nearby = 60.0f;
}

void stage_three(float height, int& phase, float& interval)
{
    FlightSessionData& r = global_flight_session();
    FlightSample& s = global_flight_sample();
    interval = 1.0f;
    if (height >= 5.0f) {
        g_phase.stage = 1;
        g_phase.touch_and_go = 3;
    } else {
        g_phase.touch_and_go = 0;
    }

    r.flags[FF_CLEAR_OF_RUNWAY] = true;
    const PositionCheck pos = check_position(r.latitude, r.longitude);
    if (pos.on_runway) {
        r.flags[FF_CLEAR_OF_RUNWAY] = false;
        if (!r.is_heli && !G_WRAPPER::CheckPositionAgainstMission(r.latitude, r.longitude))
            r.flags[FF_CLEAR_OF_RUNWAY] = true;
    }
    r.flags[FF_LANDED_AT_HELIPAD] = pos.helipad;
    if (pos.data || pos.helipad) CheckRunwayStrobes(pos.on_runway, height, false, s.groundspeed);

    if (r.groundspeed < 1.5f) r.flags[FF_STOPPED_AFTER_TOUCHDOWN] = true;
    if (r.flags[FF_STOPPED_AFTER_TOUCHDOWN] && !r.flags[FF_CLEAR_OF_RUNWAY]) {
        r.runway_dwell_time += interval;
        if (r.runway_dwell_time >= 180.0f) r.flags[FF_CLEAR_OF_RUNWAY] = true;
    }

    if (!r.is_heli && !r.flags[FF_STOPPED_AFTER_TOUCHDOWN] && !r.flags[FF_CLEAR_OF_RUNWAY] &&
        !r.landing_samples_closed && r.groundspeed > 20.0f)
        RecordLandingSample(height);
    else
        r.landing_samples_closed = true;

    if (r.is_heli || r.flags[FF_CLEAR_OF_RUNWAY]) {
        if (s.on_runway) {
            g_phase.left_lat = r.latitude;
            g_phase.left_lon = r.longitude;
            s.on_runway = false;
        }
        if (r.groundspeed > 1.0f) {
            r.standing_time = 0.0f;
            phase = PHASE_ROLLOUT;
        } else {
            r.standing_time = std::max(0.0f, r.standing_time) + interval;
            if (r.standing_time >= 10.0f) {
                if (!g_phase.landing_evaluated) {
                    g_phase.landing_evaluated = true;
                    EvaluateLanding();
                }
                phase = PHASE_STANDING;
            } else {
                phase = PHASE_ROLLOUT;
            }
        }
    }
    g_phase.highest = 0.0f;
}

bool more_than(size_t part, size_t whole, int percent) { return part * 100 > whole * percent; }

}  // namespace

void EvaluateFlightPhase(float height, int& phase, float& interval)
{
    FlightSample& s = global_flight_sample();
    SampleFlightData(s, interval);
    FlightSessionData& r = global_flight_session();
    r.groundspeed = s.groundspeed;
    r.true_airspeed = s.true_airspeed;
    r.yaw_string_airspeed = s.yaw_string_airspeed;
    r.heading = s.heading;
    r.elevation = s.elevation;
    r.height_agl = s.height_agl;
    r.sink_rate = s.sink_rate;
    r.latitude = s.latitude;
    r.longitude = s.longitude;
    if (g_phase.highest == 0.0f || g_phase.highest < height) g_phase.highest = height;
    r.flags[FF_ENGINES_RUNNING] = s.engines_running;
    r.precip_max = std::max(r.precip_max, s.precipitation);

    switch (g_phase.stage) {
    case 0:
        g_phase.stage = 1;
        break;
    case 1:
        stage_one(height, phase, interval);
        break;
    case 2:
        stage_two(height, phase, interval);
        break;
    case 3:
        stage_three(height, phase, interval);
        break;
    default:
        break;
    }
    r.prev_latitude = r.latitude;
    r.prev_longitude = r.longitude;
}

void RecordTakeoffRollSample(float height, bool& runwayData, bool& onRunway)
{
    FlightSessionData& r = global_flight_session();
    runwayData = false;
    onRunway = false;
    if (r.groundspeed < 20.0f) {
        g_phase.roll.clear();
        return;
    }
    const PositionCheck pos = check_position(r.latitude, r.longitude);
    runwayData = pos.data;
    onRunway = pos.on_runway;
    if (pos.data && ((!r.is_heli && height <= 1.5f) || (r.is_heli && height <= 10.0f)))
        g_phase.roll.push_back(sample_entry(height, pos, false));
}

void EvaluateTakeoffRoll()
{
    if (g_phase.roll.empty()) return;
    FlightSessionData& r = global_flight_session();
    const size_t n = g_phase.roll.size();
    const size_t onRunway = std::count_if(g_phase.roll.begin(), g_phase.roll.end(), [](const RunwaySample& s) { return s.on_runway; });
    const size_t inZone = std::count_if(g_phase.roll.begin(), g_phase.roll.end(), [](const RunwaySample& s) { return s.in_zone; });
    if (more_than(onRunway, n, 60)) {
        r.flags[FF_TAKEOFF_ON_RUNWAY] = true;
        AddFlightEvent(EV_TAKEOFF_ON_RUNWAY, 1);
    }
    if (more_than(inZone, n, 60)) AddFlightEvent(EV_TAKEOFF_IN_ZONE, 1);
    if (r.is_heli) {
        const PositionCheck pos = check_position(r.latitude, r.longitude);
        if (pos.helipad) {
            r.flags[FF_HELI_DEPARTURE_HELIPAD] = true;
            AddFlightEvent(EV_HELI_DEPARTURE_HELIPAD, 1);
            if (pos.zone) AddFlightEvent(EV_HELI_DEPARTURE_ZONE, 1);
        }
    }
}

void RecordLandingSample(float height)
{
    FlightSessionData& r = global_flight_session();
    const PositionCheck pos = check_position(r.latitude, r.longitude);
    if (!pos.data) return;
    if (height > 5.0f) {
        g_phase.landing.clear();
        return;
    }
    if (!r.is_heli && !(r.groundspeed > 20.0f)) return;
    g_phase.landing.push_back(sample_entry(height, pos, true));
    if (global_flight_sample().on_ground) {
        r.flags[FF_LANDED_WITHOUT_RUNWAY] = false;
        r.touchdown_lat = r.latitude;
        r.touchdown_lon = r.longitude;
    }
}

void EvaluateLanding()
{
    FlightSessionData& r = global_flight_session();
    r.flags[FF_LANDING_ON_RUNWAY] = false;
    r.flags[FF_LANDING_IN_ZONE] = false;
    if (g_phase.landing.empty()) return;
    for (int code : {EV_LANDING_ON_RUNWAY, EV_LANDING_IN_ZONE, EV_HELI_LANDING_HELIPAD, EV_HELI_LANDING_ZONE})
        RemoveFlightEvent(code);

    size_t count = 0, onRunway = 0, inZone = 0;
    bool anyData = false, wasOnRunway = false;
    std::vector<float> airborne;
    for (const RunwaySample& s : g_phase.landing) {
        if (!s.on_runway && wasOnRunway) break;
        wasOnRunway = s.on_runway;
        ++count;
        onRunway += s.on_runway;
        inZone += s.in_zone;
        anyData = anyData || s.runway_data;
        if (!s.on_ground) airborne.push_back(s.sink_rate);
    }

    double sum = 0.0;
    int taken = 0;
    for (auto it = airborne.rbegin(); it != airborne.rend() && taken < 5; ++it) {
        if (*it > 0.0f) {
            sum += *it;
            ++taken;
        }
    }

    if (anyData) {
        if (!(r.is_heli && G_WRAPPER::GetNoHeliRunwayCalc())) {
            if (more_than(onRunway, count, 50)) {
                r.flags[FF_LANDING_ON_RUNWAY] = true;
                AddFlightEvent(EV_LANDING_ON_RUNWAY, 1);
            }
            if (more_than(inZone, count, 10)) {
                r.flags[FF_LANDING_IN_ZONE] = true;
                AddFlightEvent(EV_LANDING_IN_ZONE, 1);
            }
        }
        if (r.is_heli) {
            const PositionCheck pos = check_position(r.latitude, r.longitude);
            if (pos.helipad) {
                r.flags[FF_HELI_LANDING_HELIPAD] = true;
                AddFlightEvent(EV_HELI_LANDING_HELIPAD, 1);
                if (pos.zone) AddFlightEvent(EV_HELI_LANDING_ZONE, 1);
            }
        }
    }

    if (taken > 0) {
        const double rate = sum / taken;
        double high = 0.0, low = 0.0;
        bool known = true;
        switch (G_WRAPPER::GetDifficulty()) {
        case 1:
            high = 3.5, low = 2.6;
            break;
        case 2:
            high = 4.5, low = 3.0;
            break;
        case 3:
            high = 2.5, low = 1.6;
            break;
        default:
            known = false;
        }
        if (known) {
            RemoveFlightEvent(EV_TOUCHDOWN_RATE);
            AddFlightEvent(EV_TOUCHDOWN_RATE, rate > high ? 0 : rate > low ? 1 : 2);
        }
    }
    r.flags[FF_LANDING_RATED] = true;
}

void CheckRunwayStrobes(bool onRunway, float height, bool beforeTakeoff, float groundspeed)
{
    FlightSessionData& r = global_flight_session();
    FlightSample& s = global_flight_sample();
    if (r.linked_stobe_beacon) return;
    if (r.is_heli) {
        if (!(groundspeed > 5.0f && height > 0.2f && height < 10.0f)) return;
    } else if (!s.on_ground) {
        return;
    }
    const int onRunwayEvent = beforeTakeoff ? EV_STROBES_RUNWAY_BEFORE_TAKEOFF : EV_STROBES_RUNWAY_AFTER_LANDING;
    if (onRunway) {
        s.on_runway = true;
        if (g_phase.window_open && global_get_distance(r.latitude, r.longitude, g_phase.window_lat, g_phase.window_lon) < 0.15) {
            g_phase.window_open = false;
            RemoveFlightEvent(EV_STROBES_TAXI_AWAY);
        }
        if (s.strobes) {
            s.strobes_on_runway = true;
            AddFlightEvent(onRunwayEvent, 1);
        } else {
            s.strobes_on_runway = false;
            RemoveFlightEvent(onRunwayEvent);
        }
        return;
    }
    if (s.on_runway) {
        g_phase.left_lat = r.latitude;
        g_phase.left_lon = r.longitude;
        if (beforeTakeoff) RemoveFlightEvent(EV_STROBES_RUNWAY_BEFORE_TAKEOFF);
        if (s.strobes_on_runway)
            AddFlightEvent(EV_STROBES_RUNWAY_LEFT, 1);
        else
            RemoveFlightEvent(EV_STROBES_RUNWAY_LEFT);
        s.on_runway = false;
        s.strobes_on_runway = false;
        r.flags[FF_RUNWAY_LEFT] = true;
        return;
    }
    if (!g_phase.window_open && s.strobes && groundspeed > 5.0f &&
        global_get_distance(r.latitude, r.longitude, g_phase.left_lat, g_phase.left_lon) > 0.15) {
        g_phase.window_open = true;
        g_phase.window_lat = r.latitude;
        g_phase.window_lon = r.longitude;
        g_phase.strobe_stamp = zclock::SteadyNs();
        AddFlightEvent(EV_STROBES_TAXI_AWAY, 1);
    } else if (g_phase.window_open && seconds_since(g_phase.strobe_stamp) < 15.0 && !s.strobes) {
        g_phase.window_open = false;
        RemoveFlightEvent(EV_STROBES_TAXI_AWAY);
    }
}

void ResetFlightPhaseState() { g_phase = PhaseState(); }

int GetEvaluationStage() { return g_phase.stage; }
void SetEvaluationStage(int stage) { g_phase.stage = stage; }
const std::vector<RunwaySample>& TakeoffRollSamples() { return g_phase.roll; }
const std::vector<RunwaySample>& LandingSamples() { return g_phase.landing; }

namespace {
void phase_dirty(std::vector<std::string>& dirty) {
    const PhaseState& p = g_phase;
    if (p.stage != 0 || p.highest != 0.0f || p.touch_and_go != 0 || p.takeoff_stamp != 0 || p.strobe_stamp != 0 ||
        p.landing_evaluated || p.left_lat != 0.0 || p.left_lon != 0.0 || p.window_lat != 0.0 || p.window_lon != 0.0 ||
        p.window_open || !p.roll.empty() || !p.landing.empty())
        dirty.emplace_back("flight phase");
}
}  // namespace
ZL_REGISTER_RESET("flight phase", ResetLayer::Plugin, ResetFlightPhaseState, phase_dirty)
