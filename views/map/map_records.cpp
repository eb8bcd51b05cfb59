#include "views/map/map_records.h"

void EmptyNulText(XString& text) {
    if (text.size() == 1 && text[0] == '\0') text.clear();
}

void map_location::Clear() {
    id = 0;
    kind = 0;
    owner_id = 0;
    icao_id = 0;
    label_w = label_h = 0;
    lat = lon = 0.0;
    is_airport = has_planes = is_fbo = is_addon = merged = stale = false;
    info_width = 0;
    flag_unset = flag_unread_1 = hover_armed = is_charter = flag_unread_2 = false;
    screen_box = Int_RECT();
    screen_point = Int_POINT();
    water = land = heli = from_route = false;
    avga_vol = jeta_vol = avga_cost = jeta_cost = max_avga_vol = max_jeta_vol = 0.0;
    helipad_count = runway_count = 0;
    icao.clear();
}

bool route::HasSameTexts(const route& other) const {
    return from_text == other.from_text && to_text == other.to_text;
}

bool route::IsEmpty() {
    EmptyNulText(from_text);
    EmptyNulText(to_text);
    return from_text.empty() && to_text.empty();
}

void ClearRouteMarker(route& r) {
    r.key = DataCont();
    r.route_id = 0;
    r.spare_id_1 = 0;
    r.hovered = r.two_way = r.selected = r.kind5_mark = false;
    r.kind = 0;
    r.from_lat = r.from_lon = r.to_lat = r.to_lon = r.bearing = r.spare = 0.0;
    r.screen_from = Int_POINT();
    r.screen_to = Int_POINT();
    r.line_a = Int_fPOINT(0.0f, 0.0f);
    r.line_b = Int_fPOINT(0.0f, 0.0f);
    r.from_text.clear();
    r.to_text.clear();
}

namespace {

std::array<route_colour, kRouteColourCount> MakeColours() {
    static const int rgb[kRouteColourCount][3] = {
        {57, 73, 181},   {37, 201, 185},  {166, 0, 83},    {33, 98, 105},  {100, 128, 255}, {0, 113, 113},
        {67, 55, 213},   {131, 94, 176},  {25, 168, 168},  {60, 80, 50},   {101, 35, 81},   {6, 115, 255},
        {128, 0, 255},   {223, 112, 0},   {141, 143, 112}, {131, 41, 50},  {98, 38, 94},    {94, 119, 17},
        {170, 98, 123},  {184, 149, 10},  {149, 66, 45},   {54, 50, 143},  {172, 164, 170}};
    std::array<route_colour, kRouteColourCount> out;
    for (int i = 0; i < kRouteColourCount; ++i) out[i].colour = Int_COLOR(rgb[i][0], rgb[i][1], rgb[i][2], 1.0f);
    return out;
}

}  // namespace

std::array<route_colour, kRouteColourCount>& RouteColourTable() {
    static std::array<route_colour, kRouteColourCount> table = MakeColours();
    return table;
}

void ReleaseRouteColours() {
    for (route_colour& c : RouteColourTable()) c.in_use = false;
}
