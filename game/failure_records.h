// The failure records of the owned aircraft.
#pragma once

#include "core/records.h"

namespace G_WRAPPER {

// Applies the stored failures of the aircraft to the simulator again.
void ResetAirplaneFailures(AircraftData& rec);

}  // namespace G_WRAPPER
