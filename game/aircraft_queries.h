// The plane types (ts_planes, tt_plane_prices), the owned planes (ts_planes_ownership, ts_planes_parking,
// ts_planes_condition), their stored weights (tt_planes_weights), failures (tb_planes_failures) and charters
// (tt_charter), and the market offers (tt_planes_to_buy): the statements more than one place runs and those
// of the views. Each function runs its statement on db with the values of params bound to its "?" in the
// order given (LocalDBData::DoSQL); a read leaves its rows in db. Failures raise ErrorList.
#pragma once

#include <cstdint>

#include "core/datacontlist.h"
#include "database/local_db_data.h"

namespace aircraft_queries {

// ---- weights

// Deletes every stored plane weight.
int32_t DeleteAllPlaneWeights(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- failures

// Deletes the failures in a status (status).
int32_t DeleteFailuresInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// failure_id of a plane's failure in a slot up to a status (failure_idx, plane_id, owner_id, status).
int32_t FailureOfSlotUpToStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// SUM(repair_price) of a plane's failures in a status (owner_id, plane_id, account, status).
int32_t RepairSumInStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Moves a plane's failures from one status to another (new, old, plane_id, owner_id).
int32_t SetFailureStatusOfPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- market

// The offer of the used (else the new) planes that ends first: MIN(date_to), price_id.
int32_t FirstOfferToEnd(LocalDBData& db, bool used);

// The offers with their planes, in the column order of the statement.
int32_t OffersWithPlanes(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes an offer (price_id).
int32_t DeleteOffer(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- planes

// max_weight, engine_cnt, is_heli of a plane type (plane_id).
int32_t PlaneWeightEnginesHeli(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, folder_name, pic_file, aircr_hash of every plane type.
int32_t PlaneFiles(LocalDBData& db);

// Moves a plane type to other files (folder_name, pic_file, plane_id).
int32_t SetPlaneFiles(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Stores a plane type's lights (has_beacon, has_landing, has_nav, has_strobes, has_taxi,
// linked_stobe_beacon, plane_id).
int32_t SetPlaneLights(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(sum) of the prices of engine type 0, the helicopters' (weight, engine_cnt, is_heli).
int32_t HighestHeliClassPrice(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// MAX(sum) of the prices of a class (weight, engine type twice, engine_cnt, is_heli).
int32_t HighestPriceOfEngineClass(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Stores a plane type's corrections (max_seats, pax, cargo, ignore, min_rwy_lenght, cruise_speed, max_speed,
// plane_id).
int32_t UpdatePlaneConfig(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Clears a plane type's lights-checked mark (plane_id).
int32_t ClearPlaneLightsSet(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Removes a plane type left out of the game from the offers, charters, ferry jobs and airline routes
// (plane_id), then every airline left without a route; each statement takes its own copy of params.
void RemoveIgnoredPlane(LocalDBData& db, const DataContList& params);

// ---- ownership

// MAX(owner_id) of the owned planes.
int32_t HighestOwnerId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts an owned plane, in the column order of the statement.
int32_t InsertOwnership(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts an owned plane's parking (owner_id, plane_id, rst_id, per_id, abrech_minutes, fbo_id,
// parking_type, account).
int32_t InsertParking(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts an owned plane's condition, in the column order of the statement.
int32_t InsertCondition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_name, tail_number and whether an employee flies it, of an owned plane, in the order of the
// statement.
int32_t OwnedPlaneNameAndEmployee(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// buying_sum (what the account paid) of an owned plane: (plane_id, owner_id, account).
int32_t OwnedPlaneBuyingSum(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// act_icao, act_lat, act_lon of an account's usable plane not chartered, in the order of the statement.
int32_t OwnedPlanePosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The condition, ap_type and engine_type of an owned plane, in the order of the statement.
int32_t OwnedPlaneCondition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// last_maintenance, flighthours, act_icao, last_annual of an owned plane (plane_id, owner_id).
int32_t OwnedPlaneMaintenance(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes an owned plane with its condition, parking, insurance, failures and fuel (plane_id, owner_id,
// account); each statement takes its own copy of params.
void DeleteOwnedPlane(LocalDBData& db, const DataContList& params);

// Frees an owned plane of its employees and their log (plane_id, owner_id); each statement takes its own
// copy of params.
void UnlinkPlaneFromEmployees(LocalDBData& db, const DataContList& params);

// Stores the date of an owned plane's last annual (else maintenance) inspection (date, plane_id, owner_id).
int32_t SetLastInspection(LocalDBData& db, bool annual, DataContList* params);

// ---- the moving map's aircraft

// act_icao of an account's unlocked chartered and owned planes, each airport once (account, account).
int32_t AccountPlaneAirports(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, act_lat, act_lon, plane_name of an account's charters at an airport away from their home
// (act_icao, account).
int32_t ChartersAwayFromHomeAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, act_lat, act_lon, plane_name of an account's charters at an airport (act_icao, account).
int32_t ChartersAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, owner_id, act_lat, act_lon, plane_name of an account's unlocked owned planes at an airport
// (act_icao, account).
int32_t OwnedPlanesAt(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- charters

// act_icao, act_lat, act_lon of a plane's charters (plane_id, account).
int32_t CharterPosition(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// act_icao, act_lat, act_lon, charter_id of a plane's charters from a home airport (plane_id, account,
// home_icao).
int32_t CharterPositionFromHome(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- the airplane page

// price_id of the market's unsold offers (no values).
int32_t UnsoldOffers(LocalDBData& db);

// empl_id of the employees that have an aircraft of a model assigned (plane_id).
int32_t EmployeesOfModel(LocalDBData& db, DataContList* params);

// act_icao, act_lat, act_lon, ap_type of an account's owned plane of an unlocked model (plane_id,
// owner_id, account).
int32_t OwnedPlaneStoredPosition(LocalDBData& db, DataContList* params);

// Places an owned plane and unlocks it (act_icao, act_lat, act_lon, act_bearing, plane_id, owner_id,
// account).
int32_t PlaceOwnedPlane(LocalDBData& db, DataContList* params);

// Stores an owned plane's registration (tail_number, plane_id, owner_id, account).
int32_t SetOwnedPlaneTailNumber(LocalDBData& db, DataContList* params);

// Sets an owned plane's owner_status (owner_status, plane_id, owner_id, account).
int32_t SetOwnedPlaneStatus(LocalDBData& db, DataContList* params);

// per_id, fbo_id, parking_type of an owned plane's parking (plane_id, owner_id, account).
int32_t OwnedPlaneParking(LocalDBData& db, DataContList* params);

// Starts an owned plane's parking (per_id, abrech_minutes, fbo_id, parking_type, plane_id, owner_id,
// account).
int32_t StartOwnedPlaneParking(LocalDBData& db, DataContList* params);

// Moves an owned plane's parking (fbo_id, parking_type, plane_id, owner_id, account).
int32_t MoveOwnedPlaneParking(LocalDBData& db, DataContList* params);

// parking_type, tail_number, plane_name, abrech_minutes, max_weight, icao, owner_id of an account's parked,
// unlocked planes billed in a period (per_id, account, account, account).
int32_t ParkedPlanesBilledInPeriod(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- combos of the views

// plane_id, plane_name, plane_notes of every plane model neither locked nor ignored.
int32_t OfferedPlaneModels(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, plane_name, tail_number of an account's unlocked planes parked at an FBO (account).
int32_t AccountPlanesParkedAtFbos(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- the employee worker's aircraft

// Sets an owned plane's owner_status (owner_status, plane_id, account, owner_id).
int32_t SetAccountPlaneStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// parking_type, is_rep of an owned plane and its parking (plane_id, account, owner_id).
int32_t OwnedPlaneParkingTypeAndRepair(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds to an owned plane's condition (powerplant, controls, gear, cabin, fuselage, owner_id, plane_id,
// account).
int32_t AddOwnedPlaneWear(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Places an owned plane after a leg and adds its flight hours (act_lat, act_lon, act_bearing, act_icao,
// owner_status, flight hours, plane_id, account, owner_id).
int32_t LandOwnedPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// fbo_id of an owned plane's parking (plane_id, owner_id, account).
int32_t OwnedPlaneParkingFbo(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Places an owned plane with an owner_status (owner_status, act_icao, act_lat, act_lon, act_bearing, plane_id,
// owner_id, account).
int32_t PlaceOwnedPlaneWithStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Unlocks an owned plane (plane_id, owner_id, account).
int32_t UnlockOwnedPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Places an owned plane with an owner_status and unlocks it (owner_status, act_icao, act_lat, act_lon,
// act_bearing, plane_id, owner_id, account).
int32_t PlaceAndUnlockOwnedPlane(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an owned plane's owner_status and unlocks it (owner_status, plane_id, owner_id, account).
int32_t SetOwnedPlaneStatusAndUnlock(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id of an owned plane (owner_id).
int32_t OwnedPlaneModel(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// plane_id, max_seats, max_payload, cruise_speed, is_heli, engine_type, max_thrust, sfc_jet, prop_hp,
// sfc_prop, engine_cnt, max_weight, max_fuel of the unlocked, not ignored models of a kind in a weight range
// with more than one seat and an engine (is_heli, from max_weight, below max_weight).
int32_t EmployeePlaneModelsOfWeight(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The same columns of one model (plane_id).
int32_t EmployeePlaneModel(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

}  // namespace aircraft_queries
