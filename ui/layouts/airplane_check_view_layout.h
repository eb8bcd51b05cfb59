// The aircraft check dialog (XAirplaneInspectionView): picture, price
// and start button, progress lines, the list of faults found and the repair
// buttons.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXAirplaneInspectionViewElementCount = 13;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXAirplaneInspectionViewSubElementCount = 5;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XAirplaneInspectionViewElements[kXAirplaneInspectionViewElementCount];
extern const SubElementDesc XAirplaneInspectionViewSubElements[kXAirplaneInspectionViewSubElementCount];

}  // namespace layouts
