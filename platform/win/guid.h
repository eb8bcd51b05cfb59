// GUID texts.
#pragma once

#include <string>

namespace win {
// A new random GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
std::string NewGuidText();
}  // namespace win
