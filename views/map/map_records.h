// Records of the moving map: one place on the map, one route line, the data
// thread's request, one piece of a country border, and the route colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

// One line of an airport info box: label left, value right.
struct info_line {
    XString label;
    XString value;
};

// One block of an airport info box.
struct info_section {
    XString key;
    XString title;
    std::vector<info_line> lines;
};

// One place on the map: airport, FBO, city, aircraft position or end
// airport of a route.
struct map_location {
    uint32_t id = 0;
    int32_t kind = 0;  // other players' FBOs: the cached logo picture
    XString icao;
    XString name;
    XString city;
    XString extra_text;  // a city's name; another player's company logo
    uint32_t owner_id = 0;
    uint32_t icao_id = 0;
    int32_t label_w = 0;
    int32_t label_h = 0;
    double lat = 0.0;
    double lon = 0.0;
    bool is_airport = false;
    bool has_planes = false;
    bool is_fbo = false;
    bool is_addon = false;
    bool merged = false;
    bool stale = false;
    bool fuel_known = false;  // an employee destination's fuel values were read
    int32_t info_width = 0;
    bool flag_unset = false;
    bool flag_unread_1 = false;
    bool hover_armed = false;
    bool is_charter = false;
    bool flag_unread_2 = false;
    Int_POINT screen_point;
    Int_RECT screen_box;
    std::vector<info_section> info_sections;
    std::vector<XString> helipad_names;
    std::vector<XString> plane_names;
    std::vector<RunwayData> airport_runways;
    int32_t route_kind = 0;
    bool water = false;
    bool land = false;
    bool heli = false;
    bool from_route = false;
    bool employee_mark = false;
    double avga_vol = 0.0;
    double jeta_vol = 0.0;
    double avga_cost = 0.0;
    double jeta_cost = 0.0;
    double max_avga_vol = 0.0;
    double max_jeta_vol = 0.0;
    uint32_t helipad_count = 0;
    uint32_t runway_count = 0;

    // Zeroes the numbers, flags, position, boxes and fuel values and empties
    // icao; the other texts, the lists, route_kind and employee_mark stay.
    void Clear();
};

// One route line of the routes layer.
struct route {
    XString from_text;
    XString text2;
    XString to_text;
    XString text4;
    double from_lat = 0.0;
    double from_lon = 0.0;
    double to_lat = 0.0;
    double to_lon = 0.0;
    double bearing = 0.0;
    double spare = 0.0;
    uint32_t route_id = 0;
    uint32_t spare_id_1 = 0;
    uint32_t spare_id_2 = 0;
    bool hovered = false;
    bool two_way = false;
    bool selected = false;
    bool kind5_mark = false;
    Int_RECT from_box;
    Int_RECT to_box;
    int32_t kind = 0;
    Int_POINT screen_from;
    Int_POINT screen_to;
    Int_fPOINT line_a{0.0f, 0.0f};
    Int_fPOINT line_b{0.0f, 0.0f};
    DataCont key;

    // Same labels at both ends.
    bool HasSameTexts(const route& other) const;
    // Both labels empty; a label of one NUL character is emptied first.
    bool IsEmpty();
};

// Makes the route empty again (texts, key, numbers, flags and points);
// text2, text4, spare_id_2 and both boxes keep their values.
void ClearRouteMarker(route& r);

// A text of exactly one NUL character counts as empty: empties it.
void EmptyNulText(XString& text);

// The data thread's request.
struct thread_data {
    int32_t radius_km = 0;  // twice the element's range
    double center_lat = 0.0;
    double center_lon = 0.0;
    bool show_waterways = false;
    bool show_helipads = false;
    bool show_land = false;
    bool show_cities = false;
    bool show_runways = false;
};

struct border_point {
    double lat = 0.0;
    double lon = 0.0;
    Int_POINT screen_point;
    // Projected: one-pixel boxes of this point and the next.
    Int_RECT start_box;
    Int_RECT end_box;
};

// A projected runway: its two ends, designator and airport.
struct MapLabel {
    Int_RECT box_a;
    Int_RECT box_b;
    XString text;
    XString icao;
    int32_t text_w = 0;  // designator size, measured by the runway layer
    int32_t text_h = 0;
    int32_t flight_airport = 0;
};

// One piece of a country border, its points in order.
struct border_line {
    uint32_t key = 0;
    std::vector<border_point> points;
};

// The process-wide route colours handed out by the routes layer.
struct route_colour {
    Int_COLOR colour;
    bool in_use = false;
};
constexpr int kRouteColourCount = 23;
std::array<route_colour, kRouteColourCount>& RouteColourTable();
// Clears every in_use flag.
void ReleaseRouteColours();
