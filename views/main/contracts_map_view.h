// The contract map page of the main window: the account's offers and queue
// drawn as routes on the moving map, with their filters, the layer
// switches, the fuel price view and the reload of the contracts.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class XZoltairView;
class XMapFuelInfo;

class ContractsMapSubView : public XSubView {
public:
    ContractsMapSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~ContractsMapSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    int OnWindowClosed(XWindow* child) override;
    void OnShowMapContrView(Int_RECT anchor, route* r) override;
    void OnMapPosition(uint32_t rangeKm, double lat, double lon) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnListNotify(XString) override {}
    void OnListNotify2() override {}
    void OnMapAirportSelected() override {}
    void OnGetMapCenter(double& lat, double& lon) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    void OnMessageResult(int button, DataCont value, int boxId);
    // Switches "fuel" off and closes the fuel price view.
    void CloseFuelPriceWindow();
    // The waypoint overlay of the drawn mission types. Throws ErrorList.
    void AddWaypointRoutes(std::vector<uint32_t>& types);

    XZoltairView* Owner() const { return owner_; }
    XMapFuelInfo* FuelView() const { return fuelView_; }
    uint32_t CenterFbo() const { return centerFbo_; }
    bool CenterOnAircraft() const { return centerOnAircraft_; }

private:
    // The map on the aircraft, or on the centre FBO's position.
    void CenterMap();
    void SendLayers();
    // The aircraft's bracket presets of the two bracket combos.
    void PresetBrackets(bool keepDistance);

    XZoltairView* owner_;
    XMapFuelInfo* fuelView_ = nullptr;
    bool waterway_ = false;
    bool helipad_ = false;
    bool land_ = false;
    bool cities_ = false;
    bool runways_ = false;
    bool caption_ = true;
    bool airplanes_ = true;
    bool players_ = true;
    uint32_t centerFbo_ = 0;
    uint32_t mapZoom_ = 50;
    double mapLat_ = 0.0;
    double mapLon_ = 0.0;
    bool centerOnAircraft_ = true;
    bool bracketPicked_ = false;
    int64_t lastProgressNs_ = 0;
};
