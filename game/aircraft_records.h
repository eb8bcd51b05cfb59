// Aircraft records: the current aircraft and the per-model services around
// it (livery and registration, the aircraft check of the start).
#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Makes the record the current aircraft when it is a known model; false
// when it is not (nothing is changed).
bool ChangeAirplane(AircraftData& rec);
// A copy of the current aircraft record.
AircraftData GetActAirplane();
// The livery index and registration of an owned aircraft; the outs stay as
// they are while nothing is known of it.
void GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration);
// True when the game database knows at least one aircraft model.
bool CheckAirplanes();
// Applies the current aircraft's livery again.
void UpdateApLivery();
// Forgets which aircraft were found legitimate for the current account.
void ClearLegitCache();

}  // namespace G_WRAPPER
