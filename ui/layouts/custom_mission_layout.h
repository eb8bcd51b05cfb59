// The scene editor's layout (XCustomMission): a tab with the rescue locations
// and the scenes, the scene page with its object lists and placement editor.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXCustomMissionElementCount = 54;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXCustomMissionSubElementCount = 28;

// Writable like every element table: creating a window sets the text id of
// standard buttons to 0.
extern ElementDesc XCustomMissionElements[kXCustomMissionElementCount];
extern const SubElementDesc XCustomMissionSubElements[kXCustomMissionSubElementCount];

}  // namespace layouts
