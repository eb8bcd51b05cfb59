// The map window "XMap": a large moving map with eight layer switches kept
// in the configuration file, the legs of the flight schedule and the
// waypoints of their missions drawn as routes, and the fuel price view.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/window.h"

class XMapFuelInfo;

class XMapView : public XWindow {
public:
    // mode: the window request's mode; every opener passes 0 and the
    // window keeps nothing of it.
    XMapView(WindowDesc rec, int mode = 0);
    ~XMapView() override;

    void OnRefreshMap() override;
    void OnCreateWindow(Int_RECT area) override;
    void OnReadFinished(int rows) override;
    int OnWindowClosed(XWindow* child) override;
    void OnMapPosition(uint32_t rangeKm, double lat, double lon) override;
    void OnButtonClicked(XString name) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    ReadBeside OnReadBeside() override;

    // All routes of "contr_map" replaced by the legs read and the waypoints
    // of their missions, read now; then the map builds them.
    void RebuildMapRoutes();
    // The routes of the leg's open waypoint requirements. Throws ErrorList.
    void AddLegWaypointRoutes(uint32_t legId);

    XMapFuelInfo* FuelView() const { return fuel_view; }
    bool LayersSent() const { return layers_sent; }

private:
    // The waypoint routes of every leg, read beside the legs on the reader
    // thread; read stays false when that read failed.
    struct WaypointsBeside;
    // RebuildMapRoutes with the waypoints read beside the rows, when there
    // are any.
    void RebuildRoutes(const WaypointsBeside* beside);

    struct Switch {
        const char* element;
        const char* key;
        bool* value;
        bool fallback;
    };
    // The switches in the order the file is read: land, waterway, helipad,
    // runways, cities, caption, airplanes, players.
    const Switch* Switches();
    // Reads the key into the switch, writing the default back when missing.
    static void ReadSwitch(const Switch& s);
    void ShowSwitches();
    void SendLayers();

    bool layers_sent = false;
    // The land switch holds a choice the file could not take.
    bool land_unstored_ = false;
    XMapFuelInfo* fuel_view = nullptr;
    bool show_waterway = false;
    bool show_helipad = false;
    bool show_land = false;
    bool show_cities = false;
    bool show_runways = false;
    int64_t last_legs_check = 0;
    bool show_caption = true;
    bool show_airplanes = true;
    bool show_players = true;
    Switch switches_[8];
    std::shared_ptr<WaypointsBeside> waypoints_beside_;
};
