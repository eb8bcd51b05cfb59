// The failure catalogue and the failure records of the owned aircraft.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

// One flag per failure slot of the simulator bridge's failure list
// (kFailureSlots); a flag of 1 or more: that failure has just been set.
// All 0 when made.
struct FailureFlags {
    std::array<int32_t, kFailureSlots> flags{};
};

namespace G_WRAPPER {

// Records every flagged failure of the catalogue for the aircraft.
void UpdateFailures(FailureFlags& flags, AircraftData& aircraft);

// Applies the stored failures of the aircraft to the simulator again.
void ResetAirplaneFailures(AircraftData& rec);

}  // namespace G_WRAPPER
