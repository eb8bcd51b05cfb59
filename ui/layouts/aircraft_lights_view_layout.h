// The aircraft lights check (XAircraftLightsView): one disabled check box
// per light switch and the done button. No tab or list: the sub-element
// table holds only the terminator.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXAircraftLightsViewElementCount = 11;
inline constexpr std::size_t kXAircraftLightsViewSubElementCount = 1;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XAircraftLightsViewElements[kXAircraftLightsViewElementCount];
extern const SubElementDesc XAircraftLightsViewSubElements[kXAircraftLightsViewSubElementCount];

}  // namespace layouts
