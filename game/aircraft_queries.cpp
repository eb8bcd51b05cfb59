// The statements of aircraft_queries.h.
#include "game/aircraft_queries.h"

namespace aircraft_queries {

int32_t DeleteAllPlaneWeights(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_planes_weights ", params, rowByRow);
}

int32_t DeleteFailuresInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tb_planes_failures WHERE status = ? ", params, rowByRow);
}

int32_t FailureOfSlotUpToStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT failure_id FROM tb_planes_failures WHERE failure_idx = ? AND plane_id = ? "
        "AND owner_id = ? AND status <= ? ",
        params, rowByRow);
}

int32_t RepairSumInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT SUM(repair_price) FROM tb_planes_failures WHERE owner_id = ? AND plane_id = ? "
        "AND account_id = ? AND status = ? ",
        params, rowByRow);
}

int32_t SetFailureStatusOfPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_planes_failures SET status = ? WHERE status = ? AND plane_id = ? AND owner_id = ? ",
        params, rowByRow);
}

int32_t FirstOfferToEnd(LocalDBData& db, bool used) {
    return db.DoSQL(used ? "SELECT MIN(date_to), price_id FROM tt_planes_to_buy WHERE sale = 1 "
                         : "SELECT MIN(date_to), price_id FROM tt_planes_to_buy WHERE sale = 0 ",
                    nullptr, false);
}

int32_t OffersWithPlanes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, buying_sum, plane_name, buy_cond_powerplant, buy_cond_electric, "
        "buy_cond_controls, buy_cond_gear, buy_cond_cabin, buy_cond_fuselage FROM tt_planes_to_buy "
        "INNER JOIN ts_planes ON tt_planes_to_buy.plane_id = ts_planes.plane_id WHERE price_id = ? ",
        params, rowByRow);
}

int32_t DeleteOffer(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_planes_to_buy WHERE price_id = ? ", params, rowByRow);
}

int32_t PlaneWeightEnginesHeli(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT max_weight, engine_cnt, is_heli FROM ts_planes WHERE plane_id = ? ", params,
                    rowByRow);
}

int32_t PlaneFiles(LocalDBData& db) {
    return db.DoSQL("SELECT plane_id, folder_name, pic_file, aircr_hash FROM ts_planes ", nullptr, false);
}

int32_t SetPlaneFiles(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_planes SET folder_name = ?, pic_file = ? WHERE plane_id = ? ", params, rowByRow);
}

int32_t SetPlaneLights(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes SET lights_set = 1, has_beacon = ?, has_landing = ?, "
        "has_nav = ?, has_strobes = ?, has_taxi = ?, linked_stobe_beacon = ? "
        "WHERE plane_id = ? ",
        params, rowByRow);
}

int32_t HighestHeliClassPrice(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MAX(sum) FROM tt_plane_prices WHERE ? BETWEEN weight_from AND weight_to AND eng_type = 0 "
        "AND ? <= engine_cnt AND is_heli = ? ",
        params, rowByRow);
}

int32_t HighestPriceOfEngineClass(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MAX(sum) FROM tt_plane_prices WHERE ? BETWEEN weight_from AND weight_to AND eng_type = "
        "(CASE WHEN ? == 10 THEN 0 ELSE ? END) AND ? <= engine_cnt AND is_heli = ? ",
        params, rowByRow);
}

int32_t HighestOwnerId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(owner_id) FROM ts_planes_ownership", params, rowByRow);
}

int32_t InsertOwnership(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, owner_status, act_fuel, "
        "flighthours, act_lat, act_lon, act_bearing, act_icao, purch_date, last_maintenance, tail_number, "
        "per_id, abrech_minutes, buying_sum, gesperrt, last_annual, livery_idx) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t InsertParking(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_planes_parking (owner_id, plane_id, rst_id, per_id, abrech_minutes, fbo_id, "
        "parking_type, account_id) VALUES (?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t InsertCondition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_planes_condition (owner_id, plane_id, account_id, cond_powerplant, cond_controls, "
        "cond_gear, cond_cabin, cond_fuselage, cond_electric, powerplant_h, controls_h, gear_h, cabin_h, "
        "fuselage_h, electric_h) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t OwnedPlaneNameAndEmployee(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT plane_name, tail_number, CASE WHEN ts_employee_plane_zuord.plane_id IS NOT NULL THEN 1 "
        "ELSE 0 END AS has_employee FROM ts_planes_ownership INNER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id LEFT OUTER JOIN ts_employee_plane_zuord ON "
        "ts_planes_ownership.plane_id = ts_employee_plane_zuord.plane_id AND ts_planes_ownership.owner_id "
        "= ts_employee_plane_zuord.owner_id WHERE ts_planes_ownership.plane_id = ? AND "
        "ts_planes_ownership.owner_id = ? AND ts_planes_ownership.account_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlaneBuyingSum(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT buying_sum FROM ts_planes_ownership WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlanePosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT act_icao, act_lat, act_lon FROM ts_planes_ownership INNER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id WHERE ts_planes_ownership.plane_id = ? AND "
        "ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 AND owner_id NOT IN (SELECT "
        "owner_id FROM ts_employee_plane_zuord) ",
        params, rowByRow);
}

int32_t OwnedPlaneCondition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT cond_powerplant, cond_controls, cond_gear, cond_cabin, cond_fuselage, cond_electric, "
        "ap_type, engine_type FROM ts_planes_condition INNER JOIN ts_planes ON "
        "ts_planes_condition.plane_id = ts_planes.plane_id WHERE ts_planes_condition.plane_id = ? "
        "AND owner_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlaneMaintenance(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT last_maintenance, flighthours, act_icao, last_annual FROM ts_planes_ownership WHERE "
        "plane_id = ? AND owner_id = ? ",
        params, rowByRow);
}

void DeleteOwnedPlane(LocalDBData& db, const DataContList& params) {
    static const char* const kOwnedRows[] = {
        "DELETE FROM ts_planes_ownership WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        "DELETE FROM ts_planes_condition WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        "DELETE FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        "DELETE FROM ts_planes_insurance WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        "DELETE FROM tb_planes_failures WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        "DELETE FROM ts_plane_fuel WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
    };
    for (const char* sql : kOwnedRows) {
        DataContList p = params;
        db.DoSQL(sql, &p, false);
    }
}

void UnlinkPlaneFromEmployees(LocalDBData& db, const DataContList& params) {
    static const char* const kEmployeeLinks[] = {
        "UPDATE tb_employee_log SET owner_id = 0 WHERE plane_id = ? AND owner_id = ? ",
        "DELETE FROM ts_employee_plane_zuord WHERE plane_id = ? AND owner_id = ? ",
        "UPDATE ts_employee SET plane_id = 0 WHERE plane_id = ? AND owner_id = ? ",
    };
    for (const char* sql : kEmployeeLinks) {
        DataContList p = params;
        db.DoSQL(sql, &p, false);
    }
}

int32_t SetLastInspection(LocalDBData& db, bool annual, DataContList* params) {
    return db.DoSQL(
        annual ? "UPDATE ts_planes_ownership SET last_annual = ? WHERE plane_id = ? AND owner_id = ? "
               : "UPDATE ts_planes_ownership SET last_maintenance = ? WHERE plane_id = ? AND owner_id = ? ",
        params, false);
}

int32_t AccountPlaneAirports(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT act_icao FROM ( \tSELECT act_icao \tFROM tt_charter \tINNER JOIN ts_planes ON tt_charter.plane_id = "
        "ts_planes.plane_id \tWHERE tt_charter.account_id = ? AND ts_planes.gesperrt = 0 \tUNION \tSELECT "
        "ts_planes_ownership.act_icao \tFROM ts_planes_ownership \tINNER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id \tWHERE ts_planes_ownership.account_id = ? AND "
        "ts_planes.gesperrt = 0 ) AS plane_icaos ",
        params, rowByRow);
}

int32_t ChartersAwayFromHomeAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, act_lat, act_lon, plane_name FROM tt_charter INNER JOIN ts_planes ON "
        "tt_charter.plane_id = ts_planes.plane_id WHERE act_icao = ? AND act_icao != home_icao AND account_id = ? ",
        params, rowByRow);
}

int32_t ChartersAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, act_lat, act_lon, plane_name FROM tt_charter INNER JOIN ts_planes ON "
        "tt_charter.plane_id = ts_planes.plane_id WHERE act_icao = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlanesAt(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes_ownership.plane_id, owner_id, act_lat, act_lon, plane_name  FROM ts_planes_ownership "
        "INNER JOIN ts_planes ON ts_planes_ownership.plane_id = ts_planes.plane_id WHERE act_icao = ? AND "
        "ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 ",
        params, rowByRow);
}

int32_t CharterPosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT act_icao, act_lat, act_lon FROM tt_charter WHERE plane_id = ? AND account_id = ? ", params,
        rowByRow);
}

int32_t CharterPositionFromHome(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT act_icao, act_lat, act_lon, charter_id FROM tt_charter WHERE plane_id = ? AND "
        "account_id = ? AND home_icao = ? ",
        params, rowByRow);
}

int32_t UnsoldOffers(LocalDBData& db) { return db.DoSQL("SELECT price_id FROM tt_planes_to_buy WHERE sale = 0 "); }

int32_t EmployeesOfModel(LocalDBData& db, DataContList* params) {
    return db.DoSQL("SELECT empl_id FROM ts_employee_plane_zuord WHERE plane_id = ? ", params);
}

int32_t OwnedPlaneStoredPosition(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "SELECT act_icao, act_lat, act_lon, ts_planes.ap_type FROM ts_planes_ownership INNER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id WHERE ts_planes_ownership.plane_id = ? AND "
        "ts_planes_ownership.owner_id = ? AND ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 ",
        params);
}

int32_t PlaceOwnedPlane(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET act_icao = ?, act_lat = ?, act_lon = ?, act_bearing = ?, gesperrt = 0 "
        "WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params);
}

int32_t SetOwnedPlaneTailNumber(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET tail_number = ? WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params);
}

int32_t SetOwnedPlaneStatus(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET owner_status = ? WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params);
}

int32_t OwnedPlaneParking(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "SELECT per_id, fbo_id, parking_type FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? AND "
        "account_id = ? ",
        params);
}

int32_t StartOwnedPlaneParking(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "UPDATE ts_planes_parking SET per_id = ?, abrech_minutes = ?, fbo_id = ?, parking_type = ? WHERE "
        "plane_id = ? AND owner_id = ? AND account_id = ? ",
        params);
}

int32_t MoveOwnedPlaneParking(LocalDBData& db, DataContList* params) {
    return db.DoSQL(
        "UPDATE ts_planes_parking SET fbo_id = ?, parking_type = ? WHERE plane_id = ? AND owner_id = ? AND "
        "account_id = ? ",
        params);
}

int32_t UpdatePlaneConfig(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes SET max_seats = ?, pax = ?, cargo = ?, ignore = ?, min_rwy_lenght = ?, cruise_speed = ?, "
        "max_speed = ? WHERE plane_id = ? ",
        params, rowByRow);
}

int32_t ClearPlaneLightsSet(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_planes SET lights_set = 0 WHERE plane_id = ? ", params, rowByRow);
}

void RemoveIgnoredPlane(LocalDBData& db, const DataContList& params) {
    static const char* const kPlaneRows[] = {
        "DELETE FROM tt_planes_to_buy WHERE plane_id = ?",
        "DELETE FROM tt_charter WHERE plane_id = ?",
        "DELETE FROM tt_ferry WHERE plane_id = ?",
        "DELETE FROM ts_airline_route WHERE plane_id = ? ",
    };
    for (const char* sql : kPlaneRows) {
        DataContList p = params;
        db.DoSQL(sql, &p, false);
    }
    db.DoSQL("DELETE FROM ts_airline WHERE airline_id NOT IN (SELECT DISTINCT airline_id FROM ts_airline_route) ",
             nullptr, false);
}

int32_t ParkedPlanesBilledInPeriod(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT parking_type, tail_number, plane_name, ts_planes_parking.abrech_minutes, max_weight, ts_fbo.icao, "
        "ts_planes_parking.owner_id "
        "FROM ts_planes_parking INNER JOIN ts_planes_ownership ON ts_planes_parking.owner_id = "
        "ts_planes_ownership.owner_id AND ts_planes_parking.plane_id = ts_planes_ownership.plane_id AND "
        "ts_planes_parking.account_id = ts_planes_ownership.account_id INNER JOIN ts_fbo ON "
        "ts_planes_parking.fbo_id = ts_fbo.fbo_id AND ts_planes_parking.account_id = ts_fbo.account_id INNER JOIN "
        "ts_planes ON ts_planes_parking.plane_id = ts_planes.plane_id WHERE ts_planes_parking.per_id = ? AND "
        "ts_planes_parking.account_id = ? AND ts_planes_ownership.account_id = ? AND ts_fbo.account_id = ? AND "
        "ts_planes.gesperrt = 0 ",
        params, rowByRow);
}

int32_t OfferedPlaneModels(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT plane_id, plane_name, plane_notes FROM ts_planes WHERE ts_planes.gesperrt = 0 AND "
        "ts_planes.ignore = 0",
        params, rowByRow);
}

// The parking row is joined per owned instance: joined by model alone, every
// instance would repeat once for each parking row of its model.
int32_t AccountPlanesParkedAtFbos(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, plane_name, tail_number FROM ts_planes INNER JOIN ts_planes_ownership "
        "ON ts_planes.plane_id = ts_planes_ownership.plane_id INNER JOIN ts_planes_parking ON "
        "ts_planes.plane_id = ts_planes_parking.plane_id AND ts_planes_ownership.owner_id = "
        "ts_planes_parking.owner_id AND ts_planes_ownership.account_id = ts_planes_parking.account_id "
        "WHERE fbo_id IS NOT NULL AND ts_planes.gesperrt = 0 AND ts_planes_ownership.account_id = ? ",
        params, rowByRow);
}

int32_t SetAccountPlaneStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET owner_status = ? WHERE plane_id = ? AND account_id = ? AND "
        "owner_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlaneParkingTypeAndRepair(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT parking_type, is_rep FROM ts_planes_ownership INNER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id INNER JOIN ts_planes_parking ON "
        "ts_planes_ownership.plane_id = ts_planes_parking.plane_id AND ts_planes_ownership.owner_id = "
        "ts_planes_parking.owner_id AND ts_planes_ownership.account_id = ts_planes_parking.account_id "
        "WHERE ts_planes_ownership.plane_id = ? AND ts_planes_ownership.account_id = ? AND "
        "ts_planes_ownership.owner_id = ? ",
        params, rowByRow);
}

int32_t AddOwnedPlaneWear(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_condition SET cond_powerplant = cond_powerplant + ?, cond_controls = "
        "cond_controls + ?, cond_gear = cond_gear + ?, cond_cabin = cond_cabin + ?, cond_fuselage = "
        "cond_fuselage + ? WHERE owner_id = ? AND plane_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t LandOwnedPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET act_lat = ?, act_lon = ?, act_bearing = ?, act_icao = ?, "
        "owner_status = ?, flighthours = flighthours + ? WHERE plane_id = ? AND account_id = ? AND "
        "owner_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlaneParkingFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT fbo_id FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t PlaceOwnedPlaneWithStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, "
        "act_bearing = ? WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t UnlockOwnedPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = "
        "? ",
        params, rowByRow);
}

int32_t PlaceAndUnlockOwnedPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, "
        "act_bearing = ?, gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
        params, rowByRow);
}

int32_t SetOwnedPlaneStatusAndUnlock(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_planes_ownership SET owner_status = ?, gesperrt = 0 WHERE plane_id = ? AND owner_id = ? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t OwnedPlaneModel(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT plane_id FROM ts_planes_ownership WHERE owner_id = ? ", params, rowByRow);
}

// max_fuel is read as well: without it the fuel burn of the employee's profit check is 0.
int32_t EmployeePlaneModelsOfWeight(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT plane_id, max_seats, max_payload, cruise_speed, is_heli, engine_type, max_thrust, sfc_jet, prop_hp, "
        "sfc_prop, engine_cnt, max_weight, max_fuel FROM ts_planes WHERE gesperrt = 0 AND ignore = 0 AND is_heli = "
        "? AND (max_weight >= ? AND max_weight < ?) AND max_seats > 1 AND engine_cnt >= 1 ",
        params, rowByRow);
}

int32_t EmployeePlaneModel(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT plane_id, max_seats, max_payload, cruise_speed, is_heli, engine_type, max_thrust, sfc_jet, prop_hp, "
        "sfc_prop, engine_cnt, max_weight, max_fuel FROM ts_planes WHERE plane_id = ? ",
        params, rowByRow);
}

}  // namespace aircraft_queries
