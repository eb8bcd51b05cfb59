// The employee schooling dialog (XEmployeeShooling).
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXEmployeeShoolingElementCount = 10;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXEmployeeShoolingSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XEmployeeShoolingElements[kXEmployeeShoolingElementCount];
extern const SubElementDesc XEmployeeShoolingSubElements[kXEmployeeShoolingSubElementCount];

}  // namespace layouts
