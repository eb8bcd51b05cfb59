#include "simhost/gfx_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace simhost::gfx {
namespace {

struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool failed = false;
    std::string error;
    GLuint fbo = 0, color_rb = 0, depth_rb = 0;
    int fb_w = 0, fb_h = 0;
    int left = 0, bottom = 0, right = 1920, top = 1080;  // boxels
    double scale = 1.0;                                   // pixels per boxel
    PFNGLGENFRAMEBUFFERSPROC gen_framebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC gen_renderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bind_renderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC delete_renderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbuffer_storage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status = nullptr;
    PFNGLACTIVETEXTUREPROC active_texture = nullptr;
    bool warmed = false;
};

Context& ctx() {
    static Context c;
    return c;
}

template <typename F>
bool load(F& fn, const char* name) {
    fn = reinterpret_cast<F>(eglGetProcAddress(name));
    return fn != nullptr;
}

bool fail(const std::string& msg) {
    auto& c = ctx();
    c.failed = true;
    c.error = msg;
    std::fprintf(stderr, "simhost: no OpenGL context, windows are not drawn: %s\n", msg.c_str());
    return false;
}

bool create() {
    auto& c = ctx();
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_platform_display) return fail("eglGetPlatformDisplayEXT missing");
    c.display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (c.display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(c.display, &major, &minor)) return fail("eglInitialize failed");
    const char* exts = eglQueryString(c.display, EGL_EXTENSIONS);
    if (!exts || !std::strstr(exts, "EGL_KHR_surfaceless_context"))
        return fail("EGL_KHR_surfaceless_context missing");
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("eglBindAPI(OpenGL) failed");

    const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(c.display, config_attribs, &config, 1, &count) || count < 1)
        config = nullptr;  // EGL_KHR_no_config_context
    const EGLint ctx_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, ctx_attribs);
    if (c.context == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context))
        return fail("eglMakeCurrent failed");

    bool ok = load(c.gen_framebuffers, "glGenFramebuffers") &&
              load(c.bind_framebuffer, "glBindFramebuffer") &&
              load(c.delete_framebuffers, "glDeleteFramebuffers") &&
              load(c.gen_renderbuffers, "glGenRenderbuffers") &&
              load(c.bind_renderbuffer, "glBindRenderbuffer") &&
              load(c.delete_renderbuffers, "glDeleteRenderbuffers") &&
              load(c.renderbuffer_storage, "glRenderbufferStorage") &&
              load(c.framebuffer_renderbuffer, "glFramebufferRenderbuffer") &&
              load(c.check_framebuffer_status, "glCheckFramebufferStatus") &&
              load(c.active_texture, "glActiveTexture");
    if (!ok) return fail("frame buffer entry points missing");
    return true;
}

int px(int boxels) { return static_cast<int>(std::lround(boxels * ctx().scale)); }

// (Re)creates the frame buffer at the desktop size; leaves it bound.
void ensure_framebuffer() {
    auto& c = ctx();
    int w = std::max(1, px(c.right - c.left)), h = std::max(1, px(c.top - c.bottom));
    if (c.fbo && w == c.fb_w && h == c.fb_h) {
        c.bind_framebuffer(GL_FRAMEBUFFER, c.fbo);
        return;
    }
    if (c.fbo) {
        c.delete_framebuffers(1, &c.fbo);
        c.delete_renderbuffers(1, &c.color_rb);
        c.delete_renderbuffers(1, &c.depth_rb);
    }
    c.gen_framebuffers(1, &c.fbo);
    c.gen_renderbuffers(1, &c.color_rb);
    c.gen_renderbuffers(1, &c.depth_rb);
    c.bind_renderbuffer(GL_RENDERBUFFER, c.color_rb);
    c.renderbuffer_storage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    c.bind_renderbuffer(GL_RENDERBUFFER, c.depth_rb);
    c.renderbuffer_storage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    c.bind_framebuffer(GL_FRAMEBUFFER, c.fbo);
    c.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.color_rb);
    c.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.depth_rb);
    c.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, c.depth_rb);
    c.fb_w = w;
    c.fb_h = h;
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace

bool ensure_current() {
    auto& c = ctx();
    if (c.failed) return false;
    if (c.context == EGL_NO_CONTEXT) {
        if (!create()) return false;
        ensure_framebuffer();
        reset_2d_state();
        return true;
    }
    // Only the host makes contexts current, so a thread that made this one
    // current keeps it; asking EGL costs a system call per graphics call.
    thread_local EGLContext current = EGL_NO_CONTEXT;
    if (current == c.context) return true;
    if (eglGetCurrentContext() != c.context &&
        !eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context))
        return false;
    current = c.context;
    return true;
}

const std::string& last_error() { return ctx().error; }

void set_desktop(int left, int bottom, int right, int top, double scale) {
    auto& c = ctx();
    c.scale = scale > 0 ? scale : 1.0;
    c.left = left;
    c.bottom = bottom;
    c.right = right;
    c.top = top;
}

namespace {

// The simulator has drawn its own frames before any plug-in window: its
// windows and panels with the states plug-ins use too (colour and texture
// coordinate arrays, alpha and RGBA textures modulated, blending, lines).
// The software rasteriser compiles code for each state the first time it
// meets it (up to about 10 ms each), so the stand-in draws those states once,
// outside every plug-in callback, with pixels and without.
void warm_up_pipeline() {
    struct Vertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
    };
    const Vertex quad[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                            {8, 0, 1, 0, 255, 255, 255, 255},
                            {8, 8, 1, 1, 255, 255, 255, 255},
                            {0, 8, 0, 1, 255, 255, 255, 255}};
    const GLushort indices[6] = {0, 1, 2, 0, 2, 3};
    const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255};
    GLuint tex[2] = {0, 0};
    glGenTextures(2, tex);
    const GLenum formats[2] = {GL_ALPHA, GL_RGBA};
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formats[i]), 2, 2, 0, formats[i], GL_UNSIGNED_BYTE, pixels);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLenum modes[] = {GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_POINTS};
    for (bool discard : {true, false}) {
        discard ? glEnable(GL_RASTERIZER_DISCARD) : glDisable(GL_RASTERIZER_DISCARD);
        for (bool blend : {true, false}) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            for (float width : {1.f, 2.f}) {
                glLineWidth(width);
                glEnableClientState(GL_VERTEX_ARRAY);
                glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &quad[0].x);
                // A plain colour, then colours per vertex.
                glDisable(GL_TEXTURE_2D);
                for (GLenum mode : modes) glDrawArrays(mode, 0, 4);
                glEnableClientState(GL_COLOR_ARRAY);
                glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &quad[0].r);
                glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, indices);
                for (GLenum mode : modes) glDrawArrays(mode, 0, 4);
                // Textured and modulated by the colours.
                glEnable(GL_TEXTURE_2D);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quad[0].u);
                for (GLuint t : tex) {
                    glBindTexture(GL_TEXTURE_2D, t);
                    glDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, indices);
                    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
                }
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisableClientState(GL_COLOR_ARRAY);
                glDisable(GL_TEXTURE_2D);
            }
        }
    }
    glFinish();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(2, tex);
    glDisable(GL_RASTERIZER_DISCARD);
    glDisable(GL_BLEND);
    glLineWidth(1.f);
}

}  // namespace

void begin_frame(bool pixels) {
    if (!ensure_current()) return;
    auto& c = ctx();
    ensure_framebuffer();
    if (!c.warmed) {
        c.warmed = true;
        reset_2d_state();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        warm_up_pipeline();
    }
    if (pixels) glDisable(GL_RASTERIZER_DISCARD);
    else glEnable(GL_RASTERIZER_DISCARD);
    glViewport(0, 0, c.fb_w, c.fb_h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    reset_2d_state();
}

void reset_2d_state() {
    if (!ensure_current()) return;
    auto& c = ctx();
    c.bind_framebuffer(GL_FRAMEBUFFER, c.fbo);
    glViewport(0, 0, c.fb_w, c.fb_h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(c.left, c.right, c.bottom, c.top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    glLineWidth(1.f);
    glPointSize(1.f);
    // The simulator's base state.
    glEnableClientState(GL_VERTEX_ARRAY);
    for (GLenum a : {GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY, GL_INDEX_ARRAY,
                     GL_EDGE_FLAG_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY})
        glDisableClientState(a);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    reset_graphics_cache();
}

std::string client_array_faults() {
    if (!ensure_current()) return {};
    std::string out;
    auto add = [&out](const char* text) { out += (out.empty() ? "" : ", ") + std::string(text); };
    if (!glIsEnabled(GL_VERTEX_ARRAY)) add("vertex array off");
    struct Named {
        GLenum array;
        const char* name;
    };
    static const Named others[] = {{GL_COLOR_ARRAY, "colour array on"},
                                   {GL_TEXTURE_COORD_ARRAY, "texture coordinate array on"},
                                   {GL_NORMAL_ARRAY, "normal array on"},
                                   {GL_INDEX_ARRAY, "index array on"},
                                   {GL_EDGE_FLAG_ARRAY, "edge flag array on"},
                                   {GL_SECONDARY_COLOR_ARRAY, "secondary colour array on"},
                                   {GL_FOG_COORD_ARRAY, "fog coordinate array on"}};
    for (const Named& n : others)
        if (glIsEnabled(n.array)) add(n.name);
    return out;
}

void clear_depth(int left, int bottom, int right, int top) {
    if (!ensure_current()) return;
    auto& c = ctx();
    glEnable(GL_SCISSOR_TEST);
    glScissor(px(left - c.left), px(bottom - c.bottom), px(std::max(0, right - left)),
              px(std::max(0, top - bottom)));
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void end_frame_pixels() {
    if (!ensure_current()) return;
    glDisable(GL_RASTERIZER_DISCARD);
    // As the simulator's buffer swap ends each frame: without it Mesa keeps
    // every frame's commands in one growing batch, and the plug-in's draw
    // calls pay for growing it.
    glFlush();
}

void end_frame() {
    if (ensure_current()) glFinish();
}

std::vector<std::uint8_t> read_rect(int left, int bottom, int right, int top) {
    int w = std::max(0, right - left), h = std::max(0, top - bottom);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    if (!w || !h || !ensure_current()) return out;
    auto& c = ctx();
    ensure_framebuffer();
    glFinish();
    // Intersect with the frame buffer (its origin in global pixels).
    const int ox0 = px(c.left), oy0 = px(c.bottom);
    int fx0 = std::max(left, ox0) - ox0, fy0 = std::max(bottom, oy0) - oy0;
    int fx1 = std::min(right, ox0 + c.fb_w) - ox0, fy1 = std::min(top, oy0 + c.fb_h) - oy0;
    if (fx1 <= fx0 || fy1 <= fy0) return out;
    int cw = fx1 - fx0, ch = fy1 - fy0;
    std::vector<std::uint8_t> buf(static_cast<size_t>(cw) * ch * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(fx0, fy0, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    int ox = fx0 + ox0 - left, oy = fy0 + oy0 - bottom;  // offset inside the request
    for (int row = 0; row < ch; ++row) {
        int dst_row = h - 1 - (oy + row);  // output rows run top-down
        std::memcpy(&out[(static_cast<size_t>(dst_row) * w + ox) * 4],
                    &buf[static_cast<size_t>(row) * cw * 4], static_cast<size_t>(cw) * 4);
    }
    return out;
}

std::uint32_t read_pixel(int x, int y) {
    auto px = read_rect(x, y, x + 1, y + 1);
    return (std::uint32_t(px[0]) << 24) | (std::uint32_t(px[1]) << 16) |
           (std::uint32_t(px[2]) << 8) | px[3];
}

void active_texture(int unit) {
    if (!ensure_current()) return;
    ctx().active_texture(GL_TEXTURE0 + unit);
}

int max_texture_units() {
    if (!ensure_current()) return 1;
    GLint n = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &n);
    return std::max(1, static_cast<int>(n));
}

}  // namespace simhost::gfx
