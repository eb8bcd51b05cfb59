#include "ui/widgets/text.h"

#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/registry.h"
#include "ui/window_services.h"

#include "XPLMDisplay.h"

namespace {

int ScreenBottom() {
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
    return b;
}

}  // namespace

XText::XText(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t) : XElement(d, ownerWin, a, t) {
    textColor = GetColorText();
    if (desc.decimals >= 11) {
        fontSlot = 5;
    } else {
        // The bold type draws in the bold slot of the same face.
        fontSlot = t == ELEM_TEXT_BOLD ? 1 : 0;
    }
}

void XText::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (!customColor) textColor = GetColorText();
    XString text = GetValue().GetText(2);
    if (!text.empty()) {
        DrawTextInRect(text, r, textColor, desc.align, true, false, fontSlot == 1 ? 1 : 0, true,
                       0);
    } else if (!caption.empty()) {
        if (remeasure || captionWidth < 1) {
            captionWidth = GetTextWidth(caption, fontSlot);
            remeasure = false;
        }
        DrawTextInRect(caption, r, textColor, desc.align, true, false, fontSlot, true,
                       captionWidth);
    }
    if (!infoText.empty() && IsMouseOver(r)) DrawInfoPopup(this);
    XElement::Draw(clip);
}

void XText::SetTextColor(Int_COLOR c) {
    textColor = c;
    customColor = true;
}

void XText::ResetTextColor() {
    customColor = false;
    textColor = GetColorText();
}

void XText::SetDBValue(DataCont v, XString) { (void)v.GetText(2); }

Int_RECT XText::InfoBox(Int_POINT mouse, int screenBottom) {
    Int_RECT box(mouse.x - 100, mouse.y, mouse.x - 100 + 250, mouse.y - 150);
    if (box.bottom < screenBottom) {
        box.bottom = screenBottom;
        box.top = screenBottom + 150;
    }
    return box;
}

void DrawInfoPopup(XElement* e) {
    Int_RECT box = XText::InfoBox(ui::GetMousePosition(), ScreenBottom());
    G_WRAPPER::DrawLineOverlay(Int_RECT(box.left + 1, box.top, box.left + 249, box.top),
                               GetColorAccentLine(), 1);
    G_WRAPPER::FillRectOverlay(box, GetColorClientBack());
    G_WRAPPER::DrawRectOverlay(box, GetColorBorder(), 1);
    int y = box.top - 5;
    G_WRAPPER::DrawText(e->infoTitle, Int_RECT(box.left + 10, y, box.left + 240, y - 25),
                        GetColorText(), ALIGN_CENTER, true, true, 0, false, 0);
    G_WRAPPER::DrawLineOverlay(Int_RECT(box.left + 11, y - 25, box.left + 239, y - 25),
                               GetColorAccentLine(), 1);
    G_WRAPPER::DrawText(e->infoText, Int_RECT(box.left + 20, y - 40, box.left + 230, box.bottom),
                        GetColorText(), ALIGN_LEFT, true, false, 0, false, 0);
}

void RegisterTextTypes() {
    ElementFactory f = [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XText(d, o, a, d.type);
    };
    RegisterElementType(ELEM_TEXT, f);
    RegisterElementType(ELEM_TEXT_BOLD, f);
}
