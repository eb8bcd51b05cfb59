#include "game/pilot_levels.h"

#include <cmath>
#include <limits>

#include "game/account_balance.h"
#include "game/aircraft_records.h"
#include "game/settings.h"

namespace {

// clang-format off
const std::vector<PilotLevelRow> kAirplane = {
    {1, 0, 0, 7000, 0, 1, 10},
    {2, 10, 0, 7000, 1, 1, 10},
    {3, 30, 0, 7000, 1, 40, 10},
    {4, 50, 0, 7000, 1, 40, 11},
    {5, 80, 7000, 17000, 1, 40, 12},
    {6, 100, 17000, 40000, 1, 40, 12},
    {7, 120, 40000, 135000, 1, 40, 12},
    {8, 140, 135000, 560000, 1, 40, 12},
    {9, 160, 560000, 999999, 1, 40, 12},
};
// clang-format on

// clang-format off
const std::vector<PilotLevelRow> kHelicopter = {
    {1, 0, 0, 2500, 0, 0, 0},
    {2, 10, 2500, 6000, 0, 0, 0},
    {3, 20, 6000, 12500, 0, 0, 0},
    {4, 40, 12500, 23000, 0, 0, 0},
    {5, 60, 23000, 999000, 0, 0, 0},
};
// clang-format on

// The levels no_weight_lock grants, with their upper weights.
constexpr int32_t kUnlockedHeliLevel = 5;
constexpr int32_t kUnlockedAirplaneLevel = 8;
constexpr double kUnlockedHeliWeight = 999000.0;
constexpr double kUnlockedAirplaneWeight = 999999.0;

// Hours as whole hours (truncated); a non-number counts as none.
double whole(double hours) {
    if (std::isnan(hours)) return 0.0;
    if (hours >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return static_cast<double>(std::numeric_limits<int32_t>::max());
    if (hours <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return static_cast<double>(std::numeric_limits<int32_t>::min());
    return static_cast<double>(static_cast<int32_t>(hours));
}

bool holds(const PilotLevelRow& row, double weight) {
    return row.weightFrom < weight && weight <= row.weightTo;
}

}  // namespace

const std::vector<PilotLevelRow>& AirplanePilotLevels() { return kAirplane; }
const std::vector<PilotLevelRow>& HelicopterPilotLevels() { return kHelicopter; }
const std::vector<PilotLevelRow>& PilotLevels(bool heli) { return heli ? kHelicopter : kAirplane; }

namespace pilotlevels {

bool CurrentAircraftIsHeli() { return G_WRAPPER::GetActAirplane().is_heli; }

int32_t LevelForHours(bool heli, double hours) {
    double limit = 0.0;
    return LevelLimitForHours(heli, hours, limit);
}

int32_t LevelLimitForHours(bool heli, double hours, double& weightLimit) {
    if (G_WRAPPER::GetNoWeightLock()) {
        weightLimit = heli ? kUnlockedHeliWeight : kUnlockedAirplaneWeight;
        return heli ? kUnlockedHeliLevel : kUnlockedAirplaneLevel;
    }
    const double h = whole(hours);
    int32_t level = 1;
    weightLimit = heli ? kHelicopter.front().weightTo : kAirplane.front().weightTo;
    for (const PilotLevelRow& row : PilotLevels(heli)) {
        if (row.minHours <= h) {
            level = row.level;
            weightLimit = row.weightTo;
        }
    }
    return level;
}

double ProgressForHours(bool heli, int32_t requiredLevel, double hours) {
    const double h = whole(hours);
    for (const PilotLevelRow& row : PilotLevels(heli))
        if (row.level == requiredLevel) return row.minHours - h;
    return -h;
}

double NextLevelHoursFor(bool heli, double hours) {
    for (const PilotLevelRow& row : PilotLevels(heli))
        if (row.minHours > hours) return row.minHours;
    return 0.0;
}

void LevelHoursRangeFor(bool heli, double hours, double& reached, double& next) {
    reached = 0.0;
    next = 0.0;
    for (const PilotLevelRow& row : PilotLevels(heli)) {
        if (row.minHours <= hours) {
            reached = row.minHours;
        } else {
            next = row.minHours;
            break;
        }
    }
}

bool HasMinHours(double airplaneHours, double heliHours) {
    return whole(airplaneHours) + whole(heliHours) >= static_cast<double>(9.99f);
}

int32_t FlighthoursBracketFor(double totalHours) {
    const double t = totalHours;
    if (t < 5) return 1;
    if (t < 20) return 2;
    if (t < 40) return 3;
    if (t < 60) return 4;
    if (t < 80) return 5;
    if (t < 100) return 6;
    return 7;  // also a non-number
}

}  // namespace pilotlevels

namespace G_WRAPPER {

int32_t GetRequiredPilotLevel(const AircraftData& rec) {
    const double w = rec.max_weight;
    if (rec.is_heli) {
        for (const PilotLevelRow& row : kHelicopter)
            if (holds(row, w)) return row.level;
        return 0;
    }
    if (w <= 7000.0) {
        if (rec.engine_cnt < 2) return rec.gear_retractable && rec.prop_constant ? 2 : 1;
        if (rec.engine_type == 11) return 4;
        if (rec.engine_type == 12) return 5;
        return 3;
    }
    int32_t level = 0;
    for (const PilotLevelRow& row : kAirplane)
        if (holds(row, w)) level = row.level;
    return level;
}

int32_t GetPilotLevel(bool heli, bool cached) {
    if (GetNoWeightLock()) return pilotlevels::LevelForHours(heli, 0.0);
    return pilotlevels::LevelForHours(heli, GetFlighthours(heli, cached));
}

int32_t GetPilotLevelLimit(double& weightLimit, bool heli, bool cached) {
    if (GetNoWeightLock()) return pilotlevels::LevelLimitForHours(heli, 0.0, weightLimit);
    return pilotlevels::LevelLimitForHours(heli, GetFlighthours(heli, cached), weightLimit);
}

double GetPilotLevelProgress(const AircraftData& rec) {
    return pilotlevels::ProgressForHours(rec.is_heli, rec.ap_type, GetFlighthours(rec.is_heli, true));
}

double GetNextLevelHours(const AircraftData& rec) {
    return pilotlevels::NextLevelHoursFor(rec.is_heli, GetFlighthours(rec.is_heli, false));
}

void GetLevelHoursRange(double& reached, double& next, const AircraftData& rec) {
    pilotlevels::LevelHoursRangeFor(rec.is_heli, GetFlighthours(rec.is_heli, false), reached, next);
}

bool IsAbovePilotLevel(int32_t& level, int32_t& required) {
    const AircraftData current = GetActAirplane();
    level = GetPilotLevel(current.is_heli, true);
    required = current.ap_type;
    return required > level;
}

bool HasMinFlightHours() {
    return pilotlevels::HasMinHours(GetFlighthours(false, false), GetFlighthours(true, false));
}

int32_t GetFlighthoursBracket() {
    return pilotlevels::FlighthoursBracketFor(GetFlighthours(true, true) + GetFlighthours(false, true));
}

}  // namespace G_WRAPPER
