// Simulator log output.
#include <cstdio>

#include "XPLMDefs.h"

XPLM_API void XPLMDebugString(const char* inString) {
    if (inString) std::fputs(inString, stderr);
}
