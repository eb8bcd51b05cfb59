// Single-line edit field (type EDIT): typing, caret keys, clipboard, an
// optional numeric-only mode and upper-case conversion.
#pragma once

#include "ui/element.h"

class XEdit : public XElement {
public:
    XEdit(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

    void Draw(Int_RECT clip) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetFocus() override;
    void SetDBValue(DataCont v, XString fmt) override;
    void ClearList() override;
    void SetBackColor(Int_COLOR c) override;
    void ResetBackColor() override;
    void SetTextColor(Int_COLOR c) override;
    void ResetTextColor() override;

    // The value shown while the field has no focus.
    XString DisplayText() const;
    // Characters of s that this field accepts, converted as it converts them.
    XString Filter(const XString& s) const;

    XString text;
    size_t caret = 0;
    bool allSelected = false;
    int fontSlot = 0;
    bool customBack = false;
    bool customText = false;
    Int_COLOR backColor;
    Int_COLOR textColor;

private:
    void Changed();
    void Insert(const XString& s);
    int TextLeft(const Int_RECT& r, const XString& shown) const;
};

void RegisterEditType();
