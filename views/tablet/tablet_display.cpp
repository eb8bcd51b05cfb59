// The live flight display, the requirement progress and the page refresh
// of the tablet: neutral until the flight display is built.
#include "views/tablet/mission_tablet.h"

void XMissionTablet::ShowPhase(int state) { shownPhase_ = state; }

void XMissionTablet::UpdateRequirementLines(int, int) {}

void XMissionTablet::UpdateWeatherText() {}

void XMissionTablet::UpdateFlightData(double&, double&, double&, double&, double&, double&, double&, int32_t&,
                                      double&, double&, double&) {}

bool XMissionTablet::ShowAltitudeProgress(double) { return false; }
