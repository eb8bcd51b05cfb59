#include "game/airport_lookups.h"

#include "game/session_state.h"
#include "game/settings.h"

namespace G_WRAPPER {

void SetActLocationPos(double lat, double lon, double heading) {
    SetCurrentLocation(static_cast<float>(lat), static_cast<float>(lon), heading);
}

void GetFBOList(std::vector<FBOListEntry>& out, bool /*all*/, bool /*reload*/) { out.clear(); }

double GetSarRadius(double /*value*/, uint32_t /*fboId*/) { return 0.0; }

bool CheckIfMarkedCountry() { return true; }

bool IsContinentReload() { return false; }

bool CheckIfMainFBO() { return true; }

}  // namespace G_WRAPPER
