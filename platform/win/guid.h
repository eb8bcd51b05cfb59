// GUID texts.
#pragma once

#include "core/xstring.h"

namespace win {
// A new random GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
XString NewGuidText();
}  // namespace win
