#include "ui/draw_gl.h"

#include <GL/gl.h>

#include "XPLMGraphics.h"

namespace drawgl {

void SetState(int fog, int texUnits, int lighting, int alphaTest, int blend, int depthTest, int depthWrite) {
    XPLMSetGraphicsState(fog, texUnits, lighting, alphaTest, blend, depthTest, depthWrite);
}

void BindTexture(int id) { XPLMBindTexture2d(id, 0); }

void DeleteTexture(int id) {
    if (id <= 0) return;
    XPLMBindTexture2d(0, 0);
    const GLuint t = static_cast<GLuint>(id);
    glDeleteTextures(1, &t);
}

void SetUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, 1); }

int NewTextureNumber() {
    int id = 0;
    XPLMGenerateTextureNumbers(&id, 1);
    return id;
}

}  // namespace drawgl
