#include "ui/widgets/button_bar.h"

#include <algorithm>

#include "core/clock.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/registry.h"
#include "ui/texture_cache.h"
#include "ui/window.h"
#include "ui/window_services.h"

XButtonBar::XButtonBar(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_BUTTON_BAR) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t bar = name.find('|', start);
        if (bar == XString::npos) bar = name.size();
        Item item;
        item.name = name.substr(start, bar - start);
        items.push_back(item);
        start = bar + 1;
    }
}

void XButtonBar::LayoutItems() {
    int n = static_cast<int>(items.size());
    if (n == 0) return;
    int total = rect.right - rect.left;
    int w = (total - 5 * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        int left = rect.left + i * (w + 5);
        items[static_cast<size_t>(i)].rect = Int_RECT(left, rect.top, left + w, rect.bottom);
    }
}

int XButtonBar::ItemAt(int x, int y) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].rect.IsInside(Int_POINT(x, y))) return static_cast<int>(i);
    }
    return -1;
}

XButtonBar::Item* XButtonBar::FindItem(const XString& n) {
    for (Item& it : items) {
        if (it.name == n) return &it;
    }
    return nullptr;
}

void XButtonBar::Draw(Int_RECT clip) {
    PlaceIn(clip);
    LayoutItems();
    int64_t now = zclock::SteadyNs();
    for (Item& it : items) {
        bool hover = IsMouseOver(it.rect);
        Int_COLOR fill = GetColorButtonBack();
        if (it.disabled) {
            fill = GetColorButtonDisabled();
        } else if (it.pressed && hover) {
            fill = GetColorButtonActive();
        } else if (hover) {
            fill = GetColorButtonFace();
        }
        FillRect(it.rect, fill);
        if (it.picTex < 1 && !it.picPath.empty()) it.picTex = G_WRAPPER::GetTexture(it.picPath);
        if (it.picTex > 0) {
            Int_RECT inner(it.rect.left + 2, it.rect.top - 2, it.rect.right - 2, it.rect.bottom + 2);
            Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(it.picTex));
            if (!size.IsEmpty()) {
                Int_RECT fit = G_WRAPPER::FitRectKeepAspect(size, inner);
                int w = std::abs(fit.right - fit.left);
                int h = std::abs(fit.top - fit.bottom);
                int left = inner.left + (std::abs(inner.right - inner.left) - w) / 2;
                int top = inner.top - (std::abs(inner.top - inner.bottom) - h) / 2;
                inner = Int_RECT(left, top, left + w, top - h);
            }
            DrawTexture(inner, it.picTex);
        }
        DrawRectFrame(it.rect, hover ? GetColorBorderHover() : GetColorButtonFrame());
        if (it.blinking) {
            if (now - it.blinkLastNs >= 100'000'000) {
                if (it.blink.alpha >= 0.3f) it.blinkFalling = true;
                if (it.blinkFalling && it.blink.alpha <= 0.0f) it.blinkFalling = false;
                it.blink.alpha += it.blinkFalling ? -0.02f : 0.02f;
                it.blinkLastNs = now;
            }
            Int_RECT outer(it.rect.left - 1, it.rect.top + 1, it.rect.right + 1,
                           it.rect.bottom - 1);
            DrawRectFrame(outer, it.blink);
        }
    }
    XElement::Draw(clip);
}

bool XButtonBar::OnLButtonDown(int x, int y) {
    for (Item& it : items) it.pressed = false;
    int i = ItemAt(x, y);
    if (i < 0) return false;
    Item& it = items[static_cast<size_t>(i)];
    if (it.disabled) return true;
    it.pressed = true;
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XButtonBar::OnLButtonUp(int x, int y) {
    int i = ItemAt(x, y);
    Item* hit = i >= 0 ? &items[static_cast<size_t>(i)] : nullptr;
    bool act = hit && hit->pressed && !hit->disabled && pressed;
    for (Item& it : items) it.pressed = false;
    if (!act) return;
    ui::PlayUiSound("butt_up.wav");
    NotifyButtonClicked(hit->name);
}

void XButtonBar::SetElementDisabled(XString n, bool d) {
    if (n == name) {
        desc.D = d ? 1 : 0;
        for (Item& it : items) it.disabled = d;
        return;
    }
    if (Item* it = FindItem(n)) it->disabled = d;
}

void XButtonBar::SetItemValue(XString item, DataCont v) {
    if (Item* it = FindItem(item)) {
        it->picPath = v.GetText(2);
        it->picTex = 0;
    }
}

void XButtonBar::SetItemColor(XString item, Int_COLOR c) {
    if (Item* it = FindItem(item)) {
        it->blink = Int_COLOR(c.red, c.green, c.blue, 0.0f);
        it->blinking = true;
        it->blinkFalling = false;
        it->blinkLastNs = zclock::SteadyNs();
    }
}

void XButtonBar::ResetItemColor(XString item) {
    if (Item* it = FindItem(item)) it->blinking = false;
}

void RegisterButtonBarType() {
    RegisterElementType(ELEM_BUTTON_BAR,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XButtonBar(d, o, a);
                        });
}
