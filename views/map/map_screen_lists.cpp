// The screen lists: the map's data lists projected into pixels of the view,
// rebuilt on the simulator thread when the view or the data changed.
#include <algorithm>
#include <mutex>

#include "core/geo.h"
#include "core/geometry.h"
#include "game/game_control.h"
#include "views/map/map_element.h"

namespace {

Int_RECT PointBox(Int_POINT p) { return Int_RECT(p.x, p.y, p.x, p.y); }
Int_RECT PixelBox(Int_POINT p) { return Int_RECT(p.x, p.y + 1, p.x + 1, p.y); }

bool AtEmployeeLocation(const std::vector<map_location>& employees, const XString& icao) {
    return std::any_of(employees.begin(), employees.end(),
                       [&](const map_location& e) { return e.icao == icao; });
}

void CopyFuel(map_location& to, const map_location& from) {
    to.avga_vol = from.avga_vol;
    to.jeta_vol = from.jeta_vol;
    to.avga_cost = from.avga_cost;
    to.jeta_cost = from.jeta_cost;
    to.max_avga_vol = from.max_avga_vol;
    to.max_jeta_vol = from.max_jeta_vol;
}

}  // namespace

// A load without borders empties the screen list: lines kept from an
// earlier box would stay fixed on the screen while the map moves.
void XMap::ProjectBorders(const std::vector<border_line>& source) {
    screen_borders = source;
    for (border_line& line : screen_borders) {
        std::vector<border_point>& pts = line.points;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            pts[k].start_box = PixelBox(LatLonToMapPoint(rect, pts[k].lat, pts[k].lon));
            if (k + 1 < pts.size()) pts[k].end_box = PixelBox(LatLonToMapPoint(rect, pts[k + 1].lat, pts[k + 1].lon));
        }
        if (!pts.empty()) pts.pop_back();
    }
}

void XMap::ProjectAirports(const std::vector<map_location>& source) {
    const XString flightIcao = G_WRAPPER::GetGameLogicText();
    screen_land_airports.clear();
    screen_water_airports.clear();
    screen_heliports.clear();
    screen_fbo_airports.clear();
    for (const map_location& a : source) {
        if (AtEmployeeLocation(employee_locations, a.icao)) continue;
        map_location l;
        l.icao = a.icao;
        l.name = a.name;
        l.lat = a.lat;
        l.lon = a.lon;
        l.water = a.water;
        l.land = a.land;
        l.heli = a.heli;
        l.is_fbo = a.is_fbo;
        l.is_addon = a.is_addon;
        // The loaded lists carry their fuel values: nothing is read here.
        CopyFuel(l, a);
        l.helipad_count = a.helipad_count;
        l.runway_count = a.runway_count;
        l.is_airport = true;
        l.screen_box = PointBox(LatLonToMapPoint(rect, a.lat, a.lon));
        l.flag_unread_2 = l.icao == flightIcao;
        if (l.is_fbo) {
            screen_fbo_airports.push_back(l);
            continue;
        }
        if (l.land) screen_land_airports.push_back(l);
        if (l.water) screen_water_airports.push_back(l);
        if (l.heli) screen_heliports.push_back(std::move(l));
    }
}

void XMap::RebuildScreenLists() {
    // Cleared first, set again on every path that leaves work for the next
    // frame, so that a hand-over during the rebuild is not lost.
    if (!rebuild_needed.exchange(false, std::memory_order_acq_rel)) return;
    bool complete = true;
    {
        std::unique_lock<std::mutex> lock(border_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            ProjectBorders(country_borders);
        } else {
            complete = false;
        }
    }
    {
        std::unique_lock<std::mutex> lock(airport_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            ProjectAirports(airports);
        } else {
            complete = false;
        }
    }
    if (map_data_loading.load(std::memory_order_acquire)) {
        if (!complete) rebuild_needed.store(true, std::memory_order_release);
        return;
    }
    // Routes still being built, or a hand-over replacing the lists: next frame.
    std::unique_lock<std::mutex> busy(rebuild_mutex, std::try_to_lock);
    if (!routes_ready.load(std::memory_order_acquire) || !busy.owns_lock()) {
        rebuild_needed.store(true, std::memory_order_release);
        return;
    }
    const XString flightIcao = G_WRAPPER::GetGameLogicText();
    screen_routes.clear();
    screen_cities.clear();
    screen_player_fbos.clear();
    screen_runways.clear();
    screen_plane_locations.clear();

    if (!routes_loading.load(std::memory_order_acquire)) {
        std::vector<Int_POINT> crossings;
        for (const route& r : built_routes) {
            const Int_POINT p1 = LatLonToMapPoint(rect, r.from_lat, r.from_lon);
            const Int_POINT p2 = LatLonToMapPoint(rect, r.to_lat, r.to_lon);
            const Int_POINT a(p1.x + rect.left, p1.y + rect.bottom);
            const Int_POINT b(p2.x + rect.left, p2.y + rect.bottom);
            if (!rect.IsInside(a) && !rect.IsInside(b) && !global_get_line_rect_intersections(a, b, rect, crossings))
                continue;
            route s;
            s.from_text = r.from_text;
            s.to_text = r.to_text;
            s.two_way = r.two_way;
            s.selected = r.selected;
            s.kind5_mark = r.kind5_mark;
            s.key = r.key;
            s.kind = r.kind;
            s.route_id = r.route_id;
            s.from_box = PointBox(p1);
            s.to_box = PointBox(p2);
            s.bearing = global_get_bearing(r.from_lat, r.from_lon, r.to_lat, r.to_lon);
            screen_routes.push_back(std::move(s));
        }
    }

    for (const RunwayData& w : runways) {
        MapLabel m;
        m.box_a = PixelBox(LatLonToMapPoint(rect, w.rwy_lat_a, w.rwy_lon_a));
        m.box_b = PixelBox(LatLonToMapPoint(rect, w.rwy_lat_b, w.rwy_lon_b));
        m.text = w.rwy_bez;
        m.icao = w.icao;
        m.flight_airport = m.icao == flightIcao ? 1 : 0;
        screen_runways.push_back(std::move(m));
    }

    {
        // route_airports is guarded by airport_mutex; when it is taken the
        // last list stays and the next frame tries again.
        std::unique_lock<std::mutex> lock(airport_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            // A clear of the routes that found the lock taken is applied
            // first, or the cleared airports would be drawn again.
            ApplyPendingRouteAirportClear();
            screen_route_airports.clear();
            for (const map_location& a : route_airports) {
                if (AtEmployeeLocation(employee_locations, a.icao)) continue;
                // The route thread has read their fuel values.
                map_location l = a;
                l.screen_box = PointBox(LatLonToMapPoint(rect, a.lat, a.lon));
                l.is_airport = true;
                l.from_route = true;
                screen_route_airports.push_back(std::move(l));
            }
        } else {
            rebuild_needed.store(true, std::memory_order_release);
        }
    }

    for (const map_location& p : plane_locations) {
        map_location l;
        l.screen_box = PointBox(LatLonToMapPoint(rect, p.lat, p.lon));
        l.lat = p.lat;
        l.lon = p.lon;
        l.owner_id = p.owner_id;
        l.has_planes = p.has_planes;
        l.is_charter = p.is_charter;
        l.is_addon = p.is_addon;
        l.plane_names = p.plane_names;
        // Aircraft positions have no airport code to read fuel for.
        CopyFuel(l, p);
        l.is_airport = false;
        if (AtEmployeeLocation(employee_locations, l.icao)) continue;
        screen_plane_locations.push_back(std::move(l));
    }

    for (const map_location& c : cities) {
        map_location l;
        l.screen_box = PointBox(LatLonToMapPoint(rect, c.lat, c.lon));
        l.extra_text = c.extra_text;
        screen_cities.push_back(std::move(l));
    }

    for (const map_location& f : player_fbos) {
        map_location l;
        l.screen_box = PointBox(LatLonToMapPoint(rect, f.lat, f.lon));
        l.icao = f.icao;
        l.name = f.name;
        l.city = f.name;
        l.extra_text = f.extra_text;
        l.is_airport = true;
        l.is_fbo = true;
        auto hit = std::find_if(screen_player_fbos.begin(), screen_player_fbos.end(),
                                [&](const map_location& h) { return h.icao == f.icao; });
        if (hit != screen_player_fbos.end() && !hit->merged) {
            hit->name += "#|#";
            hit->name += f.name;
            l.merged = true;
        }
        screen_player_fbos.push_back(std::move(l));
    }
}
