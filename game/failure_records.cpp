#include "game/failure_records.h"

namespace G_WRAPPER {

void UpdateFailures(FailureFlags&, AircraftData&) {}

void ResetAirplaneFailures(AircraftData&) {}

}  // namespace G_WRAPPER
