#include "views/map/map_view.h"

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/ini.h"
#include "core/paths.h"
#include "database/db_row.h"
#include "game/route_markers.h"
#include "game/session_state.h"
#include "game/sim_services.h"
#include "ui/layouts/map_view_layout.h"
#include "ui/setting_write.h"
#include "views/map/map_fuel_info.h"

namespace {
constexpr const char* kMap = "contr_map";

uint32_t LegIdOf(const DBRow& row) {
    for (const DBField& f : row.cells)
        if (f.colName == "leg_id") return f.value.GetUInt();
    return 0;
}

}  // namespace

struct XMapView::WaypointsBeside {
    bool read = false;
    // By leg row, in the order of the rows.
    std::vector<std::vector<LegWaypointRoute>> legs;
};

XMapView::XMapView(WindowDesc rec, int) : XWindow(rec, true, true, true, false) {
    switches_[0] = {"land", "map_show_land", &show_land, false};
    switches_[1] = {"waterway", "map_show_waterway", &show_waterway, false};
    switches_[2] = {"helipad", "map_show_helipad", &show_helipad, false};
    switches_[3] = {"runways", "map_show_runways", &show_runways, false};
    switches_[4] = {"cities", "map_show_cities", &show_cities, false};
    switches_[5] = {"caption", "map_show_caption", &show_caption, true};
    switches_[6] = {"airplanes", "map_show_airplanes", &show_airplanes, true};
    switches_[7] = {"players", "map_show_players", &show_players, true};
    SetDBBinding(GAME_DATA, "leg_id, icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, overflight, wp_name ",
                 "tt_missions_legs ", "", "leg_id");
}

XMapView::~XMapView() = default;

const XMapView::Switch* XMapView::Switches() { return switches_; }

void XMapView::ReadSwitch(const Switch& s) {
    DataCont v;
    global_get_ini_value("SETTINGS", s.key, &v);
    if (v.IsNull()) {
        v = DataCont(*s.value);
        global_set_ini_value("SETTINGS", s.key, v);
    }
    *s.value = v.ConvertTo(DC_BOOL).GetBool();
}

void XMapView::ShowSwitches() {
    for (int i = 0; i < 8; ++i) SetElementValue(switches_[i].element, DataCont(*switches_[i].value), "");
}

void XMapView::SendLayers() {
    SetMapLayers(kMap, show_waterway, show_helipad, show_land, show_cities, show_runways, show_caption,
                 show_airplanes, show_players);
}

void XMapView::OnRefreshMap() { StartMapAnimation(kMap); }

void XMapView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XMapViewElements, layouts::XMapViewSubElements, 0, false);
}

void XMapView::OnElementsCreated() {
    for (int i = 0; i < 8; ++i) {
        // The default is the switch's value until a key was read.
        *switches_[i].value = switches_[i].fallback;
        ReadSwitch(switches_[i]);
    }
    ShowSwitches();
    const XString tex = global_get_textures_path();
    SetElementValue("mission_contracts", DataCont(tex + "contracts.png"), "");
    SetElementValue("open_tablet", DataCont(tex + "tablet_icon.png"), "");
    SetElementValue("fuel_info", DataCont(tex + "fuel.png"), "");
}

void XMapView::OnPreCreateWindow() { LoadDBData(false, 1); }

// The waypoint routes are read beside the legs on the reader thread, so that
// handing the routes to the map runs no statement on the simulator's thread.
ReadBeside XMapView::OnReadBeside() {
    auto out = std::make_shared<WaypointsBeside>();
    waypoints_beside_ = out;
    return [out](const std::vector<DBRow>& rows) {
        std::vector<std::vector<LegWaypointRoute>> legs;
        for (const DBRow& row : rows) {
            legs.emplace_back();
            G_WRAPPER::ReadLegWaypointRoutes(LegIdOf(row),
                                             [&](const LegWaypointRoute& r) { legs.back().push_back(r); });
        }
        out->legs = std::move(legs);
        out->read = true;
    };
}

void XMapView::OnReadFinished(int) {
    const std::shared_ptr<WaypointsBeside> beside = std::move(waypoints_beside_);
    ShowSwitches();
    if (!layers_sent) {
        layers_sent = true;
        SendLayers();
    }
    RebuildRoutes(beside.get());
}

int XMapView::OnWindowClosed(XWindow* child) {
    if (child && child == static_cast<XWindow*>(fuel_view)) fuel_view = nullptr;
    return 0;
}

void XMapView::OnMapPosition(uint32_t rangeKm, double lat, double lon) {
    if (fuel_view) fuel_view->SetLocation(rangeKm, lat, lon);
}

void XMapView::OnButtonClicked(XString name) {
    if (name == "recenter") {
        RefreshMapView(kMap, 0.0, 0.0);
    } else if (name == "open_tablet") {
        G_WRAPPER::OpenTabletWindow();
    } else if (name == "mission_contracts") {
        G_WRAPPER::OpenMainWindow();
    } else if (name == "fuel_info") {
        if (fuel_view) return;
        fuel_view = dynamic_cast<XMapFuelInfo*>(OpenMapFuelInfo("XMapFuelInfo", this, Int_RECT(), DataCont(1000)));
    }
}

void XMapView::OnValueChanged(XString name, DataCont v) {
    // Kept as it stands: every change reads the land switch again first,
    // unless the file could not take the player's last land choice (that
    // choice stays applied).
    if (!land_unstored_) ReadSwitch(switches_[0]);
    for (int i = 0; i < 8; ++i) {
        if (name != switches_[i].element) continue;
        *switches_[i].value = v.GetBool();
        const bool stored = setting_write::Store(this, "SETTINGS", switches_[i].key, DataCont(*switches_[i].value));
        if (i == 0) land_unstored_ = !stored;
        break;
    }
    SendLayers();
}

bool XMapView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - last_legs_check) / 1e9 >= 5.0) {
        if (G_WRAPPER::GetLegsChanged(1)) {
            G_WRAPPER::SetLegsChanged(false, 1);
            LoadDBData(false, 1);
        }
        last_legs_check = now;
    }
    return true;
}

void XMapView::RebuildMapRoutes() { RebuildRoutes(nullptr); }

void XMapView::RebuildRoutes(const WaypointsBeside* beside) {
    ClearMapRoutes(kMap, 0);
    if (const std::vector<DBRow>* rows = GetDBRows()) {
        // A failed beside read is read again here, and fails as that read would.
        const bool ready = beside && beside->read && beside->legs.size() == rows->size();
        bool first = true;
        std::size_t index = 0;
        for (const DBRow& row : *rows) {
            uint32_t legId = 0;
            XString icaoFrom, icaoTo;
            double latFrom = 0.0, lonFrom = 0.0, latTo = 0.0, lonTo = 0.0;
            for (const DBField& f : row.cells) {
                if (f.colName == "leg_id") legId = f.value.GetUInt();
                else if (f.colName == "icao_from") icaoFrom = f.value.GetText(0);
                else if (f.colName == "lat_from") latFrom = f.value.AsDouble();
                else if (f.colName == "lon_from") lonFrom = f.value.AsDouble();
                else if (f.colName == "icao_to") icaoTo = f.value.GetText(0);
                else if (f.colName == "lat_to") latTo = f.value.AsDouble();
                else if (f.colName == "lon_to") lonTo = f.value.AsDouble();
            }
            if (ready) {
                for (const LegWaypointRoute& r : beside->legs[index])
                    AddMapRoute(kMap, r.from_lat, r.from_lon, "", r.to_lat, r.to_lon, r.to_name, r.kind, false, 0,
                                r.key);
            } else {
                AddLegWaypointRoutes(legId);
            }
            ++index;
            if (latTo == 0.0 && lonTo == 0.0) continue;
            if (latFrom != latTo && lonFrom != lonTo)
                AddMapRoute(kMap, latFrom, lonFrom, icaoFrom, latTo, lonTo, icaoTo, first ? 7 : 8, false, 0,
                            DataCont());
            first = false;
        }
    }
    StartMapRoutes(kMap);
}

void XMapView::AddLegWaypointRoutes(uint32_t legId) {
    RethrowStyle(2002031243u, "AddLegWaypointRoutes(...)", [&] {
        G_WRAPPER::ReadLegWaypointRoutes(legId, [&](const LegWaypointRoute& r) {
            AddMapRoute(kMap, r.from_lat, r.from_lon, "", r.to_lat, r.to_lon, r.to_name, r.kind, false, 0, r.key);
        });
    });
}
