// The new-version notice (XNewVersionInfo): text, download link and three
// buttons.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXNewVersionInfoElementCount = 7;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXNewVersionInfoSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XNewVersionInfoElements[kXNewVersionInfoElementCount];
extern const SubElementDesc XNewVersionInfoSubElements[kXNewVersionInfoSubElementCount];

}  // namespace layouts
