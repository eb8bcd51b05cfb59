// The contract map page of the main window: the account's offers and queue
// drawn as routes on the moving map, with their filters, the layer
// switches, the fuel price view and the reload of the contracts.
#pragma once

#include <cstdint>
#include <memory>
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
    ReadBeside OnReadBeside() override;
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
    // The waypoint overlay of the drawn mission types, read now. Throws
    // ErrorList.
    void AddWaypointRoutes(std::vector<uint32_t>& types);

    // One waypoint of the overlay as read: the waypoint, the departure, the
    // mission's custom id and type, and for a rescue offer its FBO and value.
    struct OverlayPoint {
        XString name;
        double wLat = 0.0, wLon = 0.0, fLat = 0.0, fLon = 0.0;
        XString from;
        uint32_t custom = 0, type = 0, fbo = 0;
        double value = 0.0;
    };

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

    // What the overlay is filtered by, as the page shows it.
    struct OverlayFilter {
        uint32_t account = 0;
        bool heli = false;
        int32_t genType = 0;
        uint32_t fbo = 0;
        int32_t dist = 0;
        int32_t weight = 0;
    };
    OverlayFilter CurrentOverlayFilter();
    // Any thread. Throws ErrorList.
    static std::vector<OverlayPoint> ReadOverlay(const OverlayFilter& f, const std::vector<uint32_t>& types);
    void DrawOverlay(const std::vector<OverlayPoint>& points);
    // The overlay read beside a load of the rows; read stays false when it
    // failed or the load had no rows.
    struct OverlayBeside {
        bool read = false;
        std::vector<OverlayPoint> points;
    };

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
    std::shared_ptr<OverlayBeside> overlayBeside_;
};
