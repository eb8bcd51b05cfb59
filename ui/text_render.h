// Text: font settings, measurement and layout over the FreeType renderer.
//
// Six font slots (0-5): 0 regular UI text, 1 bold UI text, 2 regular and
// 3 bold keyboard size, 4 notepad size, 5 fixed 25. Every size is at least
// 14. The face setting picks the family: 1 sans, 2 condensed (default),
// 3 serif, 4 mono. Texts end at the first NUL; a valid UTF-8 sequence is one
// character, any other byte a Windows-1252 character.
#pragma once

#include <cstdint>
#include <vector>

#include "core/valuetypes.h"
#include "core/xstring.h"

// One laid-out character.
struct GlyphInfo {
    int32_t index = 0;      // byte offset of the character in the text
    float advance = 0.0f;   // pen advance in pixels
    XString text;           // the character's bytes
    bool replaced = false;  // drawn as the replacement mark
};

// --- Font settings -----------------------------------------------------------

// Stores the face and reloads all loaded slots.
void SetFontFace(int face);
// max(14, size); reloads the slot when the renderer runs.
void SetFontSlotSize(int slot, float size);
// SetFontFace, then marks the fonts changed and empties the line cache.
void SetUIFont(uint32_t face);
// Slots 0 and 1 take the size, slot 5 25.0; marks the fonts changed and
// empties the line cache.
void SetUIFontSize(uint32_t size);
// Frees the slots, their atlases and FreeType (plug-in stop).
void ReleaseFonts();

// The fonts-changed flag, read and cleared by the window draw callback.
bool GetFontsChanged();
void ClearFontsChanged();

// Line height of the slot (loads the slot when needed); 0 when the font
// cannot be loaded.
int GetFontHeight(int slot);

// --- Layout ------------------------------------------------------------------

struct TextLine {
    XString text;
    int width = 0;  // measured width in pixels
};

// The rows of a text: split at "\r\n", "\r" and "\n"; with wrap each row is
// broken at blanks to fit maxWidth, a word wider than maxWidth by
// characters. Results are cached by (text, width, slot, wrap). An empty text
// or a lone NUL gives no rows.
std::vector<TextLine> LayoutTextLines(const XString& text, int maxWidth, int slot, bool wrap);

// A text placed in a rectangle.
struct TextBlock {
    struct Row {
        XString text;
        int x = 0;       // left edge of the row's pen
        int width = 0;
    };
    std::vector<Row> rows;
    int top = 0;         // top edge of the first row
    int lineHeight = 0;
    int ascender = 0;    // baseline of a row = row top - ascender
};
// Layout shared by drawing and measuring: rows as above (wrap at the
// rectangle's width); with shorten, the rows that fit the height are kept
// and the last one ends in "..." when rows were cut or it is too wide; rows
// aligned 1 left, 2 centre, 3 right; vcentre centres the block vertically.
// textWidth (> 0) is the caller's measure of a one-row text.
TextBlock LayoutTextBlock(const XString& text, Int_RECT r, int align, bool wrap, bool vcentre, int slot,
                          bool shorten, int textWidth = 0);

// Empties the wrapped-line cache.
void ClearWrappedLineCache();

namespace G_WRAPPER {

int GetFontHeight(int slot);
// Point size of the slot, as an integer.
int GetFontSize(int slot);
int GetFontSizeInt(int slot);
// Width of the text in pixels; fills glyphs (when given) and the line
// height. Never throws: failures are logged (2006171707).
float GetFontDimensions(XString text, std::vector<GlyphInfo>* glyphs, int32_t* lineHeight, int slot);
// Truncated width; 0 for "" or a lone NUL.
int GetTextWidth(XString text, int slot);
void GetTextSize(XString text, uint32_t* width, int32_t* lineHeight, int slot);
void GetTextGlyphs(XString text, std::vector<GlyphInfo>& out, int slot);
// Lines that fit the area's width: out = (area.left, area.top, area.right,
// area.top - lines x line height).
void CalcTextRect(XString text, Int_RECT area, Int_RECT& out, int slot);

// Shortens text with "..." when width exceeds available; see the source.
bool EllipsizeText(XString& text, int32_t* available, int32_t* width, std::vector<GlyphInfo>* glyphs, int slot,
                   int32_t* lineHeight);
// Places a one-row text in area by alignment, shortening it when too wide.
void LayoutTextInRect(Int_RECT& out, uint32_t align, Int_RECT area, XString& text, bool vcentre,
                      std::vector<GlyphInfo>* glyphs, int slot, int32_t* width, int32_t height);
// The largest rectangle of source's aspect inside target, as offsets from
// target's corner (only its width and height matter).
Int_RECT FitRectKeepAspect(Int_RECT source, Int_RECT target);
Double_RECT FitRectKeepAspect(Double_RECT source, Double_RECT target);

// Font setters of the settings window: they forward and empty the cache.
void SetUIFont(uint32_t face);
void SetUIFontSize(uint32_t size);
void SetFont(uint32_t face);
void SetFontSize(uint32_t size);

}  // namespace G_WRAPPER

// Internal access for the draw batches: the slot's atlas texture (uploads
// pending glyphs) and glyph data. Null slot when the font cannot load.
namespace fontrender {
class FontSlot;
FontSlot* GetFontSlot(int slot);
// The slot when it is loaded; null otherwise (loads nothing).
FontSlot* PeekFontSlot(int slot);
}  // namespace fontrender
