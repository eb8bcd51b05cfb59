#include "ui/draw_state.h"

#include <GL/gl.h>

#include "ui/draw_gl.h"
#include "ui/toolkit_state.h"
#include "core/reset_registry.h"

namespace {
// The simulator version the GL state choices follow (0: any).
struct GraphicsState {
    uint32_t simVersion = 0;
};
GraphicsState g_graphics;
}  // namespace

void SetGraphicsSimulatorVersion(uint32_t version) { g_graphics.simVersion = version; }
uint32_t GetGraphicsSimulatorVersion() { return g_graphics.simVersion; }

void ResetGraphicsState() { drawgl::SetState(0, 0, 0, 0, 1, 0, 0); }

void SetTextGLState() {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ResetTextGLState() {
    // The text state only touches the texture matrix; the drawing works in
    // the model-view matrix, as the simulator hands it over.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

namespace G_WRAPPER {

void SetGraphicsState(bool textured, bool blend) {
    const bool v11502 = g_graphics.simVersion == 11502;
    const int blending = textured ? ((blend || v11502) ? 1 : 0) : 1;
    const int depthTest = (!textured && !v11502) ? 1 : 0;
    drawgl::SetState(0, textured ? 1 : 0, 0, 0, blending, depthTest, 0);
}

}  // namespace G_WRAPPER

void ui::detail::ResetGraphicsState() { g_graphics = GraphicsState{}; }

namespace {
void graphics_dirty(std::vector<std::string>& dirty) {
    if (g_graphics.simVersion != 0) dirty.emplace_back("graphics state");
}
}  // namespace
ZL_REGISTER_RESET("toolkit graphics", ResetLayer::Ui, ui::detail::ResetGraphicsState, graphics_dirty)
