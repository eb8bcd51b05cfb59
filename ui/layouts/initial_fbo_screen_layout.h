// The first-run company screen (XInitialFBOScreen): main FBO code, company
// name, confirm button, tip and progress bar.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXInitialFBOScreenElementCount = 9;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XInitialFBOScreenElements[kXInitialFBOScreenElementCount];

}  // namespace layouts
