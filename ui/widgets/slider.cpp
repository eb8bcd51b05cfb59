#include "ui/widgets/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/window_services.h"

XSlider::XSlider(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_SLIDER) {}

Int_RECT XSlider::KnobRect(Int_RECT track, float position) {
    Int_RECT k = track;
    float travel = static_cast<float>(std::abs(track.left - track.right) - 12);
    k.left = track.left + static_cast<int>(travel * position);
    k.right = k.left + 12;
    return k;
}

void XSlider::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    FillRect(r, GetColorEditBackHover());
    DrawRectFrame(r, GetColorBorderHover());

    knob = KnobRect(r, position);
    if (IsMouseOver(knob)) {
        FillRect(knob, GetColorButtonActive());
        DrawRectFrame(knob, GetColorButtonAccent());
    } else {
        FillRect(knob, GetColorBorderHover());
        DrawRectFrame(knob, GetColorBorder());
    }

    DrawTextAligned(caption, r, GetColorText(), ALIGN_CENTER, nullptr);
    if (!sliderText.empty()) {
        // Measured apart from the caption, whose width the element caches.
        Int_RECT tr(r.left - (sliderTextWidth + 3) - 5, r.top - 2, r.right, r.bottom + 2);
        DrawTextInRect(sliderText, tr, GetColorText(), ALIGN_LEFT, false, true, 0, false,
                       sliderTextWidth);
    }
    XElement::Draw(clip);
}

void XSlider::SetSliderText(XString t) {
    sliderText = t;
    sliderTextWidth = t.empty() ? 0 : GetTextWidth(t, 0);
}

bool XSlider::OnLButtonDown(int, int) {
    if (IsDisabled()) return true;
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XSlider::OnLButtonDblClk(int, int) {}

void XSlider::OnDragBegin(int x, int y) { dragPoint = Int_POINT(x, y); }

void XSlider::OnDrag(int x, int y) {
    int w = std::abs(rect.left - rect.right);
    double unit = w / 100.0;
    if (unit > 0.0) {
        int offset = static_cast<int>(static_cast<float>(w) * position) - dragPoint.x + x;
        position = static_cast<float>(offset / unit / 100.0);
    }
    position = std::clamp(position, 0.0f, 1.0f);
    dragPoint = Int_POINT(x, y);
    NotifyValueChanged(DataCont(static_cast<double>(position)));
    value.SetValue(static_cast<double>(position));
}

void XSlider::OnDragEnd(int x, int y) {
    dragPoint = Int_POINT(x, y);
    value.SetValue(static_cast<double>(position));
    NotifySliderReleased(DataCont(static_cast<double>(position)));
}

void XSlider::OnLButtonUp(int, int) {
    if (pressed && !IsDisabled()) ui::PlayUiSound("butt_up.wav");
}

void XSlider::SetDBValue(DataCont v, XString) { position = static_cast<float>(v.GetDouble()); }

void RegisterSliderType() {
    RegisterElementType(ELEM_SLIDER, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XSlider(d, o, a);
    });
}
