// The statements of mission_queries.h.
#include "game/mission_queries.h"

#include <initializer_list>
#include <string>

namespace mission_queries {

void RunStatements(LocalDBData& db, std::initializer_list<const char*> statements,
                   const DataContList& params) {
    for (const char* sql : statements) {
        DataContList copy = params;
        db.DoSQL(sql, &copy, false);
    }
}

int32_t AllLegs(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT leg_id, icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, overflight, wp_name FROM "
        "tt_missions_legs ORDER BY leg_id ",
        params, rowByRow);
}

int32_t DeleteAllLegs(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_legs ", params, rowByRow);
}

int32_t DeleteAllLegParking(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_miss_legs_parking ", params, rowByRow);
}

int32_t InsertLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
        "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, leg_status, "
        "wp_name) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t InsertLegParking(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_miss_legs_parking (leg_id, leg_pos_id, icao, time_from, time_to, parking_hours) "
        "VALUES (?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t LegRoute(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_from, lat_from, lon_from, icao_to, lat_to, lon_to FROM tt_missions_legs WHERE leg_id = "
        "? ",
        params, rowByRow);
}

int32_t LegRouteAndFerryFlag(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, is_ferry FROM tt_missions_legs "
        "WHERE leg_id = ? ",
        params, rowByRow);
}

int32_t LegRouteAndTimes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, time_from, time_to, flight_time "
        "FROM tt_missions_legs WHERE leg_id = ? ORDER BY leg_id ",
        params, rowByRow);
}

int32_t LegIds(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT leg_id FROM tt_missions_legs ", params, rowByRow);
}

int32_t FirstLegNotInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MIN(leg_id) FROM tt_missions_legs WHERE leg_status != ? ", params, rowByRow);
}

int32_t DeleteLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_legs WHERE leg_id = ? ", params, rowByRow);
}

int32_t DeleteLegsOutsidePosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_legs WHERE leg_pos_id != ? AND leg_status < ? ", params,
                    rowByRow);
}

int32_t DeleteLegParkingOutsidePosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_miss_legs_parking WHERE leg_pos_id != ? ", params, rowByRow);
}

int32_t LegsAtPosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT leg_id, icao_from, icao_to, time_from, time_to FROM tt_missions_legs WHERE leg_pos_id = ? "
        "ORDER BY leg_id ",
        params, rowByRow);
}

int32_t SetLegPosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tt_missions_legs SET leg_pos_id = ? WHERE leg_id = ? ", params, rowByRow);
}

int32_t HighestMissionId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(mission_id) FROM tb_missions ", params, rowByRow);
}

int32_t InsertMission(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tb_missions (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, "
        "miss_type_id, event_type, passangers, passangers_weight, cargo_weight, icao_from, lat_from, "
        "lon_from, wayp_name, wayp_lat, wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, "
        "flight_id, unit_idx, route_id, leg_id, route_idx, miss_gen_type, is_heli, dist_bracket, "
        "weight_bracket, fbo_id_to, icao_id_from, icao_id_to, is_vip)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
        "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?)",
        params, rowByRow);
}

int32_t AccountMissionsInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_gen_type, plane_id, miss_type_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
        "lon_to FROM tb_missions WHERE account_id = ? AND status >= ? AND status < ? ",
        params, rowByRow);
}

int32_t MissionLoad(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT passangers, passangers_weight, cargo_weight, miss_type_id FROM tb_missions "
        "WHERE mission_id = ? ",
        params, rowByRow);
}

int32_t MissionEndpoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT lat_from, lon_from, lat_to, lon_to, icao_from, icao_to FROM tb_missions "
        "WHERE mission_id = ? ",
        params, rowByRow);
}

int32_t MissionStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT status FROM tb_missions WHERE mission_id = ? ", params, rowByRow);
}

int32_t MissionKindAndOrigin(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT passangers, miss_type_id, icao_from, fbo_id, miss_gen_type FROM tb_missions WHERE "
        "mission_id = ? ",
        params, rowByRow);
}

int32_t MissionTypePlaneAndStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_id, plane_id, status FROM tb_missions WHERE mission_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t MissionAmount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT amount FROM tb_missions WHERE tb_missions.account_id = ? "
        "AND mission_id = ? ",
        params, rowByRow);
}

int32_t SalesByRoute(LocalDBData& db, size_t missionCount, DataContList* params) {
    std::string marks;
    for (size_t i = 0; i < missionCount; ++i) marks += marks.empty() ? "?" : ",?";
    return db.DoSQL(
        "SELECT SUM(amount), icao_from, icao_to, miss_type_bez, SUM(passangers), "
        "SUM(cargo_weight) FROM tb_missions INNER JOIN ts_mission_type_bez ON "
        "ts_mission_type_bez.miss_type_id = tb_missions.miss_type_id AND "
        "ts_mission_type_bez.sprach_id = @sprache@ INNER JOIN ts_account ON "
        "tb_missions.account_id = ts_account.account_id WHERE ts_account.account_id = ? AND "
        "mission_id IN (" +
            marks + ") GROUP BY icao_from, icao_to, miss_type_bez ",
        params, false);
}

int32_t AccountMissionKindsInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_id, fbo_id, miss_gen_type FROM tb_missions WHERE status >= ? AND status < ? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t AccountMissionKindsFromInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_id, fbo_id, miss_gen_type FROM tb_missions WHERE status >= ? AND status < ? "
        "AND account_id = ? AND icao_from = ? ",
        params, rowByRow);
}

int32_t PassengersFromInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT SUM(passangers) FROM tb_missions WHERE icao_from = ? AND tb_missions.status >= ? "
        "AND tb_missions.status < ? AND account_id = ? ",
        params, rowByRow);
}

int32_t PassengersAndWeightFromInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT SUM(passangers), SUM(passangers_weight) + SUM(cargo_weight) AS weight  FROM tb_missions "
        "WHERE icao_from = ? AND status >= ? AND status < ? AND account_id = ? ",
        params, rowByRow);
}

int32_t WeightsFromInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT passangers_weight, cargo_weight FROM tb_missions WHERE icao_from = ? AND tb_missions.status "
        ">= ? AND tb_missions.status < ? AND account_id = ? ",
        params, rowByRow);
}

int32_t MissionIdsFromInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_missions.mission_id FROM tb_missions INNER JOIN ts_mission_type ON "
        "ts_mission_type.miss_type_id = tb_missions.miss_type_id INNER JOIN ts_mission_type_bez ON "
        "ts_mission_type_bez.miss_type_id = tb_missions.miss_type_id AND ts_mission_type_bez.sprach_id = "
        "@sprache@ WHERE icao_from = ? AND tb_missions.status >= ? AND tb_missions.status < ? AND "
        "account_id = ? ",
        params, rowByRow);
}

int32_t SetMissionStatusAndAccount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ?, account_id = ? WHERE mission_id = ? ", params,
                    rowByRow);
}

int32_t SetMissionStatusIfBelow(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET status = ?, leg_id = 0 WHERE mission_id = ? AND account_id = ? AND status < "
        "? ",
        params, rowByRow);
}

int32_t SetStatusOfMissionsInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ?, leg_id = 0 WHERE status = ? AND account_id = ? ",
                    params, rowByRow);
}

int32_t SetMissionStatusAndFlight(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ?, flight_id = ? WHERE mission_id = ? ", params,
                    rowByRow);
}

int32_t SetStatusOfMissionOnFlight(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ? WHERE flight_id = ? AND mission_id = ? ", params,
                    rowByRow);
}

int32_t DetachMissionsFromLegs(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET leg_id = 0 WHERE (leg_id > 0 OR leg_id IS NULL) ", params,
        rowByRow);
}

int32_t HighestMissionTypeInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MAX(miss_type_id) FROM tb_missions WHERE tb_missions.status = ? AND account_id = ? ", params,
        rowByRow);
}

int32_t RoundTripOriginsInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT icao_from, lat_from, lon_from FROM tb_missions WHERE tb_missions.status = ? AND "
        "icao_from = icao_to AND account_id = ? ",
        params, rowByRow);
}

int32_t RoundTripMissionsFromInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT mission_id FROM tb_missions INNER JOIN ts_mission_type ON tb_missions.miss_type_id = "
        "ts_mission_type.miss_type_id WHERE tb_missions.status = ? AND icao_from = ? AND icao_from = "
        "icao_to AND account_id = ? ",
        params, rowByRow);
}

int32_t SetDepartureTimeAndLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET departure_time = ?, leg_id = ? WHERE icao_from = ? AND icao_to = ? AND "
        "status = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t SetArrivalTimeAndLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET arrival_time = ?, leg_id = ? WHERE icao_from = ? AND icao_to = ? AND "
        "status = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t AccountMissionsOnLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_missions.mission_id, passangers, route_idx, miss_gen_type FROM tb_missions "
        "INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
        "INNER JOIN ts_mission_type_bez ON ts_mission_type_bez.miss_type_id = tb_missions.miss_type_id "
        "AND ts_mission_type_bez.sprach_id = @sprache@ WHERE account_id = ? AND leg_id = ? ",
        params, rowByRow);
}

int32_t MissionDestinationOnLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT lat_to, lon_to FROM tb_missions WHERE mission_id = ? AND leg_id = ? ", params,
                    rowByRow);
}

int32_t MoveMissionStart(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET icao_from = ?, lat_from = ?, lon_from = ?, distance = ?, leg_id = 0, "
        "date_to = ? WHERE mission_id = ? AND leg_id = ? ",
        params, rowByRow);
}

int32_t HighestWeightBracketBelowStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(weight_bracket) FROM tb_missions WHERE status < ? ", params, rowByRow);
}

int32_t DistanceBracketsAbove(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT dist_bracket FROM tb_missions WHERE is_heli = ? AND dist_bracket > ? AND "
        "weight_bracket = ? ORDER BY dist_bracket ",
        params, rowByRow);
}

int32_t OriginsWithLoadInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_from, lat_from, lon_from, SUM(passangers), SUM(passangers_weight), SUM(cargo_weight)  "
        "FROM tb_missions INNER JOIN ts_mission_type ON tb_missions.miss_type_id = "
        "ts_mission_type.miss_type_id WHERE tb_missions.status = ? AND account_id = ? GROUP BY icao_from, "
        "lat_from, lon_from ",
        params, rowByRow);
}

int32_t MissionClassFromInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type FROM tb_missions INNER JOIN ts_mission_type ON tb_missions.miss_type_id = "
        "ts_mission_type.miss_type_id WHERE tb_missions.status = ? AND icao_from = ? AND miss_type = ? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t DestinationsWithLoadFrom(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_to, lat_to, lon_to, SUM(passangers), SUM(passangers_weight), SUM(cargo_weight) FROM "
        "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
        "WHERE tb_missions.status = ? AND icao_from = ? AND account_id = ? GROUP BY icao_to, lat_to, "
        "lon_to ",
        params, rowByRow);
}

int32_t MissionIdsFromOfClasses(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT mission_id FROM tb_missions INNER JOIN ts_mission_type ON tb_missions.miss_type_id = "
        "ts_mission_type.miss_type_id WHERE tb_missions.status = ? AND icao_from = ? AND (miss_type = ? OR "
        "miss_type = ? OR miss_type = ?) AND account_id = ? ",
        params, rowByRow);
}

int32_t RouteIndexesTouching(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT route_idx FROM tb_missions WHERE (icao_from = ? OR icao_to = ?) AND status < ? AND "
        "account_id = ? ",
        params, rowByRow);
}

int32_t RouteIndexesBelowStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT route_idx FROM tb_missions WHERE status < ? AND account_id = ? GROUP BY route_idx ", params,
        rowByRow);
}

int32_t ExpiredRouteIndexes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT route_idx FROM tb_missions WHERE date_to < ? AND status < ? AND account_id = ? GROUP BY "
        "route_idx ",
        params, rowByRow);
}

int32_t RouteIndexInStatusWindow(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT route_idx FROM tb_missions WHERE status >= ? AND (status < ? OR status > ?) AND "
        "route_idx = ? AND account_id = ? ORDER BY route_idx ",
        params, rowByRow);
}

int32_t MissionOfPlaneAndType(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT mission_id FROM tb_missions WHERE mission_id = ? AND plane_id = ? AND miss_type_id = ? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t CountMissionsBelowStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT COUNT(*) FROM tb_missions WHERE status < ? ", params, rowByRow);
}

int32_t HighestMissionIdOfBoth(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MAX(mission_id) FROM ( \tSELECT MAX(mission_id) AS mission_id \tFROM tt_missions \tUNION "
        "\tSELECT MAX(mission_id) AS mission_id \tFROM tb_missions )",
        params, rowByRow);
}

int32_t MissionAirportIdsInBox(LocalDBData& db, DataContList* params, bool rowByRow) {
    const std::string part =
        " FROM tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
        "WHERE status < ? AND account_id = ? AND tb_missions.miss_type_id != ? AND (((lat_to BETWEEN ? AND ?) AND "
        "(lon_to BETWEEN ? AND ? ))  OR ((lat_from BETWEEN ? AND ?) AND (lon_from BETWEEN ? AND ?)) ) ";
    return db.DoSQL("SELECT DISTINCT icao_id_from" + part + "UNION SELECT DISTINCT icao_id_to" + part, params,
                    rowByRow);
}

int32_t HighestRequirementIdOfBoth(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MAX(req_id) FROM ( \tSELECT MAX(req_id) AS req_id \tFROM tt_missions_req \tUNION \tSELECT "
        "MAX(req_id) AS req_id \tFROM tb_missions_req )",
        params, rowByRow);
}

int32_t StagedMissionIdsTaken(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT mission_id FROM tt_missions WHERE mission_id IN (SELECT mission_id FROM tb_missions) ",
        params, rowByRow);
}

int32_t StagedRequirementIdsTaken(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT req_id FROM tt_missions_req WHERE req_id IN (SELECT req_id FROM tb_missions_req) ", params,
        rowByRow);
}

int32_t DeleteStagedMissions(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions ", params, rowByRow);
}

int32_t DeleteStagedRequirements(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_req ", params, rowByRow);
}

int32_t StageOpenRequirements(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_missions_req SELECT * FROM tb_missions_req WHERE mission_id IN (SELECT mission_id "
        "FROM tb_missions WHERE account_id = ? AND status < ? )",
        params, rowByRow);
}

int32_t StageOpenMissions(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("INSERT INTO tt_missions SELECT * FROM tb_missions WHERE account_id = ? AND status < ?",
                    params, rowByRow);
}

int32_t CountPlaneMissionsOfTypeDueBefore(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT COUNT(plane_id) FROM tb_missions WHERE miss_type_id = ? AND status <= ? AND plane_id = ? "
        "AND date_to < ? ",
        params, rowByRow);
}

int32_t MissionRequirements(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT req_type_id, wayp_name, wayp_lat, wayp_lon, value  FROM tb_missions_req WHERE mission_id = "
        "? ",
        params, rowByRow);
}

int32_t QueueDepartures(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT icao_from, lat_from, lon_from, icao_id_from FROM tb_missions WHERE tb_missions.status >= ? "
        "AND tb_missions.status != ? AND tb_missions.status < ? AND account_id = ? ",
        params, rowByRow);
}

int32_t QueueDestinations(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT DISTINCT icao_to, lat_to, lon_to, icao_id_to FROM tb_missions WHERE tb_missions.status >= ? AND "
        "tb_missions.status != ? AND tb_missions.status < ? AND account_id = ?",
        params, rowByRow);
}

int32_t QueueAmountAndPassengers(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT SUM(amount), SUM(passangers) FROM tb_missions WHERE tb_missions.status >= ? AND tb_missions.status "
        "!= ? AND tb_missions.status < ? AND account_id = ? ",
        params, rowByRow);
}

int32_t MissionWaypoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT wayp_name, wayp_lat, wayp_lon FROM tb_missions_req WHERE mission_id = ? AND req_type_id = 6 ",
        params, rowByRow);
}

int32_t LegWaypoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_missions_req.wayp_name, tb_missions_req.wayp_lat, tb_missions_req.wayp_lon  FROM "
        "tb_missions INNER JOIN tb_missions_req ON tb_missions.mission_id = tb_missions_req.mission_id "
        "WHERE leg_id = ? AND req_type_id = 6 AND account_id = ? ",
        params, rowByRow);
}

int32_t LegRequirementPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_missions_req.wayp_name, tb_missions_req.wayp_lat, tb_missions_req.wayp_lon, lat_from, "
        "lon_from, miss_type_id, fbo_id, value FROM tb_missions_req INNER JOIN tb_missions ON "
        "tb_missions_req.mission_id = tb_missions.mission_id WHERE leg_id = ? AND req_type_id = ? AND done = "
        "? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t LegRequirementsInStatusRange(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT req_type_id, value, done, tb_missions_req.wayp_name, tb_missions_req.wayp_lat, "
        "tb_missions_req.wayp_lon, miss_type_id, SUM(passangers), fbo_id, value FROM tb_missions_req "
        "INNER JOIN tb_missions ON tb_missions.mission_id = tb_missions_req.mission_id WHERE leg_id = ? "
        "AND status >= ? AND status < ? AND account_id = ? GROUP BY req_type_id, value, done, "
        "tb_missions_req.wayp_name, tb_missions_req.wayp_lat, tb_missions_req.wayp_lon, miss_type_id ",
        params, rowByRow);
}

int32_t MissionOfLegRequirement(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT tb_missions.mission_id FROM tb_missions_req INNER JOIN tb_missions ON "
        "tb_missions.mission_id = tb_missions_req.mission_id WHERE leg_id = ? AND req_type_id = ? AND "
        "value = ? AND tb_missions_req.wayp_name = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t SetRequirementDone(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions_req SET done = ? WHERE mission_id = ? AND req_type_id = ? AND value = ? "
        "AND wayp_name = ? ",
        params, rowByRow);
}

int32_t MissionRequirementsDone(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT done FROM tb_missions_req INNER JOIN tb_missions ON tb_missions.mission_id = "
        "tb_missions_req.mission_id WHERE tb_missions_req.mission_id = ? ",
        params, rowByRow);
}

int32_t MissionTypeClass(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT miss_type FROM ts_mission_type WHERE miss_type_id = ? ", params, rowByRow);
}

int32_t MissionTypeName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_bez FROM ts_mission_type INNER JOIN ts_mission_type_bez ON "
        "ts_mission_type_bez.miss_type_id = ts_mission_type.miss_type_id AND ts_mission_type_bez.sprach_id = "
        "@sprache@ WHERE ts_mission_type.miss_type_id = ? ",
        params, rowByRow);
}

int32_t FerryHome(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT home_icao, home_lat, home_lon FROM tt_ferry WHERE plane_id = ? AND account_id = ? AND "
        "mission_id = ? ",
        params, rowByRow);
}

int32_t InsertFerry(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_ferry (plane_id, account_id, mission_id, start_fuel, act_fuel, act_lat, "
        "act_lon, act_bearing, act_icao, home_icao, home_lat, home_lon, last_used)VALUES(?,?,?,?,?,?,"
        "?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t DeleteFerry(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_ferry WHERE plane_id = ? AND account_id = ? AND mission_id = ? ", params,
                    rowByRow);
}

int32_t UpdateFerryPosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tt_ferry SET act_lat = ?, act_lon = ?, act_bearing = ?, act_icao = ?, last_used = ? "
        "WHERE plane_id = ? AND account_id = ? AND mission_id = ?  ",
        params, rowByRow);
}

int32_t FerryPositionOfPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT act_icao, act_lat, act_lon FROM tt_ferry WHERE plane_id = ? AND account_id = ? ",
                    params, rowByRow);
}

int32_t AccountFerries(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT mission_id, plane_id FROM tt_ferry WHERE account_id = ? ", params, rowByRow);
}

int32_t FerryPlanesAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, act_lat, act_lon, plane_name FROM tt_ferry INNER JOIN ts_planes ON "
        "tt_ferry.plane_id = ts_planes.plane_id WHERE act_icao = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t FlightResultCosts(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT icao_from, icao_to, distance, fuel_used, flight_time, contr_sum, bonus, fuel_sum, "
        "charter_sum, tax_sum, start_fee, landing_fee, emission_fee, parking_fee, pax_fee, sum_cost, "
        "sum_income, penalty_fee, speed_fee, service_fee, rabatt, fuel_discount, contr_brut FROM "
        "tt_missions_result_cost WHERE flight_id = ? ",
        params, rowByRow);
}

int32_t FlightResultPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT rating_type, max_points, act_points, reverse FROM tt_missions_result_points WHERE "
        "flight_id = ? ",
        params, rowByRow);
}

int32_t FlightContractorResult(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT rating_text, max_points, act_points FROM tt_missions_contr_result WHERE flight_id = ? ",
        params, rowByRow);
}

int32_t DeleteFlightResultCosts(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_result_cost", params, rowByRow);
}

int32_t InsertFlightResultCosts(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_missions_result_cost (result_id, flight_id, icao_from, icao_to, distance, fuel_used, "
        "flight_time, fuel_sum, charter_sum, tax_sum, contr_sum, bonus, start_fee, landing_fee, "
        "emission_fee, "
        "parking_fee, pax_fee, sum_cost, contr_brut, sum_income, penalty_fee, speed_fee, service_fee, "
        "rabatt, "
        "fuel_discount)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t InsertFlightResultPoint(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_missions_result_points (result_id, flight_id, rating_type, max_points, act_points, "
        "reverse) VALUES (?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t InsertFlightContractorResult(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_missions_contr_result (result_id, flight_id, rating_text, act_points, max_points)"
        "VALUES(?,?,?,?,?)",
        params, rowByRow);
}

int32_t DeleteFlightResultPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_result_points ", params, rowByRow);
}

int32_t FlightResultPointId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT result_id FROM tt_missions_result_points WHERE rating_type = ? AND flight_id = ? ", params,
        rowByRow);
}

int32_t SetFlightResultPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tt_missions_result_points SET act_points = ? WHERE rating_type = ? AND flight_id = ? ",
        params, rowByRow);
}

int32_t DeleteFlightContractorResults(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_missions_contr_result ", params, rowByRow);
}

int32_t MissionTypeIds(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT miss_type_id FROM ts_mission_type ", params, rowByRow);
}

void DeleteMissionsBelowOrInStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM "
                   "tb_missions WHERE (status < ? "
                   "OR status = ?) ) ",
                   "DELETE FROM tb_missions WHERE (status < ? OR status = ?) "},
                  params);
}

void PublishStagedMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"INSERT INTO tb_missions_req\t\tSELECT * FROM tt_missions_req WHERE mission_id IN "
                   "(SELECT mission_id "
                   "FROM tt_missions WHERE account_id = ? )",
                   "INSERT INTO tb_missions\t\t\tSELECT * FROM tt_missions WHERE account_id = ? "},
                  params);
}

void RenumberStagedMission(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"UPDATE tt_missions SET mission_id = ? WHERE mission_id = ? ",
                   "UPDATE tt_missions_req SET mission_id = ? WHERE mission_id = ? "},
                  params);
}

void RenumberStagedRequirement(LocalDBData& db, const DataContList& params) {
    RunStatements(db, {"UPDATE tt_missions_req SET req_id = ? WHERE req_id = ? "}, params);
}

void DeleteAccountMissionsInStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE status "
         "= ? AND account_id = ? )",
         "DELETE FROM tb_missions WHERE status = ? AND account_id = ? "},
        params);
}

void DeleteRouteMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions "
                   "WHERE route_idx = ? AND account_id = ?)",
                   "DELETE FROM tb_missions WHERE route_idx = ? AND account_id = ? "},
                  params);
}

void DeleteUnroutedBelowStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "route_idx <= 1 AND status < ? AND account_id = ?) ",
         "DELETE FROM tb_missions WHERE route_idx <= 1 AND status < ? AND account_id = ? "},
        params);
}

void DeleteUnroutedDueBefore(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "route_idx <= 1 AND date_to < ? AND status < ? AND account_id = ?) ",
         "DELETE FROM tb_missions WHERE route_idx <= 1 AND date_to < ? AND status < ? AND "
         "account_id = ? "},
        params);
}

void DeleteMissionsOfTypeFromStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "miss_type_id = ? AND status >= ?) ",
         "DELETE FROM tb_missions WHERE miss_type_id = ? AND status >= ? "},
        params);
}

void DeleteMissionsOfType(LocalDBData& db, const DataContList& params) {
    RunStatements(db, {"DELETE FROM tb_missions WHERE miss_type_id = ? "}, params);
}

void DeleteFerryOfMission(LocalDBData& db, const DataContList& params) {
    RunStatements(db, {"DELETE FROM tt_ferry WHERE mission_id = ? AND plane_id = ? AND account_id = ? "},
                  params);
}

void ReopenRequirementsInStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"UPDATE tb_missions_req SET done = 0 WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "status = ? AND account_id = ?) "},
        params);
}

void ReturnMissionsInStatus(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"UPDATE tb_missions SET status = ?, flight_id = 0, leg_id = 0 WHERE status = ? AND account_id = ? "},
        params);
}

void ReopenRequirementsBetween(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"UPDATE tb_missions_req SET done = 0 WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "status > ? AND status < ?  AND account_id = ?) "},
        params);
}

void ReturnMissionsBetween(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"UPDATE tb_missions SET status = ?, flight_id = 0, leg_id = 0 WHERE status > ? AND status < ? AND "
         "account_id = ? "},
        params);
}

void DeleteAccountMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(
        db,
        {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
         "account_id = ?)",
         "DELETE FROM tb_missions WHERE account_id = ? "},
        params);
}

void DeleteEmployeeMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM "
                   "tb_missions WHERE mission_id IN "
                   "(SELECT mission_id FROM tb_employee_miss_zuord WHERE empl_id = ?)) ",
                   "DELETE FROM tb_missions WHERE mission_id IN (SELECT mission_id FROM "
                   "tb_employee_miss_zuord WHERE empl_id = "
                   "?) "},
                  params);
}

int32_t InsertMissionWithAirports(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tb_missions (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, "
        "miss_type_id, event_type, passangers, passangers_weight, cargo_weight, icao_from, lat_from, "
        "lon_from, wayp_name, wayp_lat, wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, "
        "flight_id, unit_idx, route_id, leg_id, route_idx, miss_gen_type, is_heli, dist_bracket, "
        "weight_bracket, fbo_id_to, icao_id_from, icao_id_to, is_vip)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
        "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t DeleteAirlineRoute(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_airline_route WHERE airline_id = ? AND airline_pos_id = ? ", params, rowByRow);
}

int32_t AirlineRouteCount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT COUNT(*) FROM ts_airline_route WHERE airline_id = ? ", params, rowByRow);
}

int32_t DeleteAirline(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_airline WHERE airline_id = ? ", params, rowByRow);
}

int32_t MissionTypeNamesUpToExcept(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type_id, miss_type_bez FROM ts_mission_type_bez WHERE sprach_id = @sprache@ AND "
        "miss_type_id <= ? AND miss_type_id != ? ",
        params, rowByRow);
}

int32_t RampSceneMissionTypes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT miss_type, miss_type_bez FROM ts_mission_type INNER JOIN ts_mission_type_bez ON "
        "ts_mission_type_bez.miss_type_id = ts_mission_type.miss_type_id WHERE sprach_id = @sprache@ AND "
        "ts_mission_type.miss_type_id != 3 AND ts_mission_type.miss_type_id != 4 AND "
        "ts_mission_type.miss_type_id != 6 ",
        params, rowByRow);
}

void DeleteFboMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
                   "fbo_id = ? AND account_id = ?)",
                   "DELETE FROM tb_missions WHERE fbo_id = ? AND account_id = ? "},
                  params);
}

void DeleteConnectionMissions(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
                   "fbo_id = ? AND fbo_id_to = ?) ",
                   "DELETE FROM tb_missions WHERE fbo_id = ? AND fbo_id_to = ? "},
                  params);
}

void DeleteMissionsToFbo(LocalDBData& db, const DataContList& params) {
    RunStatements(db,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
                   "fbo_id_to = ?) ",
                   "DELETE FROM tb_missions WHERE fbo_id_to = ? "},
                  params);
}

int32_t OpenMissionTypeNamesOfKind(LocalDBData& db, const XString& conditions, DataContList* params) {
    return db.DoSQL("SELECT miss_type_id, miss_type_bez FROM ts_mission_type_bez WHERE sprach_id = @sprache@ AND "
                    "miss_type_id IN (SELECT miss_type_id FROM tb_missions WHERE tb_missions.status = 1 AND is_heli = "
                    "? AND miss_type_id != ? " +
                        conditions + ")",
                    params);
}

int32_t MissionAirportsWhere(LocalDBData& db, bool destinations, const XString& where, DataContList* params) {
    const char* col = destinations ? "icao_to" : "icao_from";
    return db.DoSQL(std::string("SELECT DISTINCT ") + col +
                        " FROM tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = "
                        "tb_missions.miss_type_id " +
                        where + " ORDER BY " + col + " ",
                    params);
}

int32_t AccountOpenMissionTypeNames(LocalDBData& db, bool byFbo, const XString& conditions,
                                    DataContList* params) {
    XString sql =
        "SELECT miss_type_id, miss_type_bez FROM ts_mission_type_bez WHERE sprach_id = @sprache@ AND "
        "miss_type_id IN (SELECT miss_type_id FROM tb_missions WHERE tb_missions.status = 1 AND account_id = "
        "? ";
    if (byFbo) sql += "AND fbo_id = ? ";
    sql += "AND miss_type_id != ? ";
    sql += conditions + ") ";
    return db.DoSQL(sql, params);
}

int32_t AccountRouteIndices(LocalDBData& db, bool byFbo, const XString& conditions, DataContList* params) {
    XString sql = "SELECT DISTINCT route_idx FROM tb_missions WHERE status <= 2 AND account_id = ? AND "
                  "route_idx > 1 ";
    if (byFbo) sql += "AND fbo_id = ? ";
    sql += "AND is_heli = ? ";
    sql += conditions + "ORDER BY route_idx ";
    return db.DoSQL(sql, params);
}

int32_t OfferWaypoints(LocalDBData& db, bool rescue, const XString& conditions, DataContList* params) {
    XString sql =
        "SELECT DISTINCT tb_missions_req.wayp_name, tb_missions_req.wayp_lat, tb_missions_req.wayp_lon, lat_from, "
        "lon_from, icao_from, custom_id, miss_type_id";
    if (rescue) sql += ", fbo_id, value";
    sql += " FROM tb_missions_req INNER JOIN tb_missions ON tb_missions_req.mission_id = tb_missions.mission_id "
           "WHERE status = 1 AND req_type_id = ? AND done = ? AND account_id = ? AND is_heli = ? ";
    sql += conditions;
    return db.DoSQL(sql, params);
}

int32_t CustomMissionForExport(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_scene_locations.loc_name, custom_bez, icao_from, icao_to, pax_cnt, payload_weight, "
        "req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, altitude, "
        "req_overflight, overflight_dest, poi_bez, waypnt_loc.loc_name AS ovrfl_loc_name, miss_type_id FROM "
        "ts_custom_missions LEFT OUTER JOIN ts_scene_locations ON ts_scene_locations.loc_id = "
        "ts_custom_missions.loc_id LEFT OUTER JOIN ts_scene_locations AS waypnt_loc ON waypnt_loc.loc_id = "
        "ts_custom_missions.overflight_loc_id LEFT OUTER JOIN ts_pois ON ts_pois.poi_id = "
        "ts_custom_missions.overflight_poi_id WHERE custom_id = ? ",
        params, rowByRow);
}

int32_t HighestCustomMissionId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(custom_id) FROM ts_custom_missions ", params, rowByRow);
}

int32_t InsertCustomMission(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_custom_missions (custom_id, loc_id, custom_bez, icao_from, icao_to, pax_cnt, "
        "payload_weight, req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit,req_altitude, "
        "altitude,req_overflight, overflight_dest, overflight_poi_id, overflight_loc_id, miss_type_id, "
        "account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t SetMissionStatusAndLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ?, leg_id = ? WHERE mission_id = ? ", params, rowByRow);
}

int32_t SetMissionStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE tb_missions SET status = ? WHERE mission_id = ? ", params, rowByRow);
}

int32_t EmployeeJobCheck(LocalDBData& db, const XString& types, DataContList* params) {
    return db.DoSQL("SELECT mission_id FROM tb_missions WHERE fbo_id = ? " + types +
                        "AND route_idx >= ? AND account_id = ? AND (weight_bracket = ? OR weight_bracket = ? OR "
                        "weight_bracket = ?) AND is_heli = ? GROUP BY route_idx, is_heli, weight_bracket LIMIT 1",
                    params);
}

int32_t EmployeeRouteGroups(LocalDBData& db, const XString& types, DataContList* params) {
    return db.DoSQL(
        "SELECT route_idx, is_heli, weight_bracket, SUM(passangers), SUM(cargo_weight) FROM tb_missions WHERE "
        "fbo_id = ? AND weight_bracket = ? " +
            types + "AND account_id = ? AND is_heli = ? AND dist_bracket = ? GROUP BY route_idx, is_heli, weight_bracket ",
        params);
}

int32_t EmployeeRouteAirportPairs(LocalDBData& db, const XString& types, DataContList* params) {
    return db.DoSQL(
        "SELECT DISTINCT icao_from, icao_to, icao_id_from, icao_id_to FROM tb_missions WHERE fbo_id = ? AND "
        "weight_bracket = ? " +
            types + "AND route_idx = ? AND account_id = ? ORDER BY route_idx, mission_id ",
        params);
}

int32_t EmployeeLegMissions(LocalDBData& db, const XString& types, DataContList* params) {
    return db.DoSQL(
        "SELECT mission_id, passangers, passangers_weight, cargo_weight, icao_from, lat_from, lon_from, icao_to, "
        "lat_to, lon_to, miss_type_id, amount, icao_id_to, icao_id_from FROM tb_missions WHERE fbo_id = ? AND "
        "weight_bracket = ? AND route_idx = ? AND account_id = ? AND icao_from = ? AND icao_to = ? AND status = ? " +
            types + "ORDER BY route_idx, mission_id ",
        params);
}

}  // namespace mission_queries
