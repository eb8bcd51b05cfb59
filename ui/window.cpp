#include "ui/window.h"

#include <algorithm>
#include <cstdlib>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "platform/win/guid.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/message_box.h"
#include "ui/reader.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "ui/widgets/tab.h"
#include "ui/window_services.h"

namespace {

constexpr int kTitleBarHeight = 32;

ElementDesc WindowElementDesc(const WindowDesc& rec) {
    ElementDesc d;
    d.type = ELEM_WINDOW;
    d.name = rec.name ? rec.name : "";
    d.w = rec.width;
    d.h = rec.height;
    return d;
}

}  // namespace

// Light text on a dark title bar, dark text on a light one.
Int_COLOR TitleTextColor(const Int_COLOR& bar) {
    int luminance = (bar.red * 299 + bar.green * 587 + bar.blue * 114) / 1000;
    return luminance < 128 ? Int_COLOR(245, 245, 245, 1.0f) : Int_COLOR(20, 20, 20, 1.0f);
}

namespace {

// Logs a failure other than ErrorList as text 1 + where.
void LogUnknown(uint32_t code, const char* where) {
    error_log_write(code, global_get_text(1) + where);
}

}  // namespace

// ---- callback scope ----

CallbackScope::CallbackScope(XWindow* w) : root_(w ? w->TopLevel() : nullptr) {
    if (root_) ++root_->callbackDepth;
}

CallbackScope::~CallbackScope() {
    if (!root_) return;
    if (--root_->callbackDepth == 0) root_->EmptyGraveyard();
}

// ---- construction ----

XWindow::XWindow() : XElement(ElementDesc{}, nullptr, Int_RECT(), ELEM_WINDOW) { InitWindow(); }

XWindow::XWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4)
    : XWindow(rec, f1, f2, f3, f4, true, true, true) {}

XWindow::XWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7)
    : XElement(WindowElementDesc(rec), nullptr, Int_RECT(), ELEM_WINDOW), record(rec) {
    bool flags[7] = {f1, f2, f3, f4, f5, f6, f7};
    std::copy(flags, flags + 7, f);
    InitWindow();
}

XWindow::XWindow(XWindow* ownerWin, WindowDesc rec, bool f1, bool f2, bool f3, float transp,
                 uint32_t value)
    : XWindow(rec, f1, f2, f3, false, true, true, true) {
    parent = ownerWin;
    transparency = transp;
    kbExtension = value;
}

XWindow::XWindow(ElementDesc d, XWindow* parentWin, Int_RECT a, bool, bool, bool)
    : XElement(d, parentWin, a, d.type) {
    parent = parentWin;
    embedded = true;
    std::fill(f, f + 7, false);
    InitWindow();
}

void XWindow::InitWindow() {
    windowId = win::NewGuidText();
    if (!embedded) {
        windowName = record.name ? record.name : "";
        if (record.textId != 0) title = global_get_text(static_cast<int>(record.textId));
        winRect = Int_RECT(record.left, record.top, record.left + record.width,
                           record.top - record.height);
        baseWidth = record.width;
        baseHeight = record.height;
        clientRect = ComputeClient();
    }
}

XWindow::~XWindow() {
    destroying = true;
    if (handle) ui::TrackWindow(handle, false);
    if (parent && !parent->destroying) {
        XWindow* root = parent->TopLevel();
        if (root && !root->destroying) {
            root->ForgetChildWindow(this);
            root->AdoptOrphans(this);
        }
    }
    StopReader();
    DestroyChildren();
    DropRows(std::move(rows));
    ui::Shell().CloseTimer(this);
}

void XWindow::DestroyChildren() {
    EmptyGraveyard();
    std::vector<XElement*> floating;
    for (auto& d : dialogs) floating.push_back(d.second);
    dialogs.clear();
    for (XElement* e : {static_cast<XElement*>(msgBox), static_cast<XElement*>(keyboard),
                        static_cast<XElement*>(mapContrView), static_cast<XElement*>(fuelInfo),
                        static_cast<XElement*>(comboList)}) {
        if (e) floating.push_back(e);
    }
    for (XSubView* c : closingChildren) floating.push_back(c);
    closingChildren.clear();
    msgBox = keyboard = mapContrView = fuelInfo = comboList = nullptr;
    waiting.clear();
    for (XElement* e : floating) delete e;
    std::vector<XElement*> owned;
    owned.swap(elements);
    focusedElem = nullptr;
    captured = lastPressElem = nullptr;
    guardedModal = nullptr;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
    EmptyGraveyard();
}

// ---- relations ----

XWindow* XWindow::TopLevel() {
    XWindow* w = this;
    while (w->parent) w = w->parent;
    return w;
}

XWindow* XWindow::FocusOwner() {
    XWindow* w = this;
    while (w->parent && w->embedded && !w->IsFloatingView()) w = w->parent;
    return w;
}

int XWindow::GetOwnHeight() { return std::abs(winRect.top - winRect.bottom); }

Int_RECT XWindow::ComputeClient() const {
    int inset = HasFlag(kFlagFrame) ? 1 : 0;
    int top = HasFlag(kFlagTitleBar) ? winRect.top - kTitleBarHeight : winRect.top - inset;
    return Int_RECT(winRect.left + inset, top, winRect.right - inset, winRect.bottom + inset);
}

Int_RECT XWindow::CloseIconRect() const {
    return Int_RECT(winRect.right - 28, winRect.top - 4, winRect.right - 4, winRect.top - 28);
}

Int_RECT XWindow::PopOutIconRect() const {
    int right = HasFlag(kFlagCloseIcon) ? winRect.right - 32 : winRect.right - 4;
    return Int_RECT(right - 24, winRect.top - 4, right, winRect.top - 28);
}

XSubView* XWindow::ActiveDialog() const { return dialogs.empty() ? nullptr : dialogs.back().second; }

void XWindow::Bury(XElement* e) {
    XWindow* root = TopLevel();
    if (std::find(root->graveyard.begin(), root->graveyard.end(), e) == root->graveyard.end())
        root->graveyard.push_back(e);
}

void XWindow::EmptyGraveyard() {
    while (!graveyard.empty()) {
        std::vector<XElement*> dead;
        dead.swap(graveyard);
        for (XElement* e : dead) delete e;
    }
}

// ---- base hooks ----

float XWindow::OnTimer() {
    CallbackScope scope(this);
    try {
        if (closeAtTick) {
            closeAtTick = false;
            CloseNow();
            return 0.0f;
        }
        return TickBinding() ? 0.15f : 0.0f;
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2002062139, "XWindow::OnTimer(...)");
    }
    return 0.0f;
}

void XWindow::OnGameMessage(int) {}
void XWindow::OnRefreshMap() {}
void XWindow::OnCreateWindow(Int_RECT) {}
void XWindow::OnClose() {}
void XWindow::OnGetDBWhere(XString&, XString&, XString&, XString&, XString&, DataContList&) {}
bool XWindow::OnUpdateDBData(DataContList&) { return true; }
bool XWindow::OnInsertDBData(DataContList&, uint32_t&) { return true; }
bool XWindow::OnDeleteDBData(uint32_t&) { return true; }
void XWindow::OnRecordWrite(LocalDBData&, bool) {}
void XWindow::OnRecordWritten(LocalDBData&, bool) {}
void XWindow::OnRecordStored(bool) {}
bool XWindow::OnFillRows(std::vector<DBRow>&) { return false; }
void XWindow::OnRowsRead(std::vector<DBRow>&) {}
ReadBeside XWindow::OnReadBeside() { return {}; }
bool XWindow::OnCreateWebSubView(const ElementDesc&, XWindow*&, Int_RECT) { return false; }
bool XWindow::OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) { return false; }
int XWindow::OnWindowClosed(XWindow*) { return 0; }
void XWindow::OnShowMapContrView(Int_RECT, route*) {}
void XWindow::OnMapPosition(uint32_t, double, double) {}
bool XWindow::OnGetComboData(uint32_t, std::vector<ComboRow>&) { return false; }
bool XWindow::OnGetTextureData(uint32_t, std::vector<texture_info>&, XElement*) { return true; }
bool XWindow::OnGetComboDataDefault(uint32_t, std::vector<ComboRow>&, bool&) { return true; }
void XWindow::OnListNotify(XString) {}
void XWindow::OnListNotify2() {}
void XWindow::OnMapAirportSelected() {}
void XWindow::OnFlightHourChange() {}
void XWindow::OnGetMapCenter(double&, double&) {}
void XWindow::OnPictureClicked(XString) {}
void XWindow::OnGetTimeBarData(uint32_t, std::vector<TimeBarEntry>&, double&) {}
void XWindow::OnButtonClicked(XString) {}
void XWindow::OnComboSelected(XString, DataCont) {}
void XWindow::OnValueChanged(XString, DataCont) {}
void XWindow::OnSliderReleased(XString, DataCont) {}
void XWindow::OnListDblClick(XString) {}
void XWindow::OnListClicked(XString) {}
void XWindow::OnTabChanged(XString, int, int) {}
void XWindow::OnShowWindow(bool) {}
bool XWindow::OnDraw(Int_RECT) { return true; }

void XWindow::OnAnimate() {
    if (shownBalance == targetBalance) return;
    double diff = targetBalance - shownBalance;
    if (std::abs(diff) <= 0.01) {
        shownBalance = targetBalance;
    } else {
        shownBalance += diff * 0.1;
    }
    ShowAccountValue();
}

bool XWindow::OnQueryClose(bool&) { return false; }
void XWindow::OnElementsCreated() {}
void XWindow::OnPreCreateWindow() {}
void XWindow::OnPreCreateDone() {}
void XWindow::OnSelectionChanged(int32_t) {}
void XWindow::OnModalWinRet(DataCont, bool) {}
void XWindow::OnWindowClick(int, int) {}
Int_RECT XWindow::CalcDialogRect(Int_RECT) { return Int_RECT(); }

void XWindow::OnMessageBoxRet(int answer, DataCont v, int msgId) {
    if (msgId == 1300 && answer == 6) {
        ConfirmDelete(v);
        return;
    }
    if (msgId == 1400 && answer == 6) {
        if (auto* box = dynamic_cast<XMessageBox*>(TopLevel()->msgBox)) box->DetachOwner();
        RequestClose(false);
    }
}

// ---- creation ----

XPLMWindowID XWindow::CreateXPLMWindow() {
    Int_RECT geo;
    handle = ui::Shell().CreateSimWindow(record, geo, &minW, &minH);
    record.simWindow = handle;
    if (!handle) return nullptr;
    ui::TrackWindow(handle, true);
    winRect = geo;
    baseWidth = std::abs(geo.right - geo.left);
    baseHeight = std::abs(geo.top - geo.bottom);
    clientRect = ComputeClient();
    OnCreateWindow(clientRect);
    ui::Shell().SetWindowTimer(this);
    return handle;
}

void XWindow::CreateElements(Int_RECT a, ElementDesc* table, const SubElementDesc* sub,
                             int parentId, bool nested) {
    if (!table) throw ErrorList(1912112230, "Element-Struktur ist NULL!");
    CreateWalk(a, table, sub, parentId, nested, static_cast<size_t>(-1));
}

void XWindow::CreateElements(Int_RECT a, std::vector<ElementDesc>& table,
                             const SubElementDesc* sub, int parentId, bool nested) {
    CreateWalk(a, table.data(), sub, parentId, nested, table.size());
}

void XWindow::CreateWalk(Int_RECT a, ElementDesc* table, const SubElementDesc* sub, int parentId,
                         bool nested, size_t count) {
    try {
        for (size_t i = 0; i < count && table[i].end != nullptr; ++i) {
            ElementDesc& rec = table[i];
            if (rec.parent != parentId) continue;
            int t = rec.type;
            if (t == ELEM_BUTTON && rec.style >= 200 && rec.style <= 204) rec.textId = 0;
            if (t == ELEM_UNDEF || t == ELEM_COMBO_LIST || (t >= 15 && t <= 20) || t > 37) continue;

            bool subView = t == ELEM_SUBVIEW || t == ELEM_FIXED_SUBVIEW ||
                           t == ELEM_BOTTOM_SUBVIEW || t == ELEM_WEB_SUBVIEW;
            if (subView) {
                XWindow* sv = nullptr;
                bool made = t == ELEM_WEB_SUBVIEW ? OnCreateWebSubView(rec, sv, a)
                                                  : OnCreateSubView(rec, sv, a);
                if (!made || !sv) {
                    sv = nullptr;
                    if (t == ELEM_WEB_SUBVIEW) {
                        if (auto fw = FindWebSubViewFactory()) sv = fw(rec, this, a);
                    }
                    if (!sv) sv = new XSubView(rec, this, a, false, false, false);
                }
                if (IsFloatingView() && t != ELEM_WEB_SUBVIEW) sv->overlay = true;
                sv->CreateElements(sv->rect, table, sub, rec.id, false);
                elements.push_back(sv);
                continue;
            }

            bool needsSub = t == ELEM_TAB || t == ELEM_LIST || t == ELEM_FIXED_LIST ||
                            t == ELEM_MULTI_LIST;
            if (needsSub && !sub) {
                error_log_write(1912112231, "Sub-Element-Struktur ist NULL!");
                return;
            }
            XElement* e = BuildElement(rec, this, a);
            if (IsFloatingView()) e->overlay = true;
            if (needsSub) {
                for (size_t j = 0; sub[j].end != nullptr; ++j) {
                    if (sub[j].owner == rec.id) e->AddSubElement(sub[j]);
                }
            }
            if (t == ELEM_TAB) {
                OnTabChanged(e->name, 1, 0);
                Int_RECT pageArea = a;
                if (auto* tab = dynamic_cast<XTab*>(e)) {
                    Int_RECT tabArea(a.left, a.top - 1, a.right, a.bottom + 1);
                    tab->PlaceIn(tabArea);
                    pageArea = tab->PageArea();
                }
                CreateWalk(pageArea, table, sub, rec.id, true, count);
            }
            elements.push_back(e);
        }
        if (!nested) OnElementsCreated();
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(191111706, "CreateElements(...)");
    }
}

// ---- drawing ----

bool XWindow::Render(Int_RECT& out, bool fontsChanged) {
    if (closing) return false;
    CallbackScope scope(this);
    try {
        if (fontsChanged) {
            MarkRemeasure(this);
            ClearWrappedLineCache();
        }
        if (handle) winRect = ui::GetWindowGeometry(handle);
        clientRect = ComputeClient();
        // A dialog that went without closing (deleted) frees the way too.
        if (!waiting.empty()) OpenWaitingModals();
        G_WRAPPER::SetCurrentTextLayer(DrawLayer::Main);
        DrawFrame();
        OnAnimate();
        if (OnDraw(clientRect)) {
            if (!firstDrawDone) {
                firstDrawDone = true;
                OnPreCreateWindow();
                for (size_t i = 0; i < elements.size(); ++i) elements[i]->OnPreCreate();
                OnPreCreateDone();
            }
            DrawElements(clientRect);
            if (mapContrView) DrawFloating(mapContrView, mapContrView->CalcDialogRect(clientRect));
            if (fuelInfo) DrawFloating(fuelInfo, fuelInfo->CalcDialogRect(clientRect));
            for (size_t i = 0; i < dialogs.size(); ++i) {
                XSubView* d = dialogs[i].second;
                DrawFloating(d, d->CalcDialogRect(clientRect));
            }
            if (keyboard) DrawFloating(keyboard, keyboard->CalcDialogRect(clientRect));
            if (msgBox) DrawFloating(msgBox, BoxRect(msgBox, clientRect));
            if (comboList) DrawFloating(comboList, comboList->CalcDialogRect(clientRect));
        }
        out = winRect;
        return true;
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311544, "Render(...)");
    }
    out = winRect;
    return true;
}

void XWindow::MarkRemeasure(XWindow* w) {
    w->remeasure = true;
    for (XElement* e : w->elements) {
        e->remeasure = true;
        if (auto* sub = dynamic_cast<XWindow*>(e)) MarkRemeasure(sub);
    }
    for (auto& d : w->dialogs) MarkRemeasure(d.second);
    for (XWindow* c : {static_cast<XWindow*>(w->msgBox), static_cast<XWindow*>(w->keyboard),
                       static_cast<XWindow*>(w->mapContrView), static_cast<XWindow*>(w->fuelInfo)}) {
        if (c) MarkRemeasure(c);
    }
}

void XWindow::DrawFrame() {
    if (HasFlag(kFlagFrame)) {
        Int_COLOR back = GetColorWindowBack();
        back.alpha = static_cast<float>(back.alpha * transparency);
        G_WRAPPER::FillRect(winRect, back);
        if (HasFlag(kFlagClientBack)) {
            Int_COLOR client = GetColorClientBack();
            client.alpha = static_cast<float>(client.alpha * transparency);
            G_WRAPPER::FillRect(clientRect, client);
        }
    }
    if (HasFlag(kFlagTitleBar)) {
        Int_RECT bar(winRect.left, winRect.top, winRect.right, winRect.top - kTitleBarHeight);
        G_WRAPPER::FillRect(bar, GetColorTitleBar());
        Int_RECT textRect(bar.left + 8, bar.top, bar.right - 64, bar.bottom);
        G_WRAPPER::DrawText(title, textRect, TitleTextColor(GetColorTitleBar()), ALIGN_LEFT, false,
                            true, 1, true, 0);
        if (HasFlag(kFlagCloseIcon)) {
            if (closeIconTex < 1) {
                closeIconTex = G_WRAPPER::GetTexture(global_get_textures_path() + "close_icon.png");
            }
            G_WRAPPER::DrawTexture(CloseIconRect(), closeIconTex, false, true);
        }
        if (HasFlag(kFlagPopOutIcon)) {
            if (popOutIconTex < 1) {
                popOutIconTex = G_WRAPPER::GetTexture(global_get_textures_path() + "popout.png");
            }
            G_WRAPPER::DrawTexture(PopOutIconRect(), popOutIconTex, false, true);
        }
        G_WRAPPER::DrawLine(bar.left, bar.bottom, bar.right, bar.bottom, GetColorAccentLine(), 1);
    }
    // Notice marks of the invoice pages, at most every 5 s.
    int64_t now = zclock::SteadyNs();
    if (now - lastMarkNs >= 5'000'000'000LL || lastMarkNs == 0) {
        lastMarkNs = now;
        bool ek = ui::Game().NotifyEK();
        bool re = ui::Game().NotifyRE();
        if (ek || re) {
            for (XElement* e : elements) {
                auto* tab = dynamic_cast<XTab*>(e);
                if (!tab || tab->desc.id != 20) continue;
                if (ek) tab->MarkPurchasePage();
                if (re) tab->MarkSalesPage();
            }
        }
    }
}

void XWindow::DrawElements(Int_RECT client) {
    bool top = IsTopLevel();
    int ownId = top ? 0 : desc.id;
    for (size_t i = 0; i < elements.size(); ++i) {
        XElement* e = elements[i];
        if (!e->visible || e->desc.parent != ownId) continue;
        Int_RECT a = client;
        if (top) {
            if (e->desc.type == ELEM_TAB) {
                a.top -= 1;
                a.bottom += 1;
            } else {
                a = Int_RECT(client.left + 2, client.top - 2, client.right - 2, client.bottom + 2);
            }
        }
        G_WRAPPER::SetCurrentTextLayer(e->overlay ? DrawLayer::Overlay : DrawLayer::Main);
        e->Draw(a);
    }
}

Int_RECT XWindow::BoxRect(XSubView* box, Int_RECT client) {
    if (auto* mb = dynamic_cast<XMessageBox*>(box)) return mb->CalcBoxRect(client);
    return box->CalcDialogRect(client);
}

void XWindow::DrawFloating(XWindow* child, Int_RECT r) {
    auto* sv = dynamic_cast<XSubView*>(child);
    if (!sv) return;
    G_WRAPPER::SetCurrentTextLayer(DrawLayer::Overlay);
    sv->DrawAt(r);
}

// ---- closing ----

void XWindow::RequestClose(bool deferred) {
    if (parent) {
        XWindow* root = TopLevel();
        root->ForgetChildWindow(this);
        if (deferred) {
            if (auto* sv = dynamic_cast<XSubView*>(this)) root->closingChildren.push_back(sv);
        }
    }
    if (deferred) {
        closeAtTick = true;
        ui::Shell().SetWindowTimer(this);
    } else {
        CloseNow();
    }
}

void XWindow::CloseNow() {
    if (!onCloseDone) {
        onCloseDone = true;
        OnClose();
    }
    if (!handle || !ui::Shell().CloseSimWindow(handle)) PrepareDestroy();
}

bool XWindow::PrepareDestroy() {
    closing = true;
    if (handle) ui::TrackWindow(handle, false);
    handle = nullptr;
    record.simWindow = nullptr;
    ui::Shell().CloseTimer(this);
    waiting.clear();
    bool queued = !(reading && !reader.joinable());
    StopReader();
    return queued;
}

void XWindow::CloseOtherWindows() {
    ui::Shell().CloseAllExcept(handle);
}

// ---- other operations ----

void XWindow::SetWindowRect(int x, int y, int w, int h, bool flag) {
    if (embedded) {
        desc.x = x;
        desc.y = y;
        desc.w = w;
        desc.h = h;
    } else {
        record.left = x;
        record.top = y;
        record.width = w;
        record.height = h;
        record.rectFlag = flag ? 1 : 0;
    }
}

Int_RECT XWindow::GetWindowRect() {
    if (embedded) return Int_RECT(desc.x, desc.y, desc.x + desc.w, desc.y - desc.h);
    return Int_RECT(record.left, record.top, record.left + record.width,
                    record.top - record.height);
}

void XWindow::SetWindowTitle(XString t) {
    title = t;
    if (IsTopLevel() && handle) XPLMSetWindowTitle(handle, title.c_str());
}

void XWindow::SetVisible(bool hide) {
    if (handle) XPLMSetWindowIsVisible(handle, hide ? 0 : 1);
    OnShowWindow(!hide);
}

void XWindow::BringToFront() {
    if (handle && !ui::IsWindowInFront(handle)) XPLMBringWindowToFront(handle);
}

bool XWindow::IsMouseInside() {
    Int_POINT p = ui::GetMousePosition();
    return winRect.IsInside(p) && ui::IsWindowOnTopAt(handle, p);
}

int XWindow::GetRootWidth() {
    XWindow* root = TopLevel();
    if (root->handle && ui::IsPoppedOut(root->handle)) return root->baseWidth;
    return std::abs(root->winRect.right - root->winRect.left);
}

int XWindow::GetRootBaseWidth() { return TopLevel()->baseWidth; }

void XWindow::RefreshActIcao() {
    actIcao = ui::Game().ActIcao();
    icaoCounter = 0;
}

void XWindow::OnBalanceChange(double b) {
    targetBalance = b;
    if (balanceJumps) {
        balanceJumps = false;
        shownBalance = b;
        ShowAccountValue();
        return;
    }
    if (!FindElement("konto_value")) return;
    ShowAccountValue();
    ui::PlayUiSound("coins.wav");
}

void XWindow::ShowAccountValue() {
    XElement* e = FindElement("konto_value");
    if (!e) return;
    XString text = ui::Game().AccountValueText(shownBalance);
    if (text.empty()) return;
    // The text is finished, currency and all: the element's amount tag
    // ("[waeh]") would read it as a number, that is as 0.
    const DataCont shown(text);
    e->value = shown;
    e->SetDBValue(shown, "");
    e->SetItemValue("", shown);
}

void XWindow::OnAccountChange() {
    balanceJumps = true;
    // Rows read (or being read) for the old company are read again for the
    // new one; a window that has read nothing yet reads when it is asked to.
    if (!binding.from.empty() && (busy || !rows.empty())) {
        DataContList params;
        if (GetDBData(params).find("@account@") != XString::npos) ReloadReplacingRead();
    }
    for (XElement* e : elements)
        if (auto* inner = dynamic_cast<XWindow*>(e)) inner->OnAccountChange();
}

void XWindow::GrowWindow(int l, int t, int r, int b) {
    XWindow* root = TopLevel();
    if (l == 0 && t == 0 && r == 0 && b == 0) return;
    Int_RECT g = root->winRect;
    g.left -= l;
    g.top += t;
    g.right += r;
    g.bottom -= b;
    root->winRect = g;
    root->clientRect = root->ComputeClient();
    if (root->handle) ui::SetWindowGeometry(root->handle, g);
}
