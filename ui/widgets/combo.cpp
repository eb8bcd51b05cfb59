#include "ui/widgets/combo.h"

#include <algorithm>

#include "XPLMDefs.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/combo_list.h"
#include "ui/window.h"

XCombo::XCombo(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t) : XElement(d, ownerWin, a, t) {
    backColor = GetColorEditBack();
    textColor = GetColorText();
}

XCombo::~XCombo() {
    // A list still open for this combo goes with it.
    if (XComboList* list = OpenedList()) {
        list->combo = nullptr;
        list->RequestClose(false);
    }
}

XComboList* XCombo::OpenedList() {
    XWindow* root = Root();
    if (!root || !root->comboList) return nullptr;
    auto* list = dynamic_cast<XComboList*>(root->comboList);
    return list && list->combo == this ? list : nullptr;
}

void XCombo::LoadItems() {
    items.clear();
    loaded = true;
    if (!owner) return;
    uint32_t id = static_cast<uint32_t>(desc.id);
    if (!owner->OnGetComboData(id, items) || items.empty()) {
        items.clear();
        bool flag = false;
        owner->OnGetComboDataDefault(id, items, flag);
    }
    numeric = std::any_of(items.begin(), items.end(), [](const ComboRow& r) { return r.value > 0; });
}

const std::vector<ComboRow>& XCombo::Items() {
    if (!loaded) LoadItems();
    return items;
}

bool XCombo::IsNumeric() {
    Items();
    return numeric;
}

int XCombo::SelectedIndex() {
    Items();
    if (value.GetType() == DC_UNDEFINED) return -1;
    for (size_t i = 0; i < items.size(); ++i) {
        bool hit = numeric ? items[i].value == static_cast<int>(ValueToDouble(value))
                           : items[i].text == value.GetText(2);
        if (hit) return static_cast<int>(i);
    }
    return -1;
}

int XCombo::SelectedValue() {
    int i = SelectedIndex();
    return i < 0 ? 0 : items[static_cast<size_t>(i)].value;
}

XString XCombo::SelectedText() {
    int i = SelectedIndex();
    return i < 0 ? XString() : items[static_cast<size_t>(i)].text;
}

DataCont XCombo::GetValue() {
    if (IsNumeric()) {
        int v = SelectedValue();
        return v == 0 ? DataCont() : DataCont(v);
    }
    int i = SelectedIndex();
    return i < 0 ? DataCont() : DataCont(items[static_cast<size_t>(i)].text);
}

void XCombo::SetDBValue(DataCont, XString) {}

void XCombo::OnValueSelected(const ComboRow& item) {
    try {
        if (item.disabled) return;
        value = IsNumeric() ? DataCont(item.value) : DataCont(item.text);
        DataCont v = GetValue();
        if (owner) owner->OnComboSelected(name, v);
        NotifyValueChanged(v);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2105311533, global_get_text(1) + "OnValueSelected(...)");
    }
}

void XCombo::OpenList() {
    XWindow* root = Root();
    if (!root || root->closing) return;
    if (root->comboList) {
        XSubView* other = root->comboList;
        other->RequestClose(false);
    }
    Items();
    auto* list = new XComboList(this);
    list->link = XSubView::Link::ComboList;
    list->opener = owner;
    root->comboList = list;
}

void XCombo::CloseList() {
    if (XComboList* list = OpenedList()) list->RequestClose(false);
}

void XCombo::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (!loaded) LoadItems();
    bool disabled = IsDisabled();
    if (!customBack) backColor = GetColorEditBack();
    if (!customText) textColor = GetColorText();
    Int_COLOR fill = disabled ? GetColorButtonDisabled()
                              : IsMouseOver(r) ? GetColorEditBackHover() : backColor;
    FillRect(r, fill);
    DrawRectFrame(r, HasFocus() ? GetColorBorderFocus() : GetColorBorder());
    int h = std::abs(r.top - r.bottom);
    int arrow = std::min(h, 20);
    Int_RECT textRect(r.left + 3, r.top, r.right - arrow - 2, r.bottom);
    Int_COLOR tc = disabled ? GetColorButtonTextDisabled() : textColor;
    DrawTextInRect(SelectedText(), textRect, tc, desc.align, false, true, 0, true, 0);
    // The triangle, as lines narrowing downward.
    int cx = r.right - arrow / 2 - 2;
    int top = r.top - h / 2 + 3;
    for (int i = 0; i < 5; ++i) DrawLineXY(cx - 5 + i, top - i, cx + 5 - i, top - i, tc, 1);
    if (!caption.empty()) {
        Int_RECT capRect(area.left, r.top, r.left - 5, r.bottom);
        int w = 0;
        DrawTextAligned(caption, capRect, GetColorText(), ALIGN_RIGHT, &w);
    }
    DrawBlink(r);
    XElement::Draw(clip);
}

bool XCombo::OnLButtonDown(int, int) { return true; }

void XCombo::OnLButtonUp(int x, int y) {
    if (!pressed || IsDisabled() || !rect.IsInside(Int_POINT(x, y))) return;
    OpenList();
}

void XCombo::OnKeyDown(char key, int, char vkey, int) {
    if (key == 27 || static_cast<unsigned char>(vkey) == XPLM_VK_ESCAPE) CloseList();
}

void XCombo::SetBackColor(Int_COLOR c) {
    backColor = c;
    customBack = true;
}
void XCombo::ResetBackColor() { customBack = false; }
void XCombo::SetTextColor(Int_COLOR c) {
    textColor = c;
    customText = true;
}
void XCombo::ResetTextColor() { customText = false; }

void RegisterComboType() {
    RegisterElementType(ELEM_COMBO, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XCombo(d, o, a, ELEM_COMBO);
    });
}
