// Aircraft classes of the mission generator: AircraftData records that
// describe a group of planes (GetIcaoPlanes2) instead of one plane. The class
// values live in these members of the record; read and write them through
// the accessors below, never by the member names.
//
//   dist_bracket (speed bracket 1 to 3)   speed_class
//   weight_bracket (weight class 1 to 7)  weight_class
//   is_vip                                fast_small_cabin
//   largest maximum payload (two fields)  max_payload, payload_with_fuel
//   smallest maximum payload              empty_weight (a class has no empty weight)
//   largest / smallest seat count         max_seats / spare_i32_2
//   average maximum weight and fuel       max_weight, max_fuel
//   average cruise speed (knots)          cruise_speed
//   largest minimum runway (feet)         min_rwy_lenght
//   used flag                             spare_flag_1
#pragma once

#include <cstdint>

#include "core/records.h"

namespace aircraftclass {

inline int32_t DistBracket(const AircraftData& c) { return c.speed_class; }
inline int32_t WeightBracket(const AircraftData& c) { return c.weight_class; }
inline bool IsVip(const AircraftData& c) { return c.fast_small_cabin; }
inline int32_t MaxSeats(const AircraftData& c) { return c.max_seats; }
inline int32_t MinSeats(const AircraftData& c) { return c.spare_i32_2; }
inline float MaxPayload(const AircraftData& c) { return c.max_payload; }
inline float MinPayload(const AircraftData& c) { return c.empty_weight; }
inline bool IsUsed(const AircraftData& c) { return c.spare_flag_1 != 0; }

inline void SetDistBracket(AircraftData& c, int32_t v) { c.speed_class = v; }
inline void SetWeightBracket(AircraftData& c, int32_t v) { c.weight_class = v; }
inline void SetVip(AircraftData& c, bool v) { c.fast_small_cabin = v; }
inline void SetSeats(AircraftData& c, int32_t minSeats, int32_t maxSeats)
{
    c.spare_i32_2 = minSeats;
    c.max_seats = maxSeats;
}
inline void SetPayloads(AircraftData& c, float minPayload, float maxPayload)
{
    c.empty_weight = minPayload;
    c.max_payload = maxPayload;
    c.payload_with_fuel = maxPayload;
}
inline void SetUsed(AircraftData& c, bool v) { c.spare_flag_1 = v ? 1 : 0; }

// The empty class record (every field zero) that ferry jobs are stored with.
inline AircraftData EmptyClass()
{
    AircraftData c;
    c.Clear();
    return c;
}

}  // namespace aircraftclass
