#include "game/route_markers.h"

namespace G_WRAPPER {

void GetSceneLocationData(std::vector<SceneLocation>&) {}

std::vector<MapRouteMarker> GetRoutes() { return {}; }

}  // namespace G_WRAPPER
