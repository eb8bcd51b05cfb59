#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "XPLMGraphics.h"
#include "core/encoding.h"
#include "ui/draw_functions.h"
#include "ui/draw_gl.h"
#include "ui/draw_probe.h"
#include "ui/draw_state.h"
#include "ui/font_renderer.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "ui/toolkit_state.h"
#include "core/reset_registry.h"

namespace {

struct ColorVertex {
    float x, y;
    uint8_t r, g, b, a;
};

struct TexVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

struct Rgba {
    uint8_t r, g, b, a;
};

struct TextureRun {
    uint32_t tex = 0;
    std::vector<TexVertex> verts;
};

struct LayerBatches {
    std::vector<ColorVertex> fills;           // triangles
    std::vector<TextureRun> textures;         // one run per texture, in first-use order
    std::unordered_map<uint32_t, std::size_t> textureIndex;
    std::vector<ColorVertex> outlines;        // triangles
    std::vector<std::pair<int, std::vector<ColorVertex>>> lines;  // per width
    std::vector<ColorVertex> points5, points8;
    std::array<std::vector<TexVertex>, fontrender::kSlotCount> texts;  // atlas pixel coordinates
};

// The batches of every layer, the layer text goes to and the counters.
struct DrawBatchState {
    std::array<LayerBatches, kDrawLayerCount> layers;
    DrawLayer textLayer = DrawLayer::Main;
    DrawStats stats;
    std::vector<TexVertex> pending, loose;  // a flush's merged quads, its lines or points
    std::string placedKey;
};
DrawBatchState g_draw;

LayerBatches& Batches(DrawLayer layer) { return g_draw.layers[static_cast<std::size_t>(layer)]; }

uint8_t Channel(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

Rgba ToRgba(const Int_COLOR& c) {
    const float a = std::clamp(c.alpha, 0.0f, 1.0f);
    return {Channel(c.red), Channel(c.green), Channel(c.blue), static_cast<uint8_t>(std::lround(a * 255.0f))};
}

struct Box {
    float x0, y0, x1, y1;  // x0 < x1, y0 < y1
};

Box Normalised(const Int_RECT& r) {
    return {static_cast<float>(std::min(r.left, r.right)), static_cast<float>(std::min(r.top, r.bottom)),
            static_cast<float>(std::max(r.left, r.right)), static_cast<float>(std::max(r.top, r.bottom))};
}

// Quads are stored as four corners (top-left, top-right, bottom-right,
// bottom-left) and drawn through a shared index list as the two triangles
// (tl, tr, br) and (tl, br, bl).
constexpr std::size_t kQuadsPerDraw = 16384;  // 16-bit indices

const std::vector<GLushort>& QuadIndices() {
    static const std::vector<GLushort> indices = [] {
        std::vector<GLushort> out;
        out.reserve(kQuadsPerDraw * 6);
        for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
            const auto b = static_cast<GLushort>(q * 4);
            out.insert(out.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2), b,
                                   static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 3)});
        }
        return out;
    }();
    return indices;
}

// Two triangles, wound clockwise with y up.
void PushQuad(std::vector<ColorVertex>& v, float x0, float y0, float x1, float y1, Rgba c) {
    if (x1 <= x0 || y1 <= y0) return;
    const ColorVertex tl{x0, y1, c.r, c.g, c.b, c.a}, tr{x1, y1, c.r, c.g, c.b, c.a},
        br{x1, y0, c.r, c.g, c.b, c.a}, bl{x0, y0, c.r, c.g, c.b, c.a};
    v.insert(v.end(), {tl, tr, br, bl});
    ++g_draw.stats.queuedQuads;
}

void PushOutline(std::vector<ColorVertex>& v, const Int_RECT& r, Rgba c, int width) {
    if (width < 1) return;
    const Box b = Normalised(r);
    const float w = static_cast<float>(width);
    if (2 * w >= b.x1 - b.x0 || 2 * w >= b.y1 - b.y0) {
        PushQuad(v, b.x0, b.y0, b.x1, b.y1, c);
        return;
    }
    PushQuad(v, b.x0, b.y1 - w, b.x1, b.y1, c);          // top
    PushQuad(v, b.x0, b.y0, b.x1, b.y0 + w, c);          // bottom
    PushQuad(v, b.x0, b.y0 + w, b.x0 + w, b.y1 - w, c);  // left
    PushQuad(v, b.x1 - w, b.y0 + w, b.x1, b.y1 - w, c);  // right
}

// Corners of a textured quad: top-left, top-right, bottom-right, bottom-left.
struct Corners {
    float x[4], y[4];
};

Corners RectCorners(const Box& b) { return {{b.x0, b.x1, b.x1, b.x0}, {b.y1, b.y1, b.y0, b.y0}}; }

// Rotated clockwise by angleDeg about the box's centre.
Corners RotatedCorners(const Box& b, float angleDeg) {
    const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
    const float hw = (b.x1 - b.x0) / 2.0f, hh = (b.y1 - b.y0) / 2.0f;
    const float a = angleDeg * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    const float px[4] = {-hw, hw, hw, -hw}, py[4] = {hh, hh, -hh, -hh};
    Corners c{};
    for (int i = 0; i < 4; ++i) {
        c.x[i] = cx + px[i] * cs + py[i] * sn;
        c.y[i] = cy - px[i] * sn + py[i] * cs;
    }
    return c;
}

void PushTexturedQuad(std::vector<TexVertex>& v, const Corners& k, float u0, float v0, float u1, float v1,
                      Rgba c) {
    const TexVertex tl{k.x[0], k.y[0], u0, v0, c.r, c.g, c.b, c.a}, tr{k.x[1], k.y[1], u1, v0, c.r, c.g, c.b, c.a},
        br{k.x[2], k.y[2], u1, v1, c.r, c.g, c.b, c.a}, bl{k.x[3], k.y[3], u0, v1, c.r, c.g, c.b, c.a};
    v.insert(v.end(), {tl, tr, br, bl});
    ++g_draw.stats.queuedQuads;
}

std::vector<TexVertex>& TextureRunFor(LayerBatches& L, uint32_t tex) {
    auto it = L.textureIndex.find(tex);
    if (it != L.textureIndex.end()) return L.textures[it->second].verts;
    L.textureIndex.emplace(tex, L.textures.size());
    L.textures.push_back(TextureRun{tex, {}});
    return L.textures.back().verts;
}

constexpr Rgba kWhite{255, 255, 255, 255};

// Rectangle a texture is drawn into: r itself, or the texture's own size
// centred in r.
Int_RECT TextureTarget(const Int_RECT& r, int tex, bool centre) {
    if (!centre) return r;
    const Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(tex));
    const int w = std::abs(size.right - size.left), h = std::abs(size.bottom - size.top);
    if (w <= 0 || h <= 0) return r;
    const Box b = Normalised(r);
    const int cx = static_cast<int>(b.x0 + b.x1) / 2, cy = static_cast<int>(b.y0 + b.y1) / 2;
    const int left = cx - w / 2, bottom = cy - h / 2;
    return Int_RECT(left, bottom + h, left + w, bottom);
}

void FlipUV(uint8_t flipMode, float& u0, float& v0, float& u1, float& v1) {
    if (flipMode == 1) std::swap(u0, u1);
    if (flipMode == 2) std::swap(v0, v1);
}

// The key of a text and its layout arguments in the slot's placed texts.
const std::string& PlacedKey(const XString& text, const Int_RECT& r, int align, bool wrap, bool vcentre,
                             bool shorten, int width) {
    std::string& key = g_draw.placedKey;
    const int32_t args[] = {r.left, r.top, r.right, r.bottom, align, width,
                            (wrap ? 1 : 0) | (vcentre ? 2 : 0) | (shorten ? 4 : 0)};
    key.assign(reinterpret_cast<const char*>(args), sizeof args);
    key.append(text);
    return key;
}

// Lays a text out and places its row images (or, for rows without one, its
// glyphs) as quads.
fontrender::PlacedText PlaceText(fontrender::FontSlot& fs, const XString& text, const Int_RECT& r, int align,
                                 bool wrap, bool vcentre, int slot, bool shorten, int width) {
    fontrender::PlacedText out;
    const TextBlock block = LayoutTextBlock(text, r, align, wrap, vcentre, slot, shorten, width);
    auto add = [&out](float x0, float yTop, int w, int h, int u, int v) {
        out.quads.push_back({x0, yTop - static_cast<float>(h), x0 + static_cast<float>(w), yTop,
                             static_cast<float>(u), static_cast<float>(v), static_cast<float>(u + w),
                             static_cast<float>(v + h)});
    };
    int rowTop = block.top;
    for (const TextBlock::Row& row : block.rows) {
        out.rows.push_back(row.text);
        const float baseline = static_cast<float>(rowTop - block.ascender);
        const fontrender::Run& run = fs.GetRun(row.text);
        if (run.single) {
            // The row's images: the same pixels as its glyphs, in fewer quads.
            for (const fontrender::RunPart& part : run.parts)
                add(static_cast<float>(row.x + part.left), baseline + static_cast<float>(part.top), part.w, part.h,
                    part.x, part.y);
            rowTop -= block.lineHeight;
            continue;
        }
        float pen = static_cast<float>(row.x);
        for (std::size_t pos = 0; pos < row.text.size();) {
            const fontrender::Glyph& g = fs.GetGlyph(global_next_char(row.text, pos));
            if (g.w > 0 && g.h > 0)
                add(std::floor(pen) + static_cast<float>(g.left), baseline + static_cast<float>(g.top), g.w, g.h, g.x,
                    g.y);
            pen += g.advance;
        }
        rowTop -= block.lineHeight;
    }
    return out;
}

// --- GL ---------------------------------------------------------------------------

// Lines and points: one vertex each.
void DrawColored(GLenum mode, const std::vector<ColorVertex>& v) {
    if (v.empty()) return;
    glVertexPointer(2, GL_FLOAT, sizeof(ColorVertex), &v[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ColorVertex), &v[0].r);
    glDrawArrays(mode, 0, static_cast<GLsizei>(v.size()));
    ++g_draw.stats.drawCalls;
}

// Quads of four corners each, in runs the 16-bit index list covers.
void DrawColoredQuads(const std::vector<ColorVertex>& v) {
    const std::size_t quads = v.size() / 4;
    for (std::size_t first = 0; first < quads; first += kQuadsPerDraw) {
        const std::size_t n = std::min(kQuadsPerDraw, quads - first);
        const ColorVertex* base = &v[first * 4];
        glVertexPointer(2, GL_FLOAT, sizeof(ColorVertex), &base->x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ColorVertex), &base->r);
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(n * 4 - 1), static_cast<GLsizei>(n * 6),
                            GL_UNSIGNED_SHORT, QuadIndices().data());
        ++g_draw.stats.drawCalls;
    }
}

void DrawTextured(uint32_t tex, const std::vector<TexVertex>& v) {
    if (v.empty() || tex == 0) return;
    drawgl::BindTexture(static_cast<int>(tex));
    const std::size_t quads = v.size() / 4;
    for (std::size_t first = 0; first < quads; first += kQuadsPerDraw) {
        const std::size_t n = std::min(kQuadsPerDraw, quads - first);
        const TexVertex* base = &v[first * 4];
        glVertexPointer(2, GL_FLOAT, sizeof(TexVertex), &base->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexVertex), &base->u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TexVertex), &base->r);
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(n * 4 - 1), static_cast<GLsizei>(n * 6),
                            GL_UNSIGNED_SHORT, QuadIndices().data());
        ++g_draw.stats.drawCalls;
    }
}

void BeginUntextured() {
    G_WRAPPER::SetGraphicsState(false, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void BeginTextured() {
    G_WRAPPER::SetGraphicsState(true, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Back to the simulator's state: of the client arrays only the vertex array on.
void EndArrays() {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void EmptyBatches(LayerBatches& L, bool release) {
    if (release) {
        L = LayerBatches{};
        return;
    }
    L.fills.clear();
    L.textures.clear();
    L.textureIndex.clear();
    L.outlines.clear();
    for (auto& l : L.lines) l.second.clear();
    L.points5.clear();
    L.points8.clear();
    for (auto& t : L.texts) t.clear();
}

bool HasWork(const LayerBatches& L) {
    if (!L.fills.empty() || !L.textures.empty() || !L.outlines.empty() || !L.points5.empty() ||
        !L.points8.empty())
        return true;
    for (const auto& l : L.lines)
        if (!l.second.empty()) return true;
    for (const auto& t : L.texts)
        if (!t.empty()) return true;
    return false;
}

// A slot whose atlas ran out of room for row images starts afresh once no
// queued text points into it.
void ReleaseFullRunAtlases() {
    for (int slot = 0; slot < fontrender::kSlotCount; ++slot) {
        bool queued = false;
        for (const LayerBatches& L : g_draw.layers) queued = queued || !L.texts[static_cast<std::size_t>(slot)].empty();
        if (queued) continue;
        fontrender::FontSlot* fs = fontrender::PeekFontSlot(slot);
        if (fs && fs->RunsFull()) fs->ReleaseRuns();
    }
}

// Quads waiting for one textured draw call: consecutive quads with the same
// texture go out together.
class PendingQuads {
public:
    explicit PendingQuads(std::vector<TexVertex>& store) : verts_(store) { verts_.clear(); }
    std::vector<TexVertex>& For(uint32_t tex) {
        if (tex != tex_) {
            Draw();
            tex_ = tex;
        }
        return verts_;
    }
    void Draw() {
        DrawTextured(tex_, verts_);
        verts_.clear();
    }

private:
    std::vector<TexVertex>& verts_;
    uint32_t tex_ = 0;
};

void AppendSolid(std::vector<TexVertex>& out, const std::vector<ColorVertex>& in, float u, float v) {
    for (const ColorVertex& c : in) out.push_back({c.x, c.y, u, v, c.r, c.g, c.b, c.a});
}

// Lines and points through the atlas's solid block (the atlas is bound).
void DrawSolid(GLenum mode, const std::vector<ColorVertex>& in, float u, float v, std::vector<TexVertex>& tmp) {
    if (in.empty()) return;
    tmp.clear();
    AppendSolid(tmp, in, u, v);
    glVertexPointer(2, GL_FLOAT, sizeof(TexVertex), &tmp[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexVertex), &tmp[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TexVertex), &tmp[0].r);
    glDrawArrays(mode, 0, static_cast<GLsizei>(tmp.size()));
    ++g_draw.stats.drawCalls;
}

// The text quads of a slot with their atlas coordinates made relative.
void AppendText(std::vector<TexVertex>& out, const std::vector<TexVertex>& text, const fontrender::FontSlot& fs) {
    const float sx = 1.0f / static_cast<float>(fs.AtlasWidth());
    const float sy = 1.0f / static_cast<float>(fs.AtlasHeight());
    for (TexVertex t : text) {
        t.u *= sx;
        t.v *= sy;
        out.push_back(t);
    }
}

// Draws a layer in one texture state: fills, outlines, lines and points
// sample the solid block of the atlas of the first slot with text (else slot
// 0), so they share the text's texture and, where nothing lies between them
// in the drawing order, its draw calls. Changing between untextured and
// textured drawing or between textures costs the GL driver far more than a
// draw call. False (nothing drawn) when no font atlas is at hand.
bool FlushThroughAtlas(LayerBatches& L) {
    int base = 0;
    for (int slot = 0; slot < fontrender::kSlotCount; ++slot) {
        if (!L.texts[static_cast<std::size_t>(slot)].empty()) {
            base = slot;
            break;
        }
    }
    fontrender::FontSlot* fs = fontrender::GetFontSlot(base);
    if (!fs || !fs->HasSolid()) return false;
    const uint32_t atlas = fs->AtlasTexture();
    if (atlas == 0) return false;
    const float su = fs->SolidX() / static_cast<float>(fs->AtlasWidth());
    const float sv = fs->SolidY() / static_cast<float>(fs->AtlasHeight());
    BeginTextured();
    PendingQuads quads(g_draw.pending);
    AppendSolid(quads.For(atlas), L.fills, su, sv);
    for (const TextureRun& run : L.textures) {
        std::vector<TexVertex>& v = quads.For(run.tex);
        v.insert(v.end(), run.verts.begin(), run.verts.end());
    }
    AppendSolid(quads.For(atlas), L.outlines, su, sv);
    const bool loose = !L.points5.empty() || !L.points8.empty() ||
                       std::any_of(L.lines.begin(), L.lines.end(), [](const auto& l) { return !l.second.empty(); });
    if (loose) {
        quads.Draw();
        drawgl::BindTexture(static_cast<int>(atlas));
        for (const auto& [width, verts] : L.lines) {
            if (verts.empty()) continue;
            glLineWidth(static_cast<float>(width));
            DrawSolid(GL_LINES, verts, su, sv, g_draw.loose);
        }
        glLineWidth(1.0f);
        if (!L.points5.empty()) {
            glPointSize(5.0f);
            DrawSolid(GL_POINTS, L.points5, su, sv, g_draw.loose);
        }
        if (!L.points8.empty()) {
            glPointSize(8.0f);
            DrawSolid(GL_POINTS, L.points8, su, sv, g_draw.loose);
        }
        glPointSize(1.0f);
    }
    for (int slot = 0; slot < fontrender::kSlotCount; ++slot) {
        const std::vector<TexVertex>& v = L.texts[static_cast<std::size_t>(slot)];
        if (v.empty()) continue;
        fontrender::FontSlot* ts = fontrender::GetFontSlot(slot);
        if (!ts) continue;
        const uint32_t tex = ts->AtlasTexture();
        if (tex == 0) continue;
        AppendText(quads.For(tex), v, *ts);
    }
    quads.Draw();
    EndArrays();
    return true;
}

// Without the base slot's atlas: untextured shapes between the textured runs.
void FlushUntextured(LayerBatches& L) {
    BeginUntextured();
    DrawColoredQuads(L.fills);
    if (!L.textures.empty()) {
        BeginTextured();
        for (const TextureRun& run : L.textures) DrawTextured(run.tex, run.verts);
        BeginUntextured();
    }
    DrawColoredQuads(L.outlines);
    for (const auto& [width, verts] : L.lines) {
        if (verts.empty()) continue;
        glLineWidth(static_cast<float>(width));
        DrawColored(GL_LINES, verts);
    }
    glLineWidth(1.0f);
    if (!L.points5.empty()) {
        glPointSize(5.0f);
        DrawColored(GL_POINTS, L.points5);
    }
    if (!L.points8.empty()) {
        glPointSize(8.0f);
        DrawColored(GL_POINTS, L.points8);
    }
    glPointSize(1.0f);
    bool textured = false;
    for (int slot = 0; slot < fontrender::kSlotCount; ++slot) {
        const std::vector<TexVertex>& v = L.texts[static_cast<std::size_t>(slot)];
        if (v.empty()) continue;
        fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
        if (!fs) continue;
        const uint32_t tex = fs->AtlasTexture();
        if (tex == 0) continue;
        if (!textured) {
            BeginTextured();
            textured = true;
        }
        g_draw.pending.clear();
        AppendText(g_draw.pending, v, *fs);
        DrawTextured(tex, g_draw.pending);
    }
    EndArrays();
}

void FlushLayer(DrawLayer layer, bool release) {
    LayerBatches& L = Batches(layer);
    if (!HasWork(L)) {
        EmptyBatches(L, release);
        return;
    }
    if (!FlushThroughAtlas(L)) {
        FlushUntextured(L);
        G_WRAPPER::SetGraphicsState(false, true);
    }
    EmptyBatches(L, release);
    if (release) {
        g_draw.pending = {};
        g_draw.loose = {};
    }
    ReleaseFullRunAtlases();
}

void NotePrimitive(DrawLayer layer, QueuedPrimitive::Kind kind, const Int_RECT& r, Int_COLOR c, int size,
                   int tex = 0, float angle = 0.0f) {
    if (PrimitiveDrawPort* port = Seam<PrimitiveDrawPort>::Installed())
        port->OnPrimitiveQueued({layer, kind, r, c, size, tex, angle});
}

void QueueTexture(DrawLayer layer, const Int_RECT& target, int tex, uint8_t flipMode, float angleDeg) {
    if (tex < 1) return;
    NotePrimitive(layer, QueuedPrimitive::Texture, target, Int_COLOR(), 0, tex, angleDeg);
    const Box b = Normalised(target);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    FlipUV(flipMode, u0, v0, u1, v1);
    const Corners k = angleDeg == 0.0f ? RectCorners(b) : RotatedCorners(b, angleDeg);
    PushTexturedQuad(TextureRunFor(Batches(layer), static_cast<uint32_t>(tex)), k, u0, v0, u1, v1, kWhite);
    // Icons of the upper layer leave the text layer alone: the map's labels
    // stay in the main layer under them.
    if (layer != DrawLayer::Upper) g_draw.textLayer = layer;
}

void DrawTextureNow(const Int_RECT& target, int tex) {
    const Box b = Normalised(target);
    std::vector<TexVertex> v;
    PushTexturedQuad(v, RectCorners(b), 0, 0, 1, 1, kWhite);
    BeginTextured();
    DrawTextured(static_cast<uint32_t>(tex), v);
    EndArrays();
    G_WRAPPER::SetGraphicsState(false, true);
}

void DrawColoredNow(GLenum mode, const std::vector<ColorVertex>& v) {
    BeginUntextured();
    DrawColored(mode, v);
    EndArrays();
}

void DrawQuadsNow(const std::vector<ColorVertex>& v) {
    BeginUntextured();
    DrawColoredQuads(v);
    EndArrays();
}

}  // namespace

namespace G_WRAPPER {

// --- Explicit layers -----------------------------------------------------------

void FillRectInLayer(DrawLayer layer, Int_RECT r, Int_COLOR c) {
    NotePrimitive(layer, QueuedPrimitive::Fill, r, c, 0);
    const Box b = Normalised(r);
    PushQuad(Batches(layer).fills, b.x0, b.y0, b.x1, b.y1, ToRgba(c));
    g_draw.textLayer = layer;
}

void DrawRectInLayer(DrawLayer layer, Int_RECT r, Int_COLOR c, int width) {
    NotePrimitive(layer, QueuedPrimitive::Outline, r, c, width);
    PushOutline(Batches(layer).outlines, r, ToRgba(c), width);
    g_draw.textLayer = layer;
}

void DrawLineInLayer(DrawLayer layer, int x1, int y1, int x2, int y2, Int_COLOR c, int width) {
    if (width < 1) return;
    NotePrimitive(layer, QueuedPrimitive::Line, Int_RECT(x1, y1, x2, y2), c, width);
    LayerBatches& L = Batches(layer);
    auto it = std::find_if(L.lines.begin(), L.lines.end(), [&](const auto& p) { return p.first == width; });
    if (it == L.lines.end()) {
        L.lines.emplace_back(width, std::vector<ColorVertex>{});
        it = std::prev(L.lines.end());
    }
    const Rgba k = ToRgba(c);
    // Pixel centres.
    it->second.push_back({x1 + 0.5f, y1 + 0.5f, k.r, k.g, k.b, k.a});
    it->second.push_back({x2 + 0.5f, y2 + 0.5f, k.r, k.g, k.b, k.a});
    ++g_draw.stats.queuedQuads;
    g_draw.textLayer = layer;
}

void DrawPointInLayer(DrawLayer layer, Int_POINT centre, Int_COLOR c, int size) {
    NotePrimitive(layer, QueuedPrimitive::Point, Int_RECT(centre.x, centre.y, centre.x, centre.y), c, size);
    LayerBatches& L = Batches(layer);
    const Rgba k = ToRgba(c);
    std::vector<ColorVertex>& v = size < 6 ? L.points5 : L.points8;
    const float off = size < 6 ? 0.5f : 0.0f;  // odd sizes centre on the pixel
    v.push_back({centre.x + off, centre.y + off, k.r, k.g, k.b, k.a});
    ++g_draw.stats.queuedQuads;
    g_draw.textLayer = layer;
}

Int_RECT DrawTextureInLayer(DrawLayer layer, Int_RECT r, int tex, bool centre) {
    if (tex < 1) return Int_RECT();
    const Int_RECT target = TextureTarget(r, tex, centre);
    QueueTexture(layer, target, tex, 0, 0.0f);
    return target;
}

void DrawTexture2InLayer(DrawLayer layer, Int_RECT r, int tex, uint8_t flipMode, float angleDeg) {
    QueueTexture(layer, r, tex, flipMode, angleDeg);
}

void DrawTextInLayer(DrawLayer layer, const XString& text, Int_RECT r, Int_COLOR c, int align, bool wrap,
                     bool vcentre, int slot, bool shorten, int width, std::vector<XString>* rowsOut,
                     const XElement* source) {
    if (rowsOut) rowsOut->clear();
    if (text.empty() || text[0] == '\0') return;
    if (slot < 0 || slot >= fontrender::kSlotCount) slot = 0;
    if (TextDrawPort* port = Seam<TextDrawPort>::Installed())
        port->OnTextQueued({layer, text, r, align, wrap, vcentre, slot, shorten, width, source, c});
    fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
    if (!fs) return;
    std::vector<TexVertex>& v = Batches(layer).texts[static_cast<std::size_t>(slot)];
    const Rgba k = ToRgba(c);
    const std::string& key = PlacedKey(text, r, align, wrap, vcentre, shorten, width);
    const fontrender::PlacedText* placed = fs->FindPlaced(key);
    if (!placed) {
        fs->StorePlaced(key, PlaceText(*fs, text, r, align, wrap, vcentre, slot, shorten, width));
        placed = fs->FindPlaced(key);
        if (!placed) return;
    }
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (const fontrender::PlacedQuad& q : placed->quads) {
        PushTexturedQuad(v, RectCorners({q.x0, q.y0, q.x1, q.y1}), q.u0, q.v0, q.u1, q.v1, k);
        const bool first = &q == &placed->quads.front();
        x0 = first ? q.x0 : std::min(x0, q.x0);
        y0 = first ? q.y0 : std::min(y0, q.y0);
        x1 = first ? q.x1 : std::max(x1, q.x1);
        y1 = first ? q.y1 : std::max(y1, q.y1);
    }
    if (!placed->quads.empty())
        drawprobe::TextDrawn(text, placed->rows, static_cast<int>(layer), x0, y0, x1, y1, r, wrap, source);
    if (rowsOut) rowsOut->assign(placed->rows.begin(), placed->rows.end());
}

void SetCurrentTextLayer(DrawLayer layer) { g_draw.textLayer = layer; }
DrawLayer GetCurrentTextLayer() { return g_draw.textLayer; }

// --- Main-layer and named functions -------------------------------------------

void FillRect(Int_RECT r, Int_COLOR c, int /*flag*/) { FillRectInLayer(DrawLayer::Main, r, c); }

void DrawRect(Int_RECT r, Int_COLOR c, int width) { DrawRectInLayer(DrawLayer::Main, r, c, width); }

void DrawLine(int x1, int y1, int x2, int y2, Int_COLOR c, int width) {
    DrawLineInLayer(DrawLayer::Main, x1, y1, x2, y2, c, width);
}

void DrawPoint(Int_POINT centre, Int_COLOR c, int size) { DrawPointInLayer(DrawLayer::Main, centre, c, size); }

void DrawTexture(Int_RECT& outDrawn, Int_RECT r, int tex, bool centre, bool batch, uint8_t /*flag*/) {
    outDrawn = Int_RECT();
    if (tex < 1) return;
    const Int_RECT target = TextureTarget(r, tex, centre);
    outDrawn = target;
    if (batch)
        QueueTexture(DrawLayer::Main, target, tex, 0, 0.0f);
    else
        DrawTextureNow(target, tex);
}

void DrawTexture(Int_RECT r, int tex, bool centre, bool batch, uint8_t flag) {
    Int_RECT drawn;
    DrawTexture(drawn, r, tex, centre, batch, flag);
}

void DrawTexture2(Int_RECT r, int tex, bool /*flag*/, uint8_t flipMode, float angleDeg) {
    QueueTexture(DrawLayer::Main, r, tex, flipMode, angleDeg);
}

void DrawTexture2Upper(Int_RECT r, int tex, bool /*flag*/, uint8_t flipMode, float angleDeg) {
    QueueTexture(DrawLayer::Upper, r, tex, flipMode, angleDeg);
}

void DrawTexture2Overlay(Int_RECT r, int tex, bool /*flag*/, uint8_t flipMode, float angleDeg) {
    QueueTexture(DrawLayer::Overlay, r, tex, flipMode, angleDeg);
}

void FillRectOverlay(Int_RECT r, Int_COLOR c) { FillRectInLayer(DrawLayer::Overlay, r, c); }

void DrawRectOverlay(Int_RECT r, Int_COLOR c, int width) { DrawRectInLayer(DrawLayer::Overlay, r, c, width); }

void DrawLineOverlay(Int_RECT r, Int_COLOR c, uint32_t width) {
    DrawLineInLayer(DrawLayer::Overlay, r.left, r.top, r.right, r.top, c, static_cast<int>(width));
}

void DrawTextureOverlay(Int_RECT r, int tex, int, int, int) { QueueTexture(DrawLayer::Overlay, r, tex, 0, 0.0f); }

void FillRectNow(Int_RECT r, Int_COLOR c) {
    std::vector<ColorVertex> v;
    const Box b = Normalised(r);
    PushQuad(v, b.x0, b.y0, b.x1, b.y1, ToRgba(c));
    DrawQuadsNow(v);
}

void DrawRectNow(Int_RECT r, Int_COLOR c) {
    std::vector<ColorVertex> v;
    PushOutline(v, r, ToRgba(c), 1);
    DrawQuadsNow(v);
}

void DrawLineDirect(float x1, float y1, float x2, float y2, Int_COLOR c, float width) {
    const Rgba k = ToRgba(c);
    std::vector<ColorVertex> v{{x1, y1, k.r, k.g, k.b, k.a}, {x2, y2, k.r, k.g, k.b, k.a}};
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(width);
    DrawColoredNow(GL_LINES, v);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
}

void DrawText(XString text, Int_RECT r, Int_COLOR c, int align, bool wrap, bool vcentre, int slot,
              bool /*shorten*/, int width) {
    if (text.empty()) return;
    DrawTextLines(text, r, c, align, wrap, vcentre, slot, true, width, false, false);
}

void DrawTextLines(XString text, Int_RECT r, Int_COLOR c, int align, bool wrap, bool vcentre, int slot,
                   bool shorten, int width, bool, bool) {
    DrawTextInLayer(g_draw.textLayer, text, r, c, align, wrap, vcentre, slot, shorten, width);
}

// --- Flushing ----------------------------------------------------------------------

void FlushDrawing() { FlushLayer(DrawLayer::Main, false); }
void FlushMapDrawing() { FlushLayer(DrawLayer::Upper, false); }
void DrawVertexArrays() { FlushLayer(DrawLayer::Overlay, false); }
void FlushOverlayLayer() { DrawVertexArrays(); }
void FlushComboDrawing() { FlushLayer(DrawLayer::Top, true); }
void FlushTopLayer() { FlushComboDrawing(); }

void WorldToLocalXZ(double lat, double lon, Int_fPOINT& out) {
    double x = 0, y = 0, z = 0;
    XPLMWorldToLocal(lat, lon, 0.0, &x, &y, &z);
    out = Int_fPOINT(static_cast<float>(x), static_cast<float>(z));
}

}  // namespace G_WRAPPER

void EndDrawing() {
    G_WRAPPER::FlushDrawing();
    G_WRAPPER::FlushMapDrawing();
    G_WRAPPER::DrawVertexArrays();
    G_WRAPPER::FlushComboDrawing();
}

void EndDrawingLayer(DrawLayer layer) { FlushLayer(layer, layer == DrawLayer::Top); }

void ClearDrawBatches() {
    for (auto& L : g_draw.layers) EmptyBatches(L, false);
    g_draw.textLayer = DrawLayer::Main;
}

DrawStats GetDrawStats() { return g_draw.stats; }
void ResetDrawStats() { g_draw.stats = DrawStats{}; }

void ui::detail::ResetDrawBatches() { g_draw = DrawBatchState{}; }

namespace {
void batches_dirty(std::vector<std::string>& dirty) {
    bool queued = !g_draw.pending.empty() || !g_draw.loose.empty() || !g_draw.placedKey.empty() ||
                  g_draw.textLayer != DrawLayer::Main;
    for (const LayerBatches& l : g_draw.layers) {
        queued = queued || !l.fills.empty() || !l.textures.empty() || !l.textureIndex.empty() ||
                 !l.outlines.empty() || !l.lines.empty() || !l.points5.empty() || !l.points8.empty();
        for (const auto& t : l.texts) queued = queued || !t.empty();
    }
    if (queued) dirty.emplace_back("draw batches");
    if (g_draw.stats.drawCalls != 0 || g_draw.stats.queuedQuads != 0) dirty.emplace_back("draw counters");
}
}  // namespace
ZL_REGISTER_RESET("toolkit draw batches", ResetLayer::Ui, ui::detail::ResetDrawBatches, batches_dirty)
