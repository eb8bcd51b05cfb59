// The database failure message (XFailureMessage): two text lines.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXFailureMessageElementCount = 3;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XFailureMessageElements[kXFailureMessageElementCount];

}  // namespace layouts
