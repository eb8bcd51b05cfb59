// The company's FBOs and the airport lookups by code, and the player's
// position as the game keeps it.
#pragma once

namespace G_WRAPPER {

// Stores the player's position (single precision) for the game.
void SetActLocationPos(double lat, double lon, double heading);
// True when a country is marked for the airport import.
bool CheckIfMarkedCountry();
// True when the missing airport data belong to a continent reload.
bool IsContinentReload();
// True when the active account has its main FBO.
bool CheckIfMainFBO();

}  // namespace G_WRAPPER
