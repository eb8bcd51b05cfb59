// The statements of location_queries.h.
#include "game/location_queries.h"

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

}  // namespace location_queries
