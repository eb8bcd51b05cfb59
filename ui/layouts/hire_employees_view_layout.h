// The hire dialog (XHireEmployeesView): applicant list, motivation and
// efficiency bars, weight bracket and the hire and offer buttons.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXHireEmployeesViewElementCount = 9;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXHireEmployeesViewSubElementCount = 5;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XHireEmployeesViewElements[kXHireEmployeesViewElementCount];
extern const SubElementDesc XHireEmployeesViewSubElements[kXHireEmployeesViewSubElementCount];

}  // namespace layouts
