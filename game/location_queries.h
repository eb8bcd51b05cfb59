// The airports, their fuel, ramp starts and runways, the scenery packs and continents of the location
// database (ts_icao_loc, ts_icao_fuel, ts_icao_rampstarts, ts_icao_runways, ts_icao_scenery, ts_continent)
// and the company's FBOs (ts_fbo, ts_fbo_type_zuord, ts_fbo_connection, ts_routes, with what an FBO's change
// or removal does to its parked planes, charters and employees), and the scene locations, object scenes and
// scenery objects, points of interest and emergency scene of the user database (ts_scene_locations,
// ts_object_scenes, ts_loc_scene_zuord, ts_pois, ts_emergency_zuord,
// ts_object_scenes_zuord, ts_objects): the statements more than one place runs and those of
// the views on these tables. Each function runs its statement on db with the values of params bound to its
// "?" in the order given (LocalDBData::DoSQL); a read leaves its rows in db. Failures raise ErrorList.
#pragma once

#include <cstdint>

#include "core/datacontlist.h"
#include "database/local_db_data.h"

namespace location_queries {

// The zolt_folder pattern (LIKE) of the ramp-start objects: the placing code
// takes their rotation by it and the objects page lists by it.
inline constexpr const char* kRampStartFolderPattern = "%RampStarts%";

// ---- airports

// apsz_size, icao_id, icao_city of an airport (icao_nr).
int32_t AirportSizeIdAndCity(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao_id, icao_lat, icao_lon, icao_elevation of an airport (icao_nr).
int32_t AirportLocation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao_id, scene_id, standard, icao_nr, country_id, icao_lat, icao_lon, icao_city, icao_state, apsz_size of
// an airport (icao_nr).
int32_t AirportRecord(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao_lat, icao_lon, country_id, icao_name, icao_city, apsz_size of an airport (icao_nr).
int32_t AirportPlace(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao_city, continent_bez, apsz_size of an airport (icao_nr).
int32_t AirportCityContinentSize(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao_city, continent_bez, apsz_size of an airport (icao_id).
int32_t AirportCityContinentSizeById(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// has_lights of each runway of an airport (icao_nr).
int32_t AirportRunwayLights(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Ramp starts of an airport (icao_id): rst_lat, rst_lon, rst_heading, rst_ap_type, rst_type, rst_size_type.
int32_t RampStarts(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Jet (else avgas) fuel of an airport (icao_id): cost, stock, paid and not yet drawn.
int32_t AirportFuel(LocalDBData& db, bool jet, DataContList* params);

// ---- scenery packs

// scene_id of a scenery pack (scenery_bez).
int32_t SceneryId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(scene_id) of the scenery packs.
int32_t HighestSceneryId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// scenery_bez of every scenery pack.
int32_t AllSceneryNames(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Gives a scenery pack the name its folder is found by now (scenery_bez, scene_id).
int32_t RenameScenery(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- continents

// continent_id of each continent marked to load.
int32_t ContinentsToLoad(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// continent_id, continent_bez of every continent by name.
int32_t AllContinents(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Marks a continent to load (continent_id).
int32_t MarkContinentToLoad(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Takes a continent out of the import (continent_id).
int32_t UnmarkContinentToLoad(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// continent_id, continent_bez of the continents not marked to load, by name.
int32_t ContinentsNotToLoad(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// continent_id, icao_id of an airport through its country (icao_nr).
int32_t AirportContinent(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// scene_id of the scenery packs waiting to be read.
int32_t SceneryToRead(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Marks every scenery pack to be read again by the next import.
int32_t MarkAllSceneryToRead(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- the moving map

// standard of an airport (icao_nr).
int32_t AirportStandard(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The airports of the map, one row each: icao_nr, icao_lat, icao_lon, land, water, heli, runway (1 when a
// runway passed the kinds), apsz_size, avga_vol, jeta_vol, avga_cost, jeta_cost, max_avga_vol,
// max_jeta_vol, icao_name, icao_city, standard, icao_id. One airport (icao_nr), any runway kind:
int32_t MapAirport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// The airports in a box (lat_lo, lat_hi, lon_lo, lon_hi, minimum apsz_size) whose runways of the kinds
// switched on count (land 1, water 2, helipad 3).
int32_t MapAirportsInBox(LocalDBData& db, bool land, bool water, bool heli, DataContList* params = nullptr,
                         bool rowByRow = false);

// rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez,
// rwy_width, icao_nr, has_lights of the runways of the airports in a box (lat_lo, lat_hi, lon_lo, lon_hi,
// minimum apsz_size).
int32_t MapRunwaysInBox(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Empties the working list of mission airports (tt_icao_ref_loc).
int32_t ClearMissionAirportRefs(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds an airport to it (icao_id).
int32_t InsertMissionAirportRef(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// icao_nr, avga_vol, jeta_vol, avga_cost, jeta_cost, max_avga_vol, max_jeta_vol, icao_name, icao_city,
// standard, icao_id of its airports that have fuel data.
int32_t MissionAirportsWithFuel(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// country_id, border_pos_id of the border pieces with a point in a box (lat_lo, lat_hi, lon_lo, lon_hi).
int32_t BorderPiecesInBox(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// border_lat, border_lon of a border piece in order (country_id, border_pos_id).
int32_t BorderPiecePoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// cities_bez, latitude, longitude of the cities in a box (lat_lo, lat_hi, lon_lo, lon_hi).
int32_t CitiesInBox(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// company_name, icao, lat, lon, company_logo of the other players' FBOs in a box (sync database;
// lat_lo, lat_hi, lon_lo, lon_hi), by icao.
int32_t PlayerFbosInBox(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- FBOs

// icao of each FBO of an account (account).
int32_t AccountFboIcaos(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// miss_type_id of an FBO's mission types up to one, but one (up_to, except, fbo_id).
int32_t FboMissionTypesUpTo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Gives an FBO a mission type (fbo_id, miss_type_id).
int32_t InsertFboMissionType(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// fbo_id, icao of an account's main FBO (account).
int32_t MainFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// icao of an account's main FBO (account).
int32_t MainFboIcao(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(fbo_id) of the FBOs.
int32_t HighestFboId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts an FBO, in the column order of the statement.
int32_t InsertFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Moves an account's FBO to an airport (icao, fbo_id, account).
int32_t SetFboIcao(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Moves every FBO at an airport to another (new icao, old icao).
int32_t ReplaceFboIcao(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// main_fbo of an account's open FBO at an airport (icao, account).
int32_t MainFboFlagAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// fbo_id, main_fbo of an account's open FBO at an airport (account, icao).
int32_t FboAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// route_id, route_bez, icao_from, icao_to of the routes of every FBO in the game, by FBO.
int32_t FboRoutes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- FBO pages

// fbo_id, gesperrt of an account's other FBO at an airport (icao, except fbo_id, account).
int32_t OtherFboAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Unlocks an FBO (fbo_id).
int32_t UnlockFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// fbo_id of every locked FBO.
int32_t LockedFboIds(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// COUNT(*) of the FBOs of every account, locked ones included.
int32_t FboCount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// COUNT(*) of an account's open FBOs (account).
int32_t OpenFboCount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// icao, main_fbo of an account's open FBO (fbo_id, account).
int32_t OpenFboIcaoAndMain(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// MIN(fbo_id) of an account's other open FBOs (except fbo_id, account).
int32_t LowestOtherOpenFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Writes an FBO's settings (main_fbo, icao, icao_name, lat, lon, country_id, rand_missions, fbo_connections,
// domestic, multilegs_acive, sar_radius, fbo_id).
int32_t UpdateFboSettings(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Marks an FBO main (fbo_id).
int32_t MakeMainFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Moves an account's FBO's billing point (per_id, abrech_minutes, fbo_id, account).
int32_t SetFboBillingPoint(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Makes an account's main FBO a rented one billed from a point (per_id, abrech_minutes, fbo_id, account).
int32_t MakeRentedFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Moves the routes of an FBO to its airport (icao, fbo_id).
int32_t SetRouteOrigins(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Moves an account's charters from an airport to another (new icao, old icao, account).
int32_t MoveCharters(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes an account's FBO with its connections both ways, mission types and routes, parks its planes at
// tie-down and frees its employees (fbo_id, account); each statement takes what it binds of the two.
void DeleteFboRows(LocalDBData& db, uint32_t fboId, uint32_t account);
// Deletes an account's charters at an airport (icao, account).
int32_t DeleteChartersAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(*) of the connections from an FBO (fbo_id).
int32_t FboConnectionCount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// fbo_id_to of a connection (fbo_id, fbo_id_to).
int32_t FboConnection(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds a connection (fbo_id, fbo_id_to).
int32_t InsertFboConnection(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes a connection (fbo_id, fbo_id_to).
int32_t DeleteFboConnection(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// fbo_id, icao, icao_name of an account's FBOs an FBO is not connected to, itself left out (fbo_id, fbo_id,
// account).
int32_t ConnectableFbos(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// miss_type_id of an FBO's mission type (fbo_id, miss_type_id).
int32_t FboMissionType(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes a mission type of an FBO (fbo_id, miss_type_id).
int32_t DeleteFboMissionType(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// miss_type_id, miss_type_bez in the language of the types with a class up to one, but one, that an FBO
// lacks (up_to, except, fbo_id).
int32_t AssignableMissionTypes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// miss_type_id, miss_type_bez in the language of the mission types that are not special.
int32_t PlainMissionTypeNames(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes a route (route_id).
int32_t DeleteRoute(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// poi_id, poi_bez of every point of interest (user database).
int32_t AllPois(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// loc_id, loc_name of every scene location (user database).
int32_t AllSceneLocationNames(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// icao, fbo_id, icao_name of an account's FBOs by icao (account).
int32_t AccountFboNames(LocalDBData& db, DataContList* params);

// icao, lat, lon of an account's FBO (fbo_id, account).
int32_t AccountFboPosition(LocalDBData& db, DataContList* params);

// icao of every FBO of every account.
int32_t AllFboIcaos(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// ---- scene locations, object scenes and their objects (user database)

// scene_id of the scenes linked to a location (loc_id).
int32_t SceneIdsOfLocation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Links a scene to a location (loc_id, scene_id).
int32_t InsertSceneLocationLink(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes every location link of a scene (scene_id).
int32_t DeleteSceneLinks(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes a scene (scene_id).
int32_t DeleteObjectScene(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// obj_id of the objects a scene holds (scene_id).
int32_t SceneObjectIds(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// MAX(loc_id), MAX(scene_id) and MAX(zuord_id) of the scene tables.
int32_t HighestSceneLocationId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
int32_t HighestObjectSceneId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
int32_t HighestSceneAssignmentId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds an object to a scene (zuord_id, scene_id, obj_id, x_offset, z_offset, y_offset, rotate_by).
int32_t InsertSceneAssignment(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds an object to a scene in the exchange file's order (scene_id, zuord_id, obj_id, x_offset, z_offset,
// y_offset, rotate_by).
int32_t ImportSceneAssignment(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes one object of a scene (scene_id, obj_id, zuord_id).
int32_t DeleteSceneAssignment(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Sets the favourite mark of an object (favorite, obj_id).
int32_t SetObjectFavorite(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Sets the folder an object's file lies in now (folder, obj_id).
int32_t SetObjectFolder(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// The object folder itself when an object of that folder exists (zolt_folder).
int32_t ObjectFolderInUse(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// obj_id of an object file (file_name).
int32_t ObjectIdByFileName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// loc_lat, loc_lon, loc_name, auto_load_in_range, spawn_random_scene of a location (loc_id).
int32_t SceneLocationForExport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// scene_id, scene_name, scene_sound_wav of a scene (scene_id).
int32_t ObjectSceneForExport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// scene_id, file_name, x_offset, z_offset, y_offset, rotate_by of a scene's objects (scene_id).
int32_t SceneAssignmentsForExport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds a location (loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, spawn_random_scene).
int32_t InsertSceneLocation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds a scene (scene_id, scene_name, scene_sound_wav).
int32_t InsertObjectScene(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Links an imported scene to its location (scene_id, loc_id).
int32_t LinkImportedScene(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// icao, abrech_minutes, fbo_id of an account's rented FBOs billed in a period (per_id, account).
int32_t RentedFbosBilledInPeriod(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// img_idx, company_logo of every player logo (SYNC_DATA).
int32_t PlayerLogos(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// loc_lat, loc_lon of a location (loc_id).
int32_t SceneLocationPosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// loc_id of a location by name (loc_name).
int32_t SceneLocationIdByName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// loc_id, loc_name of every location, by id.
int32_t SceneLocationNames(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- points of interest and the emergency scene (user database)

// MAX(poi_id) of the points of interest.
int32_t HighestPoiId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// latitude, longitude, poi_bez of a point (poi_id).
int32_t PoiForExport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// poi_id of a point by name (poi_bez).
int32_t PoiIdByName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// poi_id, poi_bez of every point, by id.
int32_t PoiNames(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds a point (poi_id, latitude, longitude, poi_bez).
int32_t InsertPoi(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// MAX(emerg_id) of the emergency scene's objects.
int32_t HighestEmergencyAssignmentId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Adds an object to the emergency scene (emerg_id, obj_id, x_offset, z_offset, rotate_by).
int32_t InsertEmergencyAssignment(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// Removes one object of the emergency scene (obj_id, emerg_id).
int32_t DeleteEmergencyAssignment(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

}  // namespace location_queries
