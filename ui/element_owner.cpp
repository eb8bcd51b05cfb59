// What an element asks of the window that holds it: the window's hooks,
// its pages, its top-level window's handle and size, and its keyboards.
#include <cstdlib>

#include "ui/element.h"
#include "ui/window.h"
#include "ui/window_services.h"

bool XElement::IsMouseOver(Int_RECT r, Int_POINT p) {
    if (p.x == 0 && p.y == 0) p = ui::GetMousePosition();
    if (!r.IsInside(p)) return false;
    if (!IsOnActivePage()) return false;
    XWindow* root = Root();
    return ui::IsWindowOnTopAt(root ? root->handle : nullptr, p);
}

namespace {

// A tab that sits on a page not shown shows none of its own pages either;
// depth stops a table whose tabs name each other as parents. Plain elements
// may carry a container's id: a tab with the parent's id wins over a plain
// element listed before it, and an element is never its own container.
bool OnActivePage(XElement* el, int depth) {
    if (el->desc.page == 0 || !el->owner || depth > 32) return true;
    XElement* container = nullptr;
    for (XElement* e : el->owner->Elements()) {
        if (e == el || e->desc.id != el->desc.parent) continue;
        if (e->desc.type == ELEM_TAB) return e->page == el->desc.page && OnActivePage(e, depth + 1);
        if (!container) container = e;
    }
    return !container || container->page == el->desc.page;
}

}  // namespace

bool XElement::IsOnActivePage() { return OnActivePage(this, 0); }

void XElement::NotifyButtonClicked(XString n) {
    if (owner) owner->OnButtonClicked(n);
}

void XElement::NotifyPictureClicked(XString n) {
    if (owner) owner->OnPictureClicked(n);
}

void XElement::NotifySliderReleased(DataCont v) {
    if (owner) owner->OnSliderReleased(name, v);
}

void XElement::NotifyValueChanged(DataCont v) {
    if (!owner) return;
    owner->changed = true;
    owner->SwitchStandardButtons();
    owner->OnValueChanged(name, v);
}

void XElement::RequestTimeBarData(std::vector<TimeBarEntry>& entries, double* minutes) {
    if (!owner || !minutes) return;
    owner->OnGetTimeBarData(static_cast<uint32_t>(desc.id), entries, *minutes);
}

void XElement::NotifyMapPosition(uint32_t rangeKm, double lat, double lon) {
    if (owner) owner->OnMapPosition(rangeKm, lat, lon);
}

void XElement::RequestMapCenter(double& lat, double& lon) {
    if (owner) owner->OnGetMapCenter(lat, lon);
}

void XElement::OpenScreenKeyboard(int offset) {
    if (!ui::GetShowVrKeyboard() || !owner) return;
    owner->OpenScreenKeyboard(owner, offset, {}, this);
    forcedFocus = true;
}

void XElement::OpenEditKeyboard() {
    if (!ui::IsVREnabled() || !ui::GetShowVrKeyboard() || !owner) return;
    owner->OpenKeyboardByName("Keyboard", owner, {}, this);
    forcedFocus = true;
}

XWindow* XElement::Root() const {
    if (!owner) {
        auto* self = dynamic_cast<const XWindow*>(this);
        return const_cast<XWindow*>(self);
    }
    return owner->TopLevel();
}

Int_RECT XElement::PlaceIn(Int_RECT a) {
    area = a;
    ElementGeometry g;
    XWindow* root = Root();
    if (root) {
        g.dw = root->GetRootWidth() - root->GetRootBaseWidth();
        g.dh = root->GetOwnHeight() - root->GetBaseHeight();
    }
    if (owner) {
        g.ownGrow = owner->GetOwnHeight() - owner->GetBaseHeight();
        // Measured from the area, not the owner: a list on a tab page or
        // below a title bar starts shorter than the window it sits in.
        g.listGrow = std::abs(a.top - a.bottom) - owner->GetBaseHeight();
    }
    rect = ComputeElementRect(desc, desc.type, a, g);
    return rect;
}

int GetRootWindowHeight(XElement* e) {
    XWindow* root = e ? e->Root() : nullptr;
    return root ? std::abs(root->winRect.top - root->winRect.bottom) : 0;
}

int GetRootWindowBaseHeight(XElement* e) {
    XWindow* root = e ? e->Root() : nullptr;
    return root ? root->GetBaseHeight() : 0;
}
