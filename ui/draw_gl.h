// The few simulator graphics calls the drawing code makes, in one place.
#pragma once

namespace drawgl {

// The simulator's graphics-state setter.
void SetState(int fog, int texUnits, int lighting, int alphaTest, int blend, int depthTest, int depthWrite);
// Binds a texture on unit 0 through the simulator.
void BindTexture(int id);
// A new texture number from the simulator; 0 when none.
int NewTextureNumber();
// Deletes a texture, first unbinding it through the simulator so that its
// binding cache cannot skip the binding of a new texture with the number.
void DeleteTexture(int id);
// Unpack alignment 1 for texture uploads: the simulator's base state, which
// the drawing keeps (no query of the GL state).
void SetUnpackAlignment();

}  // namespace drawgl
