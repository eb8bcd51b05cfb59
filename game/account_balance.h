// The account balance, the flight hours and the billing clock.
#pragma once

namespace G_WRAPPER {

// The active account's balance; with convert in the display currency,
// rounded to 2 decimals.
double GetAccountAmout(bool convert);
// The company's helicopter (heli) or airplane hours, whole hours; cached
// lets it answer from the hours kept from an earlier read.
double GetFlighthours(bool heli, bool cached);
// Advances the game clock that billing follows by the seconds flown.
void UpdateGameTime(double seconds);

}  // namespace G_WRAPPER
