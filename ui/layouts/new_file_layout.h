// The new file name dialog (XNewFile): name edit and OK button.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXNewFileElementCount = 4;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXNewFileSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XNewFileElements[kXNewFileElementCount];
extern const SubElementDesc XNewFileSubElements[kXNewFileSubElementCount];

}  // namespace layouts
