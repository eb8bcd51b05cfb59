#include "plugin/fuel_jump.h"

#include <cmath>
#include <cstdlib>

#include "core/records.h"
#include "plugin/fuel_payload.h"

int FuelJumpTolerance(float w) {
    if (w <= 5000.0f) return 5;
    if (w < 10000.0f) return 10;
    if (w < 20000.0f) return 15;
    if (w < 30000.0f) return 20;
    if (w < 60000.0f) return 30;
    return 50;
}

bool IsFuelJump(float seconds, float a, float b) {
    const long ta = static_cast<long>(std::trunc(a));
    const long tb = static_cast<long>(std::trunc(b));
    if (ta == tb) return false;
    const long burnt = static_cast<long>(std::trunc(2.0 * GetTotalFuelFlow() * seconds));
    const long allowed = FuelJumpTolerance(global_sim_aircraft().max_weight) + burnt;
    return std::labs(ta - tb) > allowed;
}
