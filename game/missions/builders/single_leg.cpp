// Single-leg charter jobs and the leg builder every charter shares.
#include <algorithm>
#include <array>

#include "core/random.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/builders/builder_support.h"
#include "game/missions/builders/charter_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_lists.h"
#include "game/missions/queries/job_attributes.h"
#include "game/pilot_levels.h"

namespace missionbuild {

using namespace detail;

namespace {

// Body weight and luggage of the extra passenger jobs.
constexpr std::array<int32_t, 18> kBodyWeight = {45, 47, 58, 54, 56, 70, 85, 68,  81,
                                                 58, 82, 91, 98, 75, 79, 98, 105, 115};
constexpr std::array<int32_t, 8> kLuggage = {0, 2, 4, 5, 6, 8, 9, 10};

int32_t BodyWeights(int32_t passengers) {
    int32_t sum = 0;
    for (int32_t i = 0; i < passengers; ++i) sum += kBodyWeight[static_cast<size_t>(global_get_random(0, 8))];
    return sum;
}

int32_t Luggage(int32_t passengers) {
    int32_t sum = 0;
    for (int32_t i = 0; i < passengers; ++i) sum += kLuggage[static_cast<size_t>(global_get_random(0, 7))];
    return sum;
}

// The kind of one try: the wanted kind first, the other as fallback.
int32_t TryKind(MissionGenerator& gen, const FBOData& fbo, bool passengersFirst, uint32_t& kind) {
    int32_t id = 0;
    if (passengersFirst) {
        id = missionquery::GetCharterType(gen, mission_type::CHARTER_AD_HOC, fbo, kind, true);
        if (id == 0) id = missionquery::GetCharterType(gen, mission_type::CHARTER_CARGO, fbo, kind, false);
    } else {
        id = missionquery::GetCharterType(gen, mission_type::CHARTER_CARGO, fbo, kind, false);
        if (id == 0) id = missionquery::GetCharterType(gen, mission_type::CHARTER_AD_HOC, fbo, kind, true);
    }
    return id;
}

}  // namespace

bool BuildLegJobs(MissionGenerator& gen, const FBOData& fbo, MissionData& job, int32_t tries,
                  int32_t& paxTotal, JobList& out, const AircraftData& cls, const LegOptions& options) {
    const FBOData& requirementFbo = options.requirement_fbo != nullptr ? *options.requirement_fbo : fbo;
    const int32_t maxSeats = aircraftclass::MaxSeats(cls);
    const int32_t halfMinSeats = aircraftclass::MinSeats(cls) / 2;
    bool regular = false;
    for (int32_t i = 0; i < tries; ++i) {
        uint32_t kind = 0;
        int32_t id = TryKind(gen, fbo, i % 2 == 0, kind);
        if (id == 0) continue;
        if (kind == mission_type::CHARTER_CARGO && !cls.cargo) {
            id = missionquery::GetCharterType(gen, mission_type::CHARTER_AD_HOC, fbo, kind, false);
            if (id == 0) continue;
        }
        if (kind == mission_type::CHARTER_AD_HOC && !cls.pax) {
            id = missionquery::GetCharterType(gen, mission_type::CHARTER_CARGO, fbo, kind, false);
            if (id == 0) continue;
        }
        std::vector<MissionRequirement> requirements;
        if (!missionquery::GetRequirement(gen, requirementFbo, id, requirements, job.distance, cls)) continue;
        if (options.requirement_passed != nullptr) *options.requirement_passed = true;
        job.kind = kind;
        job.miss_type_id = id;

        const int32_t n = missionquery::GetJobCount(kind, cls);
        for (int32_t j = 0; j < n; ++j) {
            job.requirements = requirements;
            int32_t p = missionquery::GetPassengerCount(gen, id, cls, n);
            if (kind == mission_type::CHARTER_AD_HOC && paxTotal > maxSeats)
                p = std::max(global_get_random(1, halfMinSeats), 1);
            paxTotal += p;
            job.passangers = p;
            job.passangers_weight = missionquery::GetPassengerWeight(p);
            job.cargo_weight = missionquery::GetCargoWeight(gen, id, cls, p, n);
            job.extra_weight = job.cargo_weight;
            if (job.distance <= 0.0 && !options.zero_distance_jobs) break;
            out.push_back(job);
            regular = true;
        }
        if (kind == mission_type::CHARTER_AD_HOC) {
            const int32_t extra = global_get_random(2, 3);
            for (int32_t j = 0; j < extra; ++j) {
                int32_t p = global_get_random(1, halfMinSeats);
                if (p < 1) p = global_get_random(1, 2);
                job.passangers = p;
                job.passangers_weight = BodyWeights(p);
                // Not reset between the extra jobs: each adds its luggage.
                job.cargo_weight += Luggage(p);
                out.push_back(job);
            }
        }
    }
    return regular;
}

JobList CreateSingleLegMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo) {
    return Guarded("CreateSingleLegMissions(...)", [&] {
        JobList result;
        const int32_t bracket = G_WRAPPER::GetFlighthoursBracket();
        const int32_t target = bracket >= 1 && bracket <= 3   ? 3
                               : bracket >= 4 && bracket <= 6 ? 4
                               : bracket == 7                 ? 5
                                                              : 0;
        if (!OffersCharter(fbo)) return result;
        CountQuery query;
        query.kind = 0;
        query.fbo_id = fbo.fbo_id;
        query.route_from = 10000;
        query.is_heli = cls.is_heli;
        query.dist_bracket = aircraftclass::DistBracket(cls);
        query.weight_bracket = aircraftclass::WeightBracket(cls);
        const int32_t open = gen.CountOpenMissions(query);
        if (open >= target) return result;
        const int32_t need = target - open;

        std::vector<DestinationData> main;
        std::vector<DestinationData> nearList;
        SearchPasses(gen, fbo, cls, main, nearList);
        missionquery::SpreadDestinations(main, need, 0.0);
        missionquery::SpreadDestinations(nearList, need, 0.0);
        for (const DestinationData& d : nearList)
            if (!HasId(main, d.icao_id)) main.push_back(d);
        missionquery::ShuffleDestinations(main);

        int32_t used = 0;
        for (const DestinationData& d : main) {
            if (used >= need) break;
            MissionData job = LegRecord(fbo, d, fbo.fbo_id, gen.route_idx_single);
            int32_t paxTotal = 0;
            if (BuildLegJobs(gen, fbo, job, global_get_random(2, 2), paxTotal, result, cls)) {
                std::swap(job.icao_from, job.icao_to);
                std::swap(job.icao_id_from, job.icao_id_to);
                std::swap(job.lat_from, job.lat_to);
                std::swap(job.lon_from, job.lon_to);
                BuildLegJobs(gen, fbo, job, global_get_random(2, 3), paxTotal, result, cls);
            }
            ++used;
            ++gen.route_idx_single;
        }
        return result;
    });
}

}  // namespace missionbuild
