// The missions and their requirements (tb_missions, tb_missions_req and the staged tt_missions,
// tt_missions_req), the legs of the flight schedule (tt_missions_legs, tt_miss_legs_parking), the mission
// types (ts_mission_type), the ferry flights (tt_ferry) and the flight results (tt_missions_result_cost,
// tt_missions_result_points, tt_missions_contr_result): the statements more than one place runs and those of
// the game and the views on these tables; the mission builders keep their own (they switch between the
// staged and the live tables). Each function runs its statement on db with the values of params bound to its
// "?" in the order given (LocalDBData::DoSQL); a read leaves its rows in db. Failures raise ErrorList.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/datacontlist.h"
#include "core/xstring.h"
#include "database/local_db_data.h"

namespace mission_queries {

// ---- legs

// Every leg in order: leg_id, icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, overflight, wp_name.
int32_t AllLegs(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every leg.
int32_t DeleteAllLegs(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every parking stop between legs.
int32_t DeleteAllLegParking(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a leg: leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, distance,
// overflight, is_ferry, time_from, time_to, flight_time, empty_flight, leg_status, wp_name.
int32_t InsertLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a parking stop: leg_id, leg_pos_id, icao, time_from, time_to, parking_hours.
int32_t InsertLegParking(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Leg (leg_id): icao_from, lat_from, lon_from, icao_to, lat_to, lon_to.
int32_t LegRoute(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Leg (leg_id): icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, is_ferry.
int32_t LegRouteAndFerryFlag(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Leg (leg_id): icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, time_from, time_to, flight_time.
int32_t LegRouteAndTimes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The leg_id of every leg.
int32_t LegIds(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MIN(leg_id) of the legs whose leg_status differs from the value.
int32_t FirstLegNotInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes one leg (leg_id).
int32_t DeleteLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes the legs of other positions (leg_pos_id) below a leg_status.
int32_t DeleteLegsOutsidePosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes the parking stops of other positions (leg_pos_id).
int32_t DeleteLegParkingOutsidePosition(LocalDBData& db, DataContList* params = nullptr,
                                        bool rowByRow = false);

// Legs of a position (leg_pos_id) in order: leg_id, icao_from, icao_to, time_from, time_to.
int32_t LegsAtPosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets a leg's position: leg_pos_id, leg_id.
int32_t SetLegPosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- missions

// MAX(mission_id) of the missions.
int32_t HighestMissionId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a mission, every column but icao_id_from and icao_id_to (0), in table order.
int32_t InsertMission(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Missions of an account with from <= status < to (account, from, to): miss_gen_type, plane_id, miss_type_id,
// icao_from, lat_from, lon_from, icao_to, lat_to, lon_to.
int32_t AccountMissionsInStatusRange(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Load and type of a mission (mission_id): passangers, passangers_weight, cargo_weight, miss_type_id.
int32_t MissionLoad(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Ends of a mission (mission_id): lat_from, lon_from, lat_to, lon_to, icao_from, icao_to.
int32_t MissionEndpoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Status of a mission (mission_id).
int32_t MissionStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// A mission (mission_id): passangers, miss_type_id, icao_from, fbo_id, miss_gen_type.
int32_t MissionKindAndOrigin(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// An account's mission (mission_id, account): miss_type_id, plane_id, status.
int32_t MissionTypePlaneAndStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Amount of an account's mission (account, mission_id).
int32_t MissionAmount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Per route and type of an account's missions among a list, in the language: SUM(amount), icao_from, icao_to,
// miss_type_bez, SUM(passangers), SUM(cargo_weight) (account, then missionCount mission ids).
int32_t SalesByRoute(LocalDBData& db, size_t missionCount, DataContList* params);

// Missions of an account with from <= status < to (from, to, account): miss_type_id, fbo_id, miss_gen_type.
int32_t AccountMissionKindsInStatusRange(LocalDBData& db, DataContList* params = nullptr,
                                         bool rowByRow = false);

// As AccountMissionKindsInStatusRange, from one airport (from, to, account, icao_from).
int32_t AccountMissionKindsFromInStatusRange(LocalDBData& db, DataContList* params = nullptr,
                                             bool rowByRow = false);

// SUM(passangers) of an account's missions from an airport with from <= status < to (icao_from, from, to,
// account).
int32_t PassengersFromInStatusRange(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// SUM(passangers) and the summed weight, as PassengersFromInStatusRange.
int32_t PassengersAndWeightFromInStatusRange(LocalDBData& db, DataContList* params = nullptr,
                                             bool rowByRow = false);

// passangers_weight, cargo_weight of each mission, as PassengersFromInStatusRange.
int32_t WeightsFromInStatusRange(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of each mission with a named type, as PassengersFromInStatusRange.
int32_t MissionIdsFromInStatusRange(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets status and account_id of a mission (status, account, mission_id).
int32_t SetMissionStatusAndAccount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets status, clears leg_id of an account's mission below a status (status, mission_id, account, below).
int32_t SetMissionStatusIfBelow(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets status, clears leg_id of an account's missions in a status (new, old, account).
int32_t SetStatusOfMissionsInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets status and flight_id of a mission (status, flight_id, mission_id).
int32_t SetMissionStatusAndFlight(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets status of a mission on a flight (status, flight_id, mission_id).
int32_t SetStatusOfMissionOnFlight(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Clears leg_id of every account's missions (no values): the leg tables
// hold no account, so emptying them leaves no leg of any account.
int32_t DetachMissionsFromLegs(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(miss_type_id) of an account's missions in a status (status, account).
int32_t HighestMissionTypeInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Distinct icao_from, lat_from, lon_from of an account's round trips in a status (status, account).
int32_t RoundTripOriginsInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of an account's round trips from an airport in a status (status, icao_from, account).
int32_t RoundTripMissionsFromInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets departure_time, leg_id of an account's missions on a route in a status (time, leg_id, icao_from,
// icao_to, status, account).
int32_t SetDepartureTimeAndLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets arrival_time, leg_id, as SetDepartureTimeAndLeg.
int32_t SetArrivalTimeAndLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// An account's missions on a leg (account, leg_id): mission_id, passangers, route_idx, miss_gen_type.
int32_t AccountMissionsOnLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// lat_to, lon_to of a mission on a leg (mission_id, leg_id).
int32_t MissionDestinationOnLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets a mission's start, distance and date_to and clears its leg (icao_from, lat_from, lon_from, distance,
// date_to, mission_id, leg_id).
int32_t MoveMissionStart(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(weight_bracket) of the missions below a status.
int32_t HighestWeightBracketBelowStatus(LocalDBData& db, DataContList* params = nullptr,
                                        bool rowByRow = false);

// Distinct dist_bracket in order (is_heli, above, weight_bracket).
int32_t DistanceBracketsAbove(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Per airport of departure of an account's missions in a status (status, account): icao_from, lat_from,
// lon_from, passenger, passenger weight and cargo sums.
int32_t OriginsWithLoadInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// miss_type of an account's missions of a class from an airport in a status (status, icao_from, miss_type,
// account).
int32_t MissionClassFromInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Per destination of an account's missions from an airport in a status (status, icao_from, account):
// icao_to, lat_to, lon_to, sums as OriginsWithLoadInStatus.
int32_t DestinationsWithLoadFrom(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of an account's missions of three classes from an airport in a status (status, icao_from, three
// miss_type, account).
int32_t MissionIdsFromOfClasses(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// route_idx of an account's missions from or to an airport below a status (icao, icao, below, account).
int32_t RouteIndexesTouching(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// route_idx of an account's missions below a status, grouped (below, account).
int32_t RouteIndexesBelowStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// route_idx of an account's missions due before a date below a status, grouped (date, below, account).
int32_t ExpiredRouteIndexes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// route_idx when a route has an account's mission with from <= status and (status < to or status > above)
// (from, to, above, route_idx, account).
int32_t RouteIndexInStatusWindow(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of an account's mission flown by a plane with a type (mission_id, plane_id, miss_type_id,
// account).
int32_t MissionOfPlaneAndType(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(*) of the missions below a status.
int32_t CountMissionsBelowStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(mission_id) of the staged and the live missions.
int32_t HighestMissionIdOfBoth(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(req_id) of the staged and the live requirements.
int32_t HighestRequirementIdOfBoth(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of the staged missions whose id the live table has.
int32_t StagedMissionIdsTaken(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// req_id of the staged requirements whose id the live table has.
int32_t StagedRequirementIdsTaken(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every staged mission.
int32_t DeleteStagedMissions(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every staged requirement.
int32_t DeleteStagedRequirements(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Copies the requirements of an account's missions below a status to the staged ones (account, below).
int32_t StageOpenRequirements(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Copies an account's missions below a status to the staged ones (account, below).
int32_t StageOpenMissions(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(plane_id) of a plane's missions of a type up to a status due before a date (miss_type_id, status,
// plane_id, date).
int32_t CountPlaneMissionsOfTypeDueBefore(LocalDBData& db, DataContList* params = nullptr,
                                          bool rowByRow = false);

// icao_id_from and icao_id_to of an account's missions below a status, other than a type, that start or
// end in a box (status, account, type, then lat_lo, lat_hi, lon_lo, lon_hi twice; all eleven again).
int32_t MissionAirportIdsInBox(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Distinct icao_from, lat_from, lon_from, icao_id_from of an account's missions with from <= status < to,
// other than a status (from, other, to, account).
int32_t QueueDepartures(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Distinct icao_to, lat_to, lon_to, icao_id_to, as QueueDepartures.
int32_t QueueDestinations(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// SUM(amount), SUM(passangers), as QueueDepartures.
int32_t QueueAmountAndPassengers(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- requirements

// Requirements of a mission (mission_id): req_type_id, wayp_name, wayp_lat, wayp_lon, value.
int32_t MissionRequirements(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Waypoint requirements of a mission (mission_id): wayp_name, wayp_lat, wayp_lon.
int32_t MissionWaypoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Waypoint requirements of an account's missions on a leg (leg_id, account): wayp_name, wayp_lat, wayp_lon.
int32_t LegWaypoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Requirements of a type and done state of an account's missions on a leg (leg_id, req_type_id, done,
// account): wayp_name, wayp_lat, wayp_lon, lat_from, lon_from, miss_type_id, fbo_id, value.
int32_t LegRequirementPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Requirements of an account's missions on a leg with from <= status < to, grouped (leg_id, from, to,
// account): req_type_id, value, done, wayp_name, wayp_lat, wayp_lon, miss_type_id, SUM(passangers), fbo_id,
// value.
int32_t LegRequirementsInStatusRange(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id of an account's mission on a leg with a requirement (leg_id, req_type_id, value, wayp_name,
// account).
int32_t MissionOfLegRequirement(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets done of a requirement (done, mission_id, req_type_id, value, wayp_name).
int32_t SetRequirementDone(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// done of each requirement of a mission (mission_id).
int32_t MissionRequirementsDone(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- mission types

// miss_type (the class) of a mission type (miss_type_id).
int32_t MissionTypeClass(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// miss_type_bez of a mission type in the language (miss_type_id).
int32_t MissionTypeName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// miss_type_id of every mission type.
int32_t MissionTypeIds(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- ferry flights

// home_icao, home_lat, home_lon of a ferry flight (plane_id, account, mission_id).
int32_t FerryHome(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a ferry flight: plane_id, account_id, mission_id, start_fuel, act_fuel, act_lat, act_lon,
// act_bearing, act_icao, home_icao, home_lat, home_lon, last_used.
int32_t InsertFerry(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes a ferry flight (plane_id, account, mission_id).
int32_t DeleteFerry(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets act_lat, act_lon, act_bearing, act_icao, last_used of a ferry flight (..., plane_id, account,
// mission_id).
int32_t UpdateFerryPosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// act_icao, act_lat, act_lon of a plane's ferry flights (plane_id, account).
int32_t FerryPositionOfPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// mission_id, plane_id of an account's ferry flights (account).
int32_t AccountFerries(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, act_lat, act_lon, plane_name of an account's ferry flights at an airport (act_icao, account).
int32_t FerryPlanesAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- flight results

// The cost and income lines of a flight's result (flight_id), in the column order of the statement.
int32_t FlightResultCosts(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// rating_type, max_points, act_points, reverse of a flight's rating lines (flight_id).
int32_t FlightResultPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// rating_text, max_points, act_points of a flight's contractor rating lines (flight_id).
int32_t FlightContractorResult(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every flight's cost and income lines.
int32_t DeleteFlightResultCosts(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a flight's cost and income lines, in the column order of the statement.
int32_t InsertFlightResultCosts(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a rating line (result_id, flight_id, rating_type, max_points, act_points, reverse).
int32_t InsertFlightResultPoint(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a contractor rating line (result_id, flight_id, rating_text, act_points, max_points).
int32_t InsertFlightContractorResult(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every rating line.
int32_t DeleteFlightResultPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// result_id of a flight's rating line of a type (rating_type, flight_id).
int32_t FlightResultPointId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets act_points of a flight's rating line of a type (points, rating_type, flight_id).
int32_t SetFlightResultPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes every contractor rating line.
int32_t DeleteFlightContractorResults(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- statement groups: each statement of a group runs with its own copy of params, in order

// Runs the statements on db in order, each with its own copy of params.
void RunStatements(LocalDBData& db, std::initializer_list<const char*> statements, const DataContList& params);


// Deletes the missions below a status or in another, with their requirements (below, status).
void DeleteMissionsBelowOrInStatus(LocalDBData& db, const DataContList& params);

// Copies an account's staged missions with their requirements into the live tables (account).
void PublishStagedMissions(LocalDBData& db, const DataContList& params);

// Gives a staged mission and its requirements a new id (new, old).
void RenumberStagedMission(LocalDBData& db, const DataContList& params);

// Gives a staged requirement a new id (new, old).
void RenumberStagedRequirement(LocalDBData& db, const DataContList& params);

// Deletes an account's missions in a status with their requirements (status, account).
void DeleteAccountMissionsInStatus(LocalDBData& db, const DataContList& params);

// Deletes an account's missions of a route with their requirements (route_idx, account).
void DeleteRouteMissions(LocalDBData& db, const DataContList& params);

// Deletes an account's missions outside a route below a status with their requirements (below, account).
void DeleteUnroutedBelowStatus(LocalDBData& db, const DataContList& params);

// Deletes an account's missions outside a route due before a date below a status with their requirements
// (date, below, account).
void DeleteUnroutedDueBefore(LocalDBData& db, const DataContList& params);

// Deletes the missions of a type from a status on with their requirements (miss_type_id, from).
void DeleteMissionsOfTypeFromStatus(LocalDBData& db, const DataContList& params);

// Deletes the missions of a type (miss_type_id).
void DeleteMissionsOfType(LocalDBData& db, const DataContList& params);

// Deletes a ferry flight (mission_id, plane_id, account).
void DeleteFerryOfMission(LocalDBData& db, const DataContList& params);

// Marks the requirements of an account's missions in a status not done (status, account).
void ReopenRequirementsInStatus(LocalDBData& db, const DataContList& params);

// Puts an account's missions in a status into another, off their flight and leg (new, old, account).
void ReturnMissionsInStatus(LocalDBData& db, const DataContList& params);

// Marks the requirements of an account's missions with from < status < to not done (from, to, account).
void ReopenRequirementsBetween(LocalDBData& db, const DataContList& params);

// Puts an account's missions with from < status < to into a status, off their flight and leg (new, from, to,
// account).
void ReturnMissionsBetween(LocalDBData& db, const DataContList& params);

// Deletes an account's missions with their requirements (account).
void DeleteAccountMissions(LocalDBData& db, const DataContList& params);

// Deletes an employee's missions with their requirements (empl_id).
void DeleteEmployeeMissions(LocalDBData& db, const DataContList& params);

// ---- airline route offers (ts_airline_route, ts_airline)

// Inserts a mission with every column in the order of InsertMission, then icao_id_from, icao_id_to
// before is_vip.
int32_t InsertMissionWithAirports(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes a route offer (airline_id, airline_pos_id).
int32_t DeleteAirlineRoute(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// COUNT(*) of an airline's route offers (airline_id).
int32_t AirlineRouteCount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes an airline (airline_id).
int32_t DeleteAirline(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- mission types

// miss_type_id, miss_type_bez in the language of the types up to a type but one (up to, except).
int32_t MissionTypeNamesUpToExcept(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// miss_type, miss_type_bez of every mission type that brings passengers or cargo to the ramp (all but 3,
// 4 and 6), in the player's language.
int32_t RampSceneMissionTypes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes an account's missions of an FBO with their requirements (fbo_id, account).
void DeleteFboMissions(LocalDBData& db, const DataContList& params);

// Deletes the missions of a connection with their requirements (fbo_id, fbo_id_to).
void DeleteConnectionMissions(LocalDBData& db, const DataContList& params);

// Deletes the missions to an FBO with their requirements (fbo_id_to).
void DeleteMissionsToFbo(LocalDBData& db, const DataContList& params);

// ---- the contract lists' filter combos: conditions is the " AND ..." text the contract rules build from
// fixed fragments; its values follow the statement's own in params

// miss_type_id, miss_type_bez in the language of the types of open missions of an aircraft kind (is_heli,
// except miss_type_id, the values of conditions).
int32_t OpenMissionTypeNamesOfKind(LocalDBData& db, const XString& conditions, DataContList* params);

// The departures (icao_from), or with destinations the destinations (icao_to), of the missions a WHERE text
// selects, once each, in order (the values of where).
int32_t MissionAirportsWhere(LocalDBData& db, bool destinations, const XString& where, DataContList* params);

// miss_type_id, miss_type_bez in the language of the types of an account's open missions, with byFbo those
// of one FBO (account, fbo_id with byFbo, except miss_type_id, the values of conditions).
int32_t AccountOpenMissionTypeNames(LocalDBData& db, bool byFbo, const XString& conditions,
                                    DataContList* params);

// route_idx of an account's multi-leg missions up to status 2, with byFbo those of one FBO, once each, in
// order (account, fbo_id with byFbo, is_heli, the values of conditions).
int32_t AccountRouteIndices(LocalDBData& db, bool byFbo, const XString& conditions, DataContList* params);

// wayp_name, wayp_lat, wayp_lon, lat_from, lon_from, icao_from, custom_id, miss_type_id (with rescue also
// fbo_id, value) of the open waypoint requirements of an account's offers, once each (req_type_id, done,
// account, is_heli, the values of conditions).
int32_t OfferWaypoints(LocalDBData& db, bool rescue, const XString& conditions, DataContList* params);

// ---- the player's custom missions (ts_custom_missions, user database)

// The export row of a custom mission (custom_id): loc_name, custom_bez, icao_from, icao_to, pax_cnt,
// payload_weight, req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude,
// altitude, req_overflight, overflight_dest, poi_bez, ovrfl_loc_name, miss_type_id.
int32_t CustomMissionForExport(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(custom_id) of the custom missions.
int32_t HighestCustomMissionId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds a custom mission (custom_id, loc_id, custom_bez, icao_from, icao_to, pax_cnt, payload_weight,
// req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, altitude,
// req_overflight, overflight_dest, overflight_poi_id, overflight_loc_id, miss_type_id, account_id).
int32_t InsertCustomMission(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- the employee worker's missions

// Sets a mission's status and leg (status, leg_id, mission_id).
int32_t SetMissionStatusAndLeg(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets a mission's status (status, mission_id).
int32_t SetMissionStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The employee job search's reads; types is the " AND (miss_type_id = ? OR ...) " text of the employee's job
// kinds, its values bound after those before it (in the order given).

// mission_id of one group of an FBO's missions a job would come from (fbo_id, the types' values, from
// route_idx, account, three weight classes, is_heli).
int32_t EmployeeJobCheck(LocalDBData& db, const XString& types, DataContList* params);

// route_idx, is_heli, weight_bracket, SUM(passangers), SUM(cargo_weight) of an FBO's missions of a weight
// class, by route (fbo_id, weight_bracket, the types' values, account, is_heli, dist_bracket).
int32_t EmployeeRouteGroups(LocalDBData& db, const XString& types, DataContList* params);

// icao_from, icao_to, icao_id_from, icao_id_to of a route's missions of an FBO and weight class, once each
// (fbo_id, weight_bracket, the types' values, route_idx, account).
int32_t EmployeeRouteAirportPairs(LocalDBData& db, const XString& types, DataContList* params);

// mission_id, passangers, passangers_weight, cargo_weight, icao_from, lat_from, lon_from, icao_to, lat_to,
// lon_to, miss_type_id, amount, icao_id_to, icao_id_from of a route's missions between two airports in a
// status (fbo_id, weight_bracket, route_idx, account, icao_from, icao_to, status, the types' values).
int32_t EmployeeLegMissions(LocalDBData& db, const XString& types, DataContList* params);

}  // namespace mission_queries
