// What lies around the player: the nearby airports, worked out on the
// location thread.
#pragma once

#include <vector>

#include "core/records.h"

namespace G_WRAPPER {

// Hands the airports near the position to the location thread; true once
// a started resolution has finished (the caller then empties the list).
bool SetCalcLocData(double lat, double lon, std::vector<airport_location>& list);
// Asks the location thread to stop and joins it.
void StopLocationThread();

}  // namespace G_WRAPPER
