// The few simulator graphics calls the drawing code makes, in one place.
#pragma once

namespace drawgl {

// The simulator's graphics-state setter.
void SetState(int fog, int texUnits, int lighting, int alphaTest, int blend, int depthTest, int depthWrite);
// Binds a texture on unit 0 through the simulator.
void BindTexture(int id);
// A new texture number from the simulator; 0 when none.
int NewTextureNumber();

}  // namespace drawgl
