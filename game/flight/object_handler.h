// The objects the game places around the player's aircraft: passengers and
// luggage at the ramp, the moving car, scene groups and the preview object.
// Owned by the game object; deleting it removes its objects. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"

// One object placed in the simulator.
struct PlacedObject {
    XString file;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double heading = 0.0;
    bool visible = false;
};

class ObjectHandler {
public:
    ObjectHandler() = default;
    virtual ~ObjectHandler() = default;
    ObjectHandler(const ObjectHandler&) = delete;
    ObjectHandler& operator=(const ObjectHandler&) = delete;

    // The leg's kind, passengers and payload (kg) for the ramp objects.
    virtual void SetPaxData(int32_t missionType, int32_t passengers, int32_t payloadKg);
    // Places the passengers and luggage at the ramp (departure or arrival
    // side) and fills objects; true when any stand.
    virtual bool SpawnPaxAndCargoAtRamp(bool arrival, std::vector<PlacedObject>& objects);
    virtual void HidePaxAndCargo(int32_t count);
    // Shows the arriving objects up to the step; false when none are left.
    virtual bool ShowPaxAndCargoProgress(int32_t step, int32_t steps, std::vector<PlacedObject>& objects,
                                         bool arrival);
    virtual void RemovePaxAndCargo();
    virtual void RemoveGroup(const XString& name);
    virtual void RemoveFreeObjects(int32_t mode);
    virtual void RemovePreviewObject();
    virtual void ShowPreviewObject(const XString& file, double x, double y, double z, double heading);
    // 0 removes every "DynamicScene" group.
    virtual void RemoveSceneGroup(uint32_t id);
    virtual bool SpawnScene(uint32_t sceneId);
    virtual void PlaceSceneObject(int32_t a, int32_t b, double x, double y, double z, double heading);
    virtual bool LoadNextSceneObject();
    virtual void ClearSceneObjects();
    virtual void RemoveSceneObject(uint32_t id);

    int32_t mission_type = 0;
    int32_t passengers = 0;
    int32_t payload_kg = 0;
};
