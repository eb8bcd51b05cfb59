// Jobs on the player's own FBO routes.
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/location_queries.h"
#include "game/missions/builders/fbo_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_search.h"
#include "game/missions/queries/job_attributes.h"
#include "game/missions/queries/places.h"

namespace missionbuild {

namespace {

constexpr uint32_t kErrFBORoutes = 2001091441u;
constexpr int32_t kMaxOpenJobs = 4;

struct RouteRow {
    int32_t miss_type_id = 0;
    XString icao_from;
    XString icao_to;
    uint32_t route_id = 0;
    uint32_t fbo_id = 0;
    uint32_t loc_id_to = 0;
    uint32_t loc_id_interim = 0;
    uint32_t poi_id_interim = 0;
};

std::vector<RouteRow> ReadRoutes() {
    LocalDBData game(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(G_WRAPPER::GetActAccount())});
    game.DoSQL(
        "SELECT miss_type_id, icao_from, icao_to, route_id, ts_fbo.fbo_id, route_bez, icao_interim, "
        "loc_id_to, loc_id_interim, poi_id_interim FROM ts_fbo INNER JOIN ts_routes ON ts_fbo.fbo_id = "
        "ts_routes.fbo_id WHERE active = 1 AND gesperrt = 0 AND ts_fbo.account_id = ? ",
        &params, false);
    std::vector<RouteRow> rows;
    for (uint32_t r = 0; game.HasRow(r); ++r) {
        const int32_t row = static_cast<int32_t>(r);
        RouteRow route;
        route.miss_type_id = game.GetValue(0, row).GetInt();
        route.icao_from = game.GetValue(1, row).GetString();
        route.icao_to = game.GetValue(2, row).GetString();
        route.route_id = game.GetValue(3, row).GetUInt();
        route.fbo_id = game.GetValue(4, row).GetUInt();
        route.loc_id_to = game.GetValue(7, row).GetUInt();
        route.loc_id_interim = game.GetValue(8, row).GetUInt();
        route.poi_id_interim = game.GetValue(9, row).GetUInt();
        rows.push_back(std::move(route));
    }
    return rows;
}

int32_t OpenJobs(MissionGenerator& gen, const RouteRow& route) {
    LocalDBData game(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(route.fbo_id), DataCont(route.route_id), DataCont(2),
                                         DataCont(G_WRAPPER::GetActAccount())});
    game.DoSQL(std::string("SELECT COUNT(mission_id) FROM ") + gen.MissionTable() +
                   " WHERE fbo_id = ? AND route_id = ? AND status < ? AND account_id = ? ",
               &params, false);
    return game.HasRow(0) ? game.GetValue(0, 0).GetInt() : 0;
}

uint32_t AirportId(const XString& icao) {
    LocalDBData loc(LOC_DATA, true);
    DataContList params = MakeParamList({DataCont(icao)});
    location_queries::AirportLocation(loc, &params);
    if (!loc.HasRow(0)) return 0;
    const DataCont id = loc.GetValue(0, 0);
    return id.IsNull() ? 0u : id.GetUInt();
}

MissionRequirement Waypoint(const XString& name, double lat, double lon) {
    MissionRequirement req;
    req.req_type_id = 6;
    req.wayp_name = name;
    req.wayp_lat = static_cast<float>(lat);
    req.wayp_lon = static_cast<float>(lon);
    return req;
}

}  // namespace

void CreateFBORouteMissions(MissionGenerator& gen, const AircraftData& cls) {
    RethrowStyle(kErrFBORoutes, "CreateFBORouteMissions(...)", [&] {
        gen.ShowStage("Calculate FBO route jobs ...");
        JobList jobs;
        for (const RouteRow& route : ReadRoutes()) {
            if (OpenJobs(gen, route) >= kMaxOpenJobs) continue;
            const FBOData from = gen.GetFBOIcaos(route.icao_from);
            MissionData job;
            job.miss_gen_type = 2;
            job.route_idx = 1;
            job.route_id = route.route_id;
            job.fbo_id = route.fbo_id;
            job.miss_type_id = route.miss_type_id;
            job.kind = static_cast<uint32_t>(missionquery::GetMissionType(gen, route.miss_type_id));
            job.icao_from = route.icao_from;
            job.icao_id_from = from.icao_id;
            job.icao_id_to = AirportId(route.icao_to);

            double poiLat = 0.0, poiLon = 0.0, toLat = 0.0, toLon = 0.0, midLat = 0.0, midLon = 0.0;
            XString poiName, toName, midName;
            missionquery::GetPoiLocation(route.poi_id_interim, poiLat, poiLon, poiName);
            missionquery::GetSceneLocation(route.loc_id_to, toLat, toLon, toName);
            missionquery::GetSceneLocation(route.loc_id_interim, midLat, midLon, midName);

            missionquery::GetIcaoPosition(gen, job.icao_from, job.lat_from, job.lon_from);
            if (!missionquery::IsEmptyName(toName)) {
                job.icao_to = toName;
                job.lat_to = static_cast<float>(toLat);
                job.lon_to = static_cast<float>(toLon);
            } else {
                job.icao_to = route.icao_to;
                missionquery::GetIcaoPosition(gen, job.icao_to, job.lat_to, job.lon_to);
            }

            std::vector<MissionRequirement> requirements;
            const bool parachute =
                job.kind == mission_type::SKYDIVE || job.kind == mission_type::PARACHUTE_HIGHJUMP;
            if (parachute &&
                !missionquery::GetRequirement(gen, from, route.miss_type_id, requirements, 0.0, cls))
                continue;
            if (parachute || job.kind == mission_type::ROUNDTRIP) {
                if (!missionquery::IsEmptyName(midName)) {
                    requirements.push_back(Waypoint(midName, midLat, midLon));
                } else if (!missionquery::IsEmptyName(poiName)) {
                    requirements.push_back(Waypoint(poiName, poiLat, poiLon));
                } else {
                    std::vector<DestinationData> places;
                    missionquery::GetRandomCityDest(places, job.lat_from, job.lon_from, 15.0, 80.0,
                                                    job.kind == mission_type::ROUNDTRIP);
                    if (!places.empty())
                        requirements.push_back(
                            Waypoint(places.back().name, places.back().lat, places.back().lon));
                }
            }
            job.distance = global_get_distance(job.lat_from, job.lon_from, job.lat_to, job.lon_to);

            const int32_t n = missionquery::GetJobCount(job.kind, cls);
            for (int32_t i = 0; i < n; ++i) {
                job.requirements = requirements;
                job.passangers = missionquery::GetPassengerCount(gen, job.miss_type_id, cls, n);
                job.passangers_weight = missionquery::GetPassengerWeight(job.passangers);
                job.cargo_weight =
                    missionquery::GetCargoWeight(gen, job.miss_type_id, cls, job.passangers, n);
                job.extra_weight = job.cargo_weight;
                jobs.push_back(job);
            }
        }
        gen.InsertJobs(cls, jobs);
    });
}

}  // namespace missionbuild
