// The map element's data load on a small world around (47.0, 11.0): FBO
// codes, other players' FBOs, borders, airports by runway kind, size and
// settings, mission airports, cities, runways and aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/reset_registry.h"
#include "database/statement_hook.h"
#include "game/aircraft_position.h"
#include "map_fixture.h"

namespace {

using namespace maptest;

std::string Icaos(const std::vector<map_location>& list) {
    std::vector<std::string> out;
    for (const map_location& e : list) out.push_back(e.icao);
    std::string joined;
    for (const std::string& s : out) joined += s + " ";
    return joined;
}

const map_location* Find(const std::vector<map_location>& list, const std::string& icao) {
    for (const map_location& e : list)
        if (e.icao == icao) return &e;
    return nullptr;
}

std::string Planes(const std::vector<map_location>& list) {
    std::string out;
    for (const map_location& e : list) {
        out += e.is_charter ? "C[" : "O[";
        for (size_t i = 0; i < e.plane_names.size(); ++i) out += (i ? "," : "") + e.plane_names[i];
        out += "] ";
    }
    return out;
}

class MapDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLayerStates(ResetLayer::Views);
        // Airports: the box of a 50 km reach spans about 0.45 degrees of
        // latitude and 0.66 of longitude around the centre.
        env.Airport(1, "LAND", 47.05, 11.05, 3, {1});
        env.Airport(2, "WATR", 47.10, 10.90, 3, {2});
        env.Airport(3, "HELI", 46.90, 11.10, 3, {3});
        env.Airport(4, "BOTH", 47.00, 11.20, 3, {1, 2});
        env.Airport(5, "NONE", 46.95, 10.80, 3, {});
        env.Airport(6, "GRAS", 47.20, 11.30, 1, {1});
        env.Airport(7, "SMAL", 46.80, 11.30, 8, {1});
        env.Airport(8, "NOFT", 47.30, 10.70, 9, {1});
        env.Airport(9, "FBOA", 47.15, 11.15, 1, {1});
        env.Airport(10, "FARF", 52.00, 13.00, 5, {1});
        env.Airport(11, "MISS", 50.00, 8.00, 5, {1}, false, "''", "'Mission City'");
        env.Airport(12, "NULN", 47.02, 10.95, 3, {1}, true, "char(0)", "'Nulltown'");
        env.Airport(13, "BIGG", 47.25, 11.25, 5, {1});
        env.Fuel(1, 100.0, 200.0);
        env.Fuel(11, 0.0, 0.0, 30.0);
        for (int id : {2, 3, 4}) env.Fuel(id, 1.0, 1.0);
        // Two runways of LAND more: one without a second end, one on the equator line.
        env.Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", "100"}, {"icao_id", "1"}, {"rwy_type", "1"}, {"rwy_lat_a", "47.05"},
                    {"rwy_lon_a", "11.05"}, {"rwy_bez", "'ZZ'"}});
        env.Insert(LOC_DATA, "ts_icao_runways",
                   {{"rwy_id", "101"}, {"icao_id", "1"}, {"rwy_type", "1"}, {"rwy_lat_a", "47.05"},
                    {"rwy_lon_a", "11.05"}, {"rwy_lat_b", "0"}, {"rwy_lon_b", "11.06"}, {"rwy_bez", "'EQ'"}});
        int fbo = 0;
        for (const char* icao : {"FBOA", "FARF"}) {
            env.Insert(GAME_DATA, "ts_fbo", {{"fbo_id", std::to_string(++fbo)}, {"account_id", "1"},
                                             {"icao", std::string("'") + icao + "'"}});
        }
        // A border piece with one point in the box, one wholly outside.
        const double pieces[][4] = {{1, 1, 47.0, 11.0}, {1, 1, 49.0, 11.0}, {1, 1, 49.0, 15.0},
                                    {2, 1, 55.0, 20.0}, {2, 1, 56.0, 21.0}};
        int id = 0;
        for (const auto& p : pieces) {
            ++id;
            env.Insert(LOC_DATA, "ts_borders",
                       {{"border_id", std::to_string(id)}, {"border_lat_lon_id", std::to_string(id)},
                        {"country_id", Num(p[0])}, {"border_pos_id", Num(p[1])}, {"border_lat", Num(p[2])},
                        {"border_lon", Num(p[3])}});
        }
        // A city near the centre and one in a corner of the box.
        double cornerLat = 0.0, cornerLon = 0.0;
        MapEnv::Offset(66.0, 45.0, cornerLat, cornerLon);
        City(1, "Centre", 47.1, 11.1);
        City(2, "Corner", cornerLat, cornerLon);
        // Two players' FBOs at one airport and one far away.
        for (int user : {1, 2, 3}) {
            env.Insert(SYNC_DATA, "tb_mpl_user", {{"user_id", std::to_string(user)}, {"account_id", "7"},
                                                  {"company_name", "'Co" + std::to_string(user) + "'"}});
            const bool far = user == 3;
            env.Insert(SYNC_DATA, "tb_mpl_fbos",
                       {{"user_id", std::to_string(user)}, {"account_id", "7"}, {"fbo_id", std::to_string(user)},
                        {"icao", far ? "'FARF'" : "'LAND'"}, {"lat", far ? "52.0" : "47.05"},
                        {"lon", far ? "13.0" : "11.05"}});
        }
        env.Insert(SYNC_DATA, "tb_usr_img_data",
                   {{"img_idx", "1"}, {"user_id", "1"}, {"account_id", "7"}, {"company_logo", "'logo1'"}});
        // Missions: open from LAND to far MISS; flown, ferry and another account's.
        Mission(1, 10, 1, 1, 1, 11);
        Mission(2, 20, 1, 1, 2, 11);
        Mission(3, 10, 13, 1, 3, 11);
        Mission(4, 10, 1, 2, 4, 11);
    }
    void TearDown() override { ResetLayerStates(ResetLayer::Views); }

    void City(int id, const std::string& name, double lat, double lon) {
        env.Insert(LOC_DATA, "ts_citie_cities", {{"citie_id", std::to_string(id)}, {"country_id", "1"},
                                                 {"cities_bez", "'" + name + "'"}, {"latitude", Num(lat)},
                                                 {"longitude", Num(lon)}});
    }
    void Mission(int id, int status, int type, int account, int from, int to) {
        auto pos = [&](int airport, const char* col) {
            return env.One(LOC_DATA, std::string("SELECT ") + col + " FROM ts_icao_loc WHERE icao_id = " +
                                         std::to_string(airport));
        };
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(id)}, {"status", std::to_string(status)},
                    {"miss_type_id", std::to_string(type)}, {"account_id", std::to_string(account)},
                    {"icao_id_from", std::to_string(from)}, {"icao_id_to", std::to_string(to)},
                    {"lat_from", pos(from, "icao_lat")}, {"lon_from", pos(from, "icao_lon")},
                    {"lat_to", pos(to, "icao_lat")}, {"lon_to", pos(to, "icao_lon")}});
    }
    void Plane(int id, const std::string& name, bool locked = false) {
        env.Insert(GAME_DATA, "ts_planes", {{"plane_id", std::to_string(id)}, {"plane_name", "'" + name + "'"},
                                            {"gesperrt", locked ? "1" : "0"}});
    }
    void Charter(int id, const std::string& name, const std::string& at, const std::string& home, double lat,
                 double lon, bool locked = false) {
        Plane(id, name, locked);
        env.Insert(GAME_DATA, "tt_charter", {{"charter_id", std::to_string(id)}, {"plane_id", std::to_string(id)},
                                             {"account_id", "1"}, {"act_icao", "'" + at + "'"},
                                             {"home_icao", "'" + home + "'"}, {"act_lat", Num(lat)},
                                             {"act_lon", Num(lon)}});
    }
    void Owned(int id, uint32_t owner, const std::string& name, const std::string& at, double lat, double lon,
               bool locked = false) {
        Plane(id, name, locked);
        env.Insert(GAME_DATA, "ts_planes_ownership",
                   {{"owner_id", std::to_string(owner)}, {"plane_id", std::to_string(id)}, {"account_id", "1"},
                    {"act_icao", "'" + at + "'"}, {"act_lat", Num(lat)}, {"act_lon", Num(lon)}});
    }
    void Ferry(int id, const std::string& name, const std::string& at, double lat, double lon, bool locked) {
        Plane(id, name, locked);
        env.Insert(GAME_DATA, "tt_ferry", {{"plane_id", std::to_string(id)}, {"account_id", "1"},
                                           {"act_icao", "'" + at + "'"}, {"act_lat", Num(lat)},
                                           {"act_lon", Num(lon)}});
    }
    void Load(const thread_data& req) { ReadMapDataThread(&map, req, snapshot); }

    MapEnv env;
    XMap map{MapRec(), nullptr, Int_RECT(0, 300, 400, 0), ELEM_MAP};
    MapLoadSnapshot snapshot;
};

TEST_F(MapDataTest, AirportsByRunwayKindSizeAndSettings) {
    struct Case {
        const char* name;
        bool land, water, heli;
        bool grass, small, noFeatures;
        int radius;
        const char* icaos;
    } cases[] = {
        {"land", true, false, false, false, false, false, 50, "BIGG BOTH GRAS HELI LAND NOFT NONE NULN SMAL WATR "},
        {"water only", false, true, false, false, false, false, 50, "BOTH WATR "},
        {"helipads only", false, false, true, false, false, false, 50, "HELI "},
        {"land and water", true, true, false, false, false, false, 50,
         "BIGG BOTH GRAS HELI LAND NOFT NONE NULN SMAL WATR "},
        {"no airport layer: the FBOs alone", false, false, false, false, false, false, 50, ""},
        {"ignore grass, small, no features", true, false, false, true, true, true, 50,
         "BIGG BOTH HELI LAND NONE NULN WATR "},
        {"size 2 and up from a reach of 401", true, false, false, false, false, false, 401,
         "BIGG BOTH HELI LAND MISS NOFT NONE NULN SMAL WATR "},
    };
    for (const Case& c : cases) {
        G_WRAPPER::SetIgnoreGrassRunways(c.grass);
        G_WRAPPER::SetIgnoreSmallAirfields(c.small);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(c.noFeatures);
        Load(Request(c.radius, c.land, c.water, c.heli));
        // The FBO airports first, in the order of their codes, then the box.
        ASSERT_GE(map.airports.size(), 2u) << c.name;
        EXPECT_EQ(Icaos({map.airports.begin(), map.airports.begin() + 2}), "FBOA FARF ") << c.name;
        std::vector<map_location> box(map.airports.begin() + 2, map.airports.end());
        std::sort(box.begin(), box.end(), [](const map_location& a, const map_location& b) { return a.icao < b.icao; });
        EXPECT_EQ(Icaos(box), c.icaos) << c.name;
    }
}

TEST_F(MapDataTest, AirportFieldsFlagsAndFuel) {
    Load(Request(50, true, true, true));
    const map_location* fbo = Find(map.airports, "FBOA");
    ASSERT_NE(fbo, nullptr);
    EXPECT_TRUE(fbo->is_fbo && fbo->is_airport);
    EXPECT_EQ(std::count_if(map.airports.begin(), map.airports.end(),
                            [](const map_location& e) { return e.icao == "FBOA"; }),
              1);
    const map_location* none = Find(map.airports, "NONE");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->land) << "an airport without runways counts as land";
    const map_location* both = Find(map.airports, "BOTH");
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->land != both->water) << "the flags of one of its runways";
    const map_location* land = Find(map.airports, "LAND");
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->avga_vol, 100.0);
    EXPECT_EQ(land->jeta_cost, 1.2);
    EXPECT_EQ(land->name, "Field");
    EXPECT_EQ(land->icao_id, 1u);
    EXPECT_FALSE(land->is_addon);
    const map_location* nul = Find(map.airports, "NULN");
    ASSERT_NE(nul, nullptr);
    EXPECT_EQ(nul->name, "Nulltown") << "a NUL name takes the city";
}

TEST_F(MapDataTest, MissionAirportsOfOpenMissionsOfTheAccount) {
    Load(Request(50));
    EXPECT_EQ(Icaos(map.mission_airports), "LAND MISS ");
    const map_location* miss = Find(map.mission_airports, "MISS");
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->name, "Mission City");
    EXPECT_TRUE(miss->is_addon);
    EXPECT_EQ(miss->avga_vol, 30.0) << "stock and orders when the stock reads 0";
    EXPECT_EQ(miss->lat, 0.0);
    EXPECT_EQ(env.One(LOC_DATA, "SELECT COUNT(*) FROM tt_icao_ref_loc"), "2");
}

TEST_F(MapDataTest, BordersCitiesRunwaysAndPlayersFbos) {
    struct Case {
        int radius;
        bool cities, runways;
        const char* cityNames;
        size_t runwayCount;
    } cases[] = {
        {50, true, true, "Centre ", 12},  // every 1-runway airport and LAND's EQ, not ZZ
        {100, true, false, "Centre Corner ", 0},
        {102, true, true, "", 0},
        {60, false, true, "", 12},
        {62, false, true, "", 0},
    };
    for (const Case& c : cases) {
        Load(Request(c.radius, true, false, false, c.cities, c.runways));
        std::string names;
        for (const map_location& e : map.cities) names += e.extra_text + " ";
        EXPECT_EQ(names, c.cityNames) << c.radius;
        EXPECT_EQ(map.runways.size(), c.runwayCount) << c.radius;
    }
    Load(Request(50, true, false, false, false, true));
    EXPECT_TRUE(std::any_of(map.runways.begin(), map.runways.end(),
                            [](const RunwayData& r) { return r.rwy_bez == "EQ" && r.icao == "LAND"; }));
    EXPECT_FALSE(std::any_of(map.runways.begin(), map.runways.end(),
                             [](const RunwayData& r) { return r.rwy_bez == "ZZ"; }));
    ASSERT_EQ(map.country_borders.size(), 1u);
    EXPECT_EQ(map.country_borders[0].points.size(), 3u) << "the piece loads whole";
    EXPECT_EQ(map.country_borders[0].points[2].lon, 15.0);
    ASSERT_EQ(map.player_fbos.size(), 2u);
    EXPECT_EQ(map.player_fbos[0].icao, "LAND");
    std::vector<std::string> companies = {map.player_fbos[0].name, map.player_fbos[1].name};
    std::sort(companies.begin(), companies.end());
    EXPECT_EQ(companies, std::vector<std::string>({"Co1", "Co2"}));
    EXPECT_TRUE(map.player_fbos[0].is_fbo);
    EXPECT_TRUE(map.rebuild_needed.load());
    EXPECT_TRUE(map.map_data_ready.load());
}

TEST_F(MapDataTest, MinimumAirportSizeByReach) {
    const std::pair<int, int> cases[] = {{1, 1},    {400, 1},  {401, 2},  {600, 2},  {601, 3}, {800, 3}, {801, 4},
                                         {1000, 4}, {1001, 5}, {2500, 5}, {2501, 6}, {0, 6},   {-5, 6}};
    for (const auto& [radius, size] : cases) EXPECT_EQ(MinAirportSize(radius), size) << radius;
}

TEST_F(MapDataTest, AircraftAtAirportsAndAtNoAirport) {
    Charter(1, "Home", "LAND", "LAND", 47.05, 11.05);
    Charter(2, "AwayA", "LAND", "FARF", 47.05, 11.05);
    Charter(3, "AwayB", "LAND", "FARF", 47.051, 11.05);
    Charter(4, "AtFbo", "FBOA", "LAND", 47.15, 11.15);
    Owned(5, 50, "OwnedFbo", "FBOA", 47.15, 11.15);
    Owned(6, 60, "Locked", "GRAS", 47.2, 11.3, true);
    Charter(7, "LockedAway", "GRAS", "LAND", 47.2, 11.3, true);
    Ferry(8, "Ferry", "", 46.5, 10.5, true);
    Charter(9, "Loose1", "", "LAND", 46.6, 10.6);
    Charter(10, "Loose2", "", "LAND", 46.7, 10.7);
    Charter(11, "Loose3", "", "LAND", 46.8, 10.8);
    Owned(12, 120, "Flown", "", 47.0, 11.0);
    Owned(13, 130, "FlownAtAirport", "BIGG", 47.25, 11.25);
    struct Case {
        const char* name;
        int plane;
        uint32_t owner;
        double lat, lon;
        const char* planes;
    } cases[] = {
        {"the flown aircraft near its stored place", 12, 120, 47.05, 11.0,
         "C[AwayA,AwayB] C[AwayA] C[Ferry] C[Loose1,Loose2,Loose3] O[FlownAtAirport] O[Flown] O[OwnedFbo] "},
        {"the flown aircraft far from it", 12, 120, 48.0, 11.0,
         "C[AwayA,AwayB] C[AwayA] C[Ferry] C[Loose1,Loose2,Loose3] O[FlownAtAirport] O[OwnedFbo] "},
        {"the flown aircraft at an airport", 13, 130, 47.25, 11.25,
         "C[AwayA,AwayB] C[AwayA] C[Ferry] C[Loose1,Loose2,Loose3] O[Flown] O[OwnedFbo] "},
        {"a chartered flown aircraft", 2, 0, 47.05, 11.05,
         "C[AwayB] C[Ferry] C[Loose1,Loose2,Loose3] O[FlownAtAirport] O[Flown] O[OwnedFbo] "},
    };
    for (const Case& c : cases) {
        snapshot.aircraft.plane_id = c.plane;
        snapshot.aircraft.owner_id = c.owner;
        snapshot.aircraft_lat = c.lat;
        snapshot.aircraft_lon = c.lon;
        Load(Request(50));
        // The airports come in the database's order: compare sorted entries.
        std::vector<std::string> got;
        for (const map_location& e : map.plane_locations) got.push_back(Planes({e}));
        std::sort(got.begin(), got.end());
        std::string joined;
        for (const std::string& g : got) joined += g;
        EXPECT_EQ(joined, c.planes) << c.name;
    }
    // The loose charters end at the last row's place.
    const auto loose = std::find_if(map.plane_locations.begin(), map.plane_locations.end(),
                                    [](const map_location& e) { return e.plane_names.size() == 3; });
    ASSERT_NE(loose, map.plane_locations.end());
    EXPECT_EQ(loose->lat, 46.8);
    EXPECT_TRUE(loose->has_planes);
}

TEST_F(MapDataTest, StopOrAFailingStatementHandsOverWhatTheLoadHas) {
    Charter(1, "AwayA", "LAND", "FARF", 47.05, 11.05);
    const thread_data req = Request(50, true, false, false, true, true);
    Load(req);
    const size_t airportCount = map.airports.size();
    struct Case {
        const char* name;
        const char* stopAt;  // a statement during which the element is told to stop
        int failKind;        // else the database and table that are gone
        const char* failTable;
        bool airportsReplaced;
        bool laterListsFilled;
    } cases[] = {
        {"stop during step 6", "INSERT INTO tt_icao_ref_loc", 0, "", false, false},
        {"mission statement fails", "", GAME_DATA, "tb_missions", false, false},
        {"aircraft statement fails", "", GAME_DATA, "tt_charter", true, true},
    };
    for (const Case& c : cases) {
        Load(req);
        // This load's borders differ; the previous airports are marked.
        env.Exec(LOC_DATA, "UPDATE ts_borders SET border_lon = border_lon + 0.5 WHERE border_id = 2");
        const double borderLon = std::stod(env.One(LOC_DATA, "SELECT border_lon FROM ts_borders WHERE border_id = 2"));
        map.airports.pop_back();
        if (*c.stopAt) {
            dbhook::SetStatementHook([&](const std::string& sql) {
                if (sql.find(c.stopAt) != std::string::npos) map.stop_data_thread.store(true);
            });
        } else {
            env.Exec(c.failKind, std::string("ALTER TABLE ") + c.failTable + " RENAME TO gone");
        }
        map.map_data_loading.store(true);
        map.map_data_ready.store(false);
        Load(req);
        dbhook::SetStatementHook({});
        map.stop_data_thread.store(false);
        if (!*c.stopAt) env.Exec(c.failKind, std::string("ALTER TABLE gone RENAME TO ") + c.failTable);

        EXPECT_FALSE(map.map_data_loading.load()) << c.name;
        EXPECT_TRUE(map.map_data_ready.load()) << c.name;
        ASSERT_FALSE(map.country_borders.empty()) << c.name;
        EXPECT_EQ(map.country_borders[0].points[1].lon, borderLon) << c.name;
        EXPECT_EQ(map.airports.size() == airportCount, c.airportsReplaced) << c.name;
        EXPECT_EQ(map.player_fbos.size(), 2u) << c.name;
        EXPECT_EQ(map.cities.empty(), !c.laterListsFilled) << c.name;
        EXPECT_EQ(map.runways.empty(), !c.laterListsFilled) << c.name;
        EXPECT_EQ(map.mission_airports.empty(), !c.laterListsFilled) << c.name;
        EXPECT_TRUE(map.plane_locations.empty()) << c.name;
    }
}

TEST_F(MapDataTest, AnAirportAmongTheRouteAirportsIsLeftToTheRoutes) {
    map_location routeEnd;
    routeEnd.icao = "LAND";
    map.route_airports.push_back(routeEnd);
    Load(Request(50));
    EXPECT_EQ(Find(map.airports, "LAND"), nullptr);
    EXPECT_NE(Find(map.airports, "HELI"), nullptr);
}

}  // namespace
