// The supporter window (XPatreonView): logo, text, page address and the
// button that opens it.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXPatreonViewElementCount = 5;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XPatreonViewElements[kXPatreonViewElementCount];

}  // namespace layouts
