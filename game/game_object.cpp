#include "game/game_object.h"

#include "game/game_control.h"

namespace G_WRAPPER {

void UpdateSceneGroup(uint32_t sceneId) {
    if (GameObject* game = CurrentGameObject()) game->UpdateSceneGroup(sceneId);
}

}  // namespace G_WRAPPER
