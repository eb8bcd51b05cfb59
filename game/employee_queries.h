// The employees (ts_employee), their assigned aircraft (ts_employee_plane_zuord), their missions
// (tb_employee_miss_zuord) and their logbook (tb_employee_log): the statements of the employee views and the
// employee worker. Each function runs its statement on db with the values of params bound to its "?" in the
// order given (LocalDBData::DoSQL); a read leaves its rows in db. Failures raise ErrorList.
#pragma once

#include <cstdint>

#include "core/datacontlist.h"
#include "database/local_db_data.h"

namespace employee_queries {

// ---- the employee views

// motivation of an employee (empl_id).
int32_t EmployeeMotivation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Asks for an employee's vacation (status_to_set, motivation, vacation_since, vacation_till, empl_id).
int32_t RequestEmployeeVacation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// salary_per_h, motivation of an employee (empl_id).
int32_t EmployeeSalaryAndMotivation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's motivation and salary (motivation, salary_per_h, empl_id).
int32_t SetEmployeeMotivationAndSalary(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's motivation and weight class after schooling (motivation, weight_bracket,
// max_weight_bracket, empl_id).
int32_t SetEmployeeSchooling(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Hires an applicant at the salary he asked for (status, per_id, abrech_minutes, empl_id).
int32_t HireApplicant(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Stores the offer made to an applicant (request_salary_per_h, motivation, empl_id).
int32_t SaveApplicantOffer(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, vorname, nachname of the unlocked employees of every account from a status on (status).
int32_t EmployeesFromStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- the employee worker and the employee window

// MIN(leg_id) of an employee's missions in a status (status, empl_id).
int32_t FirstLegOfEmployeeMissions(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// lat_from, lon_from, lat_to, lon_to, passangers, passangers_weight, cargo_weight, mission_id, icao_from, icao_to,
// icao_id_from, icao_id_to of an employee's missions of a leg in a status, in route order (status, empl_id,
// leg_id).
int32_t EmployeeMissionsOfLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// log_id, flighthours of an employee's logbook entry of a leg and aircraft in a status (empl_id, leg_id,
// plane_id, owner_id, status).
int32_t OpenLogEntry(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(log_id) of the logbook.
int32_t HighestLogId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds a logbook entry (log_id, empl_id, leg_id, plane_id, owner_id, icao_from, icao_to, pax_cnt, playload,
// income, cost, flighthours, log_date, status, sum_brut).
int32_t InsertLogEntry(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's status and position (status, act_icao, act_lat, act_lon, act_altitude, act_speed,
// empl_id).
int32_t SetEmployeePosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets the flight minutes of a logbook entry (flighthours, log_id, empl_id).
int32_t SetLogFlightMinutes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets the status of an employee's missions (status, empl_id).
int32_t SetEmployeeMissionsStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes an employee's missions from him (empl_id).
int32_t DeleteEmployeeMissionLinks(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's status (status, empl_id).
int32_t SetEmployeeStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, fbo_id, weight_bracket, plane_id, max_seats, max_payload, cruise_speed, act_lat, act_lon, owner_id,
// owner_status, status, fly_pax, fly_cargo, efficiency, motivation, status_to_set, fly_heli, fly_plane, icao,
// is_heli of an account's unlocked employees with a home FBO and no mission, in one of five statuses, with
// their assigned aircraft in an owner_status, by FBO (owner_status, five statuses, account).
int32_t JobCandidates(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// leg_id of one of an employee's missions in a status (status, empl_id).
int32_t AnyLegOfEmployeeMissions(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id when a mission is the employee's (empl_id, mission_id).
int32_t EmployeeMissionLink(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Gives an employee a mission (empl_id, mission_id, status).
int32_t InsertEmployeeMissionLink(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's status and the aircraft of his job (status, plane_id, owner_id, empl_id).
int32_t SetEmployeeStatusAndAircraft(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Completes a logbook entry (income, cost, sum_brut, flighthours, log_date, status, log_id, empl_id).
int32_t CloseLogEntry(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes one mission from an employee (empl_id, mission_id).
int32_t DeleteEmployeeMissionLink(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// flighthours, status_to_set, mtv_update, gesperrt, motivation of an employee (empl_id).
int32_t EmployeeLegEndState(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes an employee's assigned aircraft (empl_id).
int32_t DeleteEmployeePlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee after a leg (status, status_to_set, act_icao, act_lat, act_lon, act_altitude, act_speed,
// efficiency, motivation, flighthours, gesperrt, empl_id).
int32_t SetEmployeeAfterLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes the logbook entries in a status of employees without a mission in a status (entry status, mission
// status).
int32_t DeleteUnfinishedLogEntries(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes the employees' missions that are no longer in a status (status).
int32_t DeleteStaleMissionLinks(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Unlocks the locked employees with a pending status not yet in either of two statuses (status_to_set,
// status, status).
int32_t UnlockPendingDismissals(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Locks the unlocked employees above a status, but one, whose pending status is given, and sets their status
// (status, above, except, status_to_set).
int32_t LockPendingDismissals(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Locks the unlocked employees in a status (status).
int32_t LockEmployeesInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id of the employees in a status without an aircraft (status).
int32_t PlanelessEmployeesInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id of an employee's assigned aircraft (empl_id).
int32_t AssignedPlaneId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets the aircraft of an employee (plane_id, empl_id).
int32_t SetEmployeePlaneId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id and whether he holds a mission (no_missions: 1 when he does) of the unlocked employees in one of
// three statuses (status, status, status).
int32_t EmployeesWithMissionMark(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, owner_id, engine_type, ap_type of an employee's assigned aircraft (empl_id).
int32_t AssignedPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's status and pending status (status, status_to_set, empl_id).
int32_t SetEmployeeStatusAndPending(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, account_id of the employees with a pending status in a status (status_to_set, status).
int32_t EmployeesWithPendingStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Dismisses and locks an employee, billed to a period and minute (status, per_id, abrech_minutes, empl_id).
int32_t DismissEmployee(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's motivation, efficiency and illness (motivation, efficiency, mtv_update, ill_till,
// status, empl_id).
int32_t SetEmployeeCondition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// owner_id, plane_name, tail_number, max_weight of an account's unlocked planes parked at an FBO that no
// other employee holds, lightest first (account, fbo_id, empl_id).
int32_t FreePlanesAtFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(*) of an account's unlocked employees at an FBO in a status range (fbo_id, from, below, account).
int32_t AccountEmployeeCountAtFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(*) of the unlocked employees at an FBO (fbo_id).
int32_t EmployeeCountAtFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's weight class, home FBO and job kinds (weight_bracket, fbo_id, fly_pax, fly_cargo,
// fly_heli, fly_plane, empl_id).
int32_t SetEmployeeSettings(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id when the employee has an assigned aircraft (empl_id).
int32_t EmployeePlaneLink(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Assigns an aircraft to an employee (owner_id, plane_id, empl_id).
int32_t InsertEmployeePlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Changes an employee's assigned aircraft (owner_id, plane_id, empl_id).
int32_t SetEmployeePlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an employee's pending status (status_to_set, empl_id).
int32_t SetEmployeePendingStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, vacation_till of the employees in a status (status).
int32_t EmployeesOnVacation(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, ill_till of the employees in a status (status).
int32_t EmployeesIll(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// empl_id, plane_id, owner_id, act_altitude, act_lat, act_lon, act_speed, efficiency, motivation,
// cruise_speed, engine_type, max_weight, vorname, nachname, face_idx, female, plane_name, dmms_speed, act_icao,
// flighthours, is_heli, max_weight, max_thrust, sfc_jet, prop_hp, sfc_prop, engine_type, engine_cnt, icao (of
// the home FBO), fbo_id, max_fuel of an account's employees in a status that hold missions, with unlockedOnly
// only the unlocked ones (status, account).
int32_t EmployeeFlightsInStatus(LocalDBData& db, bool unlockedOnly, DataContList* params);

}  // namespace employee_queries
