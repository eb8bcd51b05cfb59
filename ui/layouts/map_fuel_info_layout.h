// The fuel price sub-view of the map windows (XMapFuelInfo): its frame 110,
// the fuel combo and the price list with four columns.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMapFuelInfoElementCount = 4;
inline constexpr std::size_t kXMapFuelInfoSubElementCount = 5;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMapFuelInfoElements[kXMapFuelInfoElementCount];
extern const SubElementDesc XMapFuelInfoSubElements[kXMapFuelInfoSubElementCount];

}  // namespace layouts
