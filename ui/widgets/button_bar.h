// A row of buttons named by the parts of the element name "a|b|c".
#pragma once

#include <vector>

#include "ui/element.h"

class XButtonBar : public XElement {
public:
    struct Item {
        XString name;
        int picTex = 0;
        XString picPath;
        bool disabled = false;
        bool blinking = false;
        bool pressed = false;
        Int_COLOR blink{0, 0, 0, 0.0f};
        bool blinkFalling = false;
        int64_t blinkLastNs = 0;
        Int_RECT rect;
    };

    XButtonBar(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetElementDisabled(XString name, bool d) override;
    void SetItemValue(XString item, DataCont v) override;
    void SetItemColor(XString item, Int_COLOR c) override;
    void ResetItemColor(XString item) override;

    void LayoutItems();
    int ItemAt(int x, int y) const;
    Item* FindItem(const XString& n);

    std::vector<Item> items;
};

void RegisterButtonBarType();
