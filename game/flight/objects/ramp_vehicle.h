// The kind of ramp vehicle a leg gets.
#pragma once

#include <cstdint>

enum class RampVehicleKind : int32_t { Bus = 1, Car = 2, Van = 3, Transporter = 4, Limousine = 5, Rescue = 6 };

// The kind by mission type, passengers and payload; isBus is written for
// the passenger missions only.
RampVehicleKind ChooseRampVehicleKind(int32_t missionType, int32_t passengers, int32_t payloadKg, bool& isBus);
