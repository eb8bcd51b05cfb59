#include "game/sim_services.h"

namespace G_WRAPPER {

void PlaySound(Int_3FPOINT, bool, XString, bool, double, double, bool, double, int32_t, bool, bool, bool, bool) {}

}  // namespace G_WRAPPER
