#include "ui/widgets/memo_line.h"

#include "ui/element.h"

int MemoFontPort::LineHeight(int slot) { return G_WRAPPER::GetFontHeight(slot); }

int MemoFontPort::FontSize(int slot) { return G_WRAPPER::GetFontSize(slot); }

void MemoFontPort::Glyphs(const XString& text, std::vector<GlyphInfo>& out, int slot) {
    G_WRAPPER::GetTextGlyphs(text, out, slot);
}

int MemoFontPort::TextWidth(const XString& text, int slot) { return G_WRAPPER::GetTextWidth(text, slot); }

void MemoFontPort::Split(XElement& e, const XString& text, Int_RECT r, std::list<XString>& out, int slot) {
    e.SplitTextToWidth(text, r, out, 0, 0, 0, slot);
}

namespace memotext {

int FindLineBreak(const XString& text, size_t start, XString& kind) {
    size_t p = text.find_first_of("\r\n", start);
    if (p == XString::npos) {
        kind.clear();
        return -1;
    }
    if (text[p] == '\r') {
        kind = (p + 1 < text.size() && text[p + 1] == '\n') ? "\r\n" : "\r";
    } else {
        kind = "\n";
    }
    return static_cast<int>(p);
}

std::vector<XString> WrapPieces(XElement& e, const XString& text, Int_RECT r) {
    std::list<XString> split;
    MemoFont().Split(e, text, r, split, kSlot);
    if (split.size() < 2) return {text};
    // Where each piece starts in the text.
    std::vector<size_t> starts;
    size_t pos = 0;
    for (const XString& piece : split) {
        size_t at = piece.empty() ? pos : text.find(piece, pos);
        if (at == XString::npos) return {text};
        if (starts.empty()) at = 0;
        if (starts.empty() || at > starts.back()) starts.push_back(at);
        pos = at + piece.size();
    }
    std::vector<XString> out;
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        out.push_back(text.substr(starts[i], end - starts[i]));
    }
    return out;
}

void BuildBoxes(MemoLine& row, int y, int h) {
    thread_local std::vector<GlyphInfo> glyphs;
    MemoFont().Glyphs(row.text, glyphs, kSlot);
    row.boxes.clear();
    row.boxes.reserve(glyphs.size());
    float x = 5.0f;
    for (const GlyphInfo& g : glyphs) {
        CharBox b;
        b.ch = g.text.empty() ? ' ' : g.text[0];
        int left = static_cast<int>(x + 0.5f);
        x += g.advance;
        b.box = Int_RECT(left, y, static_cast<int>(x + 0.5f), y - h);
        b.index = g.index;
        row.boxes.push_back(b);
    }
    row.rect = Int_RECT(5, y, 0, y - h);
}

int BoxEnd(const MemoLine& row, size_t k) {
    if (k + 1 < row.boxes.size()) return row.boxes[k + 1].index;
    return static_cast<int>(row.text.size());
}

std::mutex& EditMemoMutex() {
    static std::mutex m;
    return m;
}

std::mutex& ChatMemoMutex() {
    static std::mutex m;
    return m;
}

}  // namespace memotext
