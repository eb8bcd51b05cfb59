// Picture loaded from the image path held in the element's value.
#pragma once

#include "ui/element.h"

class XPicture : public XElement {
public:
    XPicture(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void OnLButtonUp(int x, int y) override;
    void SetDBValue(DataCont v, XString fmt) override;

    int texture = 0;
    bool framed = false;
};
