// The employee window (XEmployeeView): one tab with the employee sub-view
// (EmployeeSubView) on page 1 and the employee map sub-view
// (EmployeeMapSubView) on page 2.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXEmployeeViewElementCount = 34;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXEmployeeViewSubElementCount = 19;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XEmployeeViewElements[kXEmployeeViewElementCount];
extern const SubElementDesc XEmployeeViewSubElements[kXEmployeeViewSubElementCount];

}  // namespace layouts
