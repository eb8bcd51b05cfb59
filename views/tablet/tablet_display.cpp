// The live flight display, the requirement progress and the page refresh
// of the tablet: neutral until the flight display is built.
#include "views/tablet/mission_tablet.h"

void XMissionTablet::UpdateFlightData(double&, double&, double&, double&, double&, double&, double&, int32_t&,
                                      double&, double&, double&) {}

bool XMissionTablet::ShowAltitudeProgress(double) { return false; }
