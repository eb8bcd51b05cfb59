#include "game/route_markers.h"

namespace G_WRAPPER {

void GetSceneLocationData(std::vector<SceneLocation>&) {}

}  // namespace G_WRAPPER
