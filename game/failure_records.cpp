#include "game/failure_records.h"

namespace G_WRAPPER {

void ResetAirplaneFailures(AircraftData&) {}

}  // namespace G_WRAPPER
