#include "ui/widgets/picture.h"

#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/texture_cache.h"
#include "ui/window_services.h"

XPicture::XPicture(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_PICTURE), framed(d.K != 0) {}

void XPicture::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (texture < 1) {
        XString path = GetValue().GetText(2);
        if (!path.empty()) texture = G_WRAPPER::GetTexture(path);
    }
    if (texture < 1) {
        Int_COLOR fc = GetColorBorder();
        if (IsMouseOver(r)) {
            fc = GetColorBorderHover();
        } else if (HasFocus()) {
            fc = GetColorBorderFocus();
        }
        DrawRectFrame(r, fc);
    } else {
        if (framed) DrawRectFrame(r, GetColorBorder());
        DrawTexture(r, texture, true, true);
    }
    if (!caption.empty()) {
        Int_RECT cr = r;
        if (texture > 0) cr.top = r.bottom - 5;
        DrawTextInRect(caption, cr, GetColorButtonText(), ALIGN_CENTER, true, true, 0, true, 0);
    }
    XElement::Draw(clip);
}

void XPicture::OnLButtonUp(int, int) {
    if (!pressed || IsDisabled()) return;
    ui::PlayUiSound("butt_up.wav");
    NotifyPictureClicked(name);
}

void XPicture::SetDBValue(DataCont, XString) { texture = 0; }

void RegisterPictureType() {
    RegisterElementType(ELEM_PICTURE, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XPicture(d, o, a);
    });
}
