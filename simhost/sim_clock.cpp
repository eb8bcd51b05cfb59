// The simulator's clocks: zulu time runs with the frames (or follows the
// computer's UTC clock), local time is derived from it and the aircraft's
// longitude.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

constexpr const char* kZulu = "sim/time/zulu_time_sec";
constexpr const char* kLocal = "sim/time/local_time_sec";
constexpr const char* kLongitude = "sim/flightmodel/position/longitude";
constexpr double kDay = 86400.0;

struct ClockState {
    // Times of day are single precision in the simulator; zulu is counted in
    // double here so that it does not drift, and taken over when written.
    double zulu = 0.0;
    float seen = -1.0f;
    bool start_pending = false;  // the first frame sets the local time at start
    bool deriving = false;       // local time is being written from zulu
    std::function<double()> system_utc;
};

ClockState& clock_state() {
    static ClockState c;
    return c;
}

double wrap_day(double seconds) {
    double v = std::fmod(seconds, kDay);
    return v < 0.0 ? v + kDay : v;
}

double offset_seconds() {
    return 3600.0 * utc_offset_hours(has_dataref(kLongitude) ? get_double(kLongitude) : 0.0);
}

double system_utc_seconds() {
    if (clock_state().system_utc) return clock_state().system_utc();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void derive_local() {
    ClockState& c = clock_state();
    if (c.deriving || !has_dataref(kLocal)) return;
    c.deriving = true;
    set_float(kLocal, static_cast<float>(wrap_day(get_float(kZulu) + offset_seconds())));
    c.deriving = false;
}

// A host write of local time: zulu moves so that local reads it.
void local_written() {
    if (clock_state().deriving) return;
    set_float(kZulu, static_cast<float>(wrap_day(get_float(kLocal) - offset_seconds())));
}

}  // namespace

int utc_offset_hours(double longitude) { return static_cast<int>(std::lround(longitude / 15.0)); }

void set_system_clock(std::function<double()> utc_seconds) { clock_state().system_utc = std::move(utc_seconds); }

namespace detail {

void install_clock_rules() {
    clock_state() = ClockState{};
    set_host_rule(kZulu, derive_local);
    set_host_rule(kLocal, local_written);
    if (has_dataref(kLongitude)) set_host_rule(kLongitude, derive_local);
    set_float(kZulu, static_cast<float>(wrap_day(config().local_time_at_start - offset_seconds())));
}

void update_clock_datarefs() {
    if (!has_dataref(kZulu)) return;
    ClockState& c = clock_state();
    set_float("sim/time/total_running_time_sec", static_cast<float>(sim_time()));
    const float now = get_float(kZulu);
    if (frame_count() == 0) {  // init
        c.zulu = now;
        c.seen = now;
        c.start_pending = true;
        return;
    }
    if (now != c.seen) {
        c.zulu = now;
        c.start_pending = false;
    }
    if (c.start_pending) {
        c.start_pending = false;
        c.zulu = wrap_day(config().local_time_at_start - offset_seconds());
    }
    if (get_int("sim/time/paused") == 0) {
        const double dt = config().frame_seconds * std::max(1, get_int("sim/time/sim_speed"));
        c.zulu = get_int("sim/time/use_system_time") == 1 ? wrap_day(system_utc_seconds())
                                                          : wrap_day(c.zulu + dt);
        set_float("sim/time/total_flight_time_sec",
                  get_float("sim/time/total_flight_time_sec") + static_cast<float>(dt));
    }
    set_float(kZulu, static_cast<float>(c.zulu));
    c.seen = get_float(kZulu);
}

}  // namespace detail
}  // namespace simhost
