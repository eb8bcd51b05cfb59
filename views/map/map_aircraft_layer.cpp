// The aircraft layer: the player's aircraft, the employees' flights with a
// label, a dashed line toward the destination and a hover box, and the
// destinations of those flights as map entries.
#include <algorithm>
#include <cmath>

#include "core/datacont.h"
#include "core/geometry.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "views/map/map_element.h"

Int_RECT XMap::DrawOwnAircraft(Int_RECT area, Int_POINT p, double heading) {
    const int32_t x = p.x + area.left;
    const int32_t y = p.y + area.bottom;
    if (!area.IsInside(Int_POINT(x, y))) return Int_RECT(x, y, x, y);
    const Int_RECT box(x - 20, y + 20, x + 20, y - 20);
    if (Loaded(tex_shadow, "shadow.png") > 0)
        QueueTopTexture(Int_RECT(box.left + 5, box.top - 5, box.right + 5, box.bottom - 5),
                        static_cast<uint32_t>(tex_shadow), heading);
    if (Loaded(tex_own_plane, "map_ap_icon.png") > 0)
        QueueTopTexture(box, static_cast<uint32_t>(tex_own_plane), heading);
    return box;
}

Int_RECT XMap::DrawEmployeeFlight(Int_RECT area, EmployeeFlightData& e) {
    const int32_t x = e.screen_point.x + area.left;
    const int32_t y = e.screen_point.y + area.bottom;
    Int_RECT box(x, y, x, y);
    if (area.IsInside(Int_POINT(x, y))) {
        box = Int_RECT(x - 20, y + 20, x + 20, y - 20);
        if (Loaded(tex_shadow, "shadow.png") > 0)
            QueueTopTexture(Int_RECT(box.left + 8, box.top - 8, box.right + 8, box.bottom - 8),
                            static_cast<uint32_t>(tex_shadow), e.heading);
        if (Loaded(tex_employee_plane, "vedovova_plane.png") > 0)
            QueueTopTexture(box, static_cast<uint32_t>(tex_employee_plane), e.heading);
        text_queue.push_back({e.label, Int_RECT(x - 50, y - 25, std::max(x + 200, area.right), y - 40),
                              GetColorText(), 1, 1, 1, 0, e.label_w});
    }

    // A dark-green line of 10-px dashes toward the destination.
    const Int_POINT a0 = LatLonToMapPoint(area, e.latitude, e.longitude);
    const Int_POINT d0 = LatLonToMapPoint(area, e.lat_to, e.lon_to);
    Int_POINT A(a0.x + area.left, a0.y + area.bottom);
    Int_POINT D(d0.x + area.left, d0.y + area.bottom);
    e.abs_point = A;
    e.abs_dest = D;
    std::vector<Int_POINT> crossings;
    global_get_line_rect_intersections(A, D, area, crossings);
    if (crossings.size() >= 2) {
        A = crossings[0];
        D = crossings[1];
    } else if (crossings.size() == 1) {
        if (area.IsInside(A)) {
            D = crossings[0];
        } else {
            A = crossings[0];
        }
    }
    const int32_t n = static_cast<int32_t>(global_round(global_get_point_length(A, D) / 10.0, 0)) + 2;
    Int_POINT cur = A;
    double step = 10.0;
    const Int_COLOR green(0, 113, 0, 1.0f);
    for (int32_t i = 0; i < n; ++i) {
        const Int_POINT next = global_get_point_at(cur, step, global_get_angle(cur, D));
        if (!area.IsInside(cur) || !area.IsInside(next)) break;
        if (i % 2 == 1) QueueClippedLine(cur.x, cur.y, next.x, next.y, green, 1);
        step = std::min(step, global_get_point_length(next, D));
        cur = next;
    }
    return box;
}

void XMap::DrawEmployeeFlightInfo(EmployeeFlightData& e, Int_POINT m) {
    const int32_t h = GetFontHeight(0);
    const Int_RECT box(m.x - 120, m.y - 10, m.x + 140, m.y - 150);
    G_WRAPPER::FillRectOverlay(box, Int_COLOR(65, 65, 65, 1.0f));
    G_WRAPPER::DrawRectOverlay(box, GetColorAccentLine(), 1);
    if (e.pic_tex < 1 && !e.portrait.empty()) e.pic_tex = G_WRAPPER::GetTexture(e.portrait);
    int32_t tx = m.x - 120;
    if (e.pic_tex >= 1) {
        G_WRAPPER::DrawTextureOverlay(Int_RECT(m.x - 117, m.y - 7, m.x - 37, m.y - 150), e.pic_tex, 1, 0, 0);
        tx = m.x - 32;
    }
    const int32_t R = std::max(m.x + 140, rect.right);
    const int32_t y0 = m.y - 10;
    e.value_line_1 = global_get_text(960) + " " + DataCont(e.act_speed).GetText(0);
    e.value_line_2 = global_get_text(962) + " " + DataCont(e.act_altitude).GetText(0);
    const XString lines[7] = {e.label,
                              e.text2,
                              e.departure + " - " + e.destination,
                              "PAX: " + e.pax_text,
                              "Payload: " + e.payload_text,
                              e.value_line_1,
                              e.value_line_2};
    const Int_COLOR colour = GetColorText();
    G_WRAPPER::DrawText(lines[0], Int_RECT(tx, y0, R, m.y - 30), colour, 1, false, false, 0, false, 0);
    for (int32_t i = 1; i < 7; ++i)
        G_WRAPPER::DrawText(lines[i], Int_RECT(tx, y0 - i * h, R, y0 - (i + 1) * h), colour, 1, false, false, 0,
                            false, 0);
}

void XMap::DrawAircraftLayer(Int_RECT area) {
    const Int_POINT p = LatLonToMapPoint(area, own_position.latitude, own_position.longitude);
    DrawOwnAircraft(area, p, own_heading);
    for (EmployeeFlightData& e : employee_flights) {
        if (e.label_w < 1) e.label_w = G_WRAPPER::GetTextWidth(e.label, 0);
        e.screen_point = LatLonToMapPoint(area, e.latitude, e.longitude);
        const Int_RECT box = DrawEmployeeFlight(area, e);
        const Int_RECT centre(box.left + 15, box.top - 15, box.right - 15, box.bottom + 15);
        if (IsMouseOver(centre, mouse_point)) DrawEmployeeFlightInfo(e, mouse_point);
    }
}

void XMap::UpdateEmployeeLocations(Int_RECT area) {
    // The fuel values come from the look-up thread: asked here, taken in a
    // later frame.
    auto fuel = [&](map_location& x) {
        if (x.fuel_known) return;
        FuelValues v;
        if (lookup_.TakeFuel(x.icao, v)) {
            x.avga_vol = v.avga_vol;
            x.jeta_vol = v.jeta_vol;
            x.avga_cost = v.avga_cost;
            x.jeta_cost = v.jeta_cost;
            x.max_avga_vol = v.max_avga_vol;
            x.max_jeta_vol = v.max_jeta_vol;
            x.fuel_known = true;
        } else {
            lookup_.PostFuel(x.icao);
        }
    };
    for (const EmployeeFlightData& e : employee_flights) {
        const Int_POINT p = LatLonToMapPoint(area, e.lat_to, e.lon_to);
        auto x = std::find_if(employee_locations.begin(), employee_locations.end(),
                              [&](const map_location& l) { return l.id == e.empl_id; });
        if (x != employee_locations.end()) {
            x->screen_box = Int_RECT(p.x, p.y, p.x, p.y);
            const bool moved = x->lat != e.lat_to || x->lon != e.lon_to;
            if (moved) {
                x->land = true;
                x->icao = e.destination;
                x->is_airport = true;
                x->lat = e.lat_to;
                x->lon = e.lon_to;
                x->from_route = false;
                x->employee_mark = true;
                x->avga_vol = 0.0;
                x->jeta_vol = 0.0;
                x->fuel_known = false;
                x->info_sections.clear();
                x->info_width = 0;
                x->label_w = 0;
                x->label_h = 0;
            }
            if ((moved || x->avga_vol == 0.0) && x->jeta_vol == 0.0) fuel(*x);
            x->stale = false;
        } else {
            map_location l;
            l.id = e.empl_id;
            l.icao = e.destination;
            l.screen_box = Int_RECT(p.x, p.y, p.x, p.y);
            l.lat = e.lat_to;
            l.lon = e.lon_to;
            l.is_airport = true;
            l.land = true;
            l.from_route = false;
            l.employee_mark = true;
            fuel(l);
            employee_locations.push_back(std::move(l));
        }
    }
    employee_locations.erase(std::remove_if(employee_locations.begin(), employee_locations.end(),
                                            [](const map_location& l) { return l.stale; }),
                             employee_locations.end());
    for (map_location& l : employee_locations) {
        const Int_POINT p = LatLonToMapPoint(area, l.lat, l.lon);
        l.screen_box = Int_RECT(p.x, p.y, p.x, p.y);
    }
}
