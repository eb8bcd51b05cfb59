// The records every part of the mission generator shares: a job as it is
// built and stored, its requirements, one FBO of the account, an open-job
// count query, and the generator's module tables (leg and job counts by the
// account's flight-hours bracket, the airline weight classes).
#pragma once

#include <cstdint>
#include <vector>

#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/mission_requirement.h"
#include "game/mission_type.h"

// One job as a builder makes it; one row of the mission table of the mode.
struct MissionData {
    XString icao_from;
    XString from_text;  // builders' own; not stored
    XString icao_to;
    XString to_text;  // builders' own; not stored
    uint32_t icao_id_from = 0;
    uint32_t icao_id_to = 0;
    uint32_t custom_id = 0;
    uint32_t plane_id = 0;  // ferry jobs (kind 15); others store the class's
    uint32_t fbo_id = 0;
    uint32_t fbo_id_to = 0;
    uint32_t route_id = 0;
    uint32_t route_idx = 0;
    uint32_t kind = 0;  // miss_type: selects pay and validity
    int32_t event_type = 0;
    int32_t miss_type_id = 0;
    uint32_t dest_size = 0;  // apsz_size of the destination, 1 to 9
    int32_t miss_gen_type = 0;  // 1 generated, 2 FBO route, 3 custom
    std::vector<MissionRequirement> requirements;
    double amount = 0.0;
    int32_t passangers = 0;
    int32_t passangers_weight = 0;
    int32_t cargo_weight = 0;
    int32_t extra_weight = 0;
    float lat_from = 0.0f;
    float lon_from = 0.0f;
    XString wayp_name;
    float wayp_lat = 0.0f;
    float wayp_lon = 0.0f;
    float lat_to = 0.0f;
    float lon_to = 0.0f;
    XDateTime date;
    XDateTime date_to;
    double distance = 0.0;
};

using JobList = std::vector<MissionData>;

// One unlocked FBO of the active account.
struct FBOData {
    uint32_t icao_id = 0;
    uint32_t fbo_id = 0;
    XString icao;
    double lat = 0.0;
    double lon = 0.0;
    double elevation = 0.0;
    bool main_fbo = false;
    bool rand_missions = false;
    bool fbo_connections = false;
    bool multilegs_acive = false;
    std::vector<uint32_t> kinds;  // among 1, 2, 3 and 5
};

// One open-job count: the caller fills the keys, CountOpenMissions the count.
struct CountQuery {
    int32_t kind = 0;  // 0: offers of any kind, counted by route index
    int32_t count = 0;
    uint32_t fbo_id = 0;
    int32_t route_from = 0;  // 0, 6000 or 10000
    bool is_heli = false;
    int32_t dist_bracket = 0;
    int32_t weight_bracket = 0;
};

// ---- module tables, recomputed at the start of every pass ----

// LegCountTable row: the cascaded builder's count per kind; class 988 marks
// the row that follows the flight-hours bracket.
struct LegCountRow {
    uint32_t kind = 0;
    int32_t count = 0;
    int32_t cls = 0;
};
// JobCountTable row: jobs per kind for the ferry, parachute and roundtrip builders.
struct JobCountRow {
    uint32_t kind = 0;
    int32_t count = 0;
};
// AirlineWeightClass row: lower and upper maximum weight (kg) of a class.
struct AirlineWeightRow {
    int32_t cls = 0;
    double lower = 0.0;
    double upper = 0.0;
};

namespace missiontables {

// Both count tables from the flight-hours bracket (1 to 7). Only one pass
// runs at a time: the tables are written at its start and read during it.
void Recompute(int32_t bracket);
const std::vector<LegCountRow>& LegCountTable();
const std::vector<JobCountRow>& JobCountTable();
// The count of the kind; 0 when the table has no row for it.
int32_t LegCount(uint32_t kind);
int32_t JobCount(uint32_t kind);
const std::vector<AirlineWeightRow>& AirlineWeightClass();
// Both count tables back to their state at load (counts 0).
void Reset();

}  // namespace missiontables
