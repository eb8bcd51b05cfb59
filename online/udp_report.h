// Network error lines of the UDP services (version check, position reports).
#pragma once

#include <cstdint>

#include "core/xstring.h"

// Writes the error lines of a failed UDP exchange on the given port.
void ReportUdpNetError(uint16_t port, int socketError, int startupResult);
