// One requirement of a job, as the mission generator writes it and the
// flight tracking follows it on the active leg.
#pragma once

#include <cstdint>

#include "core/xdatetime.h"
#include "core/xstring.h"

struct MissionRequirement {
    uint32_t miss_type_id = 0;
    uint32_t mission_kind = 0;
    int32_t req_type_id = 0;  // 2 max time, 3 min time, 4 distance, 5 altitude, 6 overflight
    double value = 0.0;
    bool done = false;
    uint8_t flag_1 = 0;
    uint8_t flag_2 = 0;
    XDateTime arrival_time;  // now for a new record
    XString wayp_name;
    float wayp_lat = 0.0f;
    float wayp_lon = 0.0f;
    double site_lat = 0.0;
    double site_lon = 0.0;
    double last_height = 0.0;
    double search_radius = 0.0;
    bool jumped = false;
    bool rescued = false;
    bool in_range = false;
    uint8_t flag_3 = 0;
    bool hovering = false;
    bool dusted = false;
    bool landed = false;
    int32_t pax_sum = 0;
    int64_t hold_start_ns = 0;
    bool heli_rescue = false;
    bool rescue_timer_running = false;
    int64_t rescue_timer_start_ns = 0;
};
