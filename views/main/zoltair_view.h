// The company's main window: logo, server state, rank bar, the page list,
// the contract pages and the mission queue.
#pragma once

#include <cstdint>

#include "ui/subview.h"
#include "ui/window.h"

class ContractsSubView;
class ContractsMapSubView;
class ContractsRouteDetailsSubView;
class ContractsQueueRoutesSV;
class ContractsQueuePosSV;

class XZoltairView : public XWindow {
public:
    explicit XZoltairView(WindowDesc rec);
    ~XZoltairView() override = default;

    void OnCreateWindow(Int_RECT area) override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnFlightHourChange() override;
    // The logo and the rank bar are the active company's.
    void OnAccountChange() override;
    void OnPictureClicked(XString name) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnTabChanged(XString tab, int newPage, int oldPage) override;
    void OnShowWindow(bool shown) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    void OnMessageResult(int result, DataCont value, int msgId);
    void OnModalWinRet(DataCont value, bool confirmed) override;

    // ---- the mission queue ----
    bool AddToQueue(uint32_t missionId);
    void EraseFromQueue(uint32_t missionId);
    void EraseFromQueue();
    XString GetMissionTypeBez(XString& out, uint32_t typeId);

    void ReloadSubViews(bool presetAirport, XString icao, uint32_t missionId, bool selectFlag);
    bool ReloadMissions(bool clearFlag);

    ContractsSubView* ContractList() const { return contractList_; }
    ContractsQueueRoutesSV* QueueView() const { return queueView_; }
    ContractsMapSubView* ContractMap() const { return contractMap_; }
    ContractsRouteDetailsSubView* RouteCostView() const { return routeCostView_; }
    uint32_t ContractPage() const { return contractPage_; }
    uint32_t MainPage() const { return mainPage_; }
    bool ListStale() const { return listStale_; }
    bool MapStale() const { return mapStale_; }
    float CheckInterval() const { return checkInterval_; }
    bool StagedQuestionAnswered() const { return stagedAnswered_; }
    bool SwapPending() const { return swapPending_; }
    // The positions page of the queue panel; null when missing.
    ContractsQueuePosSV* QueuePositions() const;

private:
    MsgBoxCallback ResultCallback();
    ModalResultCallback ModalCallback();
    void SetUpLogo(const XString& path);
    // Shows a box without id answered to this window.
    void Notice(int title, const XString& text);

    uint32_t mainTabStartPage_ = 1;
    XWindow* companyView_ = nullptr;
    ContractsSubView* contractList_ = nullptr;
    ContractsMapSubView* contractMap_ = nullptr;
    ContractsRouteDetailsSubView* routeCostView_ = nullptr;
    ContractsQueueRoutesSV* queueView_ = nullptr;
    XWindow* employeeView_ = nullptr;
    XWindow* airlineView_ = nullptr;
    XWindow* ferryView_ = nullptr;
    XWindow* specialView_ = nullptr;
    XWindow* airlineRoutesView_ = nullptr;
    int32_t selectedRecord_ = -1;
    uint32_t contractPage_ = 1;
    uint32_t mainPage_ = 1;
    int32_t aircraftAtOpening_ = 0;
    bool listStale_ = false;
    bool mapStale_ = false;
    bool stagedAnswered_ = false;
    bool swapPending_ = false;  // a mission swap runs: reload the pages when it ends
    float checkInterval_ = 5.0f;
    int64_t lastCheckNs_ = 0;
};

// Queues a mission through the main window that owns the view.
bool ParentAddToQueue(XWindow* view, uint32_t missionId);
