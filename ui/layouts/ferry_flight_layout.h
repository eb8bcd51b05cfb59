// The ferry flight information, shared by the dialog (XFerryFlightView) and
// the top-level window (XFerryFlightWin): the manager, the text and one
// button under the frame 950. The sub-element table holds only the
// terminator.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXFerryFlightElementCount = 6;
inline constexpr std::size_t kXFerryFlightSubElementCount = 1;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XFerryFlightElements[kXFerryFlightElementCount];
extern const SubElementDesc XFerryFlightSubElements[kXFerryFlightSubElementCount];

}  // namespace layouts
