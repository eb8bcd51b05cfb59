#include "game/handover_lists.h"

namespace G_WRAPPER {

void GetEmployeePositions(std::vector<MapEmployeePosition>&) {}

}  // namespace G_WRAPPER
