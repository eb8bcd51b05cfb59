// The ferry mission question (XFerryMessageBox): question text, yes and no.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXFerryMessageBoxElementCount = 5;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXFerryMessageBoxSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XFerryMessageBoxElements[kXFerryMessageBoxElementCount];
extern const SubElementDesc XFerryMessageBoxSubElements[kXFerryMessageBoxSubElementCount];

}  // namespace layouts
