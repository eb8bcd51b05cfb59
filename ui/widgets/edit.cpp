#include "ui/widgets/edit.h"

#include <algorithm>

#include "XPLMDefs.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

constexpr int kPad = 3;

bool NumericChar(unsigned char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
}

// Expected length of the UTF-8 sequence a lead byte starts (0: none).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// True when p is the start of a valid UTF-8 sequence, not yet complete.
bool OpenSequence(const std::string& p) {
    const auto lead = static_cast<unsigned char>(p[0]);
    const size_t need = SequenceLength(lead);
    if (need == 0 || p.size() >= need) return false;
    for (size_t k = 1; k < p.size(); ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        unsigned char lo = 0x80, hi = 0xBF;
        if (k == 1) {
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        if (c < lo || c > hi) return false;
    }
    return true;
}

}  // namespace

XEdit::XEdit(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t) : XElement(d, ownerWin, a, t) {
    numericOnly = desc.K != 0;
    fontSlot = desc.decimals > 10 ? 5 : 0;
    backColor = GetColorEditBack();
    textColor = GetColorText();
}

XString XEdit::DisplayText() const {
    if (value.GetType() == DC_UNDEFINED) return XString();
    if (value.GetType() == DC_DOUBLE) {
        int dec = desc.decimals > 10 ? 2 : std::max(0, static_cast<int>(desc.decimals));
        return value.GetText(dec);
    }
    return value.GetText(2);
}

XString XEdit::Filter(const XString& s) const {
    XString out;
    for (char ch : global_text_to_utf8(s)) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 32) continue;
        if (numericOnly && !NumericChar(c)) continue;
        if (upperCase && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void XEdit::SetMaxLength(size_t chars) { maxChars = chars; }

size_t XEdit::PrevChar(size_t pos) const {
    pos = std::min(pos, text.size());
    while (pos > 0) {
        --pos;
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) break;
    }
    return pos;
}

size_t XEdit::NextChar(size_t pos) const {
    if (pos >= text.size()) return text.size();
    size_t next = pos;
    global_next_char(text, next);
    return next;
}

int XEdit::TextLeft(const Int_RECT& r, const XString& shown) const {
    int w = G_WRAPPER::GetTextWidth(shown, fontSlot);
    int inner = std::abs(r.right - r.left) - 2 * kPad;
    if (desc.align == ALIGN_RIGHT) return r.right - kPad - std::min(w, inner);
    if (desc.align == ALIGN_CENTER) return r.left + kPad + std::max(0, (inner - w) / 2);
    return r.left + kPad;
}

void XEdit::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    bool disabled = IsDisabled();
    if (!customBack) backColor = GetColorEditBack();
    if (!customText) textColor = GetColorText();
    Int_COLOR fill = backColor;
    if (disabled) {
        fill = GetColorButtonDisabled();
    } else if (IsMouseOver(r)) {
        fill = GetColorEditBackHover();
    }
    FillRect(r, fill);
    DrawRectFrame(r, HasFocus() ? GetColorBorderFocus() : GetColorBorder());

    XString shown = HasFocus() ? text : DisplayText();
    Int_RECT inner(r.left + kPad, r.top, r.right - kPad, r.bottom);
    Int_COLOR tc = disabled ? GetColorButtonTextDisabled() : textColor;
    DrawTextInRect(shown, inner, tc, desc.align, false, true, fontSlot, true, 0);
    if (HasFocus() && !disabled) {
        int x = TextLeft(r, shown) + G_WRAPPER::GetTextWidth(text.substr(0, caret), fontSlot);
        x = std::min(x, r.right - 2);
        int h = std::abs(r.top - r.bottom);
        DrawLineXY(x, r.bottom + h / 5, x, r.top - h / 5, GetColorMemoText(), 1);
    }
    if (!caption.empty()) {
        Int_RECT capRect(area.left, r.top, r.left - 5, r.bottom);
        int w = 0;
        DrawTextAligned(caption, capRect, GetColorText(), ALIGN_RIGHT, &w);
    }
    DrawBlink(r);
    XElement::Draw(clip);
}

void XEdit::Changed() {
    if (numericOnly) {
        XString t = text;
        DataCont::NormalizeNumberText(t);
        std::replace(t.begin(), t.end(), ',', '.');
        char* end = nullptr;
        double d = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
        value = !t.empty() && end && *end == '\0' ? DataCont(d) : DataCont();
    } else {
        value = DataCont(text);
    }
    NotifyValueChanged(value);
}

size_t XEdit::InsertAtCaret(const XString& add) {
    size_t room = std::string::npos;
    if (maxChars > 0) {
        const size_t have = global_char_count(text);
        room = have >= maxChars ? 0 : maxChars - have;
    }
    size_t bytes = 0;
    for (size_t n = 0; n < room && bytes < add.size(); ++n) global_next_char(add, bytes);
    caret = std::min(caret, text.size());
    text.insert(caret, add, 0, bytes);
    caret += bytes;
    return bytes;
}

void XEdit::Insert(const XString& s) {
    EndPending();
    XString add = Filter(s);
    if (add.empty()) return;
    if (allSelected) {
        text.clear();
        caret = 0;
        allSelected = false;
    }
    if (InsertAtCaret(add) > 0) Changed();
}

void XEdit::TypeByte(unsigned char b) {
    const XString before = text;
    if (allSelected) {
        text.clear();
        caret = 0;
        allSelected = false;
        EndPending();
    }
    const bool continues = !pending.empty() && b >= 0x80 && b <= 0xBF && caret == pendingAt + pendingShown;
    if (continues) {
        // Take back what showed the sequence so far.
        text.erase(pendingAt, pendingShown);
        caret = pendingAt;
        pending.push_back(static_cast<char>(b));
    } else {
        pending.assign(1, static_cast<char>(b));
        pendingAt = caret;
    }
    XString bytes;
    if (global_utf8_sequence_length(pending, 0) == pending.size()) {
        bytes = Filter(pending);  // a whole sequence: one character
        pending.clear();
    } else {
        // Shown as Windows-1252 characters: for now while the sequence is
        // open, for good when it cannot be one.
        bytes = Filter(pending);
        if (!OpenSequence(pending)) pending.clear();
    }
    const size_t shown = InsertAtCaret(bytes);
    // What shows an open sequence may be cut at the limit; with no room for
    // even one character the sequence is not typed.
    pendingShown = shown;
    if (shown == 0) pending.clear();
    if (text != before) Changed();
}

void XEdit::OnKeyDown(char key, int flags, char vkey, int) {
    if (IsDisabled()) return;
    try {
        auto k = static_cast<unsigned char>(key);
        auto vk = static_cast<unsigned char>(vkey);
        caret = std::min(caret, text.size());
        if (k >= 0x80 && !(flags & 4)) {
            TypeByte(k);
            return;
        }
        EndPending();
        if (flags & 4) {
            bool c = vk == XPLM_VK_C || k == 'c' || k == 'C' || k == 3;
            bool v = vk == XPLM_VK_V || k == 'v' || k == 'V' || k == 22;
            bool x = vk == XPLM_VK_X || k == 'x' || k == 'X' || k == 24;
            bool a = vk == XPLM_VK_A || k == 'a' || k == 'A' || k == 1;
            if (c) {
                SaveToClipboard(text);
            } else if (v) {
                Insert(GetFromClipboard());
            } else if (x) {
                SaveToClipboard(text);
                text.clear();
                caret = 0;
                allSelected = false;
                Changed();
            } else if (a) {
                allSelected = true;
                caret = text.size();
            }
            return;
        }
        if (vk == XPLM_VK_END) {
            caret = text.size();
            allSelected = false;
            return;
        }
        if (vk == XPLM_VK_HOME) {
            caret = 0;
            allSelected = false;
            return;
        }
        if (k == 8 || vk == XPLM_VK_BACK) {
            if (allSelected) {
                allSelected = false;
                text.clear();
                caret = 0;
                Changed();
            } else if (caret > 0) {
                const size_t from = PrevChar(caret);
                text.erase(from, caret - from);
                caret = from;
                Changed();
            }
            return;
        }
        if (k == 28 || vk == XPLM_VK_LEFT) {
            caret = PrevChar(caret);
            allSelected = false;
            return;
        }
        if (k == 29 || vk == XPLM_VK_RIGHT) {
            caret = NextChar(caret);
            allSelected = false;
            return;
        }
        if (k == 13 || k == 9 || vk == XPLM_VK_RETURN || vk == XPLM_VK_TAB) {
            if (owner) owner->FocusOwner()->ReleaseFocus();
            return;
        }
        if (k >= 32) Insert(XString(1, static_cast<char>(k)));
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2002291703, global_get_text(1) + "OnKeyDown(...)");
    }
}

bool XEdit::OnLButtonDown(int x, int) {
    if (IsDisabled()) return true;
    allSelected = false;
    int left = TextLeft(rect, text);
    caret = text.size();
    EndPending();
    for (size_t i = 0;; i = NextChar(i)) {
        int w = G_WRAPPER::GetTextWidth(text.substr(0, i), fontSlot);
        if (left + w >= x) {
            caret = i;
            break;
        }
        if (i >= text.size()) break;
    }
    return true;
}

void XEdit::OnLButtonUp(int, int) {
    if (!pressed || IsDisabled()) return;
    OpenEditKeyboard();
}

void XEdit::SetFocus() {
    XElement::SetFocus();
    caret = text.size();
    EndPending();
}

void XEdit::SetDBValue(DataCont, XString) {
    text = global_text_to_utf8(DisplayText());
    caret = text.size();
    allSelected = false;
    EndPending();
}

void XEdit::ClearList() {
    XElement::ClearList();
    text.clear();
    caret = 0;
    allSelected = false;
    EndPending();
}

void XEdit::SetBackColor(Int_COLOR c) {
    backColor = c;
    customBack = true;
}
void XEdit::ResetBackColor() { customBack = false; }
void XEdit::SetTextColor(Int_COLOR c) {
    textColor = c;
    customText = true;
}
void XEdit::ResetTextColor() { customText = false; }

void RegisterEditType() {
    RegisterElementType(ELEM_EDIT, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XEdit(d, o, a, ELEM_EDIT);
    });
}
