// Sets TZ for the life of the object and applies it (tzset); restores the
// value before, or its absence, after. The C library's zone is the whole
// process's: the fixture ends the game's threads before it makes or drops
// one, and a thread handed to the reaper and not yet joined then fails the
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/job.h"

namespace testsupport {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        ExpectNoGameThread("set");
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        ExpectNoGameThread("restored");
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void ExpectNoGameThread(const char* step) {
        EXPECT_EQ(RetiredThreadCount(), 0) << "TZ " << step << " while retired game threads still run";
    }
    std::optional<std::string> old_;
};

}  // namespace testsupport
