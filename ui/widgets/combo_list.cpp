#include "ui/widgets/combo_list.h"

#include <algorithm>

#include "XPLMDefs.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/combo_list_layout.h"
#include "ui/text_render.h"
#include "ui/widgets/combo.h"
#include "ui/window_services.h"

namespace {

constexpr int kMaxHeight = 300;
constexpr int kScrollBar = 8;

bool IsUnset(const Int_COLOR& c) {
    return c.red == 0 && c.green == 0 && c.blue == 0 && c.alpha == 0.0f;
}

}  // namespace

XComboList::XComboList(XCombo* c)
    : XSubView(layouts::XComboListElements[0], c->Root(), Int_RECT(), false, false, true),
      combo(c) {
    int sel = combo->SelectedIndex();
    if (sel > 0) firstVisible = sel;
    int n = static_cast<int>(combo->items.size());
    firstVisible = std::clamp(firstVisible, 0, std::max(0, n - VisibleItems()));
    rect = CalcDialogRect(Int_RECT());
}

int XComboList::RowHeight() const { return G_WRAPPER::GetFontHeight(0) + 8; }

int XComboList::VisibleItems() const {
    if (!combo) return 0;
    int n = static_cast<int>(combo->items.size());
    return std::min(n, kMaxHeight / std::max(1, RowHeight()));
}

Int_RECT XComboList::CalcDialogRect(Int_RECT) {
    if (!combo) return rect;
    Int_RECT c = combo->rect;
    int h = VisibleItems() * RowHeight();
    Int_RECT r(c.left, c.bottom, c.right, c.bottom - h);
    XWindow* root = TopLevel();
    if (root && r.bottom < root->clientRect.bottom) r = Int_RECT(c.left, c.top + h, c.right, c.top);
    return r;
}

Int_RECT XComboList::ItemRect(int i) const {
    int top = rect.top - (i - firstVisible) * RowHeight();
    int n = combo ? static_cast<int>(combo->items.size()) : 0;
    int right = rect.right - (n > VisibleItems() ? kScrollBar : 0);
    return Int_RECT(rect.left, top, right, top - RowHeight());
}

int XComboList::ItemAt(int y) const {
    if (!combo || y > rect.top || y < rect.bottom) return -1;
    int i = firstVisible + (rect.top - y) / std::max(1, RowHeight());
    if (i >= static_cast<int>(combo->items.size()) || i >= firstVisible + VisibleItems()) return -1;
    return i;
}

void XComboList::DrawWindow(Int_RECT r) {
    if (!combo) return;
    const DrawLayer top = DrawLayer::Top;
    G_WRAPPER::FillRectInLayer(top, r, GetColorEditBack());
    Int_POINT mouse = ui::GetMousePosition();
    int hover = r.IsInside(mouse) ? ItemAt(mouse.y) : -1;
    int n = static_cast<int>(combo->items.size());
    for (int i = firstVisible; i < n && i < firstVisible + VisibleItems(); ++i) {
        const ComboRow& item = combo->items[static_cast<size_t>(i)];
        Int_RECT ir = ItemRect(i);
        Int_COLOR back = IsUnset(item.back) ? GetColorButtonBack() : item.back;
        Int_COLOR text = IsUnset(item.textColor) ? GetColorButtonText() : item.textColor;
        if (item.disabled) {
            back = GetColorButtonDisabled();
            text = GetColorRed();
        } else if (i == hover) {
            back = GetColorButtonActive();
        }
        G_WRAPPER::FillRectInLayer(top, ir, back);
        G_WRAPPER::DrawTextInLayer(top, item.text, Int_RECT(ir.left + 4, ir.top, ir.right - 4, ir.bottom),
                                   text, ALIGN_LEFT, false, true, 0, true, 0);
    }
    if (n > VisibleItems()) {
        int trackH = std::abs(r.top - r.bottom);
        int thumbH = std::max(10, trackH * VisibleItems() / n);
        int range = std::max(1, n - VisibleItems());
        int t = r.top - (trackH - thumbH) * firstVisible / range;
        G_WRAPPER::FillRectInLayer(top, Int_RECT(r.right - kScrollBar, t, r.right, t - thumbH),
                                   GetColorScrollBar());
    }
    G_WRAPPER::DrawRectInLayer(top, r, GetColorBorder(), 1);
}

bool XComboList::OnLButtonDown(int, int) { return true; }

void XComboList::OnLButtonUp(int, int y) {
    int i = ItemAt(y);
    if (i < 0 || !combo) return;
    ComboRow item = combo->items[static_cast<size_t>(i)];
    if (item.disabled) return;
    XCombo* target = combo;
    RequestClose(false);
    target->OnValueSelected(item);
}

int XComboList::OnMouseWheel(int, int, int, int clicks) {
    int n = combo ? static_cast<int>(combo->items.size()) : 0;
    firstVisible = std::clamp(firstVisible - clicks, 0, std::max(0, n - VisibleItems()));
    return 1;
}

void XComboList::OnKeyDown(char key, int, char vkey, int) {
    if (key == 27 || static_cast<unsigned char>(vkey) == XPLM_VK_ESCAPE) RequestClose(false);
}
