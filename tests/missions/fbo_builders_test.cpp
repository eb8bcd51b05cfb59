// The FBO route and FBO connection builders and the place queries they use,
// on a small world with the random module seeded.
#include "game/missions/builders/fbo_builders.h"

#include <gtest/gtest.h>

#include <set>

#include "charter_env.h"
#include "core/language.h"
#include "game/account_balance.h"
#include "game/missions/queries/places.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;
using chartertest::kOriginLat;
using chartertest::kOriginLon;

class PlacesWorld : public CharterEnv {
public:
    PlacesWorld() { Insert(LOC_DATA, "ts_country", {{"country_id", "1"}}); }

    // A city at the distance (km) and bearing from the origin.
    void City(int id, const std::string& name, double distance, double bearing) const {
        double lat = 0.0;
        double lon = 0.0;
        global_get_destination(kOrigin.first, kOrigin.second, distance, bearing, lat, lon);
        Insert(LOC_DATA, "ts_citie_cities",
               {{"citie_id", std::to_string(id)},
                {"country_id", "1"},
                {"cities_bez", "'" + name + "'"},
                {"latitude", Num(lat)},
                {"longitude", Num(lon)}});
    }
    void Poi(int id, const std::string& name, double distance, double bearing) const {
        double lat = 0.0;
        double lon = 0.0;
        global_get_destination(kOrigin.first, kOrigin.second, distance, bearing, lat, lon);
        Insert(USR_DATA, "ts_pois",
               {{"poi_id", std::to_string(id)},
                {"poi_bez", "'" + name + "'"},
                {"latitude", Num(lat)},
                {"longitude", Num(lon)}});
    }

    static constexpr std::pair<double, double> kOrigin{chartertest::kOriginLat, chartertest::kOriginLon};
};

class Places : public testing::Test, public PlacesWorld {};

std::vector<std::string> Names(const std::vector<DestinationData>& list) {
    std::vector<std::string> out;
    for (const DestinationData& d : list) out.push_back(d.name);
    return out;
}

TEST_F(Places, PoisTrimmedFirstThenCitiesInsideTheBand) {
    Poi(1, "  Castle Rock ", 30, 90);
    Poi(2, "Far Tower", 90, 90);
    City(1, "Inside", 40, 180);
    City(2, "Near", 4, 0);
    City(3, "Beyond", 81, 270);
    std::vector<DestinationData> out;
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, 15.0, 80.0, false);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"Castle Rock (POI)", "Inside"}));
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, 15.0, 80.0, true);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"Inside"}));
}

TEST_F(Places, BandEdgesCountAfterSinglePrecision) {
    City(1, "Edge", 50, 45);
    std::vector<DestinationData> out;
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, 10.0, 80.0, true);
    ASSERT_EQ(out.size(), 1u);
    const double d = out[0].distance;
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, d, d, true);
    EXPECT_EQ(Names(out), (std::vector<std::string>{"Edge"}));  // both edges belong to the band
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, 10.0, d - 0.01, true);
    EXPECT_TRUE(out.empty());
    missionquery::GetRandomCityDest(out, kOriginLat, kOriginLon, d + 0.01, 80.0, true);
    EXPECT_TRUE(out.empty());
}

TEST_F(Places, CustomDestinationsWidenThenFallBack) {
    City(1, "Close", 8, 0);  // below the band, above 5 km
    std::vector<DestinationData> out;
    missionquery::GetCustomDestinations(out, "LSZB", kOriginLat, kOriginLon, 3, 20.0, 60.0, true);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "Close");
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(out[i].name, global_get_text(892) + "LSZB");
        EXPECT_NEAR(global_get_distance(kOriginLat, kOriginLon, out[i].lat, out[i].lon), 60.0, 0.2);
    }
    // A count below 1 still gives one place.
    std::vector<DestinationData> one;
    missionquery::GetCustomDestinations(one, "X", kOriginLat, kOriginLon, 0, 20.0, 60.0, true);
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(Places, RandomDestOnLandAtLeast20KmAway) {
    int probes = 0;
    std::vector<DestinationData> out;
    missionquery::GetRandomDest(out, kOriginLat, kOriginLon, 10.0, [&](double, double) {
        ++probes;
        return false;
    });
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(probes, 0);  // no point of a 10 km box lies 20 km away

    // Water west of the origin: every point lies east of it.
    missionquery::GetRandomDest(out, kOriginLat, kOriginLon, 60.0,
                                [](double, double lon) { return lon < kOriginLon; });
    ASSERT_EQ(out.size(), 10u);
    for (const DestinationData& d : out) {
        EXPECT_GE(d.lon, kOriginLon);
        EXPECT_GE(global_get_distance(kOriginLat, kOriginLon, d.lat, d.lon), 20.0);
    }
}

TEST_F(Places, LocationLookupsWithAndWithoutRow) {
    Insert(USR_DATA, "ts_scene_locations",
           {{"loc_id", "4"}, {"loc_lat", "46.5"}, {"loc_lon", "7.5"}, {"loc_name", "'Hut'"}});
    double lat = 1.0;
    double lon = 1.0;
    XString name = "old";
    EXPECT_TRUE(missionquery::GetSceneLocation(4, lat, lon, name));
    EXPECT_EQ(name, "Hut");
    EXPECT_DOUBLE_EQ(lat, 46.5);
    EXPECT_TRUE(missionquery::GetSceneLocation(5, lat, lon, name));
    EXPECT_EQ(name, "");
    EXPECT_EQ(lat, 0.0);
    EXPECT_TRUE(missionquery::GetPoiLocation(9, lat, lon, name));
    EXPECT_EQ(name, "");
}

// ---- FBO routes ----

class FBORoutes : public testing::Test, public PlacesWorld {
protected:
    FBORoutes() {
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(2);
        Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'ORIG'"}});
        Airport(1, "ORIG", 0, 0, 5);
        Airport(10, "DEST", 120, 90, 4);
        Airport(11, "OTHR", 150, 180, 4);
        Insert(USR_DATA, "ts_scene_locations",
               {{"loc_id", "4"}, {"loc_lat", "46.5"}, {"loc_lon", "7.5"}, {"loc_name", "'Hut'"}});
    }

    void Route(int id, int missTypeId, const std::string& to,
               std::map<std::string, std::string> extra = {}) const {
        extra["route_id"] = std::to_string(id);
        extra["fbo_id"] = "1";
        extra["miss_type_id"] = std::to_string(missTypeId);
        extra["icao_from"] = "'ORIG'";
        extra["icao_to"] = "'" + to + "'";
        if (extra.find("active") == extra.end()) extra["active"] = "1";
        Insert(GAME_DATA, "ts_routes", extra);
    }
    void OpenJobs(int routeId, int count, int status = 1) {
        for (int i = 0; i < count; ++i)
            Mission(
                "tb_missions", ++next_mission_,
                {{"fbo_id", "1"}, {"route_id", std::to_string(routeId)}, {"status", std::to_string(status)}});
    }
    int Count(const std::string& where) const {
        return std::stoi(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions WHERE " + where));
    }

    AircraftData cls = Class(2000, 100);
    MissionGenerator gen;
    int next_mission_ = 0;
};

TEST_F(FBORoutes, TopsUpRoutesBelowFourOpenJobs) {
    Route(1, 101, "DEST");
    Route(2, 101, "OTHR");
    Route(3, 101, "OTHR", {{"active", "0"}});
    OpenJobs(1, 3, 0);
    OpenJobs(2, 4);
    OpenJobs(2, 2, 2);  // accepted jobs do not count
    missionbuild::CreateFBORouteMissions(gen, cls);
    EXPECT_GT(Count("route_id = 1 AND miss_gen_type = 2"), 0);
    EXPECT_EQ(
        Count("route_id = 1 AND miss_gen_type = 2"),
        Count("route_id = 1 AND miss_gen_type = 2 AND route_idx = 1 AND icao_to = 'DEST' AND icao_id_to = 10 "
              "AND icao_id_from = 1 AND fbo_id = 1 AND miss_type_id = 101"));
    EXPECT_EQ(Count("route_id = 2"), 6);
    EXPECT_EQ(Count("route_id = 3"), 0);
    // A charter route carries no requirement.
    EXPECT_EQ(One(GAME_DATA,
                  "SELECT COUNT(*) FROM tb_missions_req r JOIN tb_missions m ON "
                  "m.mission_id = r.mission_id WHERE m.miss_gen_type = 2"),
              "0");
    EXPECT_TRUE(gen.HasNewMissions() || gen.owner == nullptr);
}

TEST_F(FBORoutes, SceneLocationDestinationKeepsTheAirportId) {
    Route(1, 101, "DEST", {{"loc_id_to", "4"}});
    missionbuild::CreateFBORouteMissions(gen, cls);
    const auto rows = Rows(GAME_DATA, "SELECT icao_to, icao_id_to, lat_to, lon_to FROM tb_missions");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(row[0], "Hut");
        EXPECT_EQ(row[1], "10");
        EXPECT_NEAR(std::stod(row[2]), 46.5, 1e-5);
        EXPECT_NEAR(std::stod(row[3]), 7.5, 1e-5);
    }
}

TEST_F(FBORoutes, WaypointOfSkydiveAndRoundtripRoutes) {
    City(1, "Dropville", 40, 10);
    Poi(7, "Lake View", 30, 200);
    Route(1, 103, "ORIG");                             // skydive: a place 15 to 80 km away
    Route(2, 105, "ORIG", {{"poi_id_interim", "7"}});  // roundtrip: the point of interest
    Route(3, 105, "ORIG", {{"poi_id_interim", "7"}, {"loc_id_interim", "4"}});  // the scene location wins
    missionbuild::CreateFBORouteMissions(gen, cls);
    const auto wayp = [&](int route) {
        const auto rows = Rows(GAME_DATA,
                               "SELECT DISTINCT r.wayp_name, r.req_type_id FROM tb_missions_req r JOIN "
                               "tb_missions m ON m.mission_id = r.mission_id WHERE m.route_id = " +
                                   std::to_string(route) + " AND r.req_type_id = 6");
        std::set<std::string> out;
        for (const auto& row : rows) out.insert(row[0]);
        return out;
    };
    EXPECT_EQ(wayp(1), (std::set<std::string>{"Dropville"}));
    EXPECT_EQ(wayp(2), (std::set<std::string>{"Lake View"}));
    EXPECT_EQ(wayp(3), (std::set<std::string>{"Hut"}));
    // Every job of a route carries its waypoint.
    EXPECT_EQ(Count("route_id = 2"), std::stoi(One(GAME_DATA,
                                                   "SELECT COUNT(*) FROM tb_missions_req r JOIN "
                                                   "tb_missions m ON m.mission_id = r.mission_id WHERE "
                                                   "m.route_id = 2 AND r.req_type_id = 6")));
}

TEST_F(FBORoutes, SkydiveWithoutAnyPlaceCarriesNoWaypoint) {
    Route(1, 103, "ORIG");
    missionbuild::CreateFBORouteMissions(gen, cls);
    EXPECT_GT(Count("route_id = 1"), 0);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions_req WHERE req_type_id = 6"), "0");
}

TEST_F(FBORoutes, RouteRefusedByItsRequirementIsSkipped) {
    // A skydive from 9000 ft with a single piston leaves no drop altitude.
    Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_elevation = 9000 WHERE icao_nr = 'ORIG'");
    Insert(GAME_DATA, "ts_req_miss_zuord",
           {{"miss_type_id", "103"}, {"req_type_id", "5"}, {"value", "10000"}, {"optional", "0"}});
    Route(1, 103, "ORIG", {{"loc_id_interim", "4"}});
    Route(2, 101, "DEST");
    missionbuild::CreateFBORouteMissions(gen, cls);
    EXPECT_EQ(Count("route_id = 1"), 0);
    EXPECT_GT(Count("route_id = 2"), 0);
}

// ---- FBO connections ----

class FBOConnections : public testing::Test, public CharterEnv {
protected:
    FBOConnections() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(2);
        hour = G_WRAPPER::CalcFlightDistance(cls, 60.0);
        gen.max_flighttime = 60.0;
        gen.min_flighttime = 20.0;
        gen.route_idx_connect = 3001;
        missionquery::GetIcaosToIgnore(gen);
    }

    // An FBO of account 1 at a new airport at the distance and bearing.
    void FboAt(int id, const std::string& icao, double distance, double bearing) {
        Airport(id, icao, distance, bearing, 4);
        const auto pos =
            Rows(LOC_DATA, "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = '" + icao + "'")[0];
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", std::to_string(id)},
                {"account_id", "1"},
                {"icao", "'" + icao + "'"},
                {"lat", pos[0]},
                {"lon", pos[1]}});
        Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", std::to_string(id)}, {"miss_type_id", "1"}});
    }
    void Connect(int from, int to) const {
        Insert(GAME_DATA, "ts_fbo_connection",
               {{"fbo_id", std::to_string(from)}, {"fbo_id_to", std::to_string(to)}});
    }
    std::vector<FBOData> Fbos() {
        std::vector<FBOData> out;
        gen.GetFBOIcaos(&out);
        return out;
    }

    AircraftData cls = Class(2000, 100);
    MissionGenerator gen;
    double hour = 0.0;
};

TEST_F(FBOConnections, DirectLegCarriesBothFbosAndANewIndex) {
    FboAt(1, "ORIG", 0, 0);
    FboAt(2, "NEXT", 0.8 * hour, 90);
    Connect(1, 2);
    gen.progress_max = 5;
    const JobList jobs = missionbuild::CreateFBOConnectionMissions(gen, cls, Fbos());
    ASSERT_FALSE(jobs.empty());
    for (const MissionData& j : jobs) {
        EXPECT_EQ(j.icao_from, "ORIG");
        EXPECT_EQ(j.icao_to, "NEXT");
        EXPECT_EQ(j.icao_id_to, 2u);
        EXPECT_EQ(j.fbo_id, 1u);
        EXPECT_EQ(j.fbo_id_to, 2u);
        EXPECT_EQ(j.route_idx, 3001u);
        EXPECT_EQ(j.miss_gen_type, 1);
    }
    EXPECT_EQ(gen.route_idx_connect, 3002u);
    EXPECT_EQ(gen.progress_cur, 1u);  // one step per FBO with connections
}

TEST_F(FBOConnections, ServedConnectionAndSingleFboGiveNothing) {
    FboAt(1, "ORIG", 0, 0);
    EXPECT_TRUE(missionbuild::CreateFBOConnectionMissions(gen, cls, Fbos()).empty());
    FboAt(2, "NEXT", 0.8 * hour, 90);
    Connect(1, 2);
    Mission("tb_missions", 1,
            {{"fbo_id", "1"},
             {"fbo_id_to", "2"},
             {"route_idx", "3001"},
             {"status", "1"},
             {"miss_gen_type", "1"},
             {"dist_bracket", "1"},
             {"weight_bracket", "1"}});
    EXPECT_TRUE(missionbuild::CreateFBOConnectionMissions(gen, cls, Fbos()).empty());
    EXPECT_EQ(gen.route_idx_connect, 3001u);
}

TEST_F(FBOConnections, FailureOnTheFirstPairEndsTheProcessing) {
    FboAt(1, "ORIG", 0, 0);
    FboAt(2, "LOST", 20.0 * hour, 90);  // out of reach, nothing between
    FboAt(3, "NEXT", 0.8 * hour, 0);
    Connect(1, 2);
    Connect(1, 3);
    const auto fbos = Fbos();
    std::vector<FBOData> connected;
    gen.GetConnectedFBOs(connected, 1);
    ASSERT_EQ(connected.size(), 2u);
    ASSERT_EQ(connected[0].icao, "LOST");  // the failing pair comes first
    EXPECT_TRUE(missionbuild::CreateFBOConnectionMissions(gen, cls, fbos).empty());
    EXPECT_EQ(gen.route_idx_connect, 3001u);
}

TEST_F(FBOConnections, ThirdFailureEndsThePairsLeft) {
    FboAt(1, "ORIG", 0, 0);
    FboAt(2, "NEXT", 0.8 * hour, 0);
    FboAt(3, "LOST", 20.0 * hour, 90);
    FboAt(4, "LAST", 0.8 * hour, 180);
    Connect(1, 2);
    Connect(1, 3);
    Connect(1, 4);
    std::vector<FBOData> connected;
    gen.GetConnectedFBOs(connected, 1);
    ASSERT_EQ(connected.size(), 3u);
    ASSERT_EQ(connected[1].icao, "LOST");
    const JobList jobs = missionbuild::CreateFBOConnectionMissions(gen, cls, Fbos());
    ASSERT_FALSE(jobs.empty());
    std::set<std::string> targets;
    for (const MissionData& j : jobs) targets.insert(j.icao_to);
    EXPECT_EQ(targets, (std::set<std::string>{"NEXT"}));
    EXPECT_EQ(gen.route_idx_connect, 3002u);
}

}  // namespace
