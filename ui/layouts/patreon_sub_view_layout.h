// The supporter page dialog (XPatreonSubView): logo, text, page address and
// the button that opens it.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXPatreonSubViewElementCount = 6;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXPatreonSubViewSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XPatreonSubViewElements[kXPatreonSubViewElementCount];
extern const SubElementDesc XPatreonSubViewSubElements[kXPatreonSubViewSubElementCount];

}  // namespace layouts
