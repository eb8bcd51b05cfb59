#include "game/flight/objects/object_handler.h"

#include "core/errorlist.h"
#include "game/sim_services.h"

ObjectHandler::~ObjectHandler() {
    for (ObjectGroup& group : groups)
        for (PlacedObject& o : group.objects) Release(o);
    for (ObjectGroup& group : scene_groups)
        for (PlacedObject& o : group.objects) Release(o);
    if (preview_aircraft_object.object) Release(preview_aircraft_object);
    if (preview_object.object) Release(preview_object);
    for (PlacedObject& o : free_objects) Release(o);
    smoke_counter = 0;
}

void ObjectHandler::SetPaxData(int32_t missionType, int32_t passengers, int32_t payloadKg) {
    miss_type = missionType;
    pax_count = passengers;
    payload_weight = payloadKg;
    pax_data_set = true;
}

float ObjectHandler::HeadingByRotation(double h, double r) {
    double result = 0.0;
    if (h > r) {
        result = h - r;
    } else if (r > h) {
        result = 360.0 - (r - h);
    }
    while (result >= 360.0) result -= 360.0;
    while (result < 0.0) result += 360.0;
    return static_cast<float>(result);
}

void ObjectHandler::Release(PlacedObject& object) {
    if (object.instance) XPLMDestroyInstance(object.instance);
    if (object.object) XPLMUnloadObject(object.object);
    object.instance = nullptr;
    object.object = nullptr;
}

bool ObjectHandler::LoadAndInstance(PlacedObject& object, uint32_t failureCode, bool makeInstance) {
    if (!object.object && !object.load_failed) {
        object.object = G_WRAPPER::LoadObject(object.path);
        if (!object.object) {
            ErrorList logged(failureCode, "Object could not be loaded: " + object.path);
            object.load_failed = 1;
            return false;
        }
    }
    if (object.object && !object.instance && makeInstance) object.instance = G_WRAPPER::CreateInstance(object.object);
    return object.object != nullptr;
}

void ObjectHandler::Position(PlacedObject& object) {
    if (!object.instance) return;
    object.draw.structSize = 28;
    const float data[1] = {0.0f};
    XPLMInstanceSetPosition(object.instance, &object.draw, data);
}

void ObjectHandler::SetLevelDraw(PlacedObject& object, double x, double y, double z, double heading) {
    object.draw.x = static_cast<float>(x);
    object.draw.y = static_cast<float>(y);
    object.draw.z = static_cast<float>(z);
    object.draw.heading = static_cast<float>(heading);
    object.draw.pitch = 0.0f;
    object.draw.roll = 0.0f;
}

ObjectGroup* ObjectHandler::FindGroup(const XString& name) {
    for (ObjectGroup& group : groups)
        if (group.name == name) return &group;
    return nullptr;
}

void ObjectHandler::RemoveGroup(const XString& name) {
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->name != name) continue;
        for (PlacedObject& o : it->objects) Release(o);
        groups.erase(it);
        return;
    }
}

void ObjectHandler::RemovePaxAndCargo() {
    for (auto it = groups.begin(); it != groups.end();) {
        if (it->name == "PassangersAndCargo") {
            for (PlacedObject& o : it->objects) Release(o);
            it = groups.erase(it);
        } else {
            ++it;
        }
    }
}

void ObjectHandler::HidePaxAndCargo(int32_t n) {
    for (ObjectGroup& group : groups) {
        if (group.name != "PassangersAndCargo") continue;
        int32_t released = 0;
        for (PlacedObject& o : group.objects) {
            if (!o.object && !o.instance) continue;
            Release(o);
            if (++released >= n) break;
        }
    }
}

void ObjectHandler::RemoveEmergencyScene() {
    for (auto it = scene_groups.begin(); it != scene_groups.end(); ++it) {
        if (it->name != "EmergencyScene") continue;
        for (PlacedObject& o : it->objects) Release(o);
        scene_groups.erase(it);
        return;
    }
}

void ObjectHandler::RemoveFreeObjects(int32_t mode, int32_t setId) {
    for (auto it = free_objects.begin(); it != free_objects.end();) {
        bool remove = false;
        if (mode == 1) {
            remove = it->remove_on_rescue != 0;
        } else if (mode == 2) {
            remove = it->second_wave != 0;
        } else {
            remove = setId < 1 || it->set_id == setId;
        }
        if (remove) {
            Release(*it);
            it = free_objects.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- scenes and previews: placed by their own subsystem ----

void ObjectHandler::ClearSceneObjects() {}
void ObjectHandler::RemoveSceneObject(uint32_t) {}
