// The company backup on the server (XRestoreView): search, restore and save
// buttons, the saved company and its FBO and aircraft sub-views, the
// transfer bar.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXRestoreViewElementCount = 12;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXRestoreViewSubElementCount = 17;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XRestoreViewElements[kXRestoreViewElementCount];
extern const SubElementDesc XRestoreViewSubElements[kXRestoreViewSubElementCount];

}  // namespace layouts
