#include "ui/widgets/rating_view.h"

#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/widget_types.h"

// Stored as a button, so the window treats it as focusable.
XRatingView::XRatingView(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_BUTTON) {}

void XRatingView::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    // Bound to the container's bottom at y 0: as high as the record is wide.
    if (desc.H && desc.y == 0) {
        r.top = r.bottom + desc.w;
        rect = r;
    }
    int cw = widgets::CaptionWidth(this);
    DrawTextAligned(caption, Int_RECT(r.left - (cw + 3), r.top - 2, r.right, r.bottom + 2),
                    GetColorText(), ALIGN_LEFT, nullptr);
    XElement::Draw(clip);
}

void XRatingView::OnLButtonDblClk(int, int) {}

void XRatingView::OnLButtonUp(int, int) { value.SetValue(!widgets::IsChecked(value)); }

void RegisterRatingViewType() {
    RegisterElementType(ELEM_STAR_RATING,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XRatingView(d, o, a);
                        });
}
