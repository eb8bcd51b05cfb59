// Small forwarders through which the game driver reaches simulator and
// text-drawing services. Each passes its arguments on unchanged.
#pragma once

#include "XPLMProcessing.h"

void RegisterFlightLoop(XPLMFlightLoop_f callback, float interval, void* ref);
void UnregisterFlightLoop(XPLMFlightLoop_f callback, void* ref);
void SetGraphicsState(int fog, int textureUnits, int lighting, int alphaTesting, int alphaBlending,
                      int depthTesting, int depthWriting);
void WorldToLocal(double latitude, double longitude, double altitude, double* x, double* y,
                  double* z);
void LocalToWorld(double x, double y, double z, double* latitude, double* longitude,
                  double* altitude);
// Line height of a font slot in pixels (loads the font first if needed).
int FontLineHeight(int slot);
// OpenGL state for textured text quads, and its end.
void BeginTextDrawing();
void EndTextDrawing();
