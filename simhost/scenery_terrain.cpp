// Terrain under the local coordinates: an elevation function, water areas
// and Y probes.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "XPLMScenery.h"
#include "simhost/host.h"
#include "simhost/world_host.h"

namespace simhost::world {
namespace {

constexpr double kDeg = M_PI / 180.0;

struct Plateau {
    double lat, lon, radius, metres;
};
struct WaterBox {
    double lat0, lon0, lat1, lon1;
};
struct WaterCircle {
    double lat, lon, radius;
};

struct Probe {
    XPLMProbeType type;
};

struct State {
    ElevationFn custom;
    double flat = 0;
    std::vector<Plateau> plateaus;
    std::vector<WaterBox> boxes;
    std::vector<WaterCircle> circles;
    double radius = 200000.0;
    VariationFn variation;
    std::set<Probe*> probes;
    std::string aircraft;  // the user aircraft the simulator starts with
};

State& st() {
    static State s;
    return s;
}

double distance_m(double lat0, double lon0, double lat1, double lon1) {
    double dlat = (lat1 - lat0) * kDeg, dlon = (lon1 - lon0) * kDeg;
    double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
               std::cos(lat0 * kDeg) * std::cos(lat1 * kDeg) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

void reset() {
    for (Probe* p : st().probes) delete p;
    st() = State{};
    // A simulator root may describe its own ground.
    std::error_code ec;
    auto file = root() / "simhost-world.txt";
    std::string error;
    if (!root().empty() && std::filesystem::exists(file, ec) && !load_terrain_file(file, &error))
        std::fprintf(stderr, "simhost: %s\n", error.c_str());
}

const bool registered = [] {
    add_reset_hook(reset);
    return true;
}();

}  // namespace

void set_elevation(ElevationFn fn) { st().custom = std::move(fn); }

void set_flat_elevation(double metres) {
    st().custom = nullptr;
    st().flat = metres;
}

void add_plateau(double lat, double lon, double radius_m, double metres) {
    st().plateaus.push_back({lat, lon, radius_m, metres});
}

double elevation_at(double lat, double lon) {
    const State& s = st();
    double base = s.custom ? s.custom(lat, lon) : s.flat;
    for (const auto& p : s.plateaus) {
        double d = distance_m(p.lat, p.lon, lat, lon);
        if (d <= p.radius) return p.metres;
        if (d < 2 * p.radius) {
            double t = (d - p.radius) / p.radius;
            return p.metres + (base - p.metres) * t;
        }
    }
    return base;
}

void add_water_box(double lat0, double lon0, double lat1, double lon1) {
    st().boxes.push_back({std::min(lat0, lat1), std::min(lon0, lon1), std::max(lat0, lat1),
                          std::max(lon0, lon1)});
}

void add_water_circle(double lat, double lon, double radius_m) {
    st().circles.push_back({lat, lon, radius_m});
}

bool is_water(double lat, double lon) {
    for (const auto& b : st().boxes)
        if (lat >= b.lat0 && lat <= b.lat1 && lon >= b.lon0 && lon <= b.lon1) return true;
    for (const auto& c : st().circles)
        if (distance_m(c.lat, c.lon, lat, lon) <= c.radius) return true;
    return false;
}

void set_terrain_radius(double metres) { st().radius = metres; }

void set_magnetic_variation(VariationFn fn) { st().variation = std::move(fn); }

void set_linear_magnetic_variation(double at_origin, double per_lat, double per_lon) {
    set_magnetic_variation([=](double lat, double lon) { return at_origin + per_lat * lat + per_lon * lon; });
}

double magnetic_variation_at(double lat, double lon) {
    return st().variation ? st().variation(lat, lon) : 0.0;
}

const std::string& start_aircraft() { return st().aircraft; }

int probe_count() { return static_cast<int>(st().probes.size()); }

bool load_terrain_file(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string verb;
        if (!(ls >> verb)) continue;
        if (verb == "aircraft") {
            std::string path;
            std::getline(ls >> std::ws, path);
            while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
            if (path.empty()) {
                if (error) *error = file.string() + ":" + std::to_string(n) + ": bad line";
                return false;
            }
            st().aircraft = path;
            continue;
        }
        std::vector<double> v;
        double d;
        while (ls >> d) v.push_back(d);
        bool ok = !ls.fail() || ls.eof();
        auto want = [&](size_t k) { return ok && v.size() == k; };
        if (verb == "flat" && want(1)) {
            set_flat_elevation(v[0]);
        } else if (verb == "plateau" && want(4)) {
            add_plateau(v[0], v[1], v[2], v[3]);
        } else if (verb == "water-box" && want(4)) {
            add_water_box(v[0], v[1], v[2], v[3]);
        } else if (verb == "water-circle" && want(3)) {
            add_water_circle(v[0], v[1], v[2]);
        } else if (verb == "terrain-radius" && want(1)) {
            set_terrain_radius(v[0]);
        } else if (verb == "variation" && want(3)) {
            set_linear_magnetic_variation(v[0], v[1], v[2]);
        } else {
            if (error) *error = file.string() + ":" + std::to_string(n) + ": bad line";
            return false;
        }
    }
    return true;
}

}  // namespace simhost::world

using namespace simhost::world;

XPLM_API XPLMProbeRef XPLMCreateProbe(XPLMProbeType inProbeType) {
    if (!simhost::check_main_thread("XPLMCreateProbe")) return nullptr;
    if (inProbeType != xplm_ProbeY) return nullptr;
    auto* p = new Probe{inProbeType};
    st().probes.insert(p);
    return p;
}

XPLM_API float XPLMGetMagneticVariation(double latitude, double longitude) {
    if (!simhost::check_main_thread("XPLMGetMagneticVariation")) return 0.0f;
    return static_cast<float>(magnetic_variation_at(latitude, longitude));
}

XPLM_API void XPLMDestroyProbe(XPLMProbeRef inProbe) {
    if (!simhost::check_main_thread("XPLMDestroyProbe")) return;
    auto* p = static_cast<Probe*>(inProbe);
    if (st().probes.erase(p)) delete p;
}

XPLM_API XPLMProbeResult XPLMProbeTerrainXYZ(XPLMProbeRef inProbe, float inX, float inY, float inZ,
                                             XPLMProbeInfo_t* outInfo) {
    if (!simhost::check_main_thread("XPLMProbeTerrainXYZ")) return xplm_ProbeError;
    (void)inY;  // a Y probe looks along the vertical through (x, z)
    auto* p = static_cast<Probe*>(inProbe);
    if (!p || !st().probes.count(p) || !outInfo ||
        outInfo->structSize < static_cast<int>(sizeof(XPLMProbeInfo_t)))
        return xplm_ProbeError;
    // Beyond the loaded terrain the probe hits the sphere at sea level, as
    // the simulator's does far from its scenery.
    const bool loaded = std::hypot(double(inX), double(inZ)) <= st().radius;
    auto ground = [loaded](const Geo& at) { return loaded ? elevation_at(at.lat, at.lon) : 0.0; };
    // Find y on the vertical through (x, z) where the height above sea level
    // equals the ground elevation there.
    Local l{inX, 0, inZ};
    Geo g = to_world(l);
    l.y = ground(g);
    for (int i = 0; i < 6; ++i) {
        g = to_world(l);
        double err = g.alt - ground(g);
        l.y -= err;
        if (std::fabs(err) < 1e-4) break;
    }
    g = to_world(l);
    // The normal is the local vertical of the hit point.
    Local above = to_local({g.lat, g.lon, g.alt + 1.0});
    outInfo->locationX = static_cast<float>(l.x);
    outInfo->locationY = static_cast<float>(l.y);
    outInfo->locationZ = static_cast<float>(l.z);
    outInfo->normalX = static_cast<float>(above.x - l.x);
    outInfo->normalY = static_cast<float>(above.y - l.y);
    outInfo->normalZ = static_cast<float>(above.z - l.z);
    outInfo->velocityX = outInfo->velocityY = outInfo->velocityZ = 0.f;
    outInfo->is_wet = loaded && is_water(g.lat, g.lon) ? 1 : 0;
    return xplm_ProbeHitTerrain;
}
