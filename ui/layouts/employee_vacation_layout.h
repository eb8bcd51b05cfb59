// The employee vacation dialog (XEmployeeVacation).
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXEmployeeVacationElementCount = 9;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXEmployeeVacationSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XEmployeeVacationElements[kXEmployeeVacationElementCount];
extern const SubElementDesc XEmployeeVacationSubElements[kXEmployeeVacationSubElementCount];

}  // namespace layouts
