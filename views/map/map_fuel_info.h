// The fuel price view beside a map: the stock and price of one fuel at the
// airports of the map's area, following the map as it moves; a chosen row
// draws a line from that airport to the aircraft on the opener's map.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XMapFuelInfo : public XSubView {
public:
    XMapFuelInfo(XWindow* parent, Int_RECT area, int value);

    // The map's range and centre; reloads once the view is shown.
    void SetLocation(uint32_t radiusKm, double lat, double lon);

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnPreCreateDone() override;
    void OnSelectionChanged(int32_t row) override;
    void OnReadFinished(int rows) override;
    Int_RECT CalcDialogRect(Int_RECT area) override;

    // The window that opened the view: the toolkit's opener link, which
    // moves to the top-level window when the opener goes first.
    XWindow* ParentWindow() const { return opener; }
    int32_t RadiusKm() const { return radius_km; }
    double CenterLat() const { return center_lat; }
    double CenterLon() const { return center_lon; }
    bool Shown() const { return shown; }

private:
    Int_RECT anchor_rect;
    // The airport the map marks or, before a pick, the one a load chose: a
    // load's own selection marks nothing, and a pick marks its airport once.
    XString last_icao;
    // Set by a finished read until its own selection has been made.
    bool selection_from_load = false;
    // Set once the player picked an airport.
    bool picked = false;
    int32_t radius_km = 100;
    double center_lat = 0.0;
    double center_lon = 0.0;  // 0: no location given yet
    bool shown = false;
};

// The smallest airport size listed for a search radius.
int32_t FuelInfoMinSize(int32_t radiusKm);
