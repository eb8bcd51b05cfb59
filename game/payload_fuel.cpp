#include "game/payload_fuel.h"

namespace G_WRAPPER {

bool SetRefuelInvoice(uint32_t, uint32_t, double, int32_t, std::vector<float>&) { return false; }

}  // namespace G_WRAPPER
