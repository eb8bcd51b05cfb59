// Graphics state and texture numbers against the host's GL context.
//
// As in the simulator, XPLMSetGraphicsState and XPLMBindTexture2d keep a
// cache of what they set and skip the GL calls for state already set: code
// that changes the same state with GL calls of its own is not put right by
// them. The cache is forced to the base state before each draw callback.
#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "XPLMGraphics.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"

namespace simhost::gfx {
namespace {

constexpr int kUnits = 8;

struct Cache {
    int fog = -1, tex_units = -1, lighting = -1, alpha_test = -1, blend = -1, depth_test = -1,
        depth_write = -1;
    std::array<int, kUnits> bound{};
};

Cache& cache() {
    static Cache c;
    return c;
}

int units() { return std::min(max_texture_units(), kUnits); }

void toggle(GLenum cap, int on) { on ? glEnable(cap) : glDisable(cap); }

// Sets what differs from the cache (everything when force).
void set_state(int fog, int tex_units, int lighting, int alpha_test, int blend, int depth_test,
               int depth_write, bool force) {
    Cache& c = cache();
    fog = fog != 0, lighting = lighting != 0, alpha_test = alpha_test != 0, blend = blend != 0;
    depth_test = depth_test != 0, depth_write = depth_write != 0;
    tex_units = std::clamp(tex_units, 0, kUnits);
    if (force || c.fog != fog) toggle(GL_FOG, fog);
    if (force || c.tex_units != tex_units) {
        // Only the units whose texturing changes (all when the state is unknown).
        const bool all = force || c.tex_units < 0;
        const int from = all ? 0 : std::min(c.tex_units, tex_units);
        const int to = all ? units() : std::min(units(), std::max(c.tex_units, tex_units));
        for (int u = from; u < to; ++u) {
            active_texture(u);
            toggle(GL_TEXTURE_2D, u < tex_units);
        }
        if (from < to) active_texture(0);
    }
    if (force || c.lighting != lighting) toggle(GL_LIGHTING, lighting);
    if (force || c.alpha_test != alpha_test) {
        toggle(GL_ALPHA_TEST, alpha_test);
        if (alpha_test) glAlphaFunc(GL_GREATER, 0.f);
    }
    if (force || c.blend != blend) toggle(GL_BLEND, blend);
    if (force || c.depth_test != depth_test) toggle(GL_DEPTH_TEST, depth_test);
    if (force || c.depth_write != depth_write) glDepthMask(depth_write ? GL_TRUE : GL_FALSE);
    c.fog = fog, c.tex_units = tex_units, c.lighting = lighting, c.alpha_test = alpha_test;
    c.blend = blend, c.depth_test = depth_test, c.depth_write = depth_write;
}

}  // namespace

void reset_graphics_cache() {
    set_state(0, 0, 0, 0, 1, 0, 0, true);
    for (int u = 0; u < units(); ++u) {
        active_texture(u);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    active_texture(0);
    cache().bound.fill(0);
}

}  // namespace simhost::gfx

XPLM_API void XPLMSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                                   int inEnableAlphaTesting, int inEnableAlphaBlending,
                                   int inEnableDepthTesting, int inEnableDepthWriting) {
    if (!simhost::check_main_thread("XPLMSetGraphicsState")) return;
    const simhost::GlSpan gl("XPLMSetGraphicsState");
    if (!simhost::gfx::ensure_current()) return;
    // Blend functions are the caller's to set.
    simhost::gfx::set_state(inEnableFog, inNumberTexUnits, inEnableLighting, inEnableAlphaTesting,
                            inEnableAlphaBlending, inEnableDepthTesting, inEnableDepthWriting, false);
}

XPLM_API void XPLMBindTexture2d(int inTextureNum, int inTextureUnit) {
    if (!simhost::check_main_thread("XPLMBindTexture2d")) return;
    const simhost::GlSpan gl("XPLMBindTexture2d");
    if (!simhost::gfx::ensure_current()) return;
    if (inTextureUnit < 0 || inTextureUnit >= simhost::gfx::kUnits) return;
    int& bound = simhost::gfx::cache().bound[static_cast<size_t>(inTextureUnit)];
    if (bound == inTextureNum) return;
    bound = inTextureNum;
    simhost::gfx::active_texture(inTextureUnit);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(inTextureNum));
    if (inTextureUnit != 0) simhost::gfx::active_texture(0);
}

XPLM_API void XPLMGenerateTextureNumbers(int* outTextureIDs, int inCount) {
    if (!simhost::check_main_thread("XPLMGenerateTextureNumbers")) return;
    const simhost::GlSpan gl("XPLMGenerateTextureNumbers");
    if (!outTextureIDs || inCount <= 0) return;
    if (!simhost::gfx::ensure_current()) {
        std::fill(outTextureIDs, outTextureIDs + inCount, 0);
        return;
    }
    glGenTextures(inCount, reinterpret_cast<GLuint*>(outTextureIDs));
}
