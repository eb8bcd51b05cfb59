// The calling thread's CPU time in seconds, for benchmarks that time only
// the plug-in's part of a frame.
#pragma once

#include <time.h>

namespace testsupport {

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace testsupport
