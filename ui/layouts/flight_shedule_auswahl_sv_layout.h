// The schedule proposal as a dialog (XFlightSheduleAuswahlSV): the window's
// content under the frame 950.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXFlightSheduleAuswahlSVElementCount = 12;
inline constexpr std::size_t kXFlightSheduleAuswahlSVSubElementCount = 9;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XFlightSheduleAuswahlSVElements[kXFlightSheduleAuswahlSVElementCount];
extern const SubElementDesc XFlightSheduleAuswahlSVSubElements[kXFlightSheduleAuswahlSVSubElementCount];

}  // namespace layouts
