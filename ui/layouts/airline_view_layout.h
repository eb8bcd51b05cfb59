// The other players' airlines (XAirlineView): refresh button, status line,
// the airline list and the FBO sub-view with its list.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXAirlineViewElementCount = 6;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXAirlineViewSubElementCount = 11;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XAirlineViewElements[kXAirlineViewElementCount];
extern const SubElementDesc XAirlineViewSubElements[kXAirlineViewSubElementCount];

}  // namespace layouts
