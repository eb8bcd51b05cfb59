#include "plugin/flight_session.h"
#include "core/reset_registry.h"

#include <algorithm>

namespace {

FlightEventDef g_defs[kFlightEventDefRows + 1] = {
    {1, 0, 0, 1, 1, 410},    {2, 0, 0, 1, 1, 411},    {29, 0, 0, 1, 1, 1074},
    {30, 0, 0, 1, 1, 1075},  {3, 0, 0, 1, 1, 412},    {27, 0, 0, 1, 1, 1061},
    {6, 0, 0, 1, 1, 416},    {31, 0, 0, 1, 1, 1077},  {1500, 0, 0, 0, 1, 0},
    {13, 0, 0, 1, 1, 497},   {1500, 0, 0, 0, 1, 0},   {19, 0, 0, 2, 1, 0},
    {32, 0, 0, 1, 0, 0},     {1500, 0, 0, 0, 1, 0},   {4, 0, 0, 1, 1, 413},
    {5, 0, 0, 1, 1, 414},    {20, 1, 0, 1, 1, 685},   {21, 1, 0, 1, 1, 686},
    {9, 0, 0, 1, 1, 418},    {10, 0, 0, 1, 1, 419},   {22, 1, 0, 1, 1, 685},
    {23, 1, 0, 1, 1, 686},   {1500, 0, 0, 0, 1, 0},   {16, 0, 1, 0, 1, 620},
    {7, 0, 1, 0, 0, 421},    {14, 0, 1, 0, 0, 537},   {28, 0, 1, 0, 1, 1076},
    {24, 0, 1, 0, 1, 704},   {0, 0, 0, 0, 1, 0},
};

// The flight timer.
struct FlightTimer {
    bool running = false;
    int32_t seconds = 0;
    bool operator==(const FlightTimer&) const = default;
};

// The running flight's record and the flight timer.
struct FlightSessionState {
    FlightSessionData session;
    FlightTimer timer;
};
FlightSessionState g_flight;

}  // namespace

FlightEventDef::FlightEventDef(uint32_t code, uint8_t helipadFlag, uint8_t reverseFlag,
                               uint32_t maxPoints, uint8_t helicopters, uint32_t textId)
    : rating_type(code),
      helipad(helipadFlag),
      reverse(reverseFlag),
      max_points(maxPoints),
      for_helicopters(helicopters),
      color(200, 0, 0, 1.0f),
      text_id(textId) {}

const FlightEventDef* FlightEventDefs() { return g_defs; }

FlightSessionData& global_flight_session() { return g_flight.session; }

void ResetFlightSessionState() { g_flight = FlightSessionState{}; }

void GetFlightSessionData(FlightSessionData& out) { out = g_flight.session; }

std::vector<FlightEvent> GetFlightSessionList() { return g_flight.session.events; }

FlightEventDef GetFlightEventDef(uint32_t code)
{
    for (const FlightEventDef* d = g_defs; d->rating_type != 0; ++d)
        if (d->rating_type == code) return *d;
    return FlightEventDef();
}

void AddFlightEvent(int code, int points)
{
    for (FlightEvent& e : g_flight.session.events) {
        if (e.rating_type == code) {
            e.points = points;
            return;
        }
    }
    const FlightEventDef def = GetFlightEventDef(static_cast<uint32_t>(code));
    if (g_flight.session.is_heli && !def.for_helicopters) return;
    FlightEvent e;
    e.count = 1;
    e.rating_type = code;
    e.points = points;
    e.reverse = def.reverse != 0;
    e.extra = false;
    e.for_helicopters = def.for_helicopters != 0;
    g_flight.session.events.push_back(e);
}

void RemoveFlightEvent(int code)
{
    auto& events = g_flight.session.events;
    auto it = std::find_if(events.begin(), events.end(),
                           [code](const FlightEvent& e) { return e.rating_type == code; });
    if (it != events.end()) events.erase(it);
}

void StartFlightTimer()
{
    g_flight.timer.seconds = 0;
    g_flight.timer.running = true;
}

void StopFlightTimer()
{
    g_flight.timer.seconds = 0;
    g_flight.timer.running = false;
}

bool IsFlightTimerRunning() { return g_flight.timer.running; }

int32_t GetFlightTimerSeconds() { return g_flight.timer.seconds; }

void AddFlightTimerSeconds(float seconds)
{
    if (g_flight.timer.running)
        g_flight.timer.seconds += static_cast<int32_t>(seconds);
    else
        g_flight.timer.seconds = 0;
}

namespace {
void session_dirty(std::vector<std::string>& dirty) {
    const FlightSessionData& s = g_flight.session;
    if (!(g_flight.timer == FlightTimer{}) || s.state != 0 || !s.icao_from.empty() || !s.icao_to.empty() ||
        s.latitude != 0.0)
        dirty.emplace_back("flight session");
}
}  // namespace
ZL_REGISTER_RESET("flight session", ResetLayer::Plugin, ResetFlightSessionState, session_dirty)
