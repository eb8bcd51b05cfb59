// Caption left of its rectangle and a boolean value that a release toggles.
#pragma once

#include "ui/element.h"

class XRatingView : public XElement {
public:
    XRatingView(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
};
