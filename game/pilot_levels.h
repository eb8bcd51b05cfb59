// Pilot levels: the built-in airplane and helicopter level tables, the level
// a model requires and the level the account's logged flight hours give.
// The flight hours are the account's (G_WRAPPER::GetFlighthours,
// game/account_balance.h); the pilotlevels:: forms take them as arguments.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"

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

namespace G_WRAPPER {

// The level a model requires (the import stores it as ap_type); 0 when no
// row holds its weight.
int32_t GetRequiredPilotLevel(const AircraftData& rec);
// The account's level of the kind; with no_weight_lock 5 for helicopters
// and 8 for airplanes. cached lets the hours come from the account's cache.
int32_t GetPilotLevel(bool heli, bool cached);
// The same, with the level's upper weight in weightLimit.
int32_t GetPilotLevelLimit(double& weightLimit, bool heli, bool cached);
// Hours still missing for the level the record requires (negative when
// the pilot has more).
double GetPilotLevelProgress(const AircraftData& rec);
// Minimum hours of the next level of the record's kind; 0.0 at the top.
double GetNextLevelHours(const AircraftData& rec);
// The hour thresholds of the reached and the next level of the record's
// kind (next 0.0 at the top).
void GetLevelHoursRange(double& reached, double& next, const AircraftData& rec);
// The current aircraft needs a higher level than the pilot has.
bool IsAbovePilotLevel(int32_t& level, int32_t& required);
// Airplane and helicopter hours together reach 9.99.
bool HasMinFlightHours();
// 1 to 7 by the total of helicopter and airplane hours.
int32_t GetFlighthoursBracket();

}  // namespace G_WRAPPER

namespace pilotlevels {

// The aircraft in the simulator is a helicopter (the driver's current
// aircraft record; an airplane while there is none).
bool CurrentAircraftIsHeli();

// The rules above for given hours of the kind (truncated to whole hours
// where the level functions do so).
int32_t LevelForHours(bool heli, double hours);
int32_t LevelLimitForHours(bool heli, double hours, double& weightLimit);
double ProgressForHours(bool heli, int32_t requiredLevel, double hours);
double NextLevelHoursFor(bool heli, double hours);
void LevelHoursRangeFor(bool heli, double hours, double& reached, double& next);
bool HasMinHours(double airplaneHours, double heliHours);
int32_t FlighthoursBracketFor(double totalHours);

}  // namespace pilotlevels
