#include "game/flight/object_handler.h"

void ObjectHandler::SetPaxData(int32_t missionType, int32_t pax, int32_t payloadKg) {
    mission_type = missionType;
    passengers = pax;
    payload_kg = payloadKg;
}

bool ObjectHandler::SpawnPaxAndCargoAtRamp(bool, std::vector<PlacedObject>&) { return false; }
void ObjectHandler::HidePaxAndCargo(int32_t) {}
bool ObjectHandler::ShowPaxAndCargoProgress(int32_t, int32_t, std::vector<PlacedObject>&, bool) {
    return false;
}
void ObjectHandler::RemovePaxAndCargo() {}
void ObjectHandler::RemoveGroup(const XString&) {}
void ObjectHandler::RemoveFreeObjects(int32_t) {}
void ObjectHandler::RemovePreviewObject() {}
void ObjectHandler::ShowPreviewObject(const XString&, double, double, double, double) {}
void ObjectHandler::RemoveSceneGroup(uint32_t) {}
bool ObjectHandler::SpawnScene(uint32_t) { return false; }
void ObjectHandler::PlaceSceneObject(int32_t, int32_t, double, double, double, double) {}
bool ObjectHandler::LoadNextSceneObject() { return false; }
void ObjectHandler::ClearSceneObjects() {}
void ObjectHandler::RemoveSceneObject(uint32_t) {}
