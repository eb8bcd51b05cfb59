// The patch-notes window (XPatchnotesWindow): the notes, a line of text, the
// forum address and the button that opens it.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXPatchnotesWindowElementCount = 5;

// Writable: creating the elements clears the text id of standard buttons.
extern ElementDesc XPatchnotesWindowElements[kXPatchnotesWindowElementCount];

}  // namespace layouts
