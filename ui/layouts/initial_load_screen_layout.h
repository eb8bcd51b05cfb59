// The first-run import screen (XInitialLoadScreen): welcome text, continent
// choice, start button, tip and progress bar.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXInitialLoadScreenElementCount = 7;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXInitialLoadScreenSubElementCount = 3;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XInitialLoadScreenElements[kXInitialLoadScreenElementCount];
extern const SubElementDesc XInitialLoadScreenSubElements[kXInitialLoadScreenSubElementCount];

}  // namespace layouts
