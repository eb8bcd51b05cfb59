#include "game/route_calculations.h"

// Filled by the route builder's own change; until then no route is found.
void RouteCalculations::CalcSetLegRoute(std::vector<MissionLeg>& legs) { legs.clear(); }
