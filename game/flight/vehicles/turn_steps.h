// Whole-degree steps from one heading to the other, for the vehicles' turns.
#pragma once
#include <cstdint>

#include "core/errorlist.h"

namespace vehicles {

// Whole-degree steps from one heading to the other, one way round; more than
// 2000 steps log "Loop error" under code and stop.
inline int CountTurnSteps(int from, int to, bool clockwise, uint32_t code) {
    int steps = 0;
    while (from != to) {
        from += clockwise ? 1 : -1;
        if (from > 359) from = 0;
        if (from < 0) from = 360;
        if (from == 360 && to == 0) break;
        if (++steps > 2000) {
            ErrorList logged(code, "Loop error");
            break;
        }
    }
    return steps;
}

}  // namespace vehicles
