// Central European time with its daylight-saving rule (without zone files)
// for the life of the object, and the wall clock pinned; both restored after.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/clock.h"

namespace coretest {

// 2024-01-10 and 2024-07-10, 12:00 UTC.
constexpr int64_t kWinterNoon = 1704888000;
constexpr int64_t kSummerNoon = 1720612800;

class CentralEuropeanZone {
public:
    explicit CentralEuropeanZone(int64_t now = kSummerNoon) {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        zclock::SetWallSecondsForTest(now);
    }
    ~CentralEuropeanZone() {
        zclock::UseSystemClocks();
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    CentralEuropeanZone(const CentralEuropeanZone&) = delete;
    CentralEuropeanZone& operator=(const CentralEuropeanZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace coretest
