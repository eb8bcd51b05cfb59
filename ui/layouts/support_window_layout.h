// The support window's layout (XSupportWindow): the plug-in's folders and the
// contact addresses in fields to copy from; no sub-element table.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXSupportWindowElementCount = 11;

// Writable like every element table: creating a window sets the text id of
// standard buttons to 0.
extern ElementDesc XSupportWindowElements[kXSupportWindowElementCount];

}  // namespace layouts
