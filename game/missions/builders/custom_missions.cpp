// Custom missions: the job of the player's definition, the pass's offers
// and the entries of the custom-mission views.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/missions/builders/custom_builders.h"
#include "game/missions/builders/place_builders.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_search.h"
#include "game/missions/queries/job_attributes.h"
#include "game/missions/queries/places.h"
#include "game/nearby_locations.h"
#include "game/shell_link.h"

namespace missionbuild {

namespace {

constexpr uint32_t kErrCreateCustom = 2006121936u;
constexpr uint32_t kErrGenerateCustom = 2007311150u;

constexpr std::array<int32_t, 9> kBodyWeight = {45, 47, 58, 54, 56, 70, 85, 68, 81};
constexpr std::array<int32_t, 8> kLuggage = {2, 5, 8, 10, 12, 14, 16, 20};

template <class T, size_t N>
T Draw(const std::array<T, N>& table) {
    return table[static_cast<size_t>(global_get_random(0, static_cast<int>(N) - 1))];
}

bool Flag(LocalDBData& db, uint32_t col, int32_t row) { return db.GetValue(col, row).AsDouble() != 0.0; }
int32_t Int(LocalDBData& db, uint32_t col, int32_t row) {
    return static_cast<int32_t>(db.GetValue(col, row).AsDouble());
}

XString Text(LocalDBData& db, uint32_t col, int32_t row) {
    const DataCont v = db.GetValue(col, row);
    if (v.IsNull()) return XString();
    XString text = v.GetString();
    if (missionquery::IsEmptyName(text)) text.clear();
    return text;
}

MissionRequirement Requirement(int32_t type, double value) {
    MissionRequirement req;
    req.req_type_id = type;
    req.value = value;
    req.arrival_time = XDateTime();
    return req;
}

void AddWaypoint(MissionData& job, const XString& name, double lat, double lon) {
    MissionRequirement req = Requirement(6, 0.0);
    req.wayp_name = name;
    req.wayp_lat = static_cast<float>(lat);
    req.wayp_lon = static_cast<float>(lon);
    job.requirements.push_back(req);
    job.wayp_name = req.wayp_name;
    job.wayp_lat = req.wayp_lat;
    job.wayp_lon = req.wayp_lon;
}

// The open offers of the custom mission and their requirement rows, in
// one transaction: a new job may take a freed mission id and must not find
// old requirements under it. Accepted jobs (status 2 and above) stay: they
// are the player's contracts, and a pass offers the mission anew beside them.
void DeleteOpenOffers(MissionGenerator& gen, uint32_t customId, int32_t account) {
    UnitOfWork unit(GAME_DATA);
    LocalDBData game(GAME_DATA, true);
    const std::string table = gen.MissionTable();
    DataContList params = MakeParamList({DataCont(customId), DataCont(2), DataCont(account)});
    game.DoSQL(std::string("DELETE FROM ") + gen.RequirementTable() +
                   " WHERE mission_id IN (SELECT mission_id FROM " + table +
                   " WHERE custom_id = ? AND status < ? AND account_id = ? )",
               &params, false);
    params = MakeParamList({DataCont(customId), DataCont(2), DataCont(account)});
    game.DoSQL("DELETE FROM " + table + " WHERE custom_id = ? AND status < ? AND account_id = ? ", &params,
               false);
}

void ReadAirport(LocalDBData& loc, const XString& icao, uint32_t& id, uint32_t* size) {
    id = 0;
    if (size != nullptr) *size = 0;
    DataContList params = MakeParamList({DataCont(icao)});
    loc.DoSQL(size != nullptr ? "SELECT icao_id, apsz_size FROM ts_icao_loc WHERE icao_nr = ? "
                              : "SELECT icao_id FROM ts_icao_loc WHERE icao_nr = ? ",
              &params, false);
    if (!loc.HasRow(0)) return;
    id = static_cast<uint32_t>(loc.GetValue(0, 0).AsDouble());
    if (size != nullptr) *size = static_cast<uint32_t>(loc.GetValue(1, 0).AsDouble());
}

int32_t Store(MissionGenerator& gen, const AircraftData& cls, JobList& jobs) {
    if (jobs.empty()) return 0;
    gen.MarkNewMissions();
    return gen.AddMissions(cls, jobs);
}

// The template's open offers replaced by the new one in one unit of work: a
// refusal or a stop anywhere leaves the old offers as they were.
int32_t ReplaceOffers(MissionGenerator& gen, const AircraftData& cls, uint32_t customId) {
    UnitOfWork unit(GAME_DATA);
    JobList jobs = CreateCustomMissions(gen, cls, customId);
    const int32_t id = Store(gen, cls, jobs);
    if (gen.StopRequested()) {
        unit.Rollback();
        return 0;
    }
    unit.Commit();
    return id;
}

}  // namespace

JobList CreateCustomMissions(MissionGenerator& gen, const AircraftData& cls, uint32_t customId) {
    return RethrowStyle(kErrCreateCustom, "CreateCustomMissions(...)", [&] {
        JobList jobs;
        const int32_t account = G_WRAPPER::GetActAccount();
        DeleteOpenOffers(gen, customId, account);

        LocalDBData user(USR_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(customId), DataCont(account)});
        user.DoSQL(
            "SELECT ts_scene_locations.loc_lat, ts_scene_locations.loc_lon, custom_bez, icao_from, icao_to, "
            "pax_cnt, payload_weight, req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, "
            "req_altitude,  altitude, req_overflight, overflight_dest, waypnt_loc.loc_lat, "
            "waypnt_loc.loc_lon, "
            "waypnt_loc.loc_name, ts_pois.latitude, ts_pois.longitude, ts_pois.poi_bez, miss_type_id FROM "
            "ts_custom_missions LEFT OUTER JOIN ts_scene_locations ON ts_scene_locations.loc_id = "
            "ts_custom_missions.loc_id LEFT OUTER JOIN ts_scene_locations AS waypnt_loc ON waypnt_loc.loc_id "
            "= ts_custom_missions.overflight_loc_id LEFT OUTER JOIN ts_pois ON ts_pois.poi_id = "
            "ts_custom_missions.overflight_poi_id WHERE custom_id = ? AND account_id = ? ",
            &params, false);
        for (uint32_t r = 0; user.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            MissionData job;
            job.icao_from = Text(user, 3, row);
            job.icao_to = Text(user, 4, row);
            ReadAirport(loc, job.icao_from, job.icao_id_from, nullptr);
            ReadAirport(loc, job.icao_to, job.icao_id_to, &job.dest_size);
            job.miss_type_id = Int(user, 21, row);
            job.kind = static_cast<uint32_t>(missionquery::GetMissionType(gen, job.miss_type_id));

            missionquery::GetIcaoPosition(gen, job.icao_from, job.lat_from, job.lon_from);
            if (job.icao_to.empty()) {
                job.lat_to = static_cast<float>(user.GetValue(0, row).AsDouble());
                job.lon_to = static_cast<float>(user.GetValue(1, row).AsDouble());
            } else {
                missionquery::GetIcaoPosition(gen, job.icao_to, job.lat_to, job.lon_to);
            }
            job.custom_id = customId;
            job.miss_gen_type = 3;
            job.fbo_id = 0;
            job.route_idx = 1;
            job.distance = global_get_distance(job.lat_from, job.lon_from, job.lat_to, job.lon_to);

            job.passangers = Int(user, 5, row);
            for (int32_t p = 0; p < job.passangers; ++p) {
                job.passangers_weight += Draw(kBodyWeight);
                job.extra_weight += Draw(kLuggage);
            }
            job.cargo_weight = static_cast<int32_t>(std::trunc(user.GetValue(6, row).AsDouble()));

            if (Flag(user, 7, row)) job.requirements.push_back(Requirement(2, Int(user, 8, row)));
            if (Flag(user, 9, row)) job.requirements.push_back(Requirement(3, Int(user, 10, row)));
            if (Flag(user, 11, row)) job.requirements.push_back(Requirement(5, Int(user, 12, row)));
            if (Flag(user, 13, row)) {
                const XString dest = Text(user, 14, row);
                if (!dest.empty()) {
                    airport_location airport;
                    airport.Clear();
                    G_WRAPPER::GetIcaoLocation(dest, airport, false, false);
                    AddWaypoint(job, airport.icao_nr, airport.latitude, airport.longitude);
                }
                const double locLat = user.GetValue(15, row).AsDouble();
                const double locLon = user.GetValue(16, row).AsDouble();
                if (locLat != 0.0 && locLon != 0.0) AddWaypoint(job, Text(user, 17, row), locLat, locLon);
                const double poiLat = user.GetValue(18, row).AsDouble();
                const double poiLon = user.GetValue(19, row).AsDouble();
                if (poiLat != 0.0 && poiLon != 0.0) AddWaypoint(job, Text(user, 20, row), poiLat, poiLon);
            } else if (job.kind == mission_type::SKYDIVE || job.kind == mission_type::ROUNDTRIP) {
                std::vector<DestinationData> places;
                if (job.kind == mission_type::SKYDIVE) {
                    missionquery::GetCustomDestinations(places, job.icao_to, job.lat_to, job.lon_to, 1,
                                                        G_WRAPPER::CalcFlightDistance(cls, 5.0),
                                                        G_WRAPPER::CalcFlightDistance(cls, 10.0), false);
                } else {
                    const double reach = G_WRAPPER::CalcFlightDistance(cls, gen.max_flighttime);
                    missionquery::GetCustomDestinations(places, job.icao_to, job.lat_to, job.lon_to, 1,
                                                        reach / 3.0, reach * 0.5, true);
                }
                const DestinationData& place =
                    places[static_cast<size_t>(global_get_random(0, static_cast<int>(places.size()) - 1))];
                AddWaypoint(job, place.name, place.lat, place.lon);
            }
            jobs.push_back(std::move(job));
        }
        return jobs;
    });
}

void GenerateCustomMission(MissionGenerator& gen, const AircraftData& cls) {
    try {
        const int32_t account = G_WRAPPER::GetActAccount();
        std::vector<uint32_t> open;
        {
            LocalDBData game(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(2), DataCont(account)});
            game.DoSQL(std::string("SELECT DISTINCT custom_id FROM ") + gen.MissionTable() +
                           " WHERE status < ? AND custom_id > 0 AND account_id = ? ",
                       &params, false);
            for (uint32_t r = 0; game.HasRow(r); ++r)
                open.push_back(static_cast<uint32_t>(game.GetValue(0, static_cast<int32_t>(r)).AsDouble()));
        }
        std::vector<uint32_t> ids;
        {
            LocalDBData user(USR_DATA, true);
            DataContList params = MakeParamList({DataCont(account)});
            user.DoSQL("SELECT custom_id FROM ts_custom_missions WHERE account_id = ? ", &params, false);
            for (uint32_t r = 0; user.HasRow(r); ++r) {
                const auto id = static_cast<uint32_t>(user.GetValue(0, static_cast<int32_t>(r)).AsDouble());
                if (std::find(open.begin(), open.end(), id) == open.end()) ids.push_back(id);
            }
        }
        for (const uint32_t id : ids) {
            if (gen.StopRequested()) return;
            ReplaceOffers(gen, cls, id);
        }
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        ErrorList logged(kErrGenerateCustom, global_get_text(1) + "GenerateCustomMission(...)");
    }
}

int32_t AddCustomMissions(MissionGenerator& gen, const AircraftData& aircraft, uint32_t customId) {
    return ReplaceOffers(gen, aircraft, customId);
}

int32_t CreateCustomMissionSet(MissionGenerator& gen, const AircraftData& aircraft, double n) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", n);
    const std::string text = digits;
    if (text.size() < 6)
        throw ErrorList(error_code::kCustomSetValueShort, "Custom scene code too short: " + text);
    const std::string pair = text.substr(6, 2);
    const int32_t k = pair.empty() ? 0 : std::atoi(pair.c_str());

    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    std::vector<airport_location> near;
    G_WRAPPER::GetLocationsNear(&here.latitude, &here.longitude, near, 0.0);
    FBOData start;
    if (!near.empty()) {
        start.icao = near.front().icao_nr;
        start.icao_id = near.front().icao_id;
        start.lat = near.front().latitude;
        start.lon = near.front().longitude;
    }
    // The simulator thread probes the water itself.
    const missionquery::WaterTest direct = [](double lat, double lon) {
        return Seam<ShellSimData>::Get().IsWaterAt(lat, lon);
    };
    JobList jobs = CreateSARMissionsAtFBO(gen, aircraft, start, direct);
    const XString name = "Custom - " + global_get_text(k == 20 ? 1579 : 1580);
    for (MissionData& job : jobs) {
        // The job shows the same site name as its requirement.
        job.wayp_name = name;
        for (MissionRequirement& req : job.requirements) {
            req.value = n;
            req.wayp_name = name;
        }
    }
    return Store(gen, aircraft, jobs);
}

}  // namespace missionbuild
