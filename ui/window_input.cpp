// Mouse and key dispatch of the top-level window.
#include <algorithm>
#include <cstdlib>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "ui/subview.h"
#include "ui/widgets/tab.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

constexpr int64_t kDoubleClickNs = 300'000'000;

bool Inside(const Int_RECT& r, int x, int y) { return r.IsInside(Int_POINT(x, y)); }

void LogUnknown(uint32_t code, const char* where) {
    error_log_write(code, global_get_text(1) + where);
}

}  // namespace

bool XWindow::IsWithin(XElement* e, XElement* w) {
    for (XElement* x = e; x; x = x->owner) {
        if (x == w) return true;
    }
    return false;
}

XElement* XWindow::HitElement(int x, int y) {
    // Leaves, in reverse list order. A group box only frames other elements:
    // it takes no press, so one drawn over a tab bar leaves the bar usable.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        XElement* e = *it;
        if (dynamic_cast<XWindow*>(e) || dynamic_cast<XTab*>(e) || e->desc.type == ELEM_GROUPBOX) continue;
        if (e->visible && e->IsOnActivePage() && Inside(e->rect, x, y)) return e;
    }
    // Sub-views dispatch into their own lists.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* sv = dynamic_cast<XWindow*>(*it);
        if (!sv || !sv->visible || !sv->IsOnActivePage() || !Inside(sv->rect, x, y)) continue;
        if (XElement* hit = sv->HitElement(x, y)) return hit;
    }
    // Tabs, on their entry strip only.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* tab = dynamic_cast<XTab*>(*it);
        if (tab && tab->visible && tab->IsOnActivePage() && tab->OnStrip(x, y)) return tab;
    }
    return nullptr;
}

// The window that takes a mouse event at (x, y): a floating child, or this
// window. consumed is set when a modal child swallows the event.
XWindow* XWindow::RouteMouse(int x, int y, bool& consumed) {
    consumed = false;
    if (comboList) {
        if (Inside(comboList->rect, x, y)) return comboList;
        consumed = true;
        return nullptr;
    }
    if (msgBox) {
        if (Inside(msgBox->rect, x, y)) return msgBox;
        consumed = true;
        return nullptr;
    }
    if (keyboard && Inside(keyboard->rect, x, y)) return keyboard;
    if (XSubView* d = ActiveDialog()) {
        if (Inside(d->rect, x, y)) return d;
        consumed = true;
        return nullptr;
    }
    if (mapContrView && Inside(mapContrView->rect, x, y)) return mapContrView;
    if (fuelInfo && Inside(fuelInfo->rect, x, y)) return fuelInfo;
    return this;
}

int XWindow::HandleLMouseButt(int x, int y, int status, void* refcon) {
    XWindow* root = TopLevel();
    if (root != this) return root->HandleLMouseButt(x, y, status, refcon);
    if (closing) return 1;
    CallbackScope scope(this);
    struct ButtonScope {
        bool& flag;
        bool saved;
        explicit ButtonScope(bool& f) : flag(f), saved(f) { flag = true; }
        ~ButtonScope() { flag = saved; }
    } buttonScope(inMouseButton);
    try {
        if (status == 1) {
            OnPress(x, y);
        } else if (status == 2) {
            OnDragEvent(x, y);
        } else if (status == 3) {
            OnRelease(x, y);
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311543, "HandleLMouseButt(...)");
    }
    return 1;
}

void XWindow::OnPress(int x, int y) {
    titleAction = 0;
    titleChild = nullptr;
    captured = nullptr;
    dragStarted = false;
    pressSwallowed = false;
    const int64_t now = zclock::SteadyNs();
    lastAnyPressNs = now;
    if (comboList && !Inside(comboList->rect, x, y)) {
        XSubView* list = comboList;
        list->RequestClose(false);
        return;
    }
    bool consumed = false;
    XWindow* target = RouteMouse(x, y, consumed);
    if (consumed || !target) return;
    if (guardedModal && target == guardedModal && now < guardUntilNs) {
        pressSwallowed = true;
        return;
    }
    if (keyboard && target != keyboard) {
        XSubView* kb = keyboard;
        kb->KillFocus();
    }
    if (target == this && HasFlag(kFlagTitleBar) && y > clientRect.top && Inside(winRect, x, y)) {
        if (HasFlag(kFlagCloseIcon) && Inside(CloseIconRect(), x, y)) {
            titleAction = 2;
        } else if (HasFlag(kFlagPopOutIcon) && Inside(PopOutIconRect(), x, y)) {
            titleAction = 3;
        } else {
            titleAction = 1;
            titleStart = Int_POINT(x, y);
            titleStartGeom = winRect;
        }
        return;
    }
    if (auto* sv = dynamic_cast<XSubView*>(target); sv && sv != this && sv->OnCloseIcon(x, y)) {
        titleAction = 4;
        titleChild = sv;
        return;
    }
    PressIn(target, x, y);
}

void XWindow::PressIn(XWindow* target, int x, int y) {
    XElement* e = target->HitElement(x, y);
    // The drop-down list takes its input itself.
    if (!e && target == comboList) e = comboList;
    if (!e) {
        target->FocusOwner()->ReleaseFocus();
        return;
    }
    if (e->IsFocusableType() && !e->IsDisabled()) {
        XWindow* fo = e->owner ? e->owner->FocusOwner() : target;
        if (fo->focusedElem != e) {
            if (fo->focusedElem) fo->focusedElem->KillFocus();
            fo->focusedElem = e;
        }
        e->SetFocus();
        if (handle) ui::FocusWindow(handle);
    }
    int64_t now = zclock::SteadyNs();
    bool dbl = lastPressElem == e && now - lastPressNs < kDoubleClickNs;
    captured = e;
    e->pressed = true;
    if (dbl) {
        lastPressElem = nullptr;
        e->OnLButtonDblClk(x, y);
    } else {
        lastPressElem = e;
        lastPressNs = now;
        e->OnLButtonDown(x, y);
    }
}

void XWindow::GuardNewModal(XSubView* child) {
    if (!inMouseButton || !child) return;
    guardedModal = child;
    guardUntilNs = lastAnyPressNs + kDoubleClickNs;
}

void XWindow::OnDragEvent(int x, int y) {
    if (titleAction == 1) {
        int dx = x - titleStart.x;
        int dy = y - titleStart.y;
        Int_RECT g(titleStartGeom.left + dx, titleStartGeom.top + dy, titleStartGeom.right + dx,
                   titleStartGeom.bottom + dy);
        winRect = g;
        clientRect = ComputeClient();
        if (handle) ui::SetWindowGeometry(handle, g);
        return;
    }
    if (!captured) return;
    if (!dragStarted) {
        dragStarted = true;
        captured->OnDragBegin(x, y);
    }
    if (captured) captured->OnDrag(x, y);
}

void XWindow::OnRelease(int x, int y) {
    int action = titleAction;
    titleAction = 0;
    if (action != 0) {
        if (action == 2 && Inside(CloseIconRect(), x, y)) {
            OnCloseButton();
        } else if (action == 3 && Inside(PopOutIconRect(), x, y) && handle) {
            ui::PopOutWindow(handle, !ui::IsPoppedOut(handle));
        } else if (action == 4 && titleChild && titleChild->OnCloseIcon(x, y)) {
            XSubView* child = titleChild;
            titleChild = nullptr;
            child->RequestClose(false);
        }
        titleChild = nullptr;
        return;
    }
    if (pressSwallowed) {
        pressSwallowed = false;
    } else if (captured && dragStarted) {
        XElement* e = captured;
        e->OnDragEnd(x, y);
        if (captured) captured->OnLButtonUp(x, y);
    } else {
        bool consumed = false;
        XWindow* target = RouteMouse(x, y, consumed);
        if (!consumed && target) {
            XElement* e = target->HitElement(x, y);
            if (!e && target == comboList) e = comboList;
            if (e) e->OnLButtonUp(x, y);
        }
    }
    if (captured) captured->pressed = false;
    captured = nullptr;
    dragStarted = false;
}

void XWindow::OnCloseButton() {
    bool mayClose = true;
    if (OnQueryClose(mayClose)) {
        if (mayClose) RequestClose(false);
        return;
    }
    if (HasFlag(kFlagAskOnClose)) {
        ShowMessageBoxWithId(1400, DataCont(), global_get_text(453), global_get_text(454),
                             [this](int answer, DataCont v, int id) {
                                 OnMessageBoxRet(answer, v, id);
                             });
        return;
    }
    RequestClose(false);
}

void XWindow::HandleRMouseButt(int x, int y, int status, void* refcon) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->HandleRMouseButt(x, y, status, refcon);
        return;
    }
    if (closing) return;
    CallbackScope scope(this);
    try {
        bool consumed = false;
        XWindow* target = RouteMouse(x, y, consumed);
        if (consumed || !target) return;
        XElement* e = target->HitElement(x, y);
        if (!e) return;
        if (status == 1) {
            e->OnRButtonDown(x, y);
        } else if (status == 3) {
            e->OnRButtonUp(x, y);
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311543, "HandleRMouseButt(...)");
    }
}

int XWindow::HandleMouseWheel(int x, int y, int axis, int clicks) {
    XWindow* root = TopLevel();
    if (root != this) return root->HandleMouseWheel(x, y, axis, clicks);
    if (closing) return 0;
    CallbackScope scope(this);
    try {
        if (comboList) return comboList->OnMouseWheel(x, y, axis, clicks);
        bool consumed = false;
        XWindow* target = RouteMouse(x, y, consumed);
        if (consumed || !target) return 0;
        XElement* e = target->HitElement(x, y);
        if (e) return e->OnMouseWheel(x, y, axis, clicks);
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311543, "HandleMouseWheel(...)");
    }
    return 0;
}

void XWindow::HandleKey(char key, int mods, char vkey, void* refcon, int losingFocus, bool held) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->HandleKey(key, mods, vkey, refcon, losingFocus, held);
        return;
    }
    if (closing) return;
    CallbackScope scope(this);
    try {
        if (losingFocus) {
            ReleaseFocus();
            return;
        }
        if (handle && !ui::IsWindowInFront(handle)) return;
        XWindow* target = this;
        if (msgBox) {
            target = msgBox;
        } else if (XSubView* d = ActiveDialog()) {
            target = d;
        } else if (keyboard && keyboard->HasFocus()) {
            target = keyboard;
        }
        if (target->closing) return;
        XElement* e = target->focusedElem;
        if (!e) return;
        if (mods == 8) {
            e->OnKeyDown(key, 8, vkey, 0);
        } else if (mods == 16) {
            e->OnKeyUp(key, 16, vkey, 0);
        } else if (held) {
            e->OnKeyDown(key, mods, vkey, 0);
        } else {
            e->OnKeyUp(key, mods, vkey, 0);
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311543, "HandleKey(...)");
    }
}

void XWindow::ReleaseFocus() {
    if (focusedElem) {
        XElement* e = focusedElem;
        focusedElem = nullptr;
        e->KillFocus();
    }
    if (handle) ui::ReleaseKeyboardFocus(handle);
}

void XWindow::ForgetChildWindow(XWindow* w) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->ForgetChildWindow(w);
        return;
    }
    if (destroying || !w) return;
    if (msgBox == w) msgBox = nullptr;
    if (guardedModal == w) guardedModal = nullptr;
    if (keyboard == w) keyboard = nullptr;
    if (mapContrView == w) mapContrView = nullptr;
    if (fuelInfo == w) fuelInfo = nullptr;
    if (comboList == w) comboList = nullptr;
    for (auto it = dialogs.begin(); it != dialogs.end();) {
        if (it->second == w) {
            it = dialogs.erase(it);
        } else {
            ++it;
        }
    }
    ForgetChild(w);
}

void XWindow::ForgetChild(XElement* e) {
    XWindow* root = TopLevel();
    if (root->destroying || !e) return;
    if (root->captured && IsWithin(root->captured, e)) root->captured = nullptr;
    if (root->lastPressElem && IsWithin(root->lastPressElem, e)) root->lastPressElem = nullptr;
    if (root->titleChild && IsWithin(root->titleChild, e)) root->titleChild = nullptr;
    if (root->focusedElem && IsWithin(root->focusedElem, e)) root->focusedElem = nullptr;
    if (focusedElem && IsWithin(focusedElem, e)) focusedElem = nullptr;
}

void XWindow::AdoptOrphans(XElement* dying) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->AdoptOrphans(dying);
        return;
    }
    if (destroying || !dying) return;
    std::vector<XSubView*> children;
    for (auto& d : dialogs) children.push_back(d.second);
    for (XSubView* c : {msgBox, keyboard, mapContrView, fuelInfo, comboList}) {
        if (c) children.push_back(c);
    }
    for (XSubView* c : closingChildren) children.push_back(c);
    for (XSubView* c : children) {
        if (c == dying) continue;
        if (c->parent && IsWithin(c->parent, dying)) {
            c->parent = this;
            c->owner = this;
        }
        if (c->opener && IsWithin(c->opener, dying)) c->opener = this;
    }
    // What a going view still waited for would answer into it: dropped.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [dying](const ModalRequest& r) { return IsWithin(r.asker, dying); }),
                  waiting.end());
}
