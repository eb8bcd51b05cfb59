// The route cost page of the main window: the mission queue grouped by
// route, the estimate of flying it with a chosen aircraft, and the fees of
// the selected route's two airports.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "game/airport_fees.h"
#include "game/airport_lookups.h"
#include "ui/subview.h"

class XZoltairView;
class AirportFeeSV;

class ContractsRouteDetailsSubView : public XSubView {
public:
    ContractsRouteDetailsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~ContractsRouteDetailsSubView() override = default;

    void OnGetDBWhere(XString&, XString&, XString&, XString&, XString&, DataContList&) override {}
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString) override {}
    void OnComboSelected(XString name, DataCont v) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t row) override;

    // Computes and shows the estimate of the whole queue for the aircraft;
    // an aircraft the table does not know changes nothing.
    void CalcRouteCosts(uint32_t planeId);
    // The aircraft record, from the cache or loaded into it.
    bool GetPlaneData(uint32_t planeId, AircraftData& out);
    // The queue's departures, then its new destinations, without repeats.
    void GetIcaos(std::vector<FBOListEntry>& out);
    // The queue's contract sum; passengers gets its passenger total.
    double CalcContrAmount(uint32_t& passengers);
    // Kilometres through the airports in list order.
    double CalcDistance(const std::vector<FBOListEntry>& airports);
    XString GetTimeText(int32_t minutes);

    AirportFeeSV* FeeView() const { return feeView_; }

private:
    struct FeeCacheEntry {
        std::vector<FeeRow> rows;
        double discount = 0.0;
        uint32_t planeId = 0;
        XString icao;
    };

    XZoltairView* owner_;
    AirportFeeSV* feeView_ = nullptr;
    std::vector<AircraftData> aircraftCache_;
    std::vector<FeeCacheEntry> feeCache_;
};

// The fees of the selected route's departure and destination airports.
class AirportFeeSV : public XSubView {
public:
    AirportFeeSV(ElementDesc desc, ContractsRouteDetailsSubView* owner, Int_RECT area);

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    void OnElementsCreated() override;

private:
    ContractsRouteDetailsSubView* owner_;
};
