#include "game/nearby_locations.h"

namespace G_WRAPPER {

bool SetCalcLocData(double, double, std::vector<airport_location>&) { return false; }

void StopLocationThread() {}

}  // namespace G_WRAPPER
