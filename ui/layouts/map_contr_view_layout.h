// The map contract pop-up (XMapContrView): the airports, the direction
// switch, the contract list with five columns and the queue button, under
// the frame 110.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMapContrViewElementCount = 7;
inline constexpr std::size_t kXMapContrViewSubElementCount = 6;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMapContrViewElements[kXMapContrViewElementCount];
extern const SubElementDesc XMapContrViewSubElements[kXMapContrViewSubElementCount];

}  // namespace layouts
