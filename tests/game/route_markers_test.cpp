#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records.h"
#include "game/airport_lookups.h"
#include "game/destination_data.h"
#include "game/route_markers.h"
#include "game/session_state.h"
#include "mission_tables_env.h"

namespace {

using missiontest::MissionTablesEnv;

// A marker as the tests compare it: kind, repeated, kind-5 mark.
std::string Brief(const MapRouteMarker& m)
{
    return std::to_string(m.marker_type) + (m.flag_1 ? "r" : "") + (m.flag_2 ? "5" : "");
}

std::string Briefs(const std::vector<MapRouteMarker>& markers)
{
    std::string out;
    for (const MapRouteMarker& m : markers) out += (out.empty() ? "" : ",") + Brief(m);
    return out;
}

class RouteMarkers : public ::testing::Test {
protected:
    MissionTablesEnv env;
};

TEST_F(RouteMarkers, AddingMergesEqualEndsAndDropsUnknownKinds)
{
    struct Add {
        double from_lat, from_lon, to_lat, to_lon;
        int32_t kind;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"same leg twice", {{1, 2, 3, 4, 7}, {1, 2, 3, 4, 8}}, "7r"},
        {"return leg", {{1, 2, 3, 4, 7}, {3, 4, 1, 2, 8}}, "7"},
        {"0.00005 apart is the same point", {{1, 2, 3, 4, 8}, {1.00005, 2, 3, 3.99995, 8}}, "8r"},
        {"0.0002 apart is another point", {{1, 2, 3, 4, 8}, {1.0002, 2, 3, 4, 8}}, "8,8"},
        {"kind 5 on the same leg", {{1, 2, 3, 4, 7}, {1, 2, 3, 4, 5}}, "7r5"},
        {"kind 5 on the return leg", {{1, 2, 3, 4, 7}, {3, 4, 1, 2, 5}}, "75"},
        {"kind 5 alone", {{1, 2, 3, 4, 5}}, "5"},
        {"an unknown kind still marks an equal leg", {{1, 2, 3, 4, 8}, {1, 2, 3, 4, 3}}, "8r"},
        {"the first equal marker takes the merge", {{1, 2, 3, 4, 7}, {3, 4, 1, 2, 8}, {1, 2, 3, 4, 9}}, "7r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G_WRAPPER::ResetRouteMarkerState();
        for (const Add& a : c.adds)
            G_WRAPPER::AddRouteMarker(a.from_lat, a.from_lon, "A", a.to_lat, a.to_lon, "B", a.kind, DataCont());
        EXPECT_EQ(Briefs(G_WRAPPER::GetRouteMarkers()), c.expected);
    }

    G_WRAPPER::ResetRouteMarkerState();
    for (int32_t kind = -1; kind <= 16; ++kind)
        G_WRAPPER::AddRouteMarker(kind, 0, "", kind, 1, "", kind, DataCont());
    EXPECT_EQ(Briefs(G_WRAPPER::GetRouteMarkers()), "1,2,4,5,6,7,8,9,13,14,15");

    G_WRAPPER::ResetRouteMarkerState();
    G_WRAPPER::AddRouteMarker(1, 2, "EDDF", 3, 4, "Tower", 13, DataCont(12.5));
    const std::vector<MapRouteMarker> markers = G_WRAPPER::GetRouteMarkers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].icao_from, "EDDF");
    EXPECT_EQ(markers[0].icao_to, "Tower");
    EXPECT_EQ(markers[0].from_lat, 1.0);
    EXPECT_EQ(markers[0].to_lon, 4.0);
    EXPECT_EQ(markers[0].key.GetDouble(), 12.5);
}

// Legs: 1 ends at 0/0, 2 and 3 fly on, 4 returns along 3. Requirements of
// type 6 on leg 2 (crop dusting), leg 3 (another type) and leg 1 (skipped
// with its leg); a done one, one of another type and one of another
// account give nothing.
void SeedLegs(const MissionTablesEnv& env)
{
    auto leg = [&](int id, double la1, double lo1, double la2, double lo2) {
        env.Insert(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", std::to_string(id)}, {"icao_from", "'F" + std::to_string(id) + "'"},
                    {"lat_from", std::to_string(la1)}, {"lon_from", std::to_string(lo1)},
                    {"icao_to", "'T" + std::to_string(id) + "'"}, {"lat_to", std::to_string(la2)},
                    {"lon_to", std::to_string(lo2)}});
    };
    leg(1, 50, 8, 0, 0);
    leg(2, 50, 8, 51, 9);
    leg(3, 51, 9, 52, 10);
    leg(4, 52, 10, 51, 9);
    auto requirement = [&](int mission, int legId, int type, int reqType, int done, const std::string& account) {
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(mission)}, {"leg_id", std::to_string(legId)},
                    {"miss_type_id", std::to_string(type)}, {"account_id", account}, {"lat_from", "40"},
                    {"lon_from", "4"}});
        env.Insert(GAME_DATA, "tb_missions_req",
                   {{"req_id", std::to_string(mission)}, {"mission_id", std::to_string(mission)},
                    {"req_type_id", std::to_string(reqType)}, {"done", std::to_string(done)},
                    {"wayp_name", "'WP" + std::to_string(mission) + "'"}, {"wayp_lat", std::to_string(41 + mission)},
                    {"wayp_lon", "5"}});
    };
    requirement(1, 2, 12, 6, 0, "1");
    requirement(2, 3, 5, 6, 0, "1");
    requirement(3, 1, 5, 6, 0, "1");
    requirement(4, 2, 5, 6, 1, "1");
    requirement(5, 2, 5, 5, 0, "1");
    requirement(6, 2, 5, 6, 0, "2");
}

TEST_F(RouteMarkers, RoutesFollowTheLegsWithTheirWaypoints)
{
    SeedLegs(env);
    std::vector<MapRouteMarker> out(3);
    G_WRAPPER::GetRoutes(out);
    ASSERT_EQ(Briefs(out), "9,7,4,8");
    EXPECT_EQ(out[0].icao_from, "");
    EXPECT_EQ(out[0].icao_to, "WP1");
    EXPECT_EQ(out[0].from_lat, 40.0);
    EXPECT_EQ(out[0].to_lat, 42.0);
    EXPECT_TRUE(out[0].key.IsNull());
    EXPECT_EQ(out[1].icao_from, "F2");
    EXPECT_EQ(out[1].icao_to, "T2");
    EXPECT_EQ(out[1].to_lon, 9.0);
    EXPECT_EQ(out[3].icao_to, "T3");

    // The first leg that is not skipped is kind 7.
    env.Exec(GAME_DATA, "UPDATE tt_missions_legs SET lat_to = 0, lon_to = 0 WHERE leg_id = 2");
    G_WRAPPER::GetRoutes(out);
    EXPECT_EQ(Briefs(out), "4,7");

    env.Exec(GAME_DATA, "DELETE FROM tt_missions_legs");
    G_WRAPPER::GetRoutes(out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(G_WRAPPER::GetRouteMarkers().empty());
}

TEST_F(RouteMarkers, RoutesThatCannotBeReadLeaveTheCallersMarkers)
{
    SeedLegs(env);
    std::vector<MapRouteMarker> out;
    G_WRAPPER::GetRoutes(out);
    ASSERT_EQ(out.size(), 4u);
    env.Exec(GAME_DATA, "DROP TABLE tt_missions_legs");
    EXPECT_FALSE(G_WRAPPER::GetRoutes(out));
    EXPECT_EQ(Briefs(out), "9,7,4,8");
}

// A search-and-rescue requirement on leg 1 of FBO 3, with the target and
// the requirement position stored; the difficulty and the positions vary.
TEST(RouteMarkersRescue, SearchAreaAlwaysTargetOnlyAtDifficulty2)
{
    struct Case {
        int difficulty;
        double sar_lat, sar_lon, req_lat, req_lon;
        std::string expected;
    };
    for (const Case& c : {Case{1, 47.5, 8.5, 47.6, 8.6, "13,15,7"}, Case{2, 47.5, 8.5, 47.6, 8.6, "13,14,15,7"},
                          Case{2, 47.5, 0.0, 47.6, 0.0, "13,7"}, Case{2, 0.0, 0.0, 0.0, 8.6, "13,7"},
                          Case{1, 0.0, 0.0, 0.0, 0.0, "13,7"}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " target " + std::to_string(c.sar_lon) +
                     " requirement " + std::to_string(c.req_lon));
        MissionTablesEnv env;
        env.Exec(GAME_DATA, "UPDATE ts_account SET difficulty = " + std::to_string(c.difficulty));
        env.Fbo(3, "LSZH", 15.0);
        env.Insert(GAME_DATA, "tt_missions_legs",
                   {{"leg_id", "1"}, {"lat_from", "47.4"}, {"lon_from", "8.5"}, {"lat_to", "47.4"}, {"lon_to", "8.5"}});
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", "1"}, {"leg_id", "1"}, {"miss_type_id", "14"}, {"account_id", "1"},
                    {"fbo_id", "3"}, {"lat_from", "47.45"}, {"lon_from", "8.55"}});
        env.Insert(GAME_DATA, "tb_missions_req",
                   {{"req_id", "1"}, {"mission_id", "1"}, {"req_type_id", "6"}, {"value", "0"},
                    {"wayp_name", "'Lost hiker'"}, {"wayp_lat", "47.3"}, {"wayp_lon", "8.4"}});
        G_WRAPPER::SetSarPosition(c.sar_lat, c.sar_lon);
        G_WRAPPER::SetRequirementPosition(c.req_lat, c.req_lon);

        std::vector<MapRouteMarker> out;
        G_WRAPPER::GetRoutes(out);
        ASSERT_EQ(Briefs(out), c.expected);
        const double distance = G_WRAPPER::GetSarRadius(0.0, 3) * 1.609 * 2;
        EXPECT_NEAR(distance, 15.0 * 1.609 * 2, 1e-9);
        EXPECT_EQ(out[0].icao_to, "Lost hiker");
        EXPECT_EQ(out[0].to_lat, 47.3);
        for (size_t i = 0; i + 1 < out.size(); ++i) {
            EXPECT_EQ(out[i].from_lat, 47.45);
            EXPECT_NEAR(out[i].key.GetDouble(), distance, 1e-4) << Brief(out[i]);
        }
        for (const MapRouteMarker& m : out) {
            if (m.marker_type == 14) {
                EXPECT_EQ(m.to_lon, c.sar_lon);
            }
            if (m.marker_type == 15) {
                EXPECT_EQ(m.to_lon, c.req_lon);
            }
        }
    }
}

TEST_F(RouteMarkers, LegWaypointsAreAppended)
{
    env.Insert(GAME_DATA, "tb_missions_req", {{"req_id", "1"}, {"mission_id", "8"}, {"req_type_id", "6"},
                                              {"wayp_name", "'Lake'"}, {"wayp_lat", "46.5"}, {"wayp_lon", "7.5"}});
    env.Insert(GAME_DATA, "tb_missions_req",
               {{"req_id", "2"}, {"mission_id", "8"}, {"req_type_id", "5"}, {"wayp_name", "'Not a waypoint'"}});
    env.Insert(GAME_DATA, "tb_missions_req",
               {{"req_id", "3"}, {"mission_id", "9"}, {"req_type_id", "6"}, {"wayp_name", "'Other mission'"}});
    std::vector<DestinationData> out(1);
    out[0].name = "kept";
    G_WRAPPER::GetLegWaypoints(8, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "kept");
    EXPECT_EQ(out[1].name, "Lake");
    EXPECT_EQ(out[1].lat, 46.5);
    EXPECT_EQ(out[1].lon, 7.5);
    EXPECT_EQ(out[1].id, 0u);
    EXPECT_EQ(out[1].icao, "");

    env.Exec(GAME_DATA, "DROP TABLE tb_missions_req");
    EXPECT_THROW(G_WRAPPER::GetLegWaypoints(8, out), ErrorList);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(RouteMarkers, SceneLocationsCarryTheirAutomaticScenes)
{
    auto location = [&](int id, int autoLoad, int random) {
        env.Insert(USR_DATA, "ts_scene_locations",
                   {{"loc_id", std::to_string(id)}, {"loc_lat", std::to_string(46 + id)}, {"loc_lon", "7.25"},
                    {"auto_load_in_range", std::to_string(autoLoad)}, {"spawn_random_scene", std::to_string(random)}});
    };
    auto scene = [&](int id, int loc) {
        env.Insert(USR_DATA, "ts_object_scenes", {{"scene_id", std::to_string(id)}});
        env.Insert(USR_DATA, "ts_loc_scene_zuord", {{"scene_id", std::to_string(id)}, {"loc_id", std::to_string(loc)}});
    };
    location(1, 1, 0);
    location(2, 1, 1);
    location(3, 1, 0);
    location(4, 0, 1);
    scene(10, 1);
    scene(11, 1);
    scene(20, 2);
    scene(21, 2);
    scene(40, 4);

    std::vector<SceneLocation> out(5);
    G_WRAPPER::GetSceneLocationData(out);
    auto ids = [](const std::vector<SceneEntry>& scenes) {
        std::vector<uint32_t> v;
        for (const SceneEntry& s : scenes) {
            EXPECT_EQ(s.placed, 0);
            v.push_back(s.scene_id);
        }
        std::sort(v.begin(), v.end());
        return v;
    };
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].loc_id, 1u);
    EXPECT_EQ(out[0].latitude, 47.0);
    EXPECT_EQ(out[0].longitude, 7.25);
    EXPECT_EQ(ids(out[0].fixed_scenes), (std::vector<uint32_t>{10, 11}));
    EXPECT_TRUE(out[0].random_scenes.empty());
    EXPECT_TRUE(out[1].fixed_scenes.empty());
    EXPECT_EQ(ids(out[1].random_scenes), (std::vector<uint32_t>{20, 21}));
    for (size_t i : {2u, 3u}) {
        EXPECT_TRUE(out[i].fixed_scenes.empty());
        EXPECT_TRUE(out[i].random_scenes.empty());
    }

    env.Exec(USR_DATA, "DROP TABLE ts_object_scenes");
    EXPECT_THROW(G_WRAPPER::GetSceneLocationData(out), ErrorList);
}

TEST(LegsChanged, SetRaisesBothFlagsAndClearOnlyTheNamedOne)
{
    struct Case {
        bool set;
        int32_t which;
        bool flag0, flag1;
    };
    for (const Case& c : {Case{true, 0, true, true}, Case{true, 7, true, true}, Case{false, 0, false, true},
                          Case{false, 1, true, false}, Case{false, -3, true, false}}) {
        SCOPED_TRACE(std::to_string(c.set) + " " + std::to_string(c.which));
        // Both flags start as the opposite of what the call does.
        G_WRAPPER::SetLegsChanged(false, 0);
        G_WRAPPER::SetLegsChanged(false, 1);
        if (!c.set) G_WRAPPER::SetLegsChanged(true, 0);
        G_WRAPPER::SetLegsChanged(c.set, c.which);
        EXPECT_EQ(G_WRAPPER::GetLegsChanged(0), c.flag0);
        EXPECT_EQ(G_WRAPPER::GetLegsChanged(1), c.flag1);
    }
    G_WRAPPER::ResetSettingsState();
}

}  // namespace
