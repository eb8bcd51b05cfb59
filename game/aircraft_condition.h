// Aircraft condition, its wear clock and repairs.
#pragma once

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Sets the current aircraft's condition.
void SetAirplaneCondition(double value);
// Advances the condition clock of the loaded aircraft (wear while flying).
void UpdateConditionClock(AircraftData& rec);
// Repairs a simulator failure reported by the maintenance plug-in
// (failure name without the "sim/operation/failures/" prefix).
void RepairFailure(const XString& failure, double amount);

}  // namespace G_WRAPPER
