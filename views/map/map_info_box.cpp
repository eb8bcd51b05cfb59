// The information box of an airport, FBO or aircraft position: its text is
// prepared once per entry (an airport's by the look-up thread) and drawn in
// the overlay batches in every frame it shows.
#include <algorithm>

#include "core/language.h"
#include "game/aircraft_position.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "views/map/map_element.h"

int32_t XMap::BuildAircraftInfo(map_location& entry) {
    if (!entry.info_sections.empty()) return entry.info_width;
    info_section s;
    s.title = entry.is_charter ? global_get_text(815) : global_get_text(814);
    int32_t width = std::max(0, G_WRAPPER::GetTextWidth(s.title, 0));
    for (const XString& n : entry.plane_names) {
        s.lines.push_back({n, XString()});
        width = std::max(width, G_WRAPPER::GetTextWidth(n, 0));
    }
    s.lines.push_back({});
    if (entry.is_charter) {
        const XString note = global_get_text(822);
        s.lines.push_back({note, XString()});
        width = std::max(width, G_WRAPPER::GetTextWidth(note, 0));
    }
    entry.info_width = width;
    entry.info_sections.push_back(std::move(s));
    return entry.info_width;
}

int32_t XMap::BuildAirportInfo(map_location& entry) {
    if (!entry.info_sections.empty()) return entry.info_width;
    InfoAnswer a;
    if (!lookup_.TakeInfo(entry.icao, a)) {
        InfoRequest req;
        req.entry = entry;
        req.aircraft = G_WRAPPER::GetActAirplane();
        req.flight_aircraft = own_aircraft;
        const G_WRAPPER::AircraftPosition pos = G_WRAPPER::CurrentAircraftPosition();
        req.aircraft_lat = pos.latitude;
        req.aircraft_lon = pos.longitude;
        req.currency = G_WRAPPER::GetCurrency();
        req.weight_units = G_WRAPPER::GetWeightUnitSystem();
        req.distance_units = G_WRAPPER::GetDistanceUnitSystem();
        lookup_.PostInfo(req);
        return -1;
    }
    entry.airport_runways = std::move(a.runways);
    entry.runway_count = a.runway_count;
    entry.helipad_names = std::move(a.helipad_names);
    entry.helipad_count = a.helipad_count;
    entry.name = a.name;
    entry.avga_vol = a.avga_vol;
    entry.jeta_vol = a.jeta_vol;
    entry.avga_cost = a.avga_cost;
    entry.jeta_cost = a.jeta_cost;
    entry.max_avga_vol = a.max_avga_vol;
    entry.max_jeta_vol = a.max_jeta_vol;
    entry.info_sections = std::move(a.sections);
    if (entry.info_sections.size() >= 5) {
        const info_section& fuel = entry.info_sections[4];
        entry.info_width = std::max(entry.info_width, G_WRAPPER::GetTextWidth(fuel.title, 0));
        if (fuel.lines.size() >= 2) {
            const int32_t jet = G_WRAPPER::GetTextWidth(fuel.lines[1].label + fuel.lines[1].value, 0);
            if (jet > entry.info_width) entry.info_width = jet + 20;
        }
    }
    return entry.info_width;
}

Int_RECT XMap::DrawInfoBox(map_location& entry, Int_POINT mouse, Int_RECT shared) {
    EmptyNulText(entry.icao);
    if (entry.icao.empty() && entry.lat == 0.0 && entry.lon == 0.0) return Int_RECT();
    const int32_t width = entry.has_planes ? BuildAircraftInfo(entry) : BuildAirportInfo(entry);
    if (width < 0) return Int_RECT();
    std::size_t lines = 0;
    for (const info_section& s : entry.info_sections) lines += s.lines.size();
    const int32_t S = static_cast<int32_t>(entry.info_sections.size());
    const int32_t N = static_cast<int32_t>(lines);
    const int32_t left = shared.right > 0 ? shared.right : mouse.x;
    const int32_t top = mouse.y - 10;
    const int32_t right = width < 1 ? left + 180 : left + width + 25;
    const int32_t bottom = top - 15 * (1 + N + 2 * S) - 25;
    const Int_RECT box(left, top, right, bottom);
    const Int_COLOR accent = GetColorAccentLine();
    const Int_COLOR text(220, 220, 220, 1.0f);
    G_WRAPPER::FillRectOverlay(box, Int_COLOR(65, 65, 65, 1.0f));
    G_WRAPPER::DrawRectOverlay(box, accent, 1);
    int32_t y = top;
    for (const info_section& s : entry.info_sections) {
        G_WRAPPER::DrawText(s.title, Int_RECT(left + 5, y - 10, right, y - 20), text, 1, true, false, 0, false, 0);
        G_WRAPPER::DrawLineOverlay(Int_RECT(left + 7, y - 30, right - 2, y - 31), accent, 1);
        int32_t k = 0;
        for (const info_line& l : s.lines) {
            const Int_RECT r(left + 5, y - 35 - 15 * k, right, y - 45 - 15 * k);
            G_WRAPPER::DrawText(l.label, r, text, 1, true, false, 0, false, 0);
            G_WRAPPER::DrawText(l.value, r, text, 3, true, false, 0, false, 0);
            ++k;
        }
        y = y - 35 - 15 * k;
    }
    return box;
}
