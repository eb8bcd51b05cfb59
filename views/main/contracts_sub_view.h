// The contract list page of the main window: the offered contracts with
// their filters, the reload of the contracts and the queue button.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/subview.h"

class XZoltairView;

class ContractsSubView : public XSubView {
public:
    ContractsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~ContractsSubView() override = default;

    void ClearList() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    ReadBeside OnReadBeside() override;
    void OnReadFinished(int rows) override;
    int OnWindowClosed(XWindow*) override { return 0; }
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnListNotify(XString) override {}
    void OnListNotify2() override {}
    void OnMapAirportSelected() override {}
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t row) override;

    void OnMessageResult(int button, DataCont value, int boxId);
    // True when the aircraft takes one more mission from the current
    // airport, given the passengers queued there (-1: not read).
    static bool CheckIfAddable(int32_t queuedPassengers);
    // The erase requests: each only opens its question.
    void EraseFromQueue(uint32_t missionId);
    void EraseFromQueue();

    MsgBoxCallback ResultCallback();
    // Reloads now (selecting the mission when not 0), or after the load
    // that runs.
    void Reload(uint32_t missionId, bool selectFlag);
    uint32_t CurrentFbo() const { return currentFbo_; }

private:
    XZoltairView* owner_;
    bool firstSelectionPending_ = true;
    uint32_t currentFbo_ = 0;
    int64_t lastProgressNs_ = 0;
    bool reloadPending_ = false;
    uint32_t pendingMission_ = 0;
    bool pendingSelectFlag_ = false;
    // The passengers queued at the current airport, read beside a load
    // (-1 until read).
    std::shared_ptr<int32_t> queuedBeside_;
};
