#include "ui/widgets/button.h"

#include "ui/widgets/text.h"

#include <algorithm>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

// Hint texts of the standard buttons: (title, text) by style 200..204.
constexpr int kHintTitle[5] = {142, 51, 213, 212, 252};
constexpr int kHintText[5] = {1507, 1508, 1509, 1510, 1511};

// r fitted into target keeping r's aspect, centred.
Int_RECT FitCentred(Int_RECT size, Int_RECT target) {
    Int_RECT fit = G_WRAPPER::FitRectKeepAspect(size, target);
    int w = std::abs(fit.right - fit.left);
    int h = std::abs(fit.top - fit.bottom);
    int tw = std::abs(target.right - target.left);
    int th = std::abs(target.top - target.bottom);
    int left = target.left + (tw - w) / 2;
    int top = target.top - (th - h) / 2;
    return Int_RECT(left, top, left + w, top - h);
}

}  // namespace

const char* StandardButtonIcon(int style) {
    switch (style) {
        case 200: return "clear.png";
        case 201: return "search.png";
        case 202:
        case 203: return "save.png";
        case 204: return "trash.png";
        default: return "";
    }
}

XButton::XButton(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t)
    : XElement(d, ownerWin, a, t) {
    bigFont = t == ELEM_BIG_FONT_BUTTON;
    styleNow = desc.style;
    backColor = GetColorButtonBack();
    textColor = GetColorButtonText();
    if (IsStandard()) {
        infoTitle = global_get_text(kHintTitle[styleNow - 200]);
        infoText = global_get_text(kHintText[styleNow - 200]);
    }
}

void XButton::SetStyleNow(int s) {
    if (s == styleNow) return;
    styleNow = s;
    iconTex = 0;
}

void XButton::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    bool disabled = IsDisabled();
    bool hover = IsMouseOver(r);
    if (!customBack) backColor = GetColorButtonBack();
    if (!customText) textColor = GetColorButtonText();

    Int_COLOR fill = backColor;
    if (disabled) {
        fill = GetColorButtonDisabled();
    } else if (pressed && hover) {
        fill = GetColorButtonActive();
    } else if (hover) {
        fill = GetColorButtonFace();
    }
    FillRect(r, fill);

    if (progressOn) {
        int w = std::abs(r.right - r.left);
        int pw = static_cast<int>(w * std::clamp(progress, 0.0, 100.0) / 100.0);
        if (pw > 0) FillRect(Int_RECT(r.left, r.top, r.left + pw, r.bottom), GetColorProgress());
    }

    // Picture, standard icon or caption.
    if (picTex < 1 && value.GetType() == DC_TEXT) {
        XString path = value.GetText(2);
        if (!path.empty()) picTex = G_WRAPPER::GetTexture(path);
    }
    if (IsStandard() && iconTex < 1) {
        iconTex = G_WRAPPER::GetTexture(global_get_textures_path() + StandardButtonIcon(styleNow));
    }
    int tex = picTex > 0 ? picTex : (IsStandard() ? iconTex : 0);
    if (tex > 0) {
        Int_RECT inner(r.left + 2, r.top - 2, r.right - 2, r.bottom + 2);
        Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(tex));
        DrawTexture(size.IsEmpty() ? inner : FitCentred(size, inner), tex, true, true);
    } else if (!caption.empty()) {
        Int_COLOR tc = disabled ? GetColorButtonTextDisabled() : textColor;
        DrawTextInRect(caption, r, tc, desc.align, false, true, bigFont ? 2 : 0, true, 0);
    }

    if (!frameless) {
        Int_COLOR fc = GetColorButtonFrame();
        if (HasFocus()) {
            fc = GetColorButtonFrameFocus();
        } else if (hover) {
            fc = GetColorBorderHover();
        }
        DrawRectFrame(r, fc);
    }
    DrawBlink(r);
    if (hover && !infoText.empty()) DrawInfoPopup(this);
    XElement::Draw(clip);
}

bool XButton::OnLButtonDown(int, int) {
    if (IsDisabled()) return true;
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XButton::OnLButtonDblClk(int x, int y) { OnLButtonDown(x, y); }

void XButton::OnLButtonUp(int x, int y) {
    if (!pressed || IsDisabled() || !rect.IsInside(Int_POINT(x, y))) return;
    try {
        ui::PlayUiSound("butt_up.wav");
        if (IsStandard()) {
            // The record operations belong to the window's data binding.
            if (owner) owner->OnStandardButton(styleNow);
            return;
        }
        NotifyButtonClicked(name);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2105311545, global_get_text(1) + "OnLButtonUp(...)");
    }
}

void XButton::SetButtonProgress(double p) { progress = std::min(p, 100.0); }

void XButton::SetButtonProgressMode(bool on) {
    progressOn = on;
    progress = 0.0;
}

void XButton::SetFrameless(bool on) { frameless = on; }

void XButton::SetBackColor(Int_COLOR c) {
    backColor = c;
    customBack = true;
}

void XButton::ResetBackColor() {
    customBack = false;
    backColor = GetColorButtonBack();
}

void XButton::SetTextColor(Int_COLOR c) {
    textColor = c;
    customText = true;
}

void XButton::ResetTextColor() {
    customText = false;
    textColor = GetColorButtonText();
}

void XButton::SetTabListOffset(int offset) { tabListOffset = offset; }

void XButton::SetDBValue(DataCont v, XString) {
    if (v.GetType() == DC_TEXT) picTex = 0;
}

void RegisterButtonTypes() {
    ElementFactory f = [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XButton(d, o, a, d.type);
    };
    RegisterElementType(ELEM_BUTTON, f);
    RegisterElementType(ELEM_BIG_FONT_BUTTON, f);
}
