// The account balance and the billing clock.
#pragma once

namespace G_WRAPPER {

// The active account's balance; with convert in the display currency,
// rounded to 2 decimals.
double GetAccountAmout(bool convert);
// Advances the game clock that billing follows by the seconds flown.
void UpdateGameTime(double seconds);

}  // namespace G_WRAPPER
