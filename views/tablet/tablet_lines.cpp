// The tablet's requirement lines, flight state display and weather text:
// neutral until they are built.
#include "views/tablet/mission_tablet.h"

void XMissionTablet::ShowPhase(int state) { shownPhase_ = state; }

void XMissionTablet::UpdateRequirementLines(int, int) {}

void XMissionTablet::UpdateWeatherText() {}
