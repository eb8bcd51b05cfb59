#include "views/map/map_element.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/geometry.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "core/worker_thread.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/settings.h"
#include "ui/registry.h"
#include "ui/window.h"
#include "ui/window_services.h"
#include "views/map/map_fuel_info.h"

XMap::XMap(ElementDesc desc, XWindow* owner, Int_RECT area, int32_t type)
    : XElement(desc, owner, area, type) {
    rect = area;
    ReleaseRouteColours();
}

XMap::~XMap() {
    stop_data_thread.store(true, std::memory_order_release);
    Signal();
    if (data_thread.joinable()) {
        data_thread.join();
        data_thread_running.store(false, std::memory_order_release);
    }
    StopRouteThread();
}

void XMap::StopRouteThread() {
    stop_route_thread.store(true, std::memory_order_release);
    Signal();
    if (route_thread.joinable()) {
        route_thread.join();
        route_thread_running.store(false, std::memory_order_release);
    }
}

void XMap::WaitForSignal(int64_t ns) {
    std::unique_lock<std::mutex> lock(wait_mutex_);
    wait_cv_.wait_for(lock, std::chrono::nanoseconds(ns));
}

void XMap::Signal() {
    { std::lock_guard<std::mutex> lock(wait_mutex_); }
    wait_cv_.notify_all();
}

// ---- loads ----

void XMap::StartMapLoad(int32_t range, double lat, double lon) {
    if (!data_thread_running.load(std::memory_order_acquire) && range_km != 0) {
        map_data_loading.store(true, std::memory_order_release);
        map_data_ready.store(false, std::memory_order_release);
        data_thread_running.store(true, std::memory_order_release);
        load_request.radius_km = range * 2;
        load_request.center_lat = lat;
        load_request.center_lon = lon;
        load_request.show_waterways = show_waterways;
        load_request.show_helipads = show_helipads;
        load_request.show_land = show_land;
        load_request.show_cities = show_cities;
        load_request.show_runways = show_runways;
        // The current aircraft belongs to this thread: the load gets a copy.
        MapLoadSnapshot snapshot;
        snapshot.aircraft = G_WRAPPER::GetActAirplane();
        const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
        snapshot.aircraft_lat = pos.latitude;
        snapshot.aircraft_lon = pos.longitude;
        data_thread = StartWorkerThread(ReadMapDataThread, this, load_request, snapshot);
    }
    NotifyMapPosition(static_cast<uint32_t>(range), lat, lon);
}

void XMap::JoinFinishedThreads() {
    if (map_data_ready.load(std::memory_order_acquire) && data_thread.joinable()) {
        data_thread.join();
        data_thread_running.store(false, std::memory_order_release);
        stop_data_thread.store(false, std::memory_order_release);
        map_data_ready.store(true, std::memory_order_release);
    }
    if (routes_ready.load(std::memory_order_acquire) && route_thread.joinable()) {
        route_thread.join();
        route_thread_running.store(false, std::memory_order_release);
        stop_route_thread.store(false, std::memory_order_release);
        routes_ready.store(true, std::memory_order_release);
        if (routes_rebuild_asked) AddRoutes();
    }
    if (route_airports_clear_pending.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> lock(airport_mutex, std::try_to_lock);
        if (lock.owns_lock()) ApplyPendingRouteAirportClear();
    }
}

void XMap::ApplyPendingRouteAirportClear() {
    if (route_airports_clear_pending.exchange(false, std::memory_order_acq_rel)) route_airports.clear();
}

// ---- view ----

Int_POINT XMap::LatLonToMapPoint(Int_RECT, double lat, double lon) const {
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int W = std::abs(R - L);
    const int H = std::abs(T - B);
    const int S = (W + H) / 2;
    const double sx = S / (box_east_lon - box_west_lon);
    const double sy = S / (box_north_lat - box_south_lat);
    const int hw = (R - L) / 2;
    const int cy = T > B ? T - (T - B) / 2 : T + (B - T) / 2;
    const int hh = cy - B;
    const double x = hw + (lon - center_lon) * sx;
    const double y = hh + (lat - center_lat) * sy;
    auto round = [](double v) { return static_cast<int32_t>(v > 0.0 ? v + 0.5 : v - 0.5); };
    return Int_POINT(round(x), round(y));
}

void XMap::SetMapCenter(double lat, double lon) {
    if (lat == 0.0 && lon == 0.0) {
        const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
        lat = pos.latitude;
        lon = pos.longitude;
    }
    center_lat = lat;
    center_lon = lon;
    const double d = range_km * 0.5;
    global_get_destination(lat, lon, d, 270.0, box_west_lat, box_west_lon);
    global_get_destination(lat, lon, d, 90.0, box_east_lat, box_east_lon);
    global_get_destination(lat, lon, d, 0.0, box_north_lat, box_north_lon);
    global_get_destination(lat, lon, d, 180.0, box_south_lat, box_south_lon);
    StartMapLoad(range_km, center_lat, center_lon);
    rebuild_needed.store(true, std::memory_order_release);
}

void XMap::UpdateRangeText(bool fromWheel) {
    if (G_WRAPPER::GetDistanceUnitSystem() == 1) {
        range_text = std::to_string(static_cast<int64_t>(global_km_to_mi(range_km))) + " mi";
    } else {
        range_text = std::string(fromWheel ? " ~ " : "~ ") + std::to_string(range_km) + " km";
    }
    range_text_width = GetTextWidth(range_text, 0);
}

void XMap::OnPreCreate() {
    own_aircraft = G_WRAPPER::GetActAirplane();
    range_km = 350;
    loaded_range_km = range_km;
    double lat = 0.0;
    double lon = 0.0;
    RequestMapCenter(lat, lon);
    if (lat == 0.0 && lon == 0.0) {
        const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
        lat = pos.latitude;
        lon = pos.longitude;
    }
    center_lat = loaded_center_lat = lat;
    center_lon = loaded_center_lon = lon;
    SetMapCenter(lat, lon);
    StartMapLoad(range_km, center_lat, center_lon);
    UpdateRangeText(false);
}

int XMap::OnMouseWheel(int, int, int, int clicks) {
    int r = range_km;
    int step = 1;
    if (r > 1500) {
        step = 80;
    } else if (r > 500) {
        step = 50;
    } else if (r > 250) {
        step = 25;
    } else if (r > 40) {
        step = 10;
    } else if (r >= 11 && r <= 39) {
        step = 5;
    }
    if (clicks > 0) {
        if (r > 2) r -= step;
        if (r < 2) r = 2;
    } else if (clicks < 0) {
        if (r < 2200) r += step;
    } else {
        return 1;
    }
    range_km = r;
    SetMapCenter(center_lat, center_lon);
    UpdateRangeText(true);
    if (std::abs(range_km - loaded_range_km) > 100) {
        StartMapLoad(range_km, center_lat, center_lon);
        loaded_range_km = range_km;
    }
    rebuild_needed.store(true, std::memory_order_release);
    return 1;
}

void XMap::OnDragBegin(int x, int y) {
    dragging = true;
    drag_point = Int_POINT(x, y);
    ClearRouteMarker(hover_route);
}

void XMap::OnDrag(int x, int y) {
    if (!dragging) return;
    const int dx = x - drag_point.x;
    const int dy = drag_point.y - y;
    drag_point = Int_POINT(x, y);
    const int w = std::abs(rect.left - rect.right);
    const int h = std::abs(rect.top - rect.bottom);
    // An element without width or height cannot say how far a pixel is.
    const double dLon = w != 0 ? dx * (box_west_lon - box_east_lon) / w : 0.0;
    const double dLat = h != 0 ? dy * (box_north_lat - box_south_lat) / h : 0.0;
    box_west_lat += dLat;
    box_east_lat += dLat;
    box_north_lat += dLat;
    box_south_lat += dLat;
    center_lat += dLat;
    box_west_lon += dLon;
    box_east_lon += dLon;
    box_north_lon += dLon;
    box_south_lon += dLon;
    center_lon += dLon;
    rebuild_needed.store(true, std::memory_order_release);
    ClearRouteMarker(hover_route);
}

void XMap::OnDragEnd(int, int) {
    const double d = global_get_distance(center_lat, center_lon, loaded_center_lat, loaded_center_lon);
    const double q = range_km / 100.0;
    if (q > 0.0 && d / q > 40.0) {
        loaded_center_lat = center_lat;
        loaded_center_lon = center_lon;
        StartMapLoad(range_km, center_lat, center_lon);
    }
    ClearRouteMarker(hover_route);
    rebuild_needed.store(true, std::memory_order_release);
    dragging = false;
}

void XMap::OnSize(Int_RECT) {
    if (range_km != 0) rebuild_needed.store(true, std::memory_order_release);
}

void XMap::SetMapLayers(bool waterway, bool helipad, bool land, bool citiesOn, bool runwaysOn, bool caption,
                        bool airplanes, bool players) {
    const bool reload = (waterway && !show_waterways) || (helipad && !show_helipads) || (land && !show_land) ||
                        (runwaysOn && !show_runways) || (citiesOn && !show_cities);
    show_waterways = waterway;
    show_helipads = helipad;
    show_land = land;
    show_cities = citiesOn;
    show_runways = runwaysOn;
    show_caption = caption;
    show_airplanes = airplanes;
    show_players = players;
    if (reload) {
        StartMapLoad(range_km, center_lat, center_lon);
        rebuild_needed.store(true, std::memory_order_release);
    }
}

// ---- clicks and focus ----

bool XMap::OnLButtonDown(int, int) {
    ui::PlayUiSound("butt_down.wav");
    return true;
}

void XMap::OnLButtonDblClk(int, int) { dragging = false; }

void XMap::OnLButtonUp(int x, int y) {
    ui::PlayUiSound("butt_up.wav");
    if (!dragging && !hover_route.IsEmpty()) {
        const Int_RECT box(x - 3, y + 3, x + 3, y - 3);
        if (global_line_crosses_rect(hover_route.screen_from, hover_route.screen_to, box)) {
            clicked_route = hover_route;
            if (owner) owner->NotifyMapClick(Int_RECT(x + 10, y + 10, 0, 0), &hover_route);
        }
        ClearRouteMarker(hover_route);
    }
    dragging = false;
}

void XMap::KillFocus() {
    dragging = false;
    XElement::KillFocus();
}

// ---- registration ----

void RegisterMapTypes() {
    const ElementFactory f = [](ElementDesc d, XWindow* o, Int_RECT a, int variant) -> XElement* {
        auto* map = new XMap(d, o, a, variant == VARIANT_MAP_2 ? ELEM_EMPL_MAP : ELEM_MAP);
        map->PlaceIn(a);
        return map;
    };
    RegisterElementType(ELEM_MAP, f);
    RegisterElementType(ELEM_EMPL_MAP, f);
    RegisterMapFuelInfo([](XWindow* parent, Int_RECT area, int value) -> XSubView* {
        return new XMapFuelInfo(parent, area, value);
    });
}
