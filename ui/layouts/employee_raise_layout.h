// The employee pay-raise dialog (XEmployeeRaise).
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXEmployeeRaiseElementCount = 9;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXEmployeeRaiseSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XEmployeeRaiseElements[kXEmployeeRaiseElementCount];
extern const SubElementDesc XEmployeeRaiseSubElements[kXEmployeeRaiseSubElementCount];

}  // namespace layouts
