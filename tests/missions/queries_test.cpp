// The generator's queries: aircraft classes, FBOs, route indexes and the
// destinations of open offers.
#include <gtest/gtest.h>

#include "core/geo.h"
#include "missions_env.h"

namespace {

using missionstest::MissionsEnv;

class Queries : public testing::Test, public MissionsEnv {};

std::string Describe(const AircraftData& c)
{
    char text[256];
    std::snprintf(text, sizeof text, "w%d s%d%s%s seats %d-%d payload %.0f-%.0f fuel %.0f weight %.0f cruise %.0f rwy %d",
                  aircraftclass::WeightBracket(c), aircraftclass::DistBracket(c), c.is_heli ? " heli" : "",
                  aircraftclass::IsVip(c) ? " vip" : "", aircraftclass::MinSeats(c), aircraftclass::MaxSeats(c),
                  aircraftclass::MinPayload(c), aircraftclass::MaxPayload(c), c.max_fuel, c.max_weight,
                  c.cruise_speed, c.min_rwy_lenght);
    return text;
}

TEST_F(Queries, AircraftClassesGroupThePlanesThePilotMayFly)
{
    // A cruise speed of 0 keeps the fixed speed brackets: up to 130, 180, 1000 kt.
    Plane(1, 5000, 100, 4, 400, false, {{"max_fuel", "100"}, {"min_rwy_lenght", "800"}});
    Plane(2, 6000, 120, 6, 600, false, {{"max_fuel", "200"}, {"min_rwy_lenght", "1200"}});
    Plane(3, 6500, 160, 2, 300, false, {{"max_fuel", "150"}, {"min_rwy_lenght", "900"}});
    Plane(4, 5500, 110, 20, 9000, false, {{"gesperrt", "1"}});
    Plane(5, 5500, 110, 20, 9000, false, {{"ignore", "1"}});
    Plane(6, 5500, 110, 20, 9000, false, {{"ap_type", "5"}});
    Plane(7, 5500, 0, 20, 9000);
    Plane(8, 10000, 170, 8, 900);  // weight class 2, equal seats
    Plane(9, 12000, 175, 8, 1000);
    Plane(10, 50000, 400, 12, 3000);  // weight class 4: VIP
    Plane(11, 60000, 300, 12, 3200);  // too slow for VIP
    Plane(12, 70000, 450, 20, 3400);  // too many seats for VIP
    Plane(13, 3000, 120, 4, 400, true);

    MissionGenerator gen;
    std::vector<AircraftData> classes = {AircraftData()};
    gen.GetIcaoPlanes2(classes);
    std::vector<std::string> got;
    for (const AircraftData& c : classes) got.push_back(Describe(c));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "w1 s1 seats 2-6 payload 300-600 fuel 150 weight 5500 cruise 110 rwy 1200",
                       "w1 s2 seats 2-6 payload 300-600 fuel 150 weight 6500 cruise 160 rwy 900",
                       "w2 s2 seats 4-8 payload 900-1000 fuel 100 weight 11000 cruise 172 rwy 0",
                       "w4 s3 seats 12-20 payload 3000-3400 fuel 100 weight 60000 cruise 383 rwy 0",
                       "w4 s3 vip seats 6-12 payload 3000-3000 fuel 100 weight 50000 cruise 400 rwy 0",
                       "w1 s1 heli seats 2-4 payload 400-400 fuel 100 weight 3000 cruise 120 rwy 0",
                   }));
    for (const AircraftData& c : classes) {
        EXPECT_EQ(c.plane_id, 0);
        EXPECT_EQ(c.ap_type, 0);
        EXPECT_TRUE(c.pax && c.cargo);
        EXPECT_EQ(c.payload_with_fuel, aircraftclass::MaxPayload(c));
    }

    // Without planes the list is empty.
    Exec(GAME_DATA, "DELETE FROM ts_planes");
    gen.GetIcaoPlanes2(classes);
    EXPECT_TRUE(classes.empty());
}

TEST_F(Queries, FboListSkipsLockedForeignAndUnloadedFbos)
{
    Fbo(1, "EDDF");
    Fbo(2, "EDDM");
    Fbo(3, "EDDK");
    Exec(GAME_DATA, "UPDATE ts_fbo SET gesperrt = 1 WHERE fbo_id = 3");
    Exec(GAME_DATA, "UPDATE ts_fbo SET rand_missions = 1, main_fbo = 1, lat = 50.03, lon = 8.57 WHERE fbo_id = 1");
    Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_elevation = 364 WHERE icao_nr = 'EDDF'");
    Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "4"}, {"account_id", "1"}, {"icao", "'LOWW'"}});  // region not loaded
    Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "5"}, {"account_id", "2"}, {"icao", "'EDDH'"}});
    Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "5"}, {"icao_nr", "'EDDH'"}});
    for (int kind : {1, 2, 4, 5, 7}) Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "1"}, {"miss_type_id", std::to_string(kind)}});
    Insert(GAME_DATA, "ts_fbo_connection", {{"fbo_id", "1"}, {"fbo_id_to", "2"}});

    MissionGenerator gen;
    gen.GetFBOIcaos(nullptr);
    std::vector<FBOData> fbos(3);
    gen.GetFBOIcaos(&fbos);
    ASSERT_EQ(fbos.size(), 2u);
    EXPECT_EQ(fbos[0].icao, "EDDF");
    EXPECT_EQ(fbos[0].icao_id, 1u);
    EXPECT_EQ(fbos[0].elevation, 364.0);
    EXPECT_DOUBLE_EQ(fbos[0].lat, 50.03);
    EXPECT_TRUE(fbos[0].main_fbo && fbos[0].rand_missions && fbos[0].fbo_connections);
    EXPECT_FALSE(fbos[0].multilegs_acive);
    EXPECT_EQ(fbos[0].kinds, (std::vector<uint32_t>{1, 2, 5}));
    EXPECT_EQ(fbos[1].icao, "EDDM");
    EXPECT_FALSE(fbos[1].fbo_connections);  // only the target of a connection
    EXPECT_TRUE(fbos[1].kinds.empty());
    EXPECT_EQ(ErrorLines("2303201515"), 1);
    EXPECT_NE(Read(plugin() + "error.log").find("Could not find FBO: LOWW. Please load the corresponding region! "),
              std::string::npos);

    const FBOData one = gen.GetFBOIcaos(XString("EDDF"));
    EXPECT_EQ(one.fbo_id, 1u);
    EXPECT_EQ(one.icao_id, 1u);
    EXPECT_EQ(one.elevation, 364.0);
    EXPECT_TRUE(one.main_fbo);
    EXPECT_FALSE(one.rand_missions);
    EXPECT_TRUE(one.kinds.empty());
    EXPECT_EQ(gen.GetFBOIcaos(XString("EDDK")).fbo_id, 0u);  // locked
    EXPECT_EQ(gen.GetFBOIcaos(XString("EDDH")).fbo_id, 0u);  // another account's
    EXPECT_EQ(gen.GetFBOIcaos(XString("XXXX")).icao, "");

    std::vector<FBOData> connected;
    gen.GetConnectedFBOs(connected, 1);
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].fbo_id, 2u);
    EXPECT_EQ(connected[0].icao, "EDDM");
    EXPECT_TRUE(gen.GetConnectedFBOs(connected, 2).empty());
}

TEST_F(Queries, RouteIndexRangesOfOpenOffersInTheModesTable)
{
    const auto offer = [this](const char* table, int id, int routeIdx, int status, int account = 1) {
        Mission(table, id, {{"route_idx", std::to_string(routeIdx)}, {"status", std::to_string(status)},
                            {"account_id", std::to_string(account)}});
    };
    offer("tt_missions", 1, 3500, 1);
    offer("tt_missions", 2, 5999, 2);  // status 2 is not open
    offer("tt_missions", 3, 9999, 0);
    offer("tt_missions", 4, 10000, 1);  // in no range
    offer("tt_missions", 5, 10005, 1, 2);
    MissionGenerator staging(nullptr, true);
    EXPECT_EQ(staging.GetMaxRouteIDX(RouteRange::Connect), 3500u);
    EXPECT_EQ(staging.GetMaxRouteIDX(RouteRange::Cascade), 9999u);
    EXPECT_EQ(staging.GetMaxRouteIDX(RouteRange::Single), 0u);

    // Direct mode reads the live offers.
    offer("tb_missions", 10, 10001, 1);
    MissionGenerator direct;
    EXPECT_EQ(direct.GetMaxRouteIDX(RouteRange::Connect), 0u);
    EXPECT_EQ(direct.GetMaxRouteIDX(RouteRange::Single), 10001u);
}

TEST_F(Queries, OpenMissionDestinationsOfAnOrigin)
{
    const auto offer = [this](int id, const char* to, double lat, double lon, int routeIdx,
                              std::map<std::string, std::string> more = {}) {
        more.emplace("fbo_id", "1");
        more.emplace("icao_from", "'EDDF'");
        more.emplace("icao_to", std::string("'") + to + "'");
        more.emplace("lat_to", std::to_string(lat));
        more.emplace("lon_to", std::to_string(lon));
        more.emplace("route_idx", std::to_string(routeIdx));
        more.emplace("status", "1");
        more.emplace("miss_gen_type", "1");
        more.emplace("dist_bracket", "2");
        more.emplace("weight_bracket", "1");
        Mission("tb_missions", id, more);
    };
    offer(1, "EDDM", 48.35, 11.78, 6001);
    offer(2, "EDDM", 48.35, 11.78, 6002);
    offer(3, "EDDK", 50.87, 7.14, 10001);
    offer(4, "EDDH", 53.63, 9.99, 6003, {{"is_vip", "1"}});
    offer(5, "EDDL", 51.29, 6.77, 6004, {{"status", "3"}});

    FBOData origin;
    origin.fbo_id = 1;
    origin.icao = "EDDF";
    origin.lat = 50.03;
    origin.lon = 8.57;
    AircraftData cls = aircraftclass::EmptyClass();
    aircraftclass::SetDistBracket(cls, 2);
    aircraftclass::SetWeightBracket(cls, 1);

    MissionGenerator gen;
    std::vector<DestinationData> dests;
    gen.GetOpenMissions(dests, origin, cls, 1, true);
    ASSERT_EQ(dests.size(), 1u);
    EXPECT_EQ(dests[0].icao, "EDDM");
    EXPECT_NEAR(dests[0].bearing, global_get_bearing(50.03, 8.57, 48.35, 11.78), 1e-6);
    gen.GetOpenMissions(dests, origin, cls, 1, false);
    ASSERT_EQ(dests.size(), 1u);  // single offers: 10000 on
    EXPECT_EQ(dests[0].icao, "EDDK");
    EXPECT_TRUE(MissionGenerator(nullptr, true).GetOpenMissions(dests, origin, cls, 1, false).empty());
}

}  // namespace
