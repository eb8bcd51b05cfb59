// The salary-offer dialog (XOfferEmployeesView): requested and offered wage,
// OK button and the two answer lines. It hands no sub-element table.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXOfferEmployeesViewElementCount = 8;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XOfferEmployeesViewElements[kXOfferEmployeesViewElementCount];

}  // namespace layouts
