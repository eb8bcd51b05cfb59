// Horizontal slider: a 12-pixel knob on a track, position 0.0 to 1.0.
#pragma once

#include "ui/element.h"

class XSlider : public XElement {
public:
    XSlider(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void SetSliderText(XString t) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetDBValue(DataCont v, XString fmt) override;

    // The knob of a track at a position.
    static Int_RECT KnobRect(Int_RECT track, float position);

    Int_POINT dragPoint;
    float position = 0.0f;
    Int_RECT knob;
    XString sliderText;
    int sliderTextWidth = 0;
};
