// Job attributes of the mission generator.
#include "game/missions/queries/job_attributes.h"

#include <algorithm>
#include <array>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/aircraft_classes.h"
#include "game/airport_fees.h"
#include "game/mission_queries.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/mission_generator.h"
#include "game/pilot_levels.h"

namespace missionquery {

namespace {

constexpr uint32_t kErrGetMissionType = 2001082013u;
constexpr uint32_t kErrGetMissionTypeID = 2001082025u;
constexpr uint32_t kErrGetCharterType = 2001092056u;
constexpr uint32_t kErrGetParachuteType = 2001092057u;
constexpr uint32_t kErrGetCargoWeight = 20010921u;
constexpr uint32_t kErrGetRequirement = 1912282206u;
constexpr uint32_t kErrGetAirportFees = 2007252259u;

constexpr std::array<int32_t, 8> kLuggage = {2, 5, 8, 10, 12, 14, 16, 20};
constexpr std::array<int32_t, 9> kBodyWeight = {45, 47, 58, 54, 56, 70, 85, 68, 81};
constexpr std::array<int32_t, 8> kPharmaUpTo200 = {45, 50, 55, 60, 70, 75, 80, 90};
constexpr std::array<int32_t, 8> kPharmaUpTo500 = {50, 65, 75, 90, 100, 120, 150, 190};
constexpr std::array<int32_t, 9> kPharmaUpTo1000 = {90, 95, 100, 110, 120, 130, 140, 150, 185};
constexpr std::array<int32_t, 10> kPharmaAbove1000 = {150, 250, 280, 290, 310, 320, 420, 430, 440, 485};
constexpr std::array<float, 10> kCargoVariation = {0.11f, 0.10f, 0.13f, 0.14f, 0.16f,
                                                   0.18f, 0.17f, 0.09f, 0.08f, 0.07f};
constexpr std::array<int32_t, 4> kMinTimeValues = {10, 15, 20, 0};

template <class T, size_t N>
T Draw(const std::array<T, N>& table) {
    return table[static_cast<size_t>(global_get_random(0, static_cast<int>(N) - 1))];
}

// Requirement type 5: the altitude a job may climb to over the origin.
double AltitudeValue(MissionGenerator& gen, int32_t missTypeId, double value, double elevation,
                     const AircraftData& cls) {
    if (cls.engine_cnt < 2 && cls.engine_type < 11)
        return 8500.0 + elevation <= 9500.0 ? 8500.0 : 8500.0 - elevation;
    const int32_t kind = GetMissionType(gen, missTypeId);
    if (kind == mission_type::SKYDIVE) return value + elevation <= 13500.0 ? value : value - elevation;
    if (kind == mission_type::PARACHUTE_HIGHJUMP)
        return value + elevation <= 18000.0 ? value : value - elevation;
    return value;
}

}  // namespace

int32_t GetMissionType(MissionGenerator& gen, int32_t missTypeId) {
    return RethrowStyle(kErrGetMissionType, "GetMissionType(...)", [&] {
        for (const auto& entry : gen.kind_cache)
            if (entry.second == missTypeId) return entry.first;
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(missTypeId)});
        mission_queries::MissionTypeClass(db, &params);
        if (!db.HasRow(0)) return 0;
        const int32_t kind = static_cast<int32_t>(db.GetValue(0, 0).AsDouble());
        gen.kind_cache.emplace_back(kind, missTypeId);
        return kind;
    });
}

int32_t GetMissionTypeID(MissionGenerator& gen, int32_t kind) {
    return RethrowStyle(kErrGetMissionTypeID, "GetMissionTypeID(...)", [&] {
        if (kind < 1) return 0;
        for (const auto& entry : gen.kind_cache)
            if (entry.first == kind) return entry.second;
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(kind)});
        db.DoSQL("SELECT miss_type_id FROM ts_mission_type WHERE miss_type = ? ", &params, false);
        if (!db.HasRow(0)) return 0;
        const int32_t id = static_cast<int32_t>(db.GetValue(0, 0).AsDouble());
        gen.kind_cache.emplace_back(kind, id);
        return id;
    });
}

int32_t SpecialKindOdds(double r) {
    if (r > 4.8) return 35;
    if (r > 4.7) return 55;
    if (r > 4.6) return 62;
    if (r > 4.4) return 65;
    if (r > 4.2) return 70;
    if (r > 4.0) return 75;
    if (r > 3.5) return 80;
    if (r > 3.0) return 85;
    if (r > 2.0) return 90;
    if (r > 1.0) return 95;
    return 100;
}

int32_t GetCharterType(MissionGenerator& gen, uint32_t wanted, const FBOData& fbo, uint32_t& kind,
                       bool allowSpecial) {
    return RethrowStyle(kErrGetCharterType, "GetCharterType(...)", [&] {
        if (fbo.kinds.empty()) return 0;
        kind = 0;
        if (allowSpecial) {
            if (!gen.ratings_loaded) {
                G_WRAPPER::GetRatings(&gen.pilot_rating, &gen.contract_rating);
                gen.ratings_loaded = true;
            }
            const int32_t odds = SpecialKindOdds(gen.pilot_rating);
            if (global_get_random(1, odds) == global_get_random(1, odds)) {
                if (wanted == mission_type::CHARTER_AD_HOC &&
                    MissionGenerator::ContainsKind(fbo.kinds, mission_type::CHARTER_AD_HOC)) {
                    kind = gen.vip_done ? mission_type::CHARTER_AD_HOC : mission_type::CHARTER_AD_HOC_VIP;
                } else if (wanted == mission_type::CHARTER_CARGO &&
                           MissionGenerator::ContainsKind(fbo.kinds, mission_type::CHARTER_CARGO)) {
                    if (global_get_random(1, 2) == 1)
                        kind = gen.pharma_done ? mission_type::CHARTER_CARGO
                                               : mission_type::CHARTER_CARGO_PHARMA;
                    else
                        kind =
                            gen.prime_done ? mission_type::CHARTER_CARGO : mission_type::CHARTER_CARGO_PRIME;
                }
                return kind != 0 ? GetMissionTypeID(gen, static_cast<int32_t>(kind)) : 0;
            }
        }
        if ((wanted == mission_type::CHARTER_AD_HOC || wanted == mission_type::CHARTER_CARGO) &&
            MissionGenerator::ContainsKind(fbo.kinds, wanted))
            kind = wanted;
        return kind != 0 ? GetMissionTypeID(gen, static_cast<int32_t>(kind)) : 0;
    });
}

int32_t GetParachuteType(MissionGenerator& gen, uint32_t& kind, const AircraftData& aircraft) {
    return RethrowStyle(kErrGetParachuteType, "GetParachuteType(...)", [&] {
        kind = global_get_random(1, 2) == 1 ? mission_type::SKYDIVE : mission_type::PARACHUTE_HIGHJUMP;
        if (kind == mission_type::PARACHUTE_HIGHJUMP &&
            !(aircraft.engine_cnt >= 2 && aircraft.engine_type >= 11))
            kind = mission_type::SKYDIVE;
        return GetMissionTypeID(gen, static_cast<int32_t>(kind));
    });
}

int32_t GetJobCount(uint32_t kind, const AircraftData& cls) {
    int32_t n = 0;
    switch (kind) {
        case mission_type::CHARTER_AD_HOC:
        case mission_type::SKYDIVE:
        case mission_type::ROUNDTRIP:
            n = std::max(aircraftclass::MaxSeats(cls) - 1, 1) /
                    std::max(aircraftclass::MinSeats(cls) - 1, 1) +
                1;
            break;
        case mission_type::CHARTER_CARGO:
            n = aircraftclass::MinPayload(cls) > 0.0f ? global_get_random(10, 15) : global_get_random(4, 5);
            break;
        case mission_type::CHARTER_AD_HOC_VIP:
        case mission_type::CHARTER_CARGO_PHARMA:
        case mission_type::CHARTER_CARGO_PRIME:
            n = global_get_random(1, 2);
            break;
        default:
            n = 0;
            break;
    }
    const int32_t m = n + static_cast<int32_t>(n * 0.25);
    return global_get_random(m, m + 3);
}

int32_t GetPassengerCount(MissionGenerator& gen, int32_t missTypeId, const AircraftData& cls, int32_t jobs) {
    const int32_t kind = GetMissionType(gen, missTypeId);
    if (kind == mission_type::CHARTER_AD_HOC || kind == mission_type::SKYDIVE ||
        kind == mission_type::PARACHUTE_HIGHJUMP || kind == mission_type::ROUNDTRIP) {
        int32_t lo = aircraftclass::MinSeats(cls);
        int32_t hi = aircraftclass::MaxSeats(cls) - 1;
        if (jobs > 0) {
            lo /= jobs;
            hi /= jobs;
        }
        return std::max(global_get_random(lo, hi), 1);
    }
    if (kind == mission_type::CHARTER_AD_HOC_VIP)
        return global_get_random(1, std::min(aircraftclass::MaxSeats(cls) - 1, 4));
    return 0;
}

int32_t GetPassengerWeight(int32_t passengers) {
    int32_t sum = 0;
    for (int32_t i = 0; i < passengers; ++i) sum += Draw(kBodyWeight);
    return sum;
}

int32_t GetCargoWeight(MissionGenerator& gen, int32_t missTypeId, const AircraftData& cls, int32_t passengers,
                       int32_t jobs) {
    return RethrowStyle(kErrGetCargoWeight, "GetCargoWeight(...)", [&] {
        const int32_t kind = GetMissionType(gen, missTypeId);
        int32_t sum = 0;
        switch (kind) {
            case 1:
            case 7:
                for (int32_t i = 0; i < passengers; ++i) sum += Draw(kLuggage);
                return sum;
            case 3:
            case 4:
                for (int32_t i = 0; i < passengers; ++i) sum += global_get_random(11, 13);
                return sum;
            case 5:
                for (int32_t i = 0; i < passengers; ++i) sum += global_get_random(2, 4);
                return sum;
            case 8: {
                const float payload = aircraftclass::MaxPayload(cls);
                if (payload <= 200.0f) return Draw(kPharmaUpTo200);
                if (payload <= 500.0f) return Draw(kPharmaUpTo500);
                if (payload <= 1000.0f) return Draw(kPharmaUpTo1000);
                return Draw(kPharmaAbove1000);
            }
            case 2:
            case 9: {
                const double payload = aircraftclass::MaxPayload(cls);
                const double base = jobs != 0 ? payload / jobs : payload * 0.35;
                const double f = Draw(kCargoVariation);
                const double value = global_get_random(0, 1) == 1 ? base + base * f : base - base * f;
                const int32_t weight = static_cast<int32_t>(value);
                return weight <= 0 ? 20 : weight;
            }
            default:
                return 0;
        }
    });
}

int32_t GetLegCount(const AircraftData& cls, int32_t level) {
    if (level < 1) {
        const int32_t b = G_WRAPPER::GetFlighthoursBracket();
        if (b < 1) return 0;
        return b <= 3 ? 3 : b <= 6 ? 4 : 5;
    }
    if (level == 1 && aircraftclass::WeightBracket(cls) == 4) return 2;
    const int32_t c = missiontables::LegCount(static_cast<uint32_t>(level));
    if (c >= 2 && level >= 2) return global_get_random(1, c);
    return c;
}

bool GetRequirement(MissionGenerator& gen, const FBOData& origin, int32_t missTypeId,
                    std::vector<MissionRequirement>& out, double distance, const AircraftData& cls) {
    return RethrowStyle(kErrGetRequirement, "GetRequirement(...)", [&] {
        out.clear();
        // The cache keeps the table values of every row; each call derives
        // its own, so an altitude cut for one origin does not carry over to
        // the next, and a call that ends early leaves no row uncached.
        std::vector<MissionRequirement> rows;
        bool cached = false;
        for (const MissionRequirement& c : gen.requirement_cache) {
            if (c.miss_type_id != static_cast<uint32_t>(missTypeId)) continue;
            cached = true;
            if (c.flag_1 == 0 && c.flag_2 == 0) return true;  // the kind has none
            rows.push_back(c);
        }
        if (!cached) {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(missTypeId), DataCont(false)});
            db.DoSQL(
                "SELECT req_type_id, value FROM ts_req_miss_zuord WHERE miss_type_id = ? AND optional = ? ",
                &params, false);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                MissionRequirement req;
                req.miss_type_id = static_cast<uint32_t>(missTypeId);
                req.req_type_id = static_cast<int32_t>(db.GetValue(0, static_cast<int32_t>(r)).AsDouble());
                req.value = db.GetValue(1, static_cast<int32_t>(r)).AsDouble();
                req.arrival_time = XDateTime();
                req.flag_2 = 1;
                rows.push_back(req);
            }
            if (rows.empty()) {
                MissionRequirement marker;
                marker.miss_type_id = static_cast<uint32_t>(missTypeId);
                gen.requirement_cache.push_back(marker);
                return true;
            }
            gen.requirement_cache.insert(gen.requirement_cache.end(), rows.begin(), rows.end());
        }
        for (MissionRequirement req : rows) {
            switch (req.req_type_id) {
                case 2:
                    req.value = G_WRAPPER::CalcFlightTime(cls, distance);
                    break;
                case 3:
                    req.value = Draw(kMinTimeValues);
                    break;
                case 5:
                    req.value = AltitudeValue(gen, missTypeId, req.value, origin.elevation, cls);
                    if (req.value <= 2000.0) return false;
                    break;
                default:
                    break;
            }
            out.push_back(req);
        }
        return true;
    });
}

double GetAirportFees(MissionGenerator& gen, const MissionData& job, const AircraftData& cls) {
    return RethrowStyle(kErrGetAirportFees, "GetAirportFees(...)", [&] {
        for (const auto& entry : gen.fee_cache)
            if (entry.second == job.icao_to) return entry.first;
        std::vector<FeeRow> rows;
        G_WRAPPER::CalcFees(rows, job.icao_to, cls.max_weight);
        double total = 0.0;
        for (const FeeRow& row : rows) {
            if (row.cost_type >= 1 && row.cost_type <= 4) total += row.fee;
            if (row.cost_type == 5) total += row.fee * (aircraftclass::MaxSeats(cls) - 1);
        }
        gen.fee_cache.emplace_back(total, job.icao_to);
        return total;
    });
}

}  // namespace missionquery
