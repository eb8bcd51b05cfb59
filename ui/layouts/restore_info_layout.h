// The image-storing notice (XRestoreInfo): title, text and the yes/no answer.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXRestoreInfoElementCount = 6;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXRestoreInfoSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XRestoreInfoElements[kXRestoreInfoElementCount];
extern const SubElementDesc XRestoreInfoSubElements[kXRestoreInfoSubElementCount];

}  // namespace layouts
