// Floating children of the top-level window: modal dialogs, message boxes,
// the on-screen keyboard and the map pop-ups.
#include <algorithm>

#include "ui/message_box.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

int Width(const Int_RECT& r) { return std::abs(r.right - r.left); }
int Height(const Int_RECT& r) { return std::abs(r.top - r.bottom); }

// How far the window grows on each side to hold W x H: the excess split
// evenly left and right, and above and below (or all of it below).
Int_RECT GrowthToHold(int W, int H, const Int_RECT& client, bool allBelow) {
    Int_RECT g;
    if (W > Width(client)) {
        int d = W - Width(client);
        g.left = d / 2;
        g.right = d - g.left;
    }
    if (H > Height(client)) {
        int d = H - Height(client);
        g.top = allBelow ? 0 : d / 2;
        g.bottom = d - g.top;
    }
    return g;
}

}  // namespace

void XWindow::OpenModalWindow(XString typeName, XWindow* ownerWin, ModalResultCallback cb,
                              DataCont v1, DataCont v2, DataCont v3, DataCont v4, DataCont v5) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->OpenModalWindow(typeName, ownerWin ? ownerWin : this, std::move(cb), v1, v2, v3, v4,
                              v5);
        return;
    }
    if (closing || typeName.empty()) return;
    for (auto& d : dialogs) {
        if (d.first == typeName) return;
    }
    for (auto& w : waiting) {
        if (w.type == typeName) return;
    }
    if (!FindModalFactory(typeName)) return;
    XWindow* op = ownerWin ? ownerWin : this;
    DataCont values[5] = {v1, v2, v3, v4, v5};
    if (MayOpenModal(op)) {
        BuildDialog(typeName, op, std::move(cb), values);
        return;
    }
    ModalRequest req;
    req.asker = op;
    req.type = typeName;
    req.cb = std::move(cb);
    std::copy(values, values + 5, req.values);
    waiting.push_back(std::move(req));
}

void XWindow::BuildDialog(const XString& typeName, XWindow* op, ModalResultCallback cb,
                          DataCont* values) {
    ModalFactory factory = FindModalFactory(typeName);
    if (!factory) return;
    XSubView* dlg = factory(op, clientRect, std::move(cb), values);
    if (!dlg) return;
    dlg->link = XSubView::Link::Dialog;
    dlg->opener = op;

    Int_RECT size = dlg->GetWindowRect();
    Int_RECT g = GrowthToHold(Width(size), Height(size), clientRect, typeName == "ResultView");
    if (!g.IsEmpty()) {
        GrowWindow(g.left, g.top, g.right, g.bottom);
        // Centre it in the grown area on its first placement.
        dlg->ClearOffsets();
    }
    dialogs.push_back({typeName, dlg});
    GuardNewModal(dlg);
}

// ---- waiting modal children ----

XSubView* XWindow::ShownModal() const { return msgBox ? msgBox : ActiveDialog(); }

bool XWindow::MayOpenModal(XWindow* asker) const {
    XSubView* shown = ShownModal();
    return !shown || IsWithin(asker, shown);
}

size_t XWindow::QueuedMessageBoxes() const {
    return static_cast<size_t>(
        std::count_if(waiting.begin(), waiting.end(), [](const ModalRequest& r) { return r.IsBox(); }));
}

size_t XWindow::WaitingDialogs() const { return waiting.size() - QueuedMessageBoxes(); }

void XWindow::OpenWaitingModals() {
    XWindow* root = TopLevel();
    if (root != this) {
        root->OpenWaitingModals();
        return;
    }
    while (!closing && !destroying) {
        auto it = std::find_if(waiting.begin(), waiting.end(), [this](const ModalRequest& r) {
            return MayOpenModal(r.asker) && !(r.IsBox() && msgBox);
        });
        if (it == waiting.end()) return;
        ModalRequest req = std::move(*it);
        waiting.erase(it);
        if (req.IsBox()) {
            OpenBox(std::move(req.box));
        } else {
            BuildDialog(req.type, req.asker, std::move(req.cb), req.values);
        }
    }
}

// ---- message boxes ----

void XWindow::AttachBox(XSubView* box) {
    box->link = XSubView::Link::MessageBox;
    box->opener = this;
    msgBox = box;
    GuardNewModal(box);
    auto* mb = dynamic_cast<XMessageBox*>(box);
    int W = mb ? mb->Width() : Width(box->GetWindowRect());
    int H = mb ? mb->DrawnHeight() : Height(box->GetWindowRect());
    Int_RECT g = GrowthToHold(W, H, clientRect, false);
    if (!g.IsEmpty()) {
        GrowWindow(g.left, g.top, g.right, g.bottom);
        msgBoxGrowth.left += g.left;
        msgBoxGrowth.top += g.top;
        msgBoxGrowth.right += g.right;
        msgBoxGrowth.bottom += g.bottom;
        if (mb) mb->ResetPlacement();
    }
}

// A question when it carries an id, else a notice.
void XWindow::OpenBox(MessageBoxRequest req) {
    if (req.msgId >= 1) {
        AttachBox(new XMessageBox(req.msgId, req.value, req.title, req.text, this, clientRect,
                                  std::move(req.cb), req.flag));
    } else {
        AttachBox(new XMessageBox(req.value, req.title, req.text, this, clientRect,
                                  std::move(req.cb), req.flag));
    }
}

void XWindow::ShowMessageBox(DataCont v, XString t, XString text, MsgBoxCallback cb, bool flag) {
    TopLevel()->RequestBox(this, MessageBoxRequest{0, v, t, text, std::move(cb), flag});
}

void XWindow::ShowMessageBoxWithId(uint32_t msgId, DataCont v, XString t, XString text,
                                   MsgBoxCallback cb, bool flag) {
    TopLevel()->RequestBox(this, MessageBoxRequest{msgId, v, t, text, std::move(cb), flag});
}

void XWindow::RequestBox(XWindow* asker, MessageBoxRequest req) {
    if (closing) return;
    const bool question = req.msgId >= 1;
    // A box asked again while it is open is shown once until answered: a
    // question by its id, a notice by its title and text (a window that asks
    // on every update queues no copy to open after the answer).
    if (auto* open = dynamic_cast<XMessageBox*>(msgBox)) {
        if (question ? open->MsgId() == req.msgId
                     : open->MsgId() < 1 && open->Title() == req.title && open->Text() == req.text)
            return;
    }
    if (!msgBox && MayOpenModal(asker)) {
        OpenBox(std::move(req));
        return;
    }
    for (auto& w : waiting) {
        if (!w.IsBox()) continue;
        const bool same = question ? w.box.msgId == req.msgId && w.box.title == req.title
                                   : w.box.title == req.title && w.box.text == req.text;
        if (same) return;
    }
    ModalRequest r;
    r.asker = asker;
    r.box = std::move(req);
    waiting.push_back(std::move(r));
}

void XWindow::OnMessageBoxClosed(uint32_t, XSubView* box) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->OnMessageBoxClosed(0, box);
        return;
    }
    if (msgBox == box) msgBox = nullptr;
    if (!msgBoxGrowth.IsEmpty() && dialogs.empty()) {
        GrowWindow(-msgBoxGrowth.left, -msgBoxGrowth.top, -msgBoxGrowth.right,
                   -msgBoxGrowth.bottom);
        msgBoxGrowth = Int_RECT();
    }
    if (closing) {
        waiting.clear();
        return;
    }
    OpenWaitingModals();
}

// ---- on-screen keyboard ----

namespace {

// Grows the root by the keyboard's overhang and remembers it.
Int_RECT Overhang(Int_RECT client, Int_RECT kb) {
    return Int_RECT(std::max(0, client.left - kb.left), 0, std::max(0, kb.right - client.right),
                    std::max(0, client.bottom - kb.bottom));
}

}  // namespace

void XWindow::AttachKeyboard(XSubView* kb, XWindow* opener, bool notepad) {
    kb->link = XSubView::Link::Keyboard;
    kb->opener = opener;
    keyboard = kb;
    kb->rect = kb->CalcDialogRect(clientRect);
    Int_RECT over = Overhang(clientRect, kb->rect);
    GrowWindow(over.left, 0, over.right, over.bottom);
    kbGrowth = over;
    kbNotepad = notepad;
    kbGrown = true;
}

void XWindow::OpenKeyboardByName(XString n, XWindow* ownerWin, ModalResultCallback cb,
                                 XElement* target) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->OpenKeyboardByName(n, ownerWin, std::move(cb), target);
        return;
    }
    if (!ui::GetShowVrKeyboard() || n != "Keyboard" || closing) return;
    if (keyboard) keyboard->RequestClose(false);
    KeyboardFactory factory = FindKeyboardFactory();
    if (!factory) return;
    bool notepad = windowName == "Notepad";
    XSubView* kb =
        factory(ownerWin ? ownerWin : this, clientRect, 0, std::move(cb), target, notepad, false);
    if (!kb) return;
    AttachKeyboard(kb, ownerWin ? ownerWin : this, notepad);
}

void XWindow::OpenScreenKeyboard(XWindow* ownerWin, int offset, ModalResultCallback cb,
                                 XElement* target) {
    // A memo's keyboard, too, is held by the top-level window, not by the
    // memo's own sub-view: only the top-level window grows for it and gives
    // the space back (ShrinkAfterKeyboard), and the "Notepad" check and the
    // one-keyboard-at-a-time rule then hold for every memo of the window.
    XWindow* root = TopLevel();
    if (root != this) {
        root->OpenScreenKeyboard(ownerWin, offset, std::move(cb), target);
        return;
    }
    if (!ui::GetShowVrKeyboard() || closing) return;
    bool notepad = windowName == "Notepad";
    if (notepad) {
        if (keyboard) return;
        GrowWindow(0, 0, 0, 265);
    } else if (keyboard) {
        keyboard->RequestClose(false);
    }
    KeyboardFactory factory = FindKeyboardFactory();
    if (!factory) return;
    XSubView* kb = factory(ownerWin ? ownerWin : this, clientRect, offset, std::move(cb), target,
                           notepad, true);
    if (!kb) return;
    AttachKeyboard(kb, ownerWin ? ownerWin : this, notepad);
}

void XWindow::ShrinkAfterKeyboard() {
    XWindow* root = TopLevel();
    if (root != this) {
        root->ShrinkAfterKeyboard();
        return;
    }
    if (!kbGrown) return;
    int bottom = kbNotepad ? 265 : kbGrowth.bottom;
    GrowWindow(-kbGrowth.left, 0, -kbGrowth.right, -bottom);
    kbGrowth = Int_RECT();
    kbNotepad = false;
    kbGrown = false;
}

// ---- map pop-ups ----

void XWindow::OpenMapContrView(XString typeName, XWindow* ownerWin, Int_RECT a, const route& r) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->OpenMapContrView(typeName, ownerWin, a, r);
        return;
    }
    CloseModalWindow();
    if (typeName != "MapContrView" || closing) return;
    MapContrFactory factory = FindMapContrFactory();
    if (!factory) return;
    XSubView* v = factory(ownerWin ? ownerWin : this, a, r);
    if (!v) return;
    v->link = XSubView::Link::MapPopup;
    v->opener = ownerWin ? ownerWin : this;
    mapContrView = v;
}

void XWindow::CloseModalWindow() {
    XWindow* root = TopLevel();
    if (root != this) {
        root->CloseModalWindow();
        return;
    }
    if (!mapContrView) return;
    XSubView* v = mapContrView;
    mapContrView = nullptr;
    if (focusedElem) {
        XElement* e = focusedElem;
        focusedElem = nullptr;
        e->KillFocus();
    }
    v->CloseNow();
}

XWindow* XWindow::OpenMapFuelInfo(XString typeName, XWindow* parentWin, Int_RECT a, DataCont v) {
    XWindow* root = TopLevel();
    if (root != this) return root->OpenMapFuelInfo(typeName, parentWin, a, v);
    if (fuelInfo) {
        XSubView* old = fuelInfo;
        fuelInfo = nullptr;
        old->CloseNow();
    }
    if (typeName != "XMapFuelInfo" || closing) return nullptr;
    FuelInfoFactory factory = FindFuelInfoFactory();
    if (!factory) return nullptr;
    XSubView* view = factory(parentWin ? parentWin : this, a, v.GetInt());
    if (!view) return nullptr;
    view->link = XSubView::Link::FuelInfo;
    view->opener = parentWin ? parentWin : this;
    fuelInfo = view;
    return view;
}

void XWindow::CloseMapFuelInfo(XString typeName) {
    XWindow* root = TopLevel();
    if (root != this) {
        root->CloseMapFuelInfo(typeName);
        return;
    }
    if (typeName != "XMapFuelInfo" || !fuelInfo) return;
    XSubView* v = fuelInfo;
    fuelInfo = nullptr;
    v->CloseNow();
}

void XWindow::ClearMapFuelInfoLink() { TopLevel()->fuelInfo = nullptr; }
