// Aircraft classes: the weight brackets with their VIP windows, the seat and
// cargo rates, the fuel, seat, flight-time and distance estimates, and the
// bracket lists read from the game database (cruise-speed brackets, the
// brackets the pilot may fly, the distance brackets of generated missions).
// The bracket caches are shared by the simulator thread and the workers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One weight bracket: lower < max_weight <= upper, with its VIP window
// (seats up to vipSeats, vipCruiseAbove < cruise speed <= vipCruiseUpTo).
struct WeightBracketRow {
    int32_t bracket = 0;
    double lower = 0.0;
    double upper = 0.0;
    uint32_t vipSeats = 0;
    double vipCruiseAbove = 0.0;
    double vipCruiseUpTo = 0.0;
};

// The seven brackets in ascending order.
const std::vector<WeightBracketRow>& WeightBrackets();

// One cruise-speed bracket: lower < cruise speed <= upper (knots).
struct SpeedBracket {
    int32_t bracket = 0;
    double lower = 0.0;
    double upper = 0.0;
};
// Three brackets and the end record (0, 0, 0).
using SpeedBrackets = std::array<SpeedBracket, 4>;

namespace G_WRAPPER {

// The bracket whose range holds the weight; 0 when none does (0 or less,
// above 999999, not a number).
int32_t FindWeightBracket(double weight);

// Seats within the bracket's VIP seat limit and the cruise speed within its
// VIP window; never for a weight without bracket.
bool IsVipAircraft(double weight, int32_t seats, double cruise);
inline bool GetWeightClass(double weight, int32_t seats, double cruise) {
    return IsVipAircraft(weight, seats, cruise);
}
// The VIP window of the weight's bracket; the outputs stay as they are when
// no bracket holds the weight.
void GetVipLimits(double maxWeight, uint32_t& seatLimit, double& cruiseMin, double& cruiseMax);
inline void GetVipClassLimits(double maxWeight, uint32_t& seatLimit, double& cruiseMin, double& cruiseMax) {
    GetVipLimits(maxWeight, seatLimit, cruiseMin, cruiseMax);
}

// Cargo price factor per unit of payload and hour, by the record's
// weight_class; drawn from the bracket's range with random; VIP aircraft
// get 0.8 of it.
double GetClassCostFactor(const AircraftData& rec, bool random);
// Price per seat and hour by the bracket of max_weight; VIP aircraft always
// draw from the VIP range. 0.0 for a weight without bracket.
double GetSeatRate(const AircraftData& rec, bool random);
inline double GetRandomCruiseSpeed(const AircraftData& rec, bool random) { return GetSeatRate(rec, random); }

// Estimated fuel burn per hour (kg); 0.0 without fuel capacity or for an
// engine type other than 10, 11 and 12.
double CalcEngineValue(const AircraftData& rec);
// Estimated number of seats; below 1 means the model is unusable.
int32_t CalcMaxSeats(const AircraftData& rec);
inline int32_t GetAircraftCategory(const AircraftData& rec) { return CalcMaxSeats(rec); }

// Minutes for a distance (km) at the record's cruise speed; 0.3 up to 0.1 km.
double CalcFlightTime(const AircraftData& rec, double distanceKm);
// Minutes for the great-circle distance between the two points.
double CalcFlightTimeBetween(const AircraftData& rec, double lat1, double lon1, double lat2, double lon2);
// Minutes between the two airports' reference points (an unknown airport
// counts as 0 degrees north, 0 degrees east). Any thread.
double CalcFlightTimeIcao(const AircraftData& rec, XString icaoFrom, XString icaoTo);
// Kilometres flown in the minutes at the record's cruise speed.
double CalcFlightDistance(const AircraftData& rec, double minutes);
// Kilometres flown in the minutes at the cruise speed (knots); minutes of 0
// or less count as 3.
double CalcSpeedDistance(double cruiseKt, double minutes);
inline double CalcFlightDistanceBySpeed(double cruiseKt, double minutes) {
    return CalcSpeedDistance(cruiseKt, minutes);
}

// The three cruise-speed brackets of the unlocked models, built once (the
// fixed 130/180/1000 brackets when the speeds do not spread) and then
// copied. count is not used. On a failure out stays as it is.
void GetSpeedBracket(SpeedBrackets& out, uint32_t count);
// Empties the speed brackets; the next call builds them again.
void ResetSpeedBrackets();

// Highest weight bracket holding a usable model the pilot may fly, and at
// least 2 (also after a failure). The pilot's level comes from the account's hours.
int32_t GetMaxWeightBracket();
inline int32_t GetPlaneForLevel() { return GetMaxWeightBracket(); }
inline int32_t GetMaxWeightClassForLevel() { return GetMaxWeightBracket(); }
// Highest weight bracket among the open mission offers; 0 when none.
int32_t GetMaxMissionWeightBracket();

// The distance brackets of generated missions for the current aircraft's
// weight bracket and kind, ascending; cached until ClearLegitCache.
void GetLegitRanges(std::vector<int32_t>& out);
// The weight brackets holding a usable model of the current aircraft's
// kind that the pilot may fly; cached until ClearLegitCache.
void GetLegitWeights(std::vector<int32_t>& out);
// Empties both cached lists; they are rebuilt on their next use.
void ClearLegitCache();
// Fills both cached lists now for the given aircraft (a copy of the current
// one, taken by the thread that owns it); a failure is logged.
void RefillLegitCache(const AircraftData& current);
// Fills both cached lists on a thread of its own, so that the simulator
// thread finds them filled; never waits. Finished fills are joined by the
// next call and by the reset.
void StartLegitCacheRefill();
// True while a fill started by StartLegitCacheRefill runs.
bool LegitCacheRefilling();

// Back to the state at plug-in load (all three caches empty).
void ResetAircraftClassesState();

}  // namespace G_WRAPPER
