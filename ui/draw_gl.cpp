#include "ui/draw_gl.h"

#include "XPLMGraphics.h"

namespace drawgl {

void SetState(int fog, int texUnits, int lighting, int alphaTest, int blend, int depthTest, int depthWrite) {
    XPLMSetGraphicsState(fog, texUnits, lighting, alphaTest, blend, depthTest, depthWrite);
}

void BindTexture(int id) { XPLMBindTexture2d(id, 0); }

int NewTextureNumber() {
    int id = 0;
    XPLMGenerateTextureNumbers(&id, 1);
    return id;
}

}  // namespace drawgl
