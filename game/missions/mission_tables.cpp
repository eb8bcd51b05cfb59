#include "core/reset_registry.h"
#include "game/missions/mission_records.h"

namespace missiontables {
namespace {

constexpr int32_t kFollowsBracket = 988;

std::vector<LegCountRow> InitialLegCounts()
{
    std::vector<LegCountRow> rows;
    for (uint32_t kind = 1; kind <= 14; ++kind) {
        const int32_t cls = kind == 1 ? kFollowsBracket : (kind == 6 || kind == 10) ? 999 : 1;
        rows.push_back({kind, 0, cls});
    }
    return rows;
}

std::vector<JobCountRow> InitialJobCounts()
{
    return {{mission_type::SKYDIVE, 0},
            {mission_type::PARACHUTE_HIGHJUMP, 0},
            {mission_type::ROUNDTRIP, 0},
            {mission_type::AIRLINE_AD_HOC, 0},
            {mission_type::MISS_SEARCH_RESCUE_MAX, 0},
            {mission_type::MISS_FERRY_JOB, 0}};
}

// The two count tables of the running pass.
struct TableState {
    std::vector<LegCountRow> legs = InitialLegCounts();
    std::vector<JobCountRow> jobs = InitialJobCounts();
};

TableState g_tables;

}  // namespace

void Recompute(int32_t bracket)
{
    int32_t legs = 4;
    if (bracket <= 1)
        legs = 1;
    else if (bracket <= 3)
        legs = 2;
    else if (bracket <= 5)
        legs = 3;
    for (LegCountRow& row : g_tables.legs)
        row.count = row.cls == kFollowsBracket ? legs : 1;

    const int32_t offset = bracket <= 1 ? 0 : bracket <= 3 ? 1 : 2;
    for (JobCountRow& row : g_tables.jobs) {
        switch (row.kind) {
        case mission_type::SKYDIVE:
        case mission_type::PARACHUTE_HIGHJUMP:
        case mission_type::ROUNDTRIP:
            row.count = 3 + offset;
            break;
        case mission_type::MISS_SEARCH_RESCUE_MAX:
            row.count = 4 + offset;
            break;
        case mission_type::MISS_FERRY_JOB:
            row.count = 6 + offset;
            break;
        default:
            break;  // AIRLINE_AD_HOC keeps its count
        }
    }
}

const std::vector<LegCountRow>& LegCountTable() { return g_tables.legs; }
const std::vector<JobCountRow>& JobCountTable() { return g_tables.jobs; }

int32_t LegCount(uint32_t kind)
{
    for (const LegCountRow& row : g_tables.legs)
        if (row.kind == kind) return row.count;
    return 0;
}

int32_t JobCount(uint32_t kind)
{
    for (const JobCountRow& row : g_tables.jobs)
        if (row.kind == kind) return row.count;
    return 0;
}

const std::vector<AirlineWeightRow>& AirlineWeightClass()
{
    static const std::vector<AirlineWeightRow> rows = {
        {1, 10000.0, 50000.0}, {2, 50000.0, 120000.0}, {3, 120000.0, 250000.0}, {4, 250000.0, 999000.0}};
    return rows;
}

void Reset() { g_tables = TableState(); }

}  // namespace missiontables

namespace {
void tables_dirty(std::vector<std::string>& dirty) {
    const missiontables::TableState fresh;
    auto same_legs = [](const LegCountRow& a, const LegCountRow& b) {
        return a.kind == b.kind && a.count == b.count && a.cls == b.cls;
    };
    auto same_jobs = [](const JobCountRow& a, const JobCountRow& b) { return a.kind == b.kind && a.count == b.count; };
    if (!std::equal(missiontables::g_tables.legs.begin(), missiontables::g_tables.legs.end(), fresh.legs.begin(), fresh.legs.end(), same_legs) ||
        !std::equal(missiontables::g_tables.jobs.begin(), missiontables::g_tables.jobs.end(), fresh.jobs.begin(), fresh.jobs.end(), same_jobs))
        dirty.emplace_back("count tables");
}
}  // namespace
ZL_REGISTER_RESET("mission tables", ResetLayer::GameParts, missiontables::Reset, tables_dirty)
