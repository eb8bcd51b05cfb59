// The schedule proposal window (XFlightSheduleAuswahl): the manager's
// pictures and text, the leg list with eight columns, the step row and the
// three buttons at the bottom.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXFlightSheduleAuswahlElementCount = 11;
inline constexpr std::size_t kXFlightSheduleAuswahlSubElementCount = 9;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XFlightSheduleAuswahlElements[kXFlightSheduleAuswahlElementCount];
extern const SubElementDesc XFlightSheduleAuswahlSubElements[kXFlightSheduleAuswahlSubElementCount];

}  // namespace layouts
