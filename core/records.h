// Records shared across the plug-in: an aircraft, an airport with its
// runways, taxi network and ramp starts, the running flight and one leg of
// the route drawn on the map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"

// The aircraft's exterior lights by name, with their switch state.
using LightList = std::vector<std::pair<std::string, bool>>;

// Slots of the failure-state block, one per simulator failure.
constexpr int kFailureSlots = 664;

class AircraftData {
public:
    AircraftData();
    AircraftData(const AircraftData&) = default;
    AircraftData& operator=(const AircraftData&) = default;
    ~AircraftData() = default;

    // Texts empty (but the last spare), numbers and flags zero (but
    // dmms_speed, vskts, max_groundspeed), failures zero; tank_fuel stays.
    void Clear();
    // Zeroes the failure-state block.
    void ClearValues();
    // The members derived from the table columns that need nothing else:
    // no_fuel_capacity (set, never cleared), the light rule of the "CL60"
    // "Challenger 650", weight_class, payload_with_fuel, and weight_working
    // off when the payload is not set automatically.
    void SetDerivedValues(bool autoSetPayload);

private:
    struct ZeroTag {};
    explicit AircraftData(ZeroTag) {}
    static AircraftData Zeroed();

public:
    int32_t plane_id = 0;
    uint32_t owner_id = 0;
    uint32_t spare_u32_1 = 0;
    uint64_t spare_u64_1 = 0;
    bool no_fuel_capacity = false;
    XString file_name;
    XString plane_name;
    XString plane_description;
    XString folder_name;
    XString notes;
    XString aircr_icao;
    XString spare_text_1;
    XString spare_text_2;
    XString aircr_author;
    XString spare_text_3;
    XString rep_path;
    XString spare_text_4;  // kept by Clear
    std::array<uint64_t, 12> spare_block_1{};
    double max_thrust = 0.0;
    double sfc_jet = 0.0;
    double prop_hp = 0.0;
    double sfc_prop = 0.0;
    int32_t engine_type = 0;
    int32_t ap_type = 0;
    int32_t speed_class = 0;
    int32_t weight_class = 0;
    uint8_t spare_flag_1 = 0;
    bool ignore = false;
    int32_t engine_cnt = 0;
    uint32_t spare_u32_2 = 0;
    bool weight_working = false;
    bool doors_working = false;
    bool fuel_working = false;
    bool lights_set = false;
    bool has_beacon = false;
    bool has_strobes = false;
    bool has_nav = false;
    bool has_landing = false;
    bool has_taxi = false;
    bool linked_stobe_beacon = false;
    uint8_t spare_flag_2 = 0;
    bool pax = false;
    bool cargo = false;
    uint8_t spare_flag_3 = 0;
    bool is_rep = false;
    bool fast_small_cabin = false;
    bool gear_retractable = false;  // the import's reading of the aircraft file
    bool prop_constant = false;     // constant-speed propeller, likewise
    float act_fuel = 0.0f;
    int32_t livery_idx = 0;
    float empty_weight = 0.0f;
    float max_payload = 0.0f;
    int32_t spare_i32_2 = 0;
    float payload_with_fuel = 0.0f;
    float max_weight = 0.0f;
    float max_fuel = 0.0f;
    int32_t max_seats = 0;
    std::vector<float> tank_fuel;
    // The live position (latitude, longitude, magnetic heading) is not kept
    // here: game/aircraft_position.h holds its one record.
    bool is_heli = false;
    float acf_Vso = 0.0f;
    float acf_Vs = 0.0f;
    float acf_Vfe = 0.0f;
    float cruise_speed = 0.0f;
    float max_speed = 0.0f;
    float dmms_speed = 0.0f;       // kept by Clear
    float vskts = 0.0f;            // kept by Clear
    float max_groundspeed = 0.0f;  // kept by Clear
    int32_t min_rwy_lenght = 0;
    int32_t acf_asi_kts = 0;
    std::array<uint64_t, 3> spare_block_2{};
    double theta = 0.0;
    double phi = 0.0;
    double true_airspeed = 0.0;
    double groundspeed = 0.0;
    std::array<int32_t, 7> spare_block_3{};
    int16_t spare_i16_1 = 0;
    uint8_t spare_flag_6 = 0;
    uint8_t spare_flag_7 = 0;
    uint8_t spare_flag_8 = 0;
    std::array<uint32_t, kFailureSlots> failures{};
    uint32_t spare_u32_3 = 0;
    uint32_t spare_u32_4 = 0;
};

// Weight class 1..7 of a maximum weight by the ranges (lower, upper];
// current when no range holds it.
int32_t global_weight_class(double maxWeight, int32_t current);
// max_payload + 0.35 x max_fuel.
float global_payload_with_fuel(float maxPayload, float maxFuel);

// One taxi node (tr_idx) or one link (tr_idx1 - tr_idx2).
struct TaxiNode {
    int16_t flags = 0;
    double value = 0.0;
    int32_t node_index = 0;
    int32_t first_index = 0;
    int32_t second_index = 0;
    double tr_lat = 0.0;
    double tr_lon = 0.0;
    XString tr_bez;
    XString tr_size;
    double route_value_1 = 0.0;
    double route_value_2 = 0.0;
    int64_t route_value_3 = 0;
};

struct RampStart {
    uint32_t score = 0;
    double rst_lat = 0.0;
    double rst_lon = 0.0;
    double rst_heading = 0.0;
    XString rst_ap_type;
    XString rst_type;
    XString rst_size_type;
};

// One runway, water runway or helipad of an airport.
struct RunwayData {
    double rwy_lat_a = 0.0;
    double rwy_lon_a = 0.0;
    double rwy_lat_b = 0.0;
    double rwy_lon_b = 0.0;
    double rwy_bearing_a_b = 0.0;
    double rwy_bearing_b_a = 0.0;
    double spare_1 = 0.0;
    double rwy_width = 0.0;
    int32_t surface_type = 0;
    bool has_lights = false;
    int32_t rwy_type = 0;
    double spare_2 = 0.0;
    XString rwy_bez;
    XString icao;
    double spare_3 = 0.0;
    // Edges, edges widened by 10 m, and a band along the runway.
    std::array<Int_fPOINT, 12> outline = make_outline();

private:
    static std::array<Int_fPOINT, 12> make_outline();
};

// Four texts with a leading value area, kept with an airport.
struct AirportTextRecord {
    std::array<uint8_t, 32> values{};
    XString text_1;
    XString text_2;
    XString text_3;
    XString text_4;
};

// A named list of taxi nodes, kept with an airport.
struct TaxiNodeGroup {
    XString name;
    std::vector<TaxiNode> nodes;
};

class airport_location {
public:
    airport_location();
    airport_location(const airport_location&) = default;
    airport_location& operator=(const airport_location&) = default;
    ~airport_location() = default;

    // Everything zero or empty but the second further text.
    void Clear();

private:
    struct ZeroTag {};
    explicit airport_location(ZeroTag) {}

public:
    XString icao_nr;
    XString text_1;
    XString text_2;  // kept by Clear
    uint32_t spare_u32_1 = 0;
    uint32_t icao_id = 0;
    uint32_t country_id = 0;
    uint32_t spare_u32_2 = 0;
    uint32_t scene_id = 0;
    int32_t apsz_size = 0;
    bool standard = false;
    bool loaded = false;
    double latitude = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double dist_query = 0.0;  // km from the last nearby query point
    uint32_t spare_u32_3 = 0;
    uint8_t flag_1 = 0;
    uint8_t flag_2 = 0;
    XString text_3;
    XString icao_city;
    XString icao_state;
    std::vector<AirportTextRecord> text_records;
    std::vector<TaxiNodeGroup> node_groups;
    std::vector<TaxiNode> taxi_nodes;
    std::vector<TaxiNode> taxi_links;
    std::vector<RunwayData> runways;
    std::vector<RampStart> ramp_starts;
};

// One rated event of a flight.
struct FlightEvent {
    int32_t count = 0;
    int32_t rating_type = 0;
    int32_t points = 0;
    bool reverse = false;
    bool extra = false;
    bool for_helicopters = false;
};

// Flags of FlightSessionData::flags (index = number - 1).
enum FlightFlag {
    FF_STOPPED_AFTER_TOUCHDOWN = 0,
    FF_LIFTED_OFF = 1,
    FF_NEARBY_REFRESHED = 2,
    FF_ENGINES_RUNNING = 3,
    FF_TOUCHED_DOWN = 8,
    FF_LANDING_LIGHTS_AT_APPROACH = 9,
    FF_STEEP_BANK_RAISED = 10,
    FF_OVERSPEED_RAISED = 11,
    FF_STALL_RAISED = 13,
    FF_EXTREME_BANK_RAISED = 18,
    FF_LANDED_WITHOUT_RUNWAY = 24,
    FF_TOOK_OFF_WITHOUT_RUNWAY = 25,
    FF_LANDING_RATED = 26,
    FF_HELI_DEPARTURE_HELIPAD = 27,
    FF_HELI_LANDING_HELIPAD = 28,
    FF_TAKEOFF_ON_RUNWAY = 29,
    FF_LANDING_ON_RUNWAY = 30,
    FF_LANDING_IN_ZONE = 31,
    FF_NIGHT_FLIGHT = 32,
    FF_RUNWAY_LEFT = 33,
    FF_CLEAR_OF_RUNWAY = 34,
    FF_LANDED_AT_HELIPAD = 35,
    FF_COUNT = 36,
};

// The running flight as the flight recorder sees it.
class FlightSessionData {
public:
    FlightSessionData();
    FlightSessionData(const FlightSessionData&) = default;
    FlightSessionData& operator=(const FlightSessionData&) = default;
    ~FlightSessionData() = default;

    // Everything zero, false or empty except the four leg coordinates and
    // the three times; the clear-of-runway flag becomes true.
    void Clear();

private:
    struct ZeroTag {};
    explicit FlightSessionData(ZeroTag) {}

public:
    int32_t state = 0;
    XString icao_from;
    XString icao_to;
    bool is_heli = false;
    bool linked_stobe_beacon = false;
    double from_lat = 0.0;
    double from_lon = 0.0;
    double to_lat = 0.0;
    double to_lon = 0.0;
    double latitude = 0.0;
    double prev_latitude = 0.0;
    double longitude = 0.0;
    double prev_longitude = 0.0;
    double heading = 0.0;
    double touchdown_lat = 0.0;
    double touchdown_lon = 0.0;
    double float_time = 0.0;
    float precip_max = 0.0f;
    std::array<bool, FF_COUNT> flags{};
    float fuel_total = 0.0f;
    float fuel_used = 0.0f;
    std::vector<float> tank_values;
    float unused_float = 0.0f;
    float sink_rate = 0.0f;
    float height_agl = 0.0f;
    float elevation = 0.0f;
    float standing_time_end = 0.0f;
    float runway_dwell_time = 0.0f;
    float standing_time = 0.0f;
    float block_time = 0.0f;
    float groundspeed = 0.0f;
    float true_airspeed = 0.0f;
    float yaw_string_airspeed = 0.0f;
    XDateTime takeoff_time;
    XDateTime sample_time;
    XDateTime landing_time;
    bool block_timer_running = false;
    double distance_flown = 0.0;
    float max_groundspeed = 0.0f;
    double unused_double = 0.0;
    double fuel_at_engine_start = 0.0;
    uint32_t owner_id = 0;
    uint32_t plane_id = 0;
    bool landing_samples_closed = false;
    std::vector<FlightEvent> events;
    std::vector<double> fuel_flow_log;
};

// One leg of the route drawn on the moving map.
class MapRouteMarker {
public:
    MapRouteMarker();
    MapRouteMarker(const MapRouteMarker&) = default;
    MapRouteMarker& operator=(const MapRouteMarker&) = default;
    ~MapRouteMarker() = default;

    XString icao_from;
    XString text_1;
    XString icao_to;
    XString text_2;
    double from_lat = 0.0;
    double from_lon = 0.0;
    double to_lat = 0.0;
    double to_lon = 0.0;
    double value_1 = 0.0;
    double value_2 = 0.0;
    bool flag_1 = false;
    bool flag_2 = false;
    bool flag_3 = false;
    Int_RECT box_from;
    Int_RECT box_to;
    int32_t marker_type = 0;
    Int_POINT screen_from;
    Int_POINT screen_to;
    Int_fPOINT local_from;
    Int_fPOINT local_to;
    DataCont key;

    // The same two ends within 0.0001 degrees, in either direction.
    bool SameEnds(double fromLat, double fromLon, double toLat, double toLon) const;
};

// The aircraft loaded in the simulator (main thread only) and the game's
// current aircraft (reached through the locked accessors of
// game/aircraft_records.h).
AircraftData& global_sim_aircraft();
AircraftData& global_game_aircraft();
// The main thread's copy of the airport the player is at, renewed when a
// run of the location thread is collected; main thread only.
airport_location& global_current_airport();
