// Section header: the caption in a title box with a rule on both sides.
#pragma once

#include "ui/element.h"

class XGroupBox : public XElement {
public:
    XGroupBox(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void SetBackColor(Int_COLOR c) override;

    // Left and right end of the title within a box from left to right.
    static void TitleSpan(int left, int right, int captionWidth, int* xL, int* xR);

    Int_COLOR boxColor;
    bool customBox = false;
    int captionHeight = 0;
};
