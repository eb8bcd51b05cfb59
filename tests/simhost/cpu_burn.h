// Spending a known amount of this thread's CPU time, for the frame-time tests.
#pragma once

#include <time.h>

namespace simhosttest {

inline double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Spends `ms` of this thread's CPU time.
inline void burn(double ms) {
    const double end = thread_cpu_ms() + ms;
    volatile unsigned sink = 0;
    while (thread_cpu_ms() < end) sink = sink + 1;
}

}  // namespace simhosttest
