// Simulator graphics state for the 2-D drawing.
#pragma once

#include <cstdint>

// Untextured 2-D: fog, textures, lighting, alpha test, depth test and depth
// writes off, blending on.
void ResetGraphicsState();
// State for textured text quads: back faces culled (front faces clockwise),
// linear filters, alpha blending, 2-D texturing, texcoord array on.
void SetTextGLState();
// Identity texture matrix (the model-view matrix current after), texcoord
// array off.
void ResetTextGLState();

namespace G_WRAPPER {
// Fog, lighting, alpha test and depth writes off; one texture unit when
// textured. Blending: (blend or version 11502) when textured, else on.
// Depth test: untextured and version not 11502.
void SetGraphicsState(bool textured, bool blend);
}  // namespace G_WRAPPER

// The simulator version the graphics state compares with 11502; the
// settings loader stores it at start.
void SetGraphicsSimulatorVersion(uint32_t version);
uint32_t GetGraphicsSimulatorVersion();
