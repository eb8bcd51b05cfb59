// The aircraft sale dialog (XSellAirplaneView): the type's data in a list,
// the price and the sale button.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXSellAirplaneViewElementCount = 6;
inline constexpr std::size_t kXSellAirplaneViewSubElementCount = 9;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XSellAirplaneViewElements[kXSellAirplaneViewElementCount];
extern const SubElementDesc XSellAirplaneViewSubElements[kXSellAirplaneViewSubElementCount];

}  // namespace layouts
