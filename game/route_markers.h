// The maps' route markers and the scene locations near which object scenes
// are shown.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"

// One object scene of a scene location and whether it is on the scenery.
struct SceneEntry {
    uint32_t scene_id = 0;
    uint8_t placed = 0;
};

// A place where object scenes are shown while the aircraft is near.
struct SceneLocation {
    uint32_t loc_id = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    std::vector<SceneEntry> random_scenes;  // one of them at a time
    std::vector<SceneEntry> fixed_scenes;
};

namespace G_WRAPPER {

// Replaces out by the scene locations of the game database.
void GetSceneLocationData(std::vector<SceneLocation>& out);
// Rebuilds the route markers of the mission being flown and hands out a
// copy. Throws ErrorList.
std::vector<MapRouteMarker> GetRoutes();

}  // namespace G_WRAPPER
