// The wait screen (XSplashScreen): title and status lines, pictures, a tip and
// the progress bar.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXSplashScreenElementCount = 7;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XSplashScreenElements[kXSplashScreenElementCount];

}  // namespace layouts
