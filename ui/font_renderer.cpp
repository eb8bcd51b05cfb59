#include "ui/font_renderer.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/encoding.h"
#include "platform/win/resources.h"
#include "ui/draw_gl.h"

namespace fontrender {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kAtlasStartHeight = 256;
constexpr int kPad = 1;
constexpr int kRunAtlasLimit = 2048;
constexpr std::size_t kMaxPlaced = 4096;
constexpr int kSolidSize = 4;  // the opaque block; its middle samples only its own texels

const float kDefaultSizes[kSlotCount] = {14.0f, 14.0f, 18.0f, 18.0f, 14.0f, 25.0f};

}  // namespace

std::uint32_t Cp1252ToUnicode(unsigned char c) { return global_cp1252_to_unicode(c); }

bool SlotIsBold(int slot) { return slot == 1 || slot == 3; }

namespace {

// The eight faces on a FreeType library of their own, for LeastLookOf.
struct LookFaces {
    std::mutex lock;
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::unordered_map<std::uint32_t, LeastLook> known;
    LookFaces() {
        if (FT_Init_FreeType(&library) != 0) return;
        for (int id = kFirstFontResource; id < kFirstFontResource + 8; ++id) {
            winres::ResourceBytes res = winres::FindModuleResource(id, "GUI_RES");
            FT_Face face = nullptr;
            if (res && FT_New_Memory_Face(library, res.data, static_cast<FT_Long>(res.size), 0, &face) == 0)
                faces.push_back(face);
        }
    }
    ~LookFaces() {
        for (FT_Face face : faces) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

LeastLook LeastLookOf(std::uint32_t c) {
    if (c < 0x20) return LeastLook::Nothing;  // the renderer gives controls no room
    static LookFaces g;
    std::lock_guard<std::mutex> hold(g.lock);
    if (auto it = g.known.find(c); it != g.known.end()) return it->second;
    bool any = false, blank = false, nothing = false;
    for (FT_Face face : g.faces) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
        any = true;
        const FT_GlyphSlot glyph = face->glyph;
        const bool ink = glyph->format == FT_GLYPH_FORMAT_OUTLINE ? glyph->outline.n_points > 0
                                                                 : glyph->bitmap.width > 0 && glyph->bitmap.rows > 0;
        if (ink) continue;
        if (glyph->advance.x > 0) blank = true;
        else nothing = true;
    }
    const LeastLook look = nothing ? LeastLook::Nothing
                           : blank ? LeastLook::Blank
                           : any   ? LeastLook::Ink
                                   : LeastLook::Missing;
    if (g.known.size() < 65536) g.known.emplace(c, look);
    return look;
}

// ---------------------------------------------------------------------------

FontSlot::FontSlot() : placed_(kMaxPlaced) {}

FontSlot::~FontSlot() { Unload(); }

bool FontSlot::Load(void* library, const unsigned char* data, std::size_t size, float pixelSize) {
    Unload();
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(static_cast<FT_Library>(library), data, static_cast<FT_Long>(size), 0, &face) != 0)
        return false;
    // Points at 72 dpi, so one point is one pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }
    face_ = face;
    size_ = pixelSize;
    lineHeight_ = static_cast<int>(face->size->metrics.height >> 6);
    ascender_ = static_cast<int>(face->size->metrics.ascender >> 6);
    atlasW_ = kAtlasWidth;
    atlasH_ = kAtlasStartHeight;
    atlas_.assign(static_cast<std::size_t>(atlasW_) * atlasH_, 0);
    penX_ = penY_ = rowH_ = 0;
    dirty_ = true;
    dirtyTop_ = 0;
    dirtyBottom_ = atlasH_;
    rasterCount_ = 0;
    runs_.clear();
    placed_.Clear();
    runsFull_ = false;
    PlaceSolid();
    return true;
}

void FontSlot::PlaceSolid() {
    int x = 0, y = 0;
    hasSolid_ = Place(kSolidSize, kSolidSize, x, y);
    if (!hasSolid_) return;
    for (int row = 0; row < kSolidSize; ++row)
        std::fill_n(&atlas_[static_cast<std::size_t>(y + row) * atlasW_ + x], kSolidSize, std::uint8_t{255});
    solidX_ = static_cast<float>(x + kSolidSize / 2);
    solidY_ = static_cast<float>(y + kSolidSize / 2);
    MarkDirty(y, y + kSolidSize);
}

void FontSlot::Unload() {
    if (texture_ != 0) {
        drawgl::DeleteTexture(static_cast<int>(texture_));
        texture_ = 0;
        textureH_ = 0;
    }
    if (face_) {
        FT_Done_Face(static_cast<FT_Face>(face_));
        face_ = nullptr;
    }
    glyphs_.clear();
    runs_.clear();
    placed_.Clear();
    runsFull_ = false;
    hasSolid_ = false;
    atlas_.clear();
    atlasW_ = atlasH_ = 0;
    size_ = 0.0f;
    lineHeight_ = ascender_ = 0;
}

bool FontSlot::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > atlasW_) return false;
    if (penX_ + w + 2 * kPad > atlasW_) {
        penX_ = 0;
        penY_ += rowH_;
        rowH_ = 0;
    }
    while (penY_ + h + 2 * kPad > atlasH_) {
        if (atlasH_ >= 4096) return false;
        atlasH_ *= 2;
        atlas_.resize(static_cast<std::size_t>(atlasW_) * atlasH_, 0);
    }
    x = penX_ + kPad;
    y = penY_ + kPad;
    penX_ += w + 2 * kPad;
    rowH_ = std::max(rowH_, h + 2 * kPad);
    return true;
}

const Glyph& FontSlot::GetGlyph(std::uint32_t c) {
    Glyph& g = glyphs_[c];
    if (g.loaded || !face_) return g;
    g.loaded = true;
    if (c < 0x20) return g;  // control characters take no room
    FT_Face face = static_cast<FT_Face>(face_);
    if (FT_Get_Char_Index(face, c) == 0) {
        // One mark for a character the face lacks: U+FFFD, or "?" when the
        // face has no U+FFFD either.
        const std::uint32_t mark = FT_Get_Char_Index(face, kReplacementChar) != 0 ? kReplacementChar : '?';
        if (c != mark) {
            g = GetGlyph(mark);
            g.replaced = true;
        }
        return g;
    }
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    ++rasterCount_;
    FT_GlyphSlot gs = face->glyph;
    g.advance = static_cast<float>(gs->advance.x) / 64.0f;
    const FT_Bitmap& bm = gs->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    int x = 0, y = 0;
    if (!Place(static_cast<int>(bm.width), static_cast<int>(bm.rows), x, y)) return g;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        std::memcpy(&atlas_[static_cast<std::size_t>(y + static_cast<int>(row)) * atlasW_ + x], src, bm.width);
    }
    g.x = x;
    g.y = y;
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.left = gs->bitmap_left;
    g.top = gs->bitmap_top;
    MarkDirty(y, y + g.h);
    return g;
}

void FontSlot::MarkDirty(int y0, int y1) {
    if (!dirty_) {
        dirtyTop_ = y0;
        dirtyBottom_ = y1;
    } else {
        dirtyTop_ = std::min(dirtyTop_, y0);
        dirtyBottom_ = std::max(dirtyBottom_, y1);
    }
    dirty_ = true;
}

const Run& FontSlot::GetRun(std::string_view text) {
    static const Run kNone{};
    if (!face_) return kNone;
    if (auto it = runs_.find(std::string(text)); it != runs_.end()) return it->second;
    if (runsFull_) return kNone;
    // The glyph boxes relative to the pen start on the baseline, as the
    // glyph-by-glyph drawing places them.
    struct Box {
        const Glyph* g;
        int x, top;
    };
    std::vector<Box> boxes;
    boxes.reserve(text.size());
    float pen = 0.0f;
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph& g = GetGlyph(global_next_char(text, pos));
        if (g.w > 0 && g.h > 0) boxes.push_back({&g, static_cast<int>(std::floor(pen)) + g.left, g.top});
        pen += g.advance;
    }
    auto alpha = [&](const Box& b, int x, int y) -> std::uint8_t {  // y counts up from the baseline
        const int col = x - b.x, row = b.top - 1 - y;
        if (col < 0 || col >= b.g->w || row < 0 || row >= b.g->h) return 0;
        return atlas_[static_cast<std::size_t>(b.g->y + row) * atlasW_ + b.g->x + col];
    };
    // Glyphs whose inked pixels meet blend one after the other, which one
    // image cannot repeat: such a glyph starts a new part, and the parts are
    // drawn in order.
    auto meets = [&](const Box& a, const Box& b) {
        const int left = std::max(a.x, b.x), right = std::min(a.x + a.g->w, b.x + b.g->w);
        const int top = std::min(a.top, b.top), bottom = std::max(a.top - a.g->h, b.top - b.g->h);
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                if (alpha(a, x, y) != 0 && alpha(b, x, y) != 0) return true;
        return false;
    };
    Run run;
    run.single = true;
    std::size_t first = 0;
    const int savedX = penX_, savedY = penY_, savedRow = rowH_, savedH = atlasH_;
    while (first < boxes.size()) {
        std::size_t end = first + 1;
        while (end < boxes.size()) {
            bool clash = false;
            for (std::size_t k = first; k < end && !clash; ++k) clash = meets(boxes[k], boxes[end]);
            if (clash) break;
            ++end;
        }
        int x0 = boxes[first].x, x1 = x0 + boxes[first].g->w, top = boxes[first].top,
            bottom = top - boxes[first].g->h;
        for (std::size_t k = first + 1; k < end; ++k) {
            x0 = std::min(x0, boxes[k].x);
            x1 = std::max(x1, boxes[k].x + boxes[k].g->w);
            top = std::max(top, boxes[k].top);
            bottom = std::min(bottom, boxes[k].top - boxes[k].g->h);
        }
        const int w = x1 - x0, h = top - bottom;
        int x = 0, y = 0;
        if (w + 2 * kPad > atlasW_ || h + 2 * kPad > kRunAtlasLimit / 4) {  // drawn glyph by glyph
            run = Run{};
            return runs_.emplace(std::string(text), run).first->second;
        }
        if (!Place(w, h, x, y) || atlasH_ > kRunAtlasLimit) {
            if (atlasH_ != savedH) {
                atlasH_ = savedH;
                atlas_.resize(static_cast<std::size_t>(atlasW_) * atlasH_);
            }
            penX_ = savedX;
            penY_ = savedY;
            rowH_ = savedRow;
            runsFull_ = true;
            return kNone;  // not remembered: made again after ReleaseRuns
        }
        if (atlasH_ != savedH) MarkDirty(0, atlasH_);
        for (int row = 0; row < h; ++row)
            std::fill_n(&atlas_[static_cast<std::size_t>(y + row) * atlasW_ + x], w, std::uint8_t{0});
        for (std::size_t k = first; k < end; ++k) {
            const Glyph& g = *boxes[k].g;
            for (int row = 0; row < g.h; ++row) {
                const std::uint8_t* src = &atlas_[static_cast<std::size_t>(g.y + row) * atlasW_ + g.x];
                std::uint8_t* dst =
                    &atlas_[static_cast<std::size_t>(y + top - boxes[k].top + row) * atlasW_ + x + boxes[k].x - x0];
                for (int col = 0; col < g.w; ++col)
                    if (src[col] != 0) dst[col] = src[col];
            }
        }
        MarkDirty(y, y + h);
        run.parts.push_back({x, y, w, h, x0, top});
        first = end;
    }
    return runs_.emplace(std::string(text), std::move(run)).first->second;
}

void FontSlot::ReleaseRuns() {
    if (!face_) return;
    runs_.clear();
    placed_.Clear();
    runsFull_ = false;
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    penX_ = penY_ = rowH_ = 0;
    MarkDirty(0, atlasH_);
    PlaceSolid();
}

PlacedTable::PlacedTable(std::size_t limit) : limit_(limit) {
    std::size_t n = 16;
    while (n < 2 * limit) n *= 2;
    slots_.resize(n);
}

std::size_t PlacedTable::SlotOf(std::string_view key, std::uint32_t& tag, bool& found) const {
    const std::size_t h = std::hash<std::string_view>{}(key);
    tag = static_cast<std::uint32_t>(static_cast<std::uint64_t>(h) >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        found = s.entry != 0 && s.tag == tag && entries_[s.entry - 1].key == key;
        if (found || s.entry == 0) return i;
    }
}

const PlacedText* PlacedTable::Find(std::string_view key) const {
    std::uint32_t tag = 0;
    bool found = false;
    const std::size_t i = SlotOf(key, tag, found);
    return found ? &entries_[slots_[i].entry - 1].placed : nullptr;
}

void PlacedTable::Store(std::string_view key, PlacedText placed) {
    std::uint32_t tag = 0;
    bool found = false;
    std::size_t i = SlotOf(key, tag, found);
    if (found) {
        entries_[slots_[i].entry - 1].placed = std::move(placed);
        return;
    }
    if (entries_.size() >= limit_) {
        Clear();
        i = SlotOf(key, tag, found);
    }
    if (entries_.capacity() < limit_) entries_.reserve(limit_);
    entries_.push_back({std::string(key), std::move(placed)});
    slots_[i] = {tag, static_cast<std::uint32_t>(entries_.size())};
}

void PlacedTable::Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
}

const PlacedText* FontSlot::FindPlaced(const std::string& key) const { return placed_.Find(key); }

void FontSlot::StorePlaced(const std::string& key, PlacedText placed) {
    if (!face_) return;
    placed_.Store(key, std::move(placed));
}

std::uint32_t FontSlot::AtlasTexture() {
    if (!face_) return 0;
    if (texture_ != 0 && !dirty_) return texture_;
    drawgl::SetUnpackAlignment();
    if (texture_ == 0) {
        const int t = drawgl::NewTextureNumber();
        if (t <= 0) return 0;
        texture_ = static_cast<std::uint32_t>(t);
        textureH_ = 0;
    }
    drawgl::BindTexture(static_cast<int>(texture_));
    if (textureH_ != atlasH_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasW_, atlasH_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas_.data());
        textureH_ = atlasH_;
    } else if (dirtyBottom_ > dirtyTop_) {
        const int y0 = std::clamp(dirtyTop_, 0, atlasH_), y1 = std::clamp(dirtyBottom_, 0, atlasH_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, atlasW_, y1 - y0, GL_ALPHA, GL_UNSIGNED_BYTE,
                        atlas_.data() + static_cast<std::size_t>(y0) * atlasW_);
    }
    dirty_ = false;
    return texture_;
}

// ---------------------------------------------------------------------------

FontRenderer::FontRenderer() {
    for (int i = 0; i < kSlotCount; ++i) sizes_[i] = kDefaultSizes[i];
}

FontRenderer::~FontRenderer() { Release(); }

void FontRenderer::Release() {
    for (auto& s : slots_) s.reset();
    if (library_) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
        library_ = nullptr;
    }
}

void FontRenderer::Reset() {
    Release();
    face_ = kDefaultFace;
    for (int i = 0; i < kSlotCount; ++i) sizes_[i] = kDefaultSizes[i];
}

void FontRenderer::SetFace(int face) {
    face_ = (face >= 1 && face <= 4) ? face : kDefaultFace;
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[i]) LoadSlot(i);
}

void FontRenderer::SetSlotSize(int slot, float size) {
    if (slot < 0 || slot >= kSlotCount) return;
    sizes_[slot] = std::max(kMinFontSize, size);
    if (slots_[slot]) LoadSlot(slot);
}

float FontRenderer::SlotSize(int slot) const {
    if (slot < 0 || slot >= kSlotCount) slot = 0;
    return sizes_[slot];
}

void FontRenderer::LoadSlot(int slot) {
    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return;
        library_ = lib;
    }
    if (!slots_[slot]) slots_[slot] = std::make_unique<FontSlot>();
    const int id = kFirstFontResource + (face_ - 1) * 2 + (SlotIsBold(slot) ? 1 : 0);
    winres::ResourceBytes res = winres::FindModuleResource(id, "GUI_RES");
    if (!res || !slots_[slot]->Load(library_, res.data, res.size, sizes_[slot])) slots_[slot].reset();
}

FontSlot* FontRenderer::Slot(int slot) {
    if (slot < 0 || slot >= kSlotCount) slot = 0;
    if (!slots_[slot]) LoadSlot(slot);
    return slots_[slot].get();
}

}  // namespace fontrender
