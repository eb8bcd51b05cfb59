// The accident scene around a rescue site's smoke: a chain of injured
// persons, rescue personnel and vehicles for a helicopter rescue, one crash
// object and its fire. Angles here are mathematical (0 east, 90 north).
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/folder_scan.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/random.h"
#include "game/flight/objects/object_handler.h"
#include "game/sim_services.h"

namespace {

constexpr uint32_t kListsFailed = 2106092306u;
constexpr uint32_t kPlacingFailed = 2106092307u;
constexpr uint32_t kFireAndObjectFailed = 2303061154u;

// The catalogue keys (zolt_folder) of the rescue folders.
constexpr const char* kInjured = "Rescue/Injured/";
constexpr const char* kCrashedCars = "Rescue/CrashedCar/";
constexpr const char* kCrashedAircraft = "Rescue/CrashedAircraft/";
constexpr const char* kPersonnel = "Rescue/RescuePersonnel/";
constexpr const char* kVehicles = "Rescue/Vehicles/";

constexpr const char* kPoliceCar = "1000 roads/objects/cars/dynamic/police_car_var1.obj";
constexpr const char* kLibraryCars[] = {"1000 roads/objects/cars/static/", "1000 roads/objects/cars/dynamic/"};
constexpr const char* kLibraryGeneralAviation = "airport scenery/Aircraft/General_Aviation/";
constexpr const char* kLibraryParked[] = {"sim objects/apt_aircraft/prop/", "sim objects/apt_aircraft/turboprop/",
                                          "sim objects/apt_aircraft/helo/"};

// A point of the scene: local position and its latitude and longitude.
struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double lat = 0.0;
    double lon = 0.0;
};

// The point r metres from (x, z) at the angle a, on the terrain.
ScenePoint PointAt(double x, double z, double r, double a) {
    const double rad = global_deg_to_rad(a);
    ScenePoint p;
    p.x = x + std::cos(rad) * r;
    p.z = z - std::sin(rad) * r;
    p.y = G_WRAPPER::GetTerrainHeight(p.x, 0.0, p.z);
    G_WRAPPER::LocalToWorld(p.x, p.y, p.z, &p.lat, &p.lon);
    return p;
}

// Slope from P to Q: 0 level, 360 - s when Q lies s degrees higher, s when lower.
double Slope(const ScenePoint& p, const ScenePoint& q) {
    const double horizontal = std::hypot(q.x - p.x, q.z - p.z);
    const double angle = std::atan2(horizontal, q.y - p.y) * 180.0 / M_PI;
    return std::fmod(angle + 270.0, 360.0);
}

// Pitch along the angle and roll across it for an object r metres out.
void Tilt(double x, double z, double r, double a, double& pitch, double& roll) {
    pitch = Slope(PointAt(x, z, r, a), PointAt(x, z, r + 5.0, a));
    roll = Slope(PointAt(x, z, r + 5.0, global_add_angle(a, 90.0)), PointAt(x, z, r - 5.0, global_add_angle(a, -90.0)));
}

// Appends the ".obj" files of a simulator library folder.
void AddLibrary(std::vector<XString>& list, const char* folder) {
    std::vector<XString> files;
    global_get_file_list(files, global_get_default_scenery_path() + folder, ".obj", false, 0, "", true);
    list.insert(list.end(), files.begin(), files.end());
}

// Pair n (from 1) of the scene code's digits; 0 where the code is shorter.
int32_t CodePair(const XString& digits, size_t n) {
    const size_t at = (n - 1) * 2;
    if (at >= digits.size()) return 0;
    return std::atoi(digits.substr(at, 2).c_str());
}

// Loads the object (a failure is logged once and marked) and makes its instance.
bool LoadRescueObject(PlacedObject& o) {
    return ObjectHandler::LoadAndInstance(o, error_code::kRescueObjectLoad) && o.instance;
}

// Releases a loaded object unless it was handed to the free list.
struct PendingObject {
    PlacedObject& object;
    bool kept = false;
    ~PendingObject() {
        if (!kept) ObjectHandler::Release(object);
    }
};

}  // namespace

bool ObjectHandler::DrawAdditionalRescueObjects(float x, float z, double anchorLat, double anchorLon, double,
                                                double, bool withCrew, double sceneCode) {
    bool placing = false;
    try {
        // Lists, thinned.
        std::vector<XString> injured = CatalogueFolderPaths(kInjured);
        std::vector<XString> crashedCars = CatalogueFolderPaths(kCrashedCars);
        std::vector<XString> crashedAircraft = CatalogueFolderPaths(kCrashedAircraft);
        std::vector<XString> personnel;
        std::vector<XString> vehicles;
        if (withCrew) {
            personnel = CatalogueFolderPaths(kPersonnel);
            vehicles = CatalogueFolderPaths(kVehicles);
            if (vehicles.empty()) vehicles.push_back(global_get_default_scenery_path() + kPoliceCar);
        }
        if (!injured.empty()) PickRandomEntries(injured, global_get_random(1, 3));
        if (!personnel.empty()) PickRandomEntries(personnel, global_get_random(2, 5));
        if (!vehicles.empty() && !IsTerrainUneven(anchorLat, anchorLon))
            PickRandomEntries(vehicles, global_get_random(1, 3));

        placing = true;
        // Places a loaded object and hands it to the free list.
        auto place = [this](PlacedObject& o, const ScenePoint& at, double pitch, double heading, double roll) {
            o.draw.structSize = 28;
            o.draw.x = static_cast<float>(at.x);
            o.draw.y = static_cast<float>(at.y);
            o.draw.z = static_cast<float>(at.z);
            o.draw.pitch = static_cast<float>(pitch);
            o.draw.heading = static_cast<float>(heading);
            o.draw.roll = static_cast<float>(roll);
            o.lat = at.lat;
            o.lon = at.lon;
            o.set_id = 0;
            Position(o);
            free_objects.push_back(o);
        };

        // The injured: a chain leading away from the smoke.
        ScenePoint current;
        current.x = x;
        current.z = z;
        current.lat = anchorLat;
        current.lon = anchorLon;
        for (const XString& path : injured) {
            PlacedObject o;
            o.path = path;
            PendingObject pending{o};
            if (!LoadRescueObject(o)) continue;
            const double r = global_get_random_double(8.0, 10.0);
            const double a = global_get_random_double(1.0, 360.0);
            const ScenePoint at = PointAt(current.x, current.z, r, a);
            o.remove_on_rescue = 1;
            place(o, at, 0.0, global_get_bearing(current.lat, current.lon, at.lat, at.lon), 0.0);
            pending.kept = true;
            current = at;
        }
        const ScenePoint anchor = current;

        int32_t k = 0;
        for (const XString& path : personnel) {
            PlacedObject o;
            o.path = path;
            PendingObject pending{o};
            if (!LoadRescueObject(o)) continue;
            const double r = global_get_random_double(3.0, 8.0);
            const double a = global_get_random_double(1.0 + 45.0 * k, 90.0 + 60.0 * k);
            const ScenePoint at = PointAt(anchor.x, anchor.z, r, a);
            o.second_wave = 1;
            place(o, at, 0.0, global_get_bearing(anchor.lat, anchor.lon, at.lat, at.lon), 0.0);
            pending.kept = true;
            ++k;
        }

        k = 0;
        double previousR = 0.0;
        for (const XString& path : vehicles) {
            PlacedObject o;
            o.path = path;
            PendingObject pending{o};
            if (!LoadRescueObject(o)) continue;
            double r = global_get_random_double(11.0, 15.0);
            if (k > 0 && std::fabs(r - previousR) < 1.6) r += 3.0;
            const double a = global_get_random_double(1.0 + 90.0 * k, 80.0 + 90.0 * k);
            const ScenePoint at = PointAt(anchor.x, anchor.z, r, a);
            double pitch = 0.0, roll = 0.0;
            Tilt(anchor.x, anchor.z, r, a, pitch, roll);
            o.rescue_vehicle = 1;
            place(o, at, pitch, global_get_bearing(anchor.lat, anchor.lon, at.lat, at.lon), roll);
            pending.kept = true;
            previousR = r;
            ++k;
        }

        // The scene: crash object and fire by the scene code.
        const double bearing = global_get_random_double(0.0, 360.0);
        const double distance = global_get_random_double(14.0, 25.0);
        bool crash = false, car = false, parked = false, fire = false, smoke = false;
        std::vector<XString> candidates;
        auto category_choice = [&] {
            switch (global_get_random(1, 3)) {
                case 1:
                    candidates = crashedAircraft;
                    AddLibrary(candidates, kLibraryGeneralAviation);
                    break;
                case 2:
                    parked = true;
                    for (const char* folder : kLibraryParked) AddLibrary(candidates, folder);
                    break;
                default:
                    car = true;
                    candidates = crashedCars;
                    for (const char* folder : kLibraryCars) AddLibrary(candidates, folder);
                    break;
            }
        };
        if (sceneCode == 0.0) {
            if (global_get_random(0, 1) == 0) {
                crash = true;
                (global_get_random(0, 1) == 1 ? fire : smoke) = true;
            }
            category_choice();
        } else {
            const XString digits = DataCont(sceneCode).GetText(0);
            const int32_t f = CodePair(digits, 1);
            const int32_t kind = CodePair(digits, 2);
            const int32_t source = CodePair(digits, 3);
            if (kind == 50) return true;
            crash = kind != 20 || global_get_random(0, 1) == 0;
            if (f == 20 && crash) {
                (global_get_random(0, 1) == 1 ? fire : smoke) = true;
            } else if (f == 30) {
                smoke = true;
            } else if (f == 40) {
                fire = true;
            }
            if (source == 20) {
                if (kind == 30 || (kind != 40 && global_get_random(0, 1) != 1)) {
                    car = true;
                    candidates = crashedCars;
                } else {
                    candidates = crashedAircraft;
                }
            } else if (kind == 30) {
                car = true;
                candidates = crashedCars;
                for (const char* folder : kLibraryCars) AddLibrary(candidates, folder);
            } else if (kind == 40) {
                if (global_get_random(1, 2) == 1) {
                    candidates = crashedAircraft;
                    AddLibrary(candidates, kLibraryGeneralAviation);
                } else {
                    parked = true;
                    for (const char* folder : kLibraryParked) AddLibrary(candidates, folder);
                }
            } else {
                category_choice();
            }
        }
        if (candidates.empty()) return true;
        PickRandomEntries(candidates, 1);

        PlacedObject crashObject;
        crashObject.crash_object = 1;
        double roll = 0.0;
        if (car) {
            if (global_get_random(0, 1) == 1) {
                roll = 90.0;
                crashObject.lying_on_side = 1;
            }
        } else if (crash && !parked) {
            roll = global_get_random(0, 90);
        }
        SpawnFireAndObject(crashObject, anchor.lat, anchor.lon, candidates[0], distance, bearing, roll);

        const XString smokeFolder = global_get_missiondata_path() + "smoke/";
        if (smoke || fire) {
            PlacedObject fireSmoke;
            fireSmoke.fire_object = 1;
            SpawnFireAndObject(fireSmoke, anchor.lat, anchor.lon, smokeFolder + "sr_fire_smoke.obj", distance + 0.2,
                               bearing, 0.0);
        }
        if (fire && !smoke) {
            PlacedObject flames;
            flames.fire_object = 1;
            SpawnFireAndObject(flames, anchor.lat, anchor.lon, smokeFolder + "sr_fire.obj", distance + 0.2, bearing,
                               0.0);
        }
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        ErrorList logged(placing ? kPlacingFailed : kListsFailed,
                         global_get_text(1) + "DrawAdditionalRescueObjects(...)");
        return false;
    }
}

bool ObjectHandler::SpawnFireAndObject(PlacedObject& record, double baseLat, double baseLon, XString path,
                                       double distance, double bearing, double roll) {
    try {
        PendingObject pending{record};
        if (!record.instance) {
            record.path = path;
            if (!LoadRescueObject(record)) return true;
        }
        double bx = 0.0, by = 0.0, bz = 0.0;
        G_WRAPPER::WorldToLocal(baseLat, baseLon, &bx, &by, &bz);
        ScenePoint at = PointAt(bx, bz, distance, bearing);
        double pitch = 0.0, sideways = 0.0;
        Tilt(bx, bz, distance, bearing, pitch, sideways);
        if (record.crash_object && record.lying_on_side) at.y += 1.0;
        record.draw.structSize = 28;
        record.draw.x = static_cast<float>(at.x);
        record.draw.y = static_cast<float>(at.y);
        record.draw.z = static_cast<float>(at.z);
        record.draw.pitch = static_cast<float>(pitch);
        record.draw.roll = static_cast<float>(roll > 0.0 ? roll : sideways);
        record.draw.heading = static_cast<float>(global_get_bearing(at.lat, at.lon, baseLat, baseLon));
        record.lat = at.lat;
        record.lon = at.lon;
        record.set_id = 0;
        Position(record);
        free_objects.push_back(record);
        pending.kept = true;
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        ErrorList logged(kFireAndObjectFailed, global_get_text(1) + "SpawnFireAndObject(...)");
        return false;
    }
}
