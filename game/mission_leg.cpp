#include "game/mission_leg.h"

#include <algorithm>
#include <utility>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "database/local_db_data.h"
#include "game/mission_queries.h"

namespace {

constexpr uint32_t kReqMaxTime = 2;
constexpr uint32_t kReqMinTime = 3;
constexpr uint32_t kReqWaypoint = 6;

// Waypoints are stored in single precision.
double Single(double value) { return static_cast<double>(static_cast<float>(value)); }

bool SameEntry(const LegRequirement& a, const LegRequirement& b)
{
    return a.req_type_id == b.req_type_id && a.wayp_name == b.wayp_name && a.min_time == b.min_time &&
           a.max_time == b.max_time;
}

}  // namespace

void AppendLegRequirements(LocalDBData& db, const DataCont& missionId, MissionLeg& leg)
{
    DataContList params = MakeParamList({missionId});
    mission_queries::MissionRequirements(db, &params);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        LegRequirement req;
        req.req_type_id = static_cast<uint32_t>(db.GetValue(0, r).AsDouble());
        if (req.req_type_id == kReqWaypoint) {
            req.is_waypoint = true;
            req.wayp_name = db.GetValue(1, r).GetString();
            req.wayp_lat = Single(db.GetValue(2, r).AsDouble());
            req.wayp_lon = Single(db.GetValue(3, r).AsDouble());
            leg.overflight = true;
        } else if (req.req_type_id == kReqMinTime) {
            req.min_time = db.GetValue(4, r).AsDouble();
        } else if (req.req_type_id == kReqMaxTime) {
            req.max_time = db.GetValue(4, r).AsDouble();
        }
        const bool known = std::any_of(leg.requirements.begin(), leg.requirements.end(),
                                       [&](const LegRequirement& e) { return SameEntry(e, req); });
        if (!known) {
            leg.requirements.push_back(std::move(req));
        }
    }
}
