#include "ui/widgets/edit.h"

#include <algorithm>

#include "XPLMDefs.h"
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
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 32) continue;
        if (numericOnly && !NumericChar(c)) continue;
        if (upperCase && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        out.push_back(static_cast<char>(c));
    }
    return out;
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

void XEdit::Insert(const XString& s) {
    XString add = Filter(s);
    if (add.empty()) return;
    if (allSelected) {
        text.clear();
        caret = 0;
        allSelected = false;
    }
    caret = std::min(caret, text.size());
    text.insert(caret, add);
    caret += add.size();
    Changed();
}

void XEdit::OnKeyDown(char key, int flags, char vkey, int) {
    if (IsDisabled()) return;
    try {
        auto k = static_cast<unsigned char>(key);
        auto vk = static_cast<unsigned char>(vkey);
        caret = std::min(caret, text.size());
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
                text.erase(caret - 1, 1);
                --caret;
                Changed();
            }
            return;
        }
        if (k == 28 || vk == XPLM_VK_LEFT) {
            if (caret > 0) --caret;
            allSelected = false;
            return;
        }
        if (k == 29 || vk == XPLM_VK_RIGHT) {
            if (caret < text.size()) ++caret;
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
    for (size_t i = 0; i <= text.size(); ++i) {
        int w = G_WRAPPER::GetTextWidth(text.substr(0, i), fontSlot);
        if (left + w >= x) {
            caret = i;
            break;
        }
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
}

void XEdit::SetDBValue(DataCont, XString) {
    text = DisplayText();
    caret = text.size();
    allSelected = false;
}

void XEdit::ClearList() {
    XElement::ClearList();
    text.clear();
    caret = 0;
    allSelected = false;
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
