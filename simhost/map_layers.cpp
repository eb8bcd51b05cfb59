// The simulator's maps as plug-ins see them: creation hooks, layers and a
// simple equirectangular projection.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "XPLMMap.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/host_internal.h"
#include "simhost/map_host.h"
#include "simhost/world_host.h"

namespace simhost::map {
namespace {

constexpr double kDeg = M_PI / 180.0;

struct Layer {
    XPLMCreateMapLayer_t params{};
    std::string map, name;
    XPLMPluginID owner = XPLM_NO_PLUGIN_ID;
    int draws = 0;
    View cached;  // the view the layer last prepared its cache for
    bool prepared = false;
};

struct Projection {
    View view;
    double m_per_deg_lat() const { return world::kEarthRadius * kDeg; }
    double m_per_deg_lon() const { return m_per_deg_lat() * std::cos(view.center_lat * kDeg); }
};

struct Hook {
    XPLMMapCreatedCallback_f fn;
    void* refcon;
    XPLMPluginID owner;
};

struct State {
    std::set<std::string> open;
    std::vector<std::unique_ptr<Layer>> layers;
    std::vector<Hook> hooks;
    std::vector<Icon> icons;
    std::vector<Label> labels;
    Projection projection;
};

State& st() {
    static State s;
    return s;
}

Layer* find(XPLMMapLayerID id) {
    for (auto& l : st().layers)
        if (l.get() == id) return l.get();
    return nullptr;
}

Projection* proj(XPLMMapProjectionID id) {
    return id == &st().projection ? static_cast<Projection*>(id) : nullptr;
}

void destroy(Layer* l) {
    auto& v = st().layers;
    auto it = std::find_if(v.begin(), v.end(), [l](const auto& p) { return p.get() == l; });
    if (it == v.end()) return;
    auto keep = std::move(*it);
    v.erase(it);
    if (keep->params.willBeDeletedCallback) {
        simhost::detail::PluginCallback pc(keep->owner, CallbackKind::Map, keep->map + " " + keep->name);
        keep->params.willBeDeletedCallback(keep.get(), keep->params.refcon);
    }
}

const bool registered = [] {
    add_reset_hook([] { st() = State{}; });
    return true;
}();

}  // namespace

void open(const std::string& id) {
    if (!st().open.insert(id).second) return;
    auto hooks = st().hooks;
    for (const auto& h : hooks) {
        simhost::detail::PluginCallback pc(h.owner, CallbackKind::Map, "opened " + id);
        h.fn(id.c_str(), h.refcon);
    }
}

void close(const std::string& id) {
    if (!st().open.erase(id)) return;
    std::vector<Layer*> doomed;
    for (auto& l : st().layers)
        if (l->map == id) doomed.push_back(l.get());
    for (Layer* l : doomed) destroy(l);
}

bool is_open(const std::string& id) { return st().open.count(id) != 0; }

std::vector<LayerInfo> layers() {
    std::vector<LayerInfo> out;
    for (auto& l : st().layers) out.push_back({l.get(), l->map, l->name, l->params.layerType, l->draws});
    return out;
}

namespace {

bool same_projection(const View& a, const View& b) {
    return a.center_lat == b.center_lat && a.center_lon == b.center_lon &&
           a.units_per_meter == b.units_per_meter && a.width == b.width && a.height == b.height;
}

}  // namespace

bool draw(const std::string& id, const View& view) {
    if (!is_open(id)) return false;
    auto& s = st();
    // The projection changes only where every layer is asked to prepare its
    // cache for it, never between a prepare-cache call and the drawing.
    s.projection.view = view;
    s.icons.clear();
    s.labels.clear();
    const float bounds[4] = {-view.width / 2, view.height / 2, view.width / 2, -view.height / 2};
    bool gl = gfx::ensure_current();
    if (gl) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(bounds[0], bounds[2], bounds[3], bounds[1], -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    std::vector<Layer*> order;
    for (auto& l : s.layers)
        if (l->map == id) order.push_back(l.get());
    // Fill layers under markings.
    std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) {
        return a->params.layerType < b->params.layerType;
    });
    auto alive = [](Layer* l) { return find(l) != nullptr; };
    for (Layer* l : order) {
        if (!alive(l)) continue;
        simhost::detail::PluginCallback pc(l->owner, CallbackKind::Map, l->map + " " + l->name);
        const auto& p = l->params;
        // Each of the layer's callbacks on its own for the fault drill.
        const std::string base = pc.name() + " ";
        auto drilled = [&base](const char* which) { return base + which; };
        if ((!l->prepared || !same_projection(l->cached, view)) && p.prepCacheCallback) {
            const std::string name = drilled("cache");
            simhost::detail::DrillScope d(CallbackKind::Map, name);
            p.prepCacheCallback(l, bounds, &s.projection, p.refcon);
        }
        if (!alive(l)) continue;
        l->prepared = true;
        l->cached = view;
        ++l->draws;
        float ui = 1.0f;  // one map unit per user-interface unit
        if (p.drawCallback) {
            const std::string name = drilled("draw");
            simhost::detail::DrillScope d(CallbackKind::Map, name);
            p.drawCallback(l, bounds, view.zoom, ui, view.style, &s.projection, p.refcon);
        }
        if (alive(l) && p.iconCallback) {
            const std::string name = drilled("icons");
            simhost::detail::DrillScope d(CallbackKind::Map, name);
            p.iconCallback(l, bounds, view.zoom, ui, view.style, &s.projection, p.refcon);
        }
        if (alive(l) && p.labelCallback) {
            const std::string name = drilled("labels");
            simhost::detail::DrillScope d(CallbackKind::Map, name);
            p.labelCallback(l, bounds, view.zoom, ui, view.style, &s.projection, p.refcon);
        }
    }
    if (gl) {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    return true;
}

const std::vector<Icon>& icons() { return st().icons; }
const std::vector<Label>& labels() { return st().labels; }

}  // namespace simhost::map

using namespace simhost::map;

XPLM_API XPLMMapLayerID XPLMCreateMapLayer(XPLMCreateMapLayer_t* in) {
    if (!simhost::check_main_thread("XPLMCreateMapLayer")) return nullptr;
    if (!in || !in->mapToCreateLayerIn || !is_open(in->mapToCreateLayerIn)) return nullptr;
    auto l = std::make_unique<Layer>();
    size_t n = std::min(sizeof(XPLMCreateMapLayer_t), static_cast<size_t>(std::max(0, in->structSize)));
    std::memcpy(&l->params, in, n);
    l->map = in->mapToCreateLayerIn;
    l->name = in->layerName ? in->layerName : "";
    l->params.mapToCreateLayerIn = nullptr;  // the caller's strings need not outlive the call
    l->params.layerName = nullptr;
    l->owner = simhost::current_plugin();
    st().layers.push_back(std::move(l));
    return st().layers.back().get();
}

XPLM_API int XPLMDestroyMapLayer(XPLMMapLayerID inLayer) {
    if (!simhost::check_main_thread("XPLMDestroyMapLayer")) return 0;
    Layer* l = find(inLayer);
    if (!l) return 0;
    destroy(l);
    return 1;
}

XPLM_API void XPLMRegisterMapCreationHook(XPLMMapCreatedCallback_f callback, void* refcon) {
    if (!simhost::check_main_thread("XPLMRegisterMapCreationHook")) return;
    if (callback) st().hooks.push_back({callback, refcon, simhost::current_plugin()});
}

XPLM_API int XPLMMapExists(const char* mapIdentifier) {
    if (!simhost::check_main_thread("XPLMMapExists")) return 0;
    return mapIdentifier && is_open(mapIdentifier) ? 1 : 0;
}

XPLM_API void XPLMDrawMapIconFromSheet(XPLMMapLayerID layer, const char* inPngPath, int s, int t,
                                       int ds, int dt, float mapX, float mapY,
                                       XPLMMapOrientation orientation, float rotationDegrees,
                                       float mapWidth) {
    if (!simhost::check_main_thread("XPLMDrawMapIconFromSheet")) return;
    if (!find(layer)) return;
    st().icons.push_back({layer, inPngPath ? inPngPath : "", s, t, ds, dt, mapX, mapY, orientation,
                          rotationDegrees, mapWidth});
}

XPLM_API void XPLMDrawMapLabel(XPLMMapLayerID layer, const char* inText, float mapX, float mapY,
                               XPLMMapOrientation orientation, float rotationDegrees) {
    if (!simhost::check_main_thread("XPLMDrawMapLabel")) return;
    if (!find(layer)) return;
    st().labels.push_back({layer, inText ? inText : "", mapX, mapY, orientation, rotationDegrees});
}

XPLM_API void XPLMMapProject(XPLMMapProjectionID projection, double latitude, double longitude,
                             float* outX, float* outY) {
    if (!simhost::check_main_thread("XPLMMapProject")) return;
    Projection* p = proj(projection);
    if (!p) return;
    const View& v = p->view;
    if (outX) *outX = static_cast<float>((longitude - v.center_lon) * p->m_per_deg_lon() * v.units_per_meter);
    if (outY) *outY = static_cast<float>((latitude - v.center_lat) * p->m_per_deg_lat() * v.units_per_meter);
}

XPLM_API void XPLMMapUnproject(XPLMMapProjectionID projection, float mapX, float mapY,
                               double* outLatitude, double* outLongitude) {
    if (!simhost::check_main_thread("XPLMMapUnproject")) return;
    Projection* p = proj(projection);
    if (!p) return;
    const View& v = p->view;
    if (outLatitude) *outLatitude = v.center_lat + mapY / v.units_per_meter / p->m_per_deg_lat();
    if (outLongitude) *outLongitude = v.center_lon + mapX / v.units_per_meter / p->m_per_deg_lon();
}

XPLM_API float XPLMMapScaleMeter(XPLMMapProjectionID projection, float, float) {
    if (!simhost::check_main_thread("XPLMMapScaleMeter")) return 0;
    Projection* p = proj(projection);
    return p ? static_cast<float>(p->view.units_per_meter) : 0.f;
}

XPLM_API float XPLMMapGetNorthHeading(XPLMMapProjectionID projection, float, float) {
    if (!simhost::check_main_thread("XPLMMapGetNorthHeading")) return 0;
    (void)projection;  // north is up everywhere on this projection
    return 0.f;
}
