// The flight recorder: a flight loop that follows one leg from engine start
// to standing still after landing, samples the aircraft, rates what the
// pilot does into the running flight's record and tells the game driver of
// taxi start, take-off, landing and the end of the flight. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "plugin/recorder_status.h"

// The current sample of the simulator's flight data.
struct FlightSample {
    double latitude = 0.0;
    double longitude = 0.0;
    float precipitation = 0.0f;
    float sink_rate = 0.0f;  // m/s, positive when descending
    float heading = 0.0f;    // magnetic
    float height_agl = 0.0f;
    float elevation = 0.0f;
    float bank = 0.0f;
    float flap_ratio = 0.0f;
    float slip = 0.0f;
    float true_airspeed = 0.0f;  // knots
    float yaw_string_airspeed = 0.0f;
    float groundspeed = 0.0f;  // m/s
    bool engines_running = false;
    bool beacon = false;
    bool landing_lights = false;
    bool nav_lights = false;
    bool strobes = false;
    bool taxi_light = false;
    bool on_ground = false;
    bool on_runway = false;          // at the last strobe check
    bool strobes_on_runway = false;  // strobes were on while on the runway
};
FlightSample& global_flight_sample();

// Starts following a leg (null coordinates read as 0).
void StartFlightRecorder(const XString& depIcao, const double* depLat, const double* depLon,
                         const XString& arrIcao, const double* arrLat, const double* arrLon);
void StopFlightRecorder();
// Back to the state before the first start (flight loop unregistered, the
// phase evaluation reset too); the record and the game clock are left alone.
void ResetFlightRecorderState();

float FlightRecorder(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);

// Refreshes the sample and handles engine start and stop.
void SampleFlightData(FlightSample& sample, float interval);
bool IsRealWeatherActive();
// The sample's height above ground, read from the simulator when still 0.
float GetStartYAgl();
// Flaps up and banked or slipping: raises the stall-risk event. True.
bool CheckStallAttitude(FlightSessionData& record);
