// The drop-down list of a combo (XComboList): one record, which is also the
// record that ends its table. The list copies it as its own descriptor and
// takes its area from its combo.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXComboListElementCount = 1;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XComboListElements[kXComboListElementCount];

}  // namespace layouts
