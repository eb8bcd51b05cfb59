#include "game/game_object.h"

namespace G_WRAPPER {

void UpdateSceneGroup(uint32_t) {}

}  // namespace G_WRAPPER
