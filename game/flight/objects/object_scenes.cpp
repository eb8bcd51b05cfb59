// The emergency scene and the object scenes of the editors, read from the
// user database into scene groups; the scene loader places them.
#include <vector>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/flight/objects/object_handler.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kEmergencyFailed = 2008211312u;
constexpr uint32_t kSceneFailed = 2004292356u;
constexpr uint32_t kSceneLoadFailed = 2011212042u;

const char* const kEmergencyQuery =
    "SELECT file_name, folder, x_offset, z_offset, ts_emergency_zuord.rotate_by, emerg_id, ts_objects.obj_id FROM "
    "ts_emergency_zuord INNER JOIN ts_objects ON ts_objects.obj_id = ts_emergency_zuord.obj_id ";

const char* const kSceneQuery =
    "SELECT file_name, folder, x_offset, z_offset, y_offset, ts_object_scenes_zuord.rotate_by, zuord_id, loc_lat, "
    "loc_lon FROM ts_object_scenes INNER JOIN ts_loc_scene_zuord ON ts_object_scenes.scene_id = "
    "ts_loc_scene_zuord.scene_id INNER JOIN ts_scene_locations ON ts_scene_locations.loc_id = "
    "ts_loc_scene_zuord.loc_id INNER JOIN ts_object_scenes_zuord ON ts_object_scenes.scene_id = "
    "ts_object_scenes_zuord.scene_id INNER JOIN ts_objects ON ts_objects.obj_id = ts_object_scenes_zuord.obj_id "
    "WHERE ts_object_scenes.scene_id = ? ";

// Appends one record per row of the scene's objects at their locations.
void ReadSceneRows(uint32_t sceneId, std::vector<PlacedObject>& out) {
    LocalDBData db(USR_DATA, true);
    DataContList params;
    params.Add(DataCont(sceneId));
    db.DoSQL(kSceneQuery, &params, false);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        PlacedObject o;
        o.number = static_cast<int32_t>(out.size());
        o.file_name = db.GetValue(0u, r).GetString();
        o.path = db.GetValue(1u, r).GetString() + o.file_name;
        o.offset_x = db.GetValue(2u, r).AsDouble();
        o.offset_z = db.GetValue(3u, r).AsDouble();
        o.offset_y = db.GetValue(4u, r).AsDouble();
        o.rotation = db.GetValue(5u, r).AsDouble();
        o.entry_id = db.GetValue(6u, r).GetInt();
        o.lat = db.GetValue(7u, r).AsDouble();
        o.lon = db.GetValue(8u, r).AsDouble();
        out.push_back(std::move(o));
    }
}

}  // namespace

bool ObjectHandler::SpawnEmergencyObjects(std::vector<PlacedObject>& out) {
    try {
        for (const ObjectGroup& group : scene_groups) {
            if (group.name != "EmergencyScene") continue;
            out = group.objects;
            return true;
        }
        ObjectGroup group;
        group.name = "EmergencyScene";
        {
            LocalDBData db(USR_DATA, true);
            db.DoSQL(kEmergencyQuery, nullptr, false);
            for (uint32_t row = 0; db.HasRow(row); ++row) {
                const int32_t r = static_cast<int32_t>(row);
                PlacedObject o;
                o.number = static_cast<int32_t>(group.objects.size());
                o.file_name = db.GetValue(0u, r).GetString();
                o.path = db.GetValue(1u, r).GetString() + o.file_name;
                o.offset_x = db.GetValue(2u, r).AsDouble();
                o.offset_z = db.GetValue(3u, r).AsDouble();
                o.rotation = db.GetValue(4u, r).AsDouble();
                o.entry_id = db.GetValue(5u, r).GetInt();
                o.obj_id = db.GetValue(6u, r).GetInt();
                group.objects.push_back(std::move(o));
            }
        }
        if (group.objects.empty()) return false;
        out = group.objects;
        scene_groups.push_back(std::move(group));
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        ErrorList logged(kEmergencyFailed, global_get_text(1) + "SpawnEmergencyObjects(...)");
        return false;
    }
}

bool ObjectHandler::SpawnScene(uint32_t sceneId) {
    for (const ObjectGroup& group : scene_groups) {
        if (group.id != sceneId) continue;
        ReloadScene(sceneId);
        return true;
    }
    ObjectGroup group;
    group.name = "DynamicScene";
    group.id = sceneId;
    try {
        ReadSceneRows(sceneId, group.objects);
    } catch (const ErrorList&) {
        return !group.objects.empty();
    } catch (...) {
        ErrorList logged(kSceneFailed, global_get_text(1) + "SpawnScene(...)");
        return !group.objects.empty();
    }
    const bool added = !group.objects.empty();
    scene_groups.push_back(std::move(group));
    G_WRAPPER::StartSceneLoader();
    return added;
}

void ObjectHandler::ReloadScene(uint32_t sceneId) {
    try {
        for (ObjectGroup& group : scene_groups) {
            if (group.id != sceneId) continue;
            for (PlacedObject& o : group.objects) Release(o);
            group.objects.clear();
        }
        for (ObjectGroup& group : scene_groups) {
            if (group.id == sceneId) ReadSceneRows(sceneId, group.objects);
        }
        for (ObjectGroup& group : scene_groups) {
            if (group.id != sceneId) continue;
            for (PlacedObject& o : group.objects) {
                if (!o.object && !o.load_failed) LoadAndInstance(o, kSceneLoadFailed);
            }
        }
        PlaceSceneGroup(sceneId);
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(kSceneFailed, global_get_text(1) + "SpawnScene(...)");
    }
}
