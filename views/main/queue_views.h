// The mission queue panel of the main window: the departure airports of the
// queue, the queued missions of the selected one with the weight summary,
// and their requirements.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/subview.h"

class XZoltairView;
class ContractsQueuePosSV;
class RequirementPosSV;

class ContractsQueueRoutesSV : public XSubView {
public:
    ContractsQueueRoutesSV(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~ContractsQueueRoutesSV() override = default;

    void OnGetDBWhere(XString&, XString&, XString&, XString&, XString&, DataContList&) override {}
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    void OnSelectionChanged(int32_t row) override;
    // Reloads now, or after the load that runs.
    void Reload();

    XZoltairView* owner;
    bool reloadPending = false;
    ContractsQueuePosSV* positions = nullptr;
    RequirementPosSV* requirements = nullptr;
    bool selectPending = false;
    XString icaoToSelect;
};

class ContractsQueuePosSV : public XSubView {
public:
    ContractsQueuePosSV(ElementDesc desc, ContractsQueueRoutesSV* parentView, XZoltairView* owner, Int_RECT area);
    ~ContractsQueuePosSV() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    ReadBeside OnReadBeside() override;
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString) override {}
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}

    void UpdateWeightInfo();
    // Marks the listed missions that leave from the current airport.
    void MarkActIcaoMissions(const std::vector<int>& ids);
    // The queued payload of the listed airport, as the last load read it.
    double GetActMissionWeight(double* paxWeight, double* cargoWeight);
    void SetWeightIndicator(double payload);
    void Reload();

    ContractsQueueRoutesSV* parentView;
    XZoltairView* owner;
    bool presetPending = false;
    XString presetIcao;
    float lastFuel = 0.0f;
    // The queued weights of the listed airport, as the last load read them
    // beside its rows. No changed flag: every queue change reloads the page,
    // and that reload refreshes this cache.
    XString cachedIcao;
    double cachedPayload = 0.0;
    double cachedPax = 0.0;
    double cachedCargo = 0.0;
    int64_t lastCheckNs = 0;
    bool reloadPending = false;

    // What a load reads beside its rows: the queued weights of the listed
    // airport and the missions leaving from the current one.
    struct BesideReads {
        bool weightsRead = false;
        XString icao;
        double pax = 0.0;
        double cargo = 0.0;
        bool idsRead = false;
        std::vector<int> actIcaoIds;
    };
    std::shared_ptr<BesideReads> beside_;
};

class RequirementPosSV : public XSubView {
public:
    RequirementPosSV(ElementDesc desc, ContractsQueueRoutesSV* parentView, XZoltairView* owner, Int_RECT area);
    ~RequirementPosSV() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int) override;
    void OnButtonClicked(XString) override {}
    void OnElementsCreated() override {}
    void Reload();

    ContractsQueueRoutesSV* parentView;
    XZoltairView* owner;
    bool reloadPending = false;
};

// The payload preview of the queue panel reached from a contract view.
void ParentSetWeightIndicator(XWindow* view, double payload);

// The ICAO filter of a queue page (bound, never written into the text).
void AppendIcaoFilter(XString& where, DataContList& params, XString icao);
