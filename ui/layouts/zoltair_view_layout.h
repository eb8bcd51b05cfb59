// The layout tables of the main company window (XZoltairView): the window's
// frame, its page list and every page with the views nested in it.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXZoltairViewElementCount = 306;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXZoltairViewSubElementCount = 207;

// Writable: creating the window sets the text id of its standard buttons to 0.
extern ElementDesc XZoltairViewElements[kXZoltairViewElementCount];
extern const SubElementDesc XZoltairViewSubElements[kXZoltairViewSubElementCount];

}  // namespace layouts
