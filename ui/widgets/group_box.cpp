#include "ui/widgets/group_box.h"

#include <cstdlib>

#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"

XGroupBox::XGroupBox(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_GROUPBOX), boxColor(GetColorGroupBox()) {
    uint32_t w = 0;
    int32_t h = 0;
    G_WRAPPER::GetTextSize(caption, &w, &h, 0);
    captionWidth = static_cast<int32_t>(w);
    captionHeight = h;
}

void XGroupBox::TitleSpan(int left, int right, int cw, int* xL, int* xR) {
    *xL = left;
    *xR = right;
    int span = std::abs(left - right);
    if (cw < span) {
        *xL = span - cw < 40 ? left + (span - cw) / 2 : left + 20;
        *xR = *xL + cw;
    }
}

void XGroupBox::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (remeasure || (captionHeight < 1 && !caption.empty())) {
        uint32_t w = 0;
        int32_t h = 0;
        G_WRAPPER::GetTextSize(caption, &w, &h, 0);
        captionWidth = static_cast<int32_t>(w);
        captionHeight = h;
        remeasure = false;
    }
    if (!customBox) boxColor = GetColorGroupBox();
    int h = captionHeight;
    int xL = 0, xR = 0;
    TitleSpan(r.left, r.right, captionWidth, &xL, &xR);
    int ruleY = r.top - h / 2;
    if (!caption.empty()) {
        Int_RECT box(xL - 10, r.top + 2, xR + 10, r.top - h - 2);
        FillRect(box, boxColor);
        DrawRectFrame(box, GetColorGroupBoxTitle());
        DrawTextAligned(caption, Int_RECT(xL, r.top, xR, r.top - h), GetColorButtonText(),
                        ALIGN_CENTER, nullptr);
        DrawLine(Int_RECT(r.left, ruleY, xL - 10, ruleY), GetColorGroupBoxTitle(), 1);
        DrawLine(Int_RECT(xR + 10, ruleY, r.right, ruleY), GetColorGroupBoxTitle(), 1);
    } else {
        DrawLine(Int_RECT(r.left, ruleY, r.right, ruleY), GetColorGroupBoxTitle(), 1);
    }
    XElement::Draw(clip);
}

void XGroupBox::SetBackColor(Int_COLOR c) {
    boxColor = c;
    customBox = true;
}

void RegisterGroupBoxType() {
    RegisterElementType(ELEM_GROUPBOX,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XGroupBox(d, o, a);
                        });
}
