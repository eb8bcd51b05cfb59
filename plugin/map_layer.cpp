#include "plugin/map_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "XPLMGraphics.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/valuetypes.h"
#include "game/driver_links.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/entry_guards.h"
#include "plugin/window_registry.h"
#include "ui/draw_functions.h"
#include "ui/window.h"

namespace {

constexpr int64_t kRefreshNs = 5'000'000'000;
constexpr int64_t kHighlightTickNs = 35'000'000;
constexpr int64_t kHighlightEndNs = 4'000'000'000;

struct LayerState {
    XPLMMapLayerID layer = nullptr;
    std::vector<MapRouteMarker> routes;
    std::vector<MapEmployeePosition> employees;
    int64_t lastRouteRefresh = 0;
    bool refreshAtNextDraw = false;
    int64_t lastPositionRefresh = 0;
    bool highlight = false;
    int counter = 0;
    int64_t highlightStart = 0;
    int64_t lastTick = 0;
    XString iconSheet;
};

LayerState& layer() {
    static LayerState s;
    return s;
}

const XString& IconSheet() {
    LayerState& s = layer();
    if (s.iconSheet.empty()) s.iconSheet = global_get_textures_path() + "vedovova_plane.png";
    return s.iconSheet;
}

bool Inside(double x, double y, const float* b) {
    const double lo = std::min(b[1], b[3]);
    const double hi = std::max(b[1], b[3]);
    return x >= b[0] && x <= b[2] && y >= lo && y <= hi;
}

void Project(XPLMMapProjectionID projection, double lat, double lon, Int_fPOINT& out) {
    float x = 0.0f, y = 0.0f;
    XPLMMapProject(projection, lat, lon, &x, &y);
    out.x = x;
    out.y = y;
}

// Every 5 s: new route markers when the legs changed, and fresh projections.
// A failing read keeps the markers it had and is tried again 5 s later.
void RefreshRoutes(XPLMMapProjectionID projection, int64_t now) {
    LayerState& s = layer();
    if (!s.refreshAtNextDraw && now - s.lastRouteRefresh < kRefreshNs) return;
    s.refreshAtNextDraw = false;
    s.lastRouteRefresh = now;
    if (G_WRAPPER::GetLegsChanged(0)) {
        RunGuarded(guard_sites::kMapDraw, [&] {
            // A failed read (logged where it failed) keeps the flag: tried again.
            if (G_WRAPPER::Driver().GetRoutes(s.routes)) G_WRAPPER::SetLegsChanged(false, 0);
        });
    }
    for (MapRouteMarker& m : s.routes) {
        Project(projection, m.from_lat, m.from_lon, m.local_from);
        Project(projection, m.to_lat, m.to_lon, m.local_to);
    }
}

void RefreshPositions(XPLMMapProjectionID projection, int64_t now) {
    LayerState& s = layer();
    if (now - s.lastPositionRefresh < kRefreshNs) return;
    s.lastPositionRefresh = now;
    std::vector<MapEmployeePosition> list = s.employees;
    if (RunGuarded(guard_sites::kMapDraw, [&] { G_WRAPPER::Driver().GetEmployeePositions(list); }))
        s.employees = std::move(list);
    for (MapEmployeePosition& e : s.employees)
        XPLMMapProject(projection, e.latitude, e.longitude, &e.mapX, &e.mapY);
}

void DrawCircle(const MapRouteMarker& m, const float* bounds, float scale, double size,
                const Int_COLOR& color, bool dashed) {
    const float r = static_cast<float>(scale * size * 0.5);
    for (const MapSegment& seg : CircleSegments(m.local_to.x, m.local_to.y, r, bounds, dashed))
        G_WRAPPER::DrawLineDirect(static_cast<float>(seg.x1), static_cast<float>(seg.y1),
                                  static_cast<float>(seg.x2), static_cast<float>(seg.y2), color,
                                  4.0f);
}

void DrawLine(const MapRouteMarker& m, const Int_COLOR& color, float width) {
    G_WRAPPER::DrawLineDirect(m.local_from.x, m.local_from.y, m.local_to.x, m.local_to.y, color,
                              width);
}

// The highlight's circle size for this draw, or 0 when it is not drawn.
double HighlightSize(int64_t now) {
    LayerState& s = layer();
    if (!s.highlight) return 0.0;
    if (s.counter <= 1 && now - s.highlightStart >= kHighlightEndNs) {
        s.highlight = false;
        return 0.0;
    }
    if (now - s.lastTick >= kHighlightTickNs) {
        s.lastTick = now;
        if (s.counter > 1) --s.counter;
        else s.highlightStart = now;
    }
    return s.counter * 500.0;
}

}  // namespace

void SetMapIconSheetPath(XString path) { layer().iconSheet = std::move(path); }

XPLMMapLayerID GetMapLayer() { return layer().layer; }

bool GetMapHighlight(int* counter) {
    if (counter) *counter = layer().counter;
    return layer().highlight;
}

void ResetMapLayerState() {
    XString sheet = layer().iconSheet;
    layer() = LayerState{};
    layer().iconSheet = std::move(sheet);
}

void AddMapLayerAtEnable() {
    if (XPLMMapExists(XPLM_MAP_USER_INTERFACE)) g_map_created(XPLM_MAP_USER_INTERFACE, nullptr);
    XPLMRegisterMapCreationHook(g_map_created, nullptr);
}

void RefreshMapWindow() {
    LayerState& s = layer();
    s.highlight = true;
    s.highlightStart = s.lastTick = zclock::SteadyNs();
    s.counter = 100;
    if (XWindow* w = FindListedWindow("XMap")) w->OnRefreshMap();
}

std::vector<MapSegment> CircleSegments(float cx, float cy, float radius, const float* bounds,
                                       bool dashed) {
    std::vector<MapSegment> out;
    double px[20], py[20];
    int n = 0;
    for (float a = 6.28f; a > 0.0f && n < 20; a -= 0.314f) {
        px[n] = static_cast<double>(cx) + static_cast<double>(std::cos(a) * radius);
        py[n] = static_cast<double>(cy) + static_cast<double>(std::sin(a) * radius);
        ++n;
    }
    for (int i = 1; i < n; ++i) {
        if (dashed && (i + 1) % 2 == 0) continue;  // ends at an even-numbered point
        if (Inside(px[i - 1], py[i - 1], bounds) || Inside(px[i], py[i], bounds))
            out.push_back({px[i - 1], py[i - 1], px[i], py[i]});
    }
    if (n > 1 && (Inside(px[n - 1], py[n - 1], bounds) || Inside(px[0], py[0], bounds)))
        out.push_back({px[n - 1], py[n - 1], px[0], py[0]});
    return out;
}

void g_map_created(const char* mapIdentifier, void*) {
    RunGuarded(guard_sites::kMapCreated, [&] {
        LayerState& s = layer();
        if (s.layer) return;
        if (!mapIdentifier || std::strcmp(mapIdentifier, XPLM_MAP_USER_INTERFACE) != 0) return;
        XPLMCreateMapLayer_t p{};
        p.structSize = sizeof p;
        p.mapToCreateLayerIn = XPLM_MAP_USER_INTERFACE;
        p.layerType = xplm_MapLayer_Markings;
        p.willBeDeletedCallback = g_map_layer_deleted;
        p.prepCacheCallback = g_map_prep_cache;
        p.drawCallback = g_map_draw;
        p.iconCallback = g_map_icons;
        p.labelCallback = g_map_labels;
        p.showUiToggle = 1;
        p.layerName = "Markings";
        p.refcon = nullptr;
        s.layer = XPLMCreateMapLayer(&p);
    });
}

void g_map_layer_deleted(XPLMMapLayerID id, void*) {
    LayerState& s = layer();
    if (id != s.layer) return;
    // The routes stay for the next map (they are read again only when the
    // legs change); the next layer's first draw projects them anew.
    s.refreshAtNextDraw = true;
    s.layer = nullptr;
}

void g_map_prep_cache(XPLMMapLayerID, const float*, XPLMMapProjectionID, void*) {}

void g_map_draw(XPLMMapLayerID, const float* bounds, float, float, XPLMMapStyle,
                XPLMMapProjectionID projection, void*) {
    RunGuarded(guard_sites::kMapDraw, [&] {
        XPLMSetGraphicsState(0, 0, 0, 0, 1, 1, 0);
        const int64_t now = zclock::SteadyNs();
        RefreshRoutes(projection, now);
        RefreshPositions(projection, now);

        LayerState& s = layer();
        const float scale = XPLMMapScaleMeter(projection, (bounds[0] + bounds[2]) / 2.0f,
                                              (bounds[1] + bounds[3]) / 2.0f);
        const Int_COLOR violet(173, 78, 173, 1.0f);
        for (const MapRouteMarker& m : s.routes) {
            switch (m.marker_type) {
            case 1: DrawLine(m, Int_COLOR(0, 113, 0, 1.0f), 2.0f); break;
            case 7: DrawLine(m, Int_COLOR(250, 0, 250, 1.0f), 2.0f); break;
            case 8: DrawLine(m, Int_COLOR(125, 125, 125, 1.0f), 2.0f); break;
            case 4:
                DrawLine(m, violet, 4.0f);
                DrawCircle(m, bounds, scale, 5000.0, violet, false);
                break;
            case 9:
                DrawLine(m, violet, 4.0f);
                DrawCircle(m, bounds, scale, 500.0, violet, false);
                break;
            case 13:
                DrawLine(m, violet, 4.0f);
                DrawCircle(m, bounds, scale, m.key.GetDouble() * 1000.0, violet, false);
                break;
            case 14: DrawCircle(m, bounds, scale, 10000.0, Int_COLOR(0, 200, 0, 1.0f), true); break;
            case 15: {
                const double size = HighlightSize(now);
                if (size > 0.0) DrawCircle(m, bounds, scale, size, Int_COLOR(200, 0, 0, 1.0f), false);
                break;
            }
            default: break;
            }
        }
    });
}

void g_map_icons(XPLMMapLayerID id, const float*, float, float unitsPerUi, XPLMMapStyle,
                 XPLMMapProjectionID, void*) {
    RunGuarded(guard_sites::kMapIcons, [&] {
        const XString& sheet = IconSheet();
        const float width = static_cast<float>(unitsPerUi / 1.5 * 90.0);
        for (const MapEmployeePosition& e : layer().employees)
            XPLMDrawMapIconFromSheet(id, sheet.c_str(), 0, 0, 1, 1, e.mapX, e.mapY,
                                     xplm_MapOrientation_Map, static_cast<float>(e.heading), width);
    });
}

void g_map_labels(XPLMMapLayerID id, const float*, float, float unitsPerUi, XPLMMapStyle,
                  XPLMMapProjectionID, void*) {
    RunGuarded(guard_sites::kMapLabels, [&] {
        const LayerState& s = layer();
        for (const MapRouteMarker& m : s.routes)
            XPLMDrawMapLabel(id, m.icao_to.c_str(), m.local_to.x, m.local_to.y,
                             xplm_MapOrientation_Map, 0.0f);
        for (const MapEmployeePosition& e : s.employees) {
            XPLMDrawMapLabel(id, e.label.c_str(), e.mapX, e.mapY - 30.0f * unitsPerUi,
                             xplm_MapOrientation_Map, 0.0f);
            const XString route = e.departure + " - " + e.destination;
            XPLMDrawMapLabel(id, route.c_str(), e.mapX, e.mapY - 47.0f * unitsPerUi,
                             xplm_MapOrientation_Map, 0.0f);
        }
    });
}

namespace {
// The icon sheet's path is set once at start and kept.
void layer_dirty(std::vector<std::string>& dirty) {
    const LayerState& l = layer();
    if (l.layer || !l.routes.empty() || !l.employees.empty() || l.lastRouteRefresh != 0 || l.refreshAtNextDraw ||
        l.lastPositionRefresh != 0 || l.highlight || l.counter != 0 || l.highlightStart != 0 || l.lastTick != 0)
        dirty.emplace_back("map layer");
}
}  // namespace
ZL_REGISTER_RESET("map layer", ResetLayer::Plugin, ResetMapLayerState, layer_dirty)
