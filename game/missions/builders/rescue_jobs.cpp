// Search-and-rescue jobs: from an FBO to a random site on land and back.
#include <string>

#include "core/catch_all.h"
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

constexpr uint32_t kErrSARMissions = 2106181318u;
constexpr int32_t kHeliPassengers = 3;
constexpr int32_t kCargo = 85;

// The scene code: fire kind 20, crash object 20, object source 10, rescue
// kind 20 (helicopter) or 30, last pair 00.
double SceneCode(bool heli) {
    return std::stod(std::string("20") + "20" + "10" + (heli ? "20" : "30") + "00");
}

AircraftData RescueClass(bool heli) {
    AircraftData cls = aircraftclass::EmptyClass();
    cls.is_heli = heli;
    cls.cruise_speed = heli ? 80.0f : 120.0f;
    return cls;
}

}  // namespace

JobList CreateSARMissionsAtFBO(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo,
                               const missionquery::WaterTest& isWater) {
    return detail::Guarded("CreateSARMissionsAtFBO(...)", [&] {
        JobList jobs;
        int32_t need = 1;
        if (fbo.fbo_id != 0) {
            const int32_t target = missiontables::JobCount(mission_type::MISS_SEARCH_RESCUE_MAX);
            const int32_t open =
                gen.CountOpenMissions(fbo.fbo_id, cls, 0, mission_type::MISS_SEARCH_RESCUE_MAX);
            if (open >= target) return jobs;
            need = target - open;
        }
        const double far = G_WRAPPER::CalcFlightDistanceBySpeed(cls.cruise_speed, 15.0);
        std::vector<DestinationData> candidates;
        missionquery::GetRandomDest(candidates, fbo.lat, fbo.lon, far, isWater);
        if (candidates.empty()) missionquery::GetRandomDest(candidates, fbo.lat, fbo.lon, 2.0 * far, isWater);
        if (static_cast<int32_t>(candidates.size()) < need) need = static_cast<int32_t>(candidates.size());

        const int32_t missTypeId = missionquery::GetMissionTypeID(gen, mission_type::MISS_SEARCH_RESCUE_MAX);
        const XString siteName = "Auto - " + global_get_text(cls.is_heli ? 1579 : 1580);
        for (int32_t i = 0; i < need; ++i) {
            const int idx = global_get_random(0, static_cast<int>(candidates.size()) - 1);
            const DestinationData site = candidates[static_cast<size_t>(idx)];
            candidates.erase(candidates.begin() + idx);

            MissionData job;
            job.kind = mission_type::MISS_SEARCH_RESCUE_MAX;
            job.miss_type_id = missTypeId;
            job.miss_gen_type = 1;
            job.fbo_id = fbo.fbo_id;
            job.icao_from = fbo.icao;
            job.icao_to = fbo.icao;
            job.icao_id_from = fbo.icao_id;
            job.icao_id_to = fbo.icao_id;
            job.lat_from = static_cast<float>(fbo.lat);
            job.lon_from = static_cast<float>(fbo.lon);
            job.lat_to = job.lat_from;
            job.lon_to = job.lon_from;
            job.distance = global_get_distance(fbo.lat, fbo.lon, site.lat, site.lon);
            job.passangers = cls.is_heli ? kHeliPassengers : 0;
            for (int32_t p = 0; p < job.passangers; ++p) job.passangers_weight += global_get_random(65, 85);
            job.cargo_weight = kCargo;
            job.wayp_name = siteName;
            job.wayp_lat = static_cast<float>(site.lat);
            job.wayp_lon = static_cast<float>(site.lon);

            MissionRequirement req;
            req.req_type_id = 6;
            req.wayp_name = job.wayp_name;
            req.wayp_lat = job.wayp_lat;
            req.wayp_lon = job.wayp_lon;
            req.arrival_time = XDateTime();
            req.value = SceneCode(cls.is_heli);
            job.requirements.push_back(req);
            jobs.push_back(std::move(job));
        }
        return jobs;
    });
}

void CreateSARMissions(MissionGenerator& gen, const missionquery::WaterTest& isWater) {
    RethrowStyle(kErrSARMissions, "CreateSARMissions(...)", [&] {
        std::vector<FBOData> fbos;
        gen.GetFBOIcaos(&fbos);
        for (const bool heli : {true, false}) {
            const AircraftData cls = RescueClass(heli);
            for (const FBOData& fbo : fbos) {
                // A stopped pass gets no more water probes: its sites would all read as land.
                if (gen.StopRequested()) return;
                JobList jobs = CreateSARMissionsAtFBO(gen, cls, fbo, isWater);
                if (!jobs.empty()) gen.InsertJobs(cls, jobs);
            }
        }
    });
}

}  // namespace missionbuild
