// Graphics state and texture numbers against the host's GL context.
#include <GL/gl.h>

#include <algorithm>

#include "XPLMGraphics.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"

XPLM_API void XPLMSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                                   int inEnableAlphaTesting, int inEnableAlphaBlending,
                                   int inEnableDepthTesting, int inEnableDepthWriting) {
    if (!simhost::check_main_thread("XPLMSetGraphicsState")) return;
    if (!simhost::gfx::ensure_current()) return;
    auto toggle = [](GLenum cap, int on) { on ? glEnable(cap) : glDisable(cap); };
    toggle(GL_FOG, inEnableFog);
    int units = std::min(simhost::gfx::max_texture_units(), 8);
    for (int u = 0; u < units; ++u) {
        simhost::gfx::active_texture(u);
        toggle(GL_TEXTURE_2D, u < inNumberTexUnits);
    }
    simhost::gfx::active_texture(0);
    toggle(GL_LIGHTING, inEnableLighting);
    toggle(GL_ALPHA_TEST, inEnableAlphaTesting);
    if (inEnableAlphaTesting) glAlphaFunc(GL_GREATER, 0.f);
    toggle(GL_BLEND, inEnableAlphaBlending);
    if (inEnableAlphaBlending) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    toggle(GL_DEPTH_TEST, inEnableDepthTesting);
    glDepthMask(inEnableDepthWriting ? GL_TRUE : GL_FALSE);
}

XPLM_API void XPLMBindTexture2d(int inTextureNum, int inTextureUnit) {
    if (!simhost::check_main_thread("XPLMBindTexture2d")) return;
    if (!simhost::gfx::ensure_current()) return;
    simhost::gfx::active_texture(inTextureUnit);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(inTextureNum));
    if (inTextureUnit != 0) simhost::gfx::active_texture(0);
}

XPLM_API void XPLMGenerateTextureNumbers(int* outTextureIDs, int inCount) {
    if (!simhost::check_main_thread("XPLMGenerateTextureNumbers")) return;
    if (!outTextureIDs || inCount <= 0) return;
    if (!simhost::gfx::ensure_current()) {
        std::fill(outTextureIDs, outTextureIDs + inCount, 0);
        return;
    }
    glGenTextures(inCount, reinterpret_cast<GLuint*>(outTextureIDs));
}
