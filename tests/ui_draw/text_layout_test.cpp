// Text measurement and layout, without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/resources.h"
#include "ui/font_renderer.h"
#include "ui/text_render.h"

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { SetFontFace(2); }
    void TearDown() override {
        SetFontFace(2);
        SetFontSlotSize(0, 14.0f);
        SetFontSlotSize(5, 25.0f);
    }
};

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.push_back(l.text);
    return out;
}

TEST(EmbeddedFonts, EightTrueTypeFacesUnderGuiRes) {
    for (int id = 100; id <= 107; ++id) {
        winres::ResourceBytes r = winres::FindModuleResource(id, "GUI_RES");
        ASSERT_TRUE(r) << id;
        ASSERT_GT(r.size, 100000u) << id;
        EXPECT_EQ(0, std::memcmp(r.data, "\x00\x01\x00\x00", 4)) << id;
    }
    EXPECT_FALSE(winres::FindModuleResource(108, "GUI_RES"));
    EXPECT_FALSE(winres::FindModuleResource(100, "RCDATA"));
    EXPECT_FALSE(winres::FindModuleResource(100, nullptr));
}

TEST(Cp1252, HighBytesMapToUnicode) {
    EXPECT_EQ(0x20ACu, fontrender::Cp1252ToUnicode(0x80));  // euro sign
    EXPECT_EQ(0x201Eu, fontrender::Cp1252ToUnicode(0x84));
    EXPECT_EQ(0x0178u, fontrender::Cp1252ToUnicode(0x9F));
    EXPECT_EQ(0x00E4u, fontrender::Cp1252ToUnicode(0xE4));  // a umlaut
    EXPECT_EQ(static_cast<uint32_t>('A'), fontrender::Cp1252ToUnicode('A'));
}

TEST_F(TextLayoutTest, MeasuresWindows1252Text) {
    const int plain = G_WRAPPER::GetTextWidth("Preis 10 EUR", 0);
    EXPECT_GT(plain, 40);
    EXPECT_GT(G_WRAPPER::GetTextWidth("\x80", 0), 4);  // euro glyph, not a missing box of width 0
    EXPECT_EQ(0, G_WRAPPER::GetTextWidth("", 0));
    EXPECT_EQ(0, G_WRAPPER::GetTextWidth(XString(1, '\0'), 0));
    // The text ends at its first NUL.
    EXPECT_EQ(G_WRAPPER::GetTextWidth("Preis", 0), G_WRAPPER::GetTextWidth(XString("Preis\0 10", 9), 0));

    std::vector<GlyphInfo> glyphs;
    int32_t lh = 0;
    const float w = G_WRAPPER::GetFontDimensions("Abc", &glyphs, &lh, 0);
    ASSERT_EQ(3u, glyphs.size());
    EXPECT_EQ("b", glyphs[1].text);
    EXPECT_EQ(1, glyphs[1].index);
    EXPECT_FLOAT_EQ(w, glyphs[0].advance + glyphs[1].advance + glyphs[2].advance);
    EXPECT_EQ(lh, GetFontHeight(0));
    EXPECT_GE(lh, 14);
}

// A UTF-8 sequence is one character; a byte that starts none is its
// Windows-1252 character; a character the face lacks and a byte the code page
// leaves undefined each draw as one replacement mark.
TEST_F(TextLayoutTest, OneGlyphPerCharacterAndOneMarkPerMissingOne) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> chars;  // the bytes of each laid-out character
        int marks;                       // characters drawn as the mark
    };
    const std::string emoji = "\xF0\x9F\x9A\x80";  // a rocket: no face has it
    const Case cases[] = {
        {"ascii", "Ab", {"A", "b"}, 0},
        {"utf-8 letters", "\xC3\xA4\xE2\x82\xAC", {"\xC3\xA4", "\xE2\x82\xAC"}, 0},
        {"windows-1252 letters", "\xE4\xE9\x80", {"\xE4", "\xE9", "\x80"}, 0},
        {"emoji", "a" + emoji + "b", {"a", emoji, "b"}, 1},
        {"two emoji", emoji + emoji, {emoji, emoji}, 2},
        {"undefined byte", "a\x81" "b", {"a", "\x81", "b"}, 1},
        {"broken sequence", "\xF0\x9F" "a", {"\xF0", "\x9F", "a"}, 0},
    };
    std::vector<GlyphInfo> mark;
    G_WRAPPER::GetTextGlyphs("\xEF\xBF\xBD", mark, 0);
    ASSERT_EQ(1u, mark.size());
    ASSERT_GT(mark[0].advance, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GlyphInfo> glyphs;
        G_WRAPPER::GetTextGlyphs(c.text, glyphs, 0);
        std::vector<std::string> chars;
        int marks = 0;
        for (const GlyphInfo& g : glyphs) {
            chars.push_back(g.text);
            if (g.replaced) {
                ++marks;
                EXPECT_FLOAT_EQ(g.advance, mark[0].advance);
            }
        }
        EXPECT_EQ(chars, c.chars);
        EXPECT_EQ(marks, c.marks);
    }
    // Shortening never cuts a character in two.
    XString text = "abc" + emoji + emoji + emoji + emoji;
    int32_t available = G_WRAPPER::GetTextWidth("abc", 0) + G_WRAPPER::GetTextWidth("...", 0) + 2 +
                        static_cast<int32_t>(mark[0].advance);
    int32_t width = G_WRAPPER::GetTextWidth(text, 0);
    ASSERT_TRUE(G_WRAPPER::EllipsizeText(text, &available, &width, nullptr, 0, nullptr));
    EXPECT_TRUE(text == "abc" + emoji + "..." || text == "abc...") << text;
    // Wrapping by characters keeps each sequence whole.
    const int oneMark = static_cast<int>(mark[0].advance);
    for (const TextLine& row : LayoutTextLines(emoji + emoji + emoji, oneMark + 1, 0, true))
        EXPECT_EQ(row.text, emoji);
}

struct LayoutCase {
    const char* name;
    std::string text;
    int width;
    bool wrap;
    std::vector<std::string> rows;
};

TEST_F(TextLayoutTest, LayoutCases) {
    const int wWord = G_WRAPPER::GetTextWidth("alpha", 0);
    const int wTwo = G_WRAPPER::GetTextWidth("alpha beta", 0);
    const std::vector<LayoutCase> cases = {
        {"empty", "", 200, true, {}},
        {"lone NUL", std::string(1, '\0'), 200, true, {}},
        {"CRLF", "one\r\ntwo", 200, true, {"one", "two"}},
        {"CR", "one\rtwo", 200, true, {"one", "two"}},
        {"LF", "one\ntwo", 200, true, {"one", "two"}},
        {"empty row kept", "one\n\ntwo", 200, true, {"one", "", "two"}},
        {"break alone", "\r\n", 200, true, {"", ""}},
        {"no wrap keeps long row", "alpha beta gamma", wWord, false, {"alpha beta gamma"}},
        {"wrap at blanks", "alpha beta gamma", wTwo, true, {"alpha beta", "gamma"}},
        {"word wider than row", "abcdefghijklmnop", wWord, true, {}},
    };
    for (const LayoutCase& c : cases) {
        const std::vector<TextLine> lines = LayoutTextLines(c.text, c.width, 0, c.wrap);
        if (std::string(c.name) == "word wider than row") {
            // Broken by characters: every row fits, nothing is lost.
            ASSERT_GT(lines.size(), 2u) << c.name;
            std::string joined;
            for (const TextLine& l : lines) {
                EXPECT_LE(l.width, c.width) << c.name;
                EXPECT_FALSE(l.text.empty()) << c.name;
                joined += l.text;
            }
            EXPECT_EQ(c.text, joined);
            continue;
        }
        EXPECT_EQ(c.rows, Texts(lines)) << c.name;
    }
}

TEST_F(TextLayoutTest, ShortenOnAndOff) {
    const std::string text = "A rather long caption that cannot fit";
    const Int_RECT r(100, 300, 180, 280);  // 80 wide, one row high
    const TextBlock off = LayoutTextBlock(text, r, 1, false, false, 0, false);
    ASSERT_EQ(1u, off.rows.size());
    EXPECT_EQ(text, off.rows[0].text);
    EXPECT_GT(off.rows[0].width, 80);

    const TextBlock on = LayoutTextBlock(text, r, 1, false, false, 0, true);
    ASSERT_EQ(1u, on.rows.size());
    const std::string& row = on.rows[0].text;
    ASSERT_GE(row.size(), 4u);
    EXPECT_EQ("...", row.substr(row.size() - 3));
    EXPECT_EQ(0, text.compare(0, row.size() - 3, row, 0, row.size() - 3));
    EXPECT_LE(G_WRAPPER::GetTextWidth(row, 0), 80);

    // A wrapped paragraph in a box two rows high keeps two rows, the second
    // marked as cut.
    const int lh = GetFontHeight(0);
    const Int_RECT box(0, 2 * lh + 3, 120, 0);
    const TextBlock para = LayoutTextBlock("one two three four five six seven eight nine ten", box, 1, true,
                                           false, 0, true);
    ASSERT_EQ(2u, para.rows.size());
    EXPECT_EQ("...", para.rows[1].text.substr(para.rows[1].text.size() - 3));
    EXPECT_LE(para.rows[1].width, 120);
}

TEST_F(TextLayoutTest, AlignmentAndVerticalCentre) {
    const Int_RECT r(100, 200, 300, 100);
    const int w = G_WRAPPER::GetTextWidth("Hello", 0);
    const int lh = GetFontHeight(0);
    EXPECT_EQ(100, LayoutTextBlock("Hello", r, 1, false, false, 0, false).rows[0].x);
    EXPECT_EQ(100 + (200 - w) / 2, LayoutTextBlock("Hello", r, 2, false, false, 0, false).rows[0].x);
    EXPECT_EQ(300 - w - 5, LayoutTextBlock("Hello", r, 3, false, false, 0, false).rows[0].x);
    EXPECT_EQ(200, LayoutTextBlock("Hello", r, 1, false, false, 0, false).top);
    EXPECT_EQ(200 - (100 - lh) / 2, LayoutTextBlock("Hello", r, 1, false, true, 0, false).top);
    EXPECT_EQ(200 - (100 - 2 * lh) / 2, LayoutTextBlock("a\nb", r, 1, false, true, 0, false).top);
}

TEST_F(TextLayoutTest, CalcTextRectCountsWrappedRows) {
    const int lh = GetFontHeight(0);
    const Int_RECT area(10, 500, 10 + G_WRAPPER::GetTextWidth("alpha beta", 0), 0);
    Int_RECT out;
    G_WRAPPER::CalcTextRect("alpha beta gamma\ndelta", area, out, 0);
    EXPECT_EQ(10, out.left);
    EXPECT_EQ(500, out.top);
    EXPECT_EQ(area.right, out.right);
    EXPECT_EQ(500 - 3 * lh, out.bottom);
    G_WRAPPER::CalcTextRect("", area, out, 0);
    EXPECT_EQ(500, out.bottom);
}

TEST_F(TextLayoutTest, EllipsizeEdgeCases) {
    // Fits, also within the 2-pixel margin: unchanged.
    XString text = "Hello";
    int32_t width = G_WRAPPER::GetTextWidth(text, 0);
    int32_t available = width;
    EXPECT_FALSE(G_WRAPPER::EllipsizeText(text, &available, &width, nullptr, 0, nullptr));
    EXPECT_EQ("Hello", text);

    // Too long: ends in "..." within the width.
    text = "Hello wonderful world";
    width = G_WRAPPER::GetTextWidth(text, 0);
    available = width / 2;
    int32_t lh = 0;
    EXPECT_TRUE(G_WRAPPER::EllipsizeText(text, &available, &width, nullptr, 0, &lh));
    EXPECT_EQ("...", text.substr(text.size() - 3));
    EXPECT_LE(width, available);
    EXPECT_EQ(G_WRAPPER::GetTextWidth(text, 0), width);
    EXPECT_EQ(GetFontHeight(0), lh);

    // One wide glyph in an area narrower than "...": empty text, and the
    // layout hands back the area unchanged.
    text = "W";
    width = G_WRAPPER::GetTextWidth(text, 0);
    available = 2;
    EXPECT_TRUE(G_WRAPPER::EllipsizeText(text, &available, &width, nullptr, 0, nullptr));
    EXPECT_TRUE(text.empty());

    const Int_RECT area(50, 60, 52, 40);
    Int_RECT out;
    text = "W";
    width = G_WRAPPER::GetTextWidth(text, 0);
    G_WRAPPER::LayoutTextInRect(out, 2, area, text, true, nullptr, 0, &width, 0);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(area.left, out.left);
    EXPECT_EQ(area.top, out.top);
    EXPECT_EQ(area.right, out.right);
    EXPECT_EQ(area.bottom, out.bottom);
}

TEST_F(TextLayoutTest, EllipsisFitsEveryFontSlot) {
    // The ellipsis is measured per slot: a big slot's text stays inside too.
    XString small = "Hello wonderful world";
    int32_t w0 = G_WRAPPER::GetTextWidth(small, 0), a0 = 100;
    G_WRAPPER::EllipsizeText(small, &a0, &w0, nullptr, 0, nullptr);
    XString big = "Hello wonderful world";
    int32_t w5 = G_WRAPPER::GetTextWidth(big, 5), a5 = 100;
    EXPECT_TRUE(G_WRAPPER::EllipsizeText(big, &a5, &w5, nullptr, 5, nullptr));
    EXPECT_LE(G_WRAPPER::GetTextWidth(big, 5), 100);
}

TEST_F(TextLayoutTest, LayoutTextInRectAlignment) {
    const Int_RECT area(100, 200, 300, 100);
    const int lh = GetFontHeight(0);
    XString text = "Hi";
    int32_t w = G_WRAPPER::GetTextWidth(text, 0);
    Int_RECT out;
    G_WRAPPER::LayoutTextInRect(out, 1, area, text, false, nullptr, 0, &w, lh);
    EXPECT_EQ(100, out.left);
    EXPECT_EQ(295, out.right);
    EXPECT_EQ(200, out.top);
    EXPECT_EQ(100, out.bottom);
    G_WRAPPER::LayoutTextInRect(out, 2, area, text, true, nullptr, 0, &w, lh);
    EXPECT_EQ(100 + (200 - w) / 2, out.left);
    EXPECT_EQ(200 - (100 - lh) / 2, out.top);
    // Right alignment of a text as wide as the area: left = area.left - 5.
    const Int_RECT exact(100, 200, 100 + w, 100);
    G_WRAPPER::LayoutTextInRect(out, 3, exact, text, false, nullptr, 0, &w, lh);
    EXPECT_EQ(95, out.left);
    EXPECT_EQ(exact.right, out.right);
}

TEST(FitRectKeepAspect, Cases) {
    const Int_RECT r = G_WRAPPER::FitRectKeepAspect(Int_RECT(0, 100, 200, 0), Int_RECT(0, 100, 100, 0));
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(25, r.top);
    EXPECT_EQ(100, r.right);
    EXPECT_EQ(75, r.bottom);
    const Int_RECT tall = G_WRAPPER::FitRectKeepAspect(Int_RECT(0, 200, 100, 0), Int_RECT(0, 100, 100, 0));
    EXPECT_EQ(25, tall.left);
    EXPECT_EQ(0, tall.top);
    EXPECT_EQ(75, tall.right);
    EXPECT_EQ(100, tall.bottom);
    const Int_RECT target(10, 110, 60, 85);
    const Int_RECT same = G_WRAPPER::FitRectKeepAspect(Int_RECT(0, 50, 100, 0), target);
    EXPECT_EQ(target.left, same.left);
    EXPECT_EQ(target.top, same.top);
    EXPECT_EQ(target.right, same.right);
    EXPECT_EQ(target.bottom, same.bottom);
    const Double_RECT d = G_WRAPPER::FitRectKeepAspect(Double_RECT(0, 100, 200, 0), Double_RECT(0, 100, 100, 0));
    EXPECT_DOUBLE_EQ(25.0, d.top);
    EXPECT_DOUBLE_EQ(75.0, d.bottom);
    // A source without size cannot be fitted: the target comes back.
    const Int_RECT none = G_WRAPPER::FitRectKeepAspect(Int_RECT(0, 0, 0, 0), Int_RECT(0, 100, 100, 0));
    EXPECT_EQ(100, none.right);
}

TEST_F(TextLayoutTest, FontFaceChangesMeasuredWidth) {
    const XString text = "The quick brown fox jumps";
    std::vector<int> widths;
    for (int face = 1; face <= 4; ++face) {
        SetFontFace(face);
        widths.push_back(G_WRAPPER::GetTextWidth(text, 0));
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(widths[a], widths[b]) << "faces " << a + 1 << ", " << b + 1;
    // An unknown face falls back to the default (condensed).
    SetFontFace(9);
    EXPECT_EQ(widths[1], G_WRAPPER::GetTextWidth(text, 0));
    // Bold slot differs from regular.
    SetFontFace(1);
    EXPECT_GT(G_WRAPPER::GetTextWidth(text, 1), G_WRAPPER::GetTextWidth(text, 0));
}

TEST_F(TextLayoutTest, SlotSizesClampAt14) {
    const XString text = "Measure me";
    SetFontSlotSize(0, 14.0f);
    const int at14 = G_WRAPPER::GetTextWidth(text, 0);
    const int h14 = GetFontHeight(0);
    SetFontSlotSize(0, 8.0f);
    EXPECT_EQ(14, G_WRAPPER::GetFontSize(0));
    EXPECT_EQ(at14, G_WRAPPER::GetTextWidth(text, 0));
    SetFontSlotSize(0, 20.0f);
    EXPECT_EQ(20, G_WRAPPER::GetFontSizeInt(0));
    EXPECT_GT(G_WRAPPER::GetTextWidth(text, 0), at14);
    EXPECT_GT(GetFontHeight(0), h14);
}

TEST_F(TextLayoutTest, UiFontSettersMarkFontsChanged) {
    ClearFontsChanged();
    SetUIFontSize(18);
    EXPECT_TRUE(GetFontsChanged());
    EXPECT_EQ(18, G_WRAPPER::GetFontSize(0));
    EXPECT_EQ(18, G_WRAPPER::GetFontSize(1));
    EXPECT_EQ(25, G_WRAPPER::GetFontSize(5));
    ClearFontsChanged();
    const int before = G_WRAPPER::GetTextWidth("Wrap me please", 0);
    G_WRAPPER::SetUIFont(4);
    EXPECT_TRUE(GetFontsChanged());
    EXPECT_NE(before, G_WRAPPER::GetTextWidth("Wrap me please", 0));
    SetUIFontSize(14);
    SetFontSlotSize(1, 14.0f);
    ClearFontsChanged();
}

TEST_F(TextLayoutTest, EachGlyphRasterisedOncePerSize) {
    SetFontSlotSize(4, 16.0f);  // fresh slot
    fontrender::FontSlot* slot = fontrender::GetFontSlot(4);
    ASSERT_NE(nullptr, slot);
    for (int i = 0; i < 50; ++i) G_WRAPPER::GetTextWidth("abcabc abc", 4);
    EXPECT_EQ(4, slot->RasterCount());  // a, b, c and the blank
    SetFontSlotSize(4, 14.0f);
}

// The atlas packs glyphs and row images in rows. Glyphs of mixed heights,
// tall and short in turn so that rows end on a short glyph, and row images
// between them: no two placed images (with their padding) share a pixel, and
// each keeps the pixels it was given while later ones are placed.
TEST_F(TextLayoutTest, AtlasRowsKeepEveryPlacedImageWhole) {
    struct Box {
        int x, y, w, h;
        std::vector<std::uint8_t> pixels;  // as placed
        std::string what;
    };
    SetFontSlotSize(4, 48.0f);  // fresh slot, glyph heights far apart
    fontrender::FontSlot* slot = fontrender::GetFontSlot(4);
    ASSERT_NE(nullptr, slot);
    const auto pixelsOf = [&](int x, int y, int w, int h) {
        std::vector<std::uint8_t> out;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out.push_back(slot->AtlasPixels()[static_cast<std::size_t>(y + row) * slot->AtlasWidth() + x + col]);
        return out;
    };
    std::vector<Box> boxes;
    const auto add = [&](int x, int y, int w, int h, const std::string& what) {
        for (const Box& b : boxes)
            if (b.x == x && b.y == y && b.w == w && b.h == h) return;  // the same image again
        boxes.push_back({x, y, w, h, pixelsOf(x, y, w, h), what});
    };
    add(static_cast<int>(slot->SolidX()) - 2, static_cast<int>(slot->SolidY()) - 2, 4, 4, "solid block");
    const std::u32string tall = U"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD"
                                U"\u00CE\u00CF\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D9\u00DA\u00DB\u00DC\u00DDgjpqy";
    const std::u32string shortOnes = U".,-_'`~:;^\"=*+\u00B0\u00B7\u00B8\u00A8\u00AF\u00B4\u00AC\u00AA\u00BA"
                                     U"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2022\u2026";
    bool rowEndsShort = false;
    int rowY = -1, rowTallest = 0, lastH = 0;
    const auto glyph = [&](char32_t c) {
        const fontrender::Glyph& g = slot->GetGlyph(static_cast<std::uint32_t>(c));
        if (g.replaced || g.w == 0 || g.h == 0) return;
        if (g.y != rowY) {
            // A new row: did the last one end on a glyph below its tallest?
            rowEndsShort = rowEndsShort || (rowY >= 0 && lastH < rowTallest);
            rowY = g.y;
            rowTallest = 0;
        }
        rowTallest = std::max(rowTallest, g.h);
        lastH = g.h;
        add(g.x, g.y, g.w, g.h, "glyph U+" + std::to_string(static_cast<std::uint32_t>(c)));
    };
    const auto run = [&](const std::string& text) {
        const fontrender::Run& r = slot->GetRun(text);
        ASSERT_TRUE(r.single) << text;
        for (const fontrender::RunPart& part : r.parts) add(part.x, part.y, part.w, part.h, "row image " + text);
        rowY = -1;  // rows of images and glyphs mix
    };
    const std::size_t pairs = std::min(tall.size(), shortOnes.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        glyph(tall[i]);
        glyph(shortOnes[i]);
        if (i == pairs / 2) {
            run("\xC3\x89g-");
            run("Wy.");
        }
    }
    run("Mj,");
    for (char32_t c : U"ABDEFHKLMNPRTbdfhklt") {
        glyph(c);
        glyph(c == U'A' ? U'|' : U'.');
    }
    ASSERT_TRUE(rowEndsShort) << "the case needs a row that ends on a short glyph";
    ASSERT_GT(boxes.size(), 60u);

    const int w = slot->AtlasWidth(), h = slot->AtlasHeight();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        SCOPED_TRACE(a.what);
        // The padding of one pixel round each image lies inside the atlas.
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w + 1, w);
        EXPECT_LE(a.y + a.h + 1, h);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 ||
                               b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << "overlaps " << b.what;
        }
        EXPECT_TRUE(pixelsOf(a.x, a.y, a.w, a.h) == a.pixels) << "pixels changed by a later image";
    }
    SetFontSlotSize(4, 14.0f);
}

}  // namespace

namespace {

TEST(ReleaseFonts, SettingsSurviveAndTextMeasuresAgain) {
    SetFontFace(3);
    SetFontSlotSize(2, 22.0f);
    const int before = G_WRAPPER::GetTextWidth("Serif text", 2);
    ReleaseFonts();
    EXPECT_EQ(22, G_WRAPPER::GetFontSize(2));
    EXPECT_EQ(before, G_WRAPPER::GetTextWidth("Serif text", 2));
    SetFontSlotSize(2, 18.0f);
    SetFontFace(2);
}

}  // namespace

namespace placed_table {

fontrender::PlacedText Placed(float x) {
    fontrender::PlacedText p;
    p.quads.push_back({x, 0, x + 1, 1, 0, 0, 1, 1});
    p.rows.push_back("row");
    return p;
}

// Keys that differ only in their layout bytes or text, a stored key stored
// again, and the table full: every key finds its own entry, and storing one
// past the limit empties it first.
TEST(PlacedTable, FindsEachKeyUntilTheLimitEmptiesIt) {
    fontrender::PlacedTable table(100);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        std::string k(28, '\0');
        k[static_cast<std::size_t>(i % 28)] = static_cast<char>(i);
        keys.push_back(k + "Row " + std::to_string(i / 7));
    }
    for (int i = 0; i < 100; ++i) table.Store(keys[static_cast<std::size_t>(i)], Placed(static_cast<float>(i)));
    EXPECT_EQ(table.Size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const fontrender::PlacedText* p = table.Find(keys[static_cast<std::size_t>(i)]);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->quads.front().x0, static_cast<float>(i)) << i;
    }
    EXPECT_EQ(table.Find(keys[0] + "x"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);

    table.Store(keys[5], Placed(500.0f));
    EXPECT_EQ(table.Size(), 100u);
    EXPECT_EQ(table.Find(keys[5])->quads.front().x0, 500.0f);

    table.Store("one more", Placed(-1.0f));
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Find(keys[5]), nullptr);
    EXPECT_EQ(table.Find("one more")->quads.front().x0, -1.0f);

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find("one more"), nullptr);
}

}  // namespace placed_table
