// The two tables of XMessageBox: the notice with "ok" and the question with
// "ja" and "nein". Both frames carry the id 110; the boxes pass no
// sub-element table.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMessageBoxOkElementCount = 5;
inline constexpr std::size_t kXMessageBoxYesNoElementCount = 6;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMessageBoxOkElements[kXMessageBoxOkElementCount];
extern ElementDesc XMessageBoxYesNoElements[kXMessageBoxYesNoElementCount];

}  // namespace layouts
