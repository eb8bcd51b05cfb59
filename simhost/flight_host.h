// A small kinematic flight model of the user aircraft, steered by steps
// that tests and scripts queue. Each frame it moves the aircraft, burns
// fuel and publishes the simulator's position, motion, engine, switch and
// weight data references.
#pragma once

#include <string>
#include <vector>

namespace simhost::flight {

enum class Phase { Parked, Taxi, TakeoffRoll, Climb, Cruise, Descent, Approach, Rollout, Hover };
const char* phase_name(Phase p);

struct State {
    double lat = 0, lon = 0, alt = 0;  // degrees, metres above sea level
    double heading = 0;                // true degrees
    double ground_speed = 0;           // m/s
    double vertical_speed = 0;         // m/s, up positive
    double pitch = 0, roll = 0;        // degrees
    double agl = 0;                    // metres above the ground
    bool on_ground = true;
    bool engines_running = false;
    double throttle = 0;
    double flaps = 0, gear = 1;  // deployed ratios
    bool parking_brake = true;
    double g_load = 1;
    double fuel_kg = 0;
    Phase phase = Phase::Parked;
};
State state();

struct Touchdown {
    double vertical_speed = 0;  // m/s (negative: descending)
    double ground_speed = 0;    // m/s
    double g_load = 1;
    double lat = 0, lon = 0;
};
// Touchdowns since init, oldest first.
const std::vector<Touchdown>& touchdowns();

// Puts the aircraft at rest on the ground where it is, engines off,
// parking brake set, steps dropped (after an aircraft load).
void park();
// The aircraft crashes (as it does on touching down faster than 10 m/s):
// it is parked where it is and the plug-ins get the plane-crashed message.
void crash();
int crashes();
// Moves the aircraft; below the ground (or within 1 m of it) it stands on
// the ground, else it flies level at the speed. The local reference point
// moves there.
// With engines_running they run on the ground too (as XPLMPlaceUserAtLocation
// starts the user).
void place(double lat, double lon, double elevation_m, double heading, double speed_mps,
           bool engines_running = false);
// At the airport's first ramp start, else at its first runway's threshold
// (heliports: the first helipad). False for an unknown airport.
bool place_at_airport(const std::string& icao);
// At the threshold of the first runway of the airport nearest to the
// aircraft, as XPLMSetUsersAircraft places the user. False (the aircraft
// stays) when no known airport has a runway.
bool place_at_nearest_runway();

// Steps, run one after the other.
void engines(bool on);
void parking_brake(bool on);
void doors(bool open);
void canopy(bool open);
// Light switches: "beacon", "nav", "strobe", "landing", "taxi" or "all".
void lights(const std::string& which, bool on);
struct Point {
    double lat = 0, lon = 0;
};
void taxi(const std::vector<Point>& path, double speed_kts = 15);
// Take-off along the heading (from where the aircraft stands); a helicopter
// lifts off vertically. Ends 300 m above the ground (helicopters 60 m).
void takeoff(double heading);
// Flies to a point, changing altitude so as to arrive at alt_m.
void fly_to(double lat, double lon, double alt_m, double speed_kts = 0);
// Approach, touchdown and roll-out on a runway from its threshold along the
// heading (a helicopter descends vertically onto the point).
void land(double lat, double lon, double heading, double field_elevation_m);
// Brakes to a stop and sets the parking brake.
void stop();
void wait(double seconds);
// A whole leg between two airports: start-up, taxi, take-off, climb,
// cruise, descent, landing, taxi in and shut-down. False (nothing queued)
// for an unknown airport. Places the aircraft at `from` when it is not
// there. It lands on the runway end named `runway` of `to` when one is
// given (false for a name `to` lacks), else on the end nearest its course;
// `beside_m` moves the approach and the touchdown that far to the right of
// the runway's centre line (a landing beside the runway).
bool fly_leg(const std::string& from, const std::string& to, std::string* error = nullptr,
             const std::string& runway = "", double beside_m = 0.0);

// Frame step of the host while the model flies en route: a fly-to step more
// than 300 m above the ground, where it needs few frames. Take-off, approach,
// landing and the ground keep the host's own step, which comes back when the
// aircraft leaves the en-route part. 0 (the default after init()) keeps the
// host's step throughout.
void set_cruise_frame_seconds(double seconds);

bool busy();         // steps remain
int steps_left();
void clear_steps();  // drops every step; the aircraft keeps its motion

// Runs frames until the steps are done or max_seconds of simulated time
// have passed; returns whether they were done.
bool run_until_idle(double max_seconds);

}  // namespace simhost::flight
