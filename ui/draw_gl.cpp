#include "ui/draw_gl.h"

#include <GL/gl.h>

namespace drawgl {

void SetState(int fog, int texUnits, int lighting, int alphaTest, int blend, int depthTest, int depthWrite) {
    auto toggle = [](GLenum cap, int on) { on ? glEnable(cap) : glDisable(cap); };
    toggle(GL_FOG, fog);
    toggle(GL_TEXTURE_2D, texUnits > 0);
    toggle(GL_LIGHTING, lighting);
    toggle(GL_ALPHA_TEST, alphaTest);
    toggle(GL_BLEND, blend);
    toggle(GL_DEPTH_TEST, depthTest);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

void BindTexture(int id) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id)); }

int NewTextureNumber() {
    GLuint t = 0;
    glGenTextures(1, &t);
    return static_cast<int>(t);
}

}  // namespace drawgl
