// Central European time with its daylight-saving rule (without zone files)
// for the life of the object, and the wall clock pinned; both restored after.
#pragma once

#include <cstdint>

#include "core/clock.h"
#include "support/time_zone.h"

namespace coretest {

// 2024-01-10 and 2024-07-10, 12:00 UTC.
constexpr int64_t kWinterNoon = 1704888000;
constexpr int64_t kSummerNoon = 1720612800;

class CentralEuropeanZone {
public:
    explicit CentralEuropeanZone(int64_t now = kSummerNoon) { zclock::SetWallSecondsForTest(now); }
    ~CentralEuropeanZone() { zclock::UseSystemClocks(); }
    CentralEuropeanZone(const CentralEuropeanZone&) = delete;
    CentralEuropeanZone& operator=(const CentralEuropeanZone&) = delete;

private:
    testsupport::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

}  // namespace coretest
