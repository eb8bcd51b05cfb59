// The running flight's record, its rated events with their definition
// table, and the whole-second flight timer. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

// One row of the event definition table.
struct FlightEventDef {
    FlightEventDef() = default;
    FlightEventDef(uint32_t code, uint8_t helipad, uint8_t reverseFlag, uint32_t maxPoints,
                   uint8_t helicopters, uint32_t textId);

    uint32_t rating_type = 0;
    uint8_t helipad = 0;
    uint8_t reverse = 0;  // the event counts against the flight
    uint32_t max_points = 0;
    uint8_t for_helicopters = 0;
    Int_COLOR color;
    uint32_t text_id = 0;
    XString text;
    uint32_t extra_1 = 0;
    XString text_2;
    XString text_3;
    uint32_t extra_2 = 0;
    uint32_t extra_3 = 0;
};

// Event codes raised by the recorder and the phase evaluation.
enum FlightEventCode : int {
    EV_BEACON_AT_ENGINE_START = 1,
    EV_TAXI_LIGHT = 2,
    EV_LANDING_LIGHTS_TAKEOFF = 3,
    EV_TAKEOFF_ON_RUNWAY = 4,
    EV_TAKEOFF_IN_ZONE = 5,
    EV_LANDING_LIGHTS_APPROACH = 6,
    EV_STALL_RISK = 7,
    EV_LANDING_ON_RUNWAY = 9,
    EV_LANDING_IN_ZONE = 10,
    EV_REAL_WEATHER = 13,
    EV_STEEP_BANK_LOW_SPEED = 14,
    EV_EXTREME_BANK = 16,
    EV_TOUCHDOWN_RATE = 19,
    EV_HELI_DEPARTURE_HELIPAD = 20,
    EV_HELI_DEPARTURE_ZONE = 21,
    EV_HELI_LANDING_HELIPAD = 22,
    EV_HELI_LANDING_ZONE = 23,
    EV_OVERSPEED = 24,
    EV_NAV_LIGHTS_NIGHT = 27,
    EV_STROBES_TAXI_AWAY = 28,
    EV_STROBES_RUNWAY_BEFORE_TAKEOFF = 29,
    EV_STROBES_RUNWAY_LEFT = 30,
    EV_STROBES_RUNWAY_AFTER_LANDING = 31,
    EV_FLOAT_TIME = 32,
    EV_PLACEHOLDER = 1500,
};

// The definition table: 28 rows and a closing row of code 0.
constexpr int kFlightEventDefRows = 28;
const FlightEventDef* FlightEventDefs();

// The running flight's record (built at load).
FlightSessionData& global_flight_session();
// An empty record and the timer stopped (plug-in start and stop).
void ResetFlightSessionState();

void GetFlightSessionData(FlightSessionData& out);
std::vector<FlightEvent> GetFlightSessionList();
// Updates the points of an event already raised, else appends it (an event
// that does not apply to helicopters is dropped for a helicopter).
void AddFlightEvent(int code, int points);
// Removes the first event of that code.
void RemoveFlightEvent(int code);
// The first row of that code, or an empty definition.
FlightEventDef GetFlightEventDef(uint32_t code);

// Flight timer of whole seconds.
void StartFlightTimer();
void StopFlightTimer();
bool IsFlightTimerRunning();
int32_t GetFlightTimerSeconds();
void AddFlightTimerSeconds(float seconds);
