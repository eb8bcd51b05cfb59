#include "game/aircraft_classes.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/job.h"
#include "core/language.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/pilot_levels.h"
#include "game/thread_locks.h"

namespace {

// clang-format off
const std::vector<WeightBracketRow> kWeightBrackets = {
    {1, 0, 7000, 7, 250.0, 600.0},
    {2, 7000, 17000, 7, 250.0, 600.0},
    {3, 17000, 40000, 10, 300.0, 600.0},
    {4, 40000, 80000, 15, 350.0, 600.0},
    {5, 80000, 135000, 30, 250.0, 600.0},
    {6, 135000, 560000, 30, 250.0, 600.0},
    {7, 560000, 999999, 30, 250.0, 600.0},
};
// clang-format on

// Seat rates per bracket; the values are single-precision constants.
struct SeatRateRow {
    float from;
    float to;
    float fixed;
    float vipFrom;
    float vipTo;
};
const SeatRateRow kSeatRates[] = {
    {118.1f, 130.0f, 130.0f, 250.1f, 340.3f},   // 1
    {125.1f, 135.0f, 135.0f, 250.1f, 340.3f},   // 2
    {120.1f, 130.0f, 130.0f, 510.1f, 750.3f},   // 3
    {95.3f, 115.0f, 115.0f, 890.1f, 1040.3f},   // 4
    {90.0f, 110.25f, 110.25f, 420.1f, 510.3f},  // 5
    {85.3f, 95.25f, 95.25f, 1150.1f, 1310.3f},  // 6
    {70.3f, 85.25f, 85.25f, 1150.1f, 1310.3f},  // 7
};

// Cargo price factors per bracket.
struct CostFactorRow {
    double from;
    double to;
    double fixed;
};
const CostFactorRow kCostFactors[] = {
    {1.7, 2.0, 1.8},    // 1
    {1.7, 2.0, 1.8},    // 2
    {1.1, 1.35, 1.15},  // 3
    {0.85, 0.99, 0.9},  // 4
    {0.72, 0.89, 0.8},  // 5
    {0.7, 0.85, 0.75},  // 6
    {0.65, 0.75, 0.7},  // 7
};

constexpr SpeedBrackets kFixedSpeedBrackets = {
    {{1, 0.0, 130.0}, {2, 130.0, 180.0}, {3, 180.0, 1000.0}, {0, 0.0, 0.0}}};

// The three caches, filled by whichever thread asks first. A reset or
// ClearLegitCache moves an epoch on (no lock needed); a cache filled under
// an older epoch counts as empty, and a fill started before the move is
// not stored.
struct ClassesState {
    std::mutex mutex;
    std::atomic<uint64_t> speed_epoch{1};
    std::atomic<uint64_t> legit_epoch{1};
    SpeedBrackets speed{{{1, 0.0, 0.0}, {2, 0.0, 0.0}, {3, 0.0, 0.0}, {0, 0.0, 0.0}}};
    uint64_t speed_filled = 0;
    std::vector<int32_t> ranges;
    uint64_t ranges_filled = 0;
    std::vector<int32_t> weights;
    uint64_t weights_filled = 0;
};

ClassesState g_classes;

// The running cache fills, touched only by the thread that starts them.
std::vector<Job<bool>> g_refills;

// Takes the finished fills (all: waits for every one).
void JoinRefills(bool all) {
    for (auto it = g_refills.begin(); it != g_refills.end();) {
        if (all) it->Wait();
        if (it->Take()) {
            it = g_refills.erase(it);
        } else {
            ++it;
        }
    }
}

// The simulator thread never waits for the cache: when a worker holds it,
// the caller works as if it were empty.
std::unique_lock<std::mutex> LockCache() { return LockUnlessSimulatorWaits(g_classes.mutex); }

bool IsVipRecord(const AircraftData& rec) {
    return G_WRAPPER::IsVipAircraft(rec.max_weight, rec.max_seats, rec.cruise_speed);
}

// Reads the cached list filled under the current epoch; false when empty.
bool ReadLegit(const std::vector<int32_t>& cache, const uint64_t& filled, uint64_t epoch,
               std::vector<int32_t>& out) {
    auto lock = LockCache();
    if (!lock.owns_lock() || filled != epoch || cache.empty()) return false;
    out = cache;
    return true;
}

void StoreLegit(std::vector<int32_t>& cache, uint64_t& filled, uint64_t epoch,
                const std::vector<int32_t>& list) {
    auto lock = LockCache();
    if (!lock.owns_lock() || g_classes.legit_epoch.load() != epoch) return;
    cache = list;
    filled = epoch;
}

SpeedBrackets BuildSpeedBrackets() {
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT MIN(cruise_speed), MAX(cruise_speed) FROM ts_planes WHERE gesperrt = 0 AND ignore = 0 ");
    const double lo = db.GetValue(0u, 0).GetDouble();
    const double hi = db.GetValue(1u, 0).GetDouble();
    const double mid = lo + (hi - lo) * 0.5;
    if (lo > 0.0 && hi > lo && mid != lo && mid != hi)
        return {{{1, 0.0, lo}, {2, lo, mid}, {3, mid, 1000.0}, {0, 0.0, 0.0}}};
    return kFixedSpeedBrackets;
}

}  // namespace

const std::vector<WeightBracketRow>& WeightBrackets() { return kWeightBrackets; }

namespace G_WRAPPER {

int32_t FindWeightBracket(double weight) {
    for (const WeightBracketRow& row : kWeightBrackets)
        if (row.lower < weight && weight <= row.upper) return row.bracket;
    return 0;
}

bool IsVipAircraft(double weight, int32_t seats, double cruise) {
    const int32_t bracket = FindWeightBracket(weight);
    if (bracket == 0) return false;
    const WeightBracketRow& row = kWeightBrackets[static_cast<size_t>(bracket - 1)];
    return seats <= static_cast<int32_t>(row.vipSeats) && row.vipCruiseAbove < cruise &&
           cruise <= row.vipCruiseUpTo;
}

void GetVipLimits(double maxWeight, uint32_t& seatLimit, double& cruiseMin, double& cruiseMax) {
    for (const WeightBracketRow& row : kWeightBrackets) {
        if (row.lower < maxWeight && maxWeight <= row.upper) {
            seatLimit = row.vipSeats;
            cruiseMin = row.vipCruiseAbove;
            cruiseMax = row.vipCruiseUpTo;
        }
    }
}

double GetClassCostFactor(const AircraftData& rec, bool random) {
    if (rec.weight_class < 1 || rec.weight_class > 7) return 0.0;
    const CostFactorRow& row = kCostFactors[rec.weight_class - 1];
    const double value = random ? global_get_random_double(row.from, row.to) : row.fixed;
    return IsVipRecord(rec) ? value * 0.8 : value;
}

double GetSeatRate(const AircraftData& rec, bool random) {
    const int32_t bracket = FindWeightBracket(rec.max_weight);
    if (bracket == 0) return 0.0;
    const SeatRateRow& row = kSeatRates[bracket - 1];
    if (IsVipRecord(rec)) return global_get_random_double(row.vipFrom, row.vipTo);
    return random ? global_get_random_double(row.from, row.to) : static_cast<double>(row.fixed);
}

double CalcEngineValue(const AircraftData& rec) {
    if (rec.max_fuel <= 0.0f || rec.engine_type < 10 || rec.engine_type > 12) return 0.0;
    if (rec.engine_type == 12)
        return global_lbs_to_kg(rec.max_thrust * rec.sfc_jet) * static_cast<double>(0.28f) * rec.engine_cnt;
    return global_lbs_to_kg(rec.prop_hp * rec.sfc_prop) * static_cast<double>(0.66f) * rec.engine_cnt;
}

int32_t CalcMaxSeats(const AircraftData& rec) {
    const double w = rec.max_weight;
    const bool jet = rec.engine_type == 12;
    const bool single = rec.engine_cnt == 1;
    if (rec.aircr_icao == "CL60" && rec.plane_name == "Challenger 650") return 13;
    if (rec.max_speed > 650.0f) return 2;
    if (w <= 472.5) return 1;
    if (w <= 2000.0) return single && w < 1150.0 ? 2 : 4;
    if (w <= 5700.0) {
        if (single) {
            if (w < 3000.0) {
                if (rec.is_heli || jet) return 6;
                return rec.max_payload > 800.0f ? 8 : 4;
            }
            if (jet) return 8;
            return rec.max_payload > 1000.0f ? 10 : 6;
        }
        if (w < 3000.0) {
            if (rec.is_heli) return 6;
            return rec.max_payload > 800.0f ? 8 : 6;
        }
        return jet ? 6 : 8;
    }
    if (w <= 14000.0) {
        if (w < 9000.0) return rec.is_heli ? 10 : 8;
        if (w < 12000.0) return rec.is_heli ? 12 : jet ? 10 : 15;
        return 30;
    }
    if (w <= 20000.0) {
        if (jet) return 15;
        if (w < 16000.0) return 30;
        if (w < 19000.0) return 50;
        return 0;
    }
    static const struct {
        double upper;
        int32_t seats;
    } kBands[] = {{25000, 66},   {35000, 86},   {50000, 100},  {60000, 110},  {80000, 140}, {100000, 162},
                  {125000, 190}, {180000, 220}, {200000, 269}, {250000, 350}, {300000, 385}};
    for (const auto& band : kBands)
        if (w <= band.upper) return band.seats;
    if (w > 300000.0) return 450;
    return 0;  // not a number
}

double CalcFlightTime(const AircraftData& rec, double distanceKm) {
    const double s = rec.cruise_speed;
    float factor = 1.15f;
    if (s < 100.0)
        factor = 0.7f;
    else if (s < 150.0)
        factor = 0.75f;
    else if (s < 250.0)
        factor = 0.85f;
    else if (s < 300.0)
        factor = 0.9f;
    if (distanceKm <= 0.1) return static_cast<double>(0.3f);
    double v = s * static_cast<double>(factor);
    v = v - v * 0.15;
    v = global_nm_to_km(v);
    return distanceKm / v * 60.0;
}

double CalcFlightTimeBetween(const AircraftData& rec, double lat1, double lon1, double lat2, double lon2) {
    return CalcFlightTime(rec, global_get_distance(lat1, lon1, lat2, lon2));
}

double CalcFlightTimeIcao(const AircraftData& rec, XString icaoFrom, XString icaoTo) {
    airport_location from;
    airport_location to;
    GetIcaoData(icaoFrom, from, false, false);
    GetIcaoData(icaoTo, to, false, false);
    return CalcFlightTimeBetween(rec, from.latitude, from.longitude, to.latitude, to.longitude);
}

double CalcFlightDistance(const AircraftData& rec, double minutes) {
    return CalcSpeedDistance(rec.cruise_speed, minutes);
}

double CalcSpeedDistance(double cruiseKt, double minutes) {
    const double s = cruiseKt;
    float factor = 1.2f;
    if (s < 120.0)
        factor = 0.65f;
    else if (s < 160.0)
        factor = 0.75f;
    else if (s < 250.0)
        factor = 0.85f;
    else if (s < 300.0)
        factor = 0.95f;
    const double m = minutes <= 0.0 ? 3.0 : minutes;
    return s * static_cast<double>(factor) * 1.852 * m / 60.0;
}

void GetSpeedBracket(SpeedBrackets& out, uint32_t) {
    try {
        const uint64_t epoch = g_classes.speed_epoch.load();
        {
            auto lock = LockCache();
            if (lock.owns_lock() && g_classes.speed_filled == epoch && g_classes.speed[0].upper != 0.0) {
                out = g_classes.speed;
                return;
            }
        }
        const SpeedBrackets built = BuildSpeedBrackets();
        {
            auto lock = LockCache();
            if (lock.owns_lock() && g_classes.speed_epoch.load() == epoch) {
                g_classes.speed = built;
                g_classes.speed_filled = epoch;
            }
        }
        out = built;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2209110033u, global_get_text(1) + "GetRangeBracket(...)");
    }
}

void ResetSpeedBrackets() { g_classes.speed_epoch.fetch_add(1); }

int32_t GetMaxWeightBracket() {
    int32_t best = 0;
    try {
        const int32_t level = std::max(GetPilotLevel(true, false), GetPilotLevel(false, false));
        LocalDBData db(GAME_DATA, true);
        for (const WeightBracketRow& row : kWeightBrackets) {
            DataContList params;
            params.Add(DataCont(level));
            params.Add(DataCont(row.lower));
            params.Add(DataCont(row.upper));
            if (db.DoSQL("SELECT plane_id FROM ts_planes WHERE cruise_speed > 0 AND gesperrt = 0 AND ignore "
                         "= 0 AND "
                         "ap_type <= ? AND max_weight > ? AND max_weight <= ? LIMIT 1 ",
                         &params) > 0 &&
                row.bracket > best)
                best = row.bracket;
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2105180016u, global_get_text(1) + "GetFuelPrice(...)");
    }
    return std::max(best, 2);
}

int32_t GetMaxMissionWeightBracket() {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(2));
        mission_queries::HighestWeightBracketBelowStatus(db, &params);
        return db.GetValue(0u, 0).GetInt();
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2103280023u, global_get_text(1) + "GetMaxMissionWeightBracket(...)");
    }
    return 0;
}

namespace {

void ReadLegitRanges(const AircraftData& current, std::vector<int32_t>& out) {
    try {
        const uint64_t epoch = g_classes.legit_epoch.load();
        if (ReadLegit(g_classes.ranges, g_classes.ranges_filled, epoch, out)) return;
        out.clear();
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(current.is_heli));
        params.Add(DataCont(0));
        params.Add(DataCont(FindWeightBracket(current.max_weight)));
        const int32_t rows = mission_queries::DistanceBracketsAbove(db, &params);
        for (int32_t i = 0; i < rows; ++i) out.push_back(db.GetValue(0u, i).GetInt());
        StoreLegit(g_classes.ranges, g_classes.ranges_filled, epoch, out);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2010102101u, global_get_text(1) + "GetLegitRanges(...)");
    }
}

void ReadLegitWeights(const AircraftData& current, std::vector<int32_t>& out) {
    try {
        const bool heli = current.is_heli;
        const uint64_t epoch = g_classes.legit_epoch.load();
        if (ReadLegit(g_classes.weights, g_classes.weights_filled, epoch, out)) return;
        // The level may read the account's hours: only for a fill.
        const int32_t level = G_WRAPPER::GetPilotLevel(heli, true);
        out.clear();
        LocalDBData db(GAME_DATA, true);
        for (const WeightBracketRow& row : kWeightBrackets) {
            DataContList params;
            params.Add(DataCont(level));
            params.Add(DataCont(600000.0));
            params.Add(DataCont(row.lower));
            params.Add(DataCont(row.upper));
            params.Add(DataCont(heli));
            const int32_t rows = db.DoSQL(
                "SELECT AVG(cruise_speed), MIN(max_seats), MAX(max_seats), MIN(max_payload), "
                "MAX(max_payload), "
                "is_heli, AVG(max_fuel), AVG(max_weight) FROM ts_planes WHERE cruise_speed > 0 AND gesperrt "
                "= 0 AND "
                "ignore = 0 AND ap_type <= ? AND max_weight <= ? AND max_weight BETWEEN ? AND ? AND is_heli "
                "= ? ",
                &params);
            for (int32_t i = 0; i < rows; ++i)
                if (!db.GetValue(0u, i).IsNull()) out.push_back(row.bracket);
        }
        StoreLegit(g_classes.weights, g_classes.weights_filled, epoch, out);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2010161246u, global_get_text(1) + "GetLegitWeights(...)");
    }
}

// Fills both lists for the given aircraft; a failure is logged.
void FillLegit(const AircraftData& current) {
    try {
        std::vector<int32_t> list;
        ReadLegitRanges(current, list);
        ReadLegitWeights(current, list);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2010161247u, global_get_text(1) + "RefillLegitCache(...)");
    }
}

}  // namespace

void GetLegitRanges(std::vector<int32_t>& out) { ReadLegitRanges(GetActAirplane(), out); }

void GetLegitWeights(std::vector<int32_t>& out) { ReadLegitWeights(GetActAirplane(), out); }

void ClearLegitCache() { g_classes.legit_epoch.fetch_add(1); }

void RefillLegitCache(const AircraftData& current) { FillLegit(current); }

void StartLegitCacheRefill() {
    JoinRefills(false);
    // The aircraft is taken here: the record belongs to this thread.
    g_refills.emplace_back().Start([current = GetActAirplane()](const JobStop&) {
        FillLegit(current);
        return true;
    });
}

bool LegitCacheRefilling() {
    for (const Job<bool>& r : g_refills)
        if (r.Running()) return true;
    return false;
}

void ResetAircraftClassesState() {
    JoinRefills(true);
    ResetSpeedBrackets();
    ClearLegitCache();
}

}  // namespace G_WRAPPER

namespace {
// Pristine while every cache is stale: none filled since the last reset.
void classes_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_classes.mutex);
    if (g_classes.speed_filled == g_classes.speed_epoch) dirty.emplace_back("speed brackets");
    const uint64_t legit = g_classes.legit_epoch;
    if (g_classes.ranges_filled == legit || g_classes.weights_filled == legit) dirty.emplace_back("class caches");
    if (!g_refills.empty()) dirty.emplace_back("class cache fills");
}
}  // namespace
ZL_REGISTER_RESET("aircraft classes", ResetLayer::Game, G_WRAPPER::ResetAircraftClassesState, classes_dirty)
