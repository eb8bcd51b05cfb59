// Jobs between connected FBOs: one route of legs per connection that has
// no open offer for the class, built with the return-leg logic aimed at
// the connected FBO.
#include <string>
#include <utility>

#include "game/missions/builders/charter_builders.h"
#include "game/missions/builders/fbo_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/places.h"

namespace missionbuild {

namespace {

constexpr int32_t kMaxFailures = 2;

}  // namespace

JobList CreateFBOConnectionMissions(MissionGenerator& gen, const AircraftData& cls,
                                    const std::vector<FBOData>& fbos) {
    JobList result;
    if (fbos.size() < 2) return result;

    std::vector<std::pair<FBOData, FBOData>> pairs;
    for (const FBOData& f : fbos) {
        if (!f.fbo_connections) continue;
        ++gen.progress_cur;
        gen.ShowProgress(gen.progress_cur, gen.progress_max);
        std::vector<FBOData> connected;
        gen.GetConnectedFBOs(connected, f.fbo_id);
        for (FBOData& c : connected) {
            // The connection query leaves the airport id out: take it from the list.
            for (const FBOData& known : fbos)
                if (known.fbo_id == c.fbo_id && c.icao_id == 0) c.icao_id = known.icao_id;
            if (gen.CountOpenFBORoutes(cls, f.fbo_id, c.fbo_id) < 1) pairs.emplace_back(f, c);
        }
    }

    int32_t failures = 0;
    for (size_t i = 0; i < pairs.size() && !gen.StopRequested();) {
        FBOData from = pairs[i].first;
        from.lat = static_cast<float>(from.lat);
        from.lon = static_cast<float>(from.lon);
        const FBOData& to = pairs[i].second;
        if (missionquery::IsEmptyName(from.icao) || missionquery::IsEmptyName(to.icao)) {
            ++i;
            continue;
        }
        MissionData seed;
        seed.icao_to = from.icao;
        seed.icao_id_to = from.icao_id;
        seed.lat_to = static_cast<float>(from.lat);
        seed.lon_to = static_cast<float>(from.lon);
        seed.fbo_id = from.fbo_id;
        seed.miss_gen_type = 1;
        seed.route_idx = gen.route_idx_connect;
        JobList jobs{seed};

        std::vector<uint32_t> kinds;
        gen.GetFBOTypeList(from.fbo_id, kinds);
        if (!MissionGenerator::ContainsKind(kinds, mission_type::CHARTER_CARGO) &&
            !MissionGenerator::ContainsKind(kinds, mission_type::CHARTER_AD_HOC)) {
            ++i;
            continue;
        }
        gen.ShowStage("Calc. FBO connect: " + from.icao + " -> " + to.icao +
                      " - Try: " + std::to_string(failures) + "//" + "3");
        if (CreateRetourMissions(gen, from, jobs, cls, to, gen.route_idx_connect, true, true, 0.0)) {
            if (jobs.size() > 1) {
                for (size_t j = 1; j < jobs.size(); ++j) {
                    jobs[j].fbo_id_to = to.fbo_id;
                    result.push_back(std::move(jobs[j]));
                }
                ++gen.route_idx_connect;
            }
            ++i;
            continue;
        }
        ++failures;
        if (failures > kMaxFailures || i == 0) break;
    }
    return result;
}

}  // namespace missionbuild
