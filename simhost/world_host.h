// Host side of the world: local coordinates, terrain and water, scenery
// objects and instances, for tests, scripts and the flight model.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "XPLMInstance.h"
#include "XPLMScenery.h"

namespace simhost::world {

// Spherical earth of the local coordinate system, metres.
constexpr double kEarthRadius = 6371000.0;

// ---------------------------------------------------------------------------
// Local coordinates: a tangent plane at the reference point (x east, y up,
// z south, metres; y = 0 at sea level under the reference point).

struct Local {
    double x = 0, y = 0, z = 0;
};
struct Geo {
    double lat = 0, lon = 0, alt = 0;  // degrees, metres above sea level
};

// Moves the reference point (the simulator does so as the aircraft travels);
// lat_ref / lon_ref follow.
void set_reference(double lat, double lon);
Geo reference();
Local to_local(const Geo& g);
Geo to_world(const Local& l);

// ---------------------------------------------------------------------------
// Terrain

// Ground elevation in metres above sea level at a point. Default: flat 0.
using ElevationFn = std::function<double(double lat, double lon)>;
void set_elevation(ElevationFn fn);
void set_flat_elevation(double metres);
// A plateau at `metres` within radius_m of the point, blending linearly to
// the surrounding ground over a second radius_m.
void add_plateau(double lat, double lon, double radius_m, double metres);
double elevation_at(double lat, double lon);

// Water: boxes (south-west and north-east corners) and circles.
void add_water_box(double lat0, double lon0, double lat1, double lon1);
void add_water_circle(double lat, double lon, double radius_m);
bool is_water(double lat, double lon);

// Beyond this distance from the reference point (scenery that is not
// loaded) probes hit the sphere at sea level. Default 200 km.
void set_terrain_radius(double metres);

// Magnetic variation (degrees, east positive) at a point; the aircraft's
// mag_psi is its true heading minus it. Default: none anywhere; tests and
// the world file set a field that changes with position.
using VariationFn = std::function<double(double lat, double lon)>;
void set_magnetic_variation(VariationFn fn);
// A linear field: at_origin + per_lat * lat + per_lon * lon degrees.
void set_linear_magnetic_variation(double at_origin, double per_lat, double per_lon);
double magnetic_variation_at(double lat, double lon);

// Reads a terrain description: lines "flat M", "plateau LAT LON RADIUS_M M",
// "water-box LAT0 LON0 LAT1 LON1", "water-circle LAT LON RADIUS_M",
// "terrain-radius M", "variation DEG DEG_PER_LAT DEG_PER_LON", and
// "aircraft PATH" (the user aircraft the simulator
// starts with, relative to the root); '#' starts a comment. Returns false
// (with a message in *error) at the first bad line; earlier lines stay
// applied.
bool load_terrain_file(const std::filesystem::path& file, std::string* error = nullptr);
// The "aircraft" of the root's simhost-world.txt; empty when it names none.
const std::string& start_aircraft();

// Live probes.
int probe_count();

// ---------------------------------------------------------------------------
// Objects and instances

struct ObjectRecord {
    XPLMObjectRef ref = nullptr;
    std::string path;  // as resolved
};
struct InstanceRecord {
    XPLMInstanceRef ref = nullptr;
    XPLMObjectRef object = nullptr;
    std::vector<std::string> datarefs;
    bool positioned = false;
    XPLMDrawInfo_t position{};  // the last position set
    std::vector<float> data;    // the last data values set
    int moves = 0;              // XPLMInstanceSetPosition calls
};

int object_count();    // loaded and not unloaded
int instance_count();  // created and not destroyed
std::vector<ObjectRecord> objects();
std::vector<InstanceRecord> instances();
// Throws std::out_of_range for an unknown (or destroyed) instance.
InstanceRecord instance(XPLMInstanceRef ref);
int objects_loaded_total();  // XPLMLoadObject successes since init

}  // namespace simhost::world
