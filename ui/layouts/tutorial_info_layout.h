// The tutorial notice (XTutorialInfo): portrait, text and OK button.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXTutorialInfoElementCount = 6;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXTutorialInfoSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XTutorialInfoElements[kXTutorialInfoElementCount];
extern const SubElementDesc XTutorialInfoSubElements[kXTutorialInfoSubElementCount];

}  // namespace layouts
