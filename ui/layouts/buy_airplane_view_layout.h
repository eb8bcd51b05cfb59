// The aircraft market dialog (XBuyAirplaneView): a tab with the new offers on
// page 1 and the used-offer sub-view (XBuyUsedAirplaneSV) on page 2, each
// with its own picture, condition bars, buttons and offer list.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXBuyAirplaneViewElementCount = 28;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXBuyAirplaneViewSubElementCount = 23;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XBuyAirplaneViewElements[kXBuyAirplaneViewElementCount];
extern const SubElementDesc XBuyAirplaneViewSubElements[kXBuyAirplaneViewSubElementCount];

}  // namespace layouts
