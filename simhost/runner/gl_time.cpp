// The GL entry points the plug-in calls, exported by zoltair-sim: the
// plug-in's references resolve to them before libGL, so each call is timed
// as a GL span (simhost::GlSpan) and passed on to libGL's own entry point.
// This splits a draw callback's time into the plug-in's own code and the
// time inside GL (Mesa's software rasteriser here, a GPU driver in the
// simulator). Timed only with --gl-time; the spans carry the entry point's
// name, for the per-function totals.
#include <dlfcn.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "simhost/host.h"

namespace {

void* next_gl(const char* name) {
    void* fn = dlsym(RTLD_NEXT, name);
    if (!fn) {
        std::fprintf(stderr, "zoltair-sim: libGL has no %s\n", name);
        std::abort();
    }
    return fn;
}

}  // namespace

#define ZL_GL_PASS(ret, name, params, args)                                               \
    extern "C" __attribute__((visibility("default"))) ret name params {                  \
        using Fn = ret(*) params;                                                         \
        static const Fn next = reinterpret_cast<Fn>(next_gl(#name));                      \
        if (!simhost::gl_spans_on()) return next args;                                    \
        const simhost::GlSpan span(#name);                                                \
        return next args;                                                                 \
    }

ZL_GL_PASS(void, glBegin, (GLenum mode), (mode))
ZL_GL_PASS(void, glEnd, (), ())
ZL_GL_PASS(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))
ZL_GL_PASS(void, glVertex2i, (GLint x, GLint y), (x, y))
ZL_GL_PASS(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
ZL_GL_PASS(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
ZL_GL_PASS(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))
ZL_GL_PASS(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))
ZL_GL_PASS(void, glEnable, (GLenum cap), (cap))
ZL_GL_PASS(void, glDisable, (GLenum cap), (cap))
ZL_GL_PASS(void, glEnableClientState, (GLenum array), (array))
ZL_GL_PASS(void, glDisableClientState, (GLenum array), (array))
ZL_GL_PASS(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr),
           (size, type, stride, ptr))
ZL_GL_PASS(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr),
           (size, type, stride, ptr))
ZL_GL_PASS(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr),
           (size, type, stride, ptr))
ZL_GL_PASS(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
ZL_GL_PASS(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),
           (mode, count, type, indices))
ZL_GL_PASS(void, glDrawRangeElements,
           (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const GLvoid* indices),
           (mode, start, end, count, type, indices))
ZL_GL_PASS(void, glTexImage2D,
           (GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
            GLenum type, const GLvoid* pixels),
           (target, level, internal, w, h, border, format, type, pixels))
ZL_GL_PASS(void, glTexSubImage2D,
           (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,
            const GLvoid* pixels),
           (target, level, x, y, w, h, format, type, pixels))
ZL_GL_PASS(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZL_GL_PASS(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ZL_GL_PASS(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
ZL_GL_PASS(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
ZL_GL_PASS(void, glBlendFunc, (GLenum s, GLenum d), (s, d))
ZL_GL_PASS(void, glLineWidth, (GLfloat w), (w))
ZL_GL_PASS(void, glPointSize, (GLfloat size), (size))
ZL_GL_PASS(void, glMatrixMode, (GLenum mode), (mode))
ZL_GL_PASS(void, glLoadIdentity, (), ())
ZL_GL_PASS(void, glFrontFace, (GLenum mode), (mode))
ZL_GL_PASS(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
ZL_GL_PASS(void, glPushMatrix, (), ())
ZL_GL_PASS(void, glPopMatrix, (), ())
ZL_GL_PASS(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ZL_GL_PASS(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))
ZL_GL_PASS(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
ZL_GL_PASS(void, glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),
           (l, r, b, t, n, f))
ZL_GL_PASS(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
ZL_GL_PASS(void, glFlush, (), ())
ZL_GL_PASS(void, glFinish, (), ())
