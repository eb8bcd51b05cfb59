// One employed pilot's flight as the employee worker keeps it and publishes
// it for the maps (G_WRAPPER::SetEmployeePositions).
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One mission of the leg being flown.
struct EmployeeFlightLeg {
    uint32_t mission_id = 0;
    XString icao_from;
    XString icao_to;
};

struct EmployeeFlightData {
    uint32_t empl_id = 0;
    uint32_t account_id = 0;
    uint32_t leg_id = 0;
    // Current position and the bearing to the destination, degrees.
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    // Current speed (kn) and altitude (ft), shown by the maps.
    double act_speed = 0.0;
    double act_altitude = 0.0;
    // The map point of the position, written by the map that draws it.
    float mapX = 0.0f;
    float mapY = 0.0f;
    // Display name, and the leg's departure and destination ICAO.
    XString label;
    XString departure;
    XString destination;
    // A second line under the name, the passenger count and the payload as
    // texts, and the portrait picture's path.
    XString text2;
    XString pax_text;
    XString payload_text;
    XString portrait;
    AircraftData aircraft;
    std::vector<EmployeeFlightLeg> legs;

    // Caches of the moving map on its own copy: the label's width (0 until
    // measured), the screen point relative to the map's left and bottom,
    // the absolute points of the position and the destination, the
    // portrait's texture (0 until loaded) and the hover box's value lines.
    int32_t label_w = 0;
    Int_POINT screen_point;
    Int_POINT abs_point;
    Int_POINT abs_dest;
    int32_t pic_tex = 0;
    XString value_line_1;
    XString value_line_2;

    // The worker's own fields: the leg's logbook row, the home FBO and the
    // leg's airport ids.
    uint32_t log_id = 0;
    uint32_t fbo_id = 0;
    uint32_t icao_id_from = 0;
    uint32_t icao_id_to = 0;
    bool is_heli = false;
    // Departure and the position of the previous step, degrees.
    double lat_from = 0.0;
    double lon_from = 0.0;
    double prev_lat = 0.0;
    double prev_lon = 0.0;
    double efficiency = 0.0;
    double motivation = 0.0;
    // Cruise altitude (ft), climb rate (ft/min), target cruise speed (kn).
    double cruise_altitude = 0.0;
    double climb_rate = 0.0;
    double target_speed = 0.0;
    // Minutes flown on this leg.
    double flight_minutes = 0.0;
    // Passenger plus cargo weight (kg) and passengers of the leg.
    double payload = 0.0;
    int32_t pax_count = 0;
    XString fbo_icao;
    // The airport the aircraft stands at; empty while airborne.
    XString act_icao;
    XString text3;
    // 0 loaded, 10 waiting for departure, 30 flying.
    int32_t phase = 0;
    // Steady time (ns) the wait for departure began, and its length (s).
    int64_t wait_start_ns = 0;
    double departure_delay = 0.0;
};
