// Date comparison by local calendar fields.
#pragma once

#include "core/xdatetime.h"

// True when first lies at or after second, compared by their local
// calendar fields from the year down to the second.
bool IsDateReached(XDateTime first, XDateTime second);
