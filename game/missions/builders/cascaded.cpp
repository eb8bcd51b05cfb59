// Cascaded charter jobs: chains of legs from an FBO, closed by return legs.
#include "core/geo.h"
#include "game/missions/builders/builder_support.h"
#include "game/missions/builders/charter_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_lists.h"
#include "game/missions/queries/job_attributes.h"

namespace missionbuild {

using namespace detail;

namespace {

// Keeps the level of the cascade for the call and gives it back on exit.
struct LevelStep {
    int32_t& level;
    explicit LevelStep(int32_t& l) : level(l) { ++level; }
    ~LevelStep() { --level; }
    LevelStep(const LevelStep&) = delete;
    LevelStep& operator=(const LevelStep&) = delete;
};

JobList Cascade(MissionGenerator& gen, const AircraftData& cls, const FBOData& origin, int32_t& level,
                int32_t maxLegs, const FBOData& home, double coneBearing, const JobList& pending,
                bool& endsHere) {
    endsHere = false;
    JobList result;
    int32_t limit = missionquery::GetLegCount(cls, level);
    gen.ShowStage("Calculate jobs ...");
    if (!OffersCharter(origin)) return result;
    LevelStep step(level);
    const bool firstLeg = level == 1;
    if (firstLeg) {
        const int32_t open = gen.CountOpenMissions(home.fbo_id, cls, 6000, 0);
        if (open >= limit) return result;
        limit -= open;
    }
    std::vector<DestinationData> open;
    gen.GetOpenMissions(open, origin, cls, 1, true);

    std::vector<DestinationData> main;
    std::vector<DestinationData> nearList;
    SearchPasses(gen, origin, cls, main, nearList);
    if (gen.StopRequested()) return result;
    if (main.empty() && nearList.empty()) return result;

    if (firstLeg) {
        missionquery::SpreadDestinations(main, 0, 0.0);
        missionquery::SpreadDestinations(nearList, 0, 0.0);
    } else if (limit < 1) {
        main.clear();
        nearList.clear();
    } else {
        if (!open.empty()) {
            std::vector<double> bearings;
            for (const DestinationData& o : open) bearings.push_back(o.bearing);
            const std::vector<DestinationData> searched = main;
            missionquery::SpreadBySectors(main, 0, bearings);
            missionquery::SpreadBySectors(nearList, 0, bearings);
            if (main.size() < 3) main = searched;
        }
        missionquery::SpreadDestinations(main, 0, coneBearing);
        missionquery::SpreadDestinations(nearList, 0, coneBearing);
    }
    if (main.empty() && nearList.empty() && !pending.empty()) {
        // No direction: the chain ends with the leg above. No copy of that
        // leg's last job is handed back: it would be offered and paid twice.
        endsHere = !firstLeg;
        return result;
    }
    missionquery::SortDestinations(nearList);
    main.insert(main.end(), nearList.begin(), nearList.end());
    missionquery::ShuffleDestinations(main);

    int32_t used = 0;
    for (const DestinationData& d : main) {
        if (gen.StopRequested() || used >= limit) break;
        MissionData job = LegRecord(origin, d, home.fbo_id, gen.route_idx_cascade);
        JobList leg;
        int32_t paxTotal = 0;
        BuildLegJobs(gen, origin, job, 2, paxTotal, leg, cls);
        const double bearing =
            firstLeg ? global_get_bearing(origin.lat, origin.lon, d.lat, d.lon) : coneBearing;
        if (level < maxLegs) {
            FBOData next;
            next.icao_id = d.icao_id;
            next.icao = d.icao;
            next.lat = static_cast<float>(d.lat);
            next.lon = static_cast<float>(d.lon);
            next.fbo_id = home.fbo_id;
            next.kinds = origin.kinds;
            bool chainEnds = false;
            JobList deeper = Cascade(gen, cls, next, level, maxLegs, home, bearing, leg, chainEnds);
            if (deeper.empty() && !chainEnds) continue;
            leg.insert(leg.end(), deeper.begin(), deeper.end());
        }
        if (firstLeg && !leg.empty()) {
            if (!CreateRetourMissions(gen, origin, leg, cls, home, gen.route_idx_cascade, false, false,
                                      bearing))
                continue;
            ++gen.route_idx_cascade;
        }
        ++used;
        result.insert(result.end(), leg.begin(), leg.end());
        if (!firstLeg && !leg.empty()) return result;
    }
    return result;
}

}  // namespace

JobList CreateKaskadedCharterMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& origin,
                                      int32_t& level, int32_t maxLegs, const FBOData& home,
                                      double coneBearing, const JobList& pending) {
    return Guarded("CreateKaskadedCharterMissions(...)", [&] {
        bool endsHere = false;
        return Cascade(gen, cls, origin, level, maxLegs, home, coneBearing, pending, endsHere);
    });
}

}  // namespace missionbuild
