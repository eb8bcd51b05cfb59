#include "ui/widgets/memo.h"

#include <algorithm>
#include <cstdlib>

#include "core/encoding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"
#include "ui/widgets/widget_types.h"
#include "ui/window.h"

namespace {

const char* const kBreaks[3] = {"\r\n", "\r", "\n"};

void RemoveBreaks(XString& s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }),
            s.end());
}

}  // namespace

XMemo::XMemo(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_MEMO), ownerWindow(ownerWin) {}

std::vector<XString> XMemo::SplitLines(const XString& input) {
    std::vector<XString> out;
    XString text = input;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t best = XString::npos;
        size_t tokenLen = 0;
        for (const char* tok : kBreaks) {
            size_t p = text.find(tok, start);
            if (p != XString::npos && (best == XString::npos || p < best)) {
                best = p;
                tokenLen = std::char_traits<char>::length(tok);
            }
        }
        if (best == XString::npos) {
            RemoveBreaks(text);
            out.push_back(text);
            return out;
        }
        XString line = text.substr(0, best);
        if (!line.empty()) {
            RemoveBreaks(line);
            out.push_back(line);
        }
        text = text.substr(best);
        start = tokenLen;
    }
}

std::vector<XMemo::RowBox> XMemo::LayoutRows(Int_RECT r, int h) const {
    std::vector<RowBox> out;
    int boxLeft = r.left + 10;
    int top = r.top - 2;
    int bottom = top - h;
    int width = std::abs(r.right - boxLeft);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) < firstVisible) continue;
        if (bottom <= r.bottom) break;
        const XString& line = lines[i];
        RowBox rb;
        rb.line = i;
        if (!line.empty() && width > 0) {
            rb.rows = std::max<int>(1, static_cast<int>(LayoutTextLines(line, width, 0, true).size()));
        }
        rb.box = Int_RECT(boxLeft, top, r.right, bottom);
        out.push_back(rb);
        top -= rb.rows * (h + 3);
        bottom = top - h + 3;
    }
    return out;
}

void XMemo::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (!lines.empty()) {
        int h = GetFontHeight(0);
        for (const RowBox& rb : LayoutRows(r, h)) {
            // A wrapped line gets room for all its rows.
            Int_RECT box = rb.box;
            box.bottom -= (rb.rows - 1) * (h + 3);
            DrawTextInRect(lines[rb.line], box, GetColorText(), ALIGN_LEFT, true, true, 0, true, 0);
        }
    }
    DrawRectFrame(r, GetColorBorder());
    int cw = widgets::CaptionWidth(this);
    DrawTextAligned(caption, Int_RECT(r.left - (cw + 3), r.top, r.right, r.bottom), GetColorText(),
                    ALIGN_LEFT, nullptr);
    XElement::Draw(clip);
}

void XMemo::OnKeyUp(char, int, char, int) {}

void XMemo::OnKeyDown(char key, int flags, char vkey, int) {
    using namespace typedkeys;
    const auto k = static_cast<unsigned char>(key);
    const auto vk = static_cast<unsigned char>(vkey);
    XString text = widgets::ValueText(GetValue());
    if (flags == 4) {
        if (IsCtrlLetter(k, flags, vk, 'V')) {
            typed_.End();
            // As typed: UTF-8, line breaks kept, no control character.
            SetValue(DataCont(text + DropControls(global_text_to_utf8(GetFromClipboard()), "\n")));
            return;
        }
        if (IsCtrlLetter(k, flags, vk, 'C')) {
            SaveToClipboard(text);
            return;
        }
    }
    if (k == 8) {
        typed_.End();
        if (!text.empty()) {
            // The last character, however many bytes it has.
            size_t last = 0;
            for (size_t pos = 0; pos < text.size();) {
                last = pos;
                global_next_char(text, pos);
            }
            text.erase(last);
            value.SetValue(text);
        }
        return;
    }
    // End ('#'), Home, other special keys and Ctrl combinations type nothing.
    if (k == '#' || IsHome(k, vk) || (k < 0x80 && (IsControlByte(k) || IsCtrlCombination(k, flags, vk)))) {
        typed_.End();
        return;
    }
    // Typing appends: a sequence still open at the end of the text goes on.
    const XString& shown = typed_.ShownText();
    const bool inPlace = text.size() >= shown.size() && text.compare(text.size() - shown.size(), shown.size(), shown) == 0;
    const TypedBytes::Step step = typed_.Type(k, inPlace);
    text.erase(text.size() - step.takeBack);
    text += step.text;
    typed_.Shown(step.text);
    value.SetValue(text);
}

int XMemo::OnMouseWheel(int, int, int, int clicks) {
    if (clicks > 0) {
        --firstVisible;
    } else if (clicks < 0) {
        ++firstVisible;
    }
    return clicks;
}

void XMemo::OnLButtonDblClk(int, int) {}
void XMemo::OnDragBegin(int, int) {}
void XMemo::OnDragEnd(int, int) {}
void XMemo::OnLButtonUp(int, int) {}

void XMemo::SetDBValue(DataCont v, XString) { lines = SplitLines(v.GetString()); }

void RegisterMemoType() {
    RegisterElementType(ELEM_MEMO, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XMemo(d, o, a);
    });
}
