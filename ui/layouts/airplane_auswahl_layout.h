// The aircraft choice dialog (XAirplaneAuswahl): the manager, the company's
// aircraft of one type, and the own and charter buttons.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXAirplaneAuswahlElementCount = 9;
inline constexpr std::size_t kXAirplaneAuswahlSubElementCount = 5;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XAirplaneAuswahlElements[kXAirplaneAuswahlElementCount];
extern const SubElementDesc XAirplaneAuswahlSubElements[kXAirplaneAuswahlSubElementCount];

}  // namespace layouts
