// Ferry jobs: a plane to be moved between two airports around an FBO
// within the ferry flight-time window, paid by flight time.
#include <algorithm>

#include "core/catch_all.h"
#include "core/geo.h"
#include "core/ini.h"
#include "game/aircraft_classes.h"
#include "game/missions/builders/ferry_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_lists.h"
#include "game/missions/queries/ferry_queries.h"
#include "game/missions/queries/job_attributes.h"

namespace missionbuild {

namespace {

constexpr uint32_t kErrFerryJobs = 2112311728u;
constexpr int32_t kMaxAttempts = 100;

double Minutes(const char* key) {
    DataCont value;
    if (!global_get_ini_value("SETTINGS", key, &value) || value.IsNull()) return 0.0;
    try {
        return value.AsDouble();
    } catch (...) {
        return 0.0;
    }
}

}  // namespace

FerryWindow GetFerryWindow() {
    FerryWindow w;
    w.low = std::max(60.0, Minutes("ferry_al_min_flighttime"));
    w.high = Minutes("ferry_al_max_flighttime");
    if (w.high < w.low) w.high = w.low + 60.0;
    return w;
}

JobList CreateFerryJobs(MissionGenerator& gen, const FBOData& fbo) {
    return RethrowStyle(kErrFerryJobs, "CreateFerryJobs(...)", [&] {
        JobList jobs;
        const int32_t target = missiontables::JobCount(mission_type::MISS_FERRY_JOB);
        CountQuery query;
        query.kind = mission_type::MISS_FERRY_JOB;
        query.fbo_id = fbo.fbo_id;
        const int32_t open = gen.CountOpenMissions(query);
        if (open >= target) return jobs;
        const int32_t need = target - open;

        gen.ShowStage("Calculate ferry jobs ...");
        const FerryWindow window = GetFerryWindow();
        const int32_t missTypeId = missionquery::GetMissionTypeID(gen, mission_type::MISS_FERRY_JOB);
        int32_t attempts = 0;
        for (int32_t turn = 0; turn < need;) {
            MissionData job;
            job.kind = mission_type::MISS_FERRY_JOB;
            job.miss_type_id = missTypeId;
            job.miss_gen_type = 1;
            job.fbo_id = fbo.fbo_id;
            if (++attempts > kMaxAttempts) return jobs;
            AircraftData plane;
            if (!missionquery::GetRandomFerryAircraft(gen, plane)) return jobs;
            job.plane_id = static_cast<uint32_t>(plane.plane_id);
            const double reach = G_WRAPPER::CalcFlightDistance(plane, window.high);
            gen.ShowStage("Get ferry destinations ...");
            std::vector<DestinationData> airports =
                missionquery::GetFerryIcaos(gen, plane, fbo, false, 0.0, reach);
            if (airports.size() < 5) {
                std::vector<DestinationData> more =
                    missionquery::GetFerryIcaos(gen, plane, fbo, true, 0.0, reach);
                missionquery::ShuffleDestinations(more);
                airports.insert(airports.end(), more.begin(), more.end());
            }
            if (gen.StopRequested()) return jobs;
            if (airports.size() < 2) continue;  // another plane; the turn is not used up

            ++turn;
            gen.ShowStage("Create ferry jobs ...");
            missionquery::ShuffleDestinations(airports);
            bool found = false;
            for (const DestinationData& a : airports) {
                for (const DestinationData& b : airports) {
                    if (b.icao_id == a.icao_id) continue;
                    const double minutes =
                        G_WRAPPER::CalcFlightTimeBetween(plane, a.lat, a.lon, b.lat, b.lon);
                    if (minutes < window.low || minutes > window.high) continue;
                    job.icao_from = a.icao;
                    job.icao_id_from = a.icao_id;
                    job.lat_from = static_cast<float>(a.lat);
                    job.lon_from = static_cast<float>(a.lon);
                    job.icao_to = b.icao;
                    job.icao_id_to = b.icao_id;
                    job.lat_to = static_cast<float>(b.lat);
                    job.lon_to = static_cast<float>(b.lon);
                    job.amount = gen.CalcFlightTimePay(plane, minutes);
                    job.distance = global_get_distance(job.lat_from, job.lon_from, job.lat_to, job.lon_to);
                    job.passangers = 0;
                    job.cargo_weight = 20;
                    jobs.push_back(job);
                    found = true;
                    break;
                }
                if (found) break;
            }
        }
        return jobs;
    });
}

}  // namespace missionbuild
