// Combo box (type COMBO): items asked of the window by element id on first
// use, a drop-down list in the window's top layer, and the picked value.
#pragma once

#include <vector>

#include "ui/element.h"

class XComboList;

class XCombo : public XElement {
public:
    XCombo(ElementDesc desc, XWindow* owner, Int_RECT area, int type);
    ~XCombo() override;

    // Asks the window for the items again.
    void LoadItems();
    // The items, loaded on first use.
    const std::vector<ComboRow>& Items();
    // Numeric when some item has a value above 0.
    bool IsNumeric();
    // Index of the item that matches the value set; -1 when none.
    int SelectedIndex();
    int SelectedValue();
    XString SelectedText();
    // A pick in the drop-down list: disabled items are refused.
    void OnValueSelected(const ComboRow& item);
    void OpenList();
    void CloseList();
    XComboList* OpenedList();

    DataCont GetValue() override;
    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    void SetDBValue(DataCont v, XString fmt) override;
    void SetBackColor(Int_COLOR c) override;
    void ResetBackColor() override;
    void SetTextColor(Int_COLOR c) override;
    void ResetTextColor() override;

    std::vector<ComboRow> items;
    bool loaded = false;
    bool numeric = false;
    bool customBack = false;
    bool customText = false;
    Int_COLOR textColor;
    Int_COLOR backColor;
};

void RegisterComboType();
