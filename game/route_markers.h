// The maps' route markers of the flight's legs and its requirements, and the
// scene locations near which object scenes are shown. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/xstring.h"
#include "game/destination_data.h"

// One object scene of a scene location and whether it is on the scenery.
struct SceneEntry {
    uint32_t scene_id = 0;
    uint8_t placed = 0;
};

// A place where object scenes are shown while the aircraft is near.
struct SceneLocation {
    uint32_t loc_id = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    std::vector<SceneEntry> random_scenes;  // one of them at a time
    std::vector<SceneEntry> fixed_scenes;
};

// One route of a leg's open waypoint requirement: from the mission's start
// to its waypoint (kinds 4, 9, 13) or to the game's search (14) or
// requirement (15) position; a search's key is its diameter in km.
struct LegWaypointRoute {
    double from_lat = 0.0;
    double from_lon = 0.0;
    double to_lat = 0.0;
    double to_lon = 0.0;
    XString to_name;
    int32_t kind = 4;
    DataCont key;
};

namespace G_WRAPPER {

// Replaces out by the scene locations of the user database with their
// automatic scenes. Throws ErrorList; locations read before a failure stay.
void GetSceneLocationData(std::vector<SceneLocation>& out);

// Rebuilds the marker list from the flight's legs (the first leg kind 7,
// later ones kind 8; a leg ending at 0/0 is skipped) with the markers of
// their waypoint requirements, and copies it to out. A failure is logged,
// leaves out as it was and gives false.
bool GetRoutes(std::vector<MapRouteMarker>& out);
// Hands each route of the leg's open waypoint requirements of the active
// account to add: kind 9 for crop dusting, 13 (with 14 and 15 when the
// game knows those positions) for search and rescue, else 4. Throws
// ErrorList (reads).
void ReadLegWaypointRoutes(uint32_t legId, const std::function<void(const LegWaypointRoute&)>& add);
// Adds the markers of the leg's open waypoint requirements: kind 9 for crop
// dusting, 13 (with 14 and 15) for search and rescue, else 4. Throws
// ErrorList.
void AddWaypointMarkers(uint32_t legId);
// Adds a marker, or merges it into one with the same ends (within 0.0001):
// the same direction marks that one repeated, the opposite direction adds
// nothing; a merged kind 5 marks the kept one. Kinds other than 1, 2, 4 to
// 9, 13, 14 and 15 are dropped. The value goes to the marker's key.
void AddRouteMarker(double fromLat, double fromLon, XString fromName, double toLat, double toLon, XString toName,
                    int32_t kind, DataCont value);
// Appends the mission's waypoint requirements (name and position) to out.
// Throws ErrorList.
void GetLegWaypoints(uint32_t missionId, std::vector<DestinationData>& out);

// A copy of the marker list as it stands.
std::vector<MapRouteMarker> GetRouteMarkers();
// The marker list back to empty (driver reset).
void ResetRouteMarkerState();

}  // namespace G_WRAPPER
