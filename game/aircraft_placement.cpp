#include "game/aircraft_placement.h"

namespace G_WRAPPER {

XString GetLastAirplanelocaton(uint32_t, uint32_t, double*, double*, double*) { return {}; }

}  // namespace G_WRAPPER
