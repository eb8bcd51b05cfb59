// The fuel order dialog (XOrderFuel): the two quantity sliders, the price
// and the order and cancel buttons. The sub-element table holds only the
// terminator.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXOrderFuelElementCount = 8;
inline constexpr std::size_t kXOrderFuelSubElementCount = 1;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XOrderFuelElements[kXOrderFuelElementCount];
extern const SubElementDesc XOrderFuelSubElements[kXOrderFuelSubElementCount];

}  // namespace layouts
