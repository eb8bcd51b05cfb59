// Instances of scenery objects placed in the world.
#pragma once

#include "XPLMDefs.h"
#include "XPLMScenery.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void* XPLMInstanceRef;

// datarefs: a null-terminated list of data reference names the object
// animates with (may be null or empty).
XPLM_API XPLMInstanceRef XPLMCreateInstance(XPLMObjectRef obj, const char** datarefs);
XPLM_API void XPLMDestroyInstance(XPLMInstanceRef instance);
// data: one float per data reference given at creation.
XPLM_API void XPLMInstanceSetPosition(XPLMInstanceRef instance, const XPLMDrawInfo_t* new_position,
                                      const float* data);

#ifdef __cplusplus
}
#endif
