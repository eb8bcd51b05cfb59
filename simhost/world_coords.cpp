// Local coordinates on a tangent plane of a spherical earth.
#include <cmath>

#include "XPLMDataAccess.h"
#include "XPLMGraphics.h"
#include "simhost/host.h"
#include "simhost/world_host.h"

namespace simhost::world {
namespace {

constexpr double kDeg = M_PI / 180.0;

struct Frame {
    double lat = 0, lon = 0;
    double p0[3] = {kEarthRadius, 0, 0};
    double east[3] = {0, 1, 0}, north[3] = {0, 0, 1}, up[3] = {1, 0, 0};
};

Frame& frame() {
    static Frame f;
    return f;
}

void build(double lat, double lon) {
    Frame& f = frame();
    f.lat = lat;
    f.lon = lon;
    double sl = std::sin(lat * kDeg), cl = std::cos(lat * kDeg);
    double so = std::sin(lon * kDeg), co = std::cos(lon * kDeg);
    f.up[0] = cl * co, f.up[1] = cl * so, f.up[2] = sl;
    f.east[0] = -so, f.east[1] = co, f.east[2] = 0;
    f.north[0] = -sl * co, f.north[1] = -sl * so, f.north[2] = cl;
    for (int i = 0; i < 3; ++i) f.p0[i] = kEarthRadius * f.up[i];
}

void publish() {
    if (has_dataref("sim/flightmodel/position/lat_ref"))
        set_float("sim/flightmodel/position/lat_ref", static_cast<float>(frame().lat));
    if (has_dataref("sim/flightmodel/position/lon_ref"))
        set_float("sim/flightmodel/position/lon_ref", static_cast<float>(frame().lon));
}

const bool registered = [] {
    add_reset_hook([] {
        for (const char* n : {"sim/flightmodel/position/lat_ref", "sim/flightmodel/position/lon_ref"})
            if (!has_dataref(n)) define_dataref(n, xplmType_Float, 0, false);
        // The local origin starts under the user aircraft.
        double lat = has_dataref("sim/flightmodel/position/latitude")
                         ? get_double("sim/flightmodel/position/latitude") : 0.0;
        double lon = has_dataref("sim/flightmodel/position/longitude")
                         ? get_double("sim/flightmodel/position/longitude") : 0.0;
        build(lat, lon);
        publish();
    });
    return true;
}();

}  // namespace

void set_reference(double lat, double lon) {
    build(lat, lon);
    publish();
}

Geo reference() { return {frame().lat, frame().lon, 0}; }

Local to_local(const Geo& g) {
    const Frame& f = frame();
    double r = kEarthRadius + g.alt;
    double sl = std::sin(g.lat * kDeg), cl = std::cos(g.lat * kDeg);
    double so = std::sin(g.lon * kDeg), co = std::cos(g.lon * kDeg);
    double d[3] = {r * cl * co - f.p0[0], r * cl * so - f.p0[1], r * sl - f.p0[2]};
    auto dot = [&](const double* v) { return d[0] * v[0] + d[1] * v[1] + d[2] * v[2]; };
    return {dot(f.east), dot(f.up), -dot(f.north)};
}

Geo to_world(const Local& l) {
    const Frame& f = frame();
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = f.p0[i] + l.x * f.east[i] + l.y * f.up[i] - l.z * f.north[i];
    double h = std::hypot(p[0], p[1]);
    Geo g;
    g.lat = std::atan2(p[2], h) / kDeg;
    g.lon = std::atan2(p[1], p[0]) / kDeg;
    g.alt = std::hypot(h, p[2]) - kEarthRadius;
    return g;
}

}  // namespace simhost::world

XPLM_API void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude,
                               double* outX, double* outY, double* outZ) {
    if (!simhost::check_main_thread("XPLMWorldToLocal")) return;
    auto l = simhost::world::to_local({inLatitude, inLongitude, inAltitude});
    if (outX) *outX = l.x;
    if (outY) *outY = l.y;
    if (outZ) *outZ = l.z;
}

XPLM_API void XPLMLocalToWorld(double inX, double inY, double inZ, double* outLatitude,
                               double* outLongitude, double* outAltitude) {
    if (!simhost::check_main_thread("XPLMLocalToWorld")) return;
    auto g = simhost::world::to_world({inX, inY, inZ});
    if (outLatitude) *outLatitude = g.lat;
    if (outLongitude) *outLongitude = g.lon;
    if (outAltitude) *outAltitude = g.alt;
}
