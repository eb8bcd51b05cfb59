// The level-up notice (XLevelUpView): picture and text.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXLevelUpViewElementCount = 4;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXLevelUpViewSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XLevelUpViewElements[kXLevelUpViewElementCount];
extern const SubElementDesc XLevelUpViewSubElements[kXLevelUpViewSubElementCount];

}  // namespace layouts
