#include "ui/subview.h"

#include <algorithm>
#include <cstdlib>

#include "core/paths.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/texture_cache.h"
#include "ui/window_services.h"

namespace {
constexpr int kBarHeight = 32;
}

XSubView::XSubView(ElementDesc d, XWindow* parentWin, Int_RECT a, bool fr, bool ti, bool fl)
    : XWindow(d, parentWin, a, fr, ti, fl), frame(fr), showTitle(ti), floating(fl) {
    overlay = floating || (parentWin && parentWin->IsFloatingView());
    if (floating) {
        baseWidth = desc.w;
        baseHeight = desc.h;
        rect = a;
    } else {
        Int_RECT r0 = ComputeElementRect(desc, desc.type, a, ElementGeometry{});
        baseWidth = std::abs(r0.right - r0.left);
        baseHeight = std::abs(r0.top - r0.bottom);
        PlaceIn(a);
    }
    winRect = rect;
    clientRect = ClientOf(rect);
}

XSubView::~XSubView() = default;

bool XSubView::IsFloatingView() const {
    return floating || (parent && parent->IsFloatingView());
}

int XSubView::GetOwnHeight() { return std::abs(rect.top - rect.bottom); }

Int_RECT XSubView::ClientOf(Int_RECT r) const {
    if (!frame) return r;
    return Int_RECT(r.left + 5, r.top - kBarHeight, r.right - 5, r.bottom + 5);
}

bool XSubView::OnCloseIcon(int x, int y) const {
    if (!frame) return false;
    Int_RECT icon(rect.right - 28, rect.top - 4, rect.right - 4, rect.top - 28);
    return icon.IsInside(Int_POINT(x, y));
}

void XSubView::Draw(Int_RECT clip) {
    if (!floating) PlaceIn(clip);
    DrawAt(rect);
}

void XSubView::DrawAt(Int_RECT r) {
    rect = r;
    winRect = r;
    clientRect = ClientOf(r);
    DrawWindow(r);
    OnAnimate();
    if (OnDraw(clientRect)) {
        if (!preCreated) {
            preCreated = true;
            firstDrawDone = true;
            OnPreCreateWindow();
            for (size_t i = 0; i < elements.size(); ++i) elements[i]->OnPreCreate();
            OnPreCreateDone();
        }
        DrawElements(clientRect);
    }
    redraw = false;
}

void XSubView::DrawWindow(Int_RECT r) {
    if (!frame) return;
    FillRect(r, GetColorWindowBack());
    Int_RECT bar(r.left, r.top, r.right, r.top - kBarHeight);
    FillRect(bar, GetColorTitleBar());
    if (showTitle && !title.empty()) {
        DrawTextInRect(title, Int_RECT(bar.left + 8, bar.top, bar.right - 36, bar.bottom),
                       TitleTextColor(GetColorTitleBar()), ALIGN_LEFT, false, true, 1, true, 0);
    }
    if (closeIconTex < 1) {
        closeIconTex = G_WRAPPER::GetTexture(global_get_textures_path() + "close_icon.png");
    }
    DrawTexture(Int_RECT(r.right - 28, r.top - 4, r.right - 4, r.top - 28), closeIconTex);
    DrawRectFrame(r, GetColorBorder());
}

Int_RECT XSubView::CalcDialogRect(Int_RECT) { return Int_RECT(); }

Int_RECT XSubView::CenterOnce(Int_RECT A, int W, int H) {
    if (offsets.left == 0 && offsets.top == 0 && offsets.right == 0 && offsets.bottom == 0) {
        int h = std::abs(A.top - A.bottom);
        int w = std::abs(A.right - A.left);
        int top = A.top + (H - h) / 2;
        int left = A.left - (W - w) / 2;
        offsets.left = left - A.left;
        offsets.top = A.top - top;
        offsets.right = offsets.left + W;
        offsets.bottom = offsets.top - H;
    }
    Int_RECT r = A;
    r.left = A.left + offsets.left;
    r.top = A.top - offsets.top;
    r.right = r.left + std::abs(offsets.left - offsets.right);
    r.bottom = r.top - std::abs(offsets.top - offsets.bottom);
    return r;
}

void XSubView::CloseNow() {
    if (closing) return;
    if (!onCloseDone) {
        onCloseDone = true;
        OnClose();
    }
    XWindow* root = TopLevel();
    if (root != this) root->AdoptOrphans(this);
    if (parent) parent->ForgetChild(this);
    if (root != this) root->ForgetChildWindow(this);
    auto& pending = root->closingChildren;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    closing = true;
    ui::Shell().CloseTimer(this);
    if (embedded && !floating && parent) {
        auto& list = parent->elements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if ((link == Link::Dialog || link == Link::MapPopup || link == Link::FuelInfo) && opener &&
        !opener->closing) {
        opener->OnWindowClosed(this);
    }
    Bury(this);
    // An answered dialog lets the next waiting one open.
    if (link == Link::Dialog && root != this) root->OpenWaitingModals();
}
