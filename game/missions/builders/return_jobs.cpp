// Return legs that close a chain of jobs.
#include <algorithm>

#include "core/geo.h"
#include "game/aircraft_classes.h"
#include "game/missions/builders/builder_support.h"
#include "game/missions/builders/charter_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_lists.h"
#include "game/missions/queries/destination_search.h"
#include "game/worker_callbacks.h"

namespace missionbuild {

using namespace detail;

bool CreateRetourMissions(MissionGenerator& gen, const FBOData& origin, JobList& jobs,
                          const AircraftData& cls, const FBOData& home, uint32_t routeIdx, bool directTest,
                          bool searchFlag, double bearing) {
    return Guarded("CreateRetourMissions(...)", [&] {
        if (jobs.empty()) return false;
        const MissionData last = jobs.back();
        DestinationData homeDest;
        homeDest.icao = home.icao;
        homeDest.icao_id = home.icao_id;
        homeDest.lat = home.lat;
        homeDest.lon = home.lon;
        gen.ShowStage("Calc. retoure from " + last.icao_to + " to " + home.icao);

        std::vector<DestinationData> visited;
        const auto visit = [&](const XString& icao, uint32_t id, float lat, float lon) {
            for (const DestinationData& v : visited)
                if (v.icao == icao) return;
            DestinationData d;
            d.icao = icao;
            d.icao_id = id;
            d.lat = lat;
            d.lon = lon;
            visited.push_back(std::move(d));
        };
        for (const MissionData& job : jobs) {
            if (gen.StopRequested()) return false;
            visit(job.icao_from, job.icao_id_from, job.lat_from, job.lon_from);
            visit(job.icao_to, job.icao_id_to, job.lat_to, job.lon_to);
        }

        const double b =
            bearing >= 0.0 ? bearing : global_get_bearing(last.lat_to, last.lon_to, home.lat, home.lon);
        FBOData searchOrigin = home;
        searchOrigin.icao = last.icao_to;
        searchOrigin.icao_id = last.icao_id_to;
        searchOrigin.lat = last.lat_to;
        searchOrigin.lon = last.lon_to;

        std::vector<DestinationData> candidates;
        bool direct = false;
        bool nearMerged = false;
        if (directTest && global_get_distance(last.lat_to, last.lon_to, home.lat, home.lon) <=
                              G_WRAPPER::CalcFlightDistance(cls, gen.max_flighttime)) {
            candidates.push_back(homeDest);
            direct = true;
        } else {
            for (int p = 0; p < 8; ++p) {
                const int widen = std::max(p - 1, 0);
                const double inner = widen * 1.0;
                const double outer = widen * 5.0;
                const double offset = widen * 0.25 * gen.max_flighttime;
                std::vector<DestinationData> nearList;
                std::vector<DestinationData> found =
                    missionquery::GetDestinations(gen, searchOrigin, cls, offset, nearList, searchFlag);
                nearMerged = false;
                if (p >= 3 && found.size() < 2) {
                    found.insert(found.end(), nearList.begin(), nearList.end());
                    nearMerged = true;
                }
                candidates.clear();
                double from1 = b, to1 = b, from2 = b, to2 = b;
                global_add_heading(from1, 40.0 - inner);
                global_add_heading(to1, 90.0 + outer);
                global_add_heading(from2, -40.0 + outer);
                global_add_heading(to2, -90.0 - inner);
                for (const DestinationData& d : found)
                    if (global_angle_in_range(d.bearing, from1, to1)) candidates.push_back(d);
                for (const DestinationData& d : found) {
                    if (!global_angle_in_range(d.bearing, from2, to2)) continue;
                    if (std::none_of(candidates.begin(), candidates.end(),
                                     [&](const DestinationData& c) { return c.icao == d.icao; }))
                        candidates.push_back(d);
                }
                if (candidates.size() >= 3) break;
            }
        }
        if (candidates.empty()) return false;
        missionquery::ShuffleDestinations(candidates);
        if (nearMerged) missionquery::SortDestinations(candidates);

        int tried = 0;
        for (const DestinationData& c : candidates) {
            if (tried >= 3 || gen.StopRequested()) break;
            ++tried;
            std::vector<DestinationData> route;
            if (direct) {
                route = candidates;
            } else {
                std::vector<DestinationData> chain;
                if (!missionquery::FindReturnChain(gen, c, homeDest, visited, cls, chain, searchFlag))
                    continue;
                route.push_back(c);
                route.insert(route.end(), chain.begin(), chain.end());
            }

            bool passed = false;
            XString posIcao = last.icao_to;
            uint32_t posId = last.icao_id_to;
            float posLat = last.lat_to;
            float posLon = last.lon_to;
            const double legs = static_cast<double>(route.size());
            int legNo = 0;
            for (const DestinationData& w : route) {
                ++legNo;
                if (legNo % 2 == 1 && gen.MayPublish()) G_WRAPPER::SetSubProgress(legNo, legs);
                FBOData from;
                from.icao = posIcao;
                from.icao_id = posId;
                from.lat = posLat;
                from.lon = posLon;
                MissionData job = LegRecord(from, w, last.fbo_id, routeIdx);
                job.miss_gen_type = last.miss_gen_type;

                const FBOData* departureFbo = nullptr;
                for (const FBOData& f : gen.fbo_cache)
                    if (f.icao == posIcao) departureFbo = &f;
                if (departureFbo == nullptr) {
                    FBOData read = gen.GetFBOIcaos(posIcao);
                    read.icao = posIcao;  // airports without an FBO are remembered too
                    gen.fbo_cache.push_back(read);
                    departureFbo = &gen.fbo_cache.back();
                }
                const FBOData departure = *departureFbo;
                if (posIcao == w.icao) continue;

                int32_t paxTotal = 0;
                LegOptions options;
                options.requirement_fbo = &departure;
                options.zero_distance_jobs = true;
                options.requirement_passed = &passed;
                BuildLegJobs(gen, origin, job, 2, paxTotal, jobs, cls, options);
                posIcao = w.icao;
                posId = w.icao_id;
                posLat = static_cast<float>(w.lat);
                posLon = static_cast<float>(w.lon);
            }
            if (gen.MayPublish()) G_WRAPPER::SetSubProgress(0, 0);
            return passed;
        }
        return false;
    });
}

}  // namespace missionbuild
