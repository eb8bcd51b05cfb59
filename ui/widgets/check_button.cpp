#include "ui/widgets/check_button.h"

#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_services.h"

namespace {
const Int_COLOR kFullGreen(0, 200, 0, 1.0f);
}  // namespace

XCheckButton::XCheckButton(ElementDesc d, XWindow* ownerWin, Int_RECT a, bool isFull)
    : XElement(d, ownerWin, a, isFull ? ELEM_CHECKBUTT_FULL : ELEM_CHECKBUTT), full(isFull) {
    desc.w = 16;
    desc.h = 16;
}

bool XCheckButton::IsCheckedNow() const { return widgets::IsChecked(value); }

void XCheckButton::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    // A checked box under the mouse is filled in the button face, disabled or not.
    const bool hover = IsMouseOver(r);
    if (IsDisabled()) {
        FillRect(r, GetColorButtonDisabled());
        DrawRectFrame(r, GetColorBorder());
    } else {
        Int_COLOR frame = GetColorBorder();
        if (hover) {
            FillRect(r, GetColorClientBack());
            frame = GetColorBorderHover();
        } else if (HasFocus()) {
            frame = GetColorBorderFocus();
        }
        DrawRectFrame(r, frame);
    }
    if (IsCheckedNow()) {
        FillRect(r, hover ? GetColorButtonFace() : GetColorCheckBox());
        if (!full) {
            int tex = ui::Game().ColorScheme() == 4
                          ? widgets::TextureOnce(&altHookTexture, "hook_icon2.png")
                          : widgets::TextureOnce(&hookTexture, "hook_icon.png");
            DrawTexture(Int_RECT(r.left - 9, r.top + 8, r.right + 9, r.bottom - 8), tex, true, true);
        } else {
            FillRect(r, kFullGreen);
        }
    } else {
        FillRect(r, GetColorCheckBox());
        DrawRectFrame(r, GetColorBorder());
    }
    int cw = widgets::CaptionWidth(this);
    DrawTextAligned(caption, Int_RECT(r.left - (cw + 3) - 2, r.top, r.right, r.bottom),
                    GetColorText(), ALIGN_LEFT, nullptr);
    XElement::Draw(clip);
}

bool XCheckButton::OnLButtonDown(int, int) {
    if (IsDisabled()) return true;
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XCheckButton::OnLButtonDblClk(int, int) {}

void XCheckButton::OnLButtonUp(int, int) {
    if (!pressed || IsDisabled()) return;
    value.SetValue(!IsCheckedNow());
    NotifyValueChanged(DataCont(value));
    ui::PlayUiSound("butt_up.wav");
}

void RegisterCheckButtonTypes() {
    RegisterElementType(ELEM_CHECKBUTT,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XCheckButton(d, o, a, false);
                        });
    RegisterElementType(ELEM_CHECKBUTT_FULL,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XCheckButton(d, o, a, true);
                        });
}
