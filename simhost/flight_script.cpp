// Script verbs for the user aircraft and the flight model.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "simhost/host.h"
#include "XPLMPlugin.h"

namespace simhost::flight {
namespace {

bool on_off(const ScriptLine& l, const std::string& word) {
    if (word == "on" || word == "open") return true;
    if (word == "off" || word == "close") return false;
    throw ScriptError(l.verb + ": expected on/off or open/close, not \"" + word + "\"");
}

void report() {
    auto s = state();
    std::printf("flight: %s at %.5f %.5f, %.0f m, ground speed %.1f m/s, fuel %.1f kg", phase_name(s.phase),
                s.lat, s.lon, s.alt, s.ground_speed, s.fuel_kg);
    if (!touchdowns().empty())
        std::printf(", last touchdown %.2f m/s", touchdowns().back().vertical_speed);
    std::printf("\n");
    std::fflush(stdout);
}

void run_idle(double max_seconds, const std::string& verb) {
    if (!run_until_idle(max_seconds)) {
        report();
        throw ScriptError(verb + ": the flight did not finish within " + std::to_string(max_seconds) + " s");
    }
    report();
}

const bool registered = [] {
    register_script_verb("load-aircraft", [](const ScriptLine& l) {
        if (l.args.size() != 1) throw ScriptError("load-aircraft: usage: load-aircraft PATH");
        std::string error;
        if (!aircraft::load(l.args[0], &error)) throw ScriptError("load-aircraft: " + error);
    });
    // place ICAO | place LAT LON [HEADING]
    register_script_verb("place", [](const ScriptLine& l) {
        if (l.args.size() == 1) {
            if (!place_at_airport(l.args[0])) throw ScriptError("place: unknown airport " + l.args[0]);
        } else if (l.args.size() == 2 || l.args.size() == 3) {
            place(script_number(l.args[0], "latitude"), script_number(l.args[1], "longitude"), 0,
                  l.args.size() == 3 ? script_number(l.args[2], "heading") : 0, 0);
        } else {
            throw ScriptError("place: usage: place ICAO | place LAT LON [HEADING]");
        }
        send_message(XPLM_MSG_AIRPORT_LOADED, nullptr);
    });
    // fly FROM TO [MAX-SECONDS]: flies the whole leg before the next line.
    register_script_verb("fly", [](const ScriptLine& l) {
        if (l.args.size() < 2 || l.args.size() > 3) throw ScriptError("fly: usage: fly FROM TO [MAX-SECONDS]");
        std::string error;
        if (!fly_leg(l.args[0], l.args[1], &error)) throw ScriptError("fly: " + error);
        run_idle(l.args.size() == 3 ? script_number(l.args[2], "seconds") : 4 * 3600.0, "fly");
    });
    // fly-start FROM TO [RUNWAY]: queues the leg (landing on that runway of
    // TO); time runs with later lines.
    register_script_verb("fly-start", [](const ScriptLine& l) {
        if (l.args.size() < 2 || l.args.size() > 3) throw ScriptError("fly-start: usage: fly-start FROM TO [RUNWAY]");
        std::string error;
        if (!fly_leg(l.args[0], l.args[1], &error, l.args.size() == 3 ? l.args[2] : ""))
            throw ScriptError("fly-start: " + error);
    });
    register_script_verb("flight-idle", [](const ScriptLine& l) {
        if (l.args.size() > 1) throw ScriptError("flight-idle: usage: flight-idle [MAX-SECONDS]");
        run_idle(l.args.empty() ? 4 * 3600.0 : script_number(l.args[0], "seconds"), "flight-idle");
    });
    register_script_verb("flight-state", [](const ScriptLine&) { report(); });
    register_script_verb("crash", [](const ScriptLine& l) {
        if (!l.args.empty()) throw ScriptError("crash: usage: crash");
        crash();
    });
    register_script_verb("engines", [](const ScriptLine& l) {
        if (l.args.size() != 1) throw ScriptError("engines: usage: engines on|off");
        engines(on_off(l, l.args[0]));
    });
    register_script_verb("brake", [](const ScriptLine& l) {
        if (l.args.size() != 1) throw ScriptError("brake: usage: brake on|off");
        parking_brake(on_off(l, l.args[0]));
    });
    register_script_verb("doors", [](const ScriptLine& l) {
        if (l.args.size() != 1) throw ScriptError("doors: usage: doors open|close");
        doors(on_off(l, l.args[0]));
    });
    register_script_verb("canopy", [](const ScriptLine& l) {
        if (l.args.size() != 1) throw ScriptError("canopy: usage: canopy open|close");
        canopy(on_off(l, l.args[0]));
    });
    register_script_verb("lights", [](const ScriptLine& l) {
        if (l.args.size() != 2) throw ScriptError("lights: usage: lights beacon|nav|strobe|landing|taxi|all on|off");
        static const char* names[] = {"beacon", "nav", "strobe", "landing", "taxi", "all"};
        if (std::find(std::begin(names), std::end(names), l.args[0]) == std::end(names))
            throw ScriptError("lights: unknown light \"" + l.args[0] + "\"");
        lights(l.args[0], on_off(l, l.args[1]));
    });
    return true;
}();

}  // namespace
}  // namespace simhost::flight
