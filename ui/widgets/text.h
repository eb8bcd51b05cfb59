// Static text (types TEXT and TEXT_BOLD) with its hover information pop-up.
#pragma once

#include "ui/element.h"

class XText : public XElement {
public:
    XText(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

    void Draw(Int_RECT clip) override;
    void SetTextColor(Int_COLOR c) override;
    void ResetTextColor() override;
    void SetDBValue(DataCont v, XString fmt) override;

    // The information pop-up box for a mouse position and a screen bottom.
    static Int_RECT InfoBox(Int_POINT mouse, int screenBottom);

    Int_COLOR textColor;
    bool customColor = false;
    int fontSlot = 0;
};

void RegisterTextTypes();

// The hover information pop-up of an element (its info title and text),
// drawn in the overlay layer at the mouse position.
void DrawInfoPopup(XElement* e);
