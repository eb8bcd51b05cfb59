// The on-screen keyboard (XKeyboardView): four key rows and the big keys
// around them.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXKeyboardViewElementCount = 13;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXKeyboardViewSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XKeyboardViewElements[kXKeyboardViewElementCount];
extern const SubElementDesc XKeyboardViewSubElements[kXKeyboardViewSubElementCount];

}  // namespace layouts
