// The memo tests' pieces: a font of fixed measures (every character 10
// pixels wide, one glyph per character as the renderer reads them, rows 20 pixels high; the splitting cuts at the last blank that fits
// and drops it, as the toolkit's does, a word wider than the row by bytes)
// and a recorder of what the frames queue.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "core/encoding.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/widgets/memo_line.h"

namespace memotest {

constexpr int kAdvance = 10;
constexpr int kLine = 20;
constexpr int kPitch = kLine + 5;

class FixedFont : public MemoFontPort {
public:
    int LineHeight(int) override { return kLine; }
    int FontSize(int) override { return size; }
    void Glyphs(const XString& text, std::vector<GlyphInfo>& out, int) override {
        out.clear();
        for (size_t i = 0; i < text.size();) {
            GlyphInfo g;
            g.index = static_cast<int32_t>(i);
            g.advance = static_cast<float>(advance);
            const size_t start = i;
            global_next_char(text, i);
            g.text = text.substr(start, i - start);
            out.push_back(g);
        }
    }
    int TextWidth(const XString& text, int) override { return static_cast<int>(global_char_count(text)) * advance; }
    void Split(XElement&, const XString& text, Int_RECT r, std::list<XString>& out, int) override {
        const size_t fit = static_cast<size_t>(std::max(1, std::abs(r.right - r.left) / advance));
        size_t i = 0;
        while (i < text.size()) {
            if (text.size() - i <= fit) {
                out.push_back(text.substr(i));
                break;
            }
            const size_t blank = text.rfind(' ', i + fit);
            if (blank == XString::npos || blank <= i) {
                out.push_back(text.substr(i, fit));
                i += fit;
            } else {
                out.push_back(text.substr(i, blank - i));
                i = blank + 1;
            }
        }
    }

    // A new size of the slot: wider characters.
    int size = 14;
    int advance = kAdvance;
};

// Installs the fixed font for the guard's lifetime.
class FixedFontScope {
public:
    FixedFontScope() : seam_(font_) {}
    FixedFont& font() { return font_; }

private:
    FixedFont font_;
    ScopedSeam<MemoFontPort> seam_;
};

inline bool SameRgb(const Int_COLOR& a, const Int_COLOR& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Records the texts and primitives queued while installed.
class DrawRecorder : public TextDrawPort, public PrimitiveDrawPort {
public:
    DrawRecorder() : texts_(*this), prims_(*this) {}
    void OnTextQueued(const QueuedText& t) override { texts.push_back(t); }
    void OnPrimitiveQueued(const QueuedPrimitive& p) override { prims.push_back(p); }

    int Count(QueuedPrimitive::Kind kind, const Int_COLOR& c) const {
        int n = 0;
        for (const auto& p : prims)
            if (p.kind == kind && SameRgb(p.c, c)) ++n;
        return n;
    }
    std::vector<QueuedText> Texts(const XString& s) const {
        std::vector<QueuedText> out;
        for (const auto& t : texts)
            if (t.text == s) out.push_back(t);
        return out;
    }
    void Clear() {
        texts.clear();
        prims.clear();
    }

    std::vector<QueuedText> texts;
    std::vector<QueuedPrimitive> prims;

private:
    ScopedSeam<TextDrawPort> texts_;
    ScopedSeam<PrimitiveDrawPort> prims_;
};

}  // namespace memotest
