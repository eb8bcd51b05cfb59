// Round trips over sights and parachute drops over drop zones: jobs that
// start and end at the FBO and carry the place as waypoint requirement.
#include <algorithm>

#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "game/aircraft_classes.h"
#include "game/missions/aircraft_class.h"
#include "game/missions/builders/builder_support.h"
#include "game/missions/builders/place_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/job_attributes.h"

namespace missionbuild {

namespace {

// need = target - open offers of the kind for the class; 0 when reached.
int32_t Need(MissionGenerator& gen, uint32_t kind, const AircraftData& cls, const FBOData& fbo) {
    const int32_t target = missiontables::JobCount(kind);
    CountQuery query;
    query.kind = static_cast<int32_t>(kind);
    query.fbo_id = fbo.fbo_id;
    query.is_heli = cls.is_heli;
    query.dist_bracket = aircraftclass::DistBracket(cls);
    query.weight_bracket = aircraftclass::WeightBracket(cls);
    const int32_t open = gen.CountOpenMissions(query);
    return open >= target ? 0 : target - open;
}

MissionRequirement Waypoint(const DestinationData& place) {
    MissionRequirement req;
    req.req_type_id = 6;
    req.wayp_name = place.name;
    req.wayp_lat = static_cast<float>(place.lat);
    req.wayp_lon = static_cast<float>(place.lon);
    return req;
}

// A job from the FBO back to the FBO.
MissionData AtFbo(const FBOData& fbo, uint32_t kind, int32_t missTypeId) {
    MissionData job;
    job.fbo_id = fbo.fbo_id;
    job.kind = kind;
    job.miss_type_id = missTypeId;
    job.miss_gen_type = 1;
    job.icao_from = fbo.icao;
    job.icao_to = fbo.icao;
    job.icao_id_from = fbo.icao_id;
    job.icao_id_to = fbo.icao_id;
    job.lat_from = static_cast<float>(fbo.lat);
    job.lon_from = static_cast<float>(fbo.lon);
    job.lat_to = job.lat_from;
    job.lon_to = job.lon_from;
    return job;
}

// count jobs of the record with their payload picks (n is the pick).
void AppendJobs(MissionGenerator& gen, MissionData job, const AircraftData& cls, int32_t n, int32_t count,
                JobList& out) {
    for (int32_t i = 0; i < count; ++i) {
        job.passangers = missionquery::GetPassengerCount(gen, job.miss_type_id, cls, n);
        job.passangers_weight = missionquery::GetPassengerWeight(job.passangers);
        job.cargo_weight = missionquery::GetCargoWeight(gen, job.miss_type_id, cls, job.passangers, n);
        job.extra_weight = job.cargo_weight;
        out.push_back(job);
    }
}

}  // namespace

std::vector<DestinationData> ChoosePlaces(std::vector<DestinationData> candidates, int32_t need,
                                          const FBOData& fbo, double distance) {
    std::vector<DestinationData> places;
    while (static_cast<int32_t>(places.size()) < need) {
        if (!candidates.empty()) {
            const int idx = global_get_random(0, static_cast<int>(candidates.size()) - 1);
            places.push_back(std::move(candidates[static_cast<size_t>(idx)]));
            candidates.erase(candidates.begin() + idx);
            continue;
        }
        DestinationData made;
        made.name = global_get_text(892) + fbo.icao;
        double lat = 0.0;
        double lon = 0.0;
        global_get_destination(fbo.lat, fbo.lon, distance, static_cast<double>(global_get_random(0, 360)),
                               lat, lon);
        made.lat = lat;
        made.lon = lon;
        places.push_back(std::move(made));
    }
    return places;
}

JobList CreateRoundtripMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo) {
    return detail::Guarded("CreateRoundtripMissions(...)", [&] {
        JobList jobs;
        const int32_t need = Need(gen, mission_type::ROUNDTRIP, cls, fbo);
        if (need <= 0) return jobs;
        const double reach = G_WRAPPER::CalcFlightDistance(cls, std::min(45.0, gen.max_flighttime));
        std::vector<DestinationData> candidates;
        missionquery::GetRandomCityDest(candidates, fbo.lat, fbo.lon, reach / 3.0, reach * 0.5, true);
        if (candidates.empty())
            missionquery::GetRandomCityDest(candidates, fbo.lat, fbo.lon, 5.0, reach, true);
        const std::vector<DestinationData> sights = ChoosePlaces(std::move(candidates), need, fbo, reach);
        const int32_t missTypeId = missionquery::GetMissionTypeID(gen, mission_type::ROUNDTRIP);
        for (const DestinationData& sight : sights) {
            MissionData job = AtFbo(fbo, mission_type::ROUNDTRIP, missTypeId);
            std::vector<MissionRequirement> requirements;
            if (!missionquery::GetRequirement(gen, fbo, missTypeId, requirements, 0.0, cls)) continue;
            requirements.push_back(Waypoint(sight));
            job.requirements = requirements;
            const int32_t n = missionquery::GetJobCount(job.kind, cls);
            AppendJobs(gen, job, cls, n, n, jobs);
        }
        return jobs;
    });
}

JobList CreateParachuteMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo) {
    return detail::Guarded("CreateParachuteMissions(...)", [&] {
        JobList jobs;
        const int32_t need = Need(gen, mission_type::SKYDIVE, cls, fbo);
        if (need <= 0) return jobs;
        const double far = G_WRAPPER::CalcFlightDistance(cls, 6.0);
        const double close = G_WRAPPER::CalcFlightDistance(cls, 4.0);
        std::vector<DestinationData> candidates;
        missionquery::GetRandomCityDest(candidates, fbo.lat, fbo.lon, close, far, false);
        if (candidates.empty())
            missionquery::GetRandomCityDest(candidates, fbo.lat, fbo.lon, 0.0, 2.0 * far, false);
        const std::vector<DestinationData> zones = ChoosePlaces(std::move(candidates), need, fbo, far);
        for (const DestinationData& zone : zones) {
            uint32_t kind = mission_type::SKYDIVE;
            const int32_t missTypeId = missionquery::GetParachuteType(gen, kind, cls);
            MissionData job = AtFbo(fbo, kind, missTypeId);
            if (!missionquery::GetRequirement(gen, fbo, missTypeId, job.requirements, 0.0, cls)) continue;
            job.requirements.push_back(Waypoint(zone));
            const int32_t n = missionquery::GetJobCount(job.kind, cls);
            AppendJobs(gen, job, cls, n, n + 1, jobs);
        }
        return jobs;
    });
}

}  // namespace missionbuild
