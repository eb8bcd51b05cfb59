// The mission types (miss_type; the rows of ts_mission_type). Stored and
// bound as integers: a plain enum, so the codes compare with the columns.
#pragma once

#include <cstdint>

namespace mission_type {
enum Code : int32_t {
    CHARTER_AD_HOC = 1,
    CHARTER_CARGO = 2,
    SKYDIVE = 3,
    PARACHUTE_HIGHJUMP = 4,
    ROUNDTRIP = 5,
    CHARTER_AD_HOC_VIP = 7,
    CHARTER_CARGO_PHARMA = 8,
    CHARTER_CARGO_PRIME = 9,
    AIRLINE_AD_HOC = 10,
    CUSTOM = 11,
    CROP_DUSTING = 12,
    FERRY_FLIGHT = 13,
    MISS_SEARCH_RESCUE_MAX = 14,  // search and rescue
    MISS_FERRY_JOB = 15,
};
}  // namespace mission_type
