#include "ui/widgets/rating_elem.h"

#include <cstdlib>

#include "core/clock.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_services.h"

namespace {
constexpr size_t kMaxStars = 6;
constexpr int64_t kStepNs = 1'000'000;  // 0.001 s
}  // namespace

// Stored as type 1, so the window counts it as focusable.
XRatingElem::XRatingElem(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_EDIT), textColor(GetColorText()) {}

void XRatingElem::SetFocus() { XElement::SetFocus(); }
void XRatingElem::KillFocus() { XElement::KillFocus(); }
void XRatingElem::OnKeyUp(char, int, char, int) {}
void XRatingElem::OnKeyDown(char, int, char, int) {}
bool XRatingElem::OnLButtonDown(int, int) { return true; }
void XRatingElem::OnLButtonDblClk(int, int) {}
void XRatingElem::OnDragBegin(int, int) {}
void XRatingElem::OnDrag(int, int) {}
void XRatingElem::OnDragEnd(int, int) {}
void XRatingElem::OnLButtonUp(int, int) {}
void XRatingElem::SetTextColor(Int_COLOR c) { textColor = c; }
void XRatingElem::SetUpperCase(bool) {}
void XRatingElem::SetDBValue(DataCont, XString) {}

int XRatingElem::StarKind(double v) {
    if (v >= 1.0) return 1;
    if (v > 0.45) return 2;
    return 3;
}

Int_RECT XRatingElem::Place(Int_RECT c) {
    Int_RECT r;
    r.left = c.left + desc.x;
    r.top = c.top - desc.y + 10;
    r.right = desc.W ? c.right - 5 : r.left + desc.w;
    if (desc.H) {
        r.bottom = c.bottom;
        if (desc.y == 0) r.top = r.bottom + desc.h;
    } else {
        r.bottom = r.top - desc.h;
    }
    area = c;
    rect = r;
    return r;
}

void XRatingElem::Draw(Int_RECT clip) {
    Int_RECT r = Place(clip);
    int64_t now = zclock::SteadyNs();
    int h = std::abs(r.top - r.bottom);
    int x = r.left;
    for (RatingStar& s : ratings) {
        if (now - s.lastStepNs >= kStepNs) {
            int w = std::abs((x + h - s.shrinkX + 62) - (x - 62 + s.shrinkX));
            int sh = std::abs((r.top - s.shrinkY + 62) - (r.bottom + s.shrinkY - 62));
            if (w > 40 && sh > 40) {
                s.shrinkX += 3;
                s.shrinkY += 3;
            }
            s.lastStepNs = now;
        }
        int tex = 0;
        switch (StarKind(s.value.GetDouble())) {
            case 1: tex = widgets::TextureOnce(&fullTexture, "star_full.png"); break;
            case 2: tex = widgets::TextureOnce(&halfTexture, "star_half.png"); break;
            default: tex = widgets::TextureOnce(&emptyTexture, "star_empty.png"); break;
        }
        if (tex < 1) {
            x += h + 70;
            continue;
        }
        DrawTexture(Int_RECT(x - 70 + s.shrinkX, r.top + 70 - s.shrinkY, x + h + 70 - s.shrinkX,
                             r.bottom - 70 + s.shrinkY),
                    tex, true, true);
        x += h + 70 - s.shrinkX;
    }
    int cw = widgets::CaptionWidth(this);
    DrawTextAligned(caption, Int_RECT(r.left - (cw + 3), r.top - 2, r.right, r.bottom + 2),
                    GetColorText(), ALIGN_LEFT, nullptr);
    XElement::Draw(clip);
}

bool XRatingElem::AddRating(double v) {
    if (ratings.size() < kMaxStars) {
        RatingStar s;
        s.value = DataCont(v);
        ratings.push_back(s);
    }
    ui::PlayUiSound("done.wav");
    return true;
}

void XRatingElem::ClearRatings() { ratings.clear(); }

void RegisterRatingElemType() {
    RegisterElementType(ELEM_RATING, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XRatingElem(d, o, a);
    });
}
