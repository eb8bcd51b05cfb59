#include "ui/text_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "ui/font_renderer.h"
#include "ui/toolkit_state.h"
#include "core/reset_registry.h"

namespace {

fontrender::FontRenderer& Renderer() {
    static fontrender::FontRenderer renderer;
    return renderer;
}

constexpr std::size_t kMaxCachedLayouts = 4096;

struct TextRenderState {
    bool fontsChanged = false;
    // Width of "..." per slot, measured on first use: a single width taken
    // from whichever font came first would cut texts of the other sizes wrongly.
    std::array<int32_t, fontrender::kSlotCount> ellipsisWidth{};
    // Wrapped rows by text, width and slot.
    std::unordered_map<std::string, std::vector<TextLine>> lineCache;
};
TextRenderState g_text;

int ClampSlot(int slot) { return (slot >= 0 && slot < fontrender::kSlotCount) ? slot : 0; }

// The text up to its first NUL.
std::string_view Visible(const XString& text) {
    const std::size_t nul = text.find('\0');
    return std::string_view(text).substr(0, nul);
}

void FontsReloaded() {
    g_text.lineCache.clear();
    g_text.ellipsisWidth.fill(0);
}

// Left edge of a row by alignment (1 left, 2 centre, 3 right).
int AlignedLeft(int align, const Int_RECT& area, int textWidth) {
    const int available = std::abs(area.right - area.left);
    switch (align) {
    case 2:
        return std::max(area.left, area.left + (available - textWidth) / 2);
    case 3:
        return std::max(area.left, area.right - textWidth) - 5;
    default:
        return area.left;
    }
}

// Breaks one paragraph into rows no wider than maxWidth.
void WrapParagraph(std::string_view p, float maxWidth, fontrender::FontSlot& fs, std::vector<TextLine>& out) {
    // A multi-byte character's advance sits on its first byte, its other
    // bytes add nothing and never start a row.
    const std::size_t n = p.size();
    std::vector<float> adv(n, 0.0f);
    std::vector<bool> starts(n + 1, true);
    for (std::size_t pos = 0; pos < n;) {
        const std::size_t at = pos;
        adv[at] = fs.Advance(global_next_char(p, pos));
        for (std::size_t k = at + 1; k < pos; ++k) starts[k] = false;
    }
    auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && p[to - 1] == ' ') --to;
        float w = 0.0f;
        for (std::size_t k = from; k < to; ++k) w += adv[k];
        out.push_back({XString(p.substr(from, to - from)), static_cast<int>(w)});
    };
    if (n == 0) {
        out.push_back({XString(), 0});
        return;
    }
    std::size_t i = 0;
    while (i < n) {
        float w = 0.0f;
        std::size_t j = i;
        std::size_t lastBlank = std::string_view::npos;
        while (j < n && (j == i || !starts[j] || w + adv[j] <= maxWidth)) {
            if (p[j] == ' ') lastBlank = j;
            w += adv[j];
            ++j;
        }
        if (j >= n) {
            emit(i, n);
            break;
        }
        if (p[j] == ' ') {  // the break falls on a blank
            emit(i, j);
            i = j + 1;
        } else if (lastBlank != std::string_view::npos && lastBlank > i) {
            emit(i, lastBlank);
            i = lastBlank + 1;
        } else if (lastBlank == i) {  // a leading blank: drop it
            i = i + 1;
        } else {  // one word wider than the row: break by characters
            emit(i, j);
            i = j;
        }
    }
}

}  // namespace

namespace fontrender {
FontSlot* GetFontSlot(int slot) { return Renderer().Slot(ClampSlot(slot)); }
FontSlot* PeekFontSlot(int slot) { return Renderer().LoadedSlot(ClampSlot(slot)); }
}  // namespace fontrender

// --- Font settings -----------------------------------------------------------

void SetFontFace(int face) {
    Renderer().SetFace(face);
    FontsReloaded();
}

void SetFontSlotSize(int slot, float size) {
    Renderer().SetSlotSize(slot, size);
    FontsReloaded();
}

void SetUIFont(uint32_t face) {
    SetFontFace(static_cast<int>(face));
    g_text.fontsChanged = true;
    ClearWrappedLineCache();
}

void SetUIFontSize(uint32_t size) {
    SetFontSlotSize(0, static_cast<float>(size));
    SetFontSlotSize(1, static_cast<float>(size));
    SetFontSlotSize(5, 25.0f);
    g_text.fontsChanged = true;
    ClearWrappedLineCache();
}

void ReleaseFonts() {
    Renderer().Release();
    FontsReloaded();
}

bool GetFontsChanged() { return g_text.fontsChanged; }
void ClearFontsChanged() { g_text.fontsChanged = false; }

int GetFontHeight(int slot) {
    fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
    return fs ? fs->LineHeight() : 0;
}

void ClearWrappedLineCache() { g_text.lineCache.clear(); }

// --- Layout ------------------------------------------------------------------

std::vector<TextLine> LayoutTextLines(const XString& text, int maxWidth, int slot, bool wrap) {
    const std::string_view visible = Visible(text);
    if (visible.empty()) return {};
    slot = ClampSlot(slot);
    std::string key(visible);
    key.push_back('\0');
    key += std::to_string(wrap ? maxWidth : -1);
    key.push_back('/');
    key += std::to_string(slot);
    if (auto it = g_text.lineCache.find(key); it != g_text.lineCache.end()) return it->second;

    std::vector<TextLine> rows;
    fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
    if (!fs) return rows;
    std::size_t start = 0;
    while (start <= visible.size()) {
        std::size_t brk = visible.find_first_of("\r\n", start);
        const std::size_t end = (brk == std::string_view::npos) ? visible.size() : brk;
        const std::string_view para = visible.substr(start, end - start);
        if (wrap && maxWidth > 0) {
            WrapParagraph(para, static_cast<float>(maxWidth), *fs, rows);
        } else {
            float w = 0.0f;
            for (std::size_t pos = 0; pos < para.size();) w += fs->Advance(global_next_char(para, pos));
            rows.push_back({XString(para), static_cast<int>(w)});
        }
        if (brk == std::string_view::npos) break;
        start = brk + 1;
        if (visible[brk] == '\r' && start < visible.size() && visible[start] == '\n') ++start;
    }
    if (g_text.lineCache.size() >= kMaxCachedLayouts) g_text.lineCache.clear();
    g_text.lineCache.emplace(std::move(key), rows);
    return rows;
}

TextBlock LayoutTextBlock(const XString& text, Int_RECT r, int align, bool wrap, bool vcentre, int slot,
                          bool shorten, int textWidth) {
    TextBlock block;
    slot = ClampSlot(slot);
    fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
    if (!fs) return block;
    block.lineHeight = fs->LineHeight();
    block.ascender = fs->Ascender();
    const int available = std::abs(r.right - r.left);
    const int areaHeight = std::abs(r.top - r.bottom);

    std::vector<TextLine> lines = LayoutTextLines(text, available, slot, wrap);
    if (lines.empty()) return block;
    if (lines.size() == 1 && !wrap && textWidth > 0) lines[0].width = textWidth;

    if (shorten) {
        const std::size_t fit =
            static_cast<std::size_t>(std::max(1, block.lineHeight > 0 ? areaHeight / block.lineHeight : 1));
        if (lines.size() > fit) {
            lines.resize(fit);
            // Rows were cut: the last one kept says so.
            TextLine& last = lines.back();
            last.text += "...";
            last.width = G_WRAPPER::GetTextWidth(last.text, slot);
        }
    }

    for (const TextLine& line : lines) {
        TextBlock::Row row;
        row.text = line.text;
        row.width = line.width;
        if (shorten) {
            Int_RECT placed;
            int32_t width = row.width;
            G_WRAPPER::LayoutTextInRect(placed, static_cast<uint32_t>(align), r, row.text, false, nullptr, slot,
                                        &width, block.lineHeight);
            row.width = row.text.empty() ? 0 : width;
            row.x = row.text.empty() ? r.left : placed.left;
        } else {
            row.x = AlignedLeft(align, r, row.width);
        }
        block.rows.push_back(std::move(row));
    }

    const int blockHeight = static_cast<int>(block.rows.size()) * block.lineHeight;
    block.top = vcentre ? r.top - (areaHeight - blockHeight) / 2 : r.top;
    return block;
}

// --- G_WRAPPER ------------------------------------------------------------------

namespace G_WRAPPER {

int GetFontHeight(int slot) { return ::GetFontHeight(slot); }

int GetFontSize(int slot) { return static_cast<int>(Renderer().SlotSize(ClampSlot(slot))); }

int GetFontSizeInt(int slot) { return GetFontSize(slot); }

float GetFontDimensions(XString text, std::vector<GlyphInfo>* glyphs, int32_t* lineHeight, int slot) {
    try {
        if (glyphs) glyphs->clear();
        fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
        if (lineHeight) *lineHeight = fs ? fs->LineHeight() : 0;
        if (!fs) return 0.0f;
        const std::string_view visible = Visible(text);
        float width = 0.0f;
        for (std::size_t pos = 0; pos < visible.size();) {
            const std::size_t at = pos;
            const uint32_t ch = global_next_char(visible, pos);
            const fontrender::Glyph& glyph = fs->GetGlyph(ch);
            width += glyph.advance;
            if (glyphs) {
                GlyphInfo g;
                g.index = static_cast<int32_t>(at);
                g.advance = glyph.advance;
                g.text = XString(visible.substr(at, pos - at));
                g.replaced = glyph.replaced || ch == kReplacementChar;
                glyphs->push_back(std::move(g));
            }
        }
        return width;
    } catch (const ErrorList&) {
        return 0.0f;
    } catch (...) {
        error_log_write(2006171707, global_get_text(1) + "GetFontDimensions(...)");
        return 0.0f;
    }
}

int GetTextWidth(XString text, int slot) {
    if (Visible(text).empty()) return 0;
    return static_cast<int>(GetFontDimensions(text, nullptr, nullptr, slot));
}

void GetTextSize(XString text, uint32_t* width, int32_t* lineHeight, int slot) {
    std::vector<GlyphInfo> scratch;
    int32_t lh = 0;
    const float w = GetFontDimensions(text, &scratch, &lh, slot);
    if (width) *width = static_cast<uint32_t>(w);
    if (lineHeight) *lineHeight = lh;
}

void GetTextGlyphs(XString text, std::vector<GlyphInfo>& out, int slot) {
    GetFontDimensions(text, &out, nullptr, slot);
}

void CalcTextRect(XString text, Int_RECT area, Int_RECT& out, int slot) {
    const int lines = static_cast<int>(LayoutTextLines(text, std::abs(area.right - area.left), slot, true).size());
    out = Int_RECT(area.left, area.top, area.right, area.top - lines * ::GetFontHeight(slot));
}

bool EllipsizeText(XString& text, int32_t* available, int32_t* width, std::vector<GlyphInfo>* glyphs, int slot,
                   int32_t* lineHeight) {
    slot = ClampSlot(slot);
    float w = width ? static_cast<float>(*width) : 0.0f;
    int32_t& ellipsis = g_text.ellipsisWidth[slot];
    if (ellipsis <= 0) {
        std::vector<GlyphInfo> scratch;
        ellipsis = static_cast<int32_t>(GetFontDimensions("...", &scratch, nullptr, slot));
    }
    if (lineHeight) *lineHeight = ::GetFontHeight(slot);
    const int32_t avail = available ? *available : 0;
    if (!(w > static_cast<float>(avail))) return false;

    // The glyphs must describe this text; measure when they do not.
    std::vector<GlyphInfo> own;
    const std::size_t length = Visible(text).size();
    auto describes = [&](const std::vector<GlyphInfo>& g) {
        std::size_t bytes = 0;
        for (const GlyphInfo& info : g) bytes += info.text.size();
        return bytes == length;
    };
    if (!glyphs || !describes(*glyphs)) {
        GetFontDimensions(text, &own, nullptr, slot);
        glyphs = &own;
    }
    const float limit = static_cast<float>(avail - ellipsis - 2);
    std::size_t count = 0;
    for (std::size_t i = glyphs->size(); i-- > 0;) {
        w -= (*glyphs)[i].advance;
        ++count;
        if (limit >= w) break;
    }
    if (count >= glyphs->size()) {
        text.clear();
        return true;
    }
    const std::size_t keep = static_cast<std::size_t>((*glyphs)[glyphs->size() - count].index);
    text = XString(Visible(text).substr(0, keep)) + "...";
    if (width) *width = static_cast<int32_t>(w) + ellipsis;
    return true;
}

void LayoutTextInRect(Int_RECT& out, uint32_t align, Int_RECT area, XString& text, bool vcentre,
                      std::vector<GlyphInfo>* glyphs, int slot, int32_t* width, int32_t height) {
    int32_t available = std::abs(area.right - area.left);
    const int areaHeight = std::abs(area.top - area.bottom);
    int32_t scratchWidth = width ? *width : 0;
    int32_t* w = width ? width : &scratchWidth;
    EllipsizeText(text, &available, w, glyphs, slot, &height);
    if (text.empty() || (text.size() == 1 && text[0] == '\0')) {
        text.clear();
        out = area;
        return;
    }
    out = area;
    switch (align) {
    case 1:
        out.left = area.left;
        out.right = area.right - 5;
        break;
    case 2:
        out.left = std::max(area.left, area.left + (available - *w) / 2);
        out.right = area.right - 5;
        break;
    case 3:
        out.left = std::max(area.left, area.right - *w) - 5;
        out.right = area.right;
        break;
    default:
        break;
    }
    out.top = vcentre ? area.top - (areaHeight - height) / 2 : area.top;
    out.bottom = area.bottom;
}

Int_RECT FitRectKeepAspect(Int_RECT source, Int_RECT target) {
    const double sw = std::abs(source.right - source.left), sh = std::abs(source.top - source.bottom);
    const double tw = std::abs(target.right - target.left), th = std::abs(target.top - target.bottom);
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return target;
    const double sa = sw / sh, ta = tw / th;
    if (sa > ta) {
        const int h = static_cast<int>(tw / sw * sh);
        const int top = (static_cast<int>(th) - h) / 2;
        return Int_RECT(0, top, static_cast<int>(tw), top + h);
    }
    if (ta > sa) {
        const int w = static_cast<int>(th / sh * sw);
        const int left = (static_cast<int>(tw) - w) / 2;
        return Int_RECT(left, 0, left + w, static_cast<int>(th));
    }
    return target;
}

Double_RECT FitRectKeepAspect(Double_RECT source, Double_RECT target) {
    const double sw = std::abs(source.right - source.left), sh = std::abs(source.top - source.bottom);
    const double tw = std::abs(target.right - target.left), th = std::abs(target.top - target.bottom);
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return target;
    const double sa = sw / sh, ta = tw / th;
    if (sa > ta) {
        const double h = std::trunc(tw / sw * sh);
        const double top = std::trunc((th - h) / 2);
        return Double_RECT(0, top, tw, top + h);
    }
    if (ta > sa) {
        const double w = std::trunc(th / sh * sw);
        const double left = std::trunc((tw - w) / 2);
        return Double_RECT(left, 0, left + w, th);
    }
    return target;
}

void SetUIFont(uint32_t face) { ::SetUIFont(face); }
void SetUIFontSize(uint32_t size) { ::SetUIFontSize(size); }
void SetFont(uint32_t face) { ::SetUIFont(face); }
void SetFontSize(uint32_t size) { ::SetUIFontSize(size); }

}  // namespace G_WRAPPER

void ui::detail::ResetTextRender() {
    Renderer().Reset();
    g_text = TextRenderState{};
}

namespace {
void text_dirty(std::vector<std::string>& dirty) {
    if (g_text.fontsChanged || !g_text.lineCache.empty() ||
        g_text.ellipsisWidth != decltype(g_text.ellipsisWidth){})
        dirty.emplace_back("text layouts");
}
}  // namespace
ZL_REGISTER_RESET("toolkit text", ResetLayer::Ui, ui::detail::ResetTextRender, text_dirty)
