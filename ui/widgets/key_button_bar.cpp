#include "ui/widgets/key_button_bar.h"

#include "core/clock.h"
#include "core/strings.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/window_services.h"

namespace {

constexpr int kKeyWidth = 50;
constexpr int kKeyHeight = 40;
constexpr int kGap = 5;
constexpr int64_t kBlinkStepNs = 50'000'000;  // 0.05 s

std::vector<XString> Parts(const XString& text) {
    StringCutter cut;
    uint32_t n = cut.Cut(text, "|");
    std::vector<XString> out;
    for (uint32_t i = 0; i < n; ++i) out.push_back(cut.GetPart(static_cast<int>(i)));
    return out;
}

}  // namespace

XKeyButtonBar::XKeyButtonBar(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_KEY_BUTTON_BAR) {
    keys = KeysFrom(caption, name);
    blinkFalling = false;
}

std::vector<KeyButtonItem> XKeyButtonBar::KeysFrom(const XString& captionText,
                                                   const XString& nameText) {
    std::vector<KeyButtonItem> out;
    std::vector<XString> captions = Parts(captionText);
    std::vector<XString> names = Parts(nameText);
    if (captions.empty() || captions.size() != names.size()) return out;
    for (size_t i = 0; i < captions.size(); ++i) {
        KeyButtonItem k;
        k.caption = captions[i];
        k.name = names[i];
        out.push_back(k);
    }
    return out;
}

XKeyButtonBar::~XKeyButtonBar() = default;

void XKeyButtonBar::KillFocus() {
    for (KeyButtonItem& k : keys) k.pressed = 0;
}

int XKeyButtonBar::LayoutKeys(Int_RECT clip) {
    int x0 = clip.left + desc.x;
    int top = clip.top - desc.y;
    int bottom = 0;
    if (desc.H) {
        top = clip.bottom + 55;
        bottom = top - kKeyHeight;
    } else {
        bottom = top - desc.h;
    }
    int rowTop = top;
    int left = x0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) left = keys[i - 1].rect.right + kGap;
        if (left + kKeyWidth > clip.right) {
            // A new row below the keys of the last one (5 pixels lower
            // would lay it over them).
            rowTop -= kKeyHeight + kGap;
            left = x0;
        }
        keys[i].rect = Int_RECT(left, rowTop, left + kKeyWidth, rowTop - kKeyHeight);
    }
    area = clip;
    rect = Int_RECT(x0, top, x0 + desc.w, bottom);
    return bottom;
}

void XKeyButtonBar::BlinkStep() {
    int64_t now = zclock::SteadyNs();
    if (now - blinkLastNs <= kBlinkStepNs) return;
    if (colour.alpha >= 0.3f) blinkFalling = true;
    if (blinkFalling && colour.alpha <= 0.0f) blinkFalling = false;
    colour.alpha += blinkFalling ? -0.03f : 0.03f;
    blinkLastNs = now;
}

void XKeyButtonBar::Draw(Int_RECT clip) {
    if (keys.empty()) return;
    LayoutKeys(clip);
    bool disabled = IsDisabled();
    for (KeyButtonItem& k : keys) {
        if (disabled) {
            FillRect(k.rect, GetColorButtonDisabled());
            DrawLabelText(k.caption, k.rect, GetColorButtonTextDisabled(), ALIGN_CENTER, 0);
            continue;
        }
        bool hover = IsMouseOver(k.rect);
        Int_COLOR fill = GetColorButtonBack();
        if (hover) fill = k.pressed ? GetColorButtonActive() : GetColorButtonFace();
        FillRect(k.rect, fill);
        if (k.blinking) {
            BlinkStep();
            FillRect(k.rect, colour);
        }
        Int_COLOR frame = GetColorBorderHover();
        if (!hover) frame = HasFocus() ? GetColorButtonFrameFocus() : GetColorButtonFrame();
        DrawRectFrame(k.rect, frame);
        DrawLabelText(k.caption, k.rect, GetColorButtonText(), ALIGN_CENTER, 0);
    }
    XElement::Draw(clip);
}

bool XKeyButtonBar::OnLButtonDown(int x, int y) {
    if (IsDisabled()) return false;
    for (KeyButtonItem& k : keys) {
        if (k.rect.IsInside(Int_POINT(x, y))) {
            ui::PlayUiSound("butt_down.wav");
            k.pressed = 1;
            return true;
        }
    }
    return false;
}

void XKeyButtonBar::OnLButtonDblClk(int x, int y) { OnLButtonDown(x, y); }

void XKeyButtonBar::OnLButtonUp(int x, int y) {
    if (IsDisabled()) return;
    // Copied: the window's answer may replace the keys.
    std::vector<XString> clicked;
    for (KeyButtonItem& k : keys) {
        k.pressed = 0;
        if (k.rect.IsInside(Int_POINT(x, y))) clicked.push_back(k.name);
    }
    for (const XString& n : clicked) {
        ui::PlayUiSound("butt_up.wav");
        NotifyButtonClicked(n);
    }
}

void XKeyButtonBar::SetItemValue(XString, DataCont v) {
    keys.clear();
    for (const XString& p : Parts(v.GetString())) {
        KeyButtonItem k;
        k.caption = p;
        k.name = p;
        keys.push_back(k);
    }
}

void XKeyButtonBar::SetItemColor(XString item, Int_COLOR c) {
    colour = Int_COLOR(c.red, c.green, c.blue, 0.0f);
    blinkOn = true;
    blinkLastNs = zclock::SteadyNs();
    for (KeyButtonItem& k : keys) {
        if (k.name == item) k.blinking = 1;
    }
}

void XKeyButtonBar::ResetItemColor(XString item) {
    for (KeyButtonItem& k : keys) {
        if (k.name == item) k.blinking = 0;
    }
}

void RegisterKeyButtonBarType() {
    RegisterElementType(ELEM_KEY_BUTTON_BAR,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XKeyButtonBar(d, o, a);
                        });
}
