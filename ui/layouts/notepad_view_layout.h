// The notepad window's layout (XNotepadView): file controls, look settings and
// the editor, all on the top level.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXNotepadViewElementCount = 9;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXNotepadViewSubElementCount = 1;

// Writable like every element table: creating a window sets the text id of
// standard buttons to 0.
extern ElementDesc XNotepadViewElements[kXNotepadViewElementCount];
extern const SubElementDesc XNotepadViewSubElements[kXNotepadViewSubElementCount];

}  // namespace layouts
