#include "game/account_balance.h"

namespace G_WRAPPER {

double GetAccountAmout(bool) { return 0.0; }

double GetFlighthours(bool, bool) { return 0.0; }

void UpdateGameTime(double) {}

}  // namespace G_WRAPPER
