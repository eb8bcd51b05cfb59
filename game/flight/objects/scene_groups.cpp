// Scenes placed at fixed geographic places (object and emergency scenes),
// the smoke sets of a rescue site, the terrain unevenness test and the two
// preview objects of the editors.
#include <cmath>
#include <vector>

#include "core/errorlist.h"
#include "core/folder_scan.h"
#include "core/geo.h"
#include "core/paths.h"
#include "game/aircraft_position.h"
#include "game/flight/objects/object_handler.h"
#include "game/sim_services.h"

namespace {

constexpr uint32_t kSceneLoadFailed = 2011212042u;
constexpr uint32_t kEmergencyLoadFailed = 2011212043u;
constexpr double kSceneAnchorShift = 20.0;
constexpr double kPreviewDistance = 20.0;

// Heading of a scene object from its rotation: r + 180 turned back from 0.
float SceneHeading(double rotation) {
    double h = rotation + 180.0;
    if (h > 360.0) h -= 360.0;
    return ObjectHandler::HeadingByRotation(0.0, h);
}

// Moves (x, z) by distance metres in the heading.
void Advance(double heading, double distance, double& x, double& z) {
    const double rad = global_deg_to_rad(heading);
    x += std::sin(rad) * distance;
    z -= std::cos(rad) * distance;
}

// Destroys the preview's instance and object; keeps its texts.
void ResetPreview(PlacedObject& preview) {
    if (!preview.instance) return;
    ObjectHandler::Release(preview);
    PlacedObject fresh;
    fresh.path = preview.path;
    fresh.sound_file = preview.sound_file;
    fresh.file_name = preview.file_name;
    preview = fresh;
}

// Loads the first object file below the objects folder whose path holds name.
// A file that fails is logged with the scene loader's code.
bool LoadPreview(PlacedObject& preview, const XString& name) {
    ResetPreview(preview);
    std::vector<XString> files;
    global_get_file_list(files, global_get_objects_path(), ".obj", true, 10, "", true);
    for (const XString& file : files) {
        if (file.find(name) == XString::npos) continue;
        preview.path = file;
        preview.category = 0;
        preview.number = 1;
        preview.load_failed = 0;
        break;
    }
    if (preview.path.empty()) return false;
    return ObjectHandler::LoadAndInstance(preview, kSceneLoadFailed) && preview.instance;
}

}  // namespace

void ObjectHandler::PlaceSceneGroup(uint32_t groupId) {
    try {
        for (ObjectGroup& group : scene_groups) {
            if (group.id != groupId) continue;
            for (PlacedObject& o : group.objects) {
                if (!o.object || !o.instance) continue;
                double x = 0.0, y = 0.0, z = 0.0;
                G_WRAPPER::WorldToLocal(o.lat, o.lon, &x, &y, &z);
                Advance(0.0, kSceneAnchorShift, x, z);
                o.draw.x = static_cast<float>(x + o.offset_x);
                o.draw.z = static_cast<float>(z + o.offset_z);
                o.draw.y = static_cast<float>(o.offset_y +
                                              static_cast<float>(G_WRAPPER::GetTerrainHeight(x, 0.0, z)));
                o.draw.pitch = 0.0f;
                o.draw.roll = 0.0f;
                o.draw.heading = SceneHeading(o.rotation);
                Position(o);
            }
        }
    } catch (...) {
        // Ends quietly: the object stays where it was and the frame goes on.
    }
}

void ObjectHandler::SetSceneObjectOffsets(uint32_t groupId, int32_t entryId, double rotation, double offsetX,
                                          double offsetZ, double offsetY) {
    for (ObjectGroup& group : scene_groups) {
        if (group.id != groupId) continue;
        for (PlacedObject& o : group.objects) {
            if (o.entry_id != entryId) continue;
            o.rotation = rotation;
            o.offset_x = offsetX;
            o.offset_z = offsetZ;
            o.offset_y = offsetY;
            break;
        }
    }
    PlaceSceneGroup(groupId);
}

bool ObjectHandler::LoadNextSceneObject() {
    try {
        for (ObjectGroup& group : scene_groups) {
            for (PlacedObject& o : group.objects) {
                if (o.object || o.load_failed) continue;
                if (LoadAndInstance(o, kSceneLoadFailed)) {
                    scene_loading = true;
                    PlaceSceneGroup(group.id);
                }
                return true;
            }
        }
        scene_loading = false;
        return false;
    } catch (...) {
        // Ends quietly and lets the scene be removed.
        scene_loading = false;
        return false;
    }
}

void ObjectHandler::RemoveSceneGroups(uint32_t id) {
    if (scene_loading) return;
    for (auto it = scene_groups.begin(); it != scene_groups.end();) {
        const bool match = id == 0 ? it->name == "DynamicScene" : it->id == id;
        if (!match) {
            ++it;
            continue;
        }
        for (PlacedObject& o : it->objects) Release(o);
        it = scene_groups.erase(it);
        if (id != 0) return;
    }
}

void ObjectHandler::RemoveSceneObjectsNotIn(uint32_t groupId, const std::vector<PlacedObject>& keep) {
    for (ObjectGroup& group : scene_groups) {
        if (group.id != groupId) continue;
        for (auto it = group.objects.begin(); it != group.objects.end();) {
            bool kept = false;
            for (const PlacedObject& k : keep)
                if (k.file_name == it->file_name) kept = true;
            if (kept) {
                ++it;
            } else {
                Release(*it);
                it = group.objects.erase(it);
            }
        }
    }
}

void ObjectHandler::MoveEmergencyObject(double x, double y, double z, double heading, double speed,
                                        const PlacedObject& vehicle) {
    try {
        for (ObjectGroup& group : scene_groups) {
            if (group.name != "EmergencyScene") continue;
            for (PlacedObject& o : group.objects) {
                if (o.obj_id != vehicle.obj_id) continue;
                if (!LoadAndInstance(o, kEmergencyLoadFailed) || !o.instance) continue;
                SetLevelDraw(o, x, y, z, HeadingByRotation(heading, o.rotation));
                Position(o);
                o.speed = static_cast<float>(speed);
                o.last_heading = o.draw.heading;
                o.last_x = x;
                o.last_y = y;
                o.last_z = z;
                break;
            }
        }
    } catch (...) {
        // Ends quietly: the object stays where it was and the frame goes on.
    }
}

void ObjectHandler::RemoveOlderSmokeSet() {
    if (!last_smoke_set_one && !smoke_set_one_removed) {
        smoke_set_one_removed = true;
        RemoveFreeObjects(0, 1);
    } else if (last_smoke_set_one && !smoke_set_two_removed) {
        smoke_set_two_removed = true;
        RemoveFreeObjects(0, 2);
    }
}

bool ObjectHandler::IsTerrainUneven(double lat, double lon) {
    double x0 = 0.0, y0 = 0.0, z0 = 0.0;
    G_WRAPPER::WorldToLocal(lat, lon, &x0, &y0, &z0);
    double lowest = 0.0;
    double highest = 0.0;
    auto probe = [&](double heading, double step, int count) {
        for (int i = 1; i <= count; ++i) {
            double x = x0, z = z0;
            Advance(heading, step * i, x, z);
            const double h = G_WRAPPER::GetTerrainHeight(x, 0.0, z);
            if (lowest == 0.0 || h < lowest) lowest = h;
            if (highest == 0.0 || h > highest) highest = h;
        }
        return std::fabs(highest - lowest);
    };
    for (double d : {90.0, 180.0, 270.0, 360.0}) {
        if (probe(d, 500.0, 10) > 2000.0) return true;
        if (probe(d, 15.0, 5) > 300.0) return true;
    }
    return false;
}

void ObjectHandler::ShowPreviewObject(const XString& file, double x, double y, double z, double heading) {
    try {
        if (!LoadPreview(preview_object, file)) return;
        SetLevelDraw(preview_object, x, y, z, heading);
        Position(preview_object);
    } catch (...) {
        // Ends quietly: the object stays where it was and the frame goes on.
    }
}

void ObjectHandler::ShowAircraftPreviewObject(const XString& name, double rotation) {
    try {
        if (!LoadPreview(preview_aircraft_object, name)) return;
        const G_WRAPPER::AircraftPosition plane = G_WRAPPER::CurrentAircraftPosition();
        double x = 0.0, y = 0.0, z = 0.0;
        G_WRAPPER::WorldToLocal(plane.latitude, plane.longitude, &x, &y, &z);
        Advance(plane.heading, kPreviewDistance, x, z);
        PlacedObject& p = preview_aircraft_object;
        double lat = 0.0, lon = 0.0;
        G_WRAPPER::LocalToWorld(x, 0.0, z, &lat, &lon);
        double r = rotation + 180.0;
        if (r > 360.0) r -= 360.0;
        SetLevelDraw(p, x, G_WRAPPER::GetTerrainHeight(x, 0.0, z), z,
                     HeadingByRotation(global_get_bearing(lat, lon, plane.latitude, plane.longitude), r));
        Position(p);
    } catch (...) {
        // Ends quietly: the object stays where it was and the frame goes on.
    }
}

void ObjectHandler::RemovePreviewObject() { ResetPreview(preview_object); }
