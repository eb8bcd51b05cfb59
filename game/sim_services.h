// The game driver's simulator, window and sound services.
#pragma once

#include <cstdint>

#include "core/valuetypes.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Hands a 3-D one-shot sound at the point to the sound player (only while
// sound is switched on); the further options belong to the sound player.
void PlaySound(Int_3FPOINT point, bool, XString file, bool, double, double volume, bool, double, int32_t, bool,
               bool, bool, bool);

}  // namespace G_WRAPPER
