// Helpers the charter builders share.
#include "game/missions/builders/builder_support.h"

#include <algorithm>

#include "core/geo.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_search.h"

namespace missionbuild::detail {

namespace {

constexpr int kSearchPasses = 6;
constexpr size_t kEnoughDestinations = 6;

}  // namespace

bool OffersCharter(const FBOData& fbo) {
    return MissionGenerator::ContainsKind(fbo.kinds, mission_type::CHARTER_CARGO) ||
           MissionGenerator::ContainsKind(fbo.kinds, mission_type::CHARTER_AD_HOC);
}

bool HasId(const std::vector<DestinationData>& list, uint32_t icaoId) {
    return std::any_of(list.begin(), list.end(),
                       [&](const DestinationData& d) { return d.icao_id == icaoId; });
}

void SearchPasses(MissionGenerator& gen, const FBOData& origin, const AircraftData& cls,
                  std::vector<DestinationData>& main, std::vector<DestinationData>& nearList) {
    for (int k = 0; k < kSearchPasses; ++k) {
        const std::vector<DestinationData> far =
            missionquery::GetDestinations(gen, origin, cls, k * 0.25 * gen.max_flighttime, nearList, false);
        for (const DestinationData& d : far)
            if (!HasId(main, d.icao_id)) main.push_back(d);
        if (main.size() >= kEnoughDestinations) break;
    }
}

MissionData LegRecord(const FBOData& from, const DestinationData& to, uint32_t fboId, uint32_t routeIdx) {
    MissionData job;
    job.fbo_id = fboId;
    job.icao_from = from.icao;
    job.icao_id_from = from.icao_id;
    job.lat_from = static_cast<float>(from.lat);
    job.lon_from = static_cast<float>(from.lon);
    job.icao_to = to.icao;
    job.icao_id_to = to.icao_id;
    job.lat_to = static_cast<float>(to.lat);
    job.lon_to = static_cast<float>(to.lon);
    job.dest_size = static_cast<uint32_t>(std::max(to.apsz_size, 0));
    job.route_idx = routeIdx;
    job.miss_gen_type = 1;
    job.distance = global_get_distance(job.lat_from, job.lon_from, job.lat_to, job.lon_to);
    return job;
}

}  // namespace missionbuild::detail
