// One planned leg of the flight schedule, as the route builder makes it and
// the schedule times and stores it, with the requirements of the contracts
// flown on it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xdatetime.h"
#include "core/xstring.h"

class DataCont;
class LocalDBData;

struct LegRequirement {
    uint32_t req_type_id = 0;  // 2 max time, 3 min time, 4 distance, 5 altitude, 6 overflight
    double min_time = 0.0;     // minutes (type 3)
    double max_time = 0.0;     // minutes (type 2)
    bool is_waypoint = false;  // type 6
    XString wayp_name;
    double wayp_lat = 0.0;
    double wayp_lon = 0.0;
};

struct MissionLeg {
    std::vector<LegRequirement> requirements;
    XString icao_from;
    XString icao_via;  // unused by the schedule
    XString icao_to;
    uint32_t count_1 = 0;
    uint32_t count_2 = 0;
    double distance = 0.0;  // km
    bool overflight = false;
    bool is_ferry = false;
    double lat_from = 0.0;
    double lat_to = 0.0;
    double lon_from = 0.0;
    double lon_to = 0.0;
    double value_1 = 0.0;
    double value_2 = 0.0;
    bool lights_from = false;
    bool lights_to = false;
    bool flag_3 = false;
    XDateTime time_1;
    XDateTime time_2;
    uint64_t spare = 0;
    std::vector<MissionLeg> sub_legs;

    // Empty texts and lists, zero numbers and flags, both times now; the
    // spare value is left alone.
    void Reset() {
        const uint64_t keep = spare;
        *this = MissionLeg();
        spare = keep;
    }
};

// One variant of the schedule window: its place when paging (ascending
// start hour), the local hour of its first departure and its number in
// the working tables.
struct SheduleVariant {
    uint32_t display_order = 0;
    uint32_t start_hour = 0;
    uint32_t leg_pos_id = 0;
};

// Adds the requirements of one contract (its tb_missions_req rows) to the
// leg, each (type, waypoint name, min and max time) once; a waypoint marks
// the leg as an overflight and keeps its position in single precision.
void AppendLegRequirements(LocalDBData& db, const DataCont& missionId, MissionLeg& leg);
