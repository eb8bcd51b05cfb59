#include "game/route_markers.h"

#include <functional>
#include <utility>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/session_state.h"

namespace {

// The markers of the last rebuild; main thread only.
struct RouteMarkerState {
    std::vector<MapRouteMarker> markers;
};

RouteMarkerState g_routes;

constexpr double kSamePoint = 0.0001;

bool SamePoint(double latA, double lonA, double latB, double lonB)
{
    return global_is_equal(latA, latB, kSamePoint) && global_is_equal(lonA, lonB, kSamePoint);
}

bool KeptKind(int32_t kind)
{
    switch (kind) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 9: case 13: case 14: case 15:
        return true;
    default:
        return false;
    }
}

// On the marker: flag_1 says the leg was added twice in the same direction,
// flag_2 that a kind-5 marker was merged into it.
void MarkMerged(MapRouteMarker& marker, int32_t kind)
{
    if (kind == 5) {
        marker.flag_2 = true;
    }
}

void RebuildRoutes()
{
    g_routes.markers.clear();
    LocalDBData db(GAME_DATA, true);
    mission_queries::AllLegs(db);
    bool first = true;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const auto r = static_cast<int32_t>(row);
        const uint32_t legId = db.GetValue(0, r).GetUInt();
        const XString icaoFrom = db.GetValue(1, r).GetString();
        const double latFrom = db.GetValue(2, r).GetDouble();
        const double lonFrom = db.GetValue(3, r).GetDouble();
        const XString icaoTo = db.GetValue(4, r).GetString();
        const double latTo = db.GetValue(5, r).GetDouble();
        const double lonTo = db.GetValue(6, r).GetDouble();
        if (latTo == 0.0 && lonTo == 0.0) {
            continue;
        }
        G_WRAPPER::AddWaypointMarkers(legId);
        G_WRAPPER::AddRouteMarker(latFrom, lonFrom, icaoFrom, latTo, lonTo, icaoTo, first ? 7 : 8, DataCont());
        first = false;
    }
}

void AddWaypoints(uint32_t legId)
{
    G_WRAPPER::ReadLegWaypointRoutes(legId, [](const LegWaypointRoute& r) {
        G_WRAPPER::AddRouteMarker(r.from_lat, r.from_lon, "", r.to_lat, r.to_lon, r.to_name, r.kind, r.key);
    });
}

constexpr const char* kFixedScenes =
    "SELECT ts_object_scenes.scene_id FROM ts_object_scenes INNER JOIN ts_loc_scene_zuord ON "
    "ts_object_scenes.scene_id = ts_loc_scene_zuord.scene_id INNER JOIN ts_scene_locations ON "
    "ts_scene_locations.loc_id = ts_loc_scene_zuord.loc_id WHERE auto_load_in_range = 1 AND spawn_random_scene = 0 "
    "AND ts_scene_locations.loc_id = ? ";
constexpr const char* kRandomScenes =
    "SELECT ts_object_scenes.scene_id FROM ts_object_scenes INNER JOIN ts_loc_scene_zuord ON "
    "ts_object_scenes.scene_id = ts_loc_scene_zuord.scene_id INNER JOIN ts_scene_locations ON "
    "ts_scene_locations.loc_id = ts_loc_scene_zuord.loc_id WHERE auto_load_in_range = 1 AND spawn_random_scene = 1 "
    "AND ts_scene_locations.loc_id = ? ";

void ReadSceneLocations(std::vector<SceneLocation>& out)
{
    out.clear();
    LocalDBData locations(USR_DATA, true);
    LocalDBData scenes(USR_DATA, true);
    locations.DoSQL("SELECT loc_id, loc_lat, loc_lon FROM ts_scene_locations ", nullptr, false);
    const auto readScenes = [&](uint32_t locId, const char* sql, std::vector<SceneEntry>& into) {
        DataContList params = MakeParamList({DataCont(locId)});
        scenes.DoSQL(sql, &params, false);
        for (uint32_t row = 0; scenes.HasRow(row); ++row) {
            SceneEntry entry;
            entry.scene_id = scenes.GetValue(0, static_cast<int32_t>(row)).GetUInt();
            into.push_back(entry);
        }
    };
    for (uint32_t row = 0; locations.HasRow(row); ++row) {
        const auto r = static_cast<int32_t>(row);
        SceneLocation location;
        location.loc_id = locations.GetValue(0, r).GetUInt();
        location.latitude = locations.GetValue(1, r).GetDouble();
        location.longitude = locations.GetValue(2, r).GetDouble();
        readScenes(location.loc_id, kFixedScenes, location.fixed_scenes);
        readScenes(location.loc_id, kRandomScenes, location.random_scenes);
        out.push_back(std::move(location));
    }
}

}  // namespace

namespace G_WRAPPER {

bool GetRoutes(std::vector<MapRouteMarker>& out)
{
    try {
        RebuildRoutes();
        out = g_routes.markers;
        return true;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2007242125u, global_get_text(1) + "GetRoutes(...)");
    }
    return false;
}

void ReadLegWaypointRoutes(uint32_t legId, const std::function<void(const LegWaypointRoute&)>& add)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params =
        MakeParamList({DataCont(legId), DataCont(6), DataCont(false), DataCont(G_WRAPPER::GetActAccount())});
    mission_queries::LegRequirementPoints(db, &params);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const auto r = static_cast<int32_t>(row);
        LegWaypointRoute w;
        w.from_lat = db.GetValue(3, r).GetDouble();
        w.from_lon = db.GetValue(4, r).GetDouble();
        w.to_name = db.GetValue(0, r).GetString();
        w.to_lat = db.GetValue(1, r).GetDouble();
        w.to_lon = db.GetValue(2, r).GetDouble();
        const int32_t missionType = db.GetValue(5, r).GetInt();
        const uint32_t fboId = db.GetValue(6, r).GetUInt();
        const double value = db.GetValue(7, r).GetDouble();
        if (missionType == mission_type::CROP_DUSTING) {
            w.kind = 9;
            add(w);
        } else if (missionType == mission_type::MISS_SEARCH_RESCUE_MAX) {
            const double distance = global_mi_to_km(G_WRAPPER::GetSarRadius(value, fboId)) * 2.0;
            w.kind = 13;
            w.key = DataCont(distance);
            add(w);
            double lat = 0.0;
            double lon = 0.0;
            w.to_name = "";
            // Only at difficulty 2 and with both values set.
            if (G_WRAPPER::GetSarPosition(&lat, &lon)) {
                w.kind = 14;
                w.to_lat = lat;
                w.to_lon = lon;
                add(w);
            }
            if (G_WRAPPER::GetRequirementPosition(&lat, &lon)) {
                w.kind = 15;
                w.to_lat = lat;
                w.to_lon = lon;
                add(w);
            }
        } else {
            w.kind = 4;
            add(w);
        }
    }
}

void AddWaypointMarkers(uint32_t legId)
{
    try {
        AddWaypoints(legId);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2007242131u, global_get_text(1) + "DeleteOldData(...)");
    }
}

void AddRouteMarker(double fromLat, double fromLon, XString fromName, double toLat, double toLon, XString toName,
                    int32_t kind, DataCont value)
{
    for (MapRouteMarker& marker : g_routes.markers) {
        if (SamePoint(marker.from_lat, marker.from_lon, fromLat, fromLon) &&
            SamePoint(marker.to_lat, marker.to_lon, toLat, toLon)) {
            MarkMerged(marker, kind);
            marker.flag_1 = true;
            return;
        }
    }
    for (MapRouteMarker& marker : g_routes.markers) {
        if (SamePoint(marker.from_lat, marker.from_lon, toLat, toLon) &&
            SamePoint(marker.to_lat, marker.to_lon, fromLat, fromLon)) {
            MarkMerged(marker, kind);
            return;
        }
    }
    if (!KeptKind(kind)) {
        return;
    }
    MapRouteMarker marker;
    marker.icao_from = std::move(fromName);
    marker.icao_to = std::move(toName);
    marker.from_lat = fromLat;
    marker.from_lon = fromLon;
    marker.to_lat = toLat;
    marker.to_lon = toLon;
    marker.marker_type = kind;
    marker.key = std::move(value);
    g_routes.markers.push_back(std::move(marker));
}

void GetLegWaypoints(uint32_t missionId, std::vector<DestinationData>& out)
{
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(missionId)});
        mission_queries::MissionWaypoints(db, &params);
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            const auto r = static_cast<int32_t>(row);
            DestinationData destination;
            destination.name = db.GetValue(0, r).GetString();
            destination.lat = db.GetValue(1, r).GetDouble();
            destination.lon = db.GetValue(2, r).GetDouble();
            out.push_back(std::move(destination));
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004052119u, global_get_text(1) + "GetCompanyName(...)");
    }
}

void GetSceneLocationData(std::vector<SceneLocation>& out)
{
    try {
        ReadSceneLocations(out);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006112104u, global_get_text(1) + "GetSceneLocationData(...)");
    }
}

std::vector<MapRouteMarker> GetRouteMarkers() { return g_routes.markers; }

void ResetRouteMarkerState() { g_routes = RouteMarkerState{}; }

}  // namespace G_WRAPPER

namespace {
void markers_dirty(std::vector<std::string>& dirty) {
    if (!g_routes.markers.empty()) dirty.emplace_back("route markers");
}
}  // namespace
ZL_REGISTER_RESET("route markers", ResetLayer::Game, G_WRAPPER::ResetRouteMarkerState, markers_dirty)
