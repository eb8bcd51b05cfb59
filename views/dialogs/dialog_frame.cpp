#include "views/dialogs/dialog_frame.h"

#include <cstdlib>

#include "ui/colors.h"
#include "ui/draw_functions.h"

namespace {
constexpr int kFrameId = 950;
}

XDialogFrame::XDialogFrame(ElementDesc* table, const SubElementDesc* sub, XWindow* owner,
                           Int_RECT area, ModalResultCallback cb, Placement placement)
    : XSubView(table[0], owner, area, true, true, true),
      table_(table),
      sub_(sub),
      ownerArea_(area),
      result_(std::move(cb)),
      placement_(placement),
      width_(table[0].w),
      height_(table[0].h) {
    binding = DBBinding();
    binding.db = GAME_DATA;
}

XDialogFrame::~XDialogFrame() = default;

void XDialogFrame::SetUp(const XString& titleText) {
    ClearOffsets();
    SetWindowRect(0, 0, width_, height_, true);
    rect = CalcDialogRect(ownerArea_);
    winRect = rect;
    clientRect = ClientOf(rect);
    CreateElements(ownerArea_, table_, sub_, kFrameId, false);
    SetWindowTitle(titleText);
}

void XDialogFrame::OnCreateWindow(Int_RECT area) { CreateElements(area, table_, sub_, 0, false); }

// A level line: both ends 5 px below the top edge.
bool XDialogFrame::OnDraw(Int_RECT r) {
    G_WRAPPER::DrawLineOverlay(Int_RECT(r.left + 5, r.top - 5, r.right - 5, r.top - 5),
                               GetColorAccentLine(), 1);
    return true;
}

Int_RECT XDialogFrame::CalcDialogRect(Int_RECT A) {
    if (placement_ == Placement::Centred) return CenterOnce(A, width_, height_);
    // Top-aligned: centred sideways, standing at the owner's top edge; its
    // height is taken once from twice the dialog's height and the owner's.
    if (offsets.left == 0 && offsets.top == 0 && offsets.right == 0 && offsets.bottom == 0) {
        int h = std::abs(A.top - A.bottom);
        int w = std::abs(A.right - A.left);
        int left = A.left - (width_ - w) / 2;
        offsets.left = left - A.left;
        offsets.right = offsets.left + width_;
        offsets.top = A.top;
        offsets.bottom = A.top - std::abs(2 * height_ - h);
    }
    Int_RECT r = A;
    r.left = A.left + offsets.left;
    r.right = r.left + std::abs(offsets.left - offsets.right);
    r.top = A.top;
    r.bottom = r.top - std::abs(offsets.top - offsets.bottom);
    return r;
}

void XDialogFrame::Answer(DataCont value, bool flag) {
    if (result_) {
        ModalResultCallback cb = std::move(result_);
        result_ = nullptr;
        cb(value, flag);
    }
    RequestClose(false);
}
