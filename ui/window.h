// Base of every top-level window and, through XSubView, of every view and
// dialog: element list, drawing, input dispatch, floating children, closing.
#pragma once

#include <atomic>
#include <deque>
#include <optional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "XPLMDisplay.h"
#include "core/datacontlist.h"
#include "database/db_row.h"
#include "ui/binding.h"
#include "ui/element.h"
#include "ui/window_desc.h"

class LocalDBData;
class XSubView;
class XList;

// A dialog (type set) or message box (type empty) asked for while another
// modal child of the same window is on show.
struct ModalRequest {
    XWindow* asker = nullptr;  // the window the child belongs to
    XString type;
    ModalResultCallback cb;
    DataCont values[5];
    MessageBoxRequest box;
    bool IsBox() const { return type.empty(); }
};

// The numbered flags f1 ... f7 of a top-level window (f[0] ... f[6]).
enum WindowFlag : int {
    kFlagFrame = 0,       // f1: window background; the client area is inset by 1 px
    kFlagTitleBar = 1,    // f2: title bar
    kFlagCloseIcon = 2,   // f3: close icon in the title bar
    kFlagPopOutIcon = 3,  // f4: pop-out icon in the title bar
    kFlag5 = 4,           // f5: kept, not read by the toolkit
    kFlagClientBack = 5,  // f6: client area background (with f1)
    kFlagAskOnClose = 6,  // f7: the close icon asks before closing
};

class XWindow : public XElement {
public:
    XWindow();
    // f1 ... f7: see WindowFlag; f5 ... f7 are true here.
    XWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4);
    XWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7);
    // A child top-level window: f1 ... f3 as above, f4 false.
    XWindow(XWindow* owner, WindowDesc rec, bool f1, bool f2, bool f3, float transparency,
            uint32_t value);
    // An embedded window (sub-view); a, b and c are not used, every flag is false.
    XWindow(ElementDesc desc, XWindow* parent, Int_RECT area, bool a, bool b, bool c);
    ~XWindow() override;

    // ---- hooks, in slot order ----
    virtual float OnTimer();
    virtual void OnGameMessage(int code);
    virtual void OnRefreshMap();
    virtual void OnCreateWindow(Int_RECT area);
    virtual void OnClose();
    // The query parts (each with its keyword when not empty) and the values
    // bound to the "?" an override adds.
    virtual void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order,
                              XString& group, DataContList& params);
    virtual bool OnCreateWebSubView(const ElementDesc& d, XWindow*& out, Int_RECT area);
    virtual bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area);
    virtual int OnWindowClosed(XWindow* child);
    virtual void OnShowMapContrView(Int_RECT anchor, route* r);
    virtual void OnMapPosition(uint32_t rangeKm, double lat, double lon);
    virtual bool OnUpdateDBData(DataContList& values);
    virtual bool OnInsertDBData(DataContList& values, uint32_t& newKey);
    virtual bool OnDeleteDBData(uint32_t& key);
    // A record write of the standard buttons (an insert when inserting, else
    // an update), on its connection in its transaction before its statement:
    // what runs here is stored with the record or not at all. Throws
    // ErrorList to refuse the write.
    virtual void OnRecordWrite(LocalDBData& db, bool inserting);
    // The same after the record's statement, still in its unit of work.
    virtual void OnRecordWritten(LocalDBData& db, bool inserting);
    // The record write of the standard buttons was stored.
    virtual void OnRecordStored(bool inserted);
    virtual bool OnFillRows(std::vector<DBRow>& rows);
    // The rows a read delivered, before the lists show them (a window whose
    // rows come from outside makes them printable here).
    virtual void OnRowsRead(std::vector<DBRow>& rows);
    virtual bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items);
    virtual bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out,
                                  XElement* requester);
    virtual bool OnGetComboDataDefault(uint32_t elementId, std::vector<ComboRow>& items,
                                       bool& flag);
    virtual void OnListNotify(XString s);
    virtual void OnListNotify2();  // no caller in the toolkit
    virtual void OnMapAirportSelected();
    virtual void OnFlightHourChange();
    virtual void OnGetMapCenter(double& lat, double& lon);
    virtual void OnPictureClicked(XString name);
    virtual void OnGetTimeBarData(uint32_t elementId, std::vector<TimeBarEntry>& entries,
                                  double& minutes);
    virtual void OnButtonClicked(XString name);
    virtual void OnComboSelected(XString name, DataCont v);
    virtual void OnValueChanged(XString name, DataCont v);
    virtual void OnSliderReleased(XString name, DataCont v);
    virtual void OnListDblClick(XString listName);
    virtual void OnListClicked(XString listName);
    virtual void OnTabChanged(XString tab, int newPage, int oldPage);
    virtual void OnShowWindow(bool shown);
    virtual bool OnDraw(Int_RECT client);
    virtual void OnAnimate();
    virtual bool OnQueryClose(bool& mayClose);
    virtual void OnElementsCreated();
    virtual void OnPreCreateWindow();
    virtual void OnPreCreateDone();
    virtual void OnSelectionChanged(int32_t rowIndex);
    virtual void OnMessageBoxClosed(uint32_t msgId, XSubView* box);
    virtual void OnMessageBoxRet(int answer, DataCont v, int msgId);
    virtual void OnModalWinRet(DataCont v, bool ok);
    virtual void OnWindowClick(int x, int y);
    virtual void CloseNow();
    virtual Int_RECT CalcDialogRect(Int_RECT area);
    // Release of a standard record button (styles 200-204); the data
    // binding runs the record operation.
    virtual void OnStandardButton(int style);
    // Reads to run beside each load's query on its reader thread; made on
    // the main thread when the load starts. Empty: none.
    virtual ReadBeside OnReadBeside();
    // Starts the reader of a load; server-backed windows read elsewhere.
    virtual bool StartReadThread(XString sql, DataContList params);

    // XElement slots that act by name on this window's elements.
    void SetElementDisabled(XString name, bool d) override;
    void SetItemColor(XString item, Int_COLOR c) override;
    void ResetItemColor(XString item) override;
    Int_RECT GetWindowRect() override;

    // ---- creation ----
    XPLMWindowID CreateXPLMWindow();
    void CreateElements(Int_RECT area, ElementDesc* table, const SubElementDesc* sub,
                        int parentId, bool nested);
    void CreateElements(Int_RECT area, std::vector<ElementDesc>& table,
                        const SubElementDesc* sub, int parentId, bool nested);

    // ---- per frame ----
    bool Render(Int_RECT& out, bool fontsChanged);
    void DrawFrame();
    void DrawElements(Int_RECT client);

    // ---- input ----
    int HandleLMouseButt(int x, int y, int status, void* refcon);
    void HandleRMouseButt(int x, int y, int status, void* refcon);
    int HandleMouseWheel(int x, int y, int axis, int clicks);
    void HandleKey(char key, int mods, char vkey, void* refcon, int losingFocus, bool held);
    void ReleaseFocus();

    // ---- closing ----
    void RequestClose(bool deferred);
    bool PrepareDestroy();
    void CloseOtherWindows();

    // ---- elements by name ----
    XElement* FindElement(const XString& name, bool parts = false);
    DataCont GetElementValue(XString name);
    void SetElementValue(XString name, DataCont v, XString suffix = "");
    void SetElementText(XString name, XString text);
    void ShowElement(XString name, bool visible);
    void SetElementInfoText(XString name, XString title, XString text);
    void SetElementTextColor(XString name, Int_COLOR c);
    void ResetElementTextColor(XString name);
    void SetElementBackColor(XString name, Int_COLOR c);
    void ResetElementBackColor(XString name);
    void SetElementFillColor(XString name, Int_COLOR c);
    void SetLoadBarValue(XString name, double v);
    void SetElementLoadValue(XString name, DataCont v, XString text, bool filled = false);
    void SetBarIcon(XString name, XString path);
    void SetElementBarStyle(XString name, int style);
    void RefreshElementFlightHours(XString name);
    void RefreshElement(XString name);
    void AddRatingStar(XString name, double v);
    void AddElementRating(XString name, double v) { AddRatingStar(name, v); }
    void ClearRatingStars(XString name);
    void ClearElementRatings(XString name) { ClearRatingStars(name); }
    void ReloadTimeBar(XString name);
    void ReloadElementTimeBar(XString name) { ReloadTimeBar(name); }
    void SetTimeBarSelection(XString name, uint32_t id);
    void SelectTimeBarEntry(XString name, uint32_t id) { SetTimeBarSelection(name, id); }
    void SetSliderText(XString name, XString text);
    void SetEditUpperCase(XString name, bool on);
    // Most characters typing and pasting may put into an edit (0: no limit).
    void SetEditMaxLength(XString name, size_t chars);
    void SetEditMaxBytes(XString name, size_t bytes);
    void SetElementAlpha(XString name, double a);
    void SetElementMemoColor(XString name, Int_COLOR c);
    void SetElementMemoInt(XString name, int v);
    void SetMemoLayoutFlag(XString name, bool on);
    void ScrollElementToEnd(XString name);
    void AppendElementLines(XString name, const std::vector<ChatEntry>& lines);
    void SetElementChatColor(XString name, Int_COLOR c);
    void SetElementChatColor2(XString name, Int_COLOR c);
    void SetButtonProgress(XString name, double p);
    void SetButtonProgressMode(XString name, bool on);
    void SetButtonFrameless(XString name, bool on);
    void SetButtonFramed(XString name, bool on) { SetButtonFrameless(name, on); }
    void SetTabListOffset(XString name, int offset);
    void SetTabOffset(XString name, int offset) { SetTabListOffset(name, offset); }
    void SelectTabPage(XString name, int page);
    void SetListColorMode(XString name, bool on);
    void SetListColumnFlag(XString name, XString column, bool on);
    void MarkElementKept(XString name);
    // Replaces the row colours of the window's first list.
    void SetRowColor2(std::vector<int> ids, XString column, Int_COLOR c);
    void ClearRowColors() override;

    // ---- data binding (ui/binding*.cpp) ----
    void SetDBBinding(DB_TYPE db, XString select, XString from, XString where = "",
                      XString order = "", XString group = "", XString sixth = "");
    void SetUpdateTarget(XString table, XString keyColumn);
    XString GetDBData(DataContList& params);
    // flags: the callers' value, kept; every finished load refills the lists.
    int LoadDBData(bool keepSelection = false, int flags = 1);
    // Loads again for an owner's changed selection: a read still running
    // was asked for with the previous one and gives way (LoadDBData alone
    // drops a load asked for during a read).
    int ReloadReplacingRead();
    // Loads again, replacing a read under way, and then selects the record
    // whose keyColumn holds the current record's key (or keyValue, when it
    // is given) wherever it now stands; the unsaved edits of that record
    // stay. A record no longer listed is treated as by LoadDBData.
    int ReloadKeepingRecord(XString keyColumn);
    int ReloadKeepingRecord(XString keyColumn, DataCont keyValue);
    bool DeliverReadRows(std::vector<DBRow> delivered, bool fromThread);
    std::vector<DBRow>* GetDBRows();
    DataCont GetDBValue(XString column);
    void ReloadData();
    void UpdateDBData(DataContList set, DataContList keys);
    void SelectRecord(int32_t i, bool notify);
    void SelectListRow(XString name, int row, bool notify);
    void ReloadListsAndSelect(XString column, DataCont v, bool flag);
    bool ClearElements(bool force);
    void ClearChanged();
    uint32_t GetNextIndex();
    void InsertRecord();
    void UpdateRecord();
    void DeleteRecord();
    // Deletes the record of key after the player confirmed question 1300.
    void ConfirmDelete(DataCont key);
    void ReloadComboData(XString name);
    bool GetComboData(XString name, std::vector<ComboRow>& items);
    // The timer's share: delivered rows, pending selects, button styles.
    // True while a read or a select is pending.
    bool TickBinding();
    // Tells the reader to stop and hands it to the reaper; never waits.
    void StopReader();
    // Standard buttons show 200/202 with rows, 201/203 without.
    void SwitchStandardButtons();
    // The read-finished path: lists refill, hooks run, a row is selected.
    void ReadFinished(std::vector<DBRow> got);
    void RefillLists();
    void ApplyPendingSelects();
    XList* FirstList();
    // The values of the bound edits, combos, check buttons and edit memos,
    // named by their column; disabled ones left out when asked.
    DataContList CollectValues(bool leaveDisabled);

    DBBinding binding;
    std::vector<DBRow> rows;
    int32_t current = -1;
    std::thread reader;
    std::shared_ptr<ReaderLink> readLink = std::make_shared<ReaderLink>();
    int32_t pendingSelectRow = -1;
    XString pendingSelectName;
    bool pendingSelectNotify = false;
    // Set while a load's rows reach the lists and the read hooks: a row
    // they select waits until the load's own selection is made.
    bool readFinishing = false;
    XString pendingSelectCol;
    DataCont pendingSelectVal;
    bool pendingColSelect = false;
    bool pendingColNotify = false;
    // The record a reload keeps (ReloadKeepingRecord), with its unsaved edits.
    struct KeptRecord {
        XString column;
        DataCont key;
        std::vector<std::pair<XString, DataCont>> edits;
    };
    std::optional<KeptRecord> keptRecord;
    // True while a keeping reload selects its record again: the player's
    // choice did not change (read by OnSelectionChanged).
    bool reselectingKept = false;
    bool loadKeepsSelection = false;
    int32_t lastSelected = -1;

    // ---- map forwarding ----
    void AddMapRoute(XString name, double fLat, double fLon, XString fText, double tLat,
                     double tLon, XString tText, int32_t kind, bool selected, uint32_t routeId,
                     DataCont key);
    void ClearMapRoutes(XString name, int32_t kind);
    void StartMapRoutes(XString name);
    void StartMapAnimation(XString name);
    void SetMapLayers(XString name, bool waterway, bool helipad, bool land, bool cities,
                      bool runways, bool caption, bool airplanes, bool players);
    void RefreshMapView(XString name, double lat, double lon);
    void NotifyMapClick(Int_RECT anchor, route* r);

    // ---- dialogs, boxes, keyboard, pop-ups (served by the top-level window) ----
    void OpenModalWindow(XString type, XWindow* owner, ModalResultCallback cb, DataCont v1 = {},
                         DataCont v2 = {}, DataCont v3 = {}, DataCont v4 = {}, DataCont v5 = {});
    void ShowMessageBox(DataCont v, XString title, XString text, MsgBoxCallback cb = {},
                        bool flag = false);
    void ShowMessageBoxWithId(uint32_t msgId, DataCont v, XString title, XString text,
                              MsgBoxCallback cb = {}, bool flag = false);
    void OpenKeyboardByName(XString name, XWindow* owner, ModalResultCallback cb,
                            XElement* target);
    void OpenKeyboard(XString name, XWindow* owner, ModalResultCallback cb, XElement* target) {
        OpenKeyboardByName(name, owner, cb, target);
    }
    void OpenScreenKeyboard(XWindow* owner, int offset, ModalResultCallback cb, XElement* target);
    void OpenMemoKeyboard(XWindow* owner, int offset, ModalResultCallback cb, XElement* target) {
        OpenScreenKeyboard(owner, offset, cb, target);
    }
    void ShrinkAfterKeyboard();
    void OpenMapContrView(XString type, XWindow* owner, Int_RECT area, const route& r);
    void CloseModalWindow();
    XWindow* OpenMapFuelInfo(XString type, XWindow* parent, Int_RECT area, DataCont v);
    void CloseMapFuelInfo(XString type);
    void ClearMapFuelInfoLink();
    void ForgetChildWindow(XWindow* w);
    void ForgetChild(XElement* e);
    // Floating children opened by a view that goes away are taken over by
    // the top-level window, so none keeps a pointer to it.
    void AdoptOrphans(XElement* dying);

    // ---- other operations ----
    void SetWindowRect(int x, int y, int w, int h, bool flag);
    void SetWindowTitle(XString t);
    void SetWindowName(XString n) { windowName = n; }
    void SetVisible(bool hide);
    void BringToFront();
    void SetTransparency(double t) { transparency = t; }
    bool IsMouseInside();
    int GetRootWidth();
    int GetRootBaseWidth();
    void RefreshActIcao();
    void OnBalanceChange(double b);
    // Shows the shown balance in the "konto_value" element, if any.
    void ShowAccountValue();
    // Another company is active: the next balance is its own, shown at once
    // (no glide from the old company's). Windows that show more of the
    // company read it again.
    virtual void OnAccountChange();

    // ---- helpers ----
    bool IsTopLevel() const { return parent == nullptr && !embedded; }
    // True for floating views and everything inside them (drawn as overlay).
    virtual bool IsFloatingView() const { return false; }
    Int_RECT ComputeClient() const;
    // The title-bar icons of a top-level window.
    Int_RECT CloseIconRect() const;
    Int_RECT PopOutIconRect() const;
    XWindow* TopLevel();
    // The window that keeps the focused element for elements of this window.
    XWindow* FocusOwner();
    // Height of this window now and at creation (simulator window for a
    // top-level window, own rectangle for a sub-view).
    virtual int GetOwnHeight();
    int GetBaseHeight() const { return baseHeight; }
    // Grows the top-level window's geometry by the given amounts.
    void GrowWindow(int left, int top, int right, int bottom);
    // Draws a floating child into the overlay layer at r.
    void DrawFloating(XWindow* child, Int_RECT r);
    // The dispatch of a press, drag or release inside this window's elements.
    XElement* HitElement(int x, int y);
    bool IsClosing() const { return closing; }
    XSubView* ActiveDialog() const;
    size_t DialogCount() const { return dialogs.size(); }
    XSubView* MessageBox() const { return msgBox; }
    // Message boxes and dialogs asked for while another modal child was on
    // show; each opens when the one before it is answered.
    size_t QueuedMessageBoxes() const;
    size_t WaitingDialogs() const;
    XSubView* Keyboard() const { return keyboard; }
    XSubView* MapContrView() const { return mapContrView; }
    XSubView* FuelInfo() const { return fuelInfo; }
    const std::vector<XElement*>& Elements() const { return elements; }
    void Bury(XElement* e);
    void EmptyGraveyard();

    // Fields.
    XPLMWindowID handle = nullptr;
    XString windowId;
    XString windowName;
    WindowDesc record;
    int32_t kind = 10;
    bool f[7] = {true, true, true, true, true, true, true};  // see WindowFlag
    bool HasFlag(WindowFlag flag) const { return f[flag]; }
    double transparency = 1.0;
    XString title;
    Int_RECT winRect;
    Int_RECT clientRect;
    int32_t baseWidth = 0;
    int32_t baseHeight = 0;
    int32_t minW = 200;
    int32_t minH = 50;
    XWindow* parent = nullptr;
    std::vector<XElement*> elements;
    XElement* focusedElem = nullptr;
    bool closing = false;
    bool closeAtTick = false;
    bool onCloseDone = false;
    bool firstDrawDone = false;
    std::atomic<bool> busy{false};
    std::atomic<bool> reading{false};
    std::atomic<bool> stop{false};
    bool rowsReady = false;
    bool locked = false;
    bool changed = false;
    bool embedded = false;
    uint32_t kbExtension = 0;
    std::vector<std::pair<XString, XSubView*>> dialogs;
    std::vector<XWindow*> dialogOwners;
    XSubView* msgBox = nullptr;
    std::deque<ModalRequest> waiting;
    Int_RECT msgBoxGrowth;
    XSubView* keyboard = nullptr;
    Int_RECT kbGrowth;
    bool kbNotepad = false;
    XSubView* mapContrView = nullptr;
    XSubView* fuelInfo = nullptr;
    XSubView* comboList = nullptr;
    std::vector<XElement*> graveyard;
    double targetBalance = 0.0;
    double shownBalance = 0.0;
    XString actIcao;
    int32_t icaoCounter = 0;
    bool balanceJumps = false;

protected:
    // Input state of the top-level window.
    XElement* captured = nullptr;
    bool dragStarted = false;
    XElement* lastPressElem = nullptr;
    int64_t lastPressNs = 0;
    // A modal child opened by a press or its release ignores presses until
    // that press's double-click time has passed, so the press's partner
    // does not land in it.
    bool inMouseButton = false;
    int64_t lastAnyPressNs = 0;
    XSubView* guardedModal = nullptr;
    int64_t guardUntilNs = 0;
    bool pressSwallowed = false;
    int titleAction = 0;  // 1 drag, 2 close icon, 3 pop-out icon
    Int_POINT titleStart;
    Int_RECT titleStartGeom;
    int callbackDepth = 0;
    bool destroying = false;
    bool kbGrown = false;
    XSubView* titleChild = nullptr;
    std::vector<XSubView*> closingChildren;
    int64_t lastMarkNs = 0;
    int closeIconTex = 0;
    int popOutIconTex = 0;

    friend class XSubView;
    friend class CallbackScope;
    void InitWindow();
    void PressIn(XWindow* target, int x, int y);
    void GuardNewModal(XSubView* child);
    void ReleaseIn(XWindow* target, int x, int y);
    XWindow* RouteMouse(int x, int y, bool& consumed);
    void DestroyChildren();
    void CreateWalk(Int_RECT area, ElementDesc* table, const SubElementDesc* sub, int parentId,
                    bool nested, size_t count);
    // The modal child on show: the message box, else the active dialog.
    XSubView* ShownModal() const;
    // True when a modal child of asker may open now: none is on show, or
    // the one on show is asker or holds it (a dialog's own question).
    bool MayOpenModal(XWindow* asker) const;
    // Opens, in the order asked, each waiting request that may open now.
    void OpenWaitingModals();
    void RequestBox(XWindow* asker, MessageBoxRequest req);
    void OpenBox(MessageBoxRequest req);
    void BuildDialog(const XString& type, XWindow* owner, ModalResultCallback cb, DataCont* values);
    // True when e is w or lies inside w.
    static bool IsWithin(XElement* e, XElement* w);
    void AttachBox(XSubView* box);
    // Shows the keyboard below the client area, growing the window to hold it.
    void AttachKeyboard(XSubView* kb, XWindow* opener, bool notepad);
    static void MarkRemeasure(XWindow* w);
    static Int_RECT BoxRect(XSubView* box, Int_RECT client);
    void OnPress(int x, int y);
    void OnDragEvent(int x, int y);
    void OnRelease(int x, int y);
    void OnCloseButton();
    XElement* FindFirstOfType(const XString& name, int type);
};

// Text colour of a title on a bar of the given colour.
Int_COLOR TitleTextColor(const Int_COLOR& bar);

// Keeps the top-level window's graveyard until the outermost callback returns.
class CallbackScope {
public:
    explicit CallbackScope(XWindow* w);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    XWindow* root_;
};
