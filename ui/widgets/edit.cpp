#include "ui/widgets/edit.h"

#include <algorithm>

#include "XPLMDefs.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"
#include "ui/window.h"
#include "ui/window_services.h"
#include "ui/widgets/typed_keys.h"

namespace {

constexpr int kPad = 3;

bool NumericChar(unsigned char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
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
    const XString utf8 = typedkeys::DropControls(global_text_to_utf8(s));
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t at = pos;
        // A one-line name holds no control of the direction or the lines:
        // drawn raw it changes how the text around it reads.
        if (global_is_layout_control(global_next_char(utf8, pos))) continue;
        for (size_t i = at; i < pos; ++i) {
            auto c = static_cast<unsigned char>(utf8[i]);
            if (numericOnly && !NumericChar(c)) continue;
            if (upperCase && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

void XEdit::SetMaxLength(size_t chars) { maxChars = chars; }

void XEdit::SetMaxBytes(size_t bytes) { maxBytes = bytes; }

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

size_t XEdit::InsertAtCaret(const XString& add, bool shownForNow) {
    caret = std::min(caret, text.size());
    if (cutTail.empty() || text != cutText || caret != cutCaret) cutTail.clear();
    // What joins the character the limit cut is refused with it.
    size_t skip = 0;
    if (!cutTail.empty() && !shownForNow) {
        while (skip < add.size() &&
               global_cluster_cut(cutTail + add.substr(skip), global_char_count(cutTail)) < cutTail.size()) {
            size_t next = skip;
            global_next_char(add, next);
            cutTail += add.substr(skip, next - skip);
            skip = next;
        }
        if (skip == add.size()) return 0;
        cutTail.clear();
    }
    const XString rest = add.substr(skip);
    const XString before = text.substr(0, caret);
    const std::string_view after = std::string_view(text).substr(caret);
    size_t charRoom = std::string::npos;
    size_t byteRoom = std::string::npos;
    if (maxChars > 0) {
        const size_t afterChars = global_char_count(after);
        // A longer value set from outside takes nothing more.
        if (global_char_count(before) + afterChars > maxChars) return 0;
        charRoom = maxChars - afterChars;
    }
    if (maxBytes > 0) {
        if (text.size() > maxBytes) return 0;
        byteRoom = maxBytes - after.size();
    }
    const XString joined = before + rest;
    const size_t cut = global_cluster_cut(joined, charRoom, byteRoom);
    if (cut < before.size()) {
        // The added text joins the character before the caret, which then
        // no longer fits: it goes whole.
        if (shownForNow) return 0;
        cutTail = joined.substr(cut);
        text.erase(cut, before.size() - cut);
        caret = cut;
        cutText = text;
        cutCaret = caret;
        return 0;
    }
    const size_t bytes = cut - before.size();
    text.insert(caret, rest, 0, bytes);
    caret += bytes;
    if (bytes < rest.size() && !shownForNow) {
        cutTail = rest.substr(bytes);
        cutText = text;
        cutCaret = caret;
    }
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
    const typedkeys::TypedBytes::Step step = typed.Type(b, caret == pendingAt + typed.ShownBytes());
    if (step.takeBack > 0) {
        // Take back what showed the sequence so far.
        text.erase(pendingAt, step.takeBack);
        caret = pendingAt;
    } else {
        pendingAt = caret;
    }
    const XString add = Filter(step.text);
    // What shows an open sequence may be cut at the limit; with no room for
    // it the sequence stays open, and the character it makes is weighed
    // whole when it is complete.
    const bool open = !add.empty() && typed.Open();
    const size_t inserted = InsertAtCaret(add, open);
    typed.Shown(add.substr(0, inserted), open);
    if (text != before) Changed();
}

void XEdit::OnKeyDown(char key, int flags, char vkey, int) {
    if (IsDisabled()) return;
    try {
        auto k = static_cast<unsigned char>(key);
        auto vk = static_cast<unsigned char>(vkey);
        caret = std::min(caret, text.size());
        if (k >= 0x80) {
            // No shortcut brings a byte this high: a character typed, with
            // AltGr or Shift too.
            TypeByte(k);
            return;
        }
        EndPending();
        using namespace typedkeys;
        if (IsCtrlLetter(k, flags, vk, 'C')) {
            SaveToClipboard(text);
        } else if (IsCtrlLetter(k, flags, vk, 'V')) {
            Insert(GetFromClipboard());
        } else if (IsCtrlLetter(k, flags, vk, 'X')) {
            SaveToClipboard(text);
            text.clear();
            caret = 0;
            allSelected = false;
            Changed();
        } else if (IsCtrlLetter(k, flags, vk, 'A')) {
            allSelected = true;
            caret = text.size();
        } else if (IsEnd(k, vk)) {
            caret = text.size();
            allSelected = false;
        } else if (IsHome(k, vk)) {
            caret = 0;
            allSelected = false;
        } else if (k == 8 || vk == XPLM_VK_BACK) {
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
        } else if (IsDelete(k, vk)) {
            if (allSelected) {
                allSelected = false;
                text.clear();
                caret = 0;
                Changed();
            } else if (caret < text.size()) {
                text.erase(caret, NextChar(caret) - caret);
                Changed();
            }
        } else if (k == 28 || vk == XPLM_VK_LEFT) {
            caret = PrevChar(caret);
            allSelected = false;
        } else if (k == 29 || vk == XPLM_VK_RIGHT) {
            caret = NextChar(caret);
            allSelected = false;
        } else if (k == 13 || k == 9 || vk == XPLM_VK_RETURN || vk == XPLM_VK_TAB) {
            if (owner) owner->FocusOwner()->ReleaseFocus();
        } else if (!IsControlByte(k) && !IsCtrlCombination(k, flags, vk)) {
            Insert(XString(1, static_cast<char>(k)));
        }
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
