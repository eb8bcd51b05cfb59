// Runs a step (frames, simulated time) until a condition holds or a limit of
// real time passes. The limit only ends a wait that hangs: game workers run
// at a lowered priority in real time, so a sanitizer build on two busy cores
// may need minutes where a quiet machine needs seconds.
#pragma once

#include <chrono>

namespace testsupport {

constexpr std::chrono::minutes kHangLimit{10};

template <class Done, class Step>
bool RunUntilReal(Done done, Step step, std::chrono::steady_clock::duration limit = kHangLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        step();
    }
    return true;
}

}  // namespace testsupport
