// The statements of employee_queries.h.
#include "game/employee_queries.h"

#include <string>

namespace employee_queries {

int32_t EmployeeMotivation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT motivation FROM ts_employee WHERE empl_id = ? ", params, rowByRow);
}

int32_t RequestEmployeeVacation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status_to_set = ?, motivation = ?, vacation_since = ?, vacation_till = ? "
        "WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t EmployeeSalaryAndMotivation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT salary_per_h, motivation FROM ts_employee WHERE empl_id = ? ", params, rowByRow);
}

int32_t SetEmployeeMotivationAndSalary(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET motivation = ?, salary_per_h = ? WHERE empl_id = ? ", params, rowByRow);
}

int32_t SetEmployeeSchooling(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET motivation = ?, weight_bracket = ?, max_weight_bracket = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t HireApplicant(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status = ?, salary_per_h = request_salary_per_h, per_id = ?, "
        "abrech_minutes = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t SaveApplicantOffer(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET request_salary_per_h = ?, offer_done = 1, motivation = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t EmployeesFromStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_employee.empl_id, vorname, nachname FROM ts_employee WHERE status >= ? AND gesperrt = 0 ",
        params, rowByRow);
}

int32_t FirstLegOfEmployeeMissions(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT MIN(leg_id) FROM ts_employee INNER JOIN tb_employee_miss_zuord ON ts_employee.empl_id = "
        "tb_employee_miss_zuord.empl_id INNER JOIN tb_missions ON tb_employee_miss_zuord.mission_id = "
        "tb_missions.mission_id WHERE tb_missions.status = ? AND ts_employee.empl_id = ? ORDER BY "
        "route_idx, leg_id ",
        params, rowByRow);
}

int32_t EmployeeMissionsOfLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT lat_from, lon_from, lat_to, lon_to, passangers, passangers_weight, cargo_weight, "
        "tb_missions.mission_id, icao_from, icao_to, icao_id_from, icao_id_to FROM ts_employee INNER JOIN "
        "tb_employee_miss_zuord ON ts_employee.empl_id = tb_employee_miss_zuord.empl_id INNER JOIN "
        "tb_missions ON tb_employee_miss_zuord.mission_id = tb_missions.mission_id WHERE "
        "tb_missions.status = ? AND ts_employee.empl_id = ? AND leg_id = ? ORDER BY route_idx, leg_id, "
        "tb_missions.mission_id ",
        params, rowByRow);
}

int32_t OpenLogEntry(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT log_id, flighthours FROM tb_employee_log WHERE empl_id = ? AND leg_id = ? AND plane_id = ? "
        "AND owner_id = ? AND status = ? ",
        params, rowByRow);
}

int32_t HighestLogId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT MAX(log_id) FROM tb_employee_log ", params, rowByRow);
}

int32_t InsertLogEntry(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tb_employee_log (log_id, empl_id, leg_id, plane_id, owner_id, icao_from, icao_to, "
        "pax_cnt, playload, income, cost, flighthours, log_date, status, sum_brut) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t SetEmployeePosition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status = ?, act_icao = ?, act_lat = ?, act_lon = ?, act_altitude = ?, "
        "act_speed = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t SetLogFlightMinutes(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_employee_log SET flighthours = ? WHERE log_id = ? AND empl_id = ? ",
        params, rowByRow);
}

int32_t SetEmployeeMissionsStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_missions SET status = ? WHERE mission_id IN (SELECT mission_id FROM "
        "tb_employee_miss_zuord WHERE empl_id = ?) ",
        params, rowByRow);
}

int32_t DeleteEmployeeMissionLinks(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tb_employee_miss_zuord WHERE empl_id = ? ", params, rowByRow);
}

int32_t SetEmployeeStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET status = ? WHERE empl_id = ? ", params, rowByRow);
}

int32_t JobCandidates(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_employee.empl_id, ts_employee.fbo_id, weight_bracket, ts_planes.plane_id, max_seats, "
        "max_payload, cruise_speed, ts_planes_ownership.act_lat, ts_planes_ownership.act_lon, "
        "ts_planes_ownership.owner_id, owner_status, ts_employee.status, fly_pax, fly_cargo, efficiency, "
        "motivation, status_to_set, fly_heli, fly_plane, ts_fbo.icao, ts_planes.is_heli FROM ts_employee "
        "INNER JOIN ts_fbo ON ts_employee.fbo_id = ts_fbo.fbo_id LEFT OUTER JOIN ts_employee_plane_zuord "
        "ON ts_employee.empl_id = ts_employee_plane_zuord.empl_id LEFT OUTER JOIN ts_planes_ownership ON "
        "ts_employee_plane_zuord.plane_id = ts_planes_ownership.plane_id AND "
        "ts_employee_plane_zuord.owner_id = ts_planes_ownership.owner_id AND ts_employee.account_id = "
        "ts_planes_ownership.account_id AND owner_status = ? LEFT OUTER JOIN ts_planes ON "
        "ts_planes_ownership.plane_id = ts_planes.plane_id WHERE ts_employee.empl_id NOT IN (SELECT "
        "DISTINCT empl_id FROM tb_employee_miss_zuord) AND (ts_employee.status = ? OR ts_employee.status = "
        "? OR ts_employee.status = ? OR ts_employee.status = ? OR ts_employee.status = ?) AND "
        "ts_employee.fbo_id > 0 AND ts_employee.account_id = ? AND ts_employee.gesperrt = 0 ORDER BY "
        "ts_employee.fbo_id ",
        params, rowByRow);
}

int32_t AnyLegOfEmployeeMissions(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT leg_id FROM ts_employee INNER JOIN tb_employee_miss_zuord ON ts_employee.empl_id = "
        "tb_employee_miss_zuord.empl_id INNER JOIN tb_missions ON tb_employee_miss_zuord.mission_id = "
        "tb_missions.mission_id WHERE tb_missions.status = ? AND ts_employee.empl_id = ? LIMIT 1 ",
        params, rowByRow);
}

int32_t EmployeeMissionLink(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT empl_id FROM tb_employee_miss_zuord WHERE empl_id = ? AND mission_id = ? ",
        params, rowByRow);
}

int32_t InsertEmployeeMissionLink(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tb_employee_miss_zuord (empl_id, mission_id, status) VALUES (?,?,?) ",
        params, rowByRow);
}

int32_t SetEmployeeStatusAndAircraft(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status = ?, plane_id = ?, owner_id = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t CloseLogEntry(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_employee_log SET income = ?, cost = ?, sum_brut = ?, flighthours = ?, log_date = ?, "
        "status = ? WHERE log_id = ? AND empl_id = ? ",
        params, rowByRow);
}

int32_t DeleteEmployeeMissionLink(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tb_employee_miss_zuord WHERE empl_id = ? AND mission_id = ? ", params, rowByRow);
}

int32_t EmployeeLegEndState(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT flighthours, status_to_set, mtv_update, gesperrt, motivation FROM ts_employee WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t DeleteEmployeePlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM ts_employee_plane_zuord WHERE empl_id = ? ", params, rowByRow);
}

int32_t SetEmployeeAfterLeg(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status = ?, status_to_set = ?, act_icao = ?, act_lat = ?, act_lon = ?, "
        "act_altitude = ?, act_speed = ?, efficiency = ?, motivation = ?, flighthours = ?, gesperrt = ? "
        "WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t DeleteUnfinishedLogEntries(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "DELETE FROM tb_employee_log WHERE status = ? AND empl_id NOT IN (SELECT empl_id FROM "
        "tb_employee_miss_zuord WHERE status = ?) ",
        params, rowByRow);
}

int32_t DeleteStaleMissionLinks(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "DELETE FROM tb_employee_miss_zuord WHERE mission_id NOT IN (SELECT mission_id FROM tb_missions "
        "WHERE status = ? ) ",
        params, rowByRow);
}

int32_t UnlockPendingDismissals(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET gesperrt = 0 WHERE status_to_set = ? AND status != ? AND status != ? AND "
        "gesperrt = 1 ",
        params, rowByRow);
}

int32_t LockPendingDismissals(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET gesperrt = 1, status = ? WHERE status > ? AND gesperrt = 0 AND status != ? "
        "AND status_to_set = ? ",
        params, rowByRow);
}

int32_t LockEmployeesInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET gesperrt = 1 WHERE status = ? AND gesperrt = 0 ", params, rowByRow);
}

int32_t PlanelessEmployeesInStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT empl_id  FROM ts_employee WHERE status = ? AND plane_id = 0 ", params, rowByRow);
}

int32_t AssignedPlaneId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT plane_id FROM ts_employee_plane_zuord WHERE empl_id = ? ", params, rowByRow);
}

int32_t SetEmployeePlaneId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET plane_id = ? WHERE empl_id = ? ", params, rowByRow);
}

int32_t EmployeesWithMissionMark(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_employee.empl_id, CASE WHEN miss_table.empl_id IS NULL THEN 0 ELSE 1 END no_missions "
        "FROM ts_employee LEFT OUTER JOIN (SELECT DISTINCT empl_id FROM tb_employee_miss_zuord) AS "
        "miss_table ON ts_employee.empl_id = miss_table.empl_id WHERE (status = ? OR status = ? OR status "
        "= ?) AND ts_employee.gesperrt = 0 ",
        params, rowByRow);
}

int32_t AssignedPlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes.plane_id, owner_id, engine_type, ts_planes.ap_type FROM ts_employee_plane_zuord "
        "INNER JOIN ts_planes ON ts_employee_plane_zuord.plane_id = ts_planes.plane_id WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t SetEmployeeStatusAndPending(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET status = ?, status_to_set = ? WHERE empl_id = ? ", params, rowByRow);
}

int32_t EmployeesWithPendingStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT empl_id, account_id FROM ts_employee WHERE status_to_set = ? AND status = ? ",
        params, rowByRow);
}

int32_t DismissEmployee(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET status = ?, per_id = ?, abrech_minutes = ?, gesperrt = 1 WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t SetEmployeeCondition(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET motivation = ?, efficiency = ?, mtv_update = ?, ill_till = ?, status = ? "
        "WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t FreePlanesAtFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT ts_planes_ownership.owner_id, plane_name, tail_number, max_weight FROM ts_planes_ownership "
        "INNER JOIN ts_planes ON ts_planes_ownership.plane_id = ts_planes.plane_id INNER JOIN "
        "ts_planes_parking ON ts_planes_parking.plane_id = ts_planes_ownership.plane_id AND "
        "ts_planes_parking.owner_id = ts_planes_ownership.owner_id LEFT OUTER JOIN ts_employee_plane_zuord "
        "ON ts_planes_ownership.plane_id = ts_employee_plane_zuord.plane_id AND "
        "ts_planes_ownership.owner_id = ts_employee_plane_zuord.owner_id WHERE "
        "ts_planes_ownership.account_id = ? AND ts_planes_parking.fbo_id = ? AND ts_planes.gesperrt = 0 "
        "AND ts_planes_ownership.gesperrt = 0 AND (ts_employee_plane_zuord.owner_id IS NULL OR "
        "ts_employee_plane_zuord.empl_id = ?) ORDER BY max_weight ASC ",
        params, rowByRow);
}

int32_t AccountEmployeeCountAtFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT COUNT(*) FROM ts_employee WHERE gesperrt = 0 AND fbo_id = ? AND status >= ? AND status < ? "
        "AND account_id = ? ",
        params, rowByRow);
}

int32_t EmployeeCountAtFbo(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT COUNT(*) FROM ts_employee WHERE gesperrt = 0 AND fbo_id = ? AND gesperrt = 0 ",
        params, rowByRow);
}

int32_t SetEmployeeSettings(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee SET weight_bracket = ?, fbo_id = ?, fly_pax = ?, fly_cargo = ?, fly_heli = ?, "
        "fly_plane = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t EmployeePlaneLink(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT empl_id FROM ts_employee_plane_zuord WHERE empl_id = ? ", params, rowByRow);
}

int32_t InsertEmployeePlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_employee_plane_zuord (owner_id, plane_id, empl_id) VALUES(?,?,?) ",
        params, rowByRow);
}

int32_t SetEmployeePlane(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_employee_plane_zuord SET owner_id = ?, plane_id = ? WHERE empl_id = ? ",
        params, rowByRow);
}

int32_t SetEmployeePendingStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_employee SET status_to_set = ? WHERE empl_id = ? ", params, rowByRow);
}

int32_t EmployeesOnVacation(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT empl_id, vacation_till FROM ts_employee WHERE status = ? ", params, rowByRow);
}

int32_t EmployeesIll(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT empl_id, ill_till FROM ts_employee WHERE status = ? ", params, rowByRow);
}

int32_t EmployeeFlightsInStatus(LocalDBData& db, bool unlockedOnly, DataContList* params) {
    std::string sql =
        "SELECT ts_employee.empl_id, ts_employee.plane_id, ts_employee.owner_id, act_altitude, ts_employee.act_lat, "
        "ts_employee.act_lon, act_speed, efficiency, motivation, cruise_speed, engine_type, max_weight, vorname, "
        "nachname, face_idx, female, plane_name, dmms_speed, act_icao, flighthours, is_heli, max_weight, max_thrust, "
        "sfc_jet, prop_hp, sfc_prop, engine_type, engine_cnt, ts_fbo.icao, ts_employee.fbo_id, max_fuel FROM "
        "ts_employee INNER JOIN ts_fbo ON ts_employee.fbo_id = ts_fbo.fbo_id INNER JOIN ts_planes ON "
        "ts_employee.plane_id = ts_planes.plane_id INNER JOIN (SELECT DISTINCT empl_id FROM tb_employee_miss_zuord) "
        "AS miss_table ON ts_employee.empl_id = miss_table.empl_id WHERE status = ? AND ts_employee.account_id = ? ";
    if (unlockedOnly) sql += "AND ts_employee.gesperrt = 0 ";
    return db.DoSQL(sql, params, false);
}

}  // namespace employee_queries
