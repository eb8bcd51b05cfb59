#include "game/aircraft_condition.h"

namespace G_WRAPPER {

void SetAirplaneCondition(double) {}

void UpdateConditionClock(AircraftData&) {}

void RepairFailure(const XString&, double) {}

}  // namespace G_WRAPPER
