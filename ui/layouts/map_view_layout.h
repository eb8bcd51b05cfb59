// The moving-map window (XMapView): the map, the eight layer switches and
// the column of buttons at its left. The three column rows of owner 32
// belong to no element of the table.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMapViewElementCount = 14;
inline constexpr std::size_t kXMapViewSubElementCount = 4;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMapViewElements[kXMapViewElementCount];
extern const SubElementDesc XMapViewSubElements[kXMapViewSubElementCount];

}  // namespace layouts
