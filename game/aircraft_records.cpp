#include "game/aircraft_records.h"

namespace G_WRAPPER {

bool ChangeAirplane(AircraftData&) { return false; }

AircraftData GetActAirplane() { return global_game_aircraft(); }

void GetLiveryData(uint32_t, uint32_t, int32_t&, XString&) {}

bool CheckAirplanes() { return false; }

void UpdateApLivery() {}

void ClearLegitCache() {}

}  // namespace G_WRAPPER
