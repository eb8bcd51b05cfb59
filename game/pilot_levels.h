// Pilot levels: the built-in airplane and helicopter level tables, and where
// the level logic reads the current aircraft. The flight hours are the
// account's (G_WRAPPER::GetFlighthours, game/account_balance.h).
#pragma once

#include <cstdint>
#include <vector>

// One pilot level. Weights in kilograms, lower bound exclusive, upper
// inclusive. The last three columns describe the airplanes a level opens
// (helicopter rows leave them 0).
struct PilotLevelRow {
    int32_t level = 0;
    double minHours = 0.0;
    double weightFrom = 0.0;
    double weightTo = 0.0;
    uint8_t capability = 0;   // complex airplanes (retractable gear, constant-speed propeller)
    int32_t engineCount = 0;  // most engines allowed
    int32_t engineType = 0;   // 10 piston, 11 turboprop, 12 jet
};

// The tables, in ascending order of hours and weights.
const std::vector<PilotLevelRow>& AirplanePilotLevels();
const std::vector<PilotLevelRow>& HelicopterPilotLevels();
const std::vector<PilotLevelRow>& PilotLevels(bool heli);

namespace pilotlevels {

// The aircraft in the simulator is a helicopter (the driver's current
// aircraft record; an airplane while there is none).
bool CurrentAircraftIsHeli();

}  // namespace pilotlevels
