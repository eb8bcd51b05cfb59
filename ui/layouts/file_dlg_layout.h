// The file dialog (XFileDlg): caption, back button, path, new and OK buttons
// and the folder's list.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXFileDlgElementCount = 8;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXFileDlgSubElementCount = 1;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XFileDlgElements[kXFileDlgElementCount];
extern const SubElementDesc XFileDlgSubElements[kXFileDlgSubElementCount];

}  // namespace layouts
