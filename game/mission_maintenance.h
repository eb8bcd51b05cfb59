// Mission data maintenance: removing outdated mission offers.
#pragma once

namespace G_WRAPPER {

// Removes the active account's completed missions and the routes with an
// outdated offer, except routes touching an airport where one of its planes
// stands away from its FBOs; with clearAll every open offer and the
// account's airlines. Each step is one transaction. Throws ErrorList.
void ClearExpiredMissions(bool clearAll);

}  // namespace G_WRAPPER
