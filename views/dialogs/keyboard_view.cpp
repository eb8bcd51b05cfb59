#include "views/dialogs/keyboard_view.h"

#include <cstdlib>

#include "game/settings.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/keyboard_view_layout.h"
#include "ui/window_services.h"

namespace {

constexpr int kWidth = 795;
constexpr int kHeight = 265;
constexpr int kKeyDown = 8;

// A one-line edit with the numeric mark: the keyboard offers numbers only.
// A memo with the mark still gets every row.
bool NumericEdit(const XElement* target) { return target && target->type == ELEM_EDIT && target->numericOnly; }

}  // namespace

XKeyboardView::XKeyboardView(XWindow* owner, Int_RECT area, uint32_t offset, ModalResultCallback cb,
                             XElement* target, bool notepad)
    : XDialogFrame(layouts::XKeyboardViewElements, layouts::XKeyboardViewSubElements, owner, area,
                   std::move(cb)),
      target_(target),
      notepad_(notepad),
      offset_(static_cast<int>(offset)) {
    binding.db = DB_UNDEF;
    SetUp(global_get_text(800));
}

XKeyboardView::XKeyboardView(XWindow* owner, Int_RECT area, ModalResultCallback cb, XElement* target,
                             bool notepad)
    : XKeyboardView(owner, area, 0u, std::move(cb), target, notepad) {}

namespace {

bool Holds(XWindow* w, const XElement* e) {
    if (!w) return false;
    for (XElement* child : w->Elements()) {
        if (child == e) return true;
        if (auto* sub = dynamic_cast<XWindow*>(child); sub && Holds(sub, e)) return true;
    }
    for (auto& d : w->dialogs) {
        if (d.second == e || Holds(d.second, e)) return true;
    }
    return false;
}

}  // namespace

XElement* XKeyboardView::Target() {
    // The target's window may have gone while the keyboard stayed open.
    if (target_ && !Holds(TopLevel(), target_)) target_ = nullptr;
    return target_;
}

bool XKeyboardView::KeepsOpenInVr() const { return notepad_ && ui::IsVREnabled(); }

void XKeyboardView::KillFocus() {
    XSubView::KillFocus();
    if (!KeepsOpenInVr()) RequestClose(false);
}

void XKeyboardView::OnKeyUp(char, int, char, int) {}

void XKeyboardView::OnKeyDown(char key, int flags, char vkey, int) {
    // With its virtual key: Home and End bring the codes of '$' and '#'.
    if (XElement* t = Target()) t->OnKeyDown(key, flags, vkey, 0);
}

void XKeyboardView::OnClose() {
    if (XElement* t = Target()) t->ClearForcedFocus();
    if (parent) parent->ShrinkAfterKeyboard();
}

bool XKeyboardView::OnDraw(Int_RECT r) {
    G_WRAPPER::DrawLineOverlay(Int_RECT(r.left + 5, r.top - 3, r.right - 5, r.top - 3),
                               GetColorAccentLine(), 1);
    return true;
}

void XKeyboardView::OnPreCreateWindow() { FillKeyRows(); }

void XKeyboardView::OnWindowClick(int, int) {}

XKeyboardView::Rows XKeyboardView::KeyRows() const {
    Rows r;
    r.number = "1|2|3|4|5|6|7|8|9|0";
    const bool german = G_WRAPPER::GetLanguage() == 1;
    if (german) {
        r.line1 = caps_ ? "Q|W|E|R|T|Z|U|I|O|P" : "q|w|e|r|t|z|u|i|o|p";
        r.line3 = caps_ ? "Y|X|C|V|B|N|M" : "y|x|c|v|b|n|m";
    } else {
        r.line1 = caps_ ? "Q|W|E|R|T|Y|U|I|O|P" : "q|w|e|r|t|y|u|i|o|p";
        r.line3 = caps_ ? "Z|X|C|V|B|N|M" : "z|x|c|v|b|n|m";
    }
    r.line2 = caps_ ? "A|S|D|F|G|H|J|K|L" : "a|s|d|f|g|h|j|k|l";
    const bool numeric = NumericEdit(target_);
    if (shift_) {
        r.number += "|-|+";
        r.line1 += "|?";
        r.line3 += "|<|>|;|:";
    } else {
        if (!numeric) {
            r.number += "|,|.";
        } else {
            r.number += G_WRAPPER::GetWaehSeperator() == 1 ? "|," : "|.";
        }
        r.line1 += "|Deg";
        r.line3 += "|(|)|,|.";
    }
    return r;
}

void XKeyboardView::FillKeyRows() {
    XElement* target = Target();
    const Rows r = KeyRows();
    const bool numeric = NumericEdit(target);
    for (const char* n : {"line_1", "line_2", "line_3", "caps"}) SetElementDisabled(n, numeric);
    SetElementValue("number_line", DataCont(r.number));
    SetElementValue("line_1", DataCont(r.line1));
    SetElementValue("line_2", DataCont(r.line2));
    SetElementValue("line_3", DataCont(r.line3));
}

void XKeyboardView::Type(char c) {
    if (XElement* t = Target()) t->OnKeyDown(c, kKeyDown, 0, 0);
}

void XKeyboardView::OnButtonClicked(XString name) {
    if (name == "tab") {
        Type(9);
    } else if (name == "caps") {
        caps_ = !caps_;
        if (caps_) {
            SetItemColor("caps", GetColorOkGreen());
        } else {
            ResetItemColor("caps");
        }
        FillKeyRows();
    } else if (name == "shift_l" || name == "shift_r") {
        shift_ = !shift_;
        for (const char* n : {"shift_l", "shift_r"}) {
            if (shift_) {
                SetItemColor(n, GetColorOkGreen());
            } else {
                ResetItemColor(n);
            }
        }
        FillKeyRows();
    } else if (name == "delete") {
        Type(8);
    } else if (name == "leer") {
        Type(32);
    } else if (name == "enter") {
        if (offset_ >= 1) {
            Type(13);
        } else if (!KeepsOpenInVr()) {
            RequestClose(false);
        }
    } else {
        Type(name.empty() ? ' ' : name[0]);
    }
}

Int_RECT XKeyboardView::CalcDialogRect(Int_RECT) {
    XElement* target = Target();
    const Int_RECT T = target ? target->rect : ownerArea_;
    Int_RECT r = T;
    if (notepad_) {
        const int w = std::abs(T.right - T.left);
        const int d = (kWidth - w) / 2;
        r.left = T.left - d;
        r.right = T.right + d;
        r.top = T.bottom;
    } else {
        const int k = target ? target->GetKeyboardOffset() : 0;
        offset_ = k;
        r.top = k >= 1 ? T.top - k : T.bottom - 10;
        // The owner's rectangle on the screen.
        Int_RECT O = ownerArea_;
        if (parent) O = parent->IsTopLevel() ? parent->winRect : parent->rect;
        const int W = std::abs(O.right - O.left);
        if (W <= kWidth) {
            const int d = (kWidth - W) / 2;
            r.left = O.left - d;
        } else {
            const int d = (W - kWidth) / 2;
            r.left = O.left + d;
        }
        // The keyboard keeps its own width, whatever the owner's.
        r.right = r.left + kWidth;
    }
    r.bottom = r.top - kHeight;
    rect = r;
    return r;
}
