// The mission tablet (XMissionTablet): two nested tab bars, the mission,
// flight-data, rating and emergency pages, the route and weather pages and
// the music player sub-view with its own tab bar.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMissionTabletElementCount = 74;
inline constexpr std::size_t kXMissionTabletSubElementCount = 18;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMissionTabletElements[kXMissionTabletElementCount];
extern const SubElementDesc XMissionTabletSubElements[kXMissionTabletSubElementCount];

}  // namespace layouts
