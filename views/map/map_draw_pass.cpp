// The map's draw pass: the layers in their order, the range or loading text,
// the flush of the frame's queues and the joins of finished threads.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/error_codes.h"
#include "core/language.h"
#include "game/aircraft_records.h"
#include "game/handover_lists.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/window.h"
#include "views/map/map_element.h"

namespace {

bool Passed(int64_t now, int64_t since, double seconds) {
    return static_cast<double>(now - since) / 1e9 >= seconds;
}

}  // namespace

// The toolkit's placement has no case for the map types: the map has its
// own. Growth is the top-level window's (its width and height now less
// those at creation).
Int_RECT XMap::GetMapRect(Int_RECT clip) {
    int32_t dw = 0;
    int32_t dh = 0;
    if (XWindow* root = Root()) {
        dw = root->GetRootWidth() - root->GetRootBaseWidth();
        dh = root->GetOwnHeight() - root->GetBaseHeight();
    }
    Int_RECT r;
    r.left = clip.left + desc.x;
    r.top = clip.top - desc.y;
    r.right = r.left + desc.w + (desc.W ? dw : 0);
    r.bottom = r.top - desc.h;
    if (desc.H) {
        if (desc.y == 0) {
            r.bottom = clip.bottom;
        } else {
            r.bottom -= dh;
        }
    }
    if (desc.B) r.top = r.bottom + desc.h;
    area = clip;
    rect = r;
    return r;
}

void XMap::Draw(Int_RECT clip) {
    // A pass that fails part way is logged here: its half-filled queues are
    // dropped, and finished threads are still joined.
    const bool drawn = SwallowStyle(error_code::kMapDrawPass, "XMap::Draw(...)", false, [&] {
        DrawPass(clip);
        return true;
    });
    if (!drawn) ClearDrawQueues();
    JoinFinishedThreads();
    XElement::Draw(clip);
}

void XMap::ClearDrawQueues() {
    fill_queue.clear();
    frame_queue.clear();
    line_queue.clear();
    point_queue.clear();
    text_queue.clear();
    icon_queue.clear();
    top_icon_queue.clear();
}

void XMap::DrawPass(Int_RECT clip) {
    mouse_point = G_WRAPPER::GetMousePosition();
    const Int_RECT before = rect;
    GetMapRect(clip);
    // A new size projects differently: the screen lists follow it.
    if (std::abs(rect.right - rect.left) != std::abs(before.right - before.left) ||
        std::abs(rect.top - rect.bottom) != std::abs(before.top - before.bottom))
        OnSize(rect);
    const Int_RECT area = rect;
    label_boxes.clear();
    QueueFrame(area, Int_COLOR(80, 80, 80, 1.0f));
    {
        std::unique_lock<std::mutex> borders(border_mutex, std::try_to_lock);
        if (borders.owns_lock()) DrawBorders(screen_borders);
    }
    // The screen lists are rebuilt on this thread only, at the end of a
    // pass: they are never half-built here.
    const bool loading = map_data_loading.load(std::memory_order_acquire);
    if (show_players && !loading) DrawPlayerFBOs(screen_player_fbos);
    if (show_cities && range_km < 101) DrawCities(screen_cities);

    const int64_t now = zclock::SteadyNs();
    if (own_heading < 0.0f || Passed(now, own_aircraft_time, 1.0)) {
        own_aircraft = G_WRAPPER::GetActAirplane();
        own_position = G_WRAPPER::CurrentAircraftPosition();
        own_heading = static_cast<float>(own_position.heading);
        own_aircraft_time = now;
    }
    if (Passed(now, employee_time, 10.0)) {
        G_WRAPPER::GetEmployeePositions(employee_flights);
        employee_time = now;
        for (map_location& l : employee_locations) l.stale = true;
    }
    UpdateEmployeeLocations(area);

    Int_RECT shared;
    bool infoDrawn = false;
    if (show_runways) DrawRunways(screen_runways);
    if (!loading) {
        {
            std::unique_lock<std::mutex> airports(airport_mutex, std::try_to_lock);
            if (airports.owns_lock()) {
                DrawAirports(own_aircraft, screen_fbo_airports, false, shared, infoDrawn);
                if (show_land) DrawAirports(own_aircraft, screen_land_airports, false, shared, infoDrawn);
                if (show_waterways) DrawAirports(own_aircraft, screen_water_airports, false, shared, infoDrawn);
                if (show_helipads) DrawAirports(own_aircraft, screen_heliports, false, shared, infoDrawn);
                if (show_airplanes) DrawAirports(own_aircraft, screen_plane_locations, false, shared, infoDrawn);
            }
        }
        DrawAirports(own_aircraft, screen_route_airports, true, shared, infoDrawn);
        if (show_airplanes) DrawAirports(own_aircraft, employee_locations, true, shared, infoDrawn);
        DrawRoutes(screen_routes);
    }
    if (show_airplanes) DrawAircraftLayer(area);
    DrawStatusLine(now);
    FlushDrawQueues();
}

void XMap::DrawStatusLine(int64_t now) {
    auto queue = [&](const XString& text, int32_t w, uint32_t align, int32_t width) {
        QueueText(text, Int_RECT(rect.right - w, rect.bottom + 25, rect.right, rect.bottom), GetColorText(), align, 1,
                  0, width);
    };
    if (!map_data_loading.load(std::memory_order_acquire)) {
        queue(range_text, range_text_width, 3, range_text_width);
        return;
    }
    if (!Passed(now, loading_text_time, 0.5)) {
        queue(loading_text, loading_text_width, 1, loading_text_width);
        return;
    }
    const int32_t before = loading_text_width;
    const char* dots = "";
    switch (loading_dots_step) {
        case 2: dots = " ."; break;
        case 3: dots = " .."; break;
        case 4:
            dots = " ...";
            loading_dots_step = 0;
            break;
        default: break;
    }
    loading_text = global_get_text(1117) + dots;
    loading_text_width = std::max(loading_text_width, G_WRAPPER::GetTextWidth(loading_text, 0));
    queue(loading_text, before, 1, loading_text_width);
    loading_text_time = now;
    ++loading_dots_step;
}
