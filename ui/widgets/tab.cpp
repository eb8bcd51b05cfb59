#include "ui/widgets/tab.h"

#include <cstring>

#include "core/language.h"
#include "core/paths.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/registry.h"
#include "ui/texture_cache.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {
constexpr int kEntryHeight = 25;
constexpr int kBarEntryWidth = 140;
}  // namespace

XTab::XTab(ElementDesc d, XWindow* ownerWin, Int_RECT a) : XElement(d, ownerWin, a, ELEM_TAB) {
    page = current;
}

void XTab::AddTab(const SubElementDesc& s) {
    Entry e;
    e.page = s.index;
    if (s.textId >= 30000) {
        e.heading = true;
        e.caption = global_get_text(s.textId - 30000);
    } else {
        e.caption = global_get_text(s.textId);
    }
    XString tag = s.tag ? s.tag : "";
    if (tag == "[sperr]") e.locked = true;
    if (tag.find(".png") != XString::npos) e.iconFile = global_get_textures_path() + tag;
    entries.push_back(e);
}

void XTab::AddSubElement(const SubElementDesc& s) { AddTab(s); }

int XTab::ColumnWidth() const { return desc.w < 1 ? kBarEntryWidth : desc.w; }

Int_RECT XTab::PageArea() const {
    if (desc.K) return Int_RECT(rect.left + 2, rect.top - 27, rect.right, rect.bottom);
    return Int_RECT(rect.left + 4 + ColumnWidth(), rect.top, rect.right, rect.bottom);
}

void XTab::LayoutEntries() {
    int n = static_cast<int>(entries.size());
    if (desc.K) {
        int barWidth = rect.right - rect.left;
        int w = kBarEntryWidth;
        if (n > 0 && n * kBarEntryWidth + 10 > barWidth) w = barWidth / n;
        for (int i = 0; i < n; ++i) {
            int left = rect.left + i * (w + 1);
            entries[i].rect = Int_RECT(left, rect.top, left + w, rect.top - kEntryHeight);
        }
    } else {
        int w = ColumnWidth();
        for (int i = 0; i < n; ++i) {
            int top = rect.top - listOffset - i * kEntryHeight;
            entries[i].rect = Int_RECT(rect.left, top, rect.left + w, top - kEntryHeight);
        }
    }
}

int XTab::EntryAt(int x, int y) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].rect.IsInside(Int_POINT(x, y))) return static_cast<int>(i);
    }
    return -1;
}

void XTab::Draw(Int_RECT clip) {
    PlaceIn(clip);
    LayoutEntries();
    for (Entry& e : entries) {
        bool selectable = !e.heading && !e.locked;
        if (selectable) {
            FillRect(e.rect, e.page == current ? GetColorButtonActive() : GetColorButtonBack());
        }
        if (!e.iconFile.empty() && e.iconTex < 1) e.iconTex = G_WRAPPER::GetTexture(e.iconFile);
        if (selectable && e.iconTex > 0) {
            DrawTexture(e.rect, e.iconTex);
        } else {
            Int_RECT tr(e.rect.left + 6, e.rect.top, e.rect.right - 4, e.rect.bottom);
            DrawTextInRect(e.caption, tr, GetColorButtonText(), desc.K ? ALIGN_CENTER : ALIGN_LEFT,
                           false, true, e.heading ? 1 : 0, true, 0);
        }
        if (e.marked) {
            int tex = G_WRAPPER::GetTexture(global_get_textures_path() + "exclamation.png");
            DrawTexture(Int_RECT(e.rect.right - 22, e.rect.top - 3, e.rect.right - 3,
                                 e.rect.bottom + 3),
                        tex);
        }
    }
    // The children of the current page.
    if (owner) {
        Int_RECT pageArea = PageArea();
        const auto& list = owner->Elements();
        for (size_t i = 0; i < list.size(); ++i) {
            XElement* c = list[i];
            if (c->desc.parent != desc.id || c->desc.page != current || !c->visible) continue;
            G_WRAPPER::SetCurrentTextLayer(c->overlay ? DrawLayer::Overlay : DrawLayer::Main);
            c->Draw(pageArea);
        }
    }
    XElement::Draw(clip);
}

bool XTab::OnLButtonDown(int x, int y) {
    pressedEntry = -1;
    int i = EntryAt(x, y);
    if (i < 0) return false;
    Entry& e = entries[static_cast<size_t>(i)];
    if (e.heading || e.locked) return true;
    if (e.marked) {
        e.marked = false;
        if (e.page == 8) ui::Game().SetNotifyRE(false);
        if (e.page == 9) ui::Game().SetNotifyEK(false);
    }
    pressedEntry = i;
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XTab::OnLButtonDblClk(int x, int y) { OnLButtonDown(x, y); }

void XTab::OnLButtonUp(int x, int y) {
    int i = EntryAt(x, y);
    int was = pressedEntry;
    pressedEntry = -1;
    if (!pressed || i < 0 || i != was) return;
    Entry& e = entries[static_cast<size_t>(i)];
    if (e.heading || e.locked) return;
    ui::PlayUiSound("butt_up.wav");
    if (e.page == current) return;
    int old = current;
    current = e.page;
    page = current;
    if (owner) owner->OnTabChanged(name, current, old);
}

void XTab::SetTabListOffset(int offset) { listOffset = offset; }

void XTab::MarkSalesPage() {
    for (Entry& e : entries) {
        if (e.page == 8) {
            e.marked = true;
            return;
        }
    }
}

void XTab::MarkPurchasePage() {
    for (Entry& e : entries) {
        if (e.page == 9) {
            e.marked = true;
            return;
        }
    }
}

void XTab::SelectPage(int p) {
    current = p;
    page = p;
}

void RegisterTabType() {
    RegisterElementType(ELEM_TAB, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XTab(d, o, a);
    });
}
