// The settings window's layout (XSettingsView): the window's tab with its seven
// pages, the game options on tabs of their own, and the administration pages.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXSettingsViewElementCount = 168;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXSettingsViewSubElementCount = 67;

// Writable like every element table: creating a window sets the text id of
// standard buttons to 0.
extern ElementDesc XSettingsViewElements[kXSettingsViewElementCount];
extern const SubElementDesc XSettingsViewSubElements[kXSettingsViewSubElementCount];

}  // namespace layouts
