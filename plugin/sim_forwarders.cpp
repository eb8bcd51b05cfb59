#include "plugin/sim_forwarders.h"

#include "XPLMGraphics.h"
#include "ui/draw_state.h"
#include "ui/text_render.h"

void RegisterFlightLoop(XPLMFlightLoop_f callback, float interval, void* ref) {
    XPLMRegisterFlightLoopCallback(callback, interval, ref);
}

void UnregisterFlightLoop(XPLMFlightLoop_f callback, void* ref) {
    XPLMUnregisterFlightLoopCallback(callback, ref);
}

void SetGraphicsState(int fog, int textureUnits, int lighting, int alphaTesting, int alphaBlending,
                      int depthTesting, int depthWriting) {
    XPLMSetGraphicsState(fog, textureUnits, lighting, alphaTesting, alphaBlending, depthTesting,
                         depthWriting);
}

void WorldToLocal(double latitude, double longitude, double altitude, double* x, double* y,
                  double* z) {
    XPLMWorldToLocal(latitude, longitude, altitude, x, y, z);
}

void LocalToWorld(double x, double y, double z, double* latitude, double* longitude,
                  double* altitude) {
    XPLMLocalToWorld(x, y, z, latitude, longitude, altitude);
}

int FontLineHeight(int slot) { return ::GetFontHeight(slot); }

void BeginTextDrawing() { SetTextGLState(); }

void EndTextDrawing() { ResetTextGLState(); }
