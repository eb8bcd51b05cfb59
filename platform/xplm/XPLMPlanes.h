// The user's aircraft.
#pragma once

#include "XPLMDefs.h"

#ifdef __cplusplus
extern "C" {
#endif

#define XPLM_USER_AIRCRAFT 0

XPLM_API void XPLMSetUsersAircraft(const char* inAircraftPath);
XPLM_API void XPLMPlaceUserAtAirport(const char* inAirportCode);
XPLM_API void XPLMPlaceUserAtLocation(double latitudeDegrees, double longitudeDegrees,
                                      float elevationMetersMSL, float headingDegreesTrue,
                                      float speedMetersPerSecond);
XPLM_API void XPLMCountAircraft(int* outTotalAircraft, int* outActiveAircraft,
                                XPLMPluginID* outController);
// outFileName holds at least 256 bytes, outPath 512.
XPLM_API void XPLMGetNthAircraftModel(int inIndex, char* outFileName, char* outPath);

#ifdef __cplusplus
}
#endif
