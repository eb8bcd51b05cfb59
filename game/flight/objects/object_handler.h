// The objects the game places around the player's aircraft: passengers and
// luggage at the ramp, the moving car, scene groups and the preview objects.
// Owned by the game object; deleting it removes its objects from the
// simulator. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "XPLMInstance.h"
#include "XPLMScenery.h"
#include "core/records.h"
#include "core/xstring.h"
#include "game/mission_requirement.h"

// One object placed (or to be placed) in the simulator.
struct PlacedObject {
    uint8_t load_failed = 0;  // never tried again
    int32_t number = 0;
    int32_t entry_id = 0;
    XString path;
    XPLMObjectRef object = nullptr;
    XPLMInstanceRef instance = nullptr;
    double lat = 0.0;
    double lon = 0.0;
    float speed = 0.0f;  // km/h
    double last_heading = 0.0;
    double last_x = 0.0;
    double last_y = 0.0;
    double last_z = 0.0;
    uint8_t returning = 0;
    uint8_t final_leg = 0;
    uint8_t arrived = 0;
    uint8_t started = 0;
    uint8_t shown = 1;
    double lateral_offset = 0.0;
    int32_t node_index = 1;
    XString sound_file;
    XString file_name;
    double offset_x = 0.0;
    double offset_y = 0.0;
    double offset_z = 0.0;
    double rotation = 0.0;
    int32_t obj_id = 0;
    uint8_t second_wave = 0;
    uint8_t remove_on_rescue = 0;
    uint8_t smoke_anchor = 0;
    uint8_t crash_object = 0;
    uint8_t fire_object = 0;
    uint8_t lying_on_side = 0;
    uint8_t rescue_vehicle = 0;
    int32_t set_id = 0;
    TaxiNode prev_node;
    TaxiNode next_node;
    XPLMDrawInfo_t draw{};
    int32_t category = 0;  // 1 luggage, 2 passenger or parachutist, 3 vehicle, 0 other
};

// A named list of placed objects.
struct ObjectGroup {
    XString name;
    uint32_t id = 0;
    std::vector<PlacedObject> objects;
};

// An integer point in space.
struct INT_3POINT {
    INT_3POINT() = default;
    INT_3POINT(int32_t px, int32_t py, int32_t pz) : x(px), y(py), z(pz) {}
    virtual ~INT_3POINT() = default;
    INT_3POINT(const INT_3POINT&) = default;
    INT_3POINT& operator=(const INT_3POINT&) = default;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

class ObjectHandler {
public:
    ObjectHandler() = default;
    virtual ~ObjectHandler();
    ObjectHandler(const ObjectHandler&) = delete;
    ObjectHandler& operator=(const ObjectHandler&) = delete;

    void SetPaxData(int32_t missionType, int32_t passengers, int32_t payloadKg);

    // ---- removal ----
    void RemoveGroup(const XString& name);
    void RemovePaxAndCargo();
    // Releases (keeps in the list) the first n live objects of each
    // passenger group; at least one.
    void HidePaxAndCargo(int32_t n);
    void RemoveEmergencyScene();
    // Mode 1: the rescued, mode 2: the second wave, else the set (all below 1).
    void RemoveFreeObjects(int32_t mode, int32_t setId = 0);

    // ---- catalogue ----
    // Appends up to count objects picked at random from the catalogue folder;
    // true when target holds any afterwards. With rows given, the folder is
    // read only while rows is empty and kept there for later picks.
    bool get_random_object(int32_t category, int32_t count, std::vector<PlacedObject>& target,
                           const XString& folder, std::optional<std::vector<PlacedObject>>* rows = nullptr);
    // Folder and file name of every catalogue row whose folder matches (LIKE).
    static std::vector<XString> CatalogueFolderPaths(const XString& folder);
    // Catalogue id and rotation of each object.
    void SetObjectData(std::vector<PlacedObject>& objects);
    // Keeps n entries drawn at random.
    void PickRandomEntries(std::vector<XString>& list, int32_t n);

    // ---- passengers and luggage at the ramp ----
    void AddPaxObjects(ObjectGroup& group);
    void AddLuggageObjects(ObjectGroup& group);
    bool SpawnPaxAndCargo(std::vector<PlacedObject>& out, int32_t missionType, int32_t passengers,
                          int32_t payloadKg, bool arrival);
    bool SpawnPaxAndCargoAtRamp(bool arrival, std::vector<PlacedObject>& saved);
    bool ShowPaxAndCargoProgress(int32_t done, int32_t total, std::vector<PlacedObject>& saved, bool arrival);
    bool RefreshPaxAndCargo();
    bool PlacePaxAndCargo(bool arrival);

    // ---- the ramp vehicle ----
    void ChooseRampVehicle(ObjectGroup& group, bool& isBus);
    bool PrepareMovingCar(double lat, double lon, bool& isBus);
    void PlaceMovingCar(double x, double y, double z, double heading, bool& isBus, double speed);

    // ---- scenes and previews (their own subsystem fills them) ----
    void RemovePreviewObject();
    void ShowPreviewObject(const XString& file, double x, double y, double z, double heading);
    bool SpawnScene(uint32_t sceneId);
    bool LoadNextSceneObject();
    void ClearSceneObjects();
    void RemoveSceneObject(uint32_t id);
    // Positions every loaded object of the scene groups with that id.
    void PlaceSceneGroup(uint32_t groupId);
    void SetSceneObjectOffsets(uint32_t groupId, int32_t entryId, double rotation, double offsetX,
                               double offsetZ, double offsetY);
    // Id 0: every "DynamicScene" group; nothing while a scene is loading.
    void RemoveSceneGroups(uint32_t id);
    void RemoveSceneObjectsNotIn(uint32_t groupId, const std::vector<PlacedObject>& keep);
    // Shows the "EmergencyScene" object with the vehicle's obj_id at x, y, z.
    void MoveEmergencyObject(double x, double y, double z, double heading, double speed,
                             const PlacedObject& vehicle);
    // Removes the older of the two smoke sets, each at most once.
    void RemoveOlderSmokeSet();
    bool IsTerrainUneven(double lat, double lon);
    void ShowAircraftPreviewObject(const XString& name, double rotation);

    // ---- parachutists, emergency and object scenes ----
    // Adds and shows one parachutist; number receives its position in the
    // "Parachute" group, which MoveParachute takes.
    bool AddParachute(double x, double y, double z, double heading, uint32_t& number);
    bool AddParachutistObject(ObjectGroup& group);
    void MoveParachute(uint32_t number, double x, double y, double z, double heading, double pitch);
    // A copy of the "EmergencyScene" records (read from the user database
    // when the group does not exist yet).
    bool SpawnEmergencyObjects(std::vector<PlacedObject>& out);
    // Reads the scene's records again and loads and places them.
    void ReloadScene(uint32_t sceneId);

    // ---- search-and-rescue smoke ----
    // Spawns the next smoke set (1, 2, 1, ...; always 1 with the smoke off).
    bool SpawnSmokeSet(const MissionRequirement& requirement, bool withCrew);
    // Places one smoke set at the site (an anchor without object when the
    // smoke is off); composes the scene at a fresh site.
    bool SpawnSmoke(const MissionRequirement& requirement, int32_t set, bool withCrew);
    // The accident scene around the anchor at local (x, z): injured, crew
    // and vehicles (withCrew), crash object and fire by the scene code.
    bool DrawAdditionalRescueObjects(float x, float z, double anchorLat, double anchorLon, double siteLat,
                                     double siteLon, bool withCrew, double sceneCode);
    // Places the record's object (loading path when it has none) distance
    // metres out at the angle (0 east, 90 north) from the base, facing it, and
    // appends a copy to free_objects. A roll above 0 replaces the slope's.
    bool SpawnFireAndObject(PlacedObject& record, double baseLat, double baseLon, XString path, double distance,
                            double bearing, double roll);

    // Heading h turned back by the rotation r, in [0, 360).
    static float HeadingByRotation(double h, double r);
    // Destroys the instance, unloads the object; keeps the record.
    static void Release(PlacedObject& object);
    // Loads when needed (once; a failure is logged with the code and marked)
    // and makes the instance. False when the object could not be loaded.
    static bool LoadAndInstance(PlacedObject& object, uint32_t failureCode, bool makeInstance = true);
    // Hands the draw record of the object to the simulator.
    static void Position(PlacedObject& object);
    // Sets the draw record to the local point and heading, standing level.
    static void SetLevelDraw(PlacedObject& object, double x, double y, double z, double heading);

    std::vector<ObjectGroup> groups;
    std::vector<ObjectGroup> scene_groups;
    int32_t miss_type = 0;
    int32_t pax_count = 0;
    int32_t payload_weight = 0;
    PlacedObject preview_aircraft_object;
    PlacedObject preview_object;
    bool pax_data_set = false;
    bool scene_loading = false;
    bool arriving = false;
    bool pax_placement_failed = false;
    uint32_t smoke_counter = 0;
    // The parachutist catalogue, read at the first jump of a drop.
    std::optional<std::vector<PlacedObject>> parachute_catalogue;
    std::vector<PlacedObject> free_objects;
    bool smoke_spawned = false;
    bool last_smoke_set_one = false;
    bool smoke_set_one_removed = true;
    bool smoke_set_two_removed = true;

private:
    ObjectGroup* FindGroup(const XString& name);
    void BuildPaxGroup(std::vector<PlacedObject>& objects);
    // PlacePaxAndCargo again past each file that failed to load; sets
    // pax_placement_failed on any other failure.
    bool PlaceSkippingMissing(bool arrival);
};
