// Storing and counting jobs: AddMissions, InsertJobs, CountOpenMissions,
// CountOpenFBORoutes.
#include <ctime>
#include <string>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_generator.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kErrAddMissions = 1912201828u;
constexpr uint32_t kErrCountOpenMissions = 2001091441u;
constexpr uint32_t kErrCountOpenFBORoutes = 2007101130u;

constexpr size_t kBatchSize = 200;
constexpr int64_t kBatchPauseNs = 1'500'000'000;

constexpr double kPayFactors[] = {0.021, 0.015, 0.012, 0.008, 0.009, 0.018, 0.015, 0.014, 0.006, 0.004};

// Days an offer of the kind stays open; 0: the kind is not stored.
int DaysOpen(uint32_t kind)
{
    switch (kind) {
    case mission_type::CHARTER_AD_HOC:
    case mission_type::CHARTER_CARGO:
        return G_WRAPPER::GetDifficulty() == 3 ? 7 : 5;
    case mission_type::SKYDIVE:
    case mission_type::ROUNDTRIP:
    case mission_type::MISS_FERRY_JOB:
        return 2;
    case mission_type::PARACHUTE_HIGHJUMP:
    case mission_type::CHARTER_AD_HOC_VIP:
    case mission_type::CHARTER_CARGO_PHARMA:
    case mission_type::CHARTER_CARGO_PRIME:
    case mission_type::MISS_SEARCH_RESCUE_MAX:
        return 1;
    case mission_type::CUSTOM:
    case mission_type::CROP_DUSTING:
        return 5;
    default:
        return 0;
    }
}

// The time plus the days, each added on the local calendar.
XDateTime AddLocalDays(const XDateTime& from, int days)
{
    std::tm local = from.ToLocal();
    return XDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday + days, local.tm_hour, local.tm_min,
                     local.tm_sec);
}

// Column 0 of the first row as an unsigned number; 0 without a row or for NULL.
uint32_t FirstUInt(LocalDBData& db)
{
    if (!db.HasRow(0)) return 0;
    const DataCont value = db.GetValue(0, 0);
    return value.IsNull() ? 0 : value.GetUInt();
}

int32_t FirstInt(LocalDBData& db)
{
    if (!db.HasRow(0)) return 0;
    const DataCont value = db.GetValue(0, 0);
    return value.IsNull() ? 0 : value.GetInt();
}

uint32_t MaxOf(LocalDBData& db, const std::string& column, const char* table)
{
    db.DoSQL("SELECT MAX(" + column + ") FROM " + table, nullptr, false);
    return FirstUInt(db);
}

void RollbackQuietly(LocalDBData& db)
{
    try {
        if (db.InTransaction()) db.Rollback();
    } catch (...) {
    }
}

}  // namespace

int32_t MissionGenerator::InsertJobs(const AircraftData& cls, JobList& jobs)
{
    if (jobs.empty()) return 0;
    MarkNewMissions();
    return AddMissions(cls, jobs);
}

int32_t MissionGenerator::AddMissions(const AircraftData& cls, JobList& jobs)
{
    return RethrowStyle(kErrAddMissions, "AddMissions(...)", [&]() -> int32_t {
        LocalDBData db(GAME_DATA, true);
        const int32_t account = G_WRAPPER::GetActAccount();
        uint32_t lastStored = MaxOf(db, "mission_id", MissionTable());

        for (MissionData& job : jobs) {
            if (StopRequested()) break;
            if (job.kind == mission_type::MISS_SEARCH_RESCUE_MAX) {
                job.amount = global_get_random_double(250.0, 300.0);
            } else if (job.kind != mission_type::MISS_FERRY_JOB) {
                double amount = CalcMissionAmount(job, cls);
                const double factor = kPayFactors[global_get_random(0, 9)];
                amount = global_get_random(0, 1) == 0 ? amount + amount * factor : amount - amount * factor;
                job.amount = amount;
            }
        }

        const uint32_t total = static_cast<uint32_t>(jobs.size());
        size_t next = 0;  // jobs before it are stored or dropped
        uint32_t counted = 0;
        try {
            while (next < jobs.size()) {
                db.BeginTrans();
                // The ids continue from the table as it is inside this batch's
                // transaction: other connections may have written since.
                uint32_t missionId = MaxOf(db, "mission_id", MissionTable());
                uint32_t reqId = MaxOf(db, "req_id", RequirementTable());
                size_t stored = 0;
                while (next < jobs.size() && stored < kBatchSize) {
                    if (StopRequested()) break;
                    ++counted;
                    if (counted % 2 == 1 && MayPublish())
                        G_WRAPPER::SetSubProgress(counted, static_cast<double>(total - next));
                    const MissionData& job = jobs[next];
                    const uint32_t id = ++missionId;
                    const int days = DaysOpen(job.kind);
                    if (days > 0) {
                        WriteJob(db, job, cls, id, reqId, account, AddLocalDays(run_time, days));
                        lastStored = id;
                        ++stored;
                    }
                    ++next;
                }
                db.CommitTrans();
                if (StopRequested()) break;
                if (next < jobs.size()) zclock::PauseNs(kBatchPauseNs);
            }
        } catch (...) {
            RollbackQuietly(db);
            jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(next));
            throw;
        }
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(next));
        if (MayPublish()) G_WRAPPER::SetSubProgress(0.0, 0.0);
        return static_cast<int32_t>(lastStored);
    });
}

void MissionGenerator::WriteJob(LocalDBData& db, const MissionData& job, const AircraftData& cls, uint32_t missionId,
                                uint32_t& reqId, int32_t accountId, const XDateTime& dateTo)
{
    const bool ownFamily = job.miss_gen_type == 2 || job.miss_gen_type == 3;
    const uint32_t planeId =
        job.kind == mission_type::MISS_FERRY_JOB ? job.plane_id : static_cast<uint32_t>(cls.plane_id);
    DataContList row = MakeParamList({
        DataCont(missionId),
        DataCont(planeId),
        DataCont(cls.ap_type),
        DataCont(job.custom_id),
        DataCont(accountId),
        DataCont(job.fbo_id),
        DataCont(dateTo),
        DataCont(job.miss_type_id),
        DataCont(job.event_type),
        DataCont(job.passangers),
        DataCont(job.passangers_weight),
        DataCont(job.cargo_weight),
        DataCont(job.icao_from),
        DataCont(static_cast<double>(job.lat_from)),
        DataCont(static_cast<double>(job.lon_from)),
        DataCont(job.wayp_name),
        DataCont(static_cast<double>(job.wayp_lat)),
        DataCont(static_cast<double>(job.wayp_lon)),
        DataCont(job.icao_to),
        DataCont(static_cast<double>(job.lat_to)),
        DataCont(static_cast<double>(job.lon_to)),
        DataCont(job.distance),
        DataCont(1),
        DataCont(job.amount),
        DataCont(0),
        DataCont(0),
        DataCont(job.route_id),
        DataCont(0),
        DataCont(job.route_idx),
        DataCont(job.miss_gen_type),
        DataCont(cls.is_heli),
        DataCont(ownFamily ? 0 : aircraftclass::DistBracket(cls)),
        DataCont(ownFamily ? 0 : aircraftclass::WeightBracket(cls)),
        DataCont(job.fbo_id_to),
        DataCont(job.icao_id_from),
        DataCont(job.icao_id_to),
        DataCont(aircraftclass::IsVip(cls)),
    });
    db.DoSQL(std::string("INSERT INTO ") + MissionTable() +
                 " (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, miss_type_id, event_type, "
                 "passangers, passangers_weight, cargo_weight, icao_from, lat_from, lon_from, wayp_name, wayp_lat, "
                 "wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, flight_id, unit_idx, route_id, leg_id, "
                 "route_idx, miss_gen_type, is_heli, dist_bracket, weight_bracket, fbo_id_to, icao_id_from, "
                 "icao_id_to, is_vip)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             &row, false);

    for (const MissionRequirement& req : job.requirements) {
        const bool timed = req.req_type_id == 2;
        DataContList values = MakeParamList({DataCont(++reqId), DataCont(missionId), DataCont(req.req_type_id),
                                             DataCont(req.value)});
        if (timed) values.Add(DataCont(req.arrival_time));
        values.Add(DataCont(false));
        values.Add(DataCont(req.wayp_name));
        values.Add(DataCont(static_cast<double>(req.wayp_lat)));
        values.Add(DataCont(static_cast<double>(req.wayp_lon)));
        db.DoSQL(std::string("INSERT INTO ") + RequirementTable() +
                     " (req_id, mission_id, req_type_id, value, arrival_time, done, wayp_name, wayp_lat, wayp_lon) " +
                     (timed ? "VALUES (?,?,?,?,?,?,?,?,?)" : "VALUES (?,?,?,?,NULL,?,?,?,?)"),
                 &values, false);
    }
}

int32_t MissionGenerator::CountOpenMissions(uint32_t fboId, const AircraftData& cls, uint32_t routeFrom, int32_t kind)
{
    CountQuery query;
    query.kind = kind;
    query.fbo_id = fboId;
    query.route_from = static_cast<int32_t>(routeFrom);
    query.is_heli = cls.is_heli;
    query.dist_bracket = aircraftclass::DistBracket(cls);
    query.weight_bracket = aircraftclass::WeightBracket(cls);
    // The count query has no VIP flag: a VIP class shares the counts of the
    // regular class with its brackets.
    return CountOpenMissions(query);
}

int32_t MissionGenerator::CountOpenMissions(CountQuery& query)
{
    return RethrowStyle(kErrCountOpenMissions, "CountOpenMissions(...)", [&]() -> int32_t {
        for (const CountQuery& cached : count_cache) {
            if (cached.kind == query.kind && cached.fbo_id == query.fbo_id && cached.route_from == query.route_from &&
                cached.is_heli == query.is_heli && cached.dist_bracket == query.dist_bracket &&
                cached.weight_bracket == query.weight_bracket) {
                query.count = cached.count;
                return cached.count;
            }
        }

        const DataCont account(G_WRAPPER::GetActAccount());
        const std::string table = MissionTable();
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        if (query.kind == mission_type::MISS_SEARCH_RESCUE_MAX) {
            params = MakeParamList({DataCont(query.fbo_id), DataCont(mission_type::MISS_SEARCH_RESCUE_MAX),
                                    account, DataCont(2), DataCont(query.is_heli), DataCont(1)});
            db.DoSQL("SELECT COUNT(*) FROM " + table +
                         " WHERE fbo_id = ? AND miss_type_id = ? AND account_id = ? AND status <= ? AND is_heli = ? "
                         "AND miss_gen_type = ? ",
                     &params, false);
        } else if (query.kind == mission_type::MISS_FERRY_JOB) {
            params = MakeParamList({DataCont(query.fbo_id), DataCont(mission_type::MISS_FERRY_JOB), account,
                                    DataCont(2), DataCont(1)});
            db.DoSQL("SELECT COUNT(*) FROM " + table +
                         " WHERE fbo_id = ? AND miss_type_id = ? AND account_id = ? AND status <= ? AND "
                         "miss_gen_type = ? ",
                     &params, false);
        } else if (query.kind == 0 && query.route_from > 0) {
            std::vector<FBOListEntry> fbos;
            G_WRAPPER::GetFBOList(fbos, false, false);
            uint32_t icaoId = 0;
            for (const FBOListEntry& fbo : fbos)
                if (fbo.fbo_id == query.fbo_id) icaoId = fbo.icao_id;
            if (icaoId == 0) {
                query.count = 0;
                return 0;
            }
            params = MakeParamList({DataCont(query.fbo_id), DataCont(query.dist_bracket),
                                    DataCont(query.weight_bracket), DataCont(query.is_heli), account, DataCont(2),
                                    DataCont(1), DataCont(icaoId)});
            std::string range;
            if (query.route_from == 6000) {
                range = "AND route_idx >= ? AND route_idx < ? ";
                params.Add(DataCont(6000));
                params.Add(DataCont(10000));
            } else if (query.route_from == 10000) {
                range = "AND route_idx >= ? ";
                params.Add(DataCont(10000));
            }
            db.DoSQL("SELECT COUNT(*) FROM (SELECT mission_id FROM " + table +
                         " WHERE fbo_id = ? AND dist_bracket = ? AND weight_bracket = ? AND is_heli = ? AND "
                         "account_id = ? AND status <= ? AND miss_gen_type = ? AND icao_id_from = ? " +
                         range +
                         "GROUP BY fbo_id, dist_bracket, weight_bracket, miss_gen_type, is_heli, is_vip, route_idx "
                         ") AS tmp_table ",
                     &params, false);
        } else if (query.route_from == 0 && query.fbo_id != 0 && query.kind != 0) {
            const std::string reqTable = RequirementTable();
            params = MakeParamList({DataCont(query.fbo_id), DataCont(query.kind), DataCont(query.dist_bracket),
                                    DataCont(query.weight_bracket), DataCont(query.is_heli), account, DataCont(2),
                                    DataCont(3000), DataCont(1)});
            db.DoSQL("SELECT COUNT(*) FROM (SELECT * FROM " + table + " LEFT OUTER JOIN " + reqTable + " ON " +
                         table + ".mission_id = " + reqTable +
                         ".mission_id WHERE fbo_id = ? AND miss_type_id = ? AND dist_bracket = ? AND weight_bracket "
                         "= ? AND is_heli = ? AND account_id = ? AND status <= ? AND route_idx < ? AND miss_gen_type "
                         "= ? AND req_type_id = 6 GROUP BY fbo_id, miss_type_id, dist_bracket, weight_bracket, "
                         "miss_gen_type, is_heli, is_vip, icao_from, icao_to, " +
                         reqTable + ".wayp_lat, " + reqTable + ".wayp_lon ) AS tmp_table ",
                     &params, false);
        } else {
            query.count = 0;
            return 0;
        }
        query.count = FirstInt(db);
        count_cache.push_back(query);
        return query.count;
    });
}

int32_t MissionGenerator::CountOpenFBORoutes(const AircraftData& cls, uint32_t fboFrom, uint32_t fboTo)
{
    return RethrowStyle(kErrCountOpenFBORoutes, "CountOpenFBORoutes(...)", [&]() -> int32_t {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList(
            {DataCont(3000), DataCont(6000), DataCont(20), DataCont(fboFrom), DataCont(fboTo), DataCont(1),
             DataCont(G_WRAPPER::GetActAccount()), DataCont(aircraftclass::DistBracket(cls)),
             DataCont(aircraftclass::WeightBracket(cls)), DataCont(cls.is_heli), DataCont(aircraftclass::IsVip(cls))});
        db.DoSQL(std::string("SELECT COUNT(*) FROM (SELECT COUNT(*) FROM ") + MissionTable() +
                     " WHERE route_idx >= ? AND route_idx < ? AND status < ? AND fbo_id = ? AND fbo_id_to = ? AND "
                     "miss_gen_type = ? AND account_id = ? AND dist_bracket = ? AND weight_bracket = ? AND is_heli = "
                     "? AND is_vip = ? GROUP BY route_idx  )",
                 &params, false);
        return FirstInt(db);
    });
}
