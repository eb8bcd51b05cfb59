// Placing and relocating the aircraft, and where each aircraft was left.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace G_WRAPPER {

// Where the game last stored the aircraft: its airport code as the result
// and the position and bearing in the outs (left as they are while nothing
// is known).
XString GetLastAirplanelocaton(uint32_t planeId, uint32_t ownerId, double* lat, double* lon, double* bearing);

}  // namespace G_WRAPPER
