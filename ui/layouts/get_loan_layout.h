// The loan offer dialog (XGetLoan): details line, accept button and the list
// of offered loans.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXGetLoanElementCount = 5;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXGetLoanSubElementCount = 8;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XGetLoanElements[kXGetLoanElementCount];
extern const SubElementDesc XGetLoanSubElements[kXGetLoanSubElementCount];

}  // namespace layouts
