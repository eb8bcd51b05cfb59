// The drop-down list of a combo: a floating view of the top-level window,
// drawn in the top layer below (or above) its combo.
#pragma once

#include "ui/subview.h"

class XCombo;

class XComboList : public XSubView {
public:
    explicit XComboList(XCombo* combo);

    Int_RECT CalcDialogRect(Int_RECT area) override;
    void DrawWindow(Int_RECT r) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    int OnMouseWheel(int x, int y, int axis, int clicks) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;

    // The item at screen height y; -1 when none.
    int ItemAt(int y) const;
    Int_RECT ItemRect(int i) const;
    int RowHeight() const;
    int VisibleItems() const;

    XCombo* combo = nullptr;
    int firstVisible = 0;
};
