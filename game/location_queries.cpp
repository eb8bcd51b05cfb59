// The statements of location_queries.h.
#include "game/location_queries.h"

#include <string>

namespace location_queries {

int32_t AirportSizeIdAndCity(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT apsz_size, icao_id, icao_city FROM ts_icao_loc WHERE icao_nr = ? ", params,
                    rowByRow);
}

int32_t AirportLocation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT icao_id, icao_lat, icao_lon, icao_elevation FROM ts_icao_loc WHERE icao_nr = ? ",
                    params, rowByRow);
}

int32_t AirportRecord(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_id, scene_id, standard, icao_nr, country_id, icao_lat, icao_lon, icao_city, icao_state, "
        "apsz_size FROM ts_icao_loc WHERE icao_nr = ? ",
        params, rowByRow);
}

int32_t AirportPlace(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_lat, icao_lon, country_id, icao_name, icao_city, apsz_size FROM ts_icao_loc WHERE "
        "icao_nr = ? ",
        params, rowByRow);
}

int32_t AirportCityContinentSize(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_city, continent_bez, apsz_size FROM ts_icao_loc INNER JOIN ts_country ON "
        "ts_icao_loc.country_id = ts_country.country_id INNER JOIN ts_continent ON ts_country.continent_id = "
        "ts_continent.continent_id WHERE icao_nr = ? ",
        params, rowByRow);
}

int32_t AirportCityContinentSizeById(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_city, continent_bez, apsz_size FROM ts_icao_loc INNER JOIN ts_country ON "
        "ts_icao_loc.country_id = ts_country.country_id INNER JOIN ts_continent ON "
        "ts_country.continent_id = ts_continent.continent_id WHERE icao_id = ? ",
        params, rowByRow);
}

int32_t AirportRunwayLights(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT has_lights FROM ts_icao_runways INNER JOIN ts_icao_loc ON ts_icao_runways.icao_id = "
        "ts_icao_loc.icao_id WHERE icao_nr = ? ",
        params, rowByRow);
}

int32_t RampStarts(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT rst_lat, rst_lon, rst_heading, rst_ap_type, rst_type, rst_size_type FROM ts_icao_rampstarts "
        "WHERE icao_id = ? ",
        params, rowByRow);
}

int32_t AirportFuel(LocalDBData& db, bool jet, DataContList* params) {
    return db.DoSQL(jet ? "SELECT jeta_cost, jeta_vol, add_jeta_vol FROM ts_icao_fuel WHERE icao_id = ? "
                        : "SELECT avga_cost, avga_vol, add_avga_vol FROM ts_icao_fuel WHERE icao_id = ? ",
                    params, false);
}

int32_t SceneryId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT scene_id FROM ts_icao_scenery WHERE scenery_bez = ? ", params, rowByRow);
}

int32_t HighestSceneryId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(scene_id) FROM ts_icao_scenery ", params, rowByRow);
}

int32_t ContinentsToLoad(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT continent_id FROM ts_continent WHERE to_load = 1 ", params, rowByRow);
}

int32_t AllContinents(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT continent_id, continent_bez FROM ts_continent ORDER BY continent_bez ", params,
                    rowByRow);
}

int32_t MarkContinentToLoad(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_continent SET to_load = 1 WHERE continent_id = ? ", params, rowByRow);
}

int32_t UnmarkContinentToLoad(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_continent SET to_load = 0 WHERE continent_id = ? ", params, rowByRow);
}

int32_t ContinentsNotToLoad(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT continent_id, continent_bez FROM ts_continent WHERE continent_id NOT IN (SELECT continent_id FROM "
        "ts_continent WHERE to_load = 1) ORDER BY continent_bez ",
        params, rowByRow);
}

int32_t AirportContinent(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT continent_id, icao_id FROM ts_icao_loc INNER JOIN ts_country ON ts_icao_loc.country_id = "
        "ts_country.country_id WHERE icao_nr = ? ",
        params, rowByRow);
}

int32_t AllSceneryNames(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT scenery_bez FROM ts_icao_scenery ", params, rowByRow);
}

int32_t RenameScenery(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_icao_scenery SET scenery_bez = ? WHERE scene_id = ? ", params, rowByRow);
}

int32_t SceneryToRead(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT scene_id FROM ts_icao_scenery WHERE fully_loaded = 0 ", params, rowByRow);
}

int32_t MarkAllSceneryToRead(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_icao_scenery SET fully_loaded = 0 ", params, rowByRow);
}

int32_t AirportStandard(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT standard FROM ts_icao_loc WHERE icao_nr = ? ", params, rowByRow);
}

namespace {

const char* const kMapAirportHead =
    "SELECT icao_nr, icao_lat, icao_lon, land, water, heli, CASE WHEN runway_table.icao_id IS NULL THEN 0 ELSE 1 "
    "END AS runway, apsz_size, avga_vol, jeta_vol, avga_cost, jeta_cost, max_avga_vol, max_jeta_vol, icao_name, "
    "icao_city, standard, ts_icao_loc.icao_id FROM ts_icao_loc LEFT OUTER JOIN ts_icao_fuel ON "
    "ts_icao_loc.icao_id = ts_icao_fuel.icao_id LEFT OUTER JOIN (\tSELECT icao_id, \tCASE WHEN rwy_type == 1 "
    "THEN 1 ELSE 0 END AS land, \tCASE WHEN rwy_type == 2 THEN 1 ELSE 0 END AS water, \tCASE WHEN rwy_type == 3 "
    "THEN 1 ELSE 0 END AS heli \tFROM ts_icao_runways ";

}  // namespace

int32_t MapAirport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(std::string(kMapAirportHead) +
                        "\tGROUP BY icao_id ) AS runway_table ON runway_table.icao_id = ts_icao_loc.icao_id "
                        "WHERE icao_nr = ? ",
                    params, rowByRow);
}

int32_t MapAirportsInBox(LocalDBData& db, bool land, bool water, bool heli, DataContList* params,
                         bool rowByRow) {
    std::string terms;
    auto add = [&](bool on, const char* term) {
        if (!on) return;
        if (!terms.empty()) terms += "OR ";
        terms += term;
    };
    add(land, "rwy_type = 1 ");
    add(water, "rwy_type = 2 ");
    add(heli, "rwy_type = 3 ");
    return db.DoSQL(std::string(kMapAirportHead) + "WHERE " + terms +
                        "\tGROUP BY icao_id ) AS runway_table ON runway_table.icao_id = ts_icao_loc.icao_id "
                        "WHERE (icao_lat BETWEEN ? AND ?) AND (icao_lon BETWEEN ? AND ?) AND apsz_size >= ? ",
                    params, rowByRow);
}

int32_t MapRunwaysInBox(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, "
        "rwy_width, icao_nr, has_lights FROM ts_icao_runways INNER JOIN ts_icao_loc ON ts_icao_loc.icao_id = "
        "ts_icao_runways.icao_id WHERE (icao_lat BETWEEN ? AND ?) AND (icao_lon BETWEEN ? AND ?) AND apsz_size >= ? ",
        params, rowByRow);
}

int32_t ClearMissionAirportRefs(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_icao_ref_loc ", params, rowByRow);
}

int32_t InsertMissionAirportRef(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO tt_icao_ref_loc (icao_id) VALUES (?) ", params, rowByRow);
}

int32_t MissionAirportsWithFuel(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_icao_loc.icao_nr, avga_vol, jeta_vol, avga_cost, jeta_cost, max_avga_vol, max_jeta_vol, "
        "icao_name, icao_city, standard, ts_icao_loc.icao_id FROM tt_icao_ref_loc INNER JOIN ts_icao_fuel ON "
        "ts_icao_loc.icao_id = ts_icao_fuel.icao_id INNER JOIN ts_icao_loc ON ts_icao_loc.icao_id = "
        "tt_icao_ref_loc.icao_id ",
        params, rowByRow);
}

int32_t BorderPiecesInBox(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT country_id, border_pos_id FROM ts_borders WHERE border_lat BETWEEN ? AND ? AND "
        "border_lon BETWEEN ? AND ? ",
        params, rowByRow);
}

int32_t BorderPiecePoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT border_lat, border_lon FROM ts_borders WHERE country_id = ? AND border_pos_id = ? ORDER BY "
        "border_id, border_pos_id ",
        params, rowByRow);
}

int32_t CitiesInBox(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT cities_bez, latitude, longitude FROM ts_citie_cities INNER JOIN ts_country ON "
        "ts_citie_cities.country_id = ts_country.country_id INNER JOIN ts_continent ON ts_country.continent_id = "
        "ts_continent.continent_id WHERE (latitude BETWEEN ? AND ? ) AND (longitude BETWEEN ? AND ? ) ",
        params, rowByRow);
}

int32_t PlayerFbosInBox(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_mpl_user.company_name, tb_mpl_fbos.icao, tb_mpl_fbos.lat, tb_mpl_fbos.lon, company_logo  FROM "
        "tb_mpl_fbos INNER JOIN tb_mpl_user ON tb_mpl_user.user_id = tb_mpl_fbos.user_id AND "
        "tb_mpl_user.account_id = tb_mpl_fbos.account_id LEFT OUTER JOIN tb_usr_img_data ON tb_mpl_user.user_id = "
        "tb_usr_img_data.user_id AND tb_mpl_user.account_id = tb_usr_img_data.account_id WHERE tb_mpl_fbos.lat "
        "BETWEEN ? AND ? AND tb_mpl_fbos.lon BETWEEN ? AND ? ORDER BY tb_mpl_fbos.icao ",
        params, rowByRow);
}

int32_t AccountFboIcaos(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT icao FROM ts_fbo WHERE account_id = ? ", params, rowByRow);
}

int32_t FboMissionTypesUpTo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_id FROM ts_fbo_type_zuord WHERE miss_type_id <= ? AND miss_type_id != ? AND "
        "fbo_id = ? ",
        params, rowByRow);
}

int32_t InsertFboMissionType(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_fbo_type_zuord (fbo_id, miss_type_id) VALUES(?,?)", params, rowByRow);
}

int32_t MainFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT fbo_id, icao FROM ts_fbo WHERE account_id = ? AND main_fbo = 1 ", params,
                    rowByRow);
}

int32_t MainFboIcao(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT icao FROM ts_fbo WHERE main_fbo = 1 AND account_id = ? ", params, rowByRow);
}

int32_t HighestFboId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(fbo_id) FROM ts_fbo ", params, rowByRow);
}

int32_t InsertFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, "
        "country_id, abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, "
        "multilegs_acive, sar_radius, anl_dat)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t SetFboIcao(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_fbo SET icao = ? WHERE fbo_id = ? AND account_id = ? ", params, rowByRow);
}

int32_t ReplaceFboIcao(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_fbo SET icao = ? WHERE icao = ? ", params, rowByRow);
}

int32_t MainFboFlagAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT main_fbo FROM ts_fbo WHERE icao = ? AND gesperrt = 0 AND account_id = ? ", params,
                    rowByRow);
}

int32_t FboAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT fbo_id, main_fbo FROM ts_fbo WHERE gesperrt = 0 AND account_id = ? AND icao = ? ",
                    params, rowByRow);
}

// ---- FBO pages

int32_t OtherFboAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT fbo_id, gesperrt FROM ts_fbo WHERE icao = ? AND fbo_id != ? AND account_id = ? ", params,
                    rowByRow);
}

int32_t UnlockFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_fbo SET gesperrt = 0 WHERE fbo_id = ? ", params, rowByRow);
}

int32_t LockedFboIds(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT fbo_id FROM ts_fbo WHERE gesperrt = 1 ", params, rowByRow);
}

int32_t FboCount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT COUNT(*) FROM ts_fbo ", params, rowByRow);
}

int32_t OpenFboCount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT COUNT(*) FROM ts_fbo WHERE gesperrt = 0 AND account_id = ? ", params, rowByRow);
}

int32_t OpenFboIcaoAndMain(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT icao, main_fbo FROM ts_fbo WHERE fbo_id = ? AND gesperrt = 0 AND account_id = ? ",
                    params, rowByRow);
}

int32_t LowestOtherOpenFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MIN(fbo_id) FROM ts_fbo WHERE fbo_id != ? AND gesperrt = 0 AND account_id = ?", params,
                    rowByRow);
}

int32_t UpdateFboSettings(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_fbo SET main_fbo = ?, icao = ?, icao_name = ?, lat = ?, lon = ?, country_id = ?, "
        "rand_missions = ?, fbo_connections = ?, domestic = ?, multilegs_acive = ?, sar_radius = ? WHERE "
        "fbo_id = ? ",
        params, rowByRow);
}

int32_t MakeMainFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_fbo SET main_fbo = 1 WHERE fbo_id = ?", params, rowByRow);
}

int32_t SetFboBillingPoint(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_fbo SET per_id = ?, abrech_minutes = ? WHERE fbo_id = ? AND account_id = ? ", params,
                    rowByRow);
}

int32_t MakeRentedFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_fbo SET main_fbo = 0, per_id = ?, abrech_minutes = ? WHERE fbo_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t SetRouteOrigins(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_routes SET icao_from = ? WHERE fbo_id = ? ", params, rowByRow);
}

int32_t MoveCharters(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tt_charter SET act_icao = ? WHERE act_icao = ? AND account_id = ? ", params, rowByRow);
}

void DeleteFboRows(LocalDBData& db, uint32_t fboId, uint32_t account) {
    const struct {
        const char* sql;
        bool withAccount;
    } steps[] = {
        {"DELETE FROM ts_fbo WHERE fbo_id = ? AND account_id = ? ", true},
        {"DELETE FROM ts_fbo_connection WHERE fbo_id = ? ", false},
        {"DELETE FROM ts_fbo_connection WHERE fbo_id_to = ? ", false},
        {"DELETE FROM ts_fbo_type_zuord WHERE fbo_id = ? ", false},
        {"DELETE FROM ts_routes WHERE fbo_id = ? ", false},
        {"UPDATE ts_planes_parking SET fbo_id = 0, parking_type = 1 WHERE fbo_id = ? ", false},
        {"UPDATE ts_employee SET fbo_id = 0 WHERE fbo_id = ? AND account_id = ? ", true},
    };
    for (const auto& step : steps) {
        DataContList params;
        params.Add(DataCont(fboId));
        if (step.withAccount) params.Add(DataCont(account));
        db.DoSQL(step.sql, &params, false);
    }
}

int32_t DeleteChartersAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_charter WHERE act_icao = ? AND account_id = ? ", params, rowByRow);
}

int32_t FboConnectionCount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT COUNT(*) FROM ts_fbo_connection WHERE fbo_id = ? ", params, rowByRow);
}

int32_t FboConnection(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT fbo_id_to FROM ts_fbo_connection WHERE fbo_id = ? AND fbo_id_to = ? ", params,
                    rowByRow);
}

int32_t InsertFboConnection(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_fbo_connection (fbo_id, fbo_id_to)VALUES(?,?) ", params, rowByRow);
}

int32_t DeleteFboConnection(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_fbo_connection WHERE fbo_id = ? AND fbo_id_to = ? ", params, rowByRow);
}

int32_t ConnectableFbos(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT fbo_id, icao, icao_name FROM ts_fbo WHERE fbo_id NOT IN (SELECT fbo_id_to FROM "
        "ts_fbo_connection WHERE fbo_id = ?) AND fbo_id != ? AND account_id = ? ",
        params, rowByRow);
}

int32_t FboMissionType(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT miss_type_id FROM ts_fbo_type_zuord WHERE fbo_id = ? AND miss_type_id = ? ", params,
                    rowByRow);
}

int32_t DeleteFboMissionType(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_fbo_type_zuord WHERE fbo_id = ? AND miss_type_id = ? ", params, rowByRow);
}

int32_t AssignableMissionTypes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_mission_type_bez.miss_type_id, miss_type_bez FROM ts_mission_type_bez INNER JOIN "
        "ts_mission_type ON ts_mission_type.miss_type_id = ts_mission_type_bez.miss_type_id WHERE sprach_id = "
        "@sprache@ AND miss_type <= ? AND miss_type != ? AND ts_mission_type_bez.miss_type_id NOT IN (SELECT "
        "miss_type_id FROM ts_fbo_type_zuord WHERE fbo_id = ?)",
        params, rowByRow);
}

int32_t PlainMissionTypeNames(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_mission_type_bez.miss_type_id, miss_type_bez FROM ts_mission_type_bez INNER JOIN "
        "ts_mission_type ON ts_mission_type.miss_type_id = ts_mission_type_bez.miss_type_id WHERE sprach_id = "
        "@sprache@ AND special = 0",
        params, rowByRow);
}

int32_t DeleteRoute(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_routes WHERE route_id = ?", params, rowByRow);
}

int32_t AllPois(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT poi_id, poi_bez FROM ts_pois ", params, rowByRow);
}

int32_t AllSceneLocationNames(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loc_id, loc_name FROM ts_scene_locations ", params, rowByRow);
}

int32_t AccountFboNames(LocalDBData& db, DataContList* params) {
    return db.DoSQL("SELECT icao, fbo_id, icao_name FROM ts_fbo WHERE account_id = ? ORDER BY icao ", params);
}

int32_t AccountFboPosition(LocalDBData& db, DataContList* params) {
    return db.DoSQL("SELECT icao, lat, lon FROM ts_fbo WHERE fbo_id = ? AND account_id = ? ", params);
}

int32_t AllFboIcaos(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT icao FROM ts_fbo ", params, rowByRow);
}

// ---- scene locations, object scenes and their objects

int32_t SceneIdsOfLocation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT scene_id FROM ts_loc_scene_zuord WHERE loc_id = ? ", params, rowByRow);
}

int32_t InsertSceneLocationLink(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_loc_scene_zuord (loc_id, scene_id) VALUES (?,?) ", params, rowByRow);
}

int32_t DeleteSceneLinks(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_loc_scene_zuord WHERE scene_id = ? ", params, rowByRow);
}

int32_t DeleteObjectScene(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_object_scenes WHERE scene_id = ? ", params, rowByRow);
}

int32_t SceneObjectIds(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT obj_id FROM ts_object_scenes_zuord WHERE scene_id = ? ", params, rowByRow);
}

int32_t HighestSceneLocationId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(loc_id) FROM ts_scene_locations ", params, rowByRow);
}

int32_t HighestObjectSceneId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(scene_id) FROM ts_object_scenes ", params, rowByRow);
}

int32_t HighestSceneAssignmentId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(zuord_id) FROM ts_object_scenes_zuord ", params, rowByRow);
}

int32_t InsertSceneAssignment(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_object_scenes_zuord (zuord_id, scene_id, obj_id, x_offset, z_offset, y_offset, "
                    "rotate_by) VALUES (?,?,?,?,?,?,?) ", params, rowByRow);
}

int32_t ImportSceneAssignment(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_object_scenes_zuord (scene_id, zuord_id, obj_id, x_offset, z_offset, y_offset, "
                    "rotate_by) VALUES (?,?,?,?,?,?,?)", params, rowByRow);
}

int32_t DeleteSceneAssignment(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_object_scenes_zuord WHERE scene_id = ? AND obj_id = ? AND zuord_id = ? ", params, rowByRow);
}

int32_t SetObjectFavorite(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_objects SET favorite = ? WHERE obj_id = ? ", params, rowByRow);
}

int32_t SetObjectFolder(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_objects SET folder = ? WHERE obj_id = ? ", params, rowByRow);
}

int32_t ObjectFolderInUse(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT DISTINCT zolt_folder FROM ts_objects WHERE zolt_folder = ?", params, rowByRow);
}

int32_t ObjectIdByFileName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT obj_id FROM ts_objects WHERE file_name = ?", params, rowByRow);
}

int32_t SceneLocationForExport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loc_lat, loc_lon, loc_name, auto_load_in_range, spawn_random_scene  FROM "
                    "ts_scene_locations WHERE loc_id = ? ", params, rowByRow);
}

int32_t ObjectSceneForExport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT scene_id, scene_name, scene_sound_wav FROM ts_object_scenes WHERE scene_id = ? ", params, rowByRow);
}

int32_t SceneAssignmentsForExport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT ts_object_scenes_zuord.scene_id, file_name, ts_object_scenes_zuord.x_offset, "
                    "ts_object_scenes_zuord.z_offset, ts_object_scenes_zuord.y_offset, ts_object_scenes_zuord.rotate_by "
                    "FROM ts_object_scenes_zuord INNER JOIN ts_objects ON ts_object_scenes_zuord.obj_id = "
                    "ts_objects.obj_id WHERE ts_object_scenes_zuord.scene_id = ? ", params, rowByRow);
}

int32_t InsertSceneLocation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_scene_locations (loc_id, loc_lat, loc_lon, loc_name, auto_load_in_range, "
                    "spawn_random_scene) VALUES (?,?,?,?,?,?)", params, rowByRow);
}

int32_t InsertObjectScene(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_object_scenes (scene_id, scene_name, scene_sound_wav) VALUES (?,?,?)", params, rowByRow);
}

int32_t LinkImportedScene(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_loc_scene_zuord (scene_id, loc_id) VALUES (?,?)", params, rowByRow);
}

int32_t RentedFbosBilledInPeriod(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao, abrech_minutes, fbo_id FROM ts_fbo WHERE per_id = ? AND main_fbo = 0 AND account_id = ? ",
        params, rowByRow);
}

int32_t PlayerLogos(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT img_idx, company_logo FROM tb_usr_img_data ", params, rowByRow);
}

int32_t HighestPoiId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(poi_id) FROM ts_pois ", params, rowByRow);
}

int32_t PoiForExport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT latitude, longitude, poi_bez FROM ts_pois WHERE poi_id = ? ", params, rowByRow);
}

int32_t PoiIdByName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT poi_id FROM ts_pois WHERE poi_bez = ? ", params, rowByRow);
}

int32_t PoiNames(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT poi_id, poi_bez FROM ts_pois ORDER BY poi_id ", params, rowByRow);
}

int32_t InsertPoi(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_pois (poi_id, latitude, longitude, poi_bez) VALUES (?,?,?,?)", params, rowByRow);
}

int32_t HighestEmergencyAssignmentId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(emerg_id) FROM ts_emergency_zuord ", params, rowByRow);
}

int32_t InsertEmergencyAssignment(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO ts_emergency_zuord (emerg_id, obj_id, x_offset, z_offset, rotate_by) "
                    "VALUES (?,?,?,?,?) ",
                    params, rowByRow);
}

int32_t DeleteEmergencyAssignment(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_emergency_zuord WHERE obj_id = ? AND emerg_id = ? ", params, rowByRow);
}

int32_t SceneLocationPosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loc_lat, loc_lon FROM ts_scene_locations WHERE loc_id = ? ", params, rowByRow);
}

int32_t SceneLocationIdByName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loc_id FROM ts_scene_locations WHERE loc_name = ? ", params, rowByRow);
}

int32_t SceneLocationNames(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loc_id, loc_name FROM ts_scene_locations ORDER BY loc_id ", params, rowByRow);
}

int32_t FboRoutes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT route_id, ts_routes.route_bez, ts_routes.icao_from, ts_routes.icao_to FROM ts_fbo INNER "
        "JOIN ts_routes ON ts_fbo.fbo_id = ts_routes.fbo_id ORDER BY ts_fbo.fbo_id ",
        params, rowByRow);
}

}  // namespace location_queries
