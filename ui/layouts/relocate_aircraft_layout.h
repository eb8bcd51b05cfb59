// The relocation dialog (XRelocateAircraft): the manager's text and the
// buttons to leave the aircraft or move it. Its sub-element table holds
// only the terminator.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXRelocateAircraftElementCount = 7;
inline constexpr std::size_t kXRelocateAircraftSubElementCount = 1;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XRelocateAircraftElements[kXRelocateAircraftElementCount];
extern const SubElementDesc XRelocateAircraftSubElements[kXRelocateAircraftSubElementCount];

}  // namespace layouts
