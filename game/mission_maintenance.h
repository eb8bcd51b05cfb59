// Mission data maintenance: removing outdated mission offers.
#pragma once

namespace G_WRAPPER {

// Removes the active account's completed missions and the routes with an
// outdated offer, except routes touching an airport where one of its planes
// stands away from its FBOs; with clearAll every open offer and the
// account's airlines. Each step is one transaction. Throws ErrorList.
void ClearExpiredMissions(bool clearAll);

// Deletes the missions left pending by an unfinished flight; false while
// this build has no such step.
bool ErasePendingMissions();
// True when the active account has open missions.
bool CheckIfMissions();
// True when mission data exist (the background generation may run).
bool CheckIfHasMissionData();
// Marks the mission generator ready after the start-up.
void SetMissionGeneratorFlag();

}  // namespace G_WRAPPER
