// The bankruptcy notice (XBrokeInfo): portrait, texts and two buttons.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXBrokeInfoElementCount = 8;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXBrokeInfoSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XBrokeInfoElements[kXBrokeInfoElementCount];
extern const SubElementDesc XBrokeInfoSubElements[kXBrokeInfoSubElementCount];

}  // namespace layouts
