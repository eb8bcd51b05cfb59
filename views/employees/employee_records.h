// The employee worker's records and the two lists its passes share: the
// flights being flown and the chartered aircraft. Only the worker thread
// touches the lists; the maps read the published copy of the flights.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "game/employee_flight_data.h"

// ts_employee.status
namespace employee_status {
inline constexpr int32_t kIdle = 10;
inline constexpr int32_t kJobAssigned = 20;
inline constexpr int32_t kFlying = 30;
inline constexpr int32_t kVacation = 40;
inline constexpr int32_t kIll = 50;
inline constexpr int32_t kUnprofitable = 87;
inline constexpr int32_t kNoRoute = 88;
inline constexpr int32_t kNoAircraft = 89;
inline constexpr int32_t kGrounded = 90;
inline constexpr int32_t kDismissed = 666;
}  // namespace employee_status

// tb_missions.status as the employees set it.
namespace employee_mission_status {
inline constexpr int32_t kOpen = 1;
inline constexpr int32_t kFlown = 20;
inline constexpr int32_t kReserved = 510;
}  // namespace employee_mission_status

// One idle employee taken into a job search.
struct EmployeeJobCandidate {
    uint32_t empl_id = 0;
    uint32_t fbo_id = 0;
    int32_t weight_bracket = 0;
    int32_t status = 0;
    int32_t status_to_set = 0;
    uint32_t plane_id = 0;
    uint32_t owner_id = 0;
    int32_t max_seats = 0;
    double max_payload = 0.0;
    double cruise_speed = 0.0;
    double lat = 0.0;
    double lon = 0.0;
    double efficiency = 0.0;
    double motivation = 0.0;
    bool own_aircraft = false;
    bool is_heli = false;
    bool fly_pax = false;
    bool fly_cargo = false;
    bool fly_heli = false;
    bool fly_plane = false;
    int32_t engine_type = 0;
    int32_t owner_status = 0;
    XString fbo_icao;
};

// One route (route_idx) of the candidate's FBO.
struct EmployeeRouteGroup {
    uint32_t route_idx = 0;
    bool is_heli = false;
    int32_t weight_bracket = 0;
    double passengers = 0.0;
    double cargo_weight = 0.0;
    int32_t dist_bracket = 0;
};

// One departure and destination pair of a route, with the summed amount of
// the missions accepted on it.
struct EmployeeRouteLeg {
    XString icao_from;
    XString icao_to;
    double lat_from = 0.0;
    double lon_from = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    uint32_t icao_id_to = 0;
    uint32_t icao_id_from = 0;
    double amount = 0.0;
};

// One accepted mission.
struct EmployeeJobRoute {
    uint32_t id = 0;
    uint32_t mission_id = 0;
    XString icao_from;
    XString icao_to;
    double spare = 0.0;
    double lat_from = 0.0;
    double lon_from = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    uint32_t icao_id_to = 0;
    uint32_t icao_id_from = 0;
};

// An employee flying a chartered type, until he is back at his FBO.
struct EmployeeCharter {
    uint32_t empl_id = 0;
    uint32_t plane_id = 0;
    uint32_t fbo_id = 0;
    bool operator==(const EmployeeCharter& other) const = default;
};

// The worker's lists (worker thread only).
std::vector<EmployeeFlightData>& EmployeeFlights();
std::vector<EmployeeCharter>& EmployeeCharters();
// Adds the entry unless an equal one is listed; removes the employee's entries.
void AddEmployeeCharter(const EmployeeCharter& entry);
void RemoveEmployeeCharter(uint32_t emplId);
// Both lists empty (plug-in stop and tests).
void ResetEmployeeWorkerLists();

// "empl_female" or "empl_male", the face number and ".png" in the textures folder.
XString EmployeePortraitFile(bool female, int32_t faceIdx);
