// Payload and fuel of the current aircraft.
#pragma once

#include <cstdint>
#include <vector>

namespace G_WRAPPER {

// Bills the fuel taken on (tanks in kg); false when it was not billed.
bool SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                      std::vector<float>& tanks);

}  // namespace G_WRAPPER
