// Base definitions of the simulator's plug-in API.
#pragma once

#ifdef __cplusplus
#define PLUGIN_API extern "C" __attribute__((visibility("default")))
#define XPLM_API extern "C" __attribute__((visibility("default")))
#else
#define PLUGIN_API __attribute__((visibility("default")))
#define XPLM_API __attribute__((visibility("default")))
#endif

typedef int XPLMPluginID;
#define XPLM_NO_PLUGIN_ID (-1)
#define XPLM_PLUGIN_XPLANE (0)
#define kXPLM_Version (400)
